// Text for the stand-in art, rendered with SDL_ttf from the DejaVu fonts into canvases.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "tools/resources/canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace resgen {

enum class Face { Sans, SansBold, Serif, SerifBold, Mono, MonoBold };

// The font file of each face, inside the DejaVu folder.
const char* faceFile(Face face);

struct TextStyle {
  Face face = Face::SansBold;
  int size = 24;
  Color color{1, 1, 1, 1};
  int outline = 0;  // pixels of outline drawn under the text
  Color outlineColor{0, 0, 0, 1};
};

// Starts SDL and SDL_ttf on the calling thread, before any other thread uses them, and settles there
// every choice the two libraries otherwise make lazily, without a lock, on their first use: SDL's CPU
// probe and SDL_ttf's cached pick of its glyph blitter (taken by drawing one glyph from the folder).
// False, with a message on stderr, when text cannot be drawn.
bool startText(const std::string& fontFolder);
// Closes SDL_ttf and SDL after the last Fonts is gone.
void stopText();

// Opened fonts of one worker thread. SDL_ttf shares one FreeType library, so opening and closing
// faces is serialised; drawing with a face stays inside the thread that opened it.
class Fonts {
 public:
  explicit Fonts(std::string folder);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The text's ink (trimmed to its visible pixels); an empty 1x1 canvas when it cannot be drawn.
  Canvas render(const std::string& utf8, const TextStyle& style);
  // Text broken into lines no wider than `wrapWidth`, centred line by line.
  Canvas renderWrapped(const std::string& utf8, const TextStyle& style, int wrapWidth);

 private:
  TTF_Font* font(Face face, int size);

  std::string folder_;
  std::map<std::pair<Face, int>, TTF_Font*> open_;
};

// Draws text with the centre of its ink at (cx, cy), shrunk to fit maxWidth (0: no limit).
void drawText(Canvas& canvas, Fonts& fonts, const std::string& utf8, const TextStyle& style, float cx, float cy,
              float maxWidth = 0.0f);

}  // namespace resgen
