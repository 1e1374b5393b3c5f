#pragma once

// The host activity: the platform program that loads the game and offers what only it has (two
// of the ad networks, the exit dialog, connectivity, the share sheet). The game calls static
// methods of one host class, looked up by name and signature; the host answers later through the
// native callbacks (platform/host_callbacks.h).
//
// A method the host class lacks, or has with another signature, is skipped; a missing boolean
// method answers false. So is every method while no class is registered under the host class
// path setting.

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Signatures as the host's native-call interface spells them.
inline constexpr std::string_view kVoidSignature = "()V";
inline constexpr std::string_view kBoolSignature = "()Z";
inline constexpr std::string_view kVoidStringSignature = "(Ljava/lang/String;)V";

// One host class. Implementations answer on the engine's thread, inside the call; whatever they
// report later goes through the native callbacks, which may be called from any thread.
class HostActivity {
 public:
  virtual ~HostActivity() = default;
  virtual bool hasMethod(std::string_view name, std::string_view signature) const = 0;
  // Only called for a method that hasMethod() reported with the matching signature.
  virtual void callVoid(std::string_view name) = 0;
  virtual bool callBool(std::string_view name) = 0;
  virtual void callVoidString(std::string_view name, const std::string& argument) = 0;
};

// Makes `host` the class found under `classPath`; an empty path registers nothing. A later
// registration under the same path replaces the earlier one.
void registerHostClass(const std::string& classPath, std::shared_ptr<HostActivity> host);
// Forgets every registered class (tests; the end of the desktop program).
void unregisterHostClasses();
// The class registered under the host class path setting, or null.
HostActivity* findHostClass();

// Static calls on the host class, applying the skip and false rules above.
void callStaticVoid(std::string_view name);
bool callStaticBool(std::string_view name);
void callStaticVoidString(std::string_view name, const std::string& argument);

}  // namespace platform
