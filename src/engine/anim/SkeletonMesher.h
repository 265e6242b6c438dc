#pragma once

#include <vector>

#include "engine/anim/SkeletonDrawList.h"

namespace Ombrix::Engine {

struct SkeletonVertex {
    Vector2 position;
    Color color;
};

// Turns draw items into coloured triangles (for SDL_RenderGeometry or any triangle rasteriser). Edges get a
// soft rim `feather` wide whose outer vertices are transparent, so shapes look smooth without multisampling.
class SkeletonMesher {
public:
    float feather = 0.0f;     // world units, about one pixel; 0 for hard edges
    float tolerance = 0.01f;  // largest gap between a curve and its chords, world units

    std::vector<SkeletonVertex> vertices;
    std::vector<int> indices;  // three per triangle, back to front

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void Add(const SkeletonDrawList& list);
    void Add(const SkeletonDrawList& list, const SkeletonDrawItem& item);

private:
    void BuildOutline(const SkeletonDrawList& list, const SkeletonDrawItem& item);
    void Offset(float distance, std::vector<Vector2>& out) const;
    void FillArea(Color color, float edgeFeather);
    void Ring(float inner, float outer, Color color, float edgeFeather);
    void Strip(const std::vector<Vector2>& a, Color ca, const std::vector<Vector2>& b, Color cb, bool closed);
    void StrokeOpen(float width, Color color);
    void Cap(Vector2 centre, Vector2 direction, float radius, Color color);
    int Segments(float radius, float degrees) const;

    std::vector<Vector2> outline_;
    std::vector<Vector2> normals_;  // per vertex: miter direction scaled so that offsets keep edge distances
    bool closed_ = true;
    std::vector<Vector2> a_, b_, c_, d_;
};

}  // namespace Ombrix::Engine
