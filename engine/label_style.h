#pragma once

#include <string>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// How a label's text looks; the renderer and the text measurer both read it.
struct LabelStyle {
  std::string fontFile;  // bare resource name of a TrueType font
  float fontSize = 12;
  Color4B textColor = Color4B::white();
  bool bold = false;
  bool outline = false;
  Color4B outlineColor = Color4B::black();
  int outlineWidth = 1;
  bool shadow = false;
  Color4B shadowColor = Color4B::black();
  Vec2 shadowOffset{2, -2};
  int shadowBlur = 0;
  float wrapWidth = 0;   // 0: no wrapping
  float boxHeight = 0;   // 0: as high as the text
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
};

}  // namespace engine
