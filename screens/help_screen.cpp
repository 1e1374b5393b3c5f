/*
 * Shows one scrolling column of picture pages at a time, below a row of five tabs and a back
 * button. Set-up picks the current tab, then builds the fixed art and the first list; a touch on
 * another tab swaps the tab pictures and puts a new list in place of the old one. Touches and the
 * back key arrive through two separate listeners, and a tap locks only the touch one for a while.
 * Both ways out therefore meet in leave(), which pops the scene once. Tab numbers run from 1 to 5,
 * while the arrays behind them start at 0.
 */
#include "screens/help_screen.h"

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "screens/press_effects.h"
#include "screens/scene_setup.h"
#include "screens/screen_layout.h"

namespace {

constexpr int kPageCount[Help_Screen::kTabs] = {9, 7, 13, 7, 7};
constexpr float kTabX[Help_Screen::kTabs] = {0.106f, 0.292f, 0.495f, 0.695f, 0.887f};
constexpr float kTabY = 0.88f;
constexpr int kCurrentTabZ = 10;
constexpr int kTabBaseZ = 6;  // tab k lies at 6 - k

constexpr float kKeypadDelay = 1.0f;
// The back lock outlasts the button's animation (two presses of 0.2 s), so a second tap cannot
// start it again before the screen leaves.
constexpr float kBackLock = 1.5f, kTabLock = 0.5f;
constexpr float kBackPress = 0.2f;

// A share of the visible height: with its bottom edge at 0.01 the list ends at 0.845, below the
// tab centres at 0.88.
constexpr float kListHeight = 0.835f;
constexpr float kPadListX = 0.1f, kTallListX = -0.02f, kListY = 0.01f;  // of the visible area
constexpr float kPadTop = 20, kPadLeft = 13, kPadBottom = 100;
// The extra height leaves 15 above and 15 below each picture; as the list adds no margin,
// neighbouring pictures stand 30 apart.
constexpr float kItemWidth = 640, kItemExtra = 30;
constexpr float kScrollBarWidth = 10;
constexpr float kScrollBarHide = 1.0f;

constexpr const char kTapSound[] = "tap button.mp3";

std::string tabImage(int tab, bool current) {
  return "Help_Btn_" + std::to_string(tab) + (current ? "_1.png" : ".png");
}

// A fixed-size item with a picture at its centre; the picture takes no touches.
engine::NodePtr pictureItem(const std::string& file) {
  auto picture = engine::Sprite::create(file);
  auto item = engine::Node::create();
  item->setAnchorPoint({0, 0});
  item->setContentSize({kItemWidth, picture->getContentSize().height + kItemExtra});
  picture->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
  item->addChild(picture);
  return item;
}

}  // namespace

engine::ScenePtr Help_Screen::createScene() { return screens::sceneWith<Help_Screen>(); }

bool Help_Screen::init() {
  // Only tables push the screen, with their game in `level_int`; anything else shows the first.
  currentTab_ = level_int >= 1 && level_int <= kTabs ? level_int : 1;
  // The counts must be in place before HelpListCreate() runs below: with the initial zeros the
  // list would come out empty.
  for (int k = 0; k < kTabs; ++k) pageCount_[k] = kPageCount[k];

  keyListener_ = engine::KeyListener::create();
  keyListener_->onKeyReleased = [this](int code) { onBackKey(code); };
  // Back keys do nothing until enableKeypad() runs one second later.
  keyListener_->setEnabled(false);
  addEventListener(keyListener_);
  scheduleOnce([this](float dt) { enableKeypad(dt); }, kKeypadDelay, "enableKeypad");

  touchListener_ = screens::addTouchListener(*this, [this](const engine::TouchList& t) { onTouchDown(t); });

  buildLayout();
  HelpListCreate(currentTab_);
  return true;
}

void Help_Screen::buildLayout() {
  auto background = engine::Sprite::create("Help_Screen_Bg.png");
  background->setPosition(screens::atFraction(0.5f, 0.5f));
  if (isiPhoneX) background->setScaleY(1.19f);
  if (isPad) {
    background->setScaleX(BackgroundScale);
    background->setScaleY(0.97f);
  }
  addChild(background, 0);

  backButton_ = engine::Sprite::create("Help_back_Btn.png");
  engine::Vec2 backAt = screens::atFraction(0.101f, 0.968f);
  backButton_->setPosition(backAt.x, backAt.y - LongdeviceScaleYDiff);
  addChild(backButton_, 0);

  for (int k = 1; k <= kTabs; ++k) {
    bool current = k == currentTab_;
    auto tab = engine::Sprite::create(tabImage(k, current));
    tab->setPosition(screens::atFraction(kTabX[k - 1], kTabY));
    addChild(tab, current ? kCurrentTabZ : kTabBaseZ - k);
    tabButtons_[k - 1] = tab;
  }
}

int Help_Screen::pageCountOf(int tab) const { return tab >= 1 && tab <= kTabs ? pageCount_[tab - 1] : 0; }

engine::Sprite* Help_Screen::tabButton(int tab) const {
  return tab >= 1 && tab <= kTabs ? tabButtons_[tab - 1].get() : nullptr;
}

void Help_Screen::HelpListCreate(int tab) {
  // The handle holds nothing on the first call; later the old list must go, or the new one would
  // lie over it.
  if (auto old = pageList_.lock()) old->removeFromParent();
  // An unknown tab shows the pages of the first one, but currentTab_ stays as it is: keeping the
  // two in step is the caller's job.
  if (tab < 1 || tab > kTabs) tab = 1;
  engine::Size area = screens::visibleArea();
  auto list = engine::ListView::create({area.width, area.height * kListHeight});
  list->setTouchEnabled(true);
  list->setScrollBarColor({0, 255, 0});
  list->setScrollBarWidth(kScrollBarWidth);
  list->setScrollBarOpacity(255);
  list->setScrollBarAutoHideTime(kScrollBarHide);
  list->setPadding(kPadLeft, kPadTop, 0, kPadBottom);
  list->setItemsMargin(0);
  list->setAnchorPoint({0, 0});
  float reach = 0;  // from the list's left edge to the right edge of its widest picture
  // Each page is followed by a separator line as an item of its own, so the 13 pages of tab 3 make
  // 26 items.
  for (int page = 1; page <= pageCount_[tab - 1]; ++page) {
    for (const std::string& file : {"Help_Sprite_" + std::to_string(tab) + "_" + std::to_string(page) + ".png",
                                    std::string("Hint_Line.png")}) {
      engine::NodePtr item = pictureItem(file);
      // The picture is centred in its item, so one 600 wide ends at 13 + (640 + 600) / 2 = 633.
      // This relies on the picture being the item's first child.
      reach = std::max(reach, kPadLeft + (kItemWidth + item->getChildren().front()->getContentSize().width) / 2);
      list->pushBackItem(item);
    }
  }
  if (isPad) {
    // A screen a little wider than the design has too little room right of 0.1 of its width:
    // the list moves left just so far that its pages end at the screen's edge.
    const engine::Vec2 at = screens::atFraction(kPadListX, kListY);
    // With an area 700 wide and a reach of 653, a list due at 70 is placed at 47 instead.
    list->setPosition(std::min(at.x, area.width - reach), at.y);
  } else if (isiPhoneX) {
    list->setPosition(screens::atFraction(kTallListX, kListY));
  } else {
    list->setPosition(screens::atFraction(0, kListY));
  }
  list->jumpToTop();
  addChild(list, 0);
  pageList_ = list;
}

void Help_Screen::setToucheOff(float t) {
  touchListener_->setEnabled(false);
  // Passes a fixed 1 because setTouche() takes its argument as on or off, not as a time.
  scheduleOnce([this](float) { setTouche(1); }, t, "setTouche");
}

void Help_Screen::setTouche(float on) { touchListener_->setEnabled(on != 0); }

void Help_Screen::enableKeypad(float) { keyListener_->setEnabled(true); }

void Help_Screen::onTouchDown(const engine::TouchList& touches) {
  if (touches.empty()) return;
  // Of several touches reported together, just the last one counts.
  engine::Vec2 at = touches.back().location;
  if (backButton_->hitTest(at)) {
    engine::AudioEngine::instance().playEffect(kTapSound);
    setToucheOff(kBackLock);
    backButton_->runAction(engine::Sequence::create({engine::ScaleTo::create(kBackPress, 0.9f),
                                                     engine::ScaleTo::create(kBackPress, 1.0f),
                                                     engine::CallFunc::create([this] { leave(); })}));
    return;
  }
  for (int k = 1; k <= kTabs; ++k) {
    if (!tabButtons_[k - 1]->hitTest(at)) continue;
    // A touch on the tab already shown ends here, with no sound, no lock and no rebuilt list that
    // would lose the scroll position.
    if (k != currentTab_) selectTab(k);
    return;
  }
}

void Help_Screen::selectTab(int tab) {
  engine::AudioEngine::instance().playEffect(kTapSound);
  tabButtons_[tab - 1]->runAction(screens::pressSquash());
  setToucheOff(kTabLock);
  // Must precede the loop, which picks each tab's picture and z-order by comparing with it.
  currentTab_ = tab;
  for (int k = 1; k <= kTabs; ++k) {
    bool current = k == currentTab_;
    tabButtons_[k - 1]->setTexture(tabImage(k, current));
    tabButtons_[k - 1]->setLocalZOrder(current ? kCurrentTabZ : kTabBaseZ - k);
  }
  HelpListCreate(currentTab_);
}

void Help_Screen::onBackKey(int keyCode) {
  if (keyCode == engine::kKeyBack) leave();
}

void Help_Screen::leave() {
  // A back key during the back button's animation has already popped: the animation's own pop
  // would take the table with it.
  if (left_ || getScene() != engine::Director::instance().getRunningScene()) return;
  // Stays set for good, so a later call from the key or the animation returns early.
  left_ = true;
  engine::Director::instance().popScene();
}
