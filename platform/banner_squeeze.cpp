#include "platform/banner_squeeze.h"

#include <cmath>

#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"

namespace platform {
namespace {

constexpr float kFullHeight = 1.0f;

void onSceneChange(engine::SceneChange kind, engine::Scene* incoming, engine::Scene* outgoing) {
  // The first scene of a run starts at full height: the launch has just stored 1.
  if (kind == engine::SceneChange::Run) return;
  const float ratio = storedAdScaleRatio();
  const bool squeezed = ratio < kFullHeight;
  switch (kind) {
    case engine::SceneChange::Replace:
      // A replace with no scene running is a push: nothing goes out.
      if (outgoing) outgoing->setScaleY(kFullHeight);
      if (incoming && squeezed) incoming->setScaleY(ratio);
      break;
    case engine::SceneChange::Push:
      // The covered scene keeps whatever scale it had until it is shown again.
      if (incoming && squeezed) incoming->setScaleY(ratio);
      break;
    case engine::SceneChange::Pop:
      if (outgoing) outgoing->setScaleY(kFullHeight);
      if (incoming) incoming->setScaleY(squeezed ? ratio : kFullHeight);
      break;
    case engine::SceneChange::Run:
      break;
  }
}

}  // namespace

void installBannerSqueeze() { engine::Director::instance().setSceneChangeHook(onSceneChange); }

float storedAdScaleRatio() {
  auto& store = engine::KeyValueStore::instance();
  if (!store.contents().contains("AdScaleRatio")) return kFullHeight;
  const float ratio = store.getFloat("AdScaleRatio");
  if (!std::isfinite(ratio) || ratio <= 0) {
    engine::log("AdScaleRatio %f is no scale; the scenes stay at full height", static_cast<double>(ratio));
    return kFullHeight;
  }
  return ratio;
}

}  // namespace platform
