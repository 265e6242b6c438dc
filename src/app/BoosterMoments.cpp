/*
 * Gives a name to the booster moment under way by testing the possible sources in a fixed order
 * and returning the first that holds. An ad therefore hides whatever goes on behind it, and an
 * unlimited booster is named only when nothing else applies. Changing the order of the tests
 * changes which moment gets reported.
 */
#include "app/BoosterMoments.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "gameplay/boosters/PlateItem.h"
#include "gameplay/fruit/Fruit.h"
#include "presentation/effects/AddItemEffectManager.h"
#include "services/ads/API.h"
#include "services/ads/AdsFake.h"
#include "services/resources/TimeResourceManager.h"

std::string BoosterMoments::Current() {
    if (API* api = API::TryInstance())
        if (AdsFake* ad = api->ShowingFullScreenFake()) {
            const std::string title = ad->titleText ? ad->titleText->text : "";
            // Only the title's first word is kept: "Reward Video" gives "ad-Reward" while waiting
            // and "adDone-Reward" after. A title without a space is kept whole, because find then
            // returns npos.
            return std::string(ad->WaitOver() ? "adDone-" : "ad-") +
                   (title.empty() ? "Ads" : title.substr(0, title.find(' ')));
        }
    if (AddItemEffectManager* effects = AddItemEffectManager::TryInstance();
        effects && effects->iconsInFlight > 2)
        return "coinFlight";
    LevelController* board = LevelController::TryInstance();
    BoardBoosters* boosters = BoardBoosters::TryInstance();
    // From here on both board and boosters are needed, so without them even an unlimited booster
    // is not reported.
    if (!board || !boosters) return "";
    if (boosters->handTutorial && boosters->handTutorial->activeInHierarchy()) return "lessonHand";
    if (board->boosters.isUseItemShuffle) return "shuffle";
    if (board->boosters.isUseItemPlate) return "plateWaiting";
    if (Fruit* aimed = board->aimed.currentFruit.Get(); aimed && aimed->IsKnife()) return "knife";
    if (TimeResourceManager* clocks = TimeResourceManager::TryInstance())
        for (ItemResourceType type : {ItemResourceType::Knife, ItemResourceType::Fork,
                                      ItemResourceType::Shuffle, ItemResourceType::DestroyFruitBase})
            if (clocks->IsResourceUnlimited(type)) return "unlimited";
    return "";
}

bool BoosterMoments::IsSidePopup(const std::string& screen) {
    return screen == "ConfirmItemPopup" || screen == "ShopPopup";
}
