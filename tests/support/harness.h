#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/key_value_store.h"
#include "engine/message_box.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace testing_support {

// Drives the engine headless: a fresh temporary writable folder (removed afterwards), the
// headless backend, an in-memory key-value store, fixed clocks and random sources, and every
// log line recorded. Frames are 1/60 s; input goes in at design coordinates and is delivered at
// the start of the next frame.
//
//   Harness h;
//   h.startScene(MyLayer::createScene());
//   h.tap(320, 568);
//   h.advance(0.5);
//   EXPECT_TRUE(h.findByName("popup"));
class Harness {
 public:
  struct Options {
    // Where images, fonts and particle descriptions are looked up by name.
    std::string resourceRoot = KARDOVANE_RESOURCE_DIR;
    engine::Size frameSize{640, 1136};
    // Look resources up in a fresh folder of the harness's own instead, filled by addImage().
    bool fixtureResources = false;
    // The wall clock stands at this time (ms since the epoch) until a test moves it; the
    // calendar breaks it down in UTC, so no test depends on the machine's time zone.
    int64_t clockMs = kDefaultClockMs;
    // The seed of the shared generators (tests that need exact draws script them instead).
    uint32_t seed = 1;
  };
  // 2026-03-02 10:00:00 UTC, a Monday.
  static constexpr int64_t kDefaultClockMs = 1772445600000;
  using AppFactory = std::function<std::unique_ptr<engine::Application>()>;

  Harness();
  explicit Harness(Options options);
  virtual ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // --- Starting -------------------------------------------------------------------------------
  // Runs the scene as the first scene (at once, before any frame).
  void startScene(engine::ScenePtr scene);
  // Makes the application through the factory and launches it; false when launching failed.
  bool startApp(const AppFactory& factory);
  // For a second run within a test: no scene, no input, action or timer pending, the engine's
  // time at 0 and the view as at the start. The folders, the store, the clocks and what was
  // recorded stay.
  void startOver();
  engine::Application* app() const { return app_.get(); }
  const std::string& writablePath() const { return writable_; }
  // With fixtureResources: writes a PNG of that size under that name into the resource folder.
  void addImage(const std::string& name, int width, int height);
  // Writes any file into the resource folder (fixtureResources only).
  void addResource(const std::string& name, const std::string& bytes);

  // --- Time -----------------------------------------------------------------------------------
  void frame();
  // Whole frames covering at least `seconds`.
  void advance(double seconds);
  void frames(int count);

  // --- Input (design coordinates) -------------------------------------------------------------
  // Down in one frame, up in the next.
  void tap(float x, float y);
  void tap(engine::Vec2 p) { tap(p.x, p.y); }
  // Down, `steps` moves spread over as many frames, up.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 8);
  // Queue only; the next frame() delivers.
  void touchDown(float x, float y, int id = 0);
  void touchMove(float x, float y, int id = 0);
  void touchUp(float x, float y, int id = 0);
  // Turns the mouse wheel over the point (positive away from the user) and runs a frame.
  void wheel(float x, float y, float notches);
  // Releases the back key and runs a frame.
  void back();
  void keyRelease(int code);

  // --- Looking ------------------------------------------------------------------------------
  engine::Scene* runningScene() const;
  size_t stackDepth() const;
  // The first layer of the running scene when it is a T and no fade runs; none otherwise.
  template <class T>
  T* shownLayer() const {
    engine::Scene* scene = runningScene();
    if (!scene || scene->getChildren().empty() || engine::Director::instance().isInTransition()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front().get());
  }
  // Frames until a T is shown, at most `seconds`.
  template <class T>
  T* waitForLayer(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (T* layer = shownLayer<T>()) return layer;
      frame();
    }
    return shownLayer<T>();
  }
  // Frames until any layer of the running scene is a T and no fade runs, at most `seconds`.
  template <class T>
  T* showingLayer(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i, frame()) {
      if (engine::Director::instance().isInTransition()) continue;
      for (const engine::NodePtr& child : runningScene()->getChildren())
        if (auto* t = dynamic_cast<T*>(child.get())) return t;
    }
    return nullptr;
  }
  // Depth-first over the running scene (or `root`), in child order.
  std::vector<engine::NodePtr> findAll(const std::function<bool(const engine::Node&)>& match,
                                       engine::Node* root = nullptr) const;
  engine::NodePtr findByName(const std::string& name, engine::Node* root = nullptr) const;
  engine::NodePtr findByTag(int tag, engine::Node* root = nullptr) const;
  engine::NodePtr findByTexture(const std::string& file, engine::Node* root = nullptr) const;
  engine::NodePtr findByText(const std::string& text, engine::Node* root = nullptr) const;

  // --- Records --------------------------------------------------------------------------------
  const std::vector<std::string>& logs() const { return logs_; }
  engine::RecordingAudio& audio() { return *audio_; }
  // The effects played, in order.
  std::vector<std::string> sounds() const { return audio_->effectsPlayed(); }
  const std::vector<engine::MessageBox::Shown>& messageBoxes() const;
  const std::vector<std::string>& links() const;
  bool logged(const std::string& part) const;
  engine::headless::CountingRenderer& renderer() { return backend_->renderer(); }

  // --- Stored state ---------------------------------------------------------------------------
  engine::KeyValueStore& store() const;
  std::optional<std::string> readWritableFile(const std::string& name) const;
  bool writableFileExists(const std::string& name) const;

 private:
  void setUp(const Options& options);
  void resetServices(const Options& options);

  void setUpView();

  std::unique_ptr<engine::headless::HeadlessBackend> backend_;
  engine::Size frameSize_;
  std::unique_ptr<engine::Application> app_;
  std::string writable_;
  std::string fixtureRoot_;
  std::string previousWritable_;
  bool ownsWritable_ = false;  // made here, removed at the end
  std::string previousResources_;
  std::vector<std::string> logs_;
  engine::RecordingAudio* audio_ = nullptr;
};

}  // namespace testing_support
