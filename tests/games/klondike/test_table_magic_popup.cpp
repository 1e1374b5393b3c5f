// Klondike's magic popup: where its two offers stand for what is left today, the daily claim, the
// countdown to midnight, spent offers, the day's reset and the back key over the no-move popup.

#include "engine/clock.h"
#include "games/klondike/klondike_magic_popup.h"
#include "tests/games/klondike/klondike_fixture.h"

using namespace klondike_testing;

namespace {

constexpr engine::Vec2 kUpper{475, 655}, kLower{475, 475};
constexpr engine::Vec2 kMagicClose{585, 750};

TEST(KlondikeCountdown, TimeLeftToMidnight) {
  struct Case {
    int h, m, s;
    const char* text;
  };
  const Case cases[] = {{23, 59, 59, "00:00:01"}, {0, 0, 0, "24:00:00"}, {10, 20, 30, "13:39:30"}, {12, 0, 0, "12:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(klondike::countdownToMidnight(c.h, c.m, c.s), c.text) << c.text;
}

class KlondikeMagicPopup : public KlondikeTable {
 protected:
  // The magic popup opened by the magic button with no magic left.
  void openWith(int dailyTaken, int videosLeft) {
    h.store().setInt("rewardDaily", dailyTaken);
    rewardRember = videosLeft;
    MagicTotal = 0;
    if (VKlondikeUserData.empty()) startPlaying();
    h.tap(k().magicButton->getPosition());
    h.advance(0.5);
    ASSERT_TRUE(k().magicPopupOpen());
  }
  klondike::MagicPopup& popup() { return k().magicPopup; }
  engine::Vec2 buttonAt(int offer) { return popup().magicOfferButtons[static_cast<size_t>(offer)]->getPosition(); }
  bool spent(int offer) { return popup().magicOfferButtons[static_cast<size_t>(offer)]->getTag() == 10; }
  std::string note(int offer) { return popup().magicNoteLabels[static_cast<size_t>(offer)]->getString(); }
};

TEST_F(KlondikeMagicPopup, TheOffersStandByWhatIsLeftToday) {
  struct Case {
    int daily, videos;
    engine::Vec2 dailyAt, videoAt;
    bool dailySpent, videoSpent;
    const char *dailyNote, *videoNote;
  };
  // The harness's clock stands at 10:00:00.
  const Case cases[] = {
      {0, 2, kUpper, kLower, false, false, "daily reward", "2 times left today"},
      {1, 2, kLower, kUpper, true, false, "14:00:00", "2 times left today"},
      {0, 0, kUpper, kLower, false, true, "daily reward", "14:00:00"},
      {1, 0, kLower, kUpper, true, true, "14:00:00", "14:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.daily << " " << c.videos);
    openWith(c.daily, c.videos);
    EXPECT_EQ(buttonAt(1), c.dailyAt);
    EXPECT_EQ(buttonAt(2), c.videoAt);
    EXPECT_EQ(popup().magicBars[1]->getPositionY(), c.dailyAt.y - 10);
    EXPECT_EQ(spent(1), c.dailySpent);
    EXPECT_EQ(spent(2), c.videoSpent);
    EXPECT_EQ(note(1), c.dailyNote);
    EXPECT_EQ(note(2), c.videoNote);
    EXPECT_EQ(popup().magicAmountLabels[1]->getString(), "X 2");
    EXPECT_EQ(popup().magicAmountLabels[2]->getString(), "X 1");
    EXPECT_FALSE(k().clockRunning());
    h.back();
    EXPECT_FALSE(isPoppupOpen);
    h.advance(0.5);
  }
}

TEST_F(KlondikeMagicPopup, TheDailyClaimPaysTwoAndIsSpentUntilTheDaysReset) {
  openWith(0, 2);
  Klondike& t = k();
  h.tap(kUpper);
  EXPECT_EQ(MagicTotal, 2);
  EXPECT_EQ(h.store().getInt("MagicTotal"), 2);
  EXPECT_EQ(h.store().getInt("rewardDaily"), 1);
  EXPECT_EQ(t.magicLabel->getString(), "2");
  EXPECT_TRUE(spent(1));
  h.advance(0.5);
  EXPECT_EQ(buttonAt(2), kUpper);
  EXPECT_EQ(buttonAt(1), kLower);
  EXPECT_EQ(popup().magicOfferButtons[1]->getColor(), (engine::Color3B{100, 100, 100}));
  EXPECT_EQ(note(1), "14:00:00");

  // A spent offer takes no tap, not even its sound.
  const size_t sounds = h.sounds().size();
  h.tap(kLower);
  EXPECT_EQ(h.sounds().size(), sounds);
  EXPECT_EQ(MagicTotal, 2);

  // The countdown follows the clock, also with the popup closed.
  h.tap(kMagicClose);
  h.advance(1);
  EXPECT_FALSE(t.magicPopupOpen());
  engine::Clock::instance().advance(3600 * 1000 + 30 * 1000);
  h.frame();
  EXPECT_EQ(note(1), "12:59:30");

  // The next day's first launch resets the claim; a new opening shows it again.
  h.store().setInt("rewardDaily", 0);
  rewardRember = 2;
  MagicTotal = 0;
  h.tap(t.magicButton->getPosition());
  h.advance(0.5);
  EXPECT_EQ(buttonAt(1), kUpper);
  EXPECT_FALSE(spent(1));
  EXPECT_EQ(note(1), "daily reward");
}

TEST_F(KlondikeMagicPopup, TheCloseButtonRestartsTheClockOnlyWithNoPopupBeneath) {
  openWith(0, 2);
  Klondike& t = k();
  const int clock = timeCouter;
  h.tap(kMagicClose);
  h.advance(0.45);
  EXPECT_TRUE(t.magicPopupOpen());
  h.advance(0.1);
  EXPECT_FALSE(t.magicPopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  h.advance(0.5);
  EXPECT_EQ(timeCouter, clock + 1);
}

TEST_F(KlondikeMagicPopup, TheBackKeyOverTheNoMovePopupClosesOneAtATime) {
  MagicTotal = 0;
  startPlaying();
  Klondike& t = k();
  t.NoHintCreate();
  h.advance(0.5);
  h.tap(320, 590);
  h.advance(0.5);
  ASSERT_TRUE(t.magicPopupOpen());
  const int clock = timeCouter;
  h.back();
  EXPECT_FALSE(t.magicPopupOpen());
  EXPECT_TRUE(t.noMovePopupOpen());
  EXPECT_TRUE(isPoppupOpen);
  h.advance(1.05);
  EXPECT_EQ(timeCouter, clock + 1);  // although the no-move popup is still open
  h.back();
  EXPECT_FALSE(t.noMovePopupOpen());
  EXPECT_FALSE(isPoppupOpen);
  h.back();  // now the home request
  EXPECT_TRUE(BackBtnTap);
}

}  // namespace
