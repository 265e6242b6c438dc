/*
 * Maps an event id to the spelling of its enumerator, through a switch whose cases are generated
 * by a local macro.
 */
#include "frame/EventID.h"

std::string EventIDName(EventID id) {
    switch (id) {
// The label and the text come from one argument, so they cannot drift apart: EVENT_NAME(Lose)
// becomes the case EventID::Lose returning "Lose". A new enumerator needs its own line below to
// get a name.
#define EVENT_NAME(n) \
    case EventID::n:  \
        return #n;
        EVENT_NAME(UpdateData)
        EVENT_NAME(SetMusic)
        EVENT_NAME(SetSound)
        EVENT_NAME(SetVibrate)
        EVENT_NAME(BannerShowing)
        EVENT_NAME(UpdateSkin)
        EVENT_NAME(StartGame)
        EVENT_NAME(PauseGame)
        EVENT_NAME(ContinueGame)
        EVENT_NAME(Victory)
        EVENT_NAME(Lose)
        EVENT_NAME(PlayerDead)
        EVENT_NAME(PlayerRevive)
        EVENT_NAME(PlayerPause)
        EVENT_NAME(PlayerContinue)
        EVENT_NAME(StartTimeCountdown)
        EVENT_NAME(EndTimeCountdown)
        EVENT_NAME(CheckLanguage)
        EVENT_NAME(ChangeCamera)
        EVENT_NAME(Slomotion)
        EVENT_NAME(ResetTime)
        EVENT_NAME(UpdateCanvas)
        EVENT_NAME(OnLandcrapeChange)
        EVENT_NAME(OnPortraitChange)
        EVENT_NAME(ShowToast)
        EVENT_NAME(Mute)
        EVENT_NAME(Unmute)
        EVENT_NAME(UpdateScore)
        EVENT_NAME(Replay)
        EVENT_NAME(ResetCombo)
        EVENT_NAME(Shuffle)
        EVENT_NAME(DestroyTypeItem)
        EVENT_NAME(DestroyFruitVictory)
        EVENT_NAME(UpdateItem)
        EVENT_NAME(UpdateTimeResource)
        EVENT_NAME(UpdateTimeResourceUI)
        EVENT_NAME(DestroyAllFruit)
        EVENT_NAME(ShowSpendItemUI)
#undef EVENT_NAME
    }
    // Reached by values without a case, such as 4 and 36, which the numbering skips: EventID(4)
    // gives "4".
    return std::to_string(int32_t(id));
}
