#pragma once

#include <string>
#include <vector>

// Dances of the customers on the win screen (skeletons/hippo.json, skeletons/capybara.json); one is chosen
// at random.
struct Customer_SkeletonData {
    static inline const std::vector<std::string> dance_anim_Hippo = {"dance", "dance2", "dance3"};
    static inline const std::vector<std::string> dance_anim_Capybara = {"dance", "dance2", "dance3",
                                                                        "dance4"};
};
