/*
 * Keeps the living cameras listed in creation order and converts between world units and target
 * pixels. The constructor and destructor maintain the list that main and AllActive walk, and both
 * point conversions go through WorldToTarget.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::Engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    std::erase(Cameras(), this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->sceneObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllActive() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep their creation order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::pixelWidth() {
    return std::max(Engine::Options().logicalWidth, 1);
}
int Camera::pixelHeight() {
    return std::max(Engine::Options().logicalHeight, 1);
}
float Camera::aspect() {
    return float(pixelWidth()) / float(pixelHeight());
}

Affine2D Camera::WorldToTarget(int width, int height) const {
    // A height of 1280 with orthographicSize 5 gives 1280 / 10 = 128 pixels per unit. The lower
    // bound keeps a zero size from dividing by zero.
    float ppu = float(height) / std::max(worldHeight(), 1e-6f);
    Vector3 c = transform() ? transform()->position() : Vector3{};
    // The y scale is negative because world y runs up and target y down; the offsets put the
    // camera's position in the middle.
    return {ppu, 0.0f, 0.0f, -ppu, width * 0.5f - c.x * ppu, height * 0.5f + c.y * ppu};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 p = WorldToTarget(pixelWidth(), pixelHeight()).Inverse().Apply(screen.XY());
    return {p.x, p.y, 0.0f};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 p = WorldToTarget(pixelWidth(), pixelHeight()).Apply(world.XY());
    return {p.x, p.y, 0.0f};
}

}  // namespace Ombrix::Engine
