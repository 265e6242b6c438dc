#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/FruitData.h"
#include "engine/core/Math.h"

// Endless mode's watch for kinds made for the first time in a game, from the tuned first kind upward: the
// kinds waiting for their introduction, and the next kind that earns one.
class NewKindWatch {
public:
    struct NewFruitShowInfo {
        int32_t id = 0;
        Ombrix::Engine::Vector3 position;
    };

    // The next kind to introduce.
    int32_t idFruidNewSpawnForShowPopup = 7;
    // Set while a saved board is put back, so that its fruits introduce nothing.
    bool isShowPopupNewFruit = false;
    std::vector<NewFruitShowInfo> listNewFruitShowInfo;

    // A new game: nothing waits, and the first kind comes from tuning again.
    void Reset();
    bool IsCanShowPopupNewFruit(int32_t idFruit) const;
    // A fruit of `idFruit` appeared at `position`; `popupShown` while a popup covers the board. When the
    // kind is due, `introduce` is asked to open its popup (true when it did: the kind stays listed until the
    // popup closes); without one the kind is only counted and play goes on.
    void CheckShowPopupNewFruit(int32_t idFruit, Ombrix::Engine::Vector3 position, bool isCheckWithPopup,
                                bool popupShown,
                                const std::function<bool(int32_t, Ombrix::Engine::Vector3)>& introduce = {});
    void RemoveFruitInListNewFruitShowInfo(int32_t idFruit);
    // A saved board was put back: its kinds count as met.
    void NoteRestored(const std::vector<Ombrix::SaveData::FruitData>& saved);
};
