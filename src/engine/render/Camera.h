#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Affine2D.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine {

enum class CameraClear { SolidColor, Nothing };

// An orthographic 2D camera centred on its object's position (its rotation is not used). It shows
// `orthographicSize` world units above and below its centre, over the whole logical screen. Screen points
// are logical pixels with the origin at the top-left and y down, as Input reports them.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // Half the visible height, in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromHex(0x2B2D42);
    CameraClear clearFlags = CameraClear::SolidColor;
    // Bits of the object layers drawn (bit n = layer n).
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Cameras draw from the lowest depth up.
    float depth = 0.0f;

    // The first active camera tagged "MainCamera", else the first active camera; null when there is none.
    static Camera* main();
    // Active cameras in drawing order (depth, then creation).
    static std::vector<Camera*> AllActive();

    // Logical screen size and its width over height.
    static int pixelWidth();
    static int pixelHeight();
    static float aspect();
    float worldHeight() const { return 2.0f * orthographicSize; }
    float worldWidth() const { return worldHeight() * aspect(); }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World units to the drawing units of a target of this size (the screen, or a render texture).
    Affine2D WorldToTarget(int width, int height) const;
};

}  // namespace Ombrix::Engine
