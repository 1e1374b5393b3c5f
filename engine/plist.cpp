#include "engine/plist.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <pugixml.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine::plist {

// ---------------------------------------------------------------- reading
namespace {

// Whitespace-only text is kept when it is an element's only content (a string of blanks),
// text is folded into its element, comments, processing instructions and the DOCTYPE are skipped.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                   pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

enum class Element { Key, String, Integer, Real, True, False, Date, Data, Dict, Array, Other };

Element elementOf(const char* name) noexcept {
  switch (name[0]) {
    case 'k':
      if (std::strcmp(name, "key") == 0) return Element::Key;
      break;
    case 's':
      if (std::strcmp(name, "string") == 0) return Element::String;
      break;
    case 'i':
      if (std::strcmp(name, "integer") == 0) return Element::Integer;
      break;
    case 'r':
      if (std::strcmp(name, "real") == 0) return Element::Real;
      break;
    case 't':
      if (std::strcmp(name, "true") == 0) return Element::True;
      break;
    case 'f':
      if (std::strcmp(name, "false") == 0) return Element::False;
      break;
    case 'd':
      if (std::strcmp(name, "dict") == 0) return Element::Dict;
      if (std::strcmp(name, "date") == 0) return Element::Date;
      if (std::strcmp(name, "data") == 0) return Element::Data;
      break;
    case 'a':
      if (std::strcmp(name, "array") == 0) return Element::Array;
      break;
    default:
      break;
  }
  return Element::Other;
}

class Reader {
 public:
  bool tooDeep() const { return tooDeep_; }

  Dict readDict(pugi::xml_node node, int depth) {
    if (depth > kMaxNesting) {
      tooDeep_ = true;
      return Dict();
    }
    std::vector<Entry> entries;
    Text key;
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      Element element = elementOf(child.name());
      if (element == Element::Key) {
        // A key directly after a key: the first one had no value and is dropped.
        key = textOf(child);
        haveKey = true;
        continue;
      }
      if (!haveKey) continue;  // a value without a key
      entries.push_back(Entry{std::move(key), readValue(child, element, depth)});
      haveKey = false;
    }
    return Dict(std::move(entries));
  }

 private:
  Value readValue(pugi::xml_node node, Element element, int depth) {
    switch (element) {
      case Element::Dict:
        return Value::dict(readDict(node, depth + 1));
      case Element::Array:
        return Value::array(readArray(node, depth + 1));
      case Element::True:
        return Value::boolean(true);
      case Element::False:
        return Value::boolean(false);
      case Element::Integer:
        return Value::scalar(Kind::Integer, textOf(node));
      case Element::Real:
        return Value::scalar(Kind::Real, textOf(node));
      case Element::Date:
        return Value::scalar(Kind::Date, textOf(node));
      case Element::Data:
        return Value::scalar(Kind::Data, textOf(node));
      default:  // <string>, and unknown elements read leniently as their text
        return Value::string(textOf(node));
    }
  }

  Array readArray(pugi::xml_node node, int depth) {
    Array items;
    if (depth > kMaxNesting) {
      tooDeep_ = true;
      return items;
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      items.push_back(readValue(child, elementOf(child.name()), depth));
    }
    return items;
  }

  // The element's character data: the folded first run plus any further text or CDATA
  // children (text split by a comment or CDATA section), joined.
  std::string_view textOf(pugi::xml_node node) {
    std::string_view first = node.value();
    pugi::xml_node child = node.first_child();
    if (!child) return first;
    scratch_.assign(first);
    for (; child; child = child.next_sibling()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) scratch_.append(child.value());
    }
    return scratch_;
  }

  std::string scratch_;
  bool tooDeep_ = false;
};

Dict readDocument(const pugi::xml_document& doc, const pugi::xml_parse_result& parsed, std::string_view name,
                  ReadStatus* status) {
  auto fail = [&](const char* why) {
    log("property list %s is unreadable (%s); reading it as empty", std::string(name).c_str(), why);
    if (status) *status = ReadStatus::Malformed;
    return Dict();
  };
  if (!parsed) return fail(parsed.description());
  pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "plist") != 0) return fail("not a property list");
  pugi::xml_node top = root.first_child();
  while (top && top.type() != pugi::node_element) top = top.next_sibling();
  if (!top || elementOf(top.name()) != Element::Dict) return fail("no root dictionary");
  Reader reader;
  Dict dict = reader.readDict(top, 1);
  if (reader.tooDeep()) return fail("nested too deeply");
  if (status) *status = ReadStatus::Ok;
  return dict;
}

}  // namespace

Dict parse(std::string_view xml, ReadStatus* status, std::string_view name) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_auto);
  return readDocument(doc, parsed, name, status);
}

Dict readFile(const std::string& path, ReadStatus* status) {
  std::optional<std::string> data = FileUtils::readFile(path);
  if (!data) {
    log("property list %s is missing; reading it as empty", path.c_str());
    if (status) *status = ReadStatus::Missing;
    return Dict();
  }
  // Parsed in place: the text stays in the buffer read from the file, no second copy.
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer_inplace(data->data(), data->size(), kParseOptions, pugi::encoding_auto);
  return readDocument(doc, parsed, path, status);
}

// ---------------------------------------------------------------- writing
namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";

// Characters written as references: the markup characters, and carriage returns and other
// control characters, which a reader would otherwise normalise away.
struct EscapeTable {
  bool special[256] = {};
  constexpr EscapeTable() {
    for (int c = 0; c < 0x20; ++c) special[c] = c != '\t' && c != '\n';
    special[static_cast<unsigned char>('&')] = true;
    special[static_cast<unsigned char>('<')] = true;
    special[static_cast<unsigned char>('>')] = true;
  }
};
constexpr EscapeTable kEscape;

// A growing output buffer. realloc lets large buffers grow without copying.
class Output {
 public:
  Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() { std::free(data_); }

  std::string_view view() const { return {data_, size_}; }

  void put(std::string_view s) {
    reserve(s.size());
    std::memcpy(data_ + size_, s.data(), s.size());
    size_ += s.size();
  }
  void put(char c) {
    reserve(1);
    data_[size_++] = c;
  }
  void indent(int depth) {
    auto n = static_cast<size_t>(depth);
    reserve(n);
    std::memset(data_ + size_, '\t', n);
    size_ += n;
  }
  void escaped(std::string_view s) {
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      auto c = static_cast<unsigned char>(s[i]);
      if (!kEscape.special[c]) continue;
      put(s.substr(start, i - start));
      switch (c) {
        case '&':
          put("&amp;");
          break;
        case '<':
          put("&lt;");
          break;
        case '>':
          put("&gt;");
          break;
        default: {  // a control character as a decimal reference, e.g. "&#13;"
          char ref[6] = {'&', '#'};
          size_t n = 2;
          if (c >= 10) ref[n++] = static_cast<char>('0' + c / 10);
          ref[n++] = static_cast<char>('0' + c % 10);
          ref[n++] = ';';
          put(std::string_view(ref, n));
        }
      }
      start = i + 1;
    }
    put(s.substr(start));
  }

  void reserve(size_t extra) {
    if (size_ + extra <= capacity_) return;
    size_t wanted = capacity_ ? capacity_ * 2 : 64 * 1024;
    while (wanted < size_ + extra) wanted *= 2;
    void* grown = std::realloc(data_, wanted);
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = wanted;
  }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

class Writer {
 public:
  explicit Writer(Output& out) : out_(out) {}

  void document(const Dict& root) {
    out_.put(kHeader);
    dict(root, 0);
    out_.put(kFooter);
  }

 private:
  void dict(const Dict& d, int depth) {
    if (d.empty()) {
      out_.put("<dict/>\n");
      return;
    }
    out_.put("<dict>\n");
    for (const Entry& e : d) {
      out_.indent(depth + 1);
      out_.put("<key>");
      out_.escaped(e.key.view());
      out_.put("</key>\n");
      out_.indent(depth + 1);
      value(e.value, depth + 1);
    }
    out_.indent(depth);
    out_.put("</dict>\n");
  }

  void array(const Array& items, int depth) {
    if (items.empty()) {
      out_.put("<array/>\n");
      return;
    }
    out_.put("<array>\n");
    for (const Value& item : items) {
      out_.indent(depth + 1);
      value(item, depth + 1);
    }
    out_.indent(depth);
    out_.put("</array>\n");
  }

  void scalar(std::string_view open, std::string_view text, std::string_view close) {
    out_.put(open);
    out_.escaped(text);
    out_.put(close);
  }

  void value(const Value& v, int depth) {
    switch (v.kind()) {
      case Kind::Dict:
        dict(*v.asDict(), depth);
        break;
      case Kind::Array:
        array(*v.asArray(), depth);
        break;
      case Kind::True:
        out_.put("<true/>\n");
        break;
      case Kind::False:
        out_.put("<false/>\n");
        break;
      case Kind::Integer:
        scalar("<integer>", v.text(), "</integer>\n");
        break;
      case Kind::Real:
        scalar("<real>", v.text(), "</real>\n");
        break;
      case Kind::Date:
        scalar("<date>", v.text(), "</date>\n");
        break;
      case Kind::Data:
        scalar("<data>", v.text(), "</data>\n");
        break;
      case Kind::String:
        scalar("<string>", v.text(), "</string>\n");
        break;
    }
  }

  Output& out_;
};

}  // namespace

std::string serialize(const Dict& root) {
  Output out;
  Writer(out).document(root);
  return std::string(out.view());
}

bool writeFile(const std::string& path, const Dict& root) {
  Output out;
  Writer(out).document(root);
  return FileUtils::writeFileAtomic(path, out.view());
}

}  // namespace engine::plist
