#pragma once

#include "engine/core/Component.h"

namespace Ombrix::Engine::UI {

// Clips the drawing of everything below its object to the object's rect, and the pointer tests with it
// (a scroll view's viewport). Clips nest by intersecting; on turned elements the clip is the bounding box.
class RectMask : public Component {};

}  // namespace Ombrix::Engine::UI
