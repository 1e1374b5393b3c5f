#pragma once

// The theme shop: card faces (tab 1), card backs (tab 2) and table backgrounds (tab 3), ten items
// each, bought with coins and chosen. It is built once, hidden, and only scaled in and out. Every
// purchase and choice is stored at once; the close button applies them to the table and covers it
// with the ad break, the back key closes it without either.

#include <array>

#include "engine/label.h"
#include "engine/sprite.h"
#include "table/table_popup.h"

namespace table {

inline constexpr int kThemeTabs = 3;
inline constexpr int kThemeItems = 10;
inline constexpr int kThemeLocked = 10;  // tag of a locked item's icon

class ThemeShop : public TablePopup {
 public:
  using TablePopup::TablePopup;
  void build();                 // ThemeCreate
  void open();                  // ThemeOpen
  void onTouch(engine::Vec2 p) override;  // ThemeTouch
  bool onBackKey() override;    // ThemeClose
  void fill(int tab);           // ThemeChangeIcon
  void close();                 // ThemeClose
  void showCoins();             // the balance in `coinLabel`

  int themeTab = 1;
  engine::Ptr<engine::Sprite> themePanel, themeCloseButton, coinPanel, themeGlow;
  engine::Ptr<engine::Label> coinLabel;
  std::array<engine::Ptr<engine::Sprite>, kThemeTabs + 1> themeTabs;     // [1..3]
  std::array<engine::Ptr<engine::Sprite>, kThemeItems + 1> themeIcons;   // [1..10]

 private:
  void selectTab(int tab);
  void closeWithButton();
  void pick(int item);
  void placeGlow(int item);
};

}  // namespace table
