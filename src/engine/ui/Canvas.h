#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ombrix::Engine {
class DrawContext;
class SceneObject;
struct Affine2D;
}  // namespace Ombrix::Engine

namespace Ombrix::Engine::UI {

class CanvasScaler;
class RectTransform;

// The root of a screen-space UI. It covers the logical screen: its rect is the screen size divided by the
// scale of the CanvasScaler on its object (canvas units), and its world space is logical pixels with the
// origin at the bottom-left, y up. The whole hierarchy below is drawn in one screen-space pass ordered by
// `sortingLayer` and `sortingOrder` like a renderer, in hierarchy order within (later siblings over
// earlier ones). Canvases also run the pointer handling of the UI (EventSystem), once per frame.
// A canvas below another canvas is drawn as part of it. Keep the canvas object at the root of its scene.
class Canvas : public Component {
public:
    ~Canvas() override;

    const std::string& sortingLayer() const { return sortingLayer_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSorting(std::string layer, int order);

    RectTransform* rectTransform() const;
    CanvasScaler* scaler() const;
    // Canvas units per logical pixel, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    bool isRootCanvas() const;

    // Places the canvas over the screen and lays out its tree (done before drawing and pointer tests).
    void UpdateLayout();
    // The same, at most once a frame (pointer tests; setters place what they change at once anyway).
    void EnsureLayout();
    // Draws the tree (the canvas's screen pass calls it).
    void Draw(DrawContext& context);

    // The model that maps an object's local coordinates (y flipped to the context's y down) to the screen.
    static Affine2D ScreenModel(const SceneObject& object);

    // The logical screen every canvas covers: the engine's logical size unless set (tests, previews).
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 size);
    // Logical screen pixels (y down) to canvas world coordinates (y up) and back.
    static Vector2 ScreenToWorld(Vector2 screen);
    static Vector2 WorldToScreen(Vector2 world);

    // Enabled root canvases in drawing order, back to front.
    static std::vector<Canvas*> RootCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Register();
    void Unregister();
    void DrawTree(DrawContext& context, SceneObject& object, float alpha);

    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    int layerId_ = 0;
    int64_t laidOutFrame_ = -1;
    // What the last layout saw: while all of it holds, placing the tree again changes nothing.
    struct LayoutSeen {
        uint64_t sizes = 0;
        uint64_t hierarchy = 0;
        unsigned rootVersion = 0;
        Vector2 screen;
        float scaleFactor = 0.0f;
        bool operator==(const LayoutSeen&) const = default;
    };
    LayoutSeen Seen() const;
    LayoutSeen laidOutSeen_;
};

}  // namespace Ombrix::Engine::UI
