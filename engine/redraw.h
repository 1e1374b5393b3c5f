#pragma once

namespace engine {

// Whether the next frame's picture may differ from the one drawn last. Everything that changes
// what a frame shows raises it: a node's visible properties, the tree, scene changes and fades,
// the view's size, a new renderer, a screen capture, the host's own overlays (through
// Director::setNeedsRedraw) and the window being shown again. The director draws a frame only
// while it is raised and lowers it when it draws; a frame without a change is neither drawn nor
// presented. A plain flag, so that a setter pays one store for it.
namespace redraw_detail {
inline bool pending = true;
}  // namespace redraw_detail

inline void markRedraw() { redraw_detail::pending = true; }
inline bool isRedrawPending() { return redraw_detail::pending; }

}  // namespace engine
