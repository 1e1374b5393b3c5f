/*
 * Publishes the one live application through a file-level pointer and turns its cover bits into
 * background and foreground hooks, called only when the mask leaves zero or returns to it.
 */
#include "engine/application.h"

#include <cstdlib>

#include "engine/log.h"

namespace engine {
namespace {
Application* current = nullptr;
}

Application::Application() {
  if (current) {
    log("a second application object was made; the process keeps one");
    std::abort();
  }
  current = this;
}

Application::~Application() {
  if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

void Application::cover(Cover why) {
  const uint8_t before = covers_;
  covers_ |= static_cast<uint8_t>(why);
  if (before == 0 && covers_ != 0) applicationDidEnterBackground();
}

void Application::uncover(Cover why) {
  // Without the bit test, a repeated uncover would call the foreground hook again.
  if (why == Cover::Ending || !isCoveredBy(why)) return;
  covers_ &= static_cast<uint8_t>(~static_cast<uint8_t>(why));
  if (covers_ == 0) applicationWillEnterForeground();
}

}  // namespace engine
