// Reading XML property lists: pugixml parses the text in place, in a buffer of our own, and the
// tree it gives is turned straight into dictionaries.
//
// pugixml reads UTF-8, UTF-16 and UTF-32 (told by a byte-order mark or the first characters),
// and Latin-1 when the XML declaration names it; all come out as UTF-8. Of the markup it keeps
// only what a property list needs: elements, their text and CDATA sections. Comments and
// processing instructions are passed over, and so is a DOCTYPE, whole: the entities it may
// declare are never expanded. Line ends are normalised to "\n", and the text that opens an
// element is kept in the element itself, so most elements cost one node. The references in
// character data are decoded here, not by pugixml (engine/xml_text.h): a character XML 1.0 does
// not allow, as a reference or as itself, reads as U+FFFD (instead of cutting the text at a zero
// byte), and so does each ill-formed UTF-8 part, as the writer would write it.
//
// Text of an element: its character data and CDATA sections joined, without comments, child
// elements or their text. A run of whitespace alone is kept only where it is the element's
// whole content (a string of blanks), not between other parts.

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "engine/xml_text.h"

namespace engine::plist {
namespace {

constexpr unsigned kParseOptions =
    pugi::parse_eol | pugi::parse_cdata | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// The kind of a child node. Only elements have names (the parse keeps no declaration, processing
// instruction or DOCTYPE node), so a node without one is text: None.
enum class Element { Key, String, Integer, Real, True, False, Date, Data, Dict, Array, Other, None };

// True when the zero-terminated name is exactly the literal (no library call: names are short).
template <size_t N>
bool named(const char* name, const char (&literal)[N]) noexcept {
  for (size_t i = 0; i < N; ++i) {
    if (name[i] != literal[i]) return false;  // also stops at the name's end
  }
  return true;
}

Element elementOf(const char* name) noexcept {
  switch (name[0]) {
    case 'k':
      if (named(name, "key")) return Element::Key;
      break;
    case 's':
      if (named(name, "string")) return Element::String;
      break;
    case 'i':
      if (named(name, "integer")) return Element::Integer;
      break;
    case 'r':
      if (named(name, "real")) return Element::Real;
      break;
    case 't':
      if (named(name, "true")) return Element::True;
      break;
    case 'f':
      if (named(name, "false")) return Element::False;
      break;
    case 'd':
      if (named(name, "dict")) return Element::Dict;
      if (named(name, "date")) return Element::Date;
      if (named(name, "data")) return Element::Data;
      break;
    case 'a':
      if (named(name, "array")) return Element::Array;
      break;
    case '\0':
      return Element::None;
    default:
      break;
  }
  return Element::Other;
}

pugi::xml_node firstElement(pugi::xml_node node) noexcept {
  pugi::xml_node child = node.first_child();
  while (child && child.type() != pugi::node_element) child = child.next_sibling();
  return child;
}

// Thrown out of any depth of the walk: the file reads as empty.
struct TooDeep {};

class Converter {
 public:
  // The root dictionary stands at depth 1; a container deeper than kMaxNesting is refused.
  Dict dict(pugi::xml_node node, int depth) {
    if (depth > kMaxNesting) throw TooDeep();
    // Entries gather in a vector kept per depth, then move to one of the exact size: one
    // allocation per dictionary, and no second walk over the children to count them.
    std::vector<Entry>& entries = pending_[static_cast<size_t>(depth)];
    entries.clear();
    forEachPair(node, [&](Text key, pugi::xml_node child, Element element) {
      Value v = value(child, element, depth);  // may use deeper pending vectors
      entries.push_back(Entry{std::move(key), std::move(v)});
    });
    std::vector<Entry> exact(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    entries.clear();
    return Dict(std::move(exact));
  }

  Value value(pugi::xml_node node, Element element, int depth) {
    switch (element) {
      case Element::Dict:
        return Value::dict(dict(node, depth + 1));
      case Element::Array:
        return Value::array(array(node, depth + 1));
      case Element::True:
        return Value::boolean(true);
      case Element::False:
        return Value::boolean(false);
      case Element::Integer:
        return Value::scalarOf(Kind::Integer, text(node));
      case Element::Real:
        return Value::scalarOf(Kind::Real, text(node));
      case Element::Date:
        return Value::scalarOf(Kind::Date, text(node));
      case Element::Data:
        return Value::scalarOf(Kind::Data, text(node));
      default:  // <string>, and unknown elements read leniently as their text
        return Value::scalarOf(Kind::String, text(node));
    }
  }

  Array array(pugi::xml_node node, int depth) {
    if (depth > kMaxNesting) throw TooDeep();
    size_t n = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      n += elementOf(child.name()) != Element::None;
    }
    Array items;
    items.reserve(n);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      Element element = elementOf(child.name());
      if (element != Element::None) items.push_back(value(child, element, depth));
    }
    return items;
  }

  // The element's text: the run kept in the element itself, and when more follows (text split
  // by a comment, a CDATA section or a child element), the further text and CDATA children.
  // Character data is decoded, CDATA sections are taken as they stand.
  Text text(pugi::xml_node node) {
    const char* first = node.value();
    pugi::xml_node child = node.first_child();
    if (!child) {
      Text t(first);
      // A reference starts with '&', and a control character or a byte past ASCII may be one
      // XML cannot hold: the check that flags a text for escaping saw them all.
      if (!t.needsEscaping() || (!xml::hasReferences(t.view()) && xml::isXmlText(t.view()))) return t;
      scratch_.assign(t.view());
      scratch_.resize(xml::decodeReferences(scratch_.data(), scratch_.size()));
      xml::replaceNonXmlText(scratch_);
      return Text(std::string_view(scratch_));
    }
    scratch_.clear();
    appendDecoded(first);
    for (; child; child = child.next_sibling()) {
      pugi::xml_node_type type = child.type();
      if (type == pugi::node_pcdata) appendDecoded(child.value());
      if (type == pugi::node_cdata) scratch_.append(child.value());
    }
    xml::replaceNonXmlText(scratch_);
    return Text(std::string_view(scratch_));
  }

  // The pairs of a dictionary element: fn(key, value node, its kind) for every value that
  // follows a key. A key directly after a key had no value and is dropped, and so is a value
  // without a key; text between them is passed over.
  template <class Fn>
  void forEachPair(pugi::xml_node node, Fn&& fn) {
    Text key;
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      Element element = elementOf(child.name());
      if (element == Element::None) continue;
      if (element == Element::Key) {
        key = text(child);
        haveKey = true;
        continue;
      }
      if (!haveKey) continue;
      fn(std::move(key), child, element);
      haveKey = false;
    }
  }

 private:
  void appendDecoded(const char* data) {
    const size_t at = scratch_.size();
    scratch_.append(data);
    scratch_.resize(at + xml::decodeReferences(scratch_.data() + at, scratch_.size() - at));
  }

  std::string scratch_;
  std::vector<std::vector<Entry>> pending_ = std::vector<std::vector<Entry>>(kMaxNesting + 1);
};

// ---- pieces
//
// A file that starts with the writer's own declaration (so pugixml would read it as UTF-8) is cut
// where the writer puts a piece: a "<dict>" line with two tabs up to the next "</dict>" line with
// two tabs. What is left, with an empty "<dict/>" in place of each piece (the skeleton), is
// parsed as a whole document. Each cut is sound when its "<dict/>" came out as a dictionary
// element inside a dictionary of the root, and its text reads alone as one dictionary element:
// then pugixml, parsing the whole file, would have met the same bytes in the same state, and the
// whole file's tree is the skeleton's with each piece in place of its "<dict/>". When a cut is
// not sound the whole file is parsed after all; pieces are parsed from copies of their text, so
// the file is still as read then.

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view kPieceOpen = "\n\t\t<dict>\n";
constexpr std::string_view kPieceClose = "\n\t\t</dict>";
constexpr std::string_view kPlaceholder = "<dict/>";
constexpr int kPieceLevel = static_cast<int>(kPieceDepth) + 1;  // the converter's depth of a piece

struct Cut {
  size_t begin, end;  // "<dict>" up to and with its "</dict>"
};

// The start of the next line of the writer's depth 2, "\n\t\t<", at or after `from` (npos when
// there is none). Both ends of a piece are such lines, and the lines inside a piece are indented
// deeper: one pass over the file, sixteen bytes at a time, finds them.
size_t nextPieceLine(std::string_view file, size_t from) noexcept {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  constexpr size_t kBlock = 16, kBlocks = 4;
  const char* p = file.data();
  const size_t size = file.size();
  // A line end three bytes before a '<' is rare but for these lines: the tabs are checked below.
  auto hits = [p](size_t i) {
    Bytes a, b;
    std::memcpy(&a, p + i, sizeof a);
    std::memcpy(&b, p + i + 3, sizeof b);
    return Bytes((a == '\n') & (b == '<'));
  };
  auto any = [](Bytes v) {
    uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return (halves[0] | halves[1]) != 0;
  };
  auto lineAt = [p](size_t j) { return p[j] == '\n' && p[j + 1] == '\t' && p[j + 2] == '\t' && p[j + 3] == '<'; };
  size_t i = from;
  while (i + kBlock * kBlocks + 3 <= size) {
    if (!any(hits(i) | hits(i + kBlock) | hits(i + 2 * kBlock) | hits(i + 3 * kBlock))) {
      i += kBlock * kBlocks;
      continue;
    }
    for (size_t j = i; j < i + kBlock * kBlocks; ++j) {
      if (lineAt(j)) return j;
    }
    i += kBlock * kBlocks;
  }
  for (; i + 3 < size; ++i) {
    if (lineAt(i)) return i;
  }
  return std::string_view::npos;
}

// Each "<dict>" line at depth 2 up to the next "</dict>" line at depth 2.
std::vector<Cut> findCuts(std::string_view file) {
  std::vector<Cut> cuts;
  bool inside = false;
  size_t begin = 0;
  for (size_t line = nextPieceLine(file, 0); line != std::string_view::npos; line = nextPieceLine(file, line + 1)) {
    const std::string_view rest = file.substr(line);
    if (!inside && rest.starts_with(kPieceOpen)) {
      begin = line + 3;  // at the '<'
      inside = true;
    } else if (inside && rest.starts_with(kPieceClose)) {
      cuts.push_back(Cut{begin, line + kPieceClose.size()});
      inside = false;
    }
  }
  return cuts;
}

// Parses a piece's text on its own, from a copy; true when it is one dictionary element and
// nothing else.
bool parseAlone(std::string_view text, pugi::xml_document& doc, std::unique_ptr<char[]>& buffer) {
  buffer = std::make_unique_for_overwrite<char[]>(text.size());
  if (text.empty()) return false;
  std::memcpy(buffer.get(), text.data(), text.size());
  if (!doc.load_buffer_inplace(buffer.get(), text.size(), kParseOptions | pugi::parse_fragment, pugi::encoding_utf8)) {
    return false;
  }
  pugi::xml_node only = doc.first_child();
  return only && only == doc.last_child() && only.type() == pugi::node_element && elementOf(only.name()) == Element::Dict;
}

bool readsAlone(std::string_view text) {
  pugi::xml_document doc;
  std::unique_ptr<char[]> buffer;
  return parseAlone(text, doc, buffer);
}

}  // namespace

const Dict* Piece::dict() const {
  if (dict_) return &*dict_;
  if (unreadable_) return nullptr;
  try {
    if (node_) {
      dict_ = Converter().dict(pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node_))), kPieceLevel);
    } else {
      pugi::xml_document doc;
      std::unique_ptr<char[]> buffer;
      if (!parseAlone(text_, doc, buffer)) {
        unreadable_ = true;
        return nullptr;
      }
      dict_ = Converter().dict(doc.first_child(), kPieceLevel);
    }
  } catch (const TooDeep&) {
    unreadable_ = true;
    return nullptr;
  }
  return &*dict_;
}

// Turns the root and its dictionaries into a tree, offering the pieces to the reader. Of equal
// keys the last wins before anything is offered; the others are still converted, as a whole
// read converts them, so that a file too deep in a lost entry stays unreadable.
struct PieceAccess {
  explicit PieceAccess(PieceReader& r, std::string_view f = {}) : reader(r), file(f) {}

  PieceReader& reader;
  // When the file was cut: the file as read, the skeleton's text, the cuts and the offset in the
  // skeleton of each placeholder's name.
  std::string_view file;
  const char* skeleton = nullptr;
  const std::vector<Cut>* cuts = nullptr;
  std::vector<size_t> names;
  std::vector<bool> visited;
  bool failed = false;
  Converter convert;

  long cutOf(pugi::xml_node node) const {
    if (!skeleton) return -1;
    auto at = static_cast<size_t>(node.name() - skeleton);
    auto it = std::lower_bound(names.begin(), names.end(), at);
    return it != names.end() && *it == at ? static_cast<long>(it - names.begin()) : -1;
  }

  Dict root(pugi::xml_node top) { return level(top, 1, {}, true); }

  // The root (depth 1) or one of its dictionaries (depth 2).
  Dict level(pugi::xml_node node, int depth, std::string_view group, bool offer) {
    struct Item {
      Text key;
      pugi::xml_node node;
      Element element;
    };
    std::vector<Item> items;
    convert.forEachPair(node, [&](Text key, pugi::xml_node child, Element element) {
      items.push_back(Item{std::move(key), child, element});
    });
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].key.view() < items[b].key.view(); });
    auto wins = [&](size_t i) { return i + 1 == order.size() || items[order[i + 1]].key.view() != items[order[i]].key.view(); };
    if (depth == 2 && offer) {
      std::vector<std::string_view> pieces;
      for (size_t i = 0; i < order.size(); ++i) {
        if (wins(i) && items[order[i]].element == Element::Dict) pieces.push_back(items[order[i]].key.view());
      }
      reader.expect(group, pieces);
    }
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (size_t i = 0; i < order.size(); ++i) {
      Item& item = items[order[i]];
      const bool last = wins(i);
      std::optional<Value> v = value(item.node, item.element, item.key.view(), depth, group, offer && last);
      if (failed) return Dict();
      if (last && v) entries.push_back(Entry{std::move(item.key), std::move(*v)});
    }
    return Dict(std::move(entries));
  }

  // None when the reader took the piece.
  std::optional<Value> value(pugi::xml_node node, Element element, std::string_view key, int depth,
                             std::string_view group, bool offer) {
    if (element != Element::Dict || depth > 2) return convert.value(node, element, depth);
    if (depth == 1) return Value::dict(level(node, 2, key, offer));
    Piece p;
    p.group_ = group;
    p.key_ = key;
    if (long cut = cutOf(node); cut >= 0) {
      const Cut& c = (*cuts)[static_cast<size_t>(cut)];
      visited[static_cast<size_t>(cut)] = true;
      p.text_ = file.substr(c.begin, c.end - c.begin);
    } else {
      p.node_ = node.internal_object();
    }
    bool taken = offer && reader.take(p);
    if (!taken) p.dict();
    if (p.unreadable_) {
      failed = true;
      return Value();
    }
    if (taken) return std::nullopt;
    return Value::dict(std::move(*p.dict_));
  }
};

namespace {

// The file cut into its pieces; none when it cannot be (the whole file is parsed instead).
std::optional<Dict> readCut(std::string_view file, PieceReader& reader) {
  if (!file.starts_with(kDeclaration)) return std::nullopt;
  std::vector<Cut> cuts = findCuts(file);
  if (cuts.empty()) return std::nullopt;
  PieceAccess access(reader, file);
  std::string skeleton;
  size_t cutBytes = 0;
  for (const Cut& c : cuts) cutBytes += c.end - c.begin;
  skeleton.reserve(file.size() - cutBytes + cuts.size() * kPlaceholder.size());
  access.names.reserve(cuts.size());
  size_t from = 0;
  for (const Cut& c : cuts) {
    skeleton.append(file.substr(from, c.begin - from));
    access.names.push_back(skeleton.size() + 1);  // after the '<'
    skeleton.append(kPlaceholder);
    from = c.end;
  }
  skeleton.append(file.substr(from));

  pugi::xml_document doc;
  if (!doc.load_buffer_inplace(skeleton.data(), skeleton.size(), kParseOptions, pugi::encoding_utf8)) return std::nullopt;
  pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "plist") != 0) return std::nullopt;
  pugi::xml_node top = firstElement(root);
  if (!top || elementOf(top.name()) != Element::Dict) return std::nullopt;
  access.skeleton = skeleton.data();
  access.cuts = &cuts;
  size_t placed = 0;
  for (pugi::xml_node group = top.first_child(); group; group = group.next_sibling()) {
    if (elementOf(group.name()) != Element::Dict) continue;
    for (pugi::xml_node child = group.first_child(); child; child = child.next_sibling()) {
      if (elementOf(child.name()) == Element::Dict && access.cutOf(child) >= 0) ++placed;
    }
  }
  if (placed != cuts.size()) return std::nullopt;

  access.visited.assign(cuts.size(), false);
  Dict dict;
  try {
    dict = access.root(top);
  } catch (const TooDeep&) {
    return std::nullopt;
  }
  if (access.failed) return std::nullopt;
  // Pieces the tree does not hold (a value without a key) must still be sound.
  for (size_t i = 0; i < cuts.size(); ++i) {
    if (!access.visited[i] && !readsAlone(file.substr(cuts[i].begin, cuts[i].end - cuts[i].begin))) return std::nullopt;
  }
  return dict;
}

// Parses the text in `buffer` (which pugixml may change) into the root dictionary, offering its
// pieces to `pieces` when there is a reader for them.
Dict read(char* buffer, size_t size, std::string_view name, ReadStatus* status, PieceReader* pieces) {
  if (pieces) {
    if (std::optional<Dict> cut = readCut(std::string_view(buffer, size), *pieces)) {
      if (status) *status = ReadStatus::Ok;
      return std::move(*cut);
    }
    pieces->restart();
  }
  auto fail = [&](const char* why) {
    log("property list %s is damaged (%s); reading it as empty", std::string(name).c_str(), why);
    if (status) *status = ReadStatus::Malformed;
    if (pieces) pieces->restart();
    return Dict();
  };
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer_inplace(buffer, size, kParseOptions, pugi::encoding_auto);
  if (!parsed) return fail(parsed.description());
  pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "plist") != 0) return fail("not a property list");
  pugi::xml_node top = firstElement(root);
  if (!top || elementOf(top.name()) != Element::Dict) return fail("no root dictionary");
  try {
    Dict dict;
    if (pieces) {
      PieceAccess access(*pieces);
      dict = access.root(top);
      if (access.failed) return fail("nested too deeply");
    } else {
      dict = Converter().dict(top, 1);
    }
    if (status) *status = ReadStatus::Ok;
    return dict;
  } catch (const TooDeep&) {
    return fail("nested too deeply");
  }
}

Dict parseCopy(std::string_view xml, ReadStatus* status, std::string_view name, PieceReader* pieces) {
  // pugixml parses in place: the text goes into a buffer it may write to.
  auto buffer = std::make_unique_for_overwrite<char[]>(xml.size());
  if (!xml.empty()) std::memcpy(buffer.get(), xml.data(), xml.size());
  return read(buffer.get(), xml.size(), name, status, pieces);
}

Dict readWhole(const std::string& path, ReadStatus* status) {
  FileRead r = FileUtils::readFileUpTo(path, std::numeric_limits<uint64_t>::max());
  if (r.outcome != FileRead::Outcome::Read) {
    log("property list %s is missing; reading it as empty", path.c_str());
    if (status) *status = ReadStatus::Missing;
    return Dict();
  }
  // Parsed where it was read: the text is not copied again.
  return read(r.data.data(), r.data.size(), path, status, nullptr);
}

}  // namespace

Dict parse(std::string_view xml, ReadStatus* status, std::string_view name) { return parseCopy(xml, status, name, nullptr); }

Dict parse(std::string_view xml, PieceReader& pieces, ReadStatus* status, std::string_view name) {
  return parseCopy(xml, status, name, &pieces);
}

Dict parseInPlace(char* xml, size_t size, PieceReader& pieces, ReadStatus* status, std::string_view name) {
  return read(xml, size, name, status, &pieces);
}

Dict readFile(const std::string& path, ReadStatus* status) { return readWhole(path, status); }


unsigned parseOptions() noexcept { return kParseOptions; }

}  // namespace engine::plist
