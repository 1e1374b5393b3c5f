#pragma once

#include <string>

#include "engine/label_style.h"
#include "engine/node.h"

namespace engine {

// A TrueType text label. Its content size is the laid-out text (or the wrap box when one is set).
class Label : public Node {
 public:
  // `dimensions` width > 0 wraps lines to that width; height > 0 fixes the box height.
  static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                  Size dimensions = {}, HAlign hAlign = HAlign::Left, VAlign vAlign = VAlign::Top);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setTextColor(Color4B color);
  void enableBold();
  void enableOutline(Color4B color, int width = 1);
  void enableShadow(Color4B color = Color4B::black(), Size offset = {2, -2}, int blur = 0);
  void setDimensions(float width, float height);
  void setAlignment(HAlign h, VAlign v);
  void setFontSize(float size);
  const LabelStyle& getStyle() const { return style_; }

  void draw(Renderer& renderer, const Affine& transform, Color4B color) override;
  const std::string& describeText() const override { return text_; }

 private:
  void relayout();
  std::string text_;
  LabelStyle style_;
};

}  // namespace engine
