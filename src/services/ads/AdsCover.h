#pragma once

class API;

// The covers of the ads facade: the ad break shown before a full-screen ad and a plain loading cover with
// its line of text. Both swallow touches; both start hidden.
class AdsCover {
public:
    // Over every screen and toast.
    static constexpr int kSortingOrder = 300;
    static constexpr const char* kAdBreakTerm = "Ad Break";

    // A canvas of its own at the root of the active scene; fills the facade's cover fields.
    static void Build(API& api);
};
