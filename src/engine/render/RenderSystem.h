#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Image.h"
#include "engine/render/PictureCache.h"

namespace Ombrix::Engine {

class Camera;
class RenderTexture;
class Renderer2D;

// How RenderToTexture draws.
struct OffscreenOptions {
    // Only this camera; null for every active camera in depth order.
    const Camera* camera = nullptr;
    // Fill with each camera's background colour (when its clear flags say so); else only `clearColor`.
    bool cameraBackground = true;
    Color clearColor = Color::Clear();
    // Draw the screen-space renderers and layers too (scaled to the target).
    bool screenLayers = false;
};

// Draws a frame: clears, draws every camera's view of the loaded scenes (world renderers and world layers),
// then the screen-space renderers and layers, then shows it (window) or keeps it (headless surface).
// Order within a pass: sorting layer, then order in layer, then hierarchy order (depth first, scenes in
// load order); a registered layer counts after the renderers of its sorting layer and order.
class RenderSystem {
public:
    using DrawCallback = std::function<void(DrawContext&)>;

    static RenderSystem& Get();

    // A renderer exists (the engine draws).
    bool IsReady() const;
    void DrawFrame();

    // The last frame as a PNG; the same frame always gives the same bytes.
    bool SaveScreenshot(const std::string& path);
    // The last frame's pixels at the logical size; empty when nothing is drawn.
    Image ReadScreenPixels();
    // Draws the scene into an off-screen picture; false when nothing can be drawn.
    bool RenderToTexture(RenderTexture& target, const OffscreenOptions& options = {});

    // Sorting layer names, back to front. "Default" is added at the front when missing.
    void SetSortingLayers(std::vector<std::string> backToFront);
    const std::vector<std::string>& sortingLayers() const { return layers_; }
    int SortingLayerIndex(const std::string& name);

    // A drawing callback in a space, ordered like a renderer with that sorting layer and order. World
    // layers are drawn by the cameras that see `objectLayer`. Returns an id for RemoveLayer.
    int AddLayer(DrawSpace space, const std::string& sortingLayer, int order, DrawCallback draw,
                 int objectLayer = 0);
    void RemoveLayer(int id);
    // Forgets every registered layer (engine shutdown: their callbacks belong to the scenes just gone).
    void ClearLayers();

    // Behind everything: letterbox bars, and the whole frame when there is no camera.
    Color clearColor = Color::FromHex(0x101018);

    struct Stats {
        int cameras = 0;
        int renderers = 0;
        int drawCalls = 0;
        // Image copies the software renderer's screen took directly, not through SDL.
        int directCopies = 0;
    };
    const Stats& lastFrame() const { return stats_; }
    // Texts rendered into textures since start; unchanged texts are drawn from the cache.
    int64_t textRenders() const;

private:
    RenderSystem();

    struct Layer {
        int id;
        DrawSpace space;
        std::string sortingLayer;
        int order;
        int objectLayer;
        DrawCallback draw;
        bool removed = false;
    };
    struct Item {
        Renderer2D* renderer;  // or null for a layer
        const Layer* layer;
        int sortingIndex;
        int order;
        int sequence;
        int objectLayer;
    };

    void Collect();
    void DrawPasses(int width, int height, const std::vector<Camera*>& cameras, bool cameraBackground,
                    bool screenLayers);
    // A camera's fill of the whole target (`width` x `height` target units) before its items.
    struct Backdrop {
        bool fill = false;
        Color color;
        int width = 0, height = 0;
    };
    void DrawItems(DrawContext& dc, const std::vector<Item>& items, const Camera* camera,
                   const Backdrop& backdrop);
    static bool IsStatic(const Item& item);
    // Static art side by side in the draw order, from one picture (the index-th such run of the pass).
    // Where a piece of static art lies, in the context's target units.
    static void ArtBox(DrawContext& dc, const Item& item, Vector2& lo, Vector2& hi);
    void DrawStaticRun(DrawContext& dc, const std::vector<const Item*>& run, size_t index, Color under);

    std::vector<std::string> layers_;
    std::unordered_map<std::string, int> layerIndex_;
    std::unordered_set<std::string> unknownLayers_;
    std::map<int, Layer> customLayers_;  // stable addresses while a pass draws
    bool drawing_ = false;
    int nextLayerId_ = 1;
    std::vector<Item> world_;
    std::vector<Item> screen_;
    Stats stats_;
    std::vector<PictureCache> runPictures_;
    std::vector<uint32_t> runKey_;
    std::vector<Affine2D> runModels_;
};

}  // namespace Ombrix::Engine
