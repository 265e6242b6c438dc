#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

namespace Ombrix::Engine {

// What a Box2D fixture's user data holds: the slot of the world's record of it, plus one, so that 0 (a
// fixture made elsewhere) names no record. It fits the user data on every target, 32-bit ones included;
// a record's generation does not travel here (it would not fit beside the slot in 32 bits): the world
// checks that the record still lists the fixture instead.
template <class Storage>
class FixtureTag {
    static_assert(std::is_unsigned_v<Storage> && sizeof(Storage) >= sizeof(uint32_t),
                  "a fixture tag needs an unsigned type of at least 32 bits");

public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;  // no slot: also the one slot a tag cannot name

    static Storage Encode(uint32_t slot) { return slot == kNone ? Storage(0) : Storage(slot) + 1; }

    static uint32_t Decode(Storage tag) {
        if (tag == 0 || tag > Storage(std::numeric_limits<uint32_t>::max())) return kNone;
        return uint32_t(tag - 1);
    }
};

}  // namespace Ombrix::Engine
