#pragma once

#include <vector>

#include "engine/anim/SkeletonDrawList.h"
#include "engine/anim/SkeletonMesher.h"
#include "engine/anim/SkeletonPictures.h"
#include "engine/core/Affine2D.h"
#include "engine/render/DrawContext.h"

namespace Ombrix::Engine {

class Skeleton;

// How a skeleton's shapes reach the screen.
enum class SkeletonDrawMode {
    // Pictures on the software renderer, shapes on any other.
    Auto,
    // Round shapes from the drawing context's anti-aliased shape textures; shapes made of points from
    // cached upright pictures of each attachment (SkeletonSpriteCache), turned when drawn.
    Shapes,
    // Finished pictures of each run of slots on one bone (SkeletonPictures), drawn as plain copies.
    Pictures,
    // The whole skeleton as one mesh of soft-edged triangles (SkeletonMesher), rebuilt on every draw.
    Mesh,
};

// Draws posed skeletons into a drawing context. Holds scratch memory only; one is shared by every renderer.
class SkeletonDrawer {
public:
    static SkeletonDrawer& Get();

    // Draws `skeleton` with its bones placed by `root` (skeleton units to the context's local coordinates)
    // and every colour multiplied by `tint`. Leaves the skeleton and the context's model as they were.
    // Pictures are kept in `pictures` (the renderer's own); without it the shapes are drawn.
    void Draw(DrawContext& context, const Skeleton& skeleton, const Affine2D& root, Color tint,
              SkeletonDrawMode mode = SkeletonDrawMode::Auto, SkeletonPictures* pictures = nullptr);

    struct Stats {
        int shapes = 0;    // drawn through the context's shape calls
        int sprites = 0;   // drawn from upright attachment pictures
        int pictures = 0;  // runs of slots drawn from finished pictures
        int culled = 0;    // runs of slots outside the target
        int64_t pictureTexels = 0;
        int meshed = 0;  // triangles
        int wholes = 0;  // skeletons drawn from one picture of the whole
    };
    // Counts since the last ResetStats.
    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    void DrawAttachment(DrawContext& context, const SkeletonAttachment& attachment, const Affine2D& place,
                        Color color, int slot, float density, int64_t frame);
    void DrawRound(DrawContext& context, const SkeletonDrawItem& item);
    void DrawMeshed(DrawContext& context);

    // What a skeleton's look depends on, into `key_` (bones_ placed already).
    void WholeKey(const Skeleton& skeleton, float density, Vector2 target, bool yUp);

    std::vector<Affine2D> bones_;
    std::vector<uint32_t> key_;
    std::vector<SkeletonPictures::Placed> placed_;
    std::vector<SkeletonPictures::Part> run_;
    std::vector<int> runSlots_;
    SkeletonDrawList list_;
    SkeletonMesher mesher_;
    std::vector<MeshVertex> vertices_;
    Stats stats_;
    int64_t trimmedFrame_ = -1;
};

}  // namespace Ombrix::Engine
