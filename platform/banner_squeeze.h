#pragma once

// The banner squeeze across scene changes. While a banner is up the running scene is squeezed
// vertically (about its top edge) to the ratio stored under "AdScaleRatio"; every replace, push
// and pop hands that scale on:
//   replace: the outgoing scene back to 1, the incoming one to the ratio when it is below 1;
//   push:    the pushed scene to the ratio when it is below 1, the covered one unchanged;
//   pop:     the outgoing scene back to 1, the uncovered one to the ratio below 1, else 1.

namespace platform {

// Hooks the rules into the director's scene changes (the ad mediation's set-up does it; calling
// it again is harmless).
void installBannerSqueeze();

// The stored "AdScaleRatio"; 1 when it is missing or not a usable scale (not finite, or 0 or
// below; logged).
float storedAdScaleRatio();

}  // namespace platform
