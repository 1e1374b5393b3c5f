// Save files are outside input: edited, damaged, truncated or foreign files read leniently, as far
// as they are sound, and never crash anything.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "app/game_traits.h"
#include "app/solitaire_app.h"
#include "engine/plist.h"
#include "tests/app/app_fixture.h"
#include "tests/app/sample_snapshots.h"

namespace {

using app::Game;
using engine::plist::Dict;
using engine::plist::Kind;
using engine::plist::Value;

using Edit = std::function<void(Dict& stap)>;

// Common ground for the tests below: a save is made through the app's own calls, altered on disk,
// then loaded. The game's state lives in globals such as level_int and VKlondikeUserData, so the
// order of the steps matters.
class ReadingTest : public app_testing::CoreTest {
 protected:
  // Saves two sound snapshots of the game, lets `edit` change snapshot `which` in the file, and
  // loads the history back as a new process would.
  template <class S>
  int saveEditLoad(int which, const Edit& edit) {
    const Game game = app::SnapshotGame<S>::kGame;
    // level_int selects the game that InsertDataToPlist and DataLoad work on, so it has to be set
    // before either is called.
    level_int = static_cast<int>(game);
    openGates();
    // A save does not create a missing file or game dictionary, so the template has to be in place
    // first.
    EXPECT_TRUE(app::copyTemplate(game));
    // Two snapshots give the keys "Stap_0" and "Stap_1".
    app::SnapshotGame<S>::history().load(samples::history<S>(2));
    SolitaireApp::InsertDataToPlist();
    Dict root = engine::plist::readFile(app::savePath(game));
    // dict() gives a pointer that is dereferenced unchecked here, so `which` must be 0 or 1, the
    // snapshots just saved.
    edit(*root.ensureDict(app::gameInfo(game).name).dict("Stap_" + std::to_string(which)));
    EXPECT_TRUE(engine::plist::writeFile(app::savePath(game), root));
    // Without this the load could be answered from what the save left in memory, and the edited
    // file would not be put to the test.
    app::forgetSaveFileCaches();
    // The argument is the index of the last snapshot wanted, the result the number read: 2 when
    // both are sound, 1 when reading stops at "Stap_1".
    return SolitaireApp::DataLoad(1);
  }
  const KlondikeUserData& klondike(size_t k) { return VKlondikeUserData[k]; }
};

// Walks down nested dictionaries and returns the last one by reference, so an edit through it
// changes the tree itself. Each key on the path must already hold a dictionary, as a missing one
// would be a null dereference.
Dict& at(Dict& d, std::initializer_list<const char*> path) {
  Dict* p = &d;
  for (const char* key : path) p = p->dict(key);
  return *p;
}

// ---- lenient values: every scalar is text, converted where it is used

struct Lenient {
  // Also becomes the last part of the test's name, so it has to be unique within the suite and
  // made of letters and digits.
  const char* name;
  Edit edit;
  // Judged on snapshot 0 after the load, the one that `edit` changed.
  std::function<bool(const KlondikeUserData&)> holds;
};
// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const Lenient& c, std::ostream* os) { *os << c.name; }

class LenientValue : public ReadingTest, public ::testing::WithParamInterface<Lenient> {};

TEST_P(LenientValue, ReadsAsTheFormatSays) {
  // The count of 2 shows that the odd value did not make its snapshot unsound, which would have
  // ended the read at 0.
  ASSERT_EQ(saveEditLoad<KlondikeUserData>(0, GetParam().edit), 2);
  EXPECT_TRUE(GetParam().holds(klondike(0)));
}

Edit setCardFace(Value v) {
  // The value is captured by copy because the edit runs long after this call has returned, when
  // the suite's parameters are used.
  return [v](Dict& s) { at(s, {"SequenceCardDataType", "0"}).set("_isReverse", v); };
}
bool faceUp(const KlondikeUserData& s) { return s.SequenceCardDataType[0]._isReverse; }
// Also the expected result for a flag that is empty or missing, so a card without a readable flag
// loads face down.
bool faceDown(const KlondikeUserData& s) { return !s.SequenceCardDataType[0]._isReverse; }

// Numbers are read from the front as far as they go: "  -12abc" skips the blanks and stops at the
// 'a', giving -12, and "1.5e2x" gives 150. Klondike's positions are keyed from "1" while the
// vectors start at 0, so an edit of position "1" shows in Zorder[0] and POSX[0]. A missing counted
// list reads as empty, while a missing entry of the fixed CardRowTag list reads as 0 and leaves
// its length at seven.
INSTANTIATE_TEST_SUITE_P(
    Klondike, LenientValue,
    ::testing::Values(
        Lenient{"integerPrefix", [](Dict& s) { s.set("Score", Value::string("  -12abc")); },
                [](const KlondikeUserData& s) { return s.Score == -12; }},
        Lenient{"emptyInteger", [](Dict& s) { s.set("Score", Value::string("")); },
                [](const KlondikeUserData& s) { return s.Score == 0; }},
        Lenient{"integerElementForAString", [](Dict& s) { s.set("TapCardInt", Value::integer(5)); },
                [](const KlondikeUserData& s) { return s.TapCardInt == 5; }},
        Lenient{"stringForAnInteger", [](Dict& s) { at(s, {"CardSpriteposition", "1"}).set("Zorder", Value::string("17")); },
                [](const KlondikeUserData& s) { return s.Zorder[0] == 17; }},
        Lenient{"realPrefix", [](Dict& s) { at(s, {"CardSpriteposition", "1"}).set("POSX", Value::scalar(Kind::Real, "1.5e2x")); },
                [](const KlondikeUserData& s) { return s.POSX[0] == 150.0f; }},
        Lenient{"missingScalar", [](Dict& s) { s.erase("TotalTapCard"); },
                [](const KlondikeUserData& s) { return s.TotalTapCard == 0; }},
        Lenient{"missingCountedList", [](Dict& s) { s.erase("ScoreData"); },
                [](const KlondikeUserData& s) { return s.ScoreData.empty(); }},
        Lenient{"missingFixedEntry", [](Dict& s) { at(s, {"CardRowTag"}).erase("2"); },
                [](const KlondikeUserData& s) { return s.CardRowTag == std::vector<int>{0, 0, 0, 0, 0, 0, 0}; }},
        Lenient{"falseText", setCardFace(Value::string("false")), faceDown},
        Lenient{"zeroText", setCardFace(Value::string("0")), faceDown},
        Lenient{"zeroInteger", setCardFace(Value::integer(0)), faceDown},
        Lenient{"emptyText", setCardFace(Value::string("")), faceDown},
        Lenient{"missingFlag", [](Dict& s) { at(s, {"SequenceCardDataType", "0"}).erase("_isReverse"); }, faceDown},
        Lenient{"trueText", setCardFace(Value::string("true")), faceUp},
        Lenient{"oneText", setCardFace(Value::string("1")), faceUp},
        Lenient{"yesText", setCardFace(Value::string("yes")), faceUp},
        Lenient{"trueElement", setCardFace(Value::boolean(true)), faceUp}),
    [](const ::testing::TestParamInfo<Lenient>& param) { return std::string(param.param.name); });

// Covers three places for entries the writer does not set: the root, the game's dictionary and a
// snapshot past the end of the history.
TEST_F(ReadingTest, EntriesTheWriterDoesNotSetSurviveARewriteAsRead) {
  ASSERT_EQ(saveEditLoad<KlondikeUserData>(1, [](Dict& s) {
              s.set("Score", Value::string("  -12abc"));
              s.set("unknownInSnapshot", Value::scalar(Kind::Data, "AAEC"));
            }),
            2);
  Dict root = engine::plist::readFile(app::savePath(Game::Klondike));
  root.set("unknownRoot", Value::string("r"));
  root.ensureDict("Klondike").set("unknownInGame", Value::string("g"));
  // The caches are not forgotten after this write, so the next save has to notice by itself that
  // the file has changed, or it would drop the two new entries.
  ASSERT_TRUE(engine::plist::writeFile(app::savePath(Game::Klondike), root));

  VKlondikeUserData.truncate(1);  // undone: "Stap_1" is past the history now
  SolitaireApp::InsertDataToPlist();
  Dict after = engine::plist::readFile(app::savePath(Game::Klondike));
  const Dict& game = *after.dict("Klondike");
  EXPECT_EQ(after.text("unknownRoot"), "r");
  EXPECT_EQ(game.text("unknownInGame"), "g");
  // One snapshot is left, and Totalmoves is the index of the last one, hence "0".
  EXPECT_EQ(game.text("Totalmoves"), "0");
  // The original text is expected, not the -12 it was read as: converting a value for use must not
  // normalise what is in the file.
  EXPECT_EQ(game.dict("Stap_1")->text("Score"), "  -12abc");
  EXPECT_EQ(game.dict("Stap_1")->find("unknownInSnapshot")->kind(), Kind::Data);
}

// ---- what the store does not own: kept through a read and a save, whatever form the file has

// The text re-encoded, for the files a peer may write in another encoding (code points below
// U+10000 only).
std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the number of continuation bytes: none below 0x80, one below 0xE0,
    // otherwise two. The input must be well-formed, since the continuation bytes are read without
    // a bounds check.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : 2;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : (c & 0x0F);
    // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 is
    // 0xE9.
    for (int j = 1; j <= extra; ++j) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(j)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}
// Valid only for code points up to 0xFF, which become one byte each; a higher one would lose its
// upper bits.
std::string latin1(std::string_view utf8) {
  std::string out;
  for (char32_t cp : codePoints(utf8)) out.push_back(static_cast<char>(cp));
  return out;
}
std::string utf16le(std::string_view utf8) {
  // The byte order mark for little-endian, which is why the low byte of each unit goes first
  // below: U+00E9 becomes E9 00.
  std::string out = "\xFF\xFE";
  for (char32_t cp : codePoints(utf8)) {
    out.push_back(static_cast<char>(cp & 0xFF));
    out.push_back(static_cast<char>(cp >> 8));
  }
  return out;
}
// Changes the first occurrence only. Text that is not found fails the test, so a case cannot pass
// on an unaltered file after the writer's form changes.
std::string replaced(std::string text, std::string_view what, std::string_view with) {
  size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  // replace() throws when the position is npos, and EXPECT_NE above does not stop the function.
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}
// Changes only what the XML declaration claims; the caller still has to convert the bytes to
// match.
std::string declared(const std::string& text, std::string_view encoding) {
  return replaced(text, "encoding=\"UTF-8\"", "encoding=\"" + std::string(encoding) + "\"");
}
// Has to match the serializer's output to the tab. Text inserted after it becomes the first
// content of the game's dictionary, ahead of the writer's own keys.
constexpr std::string_view kGameOpen = "<key>Klondike</key>\n\t<dict>\n";

struct Foreign {
  const char* name;
  // Takes the serialized tree as UTF-8 text and returns the exact bytes to put in the file.
  std::function<std::string(const std::string& text)> bytes;
};
void PrintTo(const Foreign& c, std::ostream* os) { *os << c.name; }

class ForeignParts : public ReadingTest, public ::testing::WithParamInterface<Foreign> {};

// Reads every dictionary the way the tree has it, taking none of them.
struct TakeNone : engine::plist::PieceReader {
  bool take(const engine::plist::Piece& p) override {
    EXPECT_TRUE(p.text().empty() || p.dict());
    // Refusing a piece leaves it to the parser, so the resulting tree should equal one parsed
    // without a reader.
    return false;
  }
  // Nothing is kept between pieces, so there is nothing to discard.
  void restart() override {}
};

TEST_P(ForeignParts, SurviveALoadAndASaveAsValues) {
  // Four snapshots of the store's own, beside entries of others at both levels, a snapshot with a
  // key the store does not write, and entries that only look like snapshots.
  level_int = static_cast<int>(Game::Klondike);
  openGates();
  ASSERT_TRUE(app::copyTemplate(Game::Klondike));
  const auto saved = samples::history<KlondikeUserData>(4);
  VKlondikeUserData.load(saved);
  SolitaireApp::InsertDataToPlist();
  Dict root = engine::plist::readFile(app::savePath(Game::Klondike));
  Dict other;
  // A snapshot's name under another root key: it belongs to "Other" and must be neither loaded nor
  // replaced as one of Klondike's.
  other.set("Stap_0", Value::dict(Dict({{"a", Value::string("1")}})));
  other.set("n", Value::integer(2));
  root.set("Other", Value::dict(std::move(other)));
  Dict& game = *root.dict("Klondike");
  // Tests both the encoding and the XML escaping; its accented letter exists in Latin-1 too, so
  // every encoding case can hold it.
  game.set("note", Value::string("caf\xC3\xA9 <&>"));
  game.set("Stap_x", Value::dict(Dict({{"b", Value::string("2")}})));
  // "Stap_01" is not how index 1 is written, so it must stay apart from "Stap_1".
  game.set("Stap_01", Value::dict(Dict({{"c", Value::boolean(true)}})));
  game.set("extra", Value::dict(Dict({{"deep", Value::dict(Dict({{"k", Value::real(1.5f)}}))}})));
  // "Stap_3" lies past the two-snapshot history saved later, so that save must leave this key in
  // place.
  game.dict("Stap_3")->set("unknownInSnapshot", Value::scalar(Kind::Data, "AAEC"));
  const std::string bytes = GetParam().bytes(engine::plist::serialize(root));
  writeFileText(Game::Klondike, bytes);
  // The baseline is parsed from the altered bytes rather than taken from `root`, because some
  // cases add entries of their own.
  const Dict before = engine::plist::parse(bytes);
  ASSERT_TRUE(before.dict("Klondike"));
  TakeNone none;
  EXPECT_EQ(engine::plist::parse(bytes, none), before) << "the tree read in pieces is the whole file's";

  app::forgetSaveFileCaches();
  ASSERT_EQ(SolitaireApp::DataLoad(3), 4);
  EXPECT_EQ(VKlondikeUserData.elements(), saved);

  auto two = samples::history<KlondikeUserData>(6);
  // Dropping the first four of six leaves snapshots unlike the file's first two, so a save that
  // failed to replace them would show. Their moves are then renumbered to fit their new places.
  two.erase(two.begin(), two.begin() + 4);
  for (int k = 0; k < 2; ++k) two[static_cast<size_t>(k)].moves = k;
  VKlondikeUserData.load(two);
  // Makes the save read the foreign file afresh instead of relying on what the load above
  // remembered.
  app::forgetSaveFileCaches();
  SolitaireApp::InsertDataToPlist();
  Dict after = engine::plist::readFile(app::savePath(Game::Klondike));
  ASSERT_TRUE(after.dict("Klondike"));
  EXPECT_EQ(after.dict("Klondike")->text("Totalmoves"), "1");
  // Everything but what the save sets is as it was read.
  Dict expected = before;
  for (Dict* d : {after.dict("Klondike"), expected.dict("Klondike")}) {
    // These five are what the save sets for a history of two. They are removed from both trees so
    // that the rest can be compared whole, "Stap_2" and "Stap_3" included.
    for (const char* key : {"Stap_0", "Stap_1", "timeCouter", "LoopMove", "Totalmoves"}) d->erase(key);
  }
  EXPECT_EQ(after, expected);
  app::forgetSaveFileCaches();
  ASSERT_EQ(SolitaireApp::DataLoad(1), 2);
  EXPECT_EQ(VKlondikeUserData.elements(), two);
}

INSTANTIATE_TEST_SUITE_P(
    Klondike, ForeignParts,
    ::testing::Values(
        Foreign{"ownForm", [](const std::string& text) { return text; }},
        Foreign{"latin1Declared", [](const std::string& text) { return latin1(declared(text, "ISO-8859-1")); }},
        Foreign{"utf16Declared", [](const std::string& text) { return utf16le(declared(text, "UTF-16")); }},
        Foreign{"anEarlierDuplicateLoses",
                [](const std::string& text) {
                  // The same key occurs twice, first as a string and later as the real snapshot;
                  // the later one has to win, or the load would stop after "Stap_0".
                  return replaced(text, kGameOpen, std::string(kGameOpen) + "\t\t<key>Stap_1</key>\n\t\t<string>lost</string>\n");
                }},
        Foreign{"aCommentThatLooksLikeASnapshot",
                [](const std::string& text) {
                  // The commented lines have the very indentation the writer gives a snapshot's
                  // dictionary, so finding snapshots by line shape alone would be misled.
                  return replaced(text, kGameOpen, std::string(kGameOpen) + "<!--\n\t\t<dict>\n\t\t</dict>-->\n");
                }},
        Foreign{"aStringThatLooksLikeASnapshot",
                [](const std::string& text) {
                  return replaced(text, kGameOpen,
                                  std::string(kGameOpen) +
                                      "\t\t<key>cdata</key>\n\t\t<string><![CDATA[\n\t\t<dict>\n\t\t</dict>]]></string>\n");
                }},
        Foreign{"snapshotsInAnotherIndentation",
                [](const std::string& text) {
                  // Each tab becomes two spaces, so snapshots have to be found without the
                  // writer's layout.
                  std::string out;
                  for (char c : text) {
                    if (c == '\t') out += "  ";
                    else out += c;
                  }
                  return out;
                }}),
    [](const ::testing::TestParamInfo<Foreign>& param) { return std::string(param.param.name); });

// ---- damaged snapshots: the first unsound one ends the read

struct Damage {
  const char* name;
  Edit edit;
};
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedSnapshot : public ReadingTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSnapshot, EndsTheReadThere) {
  // The edit hits "Stap_1", so a result of 1 means the sound "Stap_0" before it is kept and not
  // thrown away with the damaged one.
  EXPECT_EQ(saveEditLoad<KlondikeUserData>(1, GetParam().edit), 1);
  EXPECT_EQ(VKlondikeUserData.size(), 1u);
  EXPECT_TRUE(h.logged("Stap_1 is damaged"));
}

// Soundness is about structure and ranges, unlike the lenient scalars above. Klondike refuses the
// card ids 0 and 53, and erasing "51" leaves only 51 cards. A counted list may be missing
// altogether, but a gap inside it is damage.
INSTANTIATE_TEST_SUITE_P(
    Klondike, DamagedSnapshot,
    ::testing::Values(
        Damage{"cardIdPastTheDeck", [](Dict& s) { at(s, {"FlipTure"}).set("0", Value::integer(53)); }},
        Damage{"cardIdZero", [](Dict& s) { at(s, {"RowDataDic", "7"}).set("0", Value::integer(0)); }},
        Damage{"negativeCardId", [](Dict& s) { at(s, {"StartCardItems"}).set("3", Value::integer(-1)); }},
        Damage{"fiftyOneCards", [](Dict& s) { at(s, {"SequenceCardDataType"}).erase("51"); }},
        Damage{"suitNine", [](Dict& s) { at(s, {"SequenceCardDataType", "7"}).set("_suit", Value::integer(9)); }},
        Damage{"valueFourteen", [](Dict& s) { at(s, {"SequenceCardDataType", "7"}).set("_value", Value::integer(14)); }},
        Damage{"foundationCardWithoutSuit", [](Dict& s) { at(s, {"CollectCard", "1", "0"}).erase("_suit"); }},
        Damage{"gapInACountedList", [](Dict& s) { at(s, {"FlipTure"}).erase("2"); }},
        Damage{"countedEntryNotADictionary", [](Dict& s) { at(s, {"ScoreData"}).set("0", Value::string("x")); }},
        Damage{"emptySnapshot", [](Dict& s) { s = Dict(); }}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST_F(ReadingTest, CoverTablesAndSpiderDecksAreCheckedToo) {
  // Unlike a missing CardRowTag entry, which reads as 0, a missing ValueData entry makes the
  // snapshot unsound.
  EXPECT_EQ(saveEditLoad<PyramidUserData>(1, [](Dict& s) { at(s, {"ValueData"}).erase("51"); }), 1);
  EXPECT_EQ(saveEditLoad<TripeaksUserData>(1, [](Dict& s) { at(s, {"ValueData", "3"}).set("LeftInt", Value::integer(52)); }), 1);
  EXPECT_EQ(saveEditLoad<SpiderUserData>(1, [](Dict& s) { at(s, {"RowDataDic", "15"}).set("0", Value::integer(104)); }), 1);
  // Spider takes the card id 103 and refuses 104, so its upper bound differs from Klondike's.
  EXPECT_EQ(saveEditLoad<SpiderUserData>(1, [](Dict& s) { at(s, {"FlipTure"}).set("0", Value::integer(103)); }), 2);
}

// ---- numbers in keys: only what can join a history is held, whatever a key's number says

// The heap in use as glibc counts it (the sanitizer build's allocator is not counted here, so there
// the bound below holds trivially; the plain build measures).
size_t heapInUse() {
  const struct mallinfo2 m = ::mallinfo2();
  // Large blocks are mapped separately and counted in hblkhd, so uordblks alone would miss a big
  // allocation.
  return m.uordblks + m.hblkhd;
}

class LargeIndex : public ReadingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LargeIndex, HoldsTheSnapshotsBeforeTheGapAndKeepsTheEntryAsRead) {
  level_int = static_cast<int>(Game::Klondike);
  openGates();
  ASSERT_TRUE(app::copyTemplate(Game::Klondike));
  const auto saved = samples::history<KlondikeUserData>(2);
  VKlondikeUserData.load(saved);
  SolitaireApp::InsertDataToPlist();
  // A sound snapshot under the key, in the writer's own form: one the store would take as a record.
  Dict root = engine::plist::readFile(app::savePath(Game::Klondike));
  Dict& game = *root.dict("Klondike");
  // The value is sound, so only the number in the key can keep it out of the history.
  game.set(GetParam(), Value(*game.find("Stap_1")));
  ASSERT_TRUE(engine::plist::writeFile(app::savePath(Game::Klondike), root));
  // Taken after the entry was added: it serves both as the measure for the heap bound and as the
  // text the later save must reproduce.
  const std::string before = fileText(Game::Klondike).value_or("");

  app::forgetSaveFileCaches();
  // Done before measuring, so that the loaded records count as growth and are not offset by the
  // release of old ones.
  VKlondikeUserData.clear();
  const size_t heap = heapInUse();
  int read = -1;
  // INT_MAX is the last index asked for, so the matching count would not fit in an int. Reading
  // has to stop at the first missing key, "Stap_2", and not reserve room for the request.
  EXPECT_NO_THROW(read = SolitaireApp::DataLoad(INT_MAX));
  EXPECT_EQ(read, 2);
  EXPECT_EQ(VKlondikeUserData.elements(), saved);
  EXPECT_TRUE(h.logged("Stap_2 is missing"));
  // The decoded copies are limited to the two snapshots that joined the history; the entry under
  // the odd key is not among them.
  EXPECT_LE(app::saveFileCache<KlondikeUserData>().held().size(), 2u);
  // The history and the copy of the file together: a small multiple of the file.
  EXPECT_LT(heapInUse(), heap + 4 * before.size());

  // The entry is written back as it was read, beside the history saved again.
  SolitaireApp::InsertDataToPlist();
  EXPECT_EQ(fileText(Game::Klondike), before);
  app::forgetSaveFileCaches();
  EXPECT_EQ(SolitaireApp::DataLoad(INT_MAX), 2);
}

// 2147483648 is one more than INT_MAX, and the second number is far beyond 32 bits. 2000000 fits
// an int but lies far from the history, while "Stap_3" leaves a gap of just one.
INSTANTIATE_TEST_SUITE_P(Klondike, LargeIndex,
                         ::testing::Values("Stap_2147483648", "Stap_999999999999999999", "Stap_2000000", "Stap_3"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

// ---- the game's own values: read without decoding the history, damaged as a whole read finds it

TEST_F(ReadingTest, TheGamesValuesAreReadWithoutDecodingItsHistory) {
  level_int = static_cast<int>(Game::Klondike);
  openGates();
  ASSERT_TRUE(app::copyTemplate(Game::Klondike));
  VKlondikeUserData.load(samples::history<KlondikeUserData>(3));
  SolitaireApp::InsertDataToPlist();
  ASSERT_TRUE(app::writeGameString(Game::Klondike, "IsFirstTime", "1"));
  const std::string sound = fileText(Game::Klondike).value_or("");
  auto damagedLines = [this] {
    // Counts the lines instead of asking whether one exists, because the test also requires that
    // the damage is reported only once.
    return std::count_if(h.logs().begin(), h.logs().end(), [](const std::string& l) { return l.find("is damaged (") != std::string::npos; });
  };

  app::forgetSaveFileCaches();
  EXPECT_EQ(app::readIsFirstTime(Game::Klondike), 1);
  EXPECT_EQ(app::readTotalmoves(Game::Klondike), 2);
  // Has to come before DataLoad, which decodes the snapshots and would fill the cache.
  EXPECT_TRUE(app::saveFileCache<KlondikeUserData>().held().empty()) << "no snapshot decoded";
  EXPECT_EQ(SolitaireApp::DataLoad(2), 3);

  // A snapshot that does not read spoils the file for these reads as for a whole one, said once.
  writeFileText(Game::Klondike, replaced(sound, "</integer>", "</integr>"));
  app::forgetSaveFileCaches();
  // The flag was saved as "1"; 0 shows that a damaged file reads as a missing one, even for a
  // value outside the broken snapshot.
  EXPECT_EQ(app::readIsFirstTime(Game::Klondike), 0);
  EXPECT_EQ(SolitaireApp::DataLoad(2), 0);
  EXPECT_EQ(damagedLines(), 1);
}

// ---- damaged files: read as if missing; the writer leaves them alone

struct DamagedFile {
  const char* name;
  std::function<std::string(const std::string& sound)> bytes;
};
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

class DamagedSaveFile : public ReadingTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSaveFile, ReadsNothingAndIsNotWrittenOver) {
  level_int = static_cast<int>(Game::Spider);
  ASSERT_TRUE(app::copyTemplate(Game::Spider));
  VSpiderUserData.load(samples::history<SpiderUserData>(2));
  SolitaireApp::InsertDataToPlist();
  const std::string damaged = GetParam().bytes(*fileText(Game::Spider));
  // The caches stay as the save left them, so this also checks that a process notices damage done
  // to a file it knows. The next test covers a process that has not read the file yet.
  writeFileText(Game::Spider, damaged);

  EXPECT_EQ(SolitaireApp::DataLoad(INT_MAX), 0);
  EXPECT_TRUE(VSpiderUserData.empty());
  // Needed for the check to mean something: an empty history writes nothing, so the file would
  // stay as it is for the wrong reason.
  VSpiderUserData.load(samples::history<SpiderUserData>(3));
  SolitaireApp::InsertDataToPlist();
  EXPECT_EQ(fileText(Game::Spider), damaged);
  EXPECT_EQ(app::readTotalmoves(Game::Spider), 0);
}

// The first save of a process reads the file too (without decoding what it replaces).
TEST_P(DamagedSaveFile, IsNotWrittenOverByTheFirstSaveOfAProcess) {
  level_int = static_cast<int>(Game::Spider);
  ASSERT_TRUE(app::copyTemplate(Game::Spider));
  VSpiderUserData.load(samples::history<SpiderUserData>(2));
  SolitaireApp::InsertDataToPlist();
  const std::string damaged = GetParam().bytes(*fileText(Game::Spider));
  writeFileText(Game::Spider, damaged);

  app::forgetSaveFileCaches();
  // Goes straight to a save with no load before it, so the save itself has to discover the damage.
  VSpiderUserData.load(samples::history<SpiderUserData>(3));
  SolitaireApp::InsertDataToPlist();
  EXPECT_EQ(fileText(Game::Spider), damaged);
}

// The binary case passes its length, 11, because the text holds a zero byte at which a plain C
// string would end. "gameNotADictionary" parses without error, yet has no dictionary to save into
// and must be left alone as well.
INSTANTIATE_TEST_SUITE_P(
    Spider, DamagedSaveFile,
    ::testing::Values(DamagedFile{"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
                      DamagedFile{"empty", [](const std::string&) { return std::string(); }},
                      DamagedFile{"notAPropertyList", [](const std::string&) { return std::string("Totalmoves=3\n"); }},
                      DamagedFile{"binary", [](const std::string&) { return std::string("bplist00\0\xff\x01", 11); }},
                      DamagedFile{"rootNotADictionary",
                                  [](const std::string&) { return std::string("<plist><array><dict/></array></plist>"); }},
                      DamagedFile{"gameNotADictionary", [](const std::string&) {
                        return engine::plist::serialize(Dict({{"Spider", Value::string("1")}}));
                      }},
                      // Inside a snapshot the next save replaces: it is still read, and spoils the file.
                      DamagedFile{"brokenInsideASnapshot",
                                  [](const std::string& s) { return replaced(s, "</integer>", "</integr>"); }},
                      // Its reals too, though their values are not wanted.
                      DamagedFile{"brokenRealInsideASnapshot",
                                  [](const std::string& s) { return replaced(s, "</real>", "</rea>"); }},
                      DamagedFile{"nestedTooDeeplyInsideASnapshot",
                                  [](const std::string& s) {
                                    std::string deep;
                                    // Seventy levels, closed by as many end tags, so the text is
                                    // well-formed and is refused for its depth alone.
                                    for (int i = 0; i < 70; ++i) deep += "<dict><key>d</key>";
                                    deep += "<string/>";
                                    for (int i = 0; i < 70; ++i) deep += "</dict>";
                                    return replaced(s, "<key>CardRowTag</key>", "<key>deep</key>" + deep + "<key>CardRowTag</key>");
                                  }}),
    [](const ::testing::TestParamInfo<DamagedFile>& param) { return std::string(param.param.name); });

}  // namespace
