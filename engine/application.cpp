/*
 * Keeps the one application object in a plain pointer: construction registers it, a second one
 * made while it is registered aborts the process, and destruction clears it.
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

}  // namespace engine
