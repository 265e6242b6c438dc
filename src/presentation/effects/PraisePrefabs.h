#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Ombrix::Engine {
class SceneObject;
}

// Builds the praise effects of long combos: a big outlined word that pops in, with stars and confetti.
class PraisePrefabs {
public:
    struct Style {
        std::string word;
        Ombrix::Engine::Color fill;
        // The bright upper band of the word.
        Ombrix::Engine::Color gloss;
        Ombrix::Engine::Color outline;
        // Stars and the light behind the word.
        Ombrix::Engine::Color accent;
        // Two confetti colour pairs.
        Ombrix::Engine::Color confettiA, confettiB, confettiC, confettiD;
        float size = 1.4f;    // em size of the word, world units
        float amount = 1.0f;  // particle counts, relative
    };

    static Style Nice();
    static Style Good();
    static Style Great();
    static Style Fantastic();

    static void Build(Ombrix::Engine::SceneObject& root, const Style& style);
};
