// Reading XML property lists: pugixml parses the text in place, in a buffer of our own, and the
// tree it gives is turned straight into dictionaries.
//
// pugixml reads UTF-8, UTF-16 and UTF-32 (told by a byte-order mark or the first characters),
// and Latin-1 when the XML declaration names it; all come out as UTF-8. Of the markup it keeps
// only what a property list needs: elements, their text and CDATA sections. Comments and
// processing instructions are passed over, and so is a DOCTYPE, whole: the entities it may
// declare are never expanded. Line ends are normalised to "\n", and the text that opens an
// element is kept in the element itself, so most elements cost one node. The references in
// character data are decoded here, not by pugixml (engine/xml_text.h): a reference to a
// character XML does not allow reads as U+FFFD instead of cutting the text at a zero byte, and
// so does each ill-formed UTF-8 part, as the writer would write it.
//
// Text of an element: its character data and CDATA sections joined, without comments, child
// elements or their text. A run of whitespace alone is kept only where it is the element's
// whole content (a string of blanks), not between other parts.

#include <pugixml.hpp>

#include <cstring>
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
    Text key;
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      Element element = elementOf(child.name());
      if (element == Element::None) continue;
      if (element == Element::Key) {
        // A key directly after a key: the first one had no value and is dropped.
        key = text(child);
        haveKey = true;
        continue;
      }
      if (!haveKey) continue;  // a value without a key
      Value v = value(child, element, depth);  // may use deeper pending vectors
      entries.push_back(Entry{std::move(key), std::move(v)});
      haveKey = false;
    }
    std::vector<Entry> exact(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    entries.clear();
    return Dict(std::move(exact));
  }

 private:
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
      // A reference starts with '&', and a byte past ASCII may be part of ill-formed UTF-8: the
      // check that flags a text for escaping saw both.
      if (!t.needsEscaping() || (!xml::hasReferences(t.view()) && xml::isValidUtf8(t.view()))) return t;
      scratch_.assign(t.view());
      scratch_.resize(xml::decodeReferences(scratch_.data(), scratch_.size()));
      xml::replaceInvalidUtf8(scratch_);
      return Text(std::string_view(scratch_));
    }
    scratch_.clear();
    appendDecoded(first);
    for (; child; child = child.next_sibling()) {
      pugi::xml_node_type type = child.type();
      if (type == pugi::node_pcdata) appendDecoded(child.value());
      if (type == pugi::node_cdata) scratch_.append(child.value());
    }
    xml::replaceInvalidUtf8(scratch_);
    return Text(std::string_view(scratch_));
  }

  void appendDecoded(const char* data) {
    const size_t at = scratch_.size();
    scratch_.append(data);
    scratch_.resize(at + xml::decodeReferences(scratch_.data() + at, scratch_.size() - at));
  }

  std::string scratch_;
  std::vector<std::vector<Entry>> pending_ = std::vector<std::vector<Entry>>(kMaxNesting + 1);
};

// Parses the text in `buffer` (which pugixml may change) into the root dictionary.
Dict read(char* buffer, size_t size, std::string_view name, ReadStatus* status) {
  auto fail = [&](const char* why) {
    log("property list %s is damaged (%s); reading it as empty", std::string(name).c_str(), why);
    if (status) *status = ReadStatus::Malformed;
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
    Dict dict = Converter().dict(top, 1);
    if (status) *status = ReadStatus::Ok;
    return dict;
  } catch (const TooDeep&) {
    return fail("nested too deeply");
  }
}

}  // namespace

Dict parse(std::string_view xml, ReadStatus* status, std::string_view name) {
  // pugixml parses in place: the text goes into a buffer it may write to.
  auto buffer = std::make_unique_for_overwrite<char[]>(xml.size());
  if (!xml.empty()) std::memcpy(buffer.get(), xml.data(), xml.size());
  return read(buffer.get(), xml.size(), name, status);
}

Dict readFile(const std::string& path, ReadStatus* status) {
  std::optional<std::string> data = FileUtils::readFile(path);
  if (!data) {
    log("property list %s is missing; reading it as empty", path.c_str());
    if (status) *status = ReadStatus::Missing;
    return Dict();
  }
  // Parsed where it was read: the text is not copied again.
  return read(data->data(), data->size(), path, status);
}

}  // namespace engine::plist
