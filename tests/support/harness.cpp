/*
 * Runs the engine without a window for one test at a time, on process-wide singletons such as the
 * director, clock, random source, file paths and audio. Setup points them at a temporary folder
 * and fixed sources, and the destructor hands them back, so two harnesses alive at once would
 * disturb each other. Input calls only queue events; running a frame lets the director's main loop
 * take them in. The search helpers then read the node tree of the running scene, and the log
 * helper reads the lines caught by the sink.
 */
#include "tests/support/harness.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/backend/headless/png_file.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/key_value_store.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/url_opener.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace testing_support {

using engine::Director;
using engine::InputEvent;

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) { setUp(options); }

void Harness::setUp(const Options& options) {
  Director::instance().reset();
  engine::TextureCache::instance().clear();
  // The sink keeps a pointer to this harness, which is why the class can't be copied and the
  // destructor has to take the sink out. A line "ready" with tag "ads" is stored as "[ads] ready",
  // and without a tag as "ready".
  engine::setLogSink([this](std::string_view tag, std::string_view line) {
    logs_.emplace_back(tag.empty() ? std::string(line) : "[" + std::string(tag) + "] " + std::string(line));
  });

  std::string pattern = (std::filesystem::temp_directory_path() / "kardovane-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards. On
  // failure the shared temp folder is used and the flag stays false, which keeps the destructor
  // from deleting that folder.
  ownsWritable_ = ::mkdtemp(pattern.data()) != nullptr;
  writable_ = ownsWritable_ ? pattern + "/" : std::filesystem::temp_directory_path().string() + "/";
  auto& files = engine::FileUtils::instance();
  // Both old paths are read before either is replaced, since the destructor restores from these
  // copies.
  previousWritable_ = files.writablePath();
  previousResources_ = files.resourceRoot();
  files.setWritablePath(writable_);
  if (options.fixtureResources) {
    fixtureRoot_ = writable_ + "resources/";
    std::filesystem::create_directories(fixtureRoot_);
    files.setResourceRoot(fixtureRoot_);
  } else {
    files.setResourceRoot(options.resourceRoot);
  }
  engine::KeyValueStore::instance().openInMemory();
  resetServices(options);

  backend_ = std::make_unique<engine::headless::HeadlessBackend>();
  frameSize_ = options.frameSize;
  setUpView();
}

void Harness::setUpView() {
  Director::instance().getView().setFrameSize(frameSize_);
  Director::instance().getView().setDesignResolutionSize(engine::kDesignSize, engine::ResolutionPolicy::FixedWidth);
}

// The application object is kept; a later startApp() replaces it.
void Harness::startOver() {
  Director::instance().reset();
  setUpView();
}

void Harness::resetServices(const Options& options) {
  auto& clock = engine::Clock::instance();
  clock.reset();
  clock.fixTime(options.clockMs);
  // Whole seconds go to gmtime_r, so the default 1772445600000 becomes 1772445600 and reads
  // 10:00:00 whatever the local time zone.
  clock.setCalendar([](int64_t ms) {
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
  });
  engine::Random::instance().reset();
  engine::Random::instance().seed(options.seed);
  // Sounds are stamped with the engine's own running time, in milliseconds.
  auto audio = std::make_unique<engine::RecordingAudio>(
      [] { return Director::instance().getTotalTicks() * 1000 / engine::kTicksPerSecond; });
  // Ownership moves to the audio engine on the next line, so the plain pointer has to be taken
  // first. It serves audio() and sounds() until another backend is installed.
  audio_ = audio.get();
  engine::AudioEngine::install(std::move(audio));
  engine::MessageBox::reset();
  engine::UrlOpener::reset();
}

const std::vector<engine::MessageBox::Shown>& Harness::messageBoxes() const { return engine::MessageBox::shown(); }

const std::vector<std::string>& Harness::links() const { return engine::UrlOpener::opened(); }

engine::KeyValueStore& Harness::store() const { return engine::KeyValueStore::instance(); }

Harness::~Harness() {
  // Scenes go first: their destructors may still log or touch the folders.
  Director::instance().reset();
  app_.reset();
  // Run again because destroying the application may itself touch the director.
  Director::instance().reset();
  engine::TextureCache::instance().clear();
  backend_.reset();
  engine::KeyValueStore::instance().openInMemory();
  engine::AudioEngine::install(nullptr);
  engine::MessageBox::reset();
  engine::UrlOpener::reset();
  engine::Clock::instance().reset();
  engine::Random::instance().reset();
  auto& files = engine::FileUtils::instance();
  files.setResourceRoot(previousResources_);
  // With an error code these filesystem calls report failure instead of throwing, and an exception
  // leaving a destructor would end the test program.
  std::error_code ec;
  // Setting a folder creates it: one an earlier test has removed stays removed.
  if (!previousWritable_.empty() && std::filesystem::is_directory(previousWritable_, ec)) {
    files.setWritablePath(previousWritable_);
  }
  // Must happen before logs_ is destroyed, as the sink writes into it.
  engine::resetLogSink();
  // The fixture resource folder lies inside this one and goes with it.
  if (ownsWritable_) std::filesystem::remove_all(writable_, ec);
}

void Harness::addImage(const std::string& name, int width, int height) {
  addResource(name, engine::headless::encodeFlatPng(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 128));
}

void Harness::addResource(const std::string& name, const std::string& bytes) {
  // The root is empty unless fixtureResources was set. The failure is non-fatal, so the test
  // carries on, and returning here avoids writing to a path made of the bare name.
  if (fixtureRoot_.empty()) {
    ADD_FAILURE() << "addResource needs Options::fixtureResources";
    return;
  }
  engine::FileUtils::writeFileAtomic(fixtureRoot_ + name, bytes);
}

void Harness::startScene(engine::ScenePtr scene) { Director::instance().runWithScene(std::move(scene)); }

// An empty factory or a null result gives false. An application whose launch failed stays in app_
// and is still reachable through app().
bool Harness::startApp(const AppFactory& factory) {
  app_ = factory ? factory() : nullptr;
  return app_ && app_->applicationDidFinishLaunching();
}

// --- Time ---------------------------------------------------------------------------------------

void Harness::frame() { Director::instance().mainLoop(); }

void Harness::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

void Harness::advance(double seconds) {
  double perFrame = Director::instance().getAnimationInterval();
  // Rounds up to whole frames: 0.51 s at 1/60 s is 30.6, so 31 frames run. The small subtraction
  // stops a quotient a hair above 30 from costing an extra frame; zero seconds runs none.
  frames(static_cast<int>(std::ceil(seconds / perFrame - 1e-9)));
}

// --- Input --------------------------------------------------------------------------------------

void Harness::touchDown(float x, float y, int id) {
  Director::instance().queueInput({InputEvent::Kind::TouchDown, id, {x, y}});
}
void Harness::touchMove(float x, float y, int id) {
  Director::instance().queueInput({InputEvent::Kind::TouchMove, id, {x, y}});
}
void Harness::touchUp(float x, float y, int id) {
  Director::instance().queueInput({InputEvent::Kind::TouchUp, id, {x, y}});
}
void Harness::keyRelease(int code) { Director::instance().queueInput({InputEvent::Kind::KeyRelease, code, {}}); }

void Harness::tap(float x, float y) {
  touchDown(x, y);
  frame();
  touchUp(x, y);
  frame();
}

void Harness::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  touchDown(from.x, from.y);
  frame();
  // At least one move is sent, even for zero steps. From x 0 to 80 in 8 steps the moves land on
  // 10, 20 and so on to 80, and the whole drag takes 10 frames.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    frame();
  }
  touchUp(to.x, to.y);
  frame();
}

void Harness::wheel(float x, float y, float notches) {
  Director::instance().queueInput({InputEvent::Kind::Wheel, 0, {x, y}, notches});
  frame();
}

void Harness::back() {
  keyRelease(engine::kKeyBack);
  frame();
}

// --- Looking ------------------------------------------------------------------------------------

engine::Scene* Harness::runningScene() const { return Director::instance().getRunningScene(); }

size_t Harness::stackDepth() const { return Director::instance().getStackDepth(); }

namespace {
// A parent is listed before its children, and the starting node itself is not tested. The match
// must not add or remove children, because the child list is being iterated.
void walk(engine::Node* node, const std::function<bool(const engine::Node&)>& match,
          std::vector<engine::NodePtr>& out) {
  for (const engine::NodePtr& child : node->getChildren()) {
    if (match(*child)) out.push_back(child);
    walk(child.get(), match, out);
  }
}
}  // namespace

std::vector<engine::NodePtr> Harness::findAll(const std::function<bool(const engine::Node&)>& match,
                                              engine::Node* root) const {
  std::vector<engine::NodePtr> out;
  // With no root and no running scene the result is empty.
  if (!root) root = runningScene();
  if (root) walk(root, match, out);
  return out;
}

engine::NodePtr Harness::findByName(const std::string& name, engine::Node* root) const {
  auto all = findAll([&](const engine::Node& n) { return n.getName() == name; }, root);
  return all.empty() ? nullptr : all.front();
}

engine::NodePtr Harness::findByTag(int tag, engine::Node* root) const {
  auto all = findAll([&](const engine::Node& n) { return n.getTag() == tag; }, root);
  return all.empty() ? nullptr : all.front();
}

engine::NodePtr Harness::findByTexture(const std::string& file, engine::Node* root) const {
  auto all = findAll([&](const engine::Node& n) { return n.describeTexture() == file; }, root);
  return all.empty() ? nullptr : all.front();
}

engine::NodePtr Harness::findByText(const std::string& text, engine::Node* root) const {
  auto all = findAll([&](const engine::Node& n) { return n.describeText() == text; }, root);
  return all.empty() ? nullptr : all.front();
}

// The tag prefix is searched too, so "[ads]" finds lines by tag. This matches part of a line,
// while findByText() needs the whole text.
bool Harness::logged(const std::string& part) const {
  for (const std::string& l : logs_) {
    if (l.find(part) != std::string::npos) return true;
  }
  return false;
}

// --- Stored state -------------------------------------------------------------------------------

std::optional<std::string> Harness::readWritableFile(const std::string& name) const {
  // writable_ ends in a slash, so the name is appended as it is.
  return engine::FileUtils::readFile(writable_ + name);
}

bool Harness::writableFileExists(const std::string& name) const {
  return engine::FileUtils::isFileExist(writable_ + name);
}

}  // namespace testing_support
