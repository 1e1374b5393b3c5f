/*
 * Checks the property list reader and writer mostly by round trips: a tree is built or parsed,
 * serialized, parsed again and compared both as a tree and as text. Values keep their kind and
 * their text as read, so much of the checking is about exact bytes. Damaged input must give an
 * empty dictionary, a status and one log line. The later tests hold the streaming writer to the
 * same output as serialize, and the strict stream reader to exactly that output, so a change of
 * the written format touches all of them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/plist.h"
#include "engine/xml_text.h"
#include "service_fixtures.h"

namespace {

using engine::plist::Dict;
using engine::plist::Kind;
using engine::plist::ReadStatus;
using engine::plist::Value;
using engine::testing::FileSizeLimit;
using engine::testing::LogRecorder;
using engine::testing::ScratchFolder;

// The body lands directly inside the root dictionary, so callers pass key and value elements, not
// a whole tree.
std::string wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// The depth counts the root dictionary, which is why the loops start at 1: nested(1) is the root
// alone, and nested(3) holds two more dictionaries, the innermost empty.
std::string nested(int depth) {
  std::string xml = "<plist><dict>";
  for (int i = 1; i < depth; ++i) xml += "<key>k</key><dict>";
  for (int i = 1; i < depth; ++i) xml += "</dict>";
  return xml + "</dict></plist>";
}

// Here the depth counts the arrays alone; a caller that wraps the result adds the root dictionary
// on top.
std::string nestedArrays(int depth) {
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<array>";
  for (int i = 0; i < depth; ++i) xml += "</array>";
  return xml;
}

// ---- reading: every element kind comes back as its kind plus its text

struct ScalarCase {
  const char* element;  // what stands after <key>v</key>
  Kind kind;
  // The expected text in UTF-8, after references and CDATA are resolved but with no number
  // parsing.
  const char* text;
};
// GoogleTest finds this by argument-dependent lookup and prints the element when a case fails, in
// place of the struct's raw bytes.
void PrintTo(const ScalarCase& c, std::ostream* os) { *os << c.element; }

class ReadScalar : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(ReadScalar, KindAndText) {
  const ScalarCase& c = GetParam();
  ReadStatus status;
  Dict d = engine::plist::parse(wrap(std::string("<key>v</key>") + c.element), &status);
  ASSERT_EQ(status, ReadStatus::Ok);
  const Value* v = d.find("v");
  // A missing entry must end the test here, as the next lines dereference the pointer.
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->kind(), c.kind);
  EXPECT_EQ(v->text(), c.text);
}

// Malformed references such as &#12a; stay as written, while well-formed ones naming a forbidden
// character become one U+FFFD each: &#57343; is 0xDFFF, a surrogate. Inside CDATA nothing is
// decoded, so &#0; survives there as four plain characters. Numbers keep their blanks and trailing
// letters, and an unknown element reads as a string. One expected literal is split before its b,
// because b is a hex digit and would otherwise join the escape \xbd.
INSTANTIATE_TEST_SUITE_P(
    Elements, ReadScalar,
    ::testing::Values(ScalarCase{"<string>Klondike</string>", Kind::String, "Klondike"},
                      ScalarCase{"<string/>", Kind::String, ""},
                      ScalarCase{"<string>   </string>", Kind::String, "   "},
                      ScalarCase{"<string>a &amp; &lt;b&gt; &quot;&apos;</string>", Kind::String, "a & <b> \"'"},
                      ScalarCase{"<string>&#65;&#x42;&#xe9;</string>", Kind::String, "AB\xc3\xa9"},
                      ScalarCase{"<string>&undefined;</string>", Kind::String, "&undefined;"},
                      // References to characters XML does not allow read as U+FFFD, whole.
                      ScalarCase{"<string>a&#0;b</string>", Kind::String, "a\xef\xbf\xbd" "b"},
                      ScalarCase{"<string>&#xD800;&#57343;</string>", Kind::String, "\xef\xbf\xbd\xef\xbf\xbd"},
                      ScalarCase{"<string>&#x110000;&#99999999999;x</string>", Kind::String, "\xef\xbf\xbd\xef\xbf\xbdx"},
                      ScalarCase{"<string>&#x10FFFF;&#13;</string>", Kind::String, "\xf4\x8f\xbf\xbf\r"},
                      ScalarCase{"<string>&#;&#x;&#12a;&amp</string>", Kind::String, "&#;&#x;&#12a;&amp"},
                      ScalarCase{"<string>&lt;<![CDATA[&#0;&lt;]]>&#0;</string>", Kind::String, "<&#0;&lt;\xef\xbf\xbd"},
                      // So do the other controls but tab, line feed and carriage return, and
                      // U+FFFE and U+FFFF, as references or as themselves.
                      ScalarCase{"<string>&#1;&#x1F;&#9;&#10;&#13;&#xFFFE;&#65535;</string>", Kind::String,
                                 "\xef\xbf\xbd\xef\xbf\xbd\t\n\r\xef\xbf\xbd\xef\xbf\xbd"},
                      ScalarCase{"<string>bell\x07 \x1b<![CDATA[\x01]]>\xef\xbf\xbe\xef\xbf\xbf\xef\xbf\xbd</string>", Kind::String,
                                 "bell\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
                      ScalarCase{"<integer>1&#50;</integer>", Kind::Integer, "12"},
                      // Bytes that are not UTF-8 read as they will be written: U+FFFD.
                      ScalarCase{"<string>caf\xe9 <![CDATA[\xff]]></string>", Kind::String, "caf\xef\xbf\xbd \xef\xbf\xbd"},
                      ScalarCase{"<string>x<![CDATA[<y>]]>z</string>", Kind::String, "x<y>z"},
                      ScalarCase{"<string>a<!-- note -->b</string>", Kind::String, "ab"},
                      ScalarCase{"<string>line\r\nnext</string>", Kind::String, "line\nnext"},
                      ScalarCase{"<integer>24</integer>", Kind::Integer, "24"},
                      ScalarCase{"<integer>  -12abc</integer>", Kind::Integer, "  -12abc"},
                      ScalarCase{"<real>970.144</real>", Kind::Real, "970.144"},
                      ScalarCase{"<true/>", Kind::True, "true"},
                      ScalarCase{"<false/>", Kind::False, "false"},
                      ScalarCase{"<date>2024-01-02T03:04:05Z</date>", Kind::Date, "2024-01-02T03:04:05Z"},
                      ScalarCase{"<data>\n\tAAEC\n</data>", Kind::Data, "\n\tAAEC\n"},
                      ScalarCase{"<unknown>text</unknown>", Kind::String, "text"}));

TEST(ReadPlist, NestedDictionariesArraysAndKeyOrder) {
  Dict d = engine::plist::parse(wrap(
      "<key>b</key><dict><key>y</key><integer>2</integer><key>x</key><dict/></dict>"
      "<key>a</key><array><string>s</string><array/><dict><key>k</key><true/></dict></array>"));
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d.begin()->key, "a");  // kept sorted whatever the file's order
  const Dict* b = d.dict("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text("y"), "2");
  ASSERT_NE(b->dict("x"), nullptr);
  EXPECT_TRUE(b->dict("x")->empty());
  const engine::plist::Array* a = d.find("a")->asArray();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->size(), 3u);
  EXPECT_EQ((*a)[0].text(), "s");
  EXPECT_TRUE((*a)[1].isArray());
  EXPECT_TRUE((*a)[2].asDict()->find("k")->toBool());
}

// A value with no key waiting is skipped, and a new key replaces one still waiting, so m takes the
// place of lost. The last key meets the end of the dictionary with no value. Only k and m remain,
// and k holds its later value.
TEST(ReadPlist, DuplicateKeysLastWinsAndStrayElementsAreSkipped) {
  Dict d = engine::plist::parse(wrap(
      "<key>k</key><string>first</string>"
      "<string>value without a key</string>"
      "<key>lost</key><key>m</key><integer>1</integer>"  // a key without a value is dropped
      "<key>k</key><string>second</string>"
      "<key>dangling</key>"));
  EXPECT_EQ(d.size(), 2u);
  EXPECT_EQ(d.text("k"), "second");
  EXPECT_EQ(d.text("m"), "1");
  EXPECT_FALSE(d.contains("lost"));
  EXPECT_FALSE(d.contains("dangling"));
}

// Expanded, the reference would read "boomboom". It has to stay as literal text, since nested
// entities can make a small file grow without proportion.
TEST(ReadPlist, DoctypeEntitiesAreNeverExpanded) {
  std::string xml =
      "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY big \"boom\"><!ENTITY huge \"&big;&big;\">]>"
      "<plist><dict><key>k</key><string>&huge;</string></dict></plist>";
  EXPECT_EQ(engine::plist::parse(xml).text("k"), "&huge;");
}

TEST(ReadPlist, ByteOrderMarkLatin1AndUtf16Text) {
  EXPECT_EQ(engine::plist::parse("\xEF\xBB\xBF" + wrap("<key>k</key><string>\xC3\xA9</string>")).text("k"), "\xC3\xA9");
  std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><dict><key>k</key><string>\xE9</string></dict></plist>";
  EXPECT_EQ(engine::plist::parse(latin1).text("k"), "\xC3\xA9");
  // UTF-16 (little-endian, with its byte-order mark) comes out as UTF-8 too.
  std::string utf16 = "\xFF\xFE";
  // Each ASCII character becomes its byte followed by a zero byte. The question mark stands in for
  // U+00E9, whose two bytes need an explicit length because the zero would end a C string.
  for (char c : std::string("<plist><dict><key>k</key><string>?</string></dict></plist>")) {
    utf16 += c == '?' ? std::string("\xE9\0", 2) : std::string(1, c) + '\0';
  }
  EXPECT_EQ(engine::plist::parse(utf16).text("k"), "\xC3\xA9");
}

// A reader that recursed once for each element would run out of stack at 100000 levels. These
// elements do not count towards the nesting bound either, as the status must be Ok. The text on
// both sides is joined to "ab", and the next key must still be found.
TEST(ReadPlist, ElementsInsideTextAreSkippedAtAnyDepth) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<x>";
  deep += "lost";
  for (int i = 0; i < 100000; ++i) deep += "</x>";
  ReadStatus status;
  Dict d = engine::plist::parse(wrap("<key>k</key><string>a" + deep + "b</string><key>after</key><true/>"), &status);
  ASSERT_EQ(status, ReadStatus::Ok);
  EXPECT_EQ(d.text("k"), "ab");
  EXPECT_TRUE(d.find("after")->toBool());
}

// ---- reading damaged input: an empty dictionary and one log line, never a crash

struct DamagedCase {
  // Also used as the GoogleTest parameter name, so it may hold only letters, digits and
  // underscores, and must be unique.
  const char* name;
  // A std::string rather than a pointer, because some inputs contain zero bytes.
  std::string xml;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class ReadDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(ReadDamaged, EmptyDictionaryAndOneLogLine) {
  LogRecorder log;
  // Starts as the wrong answer, so the check below passes only if parse really sets the status.
  ReadStatus status = ReadStatus::Ok;
  Dict d = engine::plist::parse(GetParam().xml, &status, "save.plist");
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(status, ReadStatus::Malformed);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("save.plist"), std::string::npos);
}

// The undamaged text that the cut cases and the one with a zero byte are made from.
const std::string kComplete = wrap("<key>Klondike</key><dict><key>IsFirstTime</key><string>1</string></dict>");

// Some of these are not well-formed XML; others, such as rootArray and emptyPlist, are, but have
// no dictionary as the root. Cutting three bytes breaks only the closing plist tag, so even a
// document whose entries are all present is refused. Offset 60 lies just between the opening plist
// tag and the root dictionary: 39 bytes of declaration and line feed, then 21 of tag. Inputs with
// a zero byte give their length explicitly. Arrays count towards the nesting bound as dictionaries
// do.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadDamaged,
    ::testing::Values(DamagedCase{"empty", ""}, DamagedCase{"blanks", "  \n "},
                      DamagedCase{"truncated", kComplete.substr(0, kComplete.size() / 2)},
                      DamagedCase{"cutBeforeTheEnd", kComplete.substr(0, kComplete.size() - 3)},
                      DamagedCase{"notXml", "IsFirstTime=1"},
                      DamagedCase{"binaryGarbage", std::string("bplist00\0\x01\xff", 11)},
                      DamagedCase{"otherXml", "<html><body>hi</body></html>"},
                      DamagedCase{"rootArray", "<plist><array><string>a</string></array></plist>"},
                      DamagedCase{"rootString", "<plist><string>a</string></plist>"},
                      DamagedCase{"emptyPlist", "<plist/>"},
                      DamagedCase{"nulInside", kComplete.substr(0, 60) + std::string(1, '\0') + kComplete.substr(60)},
                      DamagedCase{"mismatchedEndTag", wrap("<key>k</key><string>x</integer>")},
                      DamagedCase{"unclosedComment", wrap("<!-- note")},
                      DamagedCase{"utf16", std::string("\xFF\xFE<\0p\0", 6)},
                      DamagedCase{"tooDeep", nested(engine::plist::kMaxNesting + 1)},
                      DamagedCase{"tooDeepArrays", wrap("<key>a</key>" + nestedArrays(200))}),
    [](const ::testing::TestParamInfo<DamagedCase>& param) { return std::string(param.param.name); });

// Together with the tooDeep case this fixes the bound from both sides: kMaxNesting levels, root
// included, still read, and one more is refused.
TEST(ReadPlist, NestingUpToTheBoundReads) {
  ReadStatus status;
  Dict d = engine::plist::parse(nested(engine::plist::kMaxNesting), &status);
  EXPECT_EQ(status, ReadStatus::Ok);
  EXPECT_FALSE(d.empty());
}

// The folder is empty, so the file cannot be opened. The status tells this from a damaged file,
// although both give an empty dictionary and one log line.
TEST(ReadPlist, MissingFileReadsEmptyWithALogLine) {
  ScratchFolder folder;
  LogRecorder log;
  ReadStatus status;
  EXPECT_TRUE(engine::plist::readFile(folder.file("KlondikeInfo.plist"), &status).empty());
  EXPECT_EQ(status, ReadStatus::Missing);
  EXPECT_EQ(log.lines().size(), 1u);
}

// ---- writing

Dict everyKind() {
  Dict card;
  card.set("_suit", Value::integer(3));
  card.set("_isReverse", Value::boolean(true));
  card.set("_rowInt", Value::boolean(false));
  Dict root;
  // Holds all five characters that XML has predefined entities for, so escaping and decoding must
  // mirror each other.
  root.set("string", Value::string("a & b < c > d \"e\" 'f'"));
  root.set("blanks", Value::string("  \t "));
  // An XML reader turns a raw carriage return into a line feed, so this text survives only if the
  // writer puts out each carriage return as a reference.
  root.set("lines", Value::string("one\r\ntwo\rthree\n"));
  root.set("long", Value::string(std::string(300, 'x') + "\xc3\xa9"));
  root.set("empty", Value::string(""));
  root.set("inline15", Value::string("fifteen<chars!!"));   // the longest text kept inline
  root.set("heap16", Value::string("sixteen chars &&"));    // the shortest kept on the heap
  // The smallest 64-bit value has no positive counterpart, so formatting by negating first would
  // overflow.
  root.set("integer", Value::integer(std::numeric_limits<int64_t>::min()));
  root.set("real", Value::real(970.144f));
  root.set("date", Value::scalar(Kind::Date, "2024-01-02T03:04:05Z"));
  root.set("data", Value::scalar(Kind::Data, "AAEC"));
  // A scalar is built from its text as given; the blanks and letters must come back although no
  // number looks like that.
  root.set("asRead", Value::scalar(Kind::Integer, "  12abc "));
  root.set("card", Value::dict(card));
  root.set("emptyDict", Value::dict(Dict()));
  root.set("list", Value::array({Value::string("x"), Value::array({}), Value::dict(card)}));
  root.set("", Value::string("empty key"));
  return root;
}

// Comparing the trees shows that no kind or text was lost. Comparing the second text with the
// first shows that writing is stable, so loading and saving an unchanged file does not alter it.
TEST(WritePlist, EveryKindRoundTripsAndRewritesIdentically) {
  Dict original = everyKind();
  std::string text = engine::plist::serialize(original);
  ReadStatus status;
  Dict back = engine::plist::parse(text, &status);
  ASSERT_EQ(status, ReadStatus::Ok);
  EXPECT_EQ(back, original);
  EXPECT_EQ(engine::plist::serialize(back), text);
}

TEST(WritePlist, OnlyWhatXml10CanHoldIsWritten) {
  struct Case {
    std::string written, readBack;
  };
  const std::string r = "\xef\xbf\xbd";
  // Each byte of an invalid sequence usually gives its own U+FFFD, as with the three bytes of the
  // surrogate. A valid start that is cut short gives a single one: in e2 82 x e2 the first two
  // bytes become one, x is kept, and the last byte becomes another.
  const Case cases[] = {
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x82\xa1", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x82\xa1"},  // kept as it is
      {"tab\tline\ncr\r\x7f\xc2\x85", "tab\tline\ncr\r\x7f\xc2\x85"},  // characters XML 1.0 holds
      {std::string("a\0b", 3), "a" + r + "b"},
      {"bell\x07\x1f\x01", "bell" + r + r + r},  // controls XML 1.0 cannot hold
      {"\xef\xbf\xbe\xef\xbf\xbf\xef\xbf\xbd", r + r + r},  // U+FFFE, U+FFFF
      {"\xff\xfe", r + r},
      {"\xc0\xaf", r + r},                    // an overlong '/'
      {"\xed\xa0\x80", r + r + r},           // an encoded surrogate
      {"\xf4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
      {"\xe2\x82x\xe2", r + "x" + r},        // cut short: one U+FFFD for each part
      {"sixteen or more \x80 bytes", "sixteen or more " + r + " bytes"},
  };
  for (const Case& c : cases) {
    Dict d;
    // The same text serves as key and value, so both paths through the writer must replace the
    // same characters.
    d.set(c.written, Value::string(c.written));
    const std::string text = engine::plist::serialize(d);
    // What any XML 1.0 reader takes: its characters, and no reference but the carriage return's.
    EXPECT_TRUE(engine::xml::isXmlText(text)) << c.written;
    // Visits each numeric reference in the output; five is the length of the carriage return's,
    // the single one allowed.
    for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 1)) {
      EXPECT_EQ(text.compare(at, 5, "&#13;"), 0) << c.written;
    }
    Dict back = engine::plist::parse(text);
    ASSERT_EQ(back.size(), 1u) << c.written;
    EXPECT_EQ(back.begin()->key, c.readBack);
    EXPECT_EQ(back.begin()->value.text(), c.readBack);
    EXPECT_EQ(engine::plist::serialize(back), text) << "a second write changes nothing";
  }
}

TEST(WritePlist, TextsLongerThanTheWritersBufferRoundTrip) {
  Dict d;
  // Some 3 MB in small entries, so ends of buffers can fall at many places in keys, texts and
  // escapes. The trailing ampersand makes each value need escaping. The huge entry below tests a
  // single text instead.
  for (int i = 0; i < 3000; ++i) d.set("k" + std::to_string(i), Value::string(std::string(1000, 'a' + i % 26) + "&"));
  d.set("huge", Value::string(std::string(3 << 20, '<')));  // 12 MB once escaped
  ScratchFolder folder;
  ASSERT_TRUE(engine::plist::writeFile(folder.file("big.plist"), d));
  EXPECT_EQ(engine::plist::readFile(folder.file("big.plist")), d);
}

// Keys are sorted by byte value, which puts the capital C before the small a. The root dictionary
// has no indentation, its entries have one tab, and an empty dictionary is a single element.
// StreamReader accepts this layout alone, so both must change together.
TEST(WritePlist, HeaderSortedKeysAndElementForms) {
  Dict d;
  d.set("b", Value::string("1"));
  d.set("C", Value::integer(-5));
  d.set("a", Value::boolean(false));
  d.set("d", Value::dict(Dict()));
  EXPECT_EQ(engine::plist::serialize(d),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n"
            "<dict>\n"
            "\t<key>C</key>\n\t<integer>-5</integer>\n"
            "\t<key>a</key>\n\t<false/>\n"
            "\t<key>b</key>\n\t<string>1</string>\n"
            "\t<key>d</key>\n\t<dict/>\n"
            "</dict>\n"
            "</plist>\n");
}

// The shortest text that gives the same float is wanted: 970.144f widened to double would show
// further digits that the float does not need.
TEST(WritePlist, RealsAreShortestAndReadBackExactly) {
  struct {
    float value;
    const char* text;
  } cases[] = {{970.144f, "970.144"}, {57.6f, "57.6"}, {0.1f, "0.1"}, {44.0f, "44"}, {-0.0f, "-0"},
               {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028235e+38"}, {1.17549435e-38f, "1.1754944e-38"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Value::real(c.value).text(), c.text);
  }
  // The fixed seed repeats the same bit patterns on every run. Taking raw bits covers tiny, huge
  // and negative values alike, where a uniform range would hardly reach the small exponents.
  std::mt19937 bits(7);
  for (int i = 0; i < 100000; ++i) {
    uint32_t raw = bits();
    float x;
    std::memcpy(&x, &raw, sizeof x);
    // Infinities and NaNs are left out of the round trip.
    if (!std::isfinite(x)) continue;
    float back = Value::real(x).toFloat();
    // Compares bits, since == would let -0 pass for 0.
    ASSERT_EQ(std::memcmp(&back, &x, sizeof x), 0) << Value::real(x).text();
  }
}

// An edit to one entry must not normalise its neighbours: 57.600 keeps its zeros, +24 its sign and
// the data element its kind. This works because values are carried as text and not as parsed
// numbers.
TEST(WritePlist, EntriesNotTouchedKeepTheirKindAndText) {
  const std::string file = wrap(
      "<key>Klondike</key><dict>"
      "<key>Stap_0</key><dict><key>POSX</key><real>57.600</real><key>Zorder</key><integer>+24</integer></dict>"
      "<key>odd</key><string>  -12abc</string><key>timeCouter</key><string>37</string>"
      "</dict><key>unknownRoot</key><data>AAEC</data>");
  Dict d = engine::plist::parse(file);
  // The reference points into the tree, so the set below edits d itself and not a copy.
  Dict& game = d.ensureDict("Klondike");
  game.set("timeCouter", Value::string("38"));
  Dict back = engine::plist::parse(engine::plist::serialize(d));
  const Dict* stap = back.dict("Klondike")->dict("Stap_0");
  ASSERT_NE(stap, nullptr);
  EXPECT_EQ(stap->find("POSX")->kind(), Kind::Real);
  EXPECT_EQ(stap->text("POSX"), "57.600");
  EXPECT_EQ(stap->text("Zorder"), "+24");
  EXPECT_EQ(back.dict("Klondike")->text("odd"), "  -12abc");
  EXPECT_EQ(back.dict("Klondike")->text("timeCouter"), "38");
  EXPECT_EQ(back.find("unknownRoot")->kind(), Kind::Data);
}

TEST(WritePlist, FileIsReplacedAndAFailedWriteKeepsTheOldOne) {
  ScratchFolder folder;
  const std::string path = folder.file("KlondikeInfo.plist");
  Dict small;
  small.ensureDict("Klondike").set("IsFirstTime", Value::string("1"));
  ASSERT_TRUE(engine::plist::writeFile(path, small));
  EXPECT_EQ(engine::plist::readFile(path), small);

  Dict large = small;
  // 64 KB of text cannot fit under the 16 KB limit set below, so the write has to fail partway.
  large.ensureDict("Klondike").set("Stap_0", Value::string(std::string(64 * 1024, 'x')));
  LogRecorder log;
  bool wrote;
  {
    // The inner block confines the limit to this one write; the checks after it run without it.
    FileSizeLimit limit(16 * 1024);
    wrote = engine::plist::writeFile(path, large);
  }
  EXPECT_FALSE(wrote);
  EXPECT_EQ(log.lines().size(), 1u);
  // The old content can survive only if the new text goes elsewhere first and takes the file's
  // place once it is complete.
  EXPECT_EQ(engine::plist::readFile(path), small);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"KlondikeInfo.plist"});  // no temporary left
}

// ---- writing element by element

TEST(StreamWriter, WritesWhatSerializeWritesForTheSameTree) {
  Dict card;
  card.set("_isReverse", Value::boolean(true));
  card.set("_suit", Value::integer(3));
  Dict tree = everyKind();
  tree.set("nested", Value::dict(card));

  std::string streamed;
  // The sink copies each chunk, as a view says nothing about how long its bytes last, and returns
  // true to accept it.
  engine::plist::StreamWriter w([&streamed](std::string_view chunk) {
    streamed.append(chunk);
    return true;
  });
  w.beginDocument();
  // Walking the tree gives the keys in sorted order, and the nested keys are streamed in that
  // order too, _isReverse before _suit. Output in any other order would differ from serialize.
  // Entries without a branch of their own go through entry, which mixes both ways of writing in
  // one document.
  for (const auto& e : tree) {
    if (e.key == "nested") {
      w.key("nested");
      w.beginDict();
      w.key("_isReverse");
      w.boolean(true);
      w.key("_suit");
      w.integer(3);
      w.endDict();
    } else if (e.key == "emptyDict") {
      w.key("emptyDict");
      w.beginDict();
      // Ending a dictionary at once must give the single empty element, as serialize does.
      w.endDict();
    } else if (e.key == "real") {
      w.key("real");
      w.real(970.144f);
    } else if (e.key == "string") {
      w.key("string");
      w.string(e.value.text());
    } else {
      w.entry(e);
    }
  }
  ASSERT_TRUE(w.endDocument());
  EXPECT_EQ(streamed, engine::plist::serialize(tree));
}

TEST(StreamWriter, EmptyRootAndARefusingSink) {
  std::string streamed;
  engine::plist::StreamWriter empty([&streamed](std::string_view chunk) {
    streamed.append(chunk);
    return true;
  });
  empty.beginDocument();
  ASSERT_TRUE(empty.endDocument());
  EXPECT_EQ(streamed, engine::plist::serialize(Dict()));

  // The calls between are not checked one by one: a refusal by the sink is remembered and reported
  // by endDocument. The 3 MB text makes the sink refuse before the document is finished.
  engine::plist::StreamWriter refused([](std::string_view) { return false; });
  refused.beginDocument();
  refused.key("k");
  refused.string(std::string(3 << 20, 'x'));  // past one chunk
  EXPECT_FALSE(refused.endDocument());
}

// ---- reading in pieces, and the writer's own text read back

// Keeps piece "P" (or only looks at it), and the text it was offered.
struct PieceCapture : engine::plist::PieceReader {
  explicit PieceCapture(bool keep) : keep(keep) {}
  // Returning true takes the piece out of the tree that parse builds, and returning false leaves
  // it there. The text is recorded in both cases, and copied because the test looks at it after
  // parse has returned.
  bool take(const engine::plist::Piece& p) override {
    if (p.key() != "P") return false;
    text = std::string(p.text());
    return keep && p.dict();
  }
  // Drops the text captured so far, so that nothing stale remains when reading starts over.
  void restart() override { text.clear(); }
  bool keep;
  std::string text;
};

struct PieceValues {
  bool b = false;
  std::vector<int> ids;
  int n = 0;
  std::string s;
  friend bool operator==(const PieceValues&, const PieceValues&) = default;
};

// Reads the piece the test writes, in the writer's order; false unless it is exactly the
// writer's text.
bool readExactly(std::string_view text, PieceValues& v) {
  // No call below is checked by itself; a mismatch anywhere must show in finished at the end. The
  // values may then be partly filled, so callers use them only when the result is true.
  engine::plist::StreamReader r(text, engine::plist::kPieceDepth);
  std::string_view t;
  r.beginDict();
  r.key("b");
  r.boolean(v.b);
  r.key("ids");
  r.beginDict();
  // The number of ids is not known beforehand, so entries are read until the dictionary ends.
  // Their keys, "0" and "1" in the test, are read and dropped, and the order in the file gives the
  // order in the vector.
  while (!r.atEnd()) {
    std::string_view k;
    r.nextKey(k);
    r.scalar(Kind::Integer, t);
    v.ids.push_back(engine::plist::toInt(t));
  }
  r.endDict();
  r.key("n");
  r.scalar(Kind::Integer, t);
  v.n = engine::plist::toInt(t);
  r.key("s");
  r.scalar(Kind::String, t);
  v.s = std::string(t);
  r.endDict();
  return r.finished();
}

// Replaces the first occurrence alone. A pattern that is not there fails the test, since the case
// would otherwise run on unedited text. EXPECT is used because ASSERT cannot stand in a function
// that returns a value.
std::string edited(std::string text, std::string_view what, std::string_view with) {
  size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

TEST(StreamReader, ReadsThePieceAsTheWriterWroteItAndNoOtherForm) {
  Dict piece({{"b", Value::boolean(true)},
              {"ids", Value::dict(Dict({{"0", Value::integer(7)}, {"1", Value::integer(8)}}))},
              {"n", Value::integer(-3)},
              {"s", Value::string("a b")}});
  // P lies inside G inside the root, so its own keys are indented by three tabs, which the edits
  // below depend on. The entry x stays in G when P is taken out.
  const std::string own = engine::plist::serialize(
      Dict({{"G", Value::dict(Dict({{"P", Value::dict(piece)}, {"x", Value::string("1")}}))}}));
  struct Case {
    const char* name;
    std::string file;
    bool exact;
  };
  // Each edited file still parses as a property list, but its piece is no longer the writer's own
  // text. The reference &#32; even decodes to the same "a b", and yet the strict reader must
  // refuse it, because it compares form as well as meaning.
  const Case cases[] = {
      {"theWritersText", own, true},
      {"aReference", edited(own, "a b", "a&#32;b"), false},
      {"aComment", edited(own, "\t\t\t<key>n</key>", "\t\t\t<!-- c --><key>n</key>"), false},
      {"anotherElementKind", edited(own, "<string>a b</string>", "<integer>a b</integer>"), false},
      {"anotherIndentation", edited(own, "\t\t\t<key>n</key>", "\t\t <key>n</key>"), false},
      {"aKeyMore", edited(own, "\t\t\t<key>n</key>", "\t\t\t<key>m</key>\n\t\t\t<string/>\n\t\t\t<key>n</key>"), false},
  };
  for (const Case& c : cases) {
    const Dict whole = engine::plist::parse(c.file);
    ASSERT_TRUE(whole.dict("G") && whole.dict("G")->dict("P")) << c.name;
    for (bool keep : {false, true}) {
      PieceCapture capture(keep);
      // Starts as a status that a successful parse cannot leave behind.
      ReadStatus status = ReadStatus::Missing;
      Dict read = engine::plist::parse(c.file, capture, &status);
      EXPECT_EQ(status, ReadStatus::Ok) << c.name;
      Dict expected = whole;
      // A kept piece must be missing from the tree, with nothing else changed; a piece only looked
      // at must still be there.
      if (keep) expected.dict("G")->erase("P");
      EXPECT_EQ(read, expected) << c.name << ": the tree is the whole read's, less what was kept";
      ASSERT_FALSE(capture.text.empty()) << c.name << ": the file is cut into its pieces";
      PieceValues v;
      EXPECT_EQ(readExactly(capture.text, v), c.exact) << c.name;
      if (c.exact) {
        EXPECT_EQ(v, (PieceValues{true, {7, 8}, -3, "a b"}));
      }
    }
  }
}

// ---- the dictionary's editing API, as the save store uses it

TEST(PlistDict, SetReplaceEraseKeepOrder) {
  Dict d;
  // Inserted in descending order, so the container has to sort. The order is by bytes, which puts
  // Stap_10 and Stap_11 between Stap_1 and Stap_2. Twelve keys less one erased make the eleven
  // checked below, as replacing Stap_3 adds none.
  for (int i = 11; i >= 0; --i) d.set("Stap_" + std::to_string(i), Value::integer(i));
  d.set("Stap_3", Value::string("replaced"));
  EXPECT_TRUE(d.erase("Stap_5"));
  EXPECT_FALSE(d.erase("Stap_5"));
  EXPECT_EQ(d.size(), 11u);
  EXPECT_EQ(d.text("Stap_3"), "replaced");
  EXPECT_EQ(d.find("Stap_3")->kind(), Kind::String);
  EXPECT_EQ(d.find("Stap_5"), nullptr);
  // Strictly less, so a key stored twice would fail as well as one out of order.
  for (auto it = d.begin() + 1; it != d.end(); ++it) EXPECT_LT((it - 1)->key.view(), it->key.view());

  // Building from a list follows the same rules as parsing: entries are sorted, and the last of
  // two equal keys wins.
  Dict fromEntries({{"b", Value::string("1")}, {"a", Value::string("2")}, {"b", Value::string("3")}});
  EXPECT_EQ(fromEntries.size(), 2u);
  EXPECT_EQ(fromEntries.text("b"), "3");

  engine::plist::Text own(std::string(40, 'x') + "y");
  // The view points into the text being replaced, so the assignment must not release or overwrite
  // that storage before it has copied from it. From 41 characters, dropping 30 leaves ten x and
  // the y.
  own = own.view().substr(30);  // assigned from its own storage
  EXPECT_EQ(own, "xxxxxxxxxxy");

  Value copy = Value::dict(d);
  // The copy was taken before this edit, so it must still hold the scalar 0 under this key.
  d.ensureDict("Stap_0").set("x", Value::string("y"));  // a scalar replaced by a dictionary
  EXPECT_EQ(copy.asDict()->find("Stap_0")->text(), "0");  // copies are deep
  EXPECT_EQ(d.dict("Stap_0")->text("x"), "y");
}

}  // namespace
