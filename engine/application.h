#pragma once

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
};

}  // namespace engine
