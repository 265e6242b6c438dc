/*
 * Turns the loaded scenes and the registered callbacks into pictures on the screen or in a
 * texture. DrawFrame and RenderToTexture choose a target and clear it, then share DrawPasses,
 * which has Collect build the sorted world and screen lists and DrawItems draw them, the world
 * list once per camera. Neighbouring static art takes a side path through DrawStaticRun and its
 * cached pictures. The lists hold plain pointers and are valid for one pass, so drawing_ guards
 * them: while it is set, layers are marked instead of erased and RenderToTexture refuses to run.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <bit>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/backend/RenderDevice.h"
#include "engine/render/backend/SoftwareBlit.h"

namespace Ombrix::Engine {

namespace {
// Visits parents before children and siblings in order, which is what gives Collect its hierarchy
// order. An inactive or destroyed object ends the walk there, so its whole subtree is left out.
void Walk(SceneObject* o, const std::function<void(SceneObject*)>& visit) {
    if (!o->activeInHierarchy() || o->IsDestroyed()) return;
    visit(o);
    for (size_t i = 0; i < o->childCount(); ++i) Walk(o->child(i), visit);
}

void FillTarget(int width, int height, Color color) {
    SDL_Renderer* r = RenderDevice::Get().renderer();
    Color32 c = Color32::From(color);
    // With blending off the colour replaces what is there, alpha included. A translucent backdrop
    // therefore overwrites an earlier camera's picture instead of tinting it.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_Rect rect{0, 0, width, height};
    SDL_RenderFillRect(r, &rect);
}
}  // namespace

RenderSystem::RenderSystem() {
    SetSortingLayers({"Default"});
}

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    return system;
}

int64_t RenderSystem::textRenders() const {
    return RenderDevice::Get().text().renders();
}

bool RenderSystem::IsReady() const {
    return RenderDevice::Get().ready();
}

// Rebuilds the name lookup from scratch. {"Back", "Front"} becomes Default 0, Back 1, Front 2. A
// name listed twice keeps its first index, because emplace does not overwrite. Items store
// indices, not names, so a new order shows from the next Collect on.
void RenderSystem::SetSortingLayers(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    layers_ = std::move(backToFront);
    layerIndex_.clear();
    for (size_t i = 0; i < layers_.size(); ++i) layerIndex_.emplace(layers_[i], int(i));
    unknownLayers_.clear();
}

int RenderSystem::SortingLayerIndex(const std::string& name) {
    auto it = layerIndex_.find(name);
    if (it != layerIndex_.end()) return it->second;
    // The set remembers names already reported, so a misspelt layer warns once and not on each
    // frame. SetSortingLayers empties it, after which the name may warn again.
    if (unknownLayers_.insert(name).second)
        Log::Warning("Sorting layer '" + name + "' is not defined; drawing it with 'Default'");
    // Cannot throw: the constructor calls SetSortingLayers, which makes sure "Default" is in the
    // table.
    return layerIndex_.at("Default");
}

int RenderSystem::AddLayer(DrawSpace space, const std::string& sortingLayer, int order, DrawCallback draw,
                           int objectLayer) {
    // Ids count up and are not reused, so an old id cannot remove a newer layer. A layer added
    // from a draw callback is stored at once but is not in the lists being drawn; it first appears
    // in the next pass.
    int id = nextLayerId_++;
    customLayers_.emplace(id, Layer{id, space, sortingLayer, order, objectLayer, std::move(draw)});
    return id;
}

void RenderSystem::ClearLayers() {
    runPictures_.clear();
    // During a pass the item lists point into customLayers_, and the callback making this call may
    // itself live there. Marking keeps both alive until DrawPasses erases the marked layers at its
    // end.
    if (drawing_) {
        for (auto& [id, layer] : customLayers_) layer.removed = true;
    } else {
        customLayers_.clear();
    }
}

void RenderSystem::RemoveLayer(int id) {
    auto it = customLayers_.find(id);
    if (it == customLayers_.end()) return;
    if (drawing_)
        it->second.removed = true;
    else
        customLayers_.erase(it);
}

// Rebuilds both lists for one pass. Sorting layer names are resolved to indices here, so the sort
// compares integers only.
void RenderSystem::Collect() {
    world_.clear();
    screen_.clear();
    int sequence = 0;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (!scene->isLoaded) continue;
        for (size_t i = 0; i < scene->rootCount(); ++i)
            Walk(scene->root(i), [&](SceneObject* o) {
                for (auto& c : o->components()) {
                    auto* r = dynamic_cast<Renderer2D*>(c.get());
                    if (!r || !r->visible || !r->isActiveAndEnabled() || !r->DrawnByRenderSystem()) continue;
                    Item item{r,          nullptr, SortingLayerIndex(r->sortingLayer), r->orderInLayer,
                              sequence++, o->layer};
                    (r->space == DrawSpace::World ? world_ : screen_).push_back(item);
                }
            });
    }
    // Layers take their sequence numbers after all renderers, which puts them behind in the count
    // and so on top at equal layer and order. The map runs by id, so among themselves they keep
    // the order of registration.
    for (auto& [id, layer] : customLayers_) {
        if (layer.removed) continue;
        Item item{nullptr,     &layer,     SortingLayerIndex(layer.sortingLayer),
                  layer.order, sequence++, layer.objectLayer};
        (layer.space == DrawSpace::World ? world_ : screen_).push_back(item);
    }
    auto byOrder = [](const Item& a, const Item& b) {
        if (a.sortingIndex != b.sortingIndex) return a.sortingIndex < b.sortingIndex;
        if (a.order != b.order) return a.order < b.order;
        // std::sort is not stable; the unique sequence number is what keeps ties in the same order
        // from frame to frame.
        return a.sequence < b.sequence;
    };
    std::sort(world_.begin(), world_.end(), byOrder);
    std::sort(screen_.begin(), screen_.end(), byOrder);
    // Counts custom layers too, and items that no camera may see, since camera filtering happens
    // later in DrawItems.
    stats_.renderers = int(world_.size() + screen_.size());
}

bool RenderSystem::IsStatic(const Item& item) {
    return item.renderer && item.renderer->IsStaticArt();
}

void RenderSystem::ArtBox(DrawContext& dc, const Item& item, Vector2& lo, Vector2& hi) {
    Renderer2D* r = item.renderer;
    dc.SetModel(*r->transform());
    const Affine2D& m = dc.model();
    Vector2 c, size;
    r->ArtBounds(c, size);
    Vector2 h = size * 0.5f;
    lo = {1e30f, 1e30f};
    hi = {-1e30f, -1e30f};
    // All four corners are needed because the model may rotate the art. A 1 x 1 square turned by
    // 45 degrees needs a box about 1.41 wide, which two opposite corners alone would not give.
    for (Vector2 corner : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
        Vector2 p = m.Apply(c + corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    dc.ResetModel();
}

void RenderSystem::DrawStaticRun(DrawContext& dc, const std::vector<const Item*>& run, size_t index,
                                 Color under) {
    // The slot is the run's position within its pass, so an unchanged scene finds the same picture
    // again next frame. If an earlier run appears or vanishes, later ones shift slots and their
    // keys no longer match.
    if (runPictures_.size() <= index) runPictures_.resize(index + 1);
    // The picture depends on what each piece of art is, where it stands and its tint.
    std::vector<uint32_t>& key = runKey_;
    key.clear();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    std::vector<Affine2D>& models = runModels_;
    models.clear();
    for (const Item* item : run) {
        Renderer2D* r = item->renderer;
        dc.SetModel(*r->transform());
        const Affine2D& m = dc.model();
        // Copied now because ArtBox below sets and resets the context's model. The copies are what
        // the drawing callback uses later.
        models.push_back(m);
        uint64_t stamp = r->ArtStamp();
        key.push_back(uint32_t(stamp));
        key.push_back(uint32_t(stamp >> 32));
        // Floats go in as raw bits, so the slightest move or tint change alters the key. Each
        // piece adds 12 words, two of stamp and ten of floats; a run of three makes 36. Anything
        // else that changes the art's look has to change its ArtStamp.
        for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty, r->color.r, r->color.g, r->color.b, r->color.a})
            key.push_back(std::bit_cast<uint32_t>(v));
        Vector2 a, b;
        ArtBox(dc, *item, a, b);
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
    }
    // The box and the copied matrices already contain each piece's placement, so the shared
    // picture is placed without a model of its own.
    dc.ResetModel();
    dc.SetAlpha(1.0f);
    dc.SetBlendMode(BlendMode::Alpha);
    dc.DrawCached(
        runPictures_[index], (lo + hi) * 0.5f, hi - lo,
        [&](DrawContext& inner) {
            for (size_t i = 0; i < run.size(); ++i) {
                inner.SetModel(models[i]);
                inner.SetAlpha(1.0f);
                inner.SetBlendMode(BlendMode::Alpha);
                run[i]->renderer->DrawArt(inner);
            }
        },
        Color::White(), key, under);
}

void RenderSystem::DrawItems(DrawContext& dc, const std::vector<Item>& items, const Camera* camera,
                             const Backdrop& backdrop) {
    size_t runs = 0;
    std::vector<const Item*> run;
    bool first = true;
    bool filled = !backdrop.fill;
    // Paints the backdrop at most once, and as late as possible: a static picture that covers the
    // target can then make the fill unnecessary.
    auto fill = [&] {
        if (!filled) FillTarget(backdrop.width, backdrop.height, backdrop.color);
        filled = true;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // Skipped before `first` is cleared, so an item this camera does not see does not use up
        // the chance to be drawn over the known backdrop colour.
        if (camera && !camera->Sees(item.objectLayer)) continue;
        // Only the first thing drawn knows what lies under it: an opaque backdrop colour.
        Color under = first && backdrop.fill && backdrop.color.a >= 1.0f ? backdrop.color : Color::Clear();
        first = false;
        // Static art next to static art (what this camera does not see in between aside) goes together.
        // A run ends where taking the next piece in would make its picture mostly empty: pieces far
        // apart (the walls of a box) make pictures of their own.
        if (IsStatic(item)) {
            run.clear();
            size_t j = i;
            Vector2 lo, hi;
            float pieces = 0.0f;
            for (; j < items.size(); ++j) {
                if (camera && !camera->Sees(items[j].objectLayer)) continue;
                if (!IsStatic(items[j])) break;
                Vector2 a, b;
                ArtBox(dc, items[j], a, b);
                Vector2 l{std::min(lo.x, a.x), std::min(lo.y, a.y)},
                    h{std::max(hi.x, b.x), std::max(hi.y, b.y)};
                if (run.empty()) l = a, h = b;
                float area = (b.x - a.x) * (b.y - a.y);
                // Two 10 x 10 pieces with a gap of 20 span 40 x 10 = 400, not more than 2 x 200,
                // and stay together. With a gap of 30 they span 500 and the run ends, leaving j on
                // the second piece to start the next one.
                if (!run.empty() && (h.x - l.x) * (h.y - l.y) > 2.0f * (pieces + area)) break;
                lo = l, hi = h;
                pieces += area;
                run.push_back(&items[j]);
            }
            // A lone static piece gains nothing from a shared picture. It falls through to its own
            // Draw below, and i stays put so that the items after it are still looked at.
            if (run.size() > 1) {
                // A picture over the backdrop's colour that covers the target leaves nothing to fill.
                bool covers = lo.x <= 0.0f && lo.y <= 0.0f && hi.x >= float(backdrop.width) &&
                              hi.y >= float(backdrop.height);
                // On an 800 x 600 target, a run spanning (0, 0) to (800, 600) over an opaque
                // backdrop skips the fill, since its picture includes that colour. A smaller run,
                // or a translucent backdrop, needs the fill first.
                if (under.a < 1.0f || !covers) fill();
                filled = true;
                DrawStaticRun(dc, run, runs++, under);
                // The loop's own increment then lands on j, the first item not taken in.
                i = j - 1;
                continue;
            }
        }
        fill();
        dc.SetAlpha(1.0f);
        dc.SetBlendMode(BlendMode::Alpha);
        if (item.renderer) {
            dc.SetModel(*item.renderer->transform());
            item.renderer->Draw(dc);
        } else if (!item.layer->removed && item.layer->draw) {
            dc.ResetModel();
            item.layer->draw(dc);
        }
    }
    // With nothing visible to draw, the camera's background still has to appear.
    fill();
}

void RenderSystem::DrawPasses(int width, int height, const std::vector<Camera*>& cameras,
                              bool cameraBackground, bool screenLayers) {
    // Set before Collect, so that from the moment items point at layers no layer is erased.
    drawing_ = true;
    Collect();
    stats_.cameras = int(cameras.size());
    stats_.drawCalls = 0;
    const int64_t direct = SoftwareBlit::Copies();
    for (const Camera* camera : cameras) {
        Backdrop backdrop;
        backdrop.fill = cameraBackground && camera->clearFlags == CameraClear::SolidColor;
        backdrop.color = camera->backgroundColor;
        backdrop.width = width;
        backdrop.height = height;
        DrawContext dc(DrawSpace::World, camera->WorldToTarget(width, height));
        DrawItems(dc, world_, camera, backdrop);
        stats_.drawCalls += dc.drawCalls();
    }
    if (screenLayers) {
        auto& device = RenderDevice::Get();
        // Maps logical pixels to the target: a 1280 wide logical screen on a 640 wide target
        // scales x by 0.5. The lower limit of 1 avoids dividing by zero.
        Affine2D view = Affine2D::Scale({float(width) / std::max(device.logicalWidth(), 1),
                                         float(height) / std::max(device.logicalHeight(), 1)});
        DrawContext dc(DrawSpace::Screen, view);
        DrawItems(dc, screen_, nullptr, Backdrop{});
        stats_.drawCalls += dc.drawCalls();
    }
    // Copies() is a running total, so this pass's share is the difference from the value taken at
    // its start.
    stats_.directCopies = int(SoftwareBlit::Copies() - direct);
    drawing_ = false;
    // Safe for the map only now that drawing is over. The item lists may still point at erased
    // layers until the next Collect, so don't read them between passes.
    std::erase_if(customLayers_, [](auto& entry) { return entry.second.removed; });
}

void RenderSystem::DrawFrame() {
    auto& device = RenderDevice::Get();
    if (!device.ready()) return;
    device.NextFrame();
    device.SetTarget(nullptr);
    std::vector<Camera*> cameras = Camera::AllActive();
    // Off-screen at the logical size there are no letterbox bars: an opaque first camera covers everything.
    SDL_Surface* screen = device.screen();
    // Skipping the clear relies on the first camera filling the whole target itself, which holds
    // because DrawPasses is called below with cameraBackground true.
    bool covered = screen && screen->w == device.targetWidth() && screen->h == device.targetHeight() &&
                   !cameras.empty() && cameras.front()->clearFlags == CameraClear::SolidColor &&
                   cameras.front()->backgroundColor.a >= 1.0f;
    if (!covered) {
        SDL_Renderer* r = device.renderer();
        Color32 c = Color32::From(clearColor);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
        SDL_RenderClear(r);
    }
    DrawPasses(device.targetWidth(), device.targetHeight(), cameras, true, true);
    Platform::Present();
}

bool RenderSystem::RenderToTexture(RenderTexture& target, const OffscreenOptions& options) {
    auto& device = RenderDevice::Get();
    if (!device.ready()) return false;
    // A nested call would have Collect rebuild the very lists the outer pass is looping over.
    if (drawing_) {
        Log::Error("RenderToTexture cannot be called while a frame is being drawn");
        return false;
    }
    TextureResource* previous = device.SetTarget(target.texture().resource());
    // SetTarget returns the previous target, not success, so the switch is confirmed by asking
    // what is bound now.
    if (device.target() != target.texture().resource()) return false;
    Color32 c = Color32::From(options.clearColor);
    SDL_SetRenderDrawBlendMode(device.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device.renderer(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(device.renderer());
    std::vector<Camera*> cameras;
    if (options.camera)
        cameras.push_back(const_cast<Camera*>(options.camera));
    else
        cameras = Camera::AllActive();
    // DrawPasses overwrites the statistics; putting them back keeps lastFrame() about the frame on
    // screen.
    Stats keep = stats_;
    DrawPasses(target.width(), target.height(), cameras, options.cameraBackground, options.screenLayers);
    stats_ = keep;
    device.SetTarget(previous);
    return true;
}

Image RenderSystem::ReadScreenPixels() {
    auto& device = RenderDevice::Get();
    if (!device.ready()) return {};
    if (SDL_Surface* screen = device.screen()) {
        // The whole picture, letterbox bars included.
        TextureResource* previous = device.SetTarget(nullptr);
        // SDL may hold draw commands back in a batch. Without the flush, the surface could lack
        // the latest drawing.
        SDL_RenderFlush(device.renderer());
        Image image(screen->w, screen->h);
        int ok =
            SDL_ConvertPixels(screen->w, screen->h, screen->format->format, screen->pixels, screen->pitch,
                              SDL_PIXELFORMAT_RGBA32, image.bytes().data(), image.width() * 4);
        device.SetTarget(previous);
        if (ok != 0) return {};
        return image;
    }
    // A window's back buffer is gone after it was shown: draw the frame again off-screen, at the size it
    // has in the window.
    SDL_Rect shown = device.screenRect();
    RenderTexture copy(shown.w, shown.h);
    OffscreenOptions options;
    options.clearColor = clearColor.WithAlpha(1.0f);
    options.screenLayers = true;
    if (!RenderToTexture(copy, options)) return {};
    return copy.ReadPixels();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    Image image = ReadScreenPixels();
    if (image.empty()) {
        Log::Error("No frame to save to '" + path + "' (nothing is drawn)");
        return false;
    }
    return image.SavePng(path);
}

}  // namespace Ombrix::Engine
