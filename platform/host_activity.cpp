/*
 * Keeps a map from class path to host object and turns calls by name into calls on the host
 * registered under the path in the settings. Each call looks the class up afresh and checks name
 * and signature first, so registering, replacing or clearing a class takes effect from the next
 * call. The map shares ownership of its hosts and has no lock.
 */
#include "platform/host_activity.h"

#include <map>
#include <utility>

#include "platform/platform_settings.h"

namespace platform {
namespace {

std::map<std::string, std::shared_ptr<HostActivity>>& classes() {
  static std::map<std::string, std::shared_ptr<HostActivity>> registered;
  return registered;
}

// The host class, when it has the method with this signature.
HostActivity* withMethod(std::string_view name, std::string_view signature) {
  HostActivity* host = findHostClass();
  return host && host->hasMethod(name, signature) ? host : nullptr;
}

}  // namespace

void registerHostClass(const std::string& classPath, std::shared_ptr<HostActivity> host) {
  if (classPath.empty()) return;
  classes()[classPath] = std::move(host);
}

void unregisterHostClasses() { classes().clear(); }

// The pointer is borrowed from the map: replacing or clearing the entry may destroy the host, so
// it is not to be kept.
HostActivity* findHostClass() {
  const std::string& path = settings().hostClassPath;
  if (path.empty()) return nullptr;
  auto it = classes().find(path);
  return it == classes().end() ? nullptr : it->second.get();
}

void callStaticVoid(std::string_view name) {
  if (HostActivity* host = withMethod(name, kVoidSignature)) host->callVoid(name);
}

bool callStaticBool(std::string_view name) {
  HostActivity* host = withMethod(name, kBoolSignature);
  return host && host->callBool(name);
}

void callStaticVoidString(std::string_view name, const std::string& argument) {
  if (HostActivity* host = withMethod(name, kVoidStringSignature)) host->callVoidString(name, argument);
}

}  // namespace platform
