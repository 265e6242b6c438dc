#pragma once

// Where the board's parts stand, in world units.
struct BoardLayout {
    static constexpr float kCameraSize = 11.0f;  // half the visible height
    static constexpr float kInnerHalfWidth = 5.5f;
    static constexpr float kFloorY = -6.3f;
    static constexpr float kWallTop = 4.6f;
    static constexpr float kWallThickness = 0.5f;
    static constexpr float kDeadY = 4.2f;
    static constexpr float kWarningBottom = 2.6f;
    static constexpr float kCloudY = 4.85f;
    static constexpr float kCameraY = -0.3f;
    static constexpr float kComboY = 3.0f;
    static constexpr float kHintY = -8.5f;  // the drop hint, under the container
};
