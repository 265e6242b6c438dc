#pragma once

#include "engine/core/Math.h"

class AimedFruit;
namespace Ombrix::Engine {
class Camera;
}

// The finger on the board: down and moving aim the waiting fruit, lifted lets it go. A touch that began
// over the UI is ignored until it is lifted.
class BoardAim {
public:
    bool isTouchEnd = false;
    bool isPointerUIClick = false;
    Ombrix::Engine::Vector3 touchPosition;

    // Reads this frame's pointer, moving `aimed`; true when the finger was lifted with a fruit to release.
    bool ReadPointer(AimedFruit& aimed, Ombrix::Engine::Camera* camera);

private:
    // The aimed fruit follows the touch; true when the touch ended with a fruit to release.
    bool MoveFruit(AimedFruit& aimed);
};
