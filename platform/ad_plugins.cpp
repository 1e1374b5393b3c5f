/*
 * Holds one process-wide set of plug-ins, empty until installed; a later install replaces the
 * whole set.
 */
#include "platform/ad_plugins.h"

#include <utility>

namespace platform {
namespace {

AdPlugins& installed() {
  static AdPlugins plugins;
  return plugins;
}

}  // namespace

void installAdPlugins(AdPlugins plugins) { installed() = std::move(plugins); }

const AdPlugins& adPlugins() { return installed(); }

}  // namespace platform
