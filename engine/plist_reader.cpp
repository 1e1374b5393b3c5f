// Reading XML property lists straight into dictionaries, in one pass over the text, with no
// document tree in between: a save file of many megabytes costs its own size plus the
// dictionaries read from it.
//
// The text is UTF-8, or Latin-1 when its XML declaration says so (UTF-16 and UTF-32 are not
// read). What is read: an optional byte-order mark, XML declaration, processing instructions,
// comments and a DOCTYPE (skipped whole, internal subset and entity declarations included:
// nothing of it is ever expanded), then the root element <plist>, whose first element is the
// root <dict>.
// Everything must be well formed (tags closed and matching); anything else reads as empty.
//
// Text of an element: its character data and CDATA sections joined, without comments, child
// elements or their text. The predefined entities and numeric character references are decoded
// (an unknown or unterminated one stays as written); line ends are normalised to "\n". A run of
// whitespace alone is kept only where it is the element's whole content (a string of blanks),
// not between other parts.

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/plist.h"

namespace engine::plist {
namespace {

struct Malformed {
  const char* why;
};

constexpr bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr bool isNameStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}
constexpr bool isNameChar(unsigned char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

enum class Element { Key, String, Integer, Real, True, False, Date, Data, Dict, Array, Other };

// True when the text is the literal; the fixed length lets the compiler compare inline.
template <size_t N>
bool is(std::string_view text, const char (&literal)[N]) noexcept {
  return text.size() == N - 1 && std::memcmp(text.data(), literal, N - 1) == 0;
}

Element elementOf(std::string_view name) noexcept {
  switch (name.size()) {
    case 3:
      if (is(name, "key")) return Element::Key;
      break;
    case 4:
      if (is(name, "real")) return Element::Real;
      if (is(name, "true")) return Element::True;
      if (is(name, "dict")) return Element::Dict;
      if (is(name, "date")) return Element::Date;
      if (is(name, "data")) return Element::Data;
      break;
    case 5:
      if (is(name, "false")) return Element::False;
      if (is(name, "array")) return Element::Array;
      break;
    case 6:
      if (is(name, "string")) return Element::String;
      break;
    case 7:
      if (is(name, "integer")) return Element::Integer;
      break;
    default:
      break;
  }
  return Element::Other;
}

// The first `c` in [from, end), or null. Most runs between tags are a few bytes: they are
// scanned in place before the library's search takes over.
inline const char* findChar(const char* from, const char* end, char c) noexcept {
  const char* stop = end - from > 16 ? from + 16 : end;
  for (; from < stop; ++from) {
    if (*from == c) return from;
  }
  if (from == end) return nullptr;
  return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
}

// True when the run holds a reference or a carriage return (it must be decoded).
inline bool needsDecoding(const char* s, size_t n) noexcept {
  if (n > 32) return std::memchr(s, '&', n) || std::memchr(s, '\r', n);
  for (size_t i = 0; i < n; ++i) {
    if (s[i] == '&' || s[i] == '\r') return true;
  }
  return false;
}

inline bool sameText(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

enum class Markup { EndTag, Comment, CData, Instruction, Declaration, Element };

struct Tag {
  std::string_view name;
  bool empty;  // <name/>
};

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// A reference after '&' at `s` (exclusive of '&'): its length up to and including ';' and the
// text it stands for, or 0 when it is not one this reader decodes.
size_t decodeReference(std::string_view s, std::string& out) {
  static constexpr struct {
    std::string_view name;
    char ch;
  } kNamed[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
  for (const auto& n : kNamed) {
    if (s.substr(0, n.name.size()) == n.name) {
      out.push_back(n.ch);
      return n.name.size();
    }
  }
  if (s.empty() || s[0] != '#') return 0;
  size_t i = 1;
  const bool hex = i < s.size() && s[i] == 'x';
  if (hex) ++i;
  unsigned long cp = 0;
  size_t digits = 0;
  for (; i < s.size(); ++i, ++digits) {
    char c = s[i];
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
      d = (c | 0x20) - 'a' + 10;
    } else {
      break;
    }
    cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
    if (cp > 0x10FFFF) return 0;
  }
  if (digits == 0 || i >= s.size() || s[i] != ';') return 0;
  appendUtf8(out, cp);
  return i + 1;
}

class Parser {
 public:
  Parser(const char* begin, const char* end) : p_(begin), end_(end) {}

  Dict document() {
    static constexpr char kBom[] = "\xEF\xBB\xBF";
    if (remaining() >= 3 && std::memcmp(p_, kBom, 3) == 0) p_ += 3;
    Tag root = prolog();
    if (root.name != "plist") fail("not a property list");
    if (root.empty) fail("no root dictionary");
    Dict dict;
    bool found = false;
    children(root.name, [&](const Tag& t) {
      if (found) return skipContent(t);
      if (elementOf(t.name) != Element::Dict) fail("no root dictionary");
      found = true;
      if (!t.empty) dict = dictContent(t.name, 1);
    });
    if (!found) fail("no root dictionary");
    epilog();
    return dict;
  }

 private:
  [[noreturn]] static void fail(const char* why) { throw Malformed{why}; }

  size_t remaining() const { return static_cast<size_t>(end_ - p_); }
  bool startsWith(std::string_view s) const { return remaining() >= s.size() && std::memcmp(p_, s.data(), s.size()) == 0; }

  // Moves to the next '<'; the text before it is passed over.
  void toMarkup() {
    const char* lt = findChar(p_, end_, '<');
    if (!lt) fail("truncated");
    p_ = lt;
  }

  // At '<': what kind of markup starts here.
  Markup markup() const {
    if (remaining() < 2) fail("truncated");
    switch (p_[1]) {
      case '/':
        return Markup::EndTag;
      case '?':
        return Markup::Instruction;
      case '!':
        if (startsWith("<!--")) return Markup::Comment;
        if (startsWith("<![CDATA[")) return Markup::CData;
        return Markup::Declaration;
      default:
        return Markup::Element;
    }
  }

  const char* find(std::string_view what, const char* from) const {
    std::string_view rest(from, static_cast<size_t>(end_ - from));
    size_t at = rest.find(what);
    if (at == std::string_view::npos) fail("truncated");
    return from + at;
  }

  void skipMarkup(Markup m) {
    switch (m) {
      case Markup::Comment:
        p_ = find("-->", p_ + 4) + 3;
        return;
      case Markup::Instruction:
        p_ = find("?>", p_ + 2) + 2;
        return;
      case Markup::CData:
        p_ = find("]]>", p_ + 9) + 3;
        return;
      default:
        fail("unexpected markup");
    }
  }

  void skipSpace() {
    while (p_ < end_ && isSpace(*p_)) ++p_;
  }

  std::string_view name() {
    const char* start = p_;
    if (p_ >= end_ || !isNameStart(static_cast<unsigned char>(*p_))) fail("bad name");
    while (p_ < end_ && isNameChar(static_cast<unsigned char>(*p_))) ++p_;
    return {start, static_cast<size_t>(p_ - start)};
  }

  // At '<' of a start tag; attributes are read over and dropped.
  Tag startTag() {
    ++p_;
    Tag t{name(), false};
    for (;;) {
      skipSpace();
      if (p_ >= end_) fail("truncated");
      if (*p_ == '>') {
        ++p_;
        return t;
      }
      if (*p_ == '/') {
        if (remaining() < 2 || p_[1] != '>') fail("bad tag");
        p_ += 2;
        t.empty = true;
        return t;
      }
      name();
      skipSpace();
      if (p_ >= end_ || *p_ != '=') fail("bad attribute");
      ++p_;
      skipSpace();
      if (p_ >= end_ || (*p_ != '"' && *p_ != '\'')) fail("bad attribute");
      const char quote = *p_++;
      const void* close = std::memchr(p_, quote, remaining());
      if (!close) fail("truncated");
      p_ = static_cast<const char*>(close) + 1;
    }
  }

  // At "</": the end tag must close `open`.
  void endTag(std::string_view open) {
    p_ += 2;
    if (!sameText(name(), open)) fail("mismatched end tag");
    skipSpace();
    if (p_ >= end_ || *p_ != '>') fail("bad end tag");
    ++p_;
  }

  // Skips the content of an element whose start tag was just read, up to its end tag, without
  // looking into it (iteratively: nesting of any depth costs no stack).
  void skipContent(const Tag& t) {
    if (t.empty) return;
    std::vector<std::string_view> open{t.name};
    while (!open.empty()) {
      toMarkup();
      Markup m = markup();
      if (m == Markup::EndTag) {
        endTag(open.back());
        open.pop_back();
      } else if (m == Markup::Element) {
        Tag inner = startTag();
        if (!inner.empty) open.push_back(inner.name);
      } else {
        skipMarkup(m);
      }
    }
  }

  // Up to the root element: declaration, instructions, comments, DOCTYPE, stray text.
  Tag prolog() {
    for (;;) {
      const void* lt = std::memchr(p_, '<', remaining());
      if (!lt) fail("no property list");
      p_ = static_cast<const char*>(lt);
      Markup m = markup();
      if (m == Markup::Element) return startTag();
      skipOutside(m);
    }
  }

  // Markup outside the root element: a DOCTYPE, comments, instructions, CDATA.
  void skipOutside(Markup m) {
    if (m == Markup::Declaration) {
      if (!startsWith("<!DOCTYPE")) fail("unexpected markup");
      skipDoctype();
    } else if (m == Markup::EndTag) {
      fail("end tag without a start");
    } else {
      skipMarkup(m);
    }
  }

  // After the root element: what may stand before it, or further elements (passed over).
  void epilog() {
    for (;;) {
      const void* lt = std::memchr(p_, '<', remaining());
      if (!lt) return;
      p_ = static_cast<const char*>(lt);
      Markup m = markup();
      if (m == Markup::Element) {
        skipContent(startTag());
      } else {
        skipOutside(m);
      }
    }
  }

  // <!DOCTYPE ...>, passed over whole: the declarations inside it (<!ENTITY ...>, <!ELEMENT ...>
  // and the like) nest, quoted texts, comments and instructions are read over, and the
  // DOCTYPE ends at the '>' that closes it.
  void skipDoctype() {
    p_ += 2;
    size_t depth = 0;
    while (p_ < end_) {
      if (startsWith("<![")) {
        skipIgnoredSection();
      } else if (startsWith("<!") && !startsWith("<!-")) {
        p_ += 2;
        ++depth;
      } else if (*p_ == '<' || *p_ == '"' || *p_ == '\'') {
        skipDoctypePart();
      } else if (*p_ == '>') {
        ++p_;
        if (depth == 0) return;
        --depth;
      } else {
        ++p_;
      }
    }
    fail("truncated");
  }

  // A quoted text, a comment or an instruction inside a DOCTYPE; any other tag is an error.
  void skipDoctypePart() {
    if (*p_ == '"' || *p_ == '\'') return skipQuoted();
    if (startsWith("<?")) return skipMarkup(Markup::Instruction);
    if (startsWith("<!--")) return skipMarkup(Markup::Comment);
    fail("bad DOCTYPE");
  }

  void skipQuoted() {
    const char quote = *p_++;
    const void* close = std::memchr(p_, quote, remaining());
    if (!close) fail("truncated");
    p_ = static_cast<const char*>(close) + 1;
  }

  // <![ ... ]]>, which may nest.
  void skipIgnoredSection() {
    p_ += 3;
    size_t depth = 0;
    while (p_ < end_) {
      if (startsWith("<![")) {
        p_ += 3;
        ++depth;
      } else if (startsWith("]]>")) {
        p_ += 3;
        if (depth == 0) return;
        --depth;
      } else {
        ++p_;
      }
    }
    fail("truncated");
  }

  // ---- values

  Value value(const Tag& t, Element e, int depth) {
    switch (e) {
      case Element::Dict:
        if (depth + 1 > kMaxNesting) fail("nested too deeply");
        return Value::dict(t.empty ? Dict() : dictContent(t.name, depth + 1));
      case Element::Array:
        if (depth + 1 > kMaxNesting) fail("nested too deeply");
        return Value::array(t.empty ? Array() : arrayContent(t.name, depth + 1));
      case Element::True:
        skipContent(t);
        return Value::boolean(true);
      case Element::False:
        skipContent(t);
        return Value::boolean(false);
      case Element::Integer:
        return Value::scalar(Kind::Integer, text(t));
      case Element::Real:
        return Value::scalar(Kind::Real, text(t));
      case Element::Date:
        return Value::scalar(Kind::Date, text(t));
      case Element::Data:
        return Value::scalar(Kind::Data, text(t));
      default:  // <string>, and unknown elements read leniently as their text
        return Value::string(text(t));
    }
  }

  Dict dictContent(std::string_view open, int depth) {
    // Entries gather in a vector kept per depth, then move to one of the exact size: one
    // allocation per dictionary.
    std::vector<Entry>& entries = pending_[static_cast<size_t>(depth)];
    entries.clear();
    Text key;
    bool haveKey = false;
    children(open, [&](const Tag& t) {
      Element e = elementOf(t.name);
      if (e == Element::Key) {
        // A key directly after a key: the first one had no value and is dropped.
        key = text(t);
        haveKey = true;
        return;
      }
      if (!haveKey) return skipContent(t);  // a value without a key
      Value v = value(t, e, depth);          // may use deeper pending vectors
      entries.push_back(Entry{std::move(key), std::move(v)});
      haveKey = false;
    });
    std::vector<Entry> exact(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    entries.clear();
    return Dict(std::move(exact));
  }

  Array arrayContent(std::string_view open, int depth) {
    Array items;
    children(open, [&](const Tag& t) { items.push_back(value(t, elementOf(t.name), depth)); });
    return items;
  }

  // The child elements of the element `open`, through its end tag: each start tag goes to
  // onElement, which reads the element to its end; text, comments and the like are passed over.
  template <class OnElement>
  void children(std::string_view open, OnElement&& onElement) {
    for (;;) {
      toMarkup();
      Markup m = markup();
      if (m == Markup::EndTag) return endTag(open);
      if (m == Markup::Element) {
        onElement(startTag());
      } else {
        skipMarkup(m);
      }
    }
  }

  // The text of an element whose start tag was just read, through its end tag.
  std::string_view text(const Tag& t) {
    if (t.empty) return {};
    bool haveText = false;  // the element's first run of text
    bool haveChild = false;  // anything after it: more text, CDATA, an element
    const char* single = nullptr;
    size_t singleSize = 0;
    bool inScratch = false;
    auto add = [&](const char* s, size_t n, bool raw) {
      if (!haveText && !haveChild && raw) {
        single = s;
        singleSize = n;
      } else {
        if (!inScratch) {
          scratch_.assign(single ? single : "", single ? singleSize : 0);
          inScratch = true;
        }
        if (raw) {
          scratch_.append(s, n);
        } else {
          decode(std::string_view(s, n), scratch_);
        }
      }
    };
    for (;;) {
      const char* run = p_;
      toMarkup();
      if (p_ > run) {
        const size_t n = static_cast<size_t>(p_ - run);
        bool blank = true;
        for (size_t i = 0; i < n && blank; ++i) blank = isSpace(run[i]);
        // Whitespace alone counts only as an element's whole content.
        bool keep = !blank || (remaining() >= 2 && p_[1] == '/' && !haveChild);
        if (keep) {
          bool plain = !needsDecoding(run, n);
          add(run, n, plain);
          (haveText ? haveChild : haveText) = true;
        }
      }
      Markup m = markup();
      if (m == Markup::EndTag) {
        endTag(t.name);
        break;
      }
      if (m == Markup::CData) {
        const char* start = p_ + 9;
        const char* close = find("]]>", start);
        p_ = close + 3;
        const size_t n = static_cast<size_t>(close - start);
        bool plain = !std::memchr(start, '\r', n);
        if (!inScratch) {
          scratch_.assign(single ? single : "", single ? singleSize : 0);
          inScratch = true;
        }
        if (plain) {
          scratch_.append(start, n);
        } else {
          normaliseLineEnds(std::string_view(start, n), scratch_);
        }
        haveChild = true;
      } else if (m == Markup::Element) {
        skipContent(startTag());
        haveChild = true;
      } else {
        skipMarkup(m);
      }
    }
    if (inScratch) return scratch_;
    return {single, singleSize};
  }

  // Character data with references decoded and line ends normalised.
  static void decode(std::string_view s, std::string& out) {
    for (size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (c == '&') {
        size_t used = decodeReference(s.substr(i + 1), out);
        if (used) {
          i += used;
          continue;
        }
      } else if (c == '\r') {
        out.push_back('\n');
        if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        continue;
      }
      out.push_back(c);
    }
  }

  static void normaliseLineEnds(std::string_view s, std::string& out) {
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\r') {
        out.push_back('\n');
        if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      } else {
        out.push_back(s[i]);
      }
    }
  }

  const char* p_;
  const char* end_;
  std::string scratch_;
  std::vector<std::vector<Entry>> pending_ = std::vector<std::vector<Entry>>(kMaxNesting + 2);
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

// The encoding an XML declaration names ("" when it names none): "<?xml" and a blank, then the
// first "en" must begin encoding = "name" (the version before it cannot hold "en"); a '?' first
// ends the search.
std::string_view declaredEncoding(std::string_view xml) {
  if (xml.size() < 6 || xml.substr(0, 5) != "<?xml" || !isSpace(xml[5])) return {};
  for (size_t i = 6; i + 1 < xml.size(); ++i) {
    if (xml[i] == '?') return {};
    if (xml[i] != 'e' || xml[i + 1] != 'n') continue;
    size_t at = i;
    auto skipSpace = [&] {
      while (at < xml.size() && isSpace(xml[at])) ++at;
    };
    if (xml.substr(at, 8) != "encoding") return {};
    at += 8;
    skipSpace();
    if (at >= xml.size() || xml[at] != '=') return {};
    ++at;
    skipSpace();
    if (at >= xml.size() || (xml[at] != '"' && xml[at] != '\'')) return {};
    const char quote = xml[at++];
    const size_t start = at;
    while (at < xml.size() && isNameChar(static_cast<unsigned char>(xml[at]))) ++at;
    if (at >= xml.size() || xml[at] != quote) return {};
    return xml.substr(start, at - start);
  }
  return {};
}

enum class Encoding { Utf8, Latin1, Other };

// UTF-8 unless a byte-order mark or the first characters show UTF-16 or UTF-32, or the
// declaration names Latin-1.
Encoding encodingOf(std::string_view xml) {
  auto startsWith = [xml](std::string_view bytes) { return xml.substr(0, bytes.size()) == bytes; };
  using namespace std::string_view_literals;
  if (startsWith("\xEF\xBB\xBF"sv)) return Encoding::Utf8;
  for (std::string_view other : {"\0\0\xFE\xFF"sv, "\xFF\xFE\0\0"sv, "\xFE\xFF"sv, "\xFF\xFE"sv, "\0\0\0<"sv, "<\0\0\0"sv,
                                 "\0<\0?"sv, "<\0?\0"sv}) {
    if (startsWith(other)) return Encoding::Other;
  }
  std::string_view named = declaredEncoding(xml);
  if (equalsIgnoringCase(named, "iso-8859-1") || equalsIgnoringCase(named, "latin1")) return Encoding::Latin1;
  return Encoding::Utf8;
}

std::string latin1ToUtf8(std::string_view xml) {
  std::string out;
  out.reserve(xml.size() + xml.size() / 8);
  for (char c : xml) appendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

Dict read(std::string_view xml, std::string_view name, ReadStatus* status) {
  std::string converted;
  switch (encodingOf(xml)) {
    case Encoding::Latin1:
      converted = latin1ToUtf8(xml);
      xml = converted;
      break;
    case Encoding::Other:
      log("property list %s is unreadable (not UTF-8 or Latin-1 text); reading it as empty", std::string(name).c_str());
      if (status) *status = ReadStatus::Malformed;
      return Dict();
    case Encoding::Utf8:
      break;
  }
  // XML text holds no NUL character: one ends the text, like the end of a truncated file.
  const void* nul = std::memchr(xml.data(), 0, xml.size());
  const char* end = nul ? static_cast<const char*>(nul) : xml.data() + xml.size();
  try {
    Dict dict = Parser(xml.data(), end).document();
    if (status) *status = ReadStatus::Ok;
    return dict;
  } catch (const Malformed& m) {
    log("property list %s is unreadable (%s); reading it as empty", std::string(name).c_str(), m.why);
    if (status) *status = ReadStatus::Malformed;
    return Dict();
  }
}

}  // namespace

Dict parse(std::string_view xml, ReadStatus* status, std::string_view name) { return read(xml, name, status); }

Dict readFile(const std::string& path, ReadStatus* status) {
  std::optional<std::string> data = FileUtils::readFile(path);
  if (!data) {
    log("property list %s is missing; reading it as empty", path.c_str());
    if (status) *status = ReadStatus::Missing;
    return Dict();
  }
  return read(*data, path, status);
}

}  // namespace engine::plist
