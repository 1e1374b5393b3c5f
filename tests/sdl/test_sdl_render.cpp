// The SDL backend's pictures: scenes drawn into the offscreen surface and checked pixel by pixel.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend.h"
#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/list_view.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using engine::Vec2;
using sdl_testing::near;
using sdl_testing::Rgb;

// A design rectangle given by its edges (y up).
struct Box {
  float left, bottom, right, top;
};

struct PlacementCase {
  const char* name;
  Vec2 position;
  Vec2 anchor;
  float scaleX, scaleY;
  float rotation;
  bool nested;  // inside a parent at (320, 568), scale 2, turned 90 degrees
  Box expected;
  Vec2 redAt, blueAt;  // where the image's left (red) and right (blue) halves must show
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class SdlPlacement : public sdl_testing::OffscreenTest, public ::testing::WithParamInterface<PlacementCase> {};

// A 100 x 50 image, red on the left and blue on the right, placed by each case; its drawn pixels
// must cover the expected box (to within the edge's anti-aliasing) and nothing else.
TEST_P(SdlPlacement, SpriteCoversItsTransformedBox) {
  const PlacementCase& c = GetParam();
  image("halves.png", 100, 50, kRed, kBlue);
  auto scene = start();
  auto sprite = engine::Sprite::create("halves.png");
  sprite->setAnchorPoint(c.anchor);
  sprite->setPosition(c.position);
  sprite->setScale(c.scaleX, c.scaleY);
  sprite->setRotation(c.rotation);
  if (c.nested) {
    auto parent = engine::Node::create();
    parent->setPosition(320, 568);
    parent->setScale(2);
    parent->setRotation(90);
    parent->addChild(sprite);
    scene->addChild(parent);
  } else {
    scene->addChild(sprite);
  }
  h.frame();

  sdl_testing::PixelBox box = sdl_testing::boundsOfNot(surface(), kBlack, 100);
  ASSERT_FALSE(box.empty());
  // Pixel rows run down from the top edge of the design space.
  EXPECT_NEAR(box.minX, c.expected.left, 1.5);
  EXPECT_NEAR(box.maxX + 1, c.expected.right, 1.5);
  EXPECT_NEAR(box.minY, kHeight - c.expected.top, 1.5);
  EXPECT_NEAR(box.maxY + 1, kHeight - c.expected.bottom, 1.5);
  EXPECT_TRUE(near(at(c.redAt.x, c.redAt.y), kRed, 40)) << at(c.redAt.x, c.redAt.y);
  EXPECT_TRUE(near(at(c.blueAt.x, c.blueAt.y), kBlue, 40)) << at(c.blueAt.x, c.blueAt.y);
  EXPECT_TRUE(near(at(20, 20), kBlack, 0));
}

constexpr float kHalfDiagonal45 = 53.033f;  // (100 + 50) / 2 / sqrt(2)
constexpr float kQuarter45 = 17.678f;       // 25 / sqrt(2)

INSTANTIATE_TEST_SUITE_P(
    Transforms, SdlPlacement,
    ::testing::Values(
        PlacementCase{"centred", {200, 300}, {0.5f, 0.5f}, 1, 1, 0, false, {150, 275, 250, 325}, {175, 300}, {225, 300}},
        PlacementCase{"lowerLeftAnchor", {200, 300}, {0, 0}, 1, 1, 0, false, {200, 300, 300, 350}, {225, 325}, {275, 325}},
        PlacementCase{"perAxisScale", {320, 568}, {0.5f, 0.5f}, 2, 0.5f, 0, false, {220, 555.5f, 420, 580.5f},
                      {260, 568}, {380, 568}},
        PlacementCase{"mirrored", {200, 300}, {0.5f, 0.5f}, -1, 1, 0, false, {150, 275, 250, 325}, {225, 300}, {175, 300}},
        PlacementCase{"upsideDown", {200, 300}, {0.5f, 0.5f}, 1, -1, 0, false, {150, 275, 250, 325}, {175, 300}, {225, 300}},
        // Clockwise: the left half turns to the top.
        PlacementCase{"quarterTurnScaled", {320, 568}, {0.5f, 0.5f}, 2, 1, 90, false, {295, 468, 345, 668}, {320, 618},
                      {320, 518}},
        PlacementCase{"eighthTurn", {320, 568}, {0.5f, 0.5f}, 1, 1, 45, false,
                      {320 - kHalfDiagonal45, 568 - kHalfDiagonal45, 320 + kHalfDiagonal45, 568 + kHalfDiagonal45},
                      {320 - kQuarter45, 568 + kQuarter45}, {320 + kQuarter45, 568 - kQuarter45}},
        // In the parent the sprite spans x -25..75; doubled and turned, that is y 50 down to -150.
        PlacementCase{"nested", {25, 0}, {0.5f, 0.5f}, 1, 1, 0, true, {270, 418, 370, 618}, {320, 568}, {320, 468}}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) { return std::string(param.param.name); });

using SdlRender = sdl_testing::OffscreenTest;

TEST_F(SdlRender, OpacityAndColourReachChildrenAndDrawingFollowsTheTraversal) {
  image("white.png", 100, 100, kWhite);
  auto scene = start();
  auto parent = engine::Node::create();
  parent->setColor({0, 255, 0});
  parent->setOpacity(128);
  scene->addChild(parent);
  auto child = engine::Sprite::create("white.png");
  child->setPosition(200, 200);
  parent->addChild(child);
  // Two overlapping sprites: the higher z shows on top although it was added first.
  image("red.png", 100, 100, kRed);
  image("blue.png", 100, 100, kBlue);
  auto top = engine::Sprite::create("red.png");
  top->setPosition(450, 600);
  scene->addChild(top, 2);
  auto under = engine::Sprite::create("blue.png");
  under->setPosition(500, 600);
  scene->addChild(under, 1);
  h.frame();

  EXPECT_TRUE(near(at(200, 200), {0, 128, 0})) << at(200, 200);
  EXPECT_TRUE(near(at(475, 600), kRed, 0)) << at(475, 600);
  EXPECT_TRUE(near(at(530, 600), kBlue, 0)) << at(530, 600);
}

TEST_F(SdlRender, MissingImageShowsAPlainlyVisibleBox) {
  auto scene = start();
  auto sprite = engine::Sprite::create("not_there.png");
  sprite->setPosition(320, 568);
  scene->addChild(sprite);
  h.frame();
  const engine::Color4B p = engine::sdl::SdlRenderer::kPlaceholderColor;
  EXPECT_TRUE(near(at(320 - 28, 568), {p.r, p.g, p.b}, 0)) << at(320 - 28, 568);
  EXPECT_TRUE(near(at(320, 568), kWhite, 0)) << at(320, 568);
}

TEST_F(SdlRender, ProgressBarShowsThePartLeftOfItsPercentage) {
  image("bar.png", 200, 40, kRed);
  auto scene = start();
  auto bar = engine::ProgressBar::create("bar.png");
  bar->setPosition(320, 568);
  bar->setPercentage(50);
  scene->addChild(bar);
  h.frame();
  EXPECT_TRUE(near(at(230, 568), kRed, 0)) << at(230, 568);
  EXPECT_TRUE(near(at(310, 568), kRed, 0)) << at(310, 568);
  EXPECT_TRUE(near(at(330, 568), kBlack, 0)) << at(330, 568);
  EXPECT_TRUE(near(at(410, 568), kBlack, 0)) << at(410, 568);
}

TEST_F(SdlRender, ListViewClipsItsItemsToItsBox) {
  image("big.png", 300, 300, kRed);
  auto scene = start();
  auto list = engine::ListView::create({200, 100});
  list->setPosition(100, 100);
  auto item = engine::Sprite::create("big.png");
  list->pushBackItem(item);
  scene->addChild(list);
  h.frame();
  sdl_testing::PixelBox box = sdl_testing::boundsOfNot(surface(), kBlack);
  ASSERT_FALSE(box.empty());
  EXPECT_EQ(box.minX, 100);
  EXPECT_EQ(box.maxX + 1, 300);
  EXPECT_EQ(box.minY, kHeight - 200);
  EXPECT_EQ(box.maxY + 1, kHeight - 100);
  EXPECT_TRUE(near(at(150, 150), kRed, 0));
}

// A one-second fade from a white scene to a blue one: the old picture darkens to black by half
// time, then the new one comes up.
TEST_F(SdlRender, FadeGoesThroughBlack) {
  auto first = start();
  first->addChild(engine::ColorLayer::create({255, 255, 255, 255}));
  h.frame();
  auto second = engine::Scene::create();
  second->addChild(engine::ColorLayer::create({0, 0, 255, 255}));
  engine::Director::instance().replaceScene(second, 1.0f);
  h.frame();  // the change applies at the end of this frame: the fade starts
  struct Step {
    int frames;
    Rgb expected;
  };
  for (Step s : {Step{15, {127, 127, 127}}, Step{15, {0, 0, 0}}, Step{15, {0, 0, 127}}, Step{16, {0, 0, 255}}}) {
    h.frames(s.frames);
    EXPECT_TRUE(near(at(320, 568), s.expected, 2)) << "after " << s.frames << " more frames: " << at(320, 568);
  }
}

TEST_F(SdlRender, HalfSizeOutputShowsTheWholeDesign) {
  image("red.png", 100, 100, kRed);
  backend.reset();
  std::string error;
  backend = engine::sdl::SdlBackend::openOffscreen(320, 568, error);
  ASSERT_TRUE(backend) << error;
  engine::Director::instance().getView().setFrameSize({320, 568});
  auto scene = start();
  auto sprite = engine::Sprite::create("red.png");
  sprite->setPosition(320, 568);
  scene->addChild(sprite);
  h.frame();
  sdl_testing::PixelBox box = sdl_testing::boundsOfNot(surface(), kBlack);
  EXPECT_EQ(box.minX, 135);
  EXPECT_EQ(box.maxX + 1, 185);
  EXPECT_EQ(box.minY, 259);
  EXPECT_EQ(box.maxY + 1, 309);
}

// An output of another shape than the picture (a resized window): the picture is scaled to fit
// and centred, and nothing, not even a node reaching past the visible area, lands on the bars.
TEST_F(SdlRender, AnOutputOfAnotherShapeShowsThePictureCentredBetweenBars) {
  image("red.png", 100, 100, kRed);
  backend.reset();
  std::string error;
  backend = engine::sdl::SdlBackend::openOffscreen(1000, 700, error);
  ASSERT_TRUE(backend) << error;
  auto scene = start();
  scene->addChild(engine::ColorLayer::create({0, 0, 255, 255}));
  auto past = engine::Sprite::create("red.png");
  past->setPosition(640, 568);  // half of it beyond the right edge
  scene->addChild(past);
  h.frame();
  // 700 / 1136 of the design: 394 pixels wide, 303 of bar on either side.
  EXPECT_FLOAT_EQ(backend->renderer().pixelsPerUnit(), 700.0f / 1136);
  sdl_testing::PixelBox box = sdl_testing::boundsOfNot(surface(), kBlack);
  EXPECT_EQ(box.minX, 303);
  EXPECT_EQ(box.maxX + 1, 697);
  EXPECT_EQ(box.minY, 0);
  EXPECT_EQ(box.maxY + 1, 700);
  EXPECT_TRUE(near(sdl_testing::pixelAt(surface(), 500, 100), kBlue));
  EXPECT_TRUE(near(sdl_testing::pixelAt(surface(), 690, 350), kRed));
  // A list's clip inside the picture is cut to it as well.
  auto list = engine::ListView::create({1000, 300});
  list->setPosition(-100, 0);
  auto item = engine::ColorLayer::create({255, 255, 255, 255}, 1000, 300);
  list->pushBackItem(item);
  scene->addChild(list);
  h.frame();
  box = sdl_testing::boundsOfNot(surface(), kBlack);
  EXPECT_EQ(box.minX, 303);
  EXPECT_EQ(box.maxX + 1, 697);
}

class SdlLabels : public sdl_testing::OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    font("test.ttf");
  }
  engine::Ptr<engine::Label> label(const std::string& text) {
    auto l = engine::Label::createWithTTF(text, "test.ttf", 40);
    l->setPosition(320, 568);
    return l;
  }
  // The label's box in pixels (y down), from its measured size.
  sdl_testing::PixelBox boxOf(const engine::Label& l) const {
    const engine::Rect r = l.getBoundingBox();
    return {static_cast<int>(r.getMinX()), static_cast<int>(kHeight - r.getMaxY()), static_cast<int>(r.getMaxX()),
            static_cast<int>(kHeight - r.getMinY())};
  }
};

TEST_F(SdlLabels, TextIsDrawnInsideItsMeasuredBox) {
  auto scene = start();
  auto l = label("Hello");
  scene->addChild(l);
  h.frame();
  const sdl_testing::PixelBox box = boxOf(*l);
  const sdl_testing::PixelBox ink = sdl_testing::boundsOfNot(surface(), kBlack, 60);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.minX, box.minX - 1);
  EXPECT_LE(ink.maxX, box.maxX + 1);
  EXPECT_GE(ink.minY, box.minY - 1);
  EXPECT_LE(ink.maxY, box.maxY + 1);
  // Glyphs fill most of the measured width.
  EXPECT_GT(ink.maxX - ink.minX, (box.maxX - box.minX) * 8 / 10);
  EXPECT_FALSE(sdl_testing::boundsOf(surface(), kWhite, 10).empty());
}

TEST_F(SdlLabels, OutlineSurroundsAndShadowFollowsItsOffset) {
  auto scene = start();
  auto plain = label("Wq");
  scene->addChild(plain);
  h.frame();
  const sdl_testing::PixelBox bare = sdl_testing::boundsOf(surface(), kWhite, 60);

  plain->enableOutline({255, 0, 0, 255}, 3);
  plain->enableShadow({0, 0, 255, 255}, {8, -8}, 0);
  h.frame();
  const sdl_testing::PixelBox white = sdl_testing::boundsOf(surface(), kWhite, 60);
  const sdl_testing::PixelBox red = sdl_testing::boundsOf(surface(), kRed, 60);
  const sdl_testing::PixelBox blue = sdl_testing::boundsOf(surface(), kBlue, 60);
  ASSERT_FALSE(white.empty());
  ASSERT_FALSE(red.empty());
  ASSERT_FALSE(blue.empty());
  // The text stays where it was; the outline reaches about 3 px beyond it on every side.
  EXPECT_NEAR(white.minX, bare.minX, 1);
  EXPECT_NEAR(white.minY, bare.minY, 1);
  EXPECT_NEAR(red.minX, white.minX - 3, 1.5);
  EXPECT_NEAR(red.maxX, white.maxX + 3, 1.5);
  EXPECT_NEAR(red.minY, white.minY - 3, 1.5);
  EXPECT_NEAR(red.maxY, white.maxY + 3, 1.5);
  // The shadow (y up: -8 is down) lies right of and below the outlined text.
  EXPECT_NEAR(blue.maxX, red.maxX + 8, 1.5);
  EXPECT_NEAR(blue.maxY, red.maxY + 8, 1.5);
}

// Images decode once per file and a label's pixels render once per text, however often drawn.
TEST_F(SdlLabels, NothingIsLoadedOrRenderedPerFrame) {
  image("red.png", 20, 20, kRed);
  auto scene = start();
  for (int i = 0; i < 3; ++i) {
    auto s = engine::Sprite::create("red.png");
    s->setPosition(100.0f + 50.0f * static_cast<float>(i), 100);
    scene->addChild(s);
  }
  auto l = label("Score 10");
  scene->addChild(l);
  h.frames(30);
  EXPECT_EQ(backend->renderer().stats().imagesLoaded, 1u);
  EXPECT_EQ(backend->renderer().stats().textsRendered, 1u);
  l->setString("Score 20");
  h.frames(30);
  EXPECT_EQ(backend->renderer().stats().textsRendered, 2u);
  // A text no longer shown is dropped after a while of the engine's frames, when a frame is
  // drawn (frames without a change are not).
  h.frames(static_cast<int>(engine::sdl::SdlRenderer::kTextKeepFrames) + 60);
  l->setPositionX(l->getPositionX() + 1);
  h.frame();
  EXPECT_EQ(backend->renderer().stats().textsCached, 1u);
}

TEST_F(SdlRender, ScreenCaptureWritesTheFrameIntoTheWritableFolder) {
  image("red.png", 100, 100, kRed);
  auto scene = start();
  auto sprite = engine::Sprite::create("red.png");
  sprite->setPosition(100, 1036);  // near the top-left corner
  scene->addChild(sprite);
  bool called = false, ok = false;
  std::string written;
  engine::captureScreen("shot.png", [&](bool success, const std::string& path) {
    called = true;
    ok = success;
    written = path;
  });
  h.frame();
  EXPECT_FALSE(called) << "reported from inside the frame";
  h.frame();
  ASSERT_TRUE(called);
  EXPECT_TRUE(ok);
  EXPECT_EQ(written, h.writablePath() + "shot.png");
  SDL_Surface* shot = IMG_Load(written.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, kWidth);
  EXPECT_EQ(shot->h, kHeight);
  EXPECT_TRUE(near(sdl_testing::pixelAt(shot, 100, 100), kRed, 0));
  EXPECT_TRUE(near(sdl_testing::pixelAt(shot, 400, 600), kBlack, 0));
  SDL_FreeSurface(shot);
}

TEST_F(SdlRender, FailedCaptureIsReportedAsFailed) {
  start();
  bool called = false, ok = true;
  engine::captureScreen("no_such_folder/shot.png", [&](bool success, const std::string&) {
    called = true;
    ok = success;
  });
  h.frames(2);
  EXPECT_TRUE(called);
  EXPECT_FALSE(ok);
}

}  // namespace

// A software renderer keeps its output: a frame paints again only the pixels whose drawing
// changed, and the rest stands as it was.
TEST_F(SdlRender, OnlyThePartThatChangedIsPaintedAgain) {
  image("red.png", 100, 100, kRed);
  auto scene = start();
  auto moving = engine::Sprite::create("red.png");
  moving->setPosition(150, 150);
  scene->addChild(moving);
  auto still = engine::Sprite::create("red.png");
  still->setPosition(450, 800);
  scene->addChild(still);
  engine::sdl::SdlRenderer& r = backend->renderer();
  ASSERT_TRUE(r.keepsOutput());
  auto paintedNext = [&] {
    engine::Director::instance().setNeedsRedraw();
    h.frame();
    EXPECT_TRUE(r.takeDrawnFrame());
    return r.takeChangedArea();
  };
  auto same = [](SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
  EXPECT_TRUE(same(paintedNext(), SDL_Rect{0, 0, kWidth, kHeight}));  // the first frame is whole
  EXPECT_TRUE(engine::sdl::isEmpty(paintedNext()));                     // nothing changed
  moving->setPositionX(160);
  // The sprite's old and new places, 100..200 and 110..210 across, 100..200 up.
  EXPECT_TRUE(same(paintedNext(), SDL_Rect{100, kHeight - 200, 110, 100}));
  EXPECT_TRUE(near(at(105, 150), kBlack, 0));
  EXPECT_TRUE(near(at(205, 150), kRed, 0));
  EXPECT_TRUE(near(at(450, 800), kRed, 0));
  r.invalidate();
  EXPECT_TRUE(same(paintedNext(), SDL_Rect{0, 0, kWidth, kHeight}));
}
