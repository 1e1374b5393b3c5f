// A steady-state frame allocates nothing on the heap, also while a finger drags.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/support/harness.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation made while `counting` is on; otherwise plain malloc/free. The
// sanitizer build keeps its own allocator (which checks new/delete pairs for the whole suite),
// so the count is taken by the plain build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCounting = false;
#else
constexpr bool kCounting = true;
// These forward to malloc and free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

namespace {

using namespace engine;
using testing_support::Harness;

class Ticker : public Node {
 public:
  int ticks = 0;
  void update(float) override { ++ticks; }
};

TEST(FrameAllocations, ASteadyStateFrameAllocatesNothing) {
  if (!kCounting) GTEST_SKIP() << "allocations are counted in the plain build";
  Harness h({.fixtureResources = true});
  h.addImage("card.png", 80, 110);
  auto scene = Scene::create();
  for (int i = 0; i < 40; ++i) {
    auto s = Sprite::create("card.png");
    s->setPosition(static_cast<float>(i * 15), 300);
    s->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, {0, 100}), MoveBy::create(0.5f, {0, -100}),
                          CallFunc::create([] {})})));
    s->runAction(RepeatForever::create(RotateBy::create(3, 360)));
    s->runAction(RepeatForever::create(
        Sequence::create({EaseBackOut::create(ScaleTo::create(0.2f, 1.2f)), FadeTo::create(0.2f, 128),
                          DelayTime::create(0.1f), FadeTo::create(0, 255), ScaleTo::create(0, 1)})));
    scene->addChild(s, i % 3);
  }
  auto ticker = std::make_shared<Ticker>();
  scene->addChild(ticker);
  ticker->scheduleUpdate();
  int timerCalls = 0;
  ticker->schedule([&](float) { ++timerCalls; }, 0.1f, "tick");
  ticker->schedule([&](float) { ++timerCalls; }, "every frame");
  scene->addChild(Label::createWithTTF("Score: 0", "font.ttf", 40));
  h.startScene(scene);
  h.advance(2);  // warm up: every container has grown to its size

  allocations = 0;
  counting = true;
  h.advance(3);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(ticker->ticks, 300);
  EXPECT_GT(timerCalls, 180);
  EXPECT_EQ(h.renderer().lastFrame().textures, 40u);
}

// One touch move a frame, served to both kinds of listener: an all-at-once listener that moves a
// card to the touch and a one-by-one listener that claims the touch without swallowing it.
TEST(FrameAllocations, ADragAllocatesNothing) {
  if (!kCounting) GTEST_SKIP() << "allocations are counted in the plain build";
  Harness h({.fixtureResources = true});
  h.addImage("card.png", 80, 110);
  auto scene = Scene::create();
  auto card = Sprite::create("card.png");
  card->setPosition(100, 300);
  scene->addChild(card);
  int claimedMoves = 0;
  auto claim = TouchOneByOneListener::create();
  claim->onTouchBegan = [](const Touch&) { return true; };
  claim->onTouchMoved = [&](const Touch&) { ++claimedMoves; };
  scene->addEventListener(claim);
  auto drag = TouchAllAtOnceListener::create();
  drag->onTouchesMoved = [&](const TouchList& touches) { card->setPosition(touches.back().location); };
  scene->addEventListener(drag);
  h.startScene(scene);
  h.touchDown(100, 300);
  for (int i = 0; i < 10; ++i) {  // warm up: the input's lists have grown
    h.touchMove(100, static_cast<float>(300 + i));
    h.frame();
  }

  allocations = 0;
  counting = true;
  for (int i = 0; i < 120; ++i) {
    h.touchMove(static_cast<float>(100 + i), 300);
    h.frame();
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(claimedMoves, 130);
  EXPECT_EQ(card->getPosition().x, 219);
}

}  // namespace
