// The generated resource folder: every file the game loads by name is there, images decode at sizes
// the layouts work with, sounds are WAVE data, and the property lists hold what their readers expect.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the files under KARDOVANE_RESOURCE_DIR against the names, sizes and formats listed here.
// imageNames() builds the list of images, the suite's set-up loads each one once and keeps its
// pixel size, and size() answers from that table. The layout tests work on these sizes and on
// coordinates written into them, without building any scene. Tests about content open the files
// again, through readFile() for bytes, rgbaPixels() for colours and plistRoot() for property
// lists.
const std::string kDir = KARDOVANE_RESOURCE_DIR;

std::string path(const std::string& name) { return kDir + "/" + name; }

// Hands all three numbers to snprintf whatever the pattern; surplus arguments are ignored, so
// patterns with one, two or three %d work alike. Results are cut at 127 characters.
std::string format(const char* pattern, int a, int b = 0, int c = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a, b, c);
  return buf;
}

// Every image the game names, with the numbered patterns expanded over the numbers it uses.
std::vector<std::string> imageNames() {
  // These are file names, matched letter for letter, so their odd spellings have to stay as they
  // are.
  std::vector<std::string> names = {
      "Arrow.png", "AutoBtn.png", "BTN_back.png", "BtnGlow.png", "Card_Blank_Sedow.png", "Card_Coin_poup.png",
      "Card_End.png", "Card_Glow_5.png", "Card_Start.png", "CoinSprite.png", "Coin_panel.png",
      "Congratulation_Popup.png", "Congratulation_Popup_Ligth.png", "Crad_Row.png", "Crad_Row_Arrow.png",
      "Crad_UP_Sedow.png", "DR_LC_Arraw.png", "DR_LC_btn_claim.png", "DR_LC_coin_2.png", "DR_LC_hint.png",
      "DR_LC_popup.png", "DR_LC_popup_Back.png", "DR_Ligth.png", "DR_Ligth_1.png", "DR_btn_spin.png",
      "DR_btn_spin_again.png", "DR_wheel.png", "DR_wheel_top.png", "DrawBtn.png", "ErrorFreeCell.png",
      "ErrorSpider.png", "Help_Screen_Bg.png", "Help_back_Btn.png", "Hint_Line.png", "MN_red1.png",
      "MagicBtnbar.png", "MagicPenalpopup.png", "New_high_Score_Sptire.png", "NoHintpopup.png",
      "PA_reward_light.png", "RP_BG.png", "RP_Rate_Us.png", "RateBtn.png", "Rate_Close_Button.png",
      "Rate_Yes_Button.png", "Rendom_Btn_1_1.png", "Rendom_Btn_popup.png", "RowClear.png", "SP_Bg.png",
      "SP_Bg1.png", "SP_Bg2.png", "SP_Bg3.png", "SP_Loading_Back.png", "SP_Loading_Progress.png",
      "SP_Loading_Progress_Ligth.png", "Score_Penal.png", "Setting_3_off.png", "TCloseBtn.png", "Themespopup.png",
      "Time_Penal.png", "Watch_Now_Btn.png", "Win_Btn.png", "facebookBtn.png", "lineBig.png", "linesmall.png",
      "magicActive.png", "magicBtn.png", "mainscreen_Background.png", "mainscreen_More.png",
      "mainscreen_Sound.png", "mainscreen_Sound_off.png", "move_Penal.png"};
  // Both ends are included: "Back_Img_%d.png" with 1 and 10 gives Back_Img_1.png up to
  // Back_Img_10.png.
  struct Range {
    const char* pattern;
    int first, last;
  };
  for (Range r : {Range{"Back_Img_%d.png", 1, 10}, Range{"Play_bg_%d.png", 1, 10}, Range{"Card_Glow_%d.png", 1, 3},
                  Range{"Help_Btn_%d.png", 1, 5}, Range{"Help_Btn_%d_1.png", 1, 5}, Range{"MagicBarBtn_%d.png", 1, 2},
                  Range{"Main_Level_%d.png", 1, 5}, Range{"Main_Ligth_%d.png", 1, 8}, Range{"NoHintBtn_%d.png", 1, 3},
                  Range{"Rendom_Btn_%d.png", 1, 3}, Range{"Setting_Btn_%d.png", 1, 6}, Range{"Theme_Btn_%d.png", 1, 3},
                  Range{"Theme_Btn_%d_1.png", 1, 3}, Range{"Watch_Popup_%d.png", 1, 3}, Range{"setting_%d.png", 1, 4}}) {
    for (int k = r.first; k <= r.last; ++k) names.push_back(format(r.pattern, k));
  }
  for (int set = 1; set <= 10; ++set) {
    for (int suit = 1; suit <= 4; ++suit) {
      // 10 sets of 4 suits with 13 values make 520 card images.
      for (int value = 1; value <= 13; ++value) names.push_back(format("Play_Card_%d_%d_%d.png", set, suit, value));
    }
  }
  for (int tab = 1; tab <= 3; ++tab) {
    for (int item = 1; item <= 10; ++item) names.push_back(format("Card_Icon_%d_%d.png", tab, item));
  }
  // Pages per tab, indexed by the tab's number from 1; the 0 in front only fills the unused first
  // place. Tab 3, for instance, has 13 pages.
  const int pages[] = {0, 9, 7, 13, 7, 7};
  for (int tab = 1; tab <= 5; ++tab) {
    for (int page = 1; page <= pages[tab]; ++page) names.push_back(format("Help_Sprite_%d_%d.png", tab, page));
  }
  return names;
}

const std::vector<std::string> kSounds = {
    "Btn_Sound.mp3", "Button_Click.mp3", "Card_Swap.mp3", "Error.mp3",          "Hint_Sound.mp3",
    "Level_Btn.mp3", "Setting_Btn_Sound.mp3", "Winnig_Soound.mp3", "bg_music.mp3", "bottlesound.mp3",
    "dress up sparkle.mp3", "playcard.mp3", "tap button.mp3"};
const std::vector<std::string> kFonts = {"ahronbd.ttf", "Cartwheel.ttf"};
const std::vector<std::string> kParticles = {"color_star_particle.plist", "DonePartical.plist",
                                             "Bomb_Blast_Particle.plist"};
// Each name serves twice: with "Info.plist" added it is a file name, and by itself it is the key
// expected inside that file.
const std::vector<std::string> kGames = {"Klondike", "Spider", "FreeCell", "Pyramid", "Tripeaks"};

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string, so
// callers check the length before they index into it.
std::string readFile(const std::string& name) {
  std::ifstream f(path(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A size of 0 by 0 stands for an image that did not load.
struct Size {
  int w = 0, h = 0;
};

// Decodes every image once for the whole suite.
class ResourcesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sizes_ = new std::map<std::string, Size>;
    for (const std::string& name : imageNames()) {
      SDL_Surface* s = IMG_Load(path(name).c_str());
      // An unreadable image is left out and not reported here; size() then gives 0 by 0 for it,
      // and EveryImageDecodes names it.
      if (!s) continue;
      (*sizes_)[name] = {s->w, s->h};
      // Only the size is kept. Freeing each surface at once avoids holding all the decoded images
      // in memory together.
      SDL_FreeSurface(s);
    }
  }
  static void TearDownTestSuite() {
    delete sizes_;
    sizes_ = nullptr;
    IMG_Quit();
  }
  static Size size(const std::string& name) {
    auto it = sizes_->find(name);
    return it == sizes_->end() ? Size{} : it->second;
  }
  // Shared by the whole suite and static because SetUpTestSuite runs without a test object. It is
  // filled before the first test and only read after that.
  static std::map<std::string, Size>* sizes_;
};
std::map<std::string, Size>* ResourcesTest::sizes_ = nullptr;

TEST_F(ResourcesTest, EveryNamedFileExists) {
  std::vector<std::string> all = imageNames();
  for (const auto* list : {&kSounds, &kFonts, &kParticles}) all.insert(all.end(), list->begin(), list->end());
  for (const std::string& game : kGames) all.push_back(game + "Info.plist");
  // Names are gathered first, so one failure can give both the number missing and an example.
  std::vector<std::string> missing;
  for (const std::string& name : all) {
    std::error_code ec;
    // An empty file is caught by the 0. For an absent one file_size returns a large value and sets
    // ec, so ec has to be tested after the call, as the order of the || ensures.
    if (std::filesystem::file_size(path(name), ec) == 0 || ec) missing.push_back(name);
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << (missing.empty() ? "" : missing.front());
}

TEST_F(ResourcesTest, EveryImageDecodes) {
  for (const std::string& name : imageNames()) {
    Size s = size(name);
    EXPECT_GT(s.w, 0) << name << " is not a readable PNG";
  }
}

// The sizes other code is written against.
TEST_F(ResourcesTest, KeySizesArePinned) {
  for (int set = 1; set <= 10; ++set) {
    for (int suit = 1; suit <= 4; ++suit) {
      for (int value = 1; value <= 13; ++value) {
        std::string name = format("Play_Card_%d_%d_%d.png", set, suit, value);
        Size s = size(name);
        // An ASSERT, so that a wrong card size stops at the first card and does not repeat for
        // hundreds of others.
        ASSERT_TRUE(s.w == 124 && s.h == 172) << name << " is " << s.w << "x" << s.h;
      }
    }
    Size back = size(format("Back_Img_%d.png", set));
    EXPECT_TRUE(back.w == 124 && back.h == 172) << format("Back_Img_%d.png", set);
    Size bg = size(format("Play_bg_%d.png", set));
    EXPECT_TRUE(bg.w == 640 && bg.h == 1136) << format("Play_bg_%d.png", set);
  }
  for (const char* name : {"SP_Bg.png", "mainscreen_Background.png", "Help_Screen_Bg.png", "RP_BG.png"}) {
    Size s = size(name);
    EXPECT_TRUE(s.w == 640 && s.h == 1136) << name << " must cover the design area";
  }
}

// A child placed at a point of its parent's space (origin bottom-left, as the scenes place nodes)
// must land on the parent.
bool inside(Size parent, float x, float y) { return x > 0 && y > 0 && x < float(parent.w) && y < float(parent.h); }

// Centred children placed in popup space (the panel centred on (320, 568)) stay on the panel.
bool onPanel(Size panel, Size child, float x, float y, bool centreOnly = false) {
  // The panel's edges in popup space. A panel of 600 by 400 would reach from 20 to 620 across and
  // from 368 to 768 upwards.
  float left = 320 - float(panel.w) / 2, right = 320 + float(panel.w) / 2;
  float bottom = 568 - float(panel.h) / 2, top = 568 + float(panel.h) / 2;
  // With centreOnly the child shrinks to a point, so a button on the panel's corner may stick out
  // as long as its centre is on the panel.
  float hw = centreOnly ? 0 : float(child.w) / 2, hh = centreOnly ? 0 : float(child.h) / 2;
  return x - hw >= left && x + hw <= right && y - hh >= bottom && y + hh <= top;
}

TEST_F(ResourcesTest, CardsFitEveryTable) {
  Size card = size("Play_Card_1_1_1.png");
  struct Table {
    const char* game;
    // The scales a table draws its cards at, and the distance between neighbouring columns in
    // design units.
    float scaleX, scaleY, columnStep;
  };
  for (Table t : {Table{"Klondike", 0.512f, 0.506f, 89}, Table{"FreeCell free cells", 0.512f, 0.506f, 69.76f},
                  Table{"Spider", 0.452f, 0.446f, 62.72f}, Table{"Pyramid", 0.7f, 0.7f, 89},
                  Table{"Tripeaks", 0.452f, 0.446f, 60}}) {
    // Cards are 124 wide, so Klondike draws them 63.5 wide in steps of 89. The tightest are
    // Pyramid, 86.8 in 89, and Tripeaks, 56.0 in 60, so a wider card image would fail there first.
    EXPECT_LT(float(card.w) * t.scaleX, t.columnStep) << t.game << ": neighbouring cards overlap";
  }
  // Fans: the corner index (rank over suit, about 60 px of the image) shows in the visible strip.
  EXPECT_GE(35 / 0.506f, 60.0f) << "Klondike and FreeCell fan";
  // Dividing the fan's step by the scale gives the strip in image pixels: 30 / 0.446 is about 67,
  // and 35 / 0.506 above is about 69. Both leave room for the 60 px index.
  EXPECT_GE(30 / 0.446f, 60.0f) << "Spider fan";
  EXPECT_GT(float(card.h) * 0.7f, 55.0f) << "Pyramid rows must overlap";
  // Tripeaks decides covers from the sprites' overlap.
  EXPECT_GE(float(card.w) * 0.452f, 0.046875f * 640);
  // The drawn card is about 56 by 77, against smallest overlaps of 30 across (0.046875 * 640) and
  // 34 upwards (0.03 * 1136). A card smaller than these could never count as covering another.
  EXPECT_GE(float(card.h) * 0.446f, 0.03f * 1136);
}

TEST_F(ResourcesTest, BasesMatchTheCards) {
  Size card = size("Play_Card_1_1_1.png");
  for (const char* base : {"Crad_Row.png", "Card_Start.png", "Card_End.png", "Crad_Row_Arrow.png"}) {
    Size s = size(base);
    // The bases are drawn at the size a card has after scaling, about 63.5 by 87, unlike the card
    // images themselves. The 2 px leave room for rounding.
    EXPECT_NEAR(float(s.w), float(card.w) * 0.512f, 2.0f) << base;
    EXPECT_NEAR(float(s.h), float(card.h) * 0.506f, 2.0f) << base;
  }
  Size row = size("Crad_Row.png");
  // Spider shrinks the base to fit its narrower columns: 63.5 * 0.939 is about 59.6, under the
  // step of 62.72.
  EXPECT_LT(float(row.w) * 0.939f, 62.72f) << "Spider's column bases overlap";
  EXPECT_LT(float(row.w) * 1.44f, 0.44f * 640) << "Pyramid's stock and waste bases overlap";
  EXPECT_TRUE(inside(size("Crad_Row_Arrow.png"), 32, 42)) << "the recycle count label";
  Size shadow = size("Crad_UP_Sedow.png"), glow = size("Card_Glow_5.png");
  // The shadow may be just the card's size, but the glow must be larger both ways, or the card
  // would hide it.
  EXPECT_TRUE(shadow.w >= card.w && shadow.h >= card.h && glow.w > card.w && glow.h > card.h);
}

TEST_F(ResourcesTest, HudFitsItsPlaces) {
  struct Panel {
    const char* name;
    // The label's place in the panel's own space, and the widest the panel may be. The widths keep
    // neighbours apart: the first two centres are 210.6 apart and need at most 105 + 102 = 207,
    // the last two are 204.8 apart and need at most 204.
    float labelX, labelY, maxWidth;
  };
  // Panels centred at x 109.4, 320 and 524.8.
  for (Panel p : {Panel{"Score_Penal.png", 113, 20, 210}, Panel{"Time_Penal.png", 110, 23, 204},
                  Panel{"move_Penal.png", 125, 20, 204}}) {
    Size s = size(p.name);
    EXPECT_TRUE(inside(s, p.labelX, p.labelY)) << p.name;
    EXPECT_LE(float(s.w), p.maxWidth) << p.name;
    // The panels are centred at height 1094, which leaves 42 above them up to the top at 1136.
    EXPECT_LE(1094 + s.h / 2, 1136) << p.name << " leaves the screen";
  }
  for (int k = 1; k <= 6; ++k) EXPECT_LT(size(format("Setting_Btn_%d.png", k)).w, 102) << k;
  EXPECT_TRUE(inside(size("magicBtn.png"), 68, 50)) << "magic badge";
  Size coin = size("Coin_panel.png");
  // The height used is half the panel's own, so what this really asks is that the panel is wider
  // than 130. The badge below is tested the same way against 70.
  EXPECT_TRUE(inside(coin, 130, float(coin.h) / 2));
  Size badge = size("Card_Coin_poup.png");
  EXPECT_TRUE(inside(badge, 70, float(badge.h) / 2));
}

TEST_F(ResourcesTest, PopupChildrenSitOnTheirPanels) {
  struct Child {
    const char* panel;
    const char* child;
    // The child's centre in popup space, not relative to the panel.
    float x, y;
    bool centreOnly;  // close buttons sit on the corner
  };
  // Only some children of a row or grid are listed, such as the first and last card icons; if
  // those fit, icons placed between them fit as well.
  const Child children[] = {
      {"Rendom_Btn_popup.png", "Rendom_Btn_1.png", 320, 730, false},
      {"Rendom_Btn_popup.png", "Rendom_Btn_3.png", 320, 370, false},
      {"Rendom_Btn_popup.png", "TCloseBtn.png", 586, 830, true},
      {"NoHintpopup.png", "NoHintBtn_1.png", 320, 590, false},
      {"NoHintpopup.png", "NoHintBtn_3.png", 320, 390, false},
      {"NoHintpopup.png", "TCloseBtn.png", 512, 795, true},
      {"Themespopup.png", "Theme_Btn_1_1.png", 123, 790, false},
      {"Themespopup.png", "Theme_Btn_3.png", 518, 790, false},
      {"Themespopup.png", "Card_Icon_1_1.png", 90, 625, false},
      {"Themespopup.png", "Card_Icon_3_10.png", 550, 405, false},
      {"Themespopup.png", "TCloseBtn.png", 598, 855, true},
      {"Watch_Popup_1.png", "Watch_Now_Btn.png", 320, 455, false},
      {"Watch_Popup_3.png", "TCloseBtn.png", 585, 750, true},
      {"MagicPenalpopup.png", "MagicBtnbar.png", 320, 645, false},
      {"MagicPenalpopup.png", "MagicBtnbar.png", 320, 465, false},
      {"MagicPenalpopup.png", "TCloseBtn.png", 585, 750, true},
      {"Congratulation_Popup.png", "Win_Btn.png", 320, 260, true},
      {"Congratulation_Popup.png", "lineBig.png", 320, 375, false},
      {"DR_LC_popup.png", "DR_LC_btn_claim.png", 320, 418, false},
      {"DR_LC_popup.png", "DR_LC_hint.png", 422, 595, false},
      {"DR_LC_popup.png", "TCloseBtn.png", 585, 745, true},
      {"RP_Rate_Us.png", "Rate_Yes_Button.png", 200, 435, false},
      {"RP_Rate_Us.png", "Rate_Close_Button.png", 430, 435, false},
  };
  for (const Child& c : children) {
    EXPECT_TRUE(onPanel(size(c.panel), size(c.child), c.x, c.y, c.centreOnly)) << c.child << " on " << c.panel;
  }
  // Buttons stacked in a popup keep apart, so each has its own hit area.
  EXPECT_LT(size("Rendom_Btn_1.png").h, 180);
  // Buttons 1 and 3 sit at heights 590 and 390, so with the second midway the centres are 100
  // apart. A taller button would reach into its neighbour. The 180 above comes from 730 and 370 in
  // the same way.
  EXPECT_LT(size("NoHintBtn_1.png").h, 100);
  EXPECT_LT(size("Theme_Btn_1.png").w, 194);
  // The Yes and Close buttons are centred at 200 and 430, which are 230 apart.
  EXPECT_LT(size("Rate_Yes_Button.png").w, 230);
  // Five icons from x 90 to 550 stand in steps of 115.
  EXPECT_LT(size("Card_Icon_1_1.png").w, 115);
  // The two bars are centred at 645 and 465, which are 180 apart.
  EXPECT_LT(size("MagicBtnbar.png").h, 180);
  Size bar = size("MagicBtnbar.png");
  // The first two points are in the bar's own space already. The third is given in popup space, so
  // the bar's centre (320, 645) is taken off and half the bar's size added, giving 155 and 10 from
  // the centre.
  EXPECT_TRUE(inside(bar, 173, 58) && inside(bar, 400, 20) && inside(bar, 475 - 320 + float(bar.w) / 2, 655 - 645 + float(bar.h) / 2));
}

TEST_F(ResourcesTest, ScreensFitTheirPlaces) {
  Size tile = size("Main_Level_1.png");
  EXPECT_TRUE(tile.w < 289 && tile.h < 307) << "home buttons overlap";
  // The glint is placed at x 125 in the button's space, which is the middle only if the button is
  // exactly 250 wide.
  EXPECT_TRUE(size("Main_Ligth_1.png").w == tile.w && 2 * 125 == tile.w) << "the glint is centred on the button";
  for (int k = 1; k <= 5; ++k) EXPECT_LT(size(format("Help_Btn_%d.png", k)).w, 119) << k;
  Size wheel = size("DR_wheel.png");
  // Anything but a square would wobble as it turns.
  EXPECT_EQ(wheel.w, wheel.h) << "the wheel turns about its centre";
  EXPECT_TRUE(size("DR_Ligth.png").w == size("DR_wheel_top.png").w &&
              size("DR_Ligth_1.png").h == size("DR_wheel_top.png").h);
  Size track = size("SP_Loading_Back.png"), fill = size("SP_Loading_Progress.png");
  // The progress image is laid over its track and must not reach past it.
  EXPECT_TRUE(fill.w <= track.w && fill.h <= track.h);
}

// Gives the pixels row by row without gaps, four bytes each in the order red, green, blue, alpha.
// On failure the result is empty and w and h are left untouched, so callers check for empty first.
std::vector<std::uint8_t> rgbaPixels(const std::string& name, int* w, int* h) {
  SDL_Surface* raw = IMG_Load(path(name).c_str());
  if (!raw) return {};
  // Converts whatever format the file decoded to, so that the byte order is the same for every
  // image.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return {};
  *w = s->w;
  *h = s->h;
  std::vector<std::uint8_t> out(size_t(s->w) * size_t(s->h) * 4);
  for (int y = 0; y < s->h; ++y) {
    // Copies row by row because a surface's rows may be padded: pitch can be more than four times
    // the width.
    std::memcpy(&out[size_t(y) * size_t(s->w) * 4], static_cast<std::uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                size_t(s->w) * 4);
  }
  SDL_FreeSurface(s);
  return out;
}

// Suits 2 and 3 (colour 2) are printed red, suits 1 and 4 (colour 1) in dark ink.
TEST_F(ResourcesTest, RedSuitsArePrintedRed) {
  for (int set = 1; set <= 10; ++set) {
    for (int suit = 1; suit <= 4; ++suit) {
      int w = 0, h = 0;
      // The seven stands for its whole suit in each set.
      std::string name = format("Play_Card_%d_%d_%d.png", set, suit, 7);
      std::vector<std::uint8_t> px = rgbaPixels(name, &w, &h);
      ASSERT_FALSE(px.empty()) << name;
      int red = 0;
      for (size_t i = 0; i < px.size(); i += 4) {
        // Counts a pixel as red only if it is nearly opaque and strongly red with little green or
        // blue, which leaves out soft edges and pale tints.
        if (px[i + 3] > 200 && px[i] > 160 && px[i + 1] < 90 && px[i + 2] < 90) ++red;
      }
      bool shouldBeRed = suit == 2 || suit == 3;
      if (shouldBeRed) {
        // At least a twentieth of the card must be red: 124 * 172 / 20 is 1066, so 1067 pixels are
        // needed. A dark suit may not have a single one.
        EXPECT_GT(red, w * h / 20) << name;
      } else {
        EXPECT_EQ(red, 0) << name;
      }
    }
  }
}

// Theme items and animation frames are told apart by their pixels.
TEST_F(ResourcesTest, SetsAndFramesDiffer) {
  struct Group {
    const char* pattern;
    int count;
  };
  // Where a pattern has fixed numbers, only the first varies: the cards compared are the same
  // card, Play_Card_1_3_12 to Play_Card_10_3_12, in each of the ten sets.
  for (Group g : {Group{"Back_Img_%d.png", 10}, Group{"Play_bg_%d.png", 10}, Group{"Play_Card_%d_3_12.png", 10},
                  Group{"Main_Ligth_%d.png", 8}, Group{"Card_Icon_3_%d.png", 10}, Group{"Help_Sprite_3_%d.png", 13}}) {
    std::set<std::string> seen;
    // Equal files fall together in the set, so a copy makes its size smaller than the count.
    for (int k = 1; k <= g.count; ++k) seen.insert(readFile(format(g.pattern, k)));
    EXPECT_EQ(seen.size(), size_t(g.count)) << g.pattern;
  }
  EXPECT_NE(readFile("DR_Ligth.png"), readFile("DR_Ligth_1.png"));
}

// Reads four bytes with the lowest first: 10 27 00 00 in hex gives 0x2710, which is 10000. Each
// char goes through uint8_t first, or bytes above 127 would carry their sign into the higher bits.
// The caller ensures that at + 3 is inside the string.
std::uint32_t le32(const std::string& s, size_t at) {
  return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(s[at + 2])) << 16 | std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}

TEST_F(ResourcesTest, SoundsAreShortDistinctWaveData) {
  std::set<std::string> seen;
  for (const std::string& name : kSounds) {
    std::string data = readFile(name);
    // 44 bytes are the whole header in its plain form, so the fixed offsets below cannot run past
    // the end.
    ASSERT_GE(data.size(), 44u) << name;
    // The names end in .mp3, but the content must be WAVE data.
    EXPECT_EQ(data.substr(0, 4), "RIFF") << name;
    EXPECT_EQ(data.substr(8, 8), "WAVEfmt ") << name;
    // The RIFF length leaves out its own tag and length field, the first 8 bytes.
    EXPECT_EQ(le32(data, 4), data.size() - 8) << name;
    // The format is a 16-bit field at offset 20 and the channel count follows it, so the upper
    // half is masked off.
    EXPECT_EQ(le32(data, 20) & 0xffff, 1u) << name << " is not PCM";
    std::uint32_t rate = le32(data, 24), bytesPerSecond = le32(data, 28);
    EXPECT_TRUE(rate >= 8000 && rate <= 48000) << name;
    // The data tag comes at 36 only when the format part has its short 16-byte form: 12 + 8 + 16.
    // Extra chunks before the data would fail here.
    EXPECT_EQ(data.substr(36, 4), "data") << name;
    std::uint32_t bytes = le32(data, 40);
    EXPECT_EQ(bytes, data.size() - 44) << name;
    // With 88,200 bytes per second, for example, 44,100 bytes of data last half a second.
    double seconds = double(bytes) / double(bytesPerSecond);
    EXPECT_TRUE(seconds > 0.02 && seconds < 12) << name << " lasts " << seconds << " s";
    seen.insert(data);
  }
  EXPECT_EQ(seen.size(), kSounds.size()) << "two roles share one sound";
}

TEST_F(ResourcesTest, FontsAreTrueType) {
  for (const std::string& name : kFonts) {
    std::string data = readFile(name);
    ASSERT_GE(data.size(), 4u) << name;
    // The length is given because the tag starts with a zero byte; without it the string would end
    // there and be empty.
    EXPECT_EQ(data.substr(0, 4), std::string("\0\1\0\0", 4)) << name;
  }
  EXPECT_NE(readFile(kFonts[0]), readFile(kFonts[1]));
}

// The root <dict> of a property list with the standard header, or an empty node.
pugi::xml_node plistRoot(const std::string& name, pugi::xml_document& doc) {
  // By default pugixml drops the declaration and the doctype. Both flags are needed, or the header
  // check below would fail for every file.
  pugi::xml_parse_result ok = doc.load_file(path(name).c_str(), pugi::parse_default | pugi::parse_declaration |
                                                                    pugi::parse_doctype);
  if (!ok) return {};
  pugi::xml_node first = doc.first_child();
  if (first.type() != pugi::node_declaration || first.next_sibling().type() != pugi::node_doctype) return {};
  pugi::xml_node plist = doc.child("plist");
  if (std::string(plist.attribute("version").value()) != "1.0") return {};
  // The node points into doc, which is why the caller owns the document and has to keep it for as
  // long as it uses the node.
  return plist.child("dict");
}

TEST_F(ResourcesTest, SaveTemplatesHoldOneEmptyGameDictionary) {
  for (const std::string& game : kGames) {
    pugi::xml_document doc;
    pugi::xml_node root = plistRoot(game + "Info.plist", doc);
    ASSERT_TRUE(root) << game << ": not a property list with the standard header";
    std::vector<pugi::xml_node> nodes(root.begin(), root.end());
    // Exactly one key and its value, so a second game or a stray entry fails. The ASSERT also
    // guards the two indexes below.
    ASSERT_EQ(nodes.size(), 2u) << game;
    EXPECT_STREQ(nodes[0].name(), "key");
    EXPECT_EQ(nodes[0].text().get(), game);
    EXPECT_STREQ(nodes[1].name(), "dict");
    EXPECT_FALSE(nodes[1].first_child()) << game << ": the game dictionary must start empty";
  }
}

TEST_F(ResourcesTest, ParticleDescriptionsCarryEveryKey) {
  const char* numeric[] = {"maxParticles", "duration", "emissionRate", "life", "lifeVariance", "speed",
                           "speedVariance", "angle", "angleVariance", "gravityX", "gravityY", "startSize",
                           "startSizeVariance", "endSize", "startColorR", "startColorG", "startColorB",
                           "startColorA", "endColorR", "endColorG", "endColorB", "endColorA",
                           "positionVarianceX", "positionVarianceY"};
  for (const std::string& name : kParticles) {
    pugi::xml_document doc;
    pugi::xml_node root = plistRoot(name, doc);
    ASSERT_TRUE(root) << name;
    std::map<std::string, std::string> values;
    // Keys and values are siblings in turn, so a key's value is the element right after it,
    // whatever its type. The loop steps from key to key and passes over the values.
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
      values[key.text().get()] = key.next_sibling().text().get();
    }
    ASSERT_TRUE(values.count("texture")) << name;
    // The texture is looked up in the same resource folder as the property list.
    SDL_Surface* texture = IMG_Load(path(values["texture"]).c_str());
    EXPECT_NE(texture, nullptr) << name << ": texture " << values["texture"];
    // Freeing a null surface does nothing, so a failed load needs no branch.
    SDL_FreeSurface(texture);
    for (const char* key : numeric) {
      ASSERT_TRUE(values.count(key)) << name << " lacks " << key;
      char* end = nullptr;
      std::strtod(values[key].c_str(), &end);
      // The whole text must be a number: "1.5x" stops short of the end, and an empty value leaves
      // end at the start.
      EXPECT_TRUE(end && *end == '\0' && end != values[key].c_str()) << name << ": " << key << " = " << values[key];
    }
    EXPECT_GT(std::atoi(values["maxParticles"].c_str()), 0) << name;
    EXPECT_GT(std::atof(values["life"].c_str()), 0) << name;
    EXPECT_GT(std::atof(values["emissionRate"].c_str()), 0) << name;
    double duration = std::atof(values["duration"].c_str());
    // Either exactly -1 or a positive time; zero and other negative values fail.
    EXPECT_TRUE(duration == -1 || duration > 0) << name;
  }
}

}  // namespace
