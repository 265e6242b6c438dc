#include "engine/ui/SkeletonGraphicView.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/ui/Canvas.h"

namespace Ombrix::Engine::UI {

void SkeletonGraphicView::Draw(DrawContext& context, const Rect&) {
    Color tint = DrawColor();
    if (tint.a <= 0.0f) return;
    float pixel = 1.0f / std::max(context.view().UniformScale(), 1e-3f);
    if (!BuildSkeletonGraphicMesh(*sceneObject(), pixel, vertices_, indices_)) return;
    static std::vector<MeshVertex> mesh;
    mesh.clear();
    mesh.reserve(vertices_.size());
    for (const auto& v : vertices_)
        mesh.push_back({v.position,
                        {},
                        {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a}});
    // The mesh is in canvas world coordinates (y up); the screen runs y down.
    Affine2D model = context.model();
    context.SetModel(Affine2D{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, Canvas::ScreenSize().y});
    context.DrawMesh(Texture{}, mesh, indices_);
    context.SetModel(model);
}

}  // namespace Ombrix::Engine::UI
