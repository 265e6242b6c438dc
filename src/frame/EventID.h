#pragma once

#include <cstdint>
#include <string>

// Events of the game bus; the comment says what the payload holds.
enum class EventID : int32_t {
    UpdateData = 0,             // none
    SetMusic = 1,               // never posted
    SetSound = 2,               // never posted
    SetVibrate = 3,             // never posted
    BannerShowing = 5,          // [bool: banner now shown]
    UpdateSkin = 6,             // none
    StartGame = 7,              // never posted
    PauseGame = 8,              // none
    ContinueGame = 9,           // none
    Victory = 10,               // none
    Lose = 11,                  // none
    PlayerDead = 12,            // never posted
    PlayerRevive = 13,          // never posted
    PlayerPause = 14,           // never posted
    PlayerContinue = 15,        // never posted
    StartTimeCountdown = 16,    // never posted
    EndTimeCountdown = 17,      // never posted
    CheckLanguage = 18,         // none
    ChangeCamera = 19,          // none
    Slomotion = 20,             // never posted
    ResetTime = 21,             // none
    UpdateCanvas = 22,          // none
    OnLandcrapeChange = 23,     // never posted
    OnPortraitChange = 24,      // never posted
    ShowToast = 25,             // [string: message]
    Mute = 26,                  // never posted
    Unmute = 27,                // never posted
    UpdateScore = 28,           // none
    Replay = 29,                // none
    ResetCombo = 30,            // none
    Shuffle = 31,               // none
    DestroyTypeItem = 32,       // none
    DestroyFruitVictory = 33,   // none
    UpdateItem = 34,            // none
    UpdateTimeResource = 35,    // never posted
    UpdateTimeResourceUI = 37,  // [ItemResourceType]
    DestroyAllFruit = 38,       // none
    ShowSpendItemUI = 39,       // [ItemResourceType, string: signed amount, bool]
};

// The enumeration name ("Lose"), or the number for a value without one.
std::string EventIDName(EventID id);
