/*
 * Turns text and a style into a sized node that the renderer can draw. Changes that can alter the
 * measured size go through relayout(), which measures, sets the content size and asks for a
 * redraw. Changes of colour, shadow or alignment ask only for the redraw. draw() hands the
 * renderer the same text and style that were measured, together with the resulting box.
 */
#include "engine/label.h"

#include <unordered_set>

#include "engine/backend.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

void checkFont(const std::string& font) {
  static std::unordered_set<std::string> reported;
  // The set is consulted only for a font that was not found, and insert() succeeds once per name,
  // so many labels with one missing font log a single line.
  if (FileUtils::instance().fullPathForResource(font).empty() && reported.insert(font).second) {
    log("font not found: %s", font.c_str());
  }
}

}  // namespace

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                                HAlign hAlign, VAlign vAlign) {
  auto label = std::make_shared<Label>();
  label->text_ = text;
  label->style_.fontFile = fontFile;
  label->style_.fontSize = fontSize;
  label->style_.wrapWidth = dimensions.width;
  label->style_.boxHeight = dimensions.height;
  label->style_.hAlign = hAlign;
  label->style_.vAlign = vAlign;
  checkFont(fontFile);
  // Layout waits until the whole style is filled in, so the text is measured once.
  label->relayout();
  return label;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setTextColor(Color4B color) {
  style_.textColor = color;
  redrawIfShown();
}

void Label::enableBold() {
  style_.bold = true;
  relayout();
}

void Label::enableOutline(Color4B color, int width) {
  style_.outline = true;
  style_.outlineColor = color;
  // A width of 0 or less becomes 1, so an enabled outline has at least that width.
  style_.outlineWidth = width > 0 ? width : 1;
  relayout();
}

void Label::enableShadow(Color4B color, Size offset, int blur) {
  style_.shadow = true;
  style_.shadowColor = color;
  style_.shadowOffset = {offset.width, offset.height};
  style_.shadowBlur = blur;
  redrawIfShown();
}

void Label::setDimensions(float width, float height) {
  style_.wrapWidth = width;
  style_.boxHeight = height;
  relayout();
}

void Label::setAlignment(HAlign h, VAlign v) {
  style_.hAlign = h;
  style_.vAlign = v;
  redrawIfShown();
}

void Label::setFontSize(float size) {
  style_.fontSize = size;
  relayout();
}

void Label::relayout() {
  TextMeasurer* m = backend().text;
  // Without a text measurer in the backend the size is an estimate. A set wrap width or box height
  // then replaces the measured side: text of 120 by 40 with a wrap width of 200 gives a box of 200
  // by 40.
  Size s = m ? m->measure(text_, style_) : approximateTextSize(text_, style_);
  if (style_.wrapWidth > 0) s.width = style_.wrapWidth;
  if (style_.boxHeight > 0) s.height = style_.boxHeight;
  setContentSize(s);
  // The text or its look changed, whether or not its size did.
  redrawIfShown();
}

void Label::draw(Renderer& renderer, const Affine& transform, Color4B color) {
  if (!text_.empty()) renderer.drawText(text_, style_, transform, getContentSize(), color);
}

}  // namespace engine
