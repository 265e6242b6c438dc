/*
 * Turns an object's skeleton into coloured vertices and indices, by way of a draw list and a
 * mesher.
 */
#include "engine/ui/SkeletonMeshing.h"

#include "engine/anim/SkeletonDrawList.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonMesher.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::Engine::UI {

bool BuildSkeletonGraphicMesh(const SceneObject& object, float feather, std::vector<ColoredVertex>& vertices,
                              std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    auto* graphic = object.GetComponent<SkeletonGraphic>();
    if (!graphic || !graphic->enabled() || !graphic->valid() || !graphic->visible) return false;
    // Both are shared by all calls and outlive them, so they are cleared before use, the feather
    // is set anew each time, and calls must not overlap.
    static SkeletonDrawList list;
    static SkeletonMesher mesher;
    list.Clear();
    graphic->BuildDrawList(list);
    mesher.Clear();
    mesher.feather = feather;
    mesher.tolerance = 0.25f;
    mesher.Add(list);
    vertices.reserve(mesher.vertices.size());
    for (const auto& v : mesher.vertices) vertices.push_back({v.position, v.color});
    indices = mesher.indices;
    return !indices.empty();
}

}  // namespace Ombrix::Engine::UI
