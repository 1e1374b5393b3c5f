#pragma once

#include <cstdint>

namespace engine {

// What the drawing surface is asked to have.
struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8;
  int depth = 24, stencil = 8;
};

// The application object: one instance, owned by the entry point for the life of the process.
// The backend calls these hooks; the launch hook sets up the view and runs the first scene.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The single instance, or null before one is made.
  static Application* getInstance();

  // False stops the start-up.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
  virtual SurfaceAttributes surfaceAttributes() const { return {}; }

  // What keeps the application off the screen. Its window and a screen of the host over it (a
  // full-window ad) may cover it at once: the first cover sends it to the background, and only
  // when the last one goes does it return to the foreground, so neither brings the game back
  // while the other still hides it. `Ending` never goes: an application about to end is sent
  // to the background (it saves) unless a cover has already sent it there, and nothing has run
  // since.
  enum class Cover : uint8_t { Window = 1, HostScreen = 2, Ending = 4 };
  void cover(Cover why);
  void uncover(Cover why);
  bool isCovered() const { return covers_ != 0; }
  bool isCoveredBy(Cover why) const { return (covers_ & static_cast<uint8_t>(why)) != 0; }

 private:
  uint8_t covers_ = 0;
};

}  // namespace engine
