#include "app/before_save.h"

#include <utility>

namespace app {
namespace {
std::function<void()>& hookSlot() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void setBeforeSaveHook(std::function<void()> hook) { hookSlot() = std::move(hook); }

void runBeforeSaveHook() {
  // A copy: the hook may replace itself.
  std::function<void()> hook = hookSlot();
  if (hook) hook();
}

}  // namespace app
