#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/backend/SoftwareBlit.h"

namespace Ombrix::Engine {

// Pictures turned (stretched, flipped) for the software screen, kept by what they show: the source's texels
// (hashed), the box, the turn, the flip and where the pivot falls inside a pixel. A turned copy drawn again
// the same (a still logo) is only laid over. Engine-internal.
class TurnedPictures {
public:
    // Straight alpha, its top-left corner (x, y) pixels from the pixel the pivot falls in.
    struct Picture {
        std::vector<uint32_t> pixels;
        int x = 0, y = 0, width = 0, height = 0;
        int64_t lastUsed = 0;
    };

    static TurnedPictures& Get();
    // `source` stretched over a w x h box turned `degrees` clockwise about `pivot` (the box's own
    // coordinates), the pivot `frac` into its pixel; made now unless kept from before. Good until the next
    // call.
    const Picture& Find(const SoftwareBlit::Pixels& source, float w, float h, float degrees, SDL_FPoint pivot,
                        SDL_FPoint frac, int flip);

private:
    static constexpr int64_t kBudget = 1 << 20;  // texels (4 MiB)
    static constexpr size_t kSeenLimit = 4096;
    void Trim(uint64_t keep);

    std::unordered_map<uint64_t, Picture> pictures_;
    // Pictures shown once lately (kept when shown again), and the picture of one that is not kept.
    std::unordered_set<uint64_t> seen_;
    Picture scratch_;
    int64_t texels_ = 0;
    int64_t uses_ = 0;
};

}  // namespace Ombrix::Engine
