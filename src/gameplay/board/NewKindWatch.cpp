/*
 * Follows one rising number, the next kind to introduce, and a list of kinds awaiting their popup.
 * Reset sets the number from tuning, CheckShowPopupNewFruit raises it by one per introduction, and
 * NoteRestored lifts it past the kinds of a saved board.
 */
#include "gameplay/board/NewKindWatch.h"

#include <algorithm>

#include "data/tuning/RemoteTuning.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "services/analytics/TrackingManager.h"

void NewKindWatch::Reset() {
    listNewFruitShowInfo.clear();
    if (RemoteTuning::IsInstanceValid())
        idFruidNewSpawnForShowPopup = RemoteTuning::Instance()->GetAdsConfig()->IdFruitToShowPopupNewFruit;
}

bool NewKindWatch::IsCanShowPopupNewFruit(int32_t idFruit) const {
    int kinds = FruitCatalog().Count();
    // Kind 10 passes whatever the due number is; another kind must be the due one and lie in the
    // catalogue.
    return idFruit == 10 || (idFruit == idFruidNewSpawnForShowPopup && idFruit < kinds);
}

void NewKindWatch::CheckShowPopupNewFruit(
    int32_t idFruit, Ombrix::Engine::Vector3 position, bool isCheckWithPopup, bool popupShown,
    const std::function<bool(int32_t, Ombrix::Engine::Vector3)>& introduce) {
    int kinds = FruitCatalog().Count();
    if (idFruit + 1 == kinds && Ombrix::Analytics::TrackingManager::IsInstanceValid())
        Ombrix::Analytics::TrackingManager::Instance()->TrackMergeFinalFruit();
    // Listing precedes the popup test below, so a due kind made while a popup covers the board
    // waits for a later pass.
    if (!isCheckWithPopup && IsCanShowPopupNewFruit(idFruit)) {
        bool listed = std::any_of(listNewFruitShowInfo.begin(), listNewFruitShowInfo.end(),
                                  [idFruit](const NewFruitShowInfo& i) { return i.id == idFruit; });
        if (!listed) listNewFruitShowInfo.push_back({idFruit, position});
    }
    if (popupShown || isShowPopupNewFruit || idFruit != idFruidNewSpawnForShowPopup || idFruit >= kinds)
        return;
    // Held during the callback, so a nested call returns above instead of introducing a kind.
    isShowPopupNewFruit = true;
    const bool opened = introduce && introduce(idFruit, position);
    isShowPopupNewFruit = false;
    ++idFruidNewSpawnForShowPopup;
    // With no popup to open the kind is only counted, and play goes on.
    if (!opened) RemoveFruitInListNewFruitShowInfo(idFruit);
}

void NewKindWatch::RemoveFruitInListNewFruitShowInfo(int32_t idFruit) {
    for (auto it = listNewFruitShowInfo.rbegin(); it != listNewFruitShowInfo.rend(); ++it) {
        if (it->id == idFruit) {
            // The base of a reverse iterator lies one past its element, hence the step by
            // std::next before erasing.
            listNewFruitShowInfo.erase(std::next(it).base());
            return;
        }
    }
}

void NewKindWatch::NoteRestored(const std::vector<Ombrix::SaveData::FruitData>& saved) {
    bool raised = false;
    for (const auto& entry : saved) {
        // The bar rises during the scan: from 7, saved kinds 5, 8, 7, 9 set it to 8, then 9, and
        // the final step makes 10.
        if (!FruitCatalog().Find(entry.id) || entry.id < idFruidNewSpawnForShowPopup) continue;
        idFruidNewSpawnForShowPopup = entry.id;
        raised = true;
    }
    if (raised) ++idFruidNewSpawnForShowPopup;
}
