#pragma once

namespace Ombrix::Engine {
class SceneObject;
}

// Builds the two merge bursts: a juicy pop (VfxMerge) and a softer one (VfxMergeNormal). Both are white
// and sized for a fruit of radius about 0.8 at scale 1; the board scales them per fruit kind.
class MergeBurstPrefabs {
public:
    static void BuildJuicy(Ombrix::Engine::SceneObject& root);
    static void BuildSoft(Ombrix::Engine::SceneObject& root);
};
