#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/net/ImageDownloader.h"
#include "engine/render/Texture.h"
#include "services/promo/MoregameFullView.h"
#include "services/promo/MoregameInfor.h"

// The cross-promotion of the studio's other games: the list comes from the tuning key "moregameInfor" (the
// shipped list when the tuning has none), the games not installed here get their icons downloaded for the
// win screen's row, and one game's full-screen picture is shown once per launch, never in the first launch.
class MoregameManager : public Ombrix::Engine::Component {
public:
    static constexpr const char* kTuningKey = "moregameInfor";
    // A file in the data folder; its presence marks every launch after the first.
    static constexpr const char* kFirstOpenSetting = "FirstOpenMoreGame";
    static constexpr const char* kDefaultsFile = "promo/MoregameInforsDF.json";
    // The store page of a package is this followed by the package id.
    static constexpr const char* kStoreLinkPrefix = "https://play.google.com/store/apps/details?id=";

    // The live manager, or null.
    static MoregameManager* Instance() { return instance_.Get(); }

    // Makes the full-screen promotion (the screen's template) under `parent`; null when it cannot.
    static inline std::function<MoregameFullView*(Ombrix::Engine::SceneObject& parent)> MoregameFullPrefab;
    // Whether a package is installed; the platform's check unless a test sets another.
    static inline std::function<bool(const std::string&)> isAppInstalled;

    // The games offered, shuffled; read by the win screen's row.
    std::vector<MoregameInfor> _moregameCanUse;
    // Downloaded icons by package id.
    std::map<std::string, Ombrix::Engine::Texture> MoregameLoaded;
    std::optional<MoregameInfor> featureItem;
    Ombrix::Engine::Texture featureImage;
    MoregameInfors moregameInfors;
    MoregameInfors moregameInforsDF;
    bool FullMoregameShowed = false;
    bool openFirstTime = false;
    // The list's downloads end before the next frame (headless runs, which must not race the network).
    bool waitForDownloads = false;
    // The downloads of icons and of the full-screen picture; polled every frame.
    Ombrix::Engine::ImageDownloader downloader;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Adds the shipped list to the tuning's defaults.
    void InitDefaultMoregame(std::map<std::string, std::string>& defaults) const;
    // Reads the list from the tuning and starts the downloads.
    void LoadMoregame();
    void LoadMoregameFull();
    // Shows the promotion unless it was shown in this launch or this is the first launch (`forceFirstTime`
    // overrides both); `callBack(false)` when there is no picture.
    void ShowMoregameFull(std::function<void(bool)> callBack, bool forceFirstTime);
    Ombrix::Engine::Texture GetTextureWithMoreGameInfor(const MoregameInfor& info) const;
    // The package id of a game link: the link without the store prefix.
    static std::string GetPackage(const std::string& link);
    // Where a tap on the game leads: its attribution link, else its store page.
    static std::string LinkOf(const MoregameInfor& info);
    // Opens the game's link and reports the tap of the full-screen promotion.
    void OnClick(const MoregameInfor& item);
    // Reports `eventName` with the game's name.
    static void Track(const std::string& eventName, const MoregameInfor& info);

    // Whether a record has a full-screen picture to download.
    static bool HasFullImage(const MoregameInfor& info);

private:
    static inline Ombrix::Engine::Ref<MoregameManager> instance_;
    void LoadDefaultList();
    void DownloadIcon(const MoregameInfor& info);
    std::mt19937_64 shuffle_;
};
