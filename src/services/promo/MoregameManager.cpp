/*
 * Chooses which other games to offer and fetches their pictures. Awake loads the shipped list and
 * hooks it into the tuning's defaults; a routine then waits for the tuning and calls LoadMoregame,
 * which filters the list, picks the featured game, shuffles the rest of the offer with it and
 * starts the downloads. Update polls the downloader, whose callbacks fill the icon map by package
 * id or pass the full-screen picture on to ShowMoregameFull.
 */
#include "services/promo/MoregameManager.h"

#include <algorithm>

#include "data/tuning/RemoteTuning.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Content.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/UrlOpener.h"
#include "engine/routine/Routine.h"
#include "services/ads/API.h"
#include "services/analytics/TrackingManager.h"

using namespace Ombrix::Engine;

namespace {
std::string FirstOpenPath() {
    const std::string& folder = DataFolder::Path();
    return folder.empty() ? std::string() : folder + "/" + MoregameManager::kFirstOpenSetting;
}

std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

Routine WaitForTuning(MoregameManager* manager) {
    co_await WaitUntil{[] { return RemoteTuning::IsRemoteGetDataCompleted(); }};
    manager->LoadMoregame();
}
}  // namespace

void MoregameManager::Awake() {
    const std::string setting = FirstOpenPath();
    std::string kept;
    // Only a missing file means a first launch. A read that fails in another way, or a run without
    // a data folder, counts as a later one.
    openFirstTime = !setting.empty() &&
                    AtomicFile::ReadAll(setting, kept, nullptr, 64) == AtomicFile::ReadResult::Missing;
    // Written at once, so a first launch that ends early still counts as the first.
    if (openFirstTime) AtomicFile::Replace(setting, "1");
    if (instance_) {
        SceneObject::Destroy(sceneObject());
        return;
    }
    instance_ = this;
    // The seed comes from the engine's options, so the same seed and list give the same order.
    shuffle_.seed(Engine::IsInitialized() ? Engine::Options().seed : 0);
    // Has to come before the hook below can run, since the hook writes this list into the
    // defaults.
    LoadDefaultList();
    RemoteTuning::AddKnownKey(kTuningKey);
    // The hook stays registered after this manager is gone, so it looks up the live one when
    // called instead of capturing this.
    RemoteTuning::OnSetDefault.push_back([](std::map<std::string, std::string>& defaults) {
        if (MoregameManager* manager = Instance()) manager->InitDefaultMoregame(defaults);
    });
    StartRoutine(WaitForTuning(this));
}

void MoregameManager::Update() {
    downloader.Poll();
}

void MoregameManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the live manager's
    // reference.
    if (instance_ == this) instance_ = {};
}

void MoregameManager::LoadDefaultList() {
    auto json = Content::ReadJson(kDefaultsFile);
    if (!json) return;
    try {
        moregameInforsDF = json->get<MoregameInfors>();
    } catch (const std::exception& e) {
        Log::Error(std::string("The shipped list of games in '") + kDefaultsFile +
                   "' is malformed: " + e.what());
        moregameInforsDF = {};
    }
}

void MoregameManager::InitDefaultMoregame(std::map<std::string, std::string>& defaults) const {
    defaults[kTuningKey] = nlohmann::json(moregameInforsDF).dump();
}

bool MoregameManager::HasFullImage(const MoregameInfor& info) {
    return !WithoutCarriageReturns(info.FullLink).empty();
}

void MoregameManager::LoadMoregame() {
    try {
        auto value = RemoteConfig::Get().GetString(kTuningKey);
        if (!value) throw std::runtime_error("the tuning has no value of " + std::string(kTuningKey));
        const std::string text = WithoutCarriageReturns(*value);
        Log::Info(std::string(kTuningKey) + " : " + RemoteConfig::ForLog(text));
        moregameInfors = {};
        // A malformed text throws here, before _moregameCanUse is cleared, so the games offered by
        // an earlier load stay.
        moregameInfors = nlohmann::json::parse(text).get<MoregameInfors>();
        _moregameCanUse.clear();
        const auto& installed = isAppInstalled ? isAppInstalled : API::IsAppInstalled;
        for (const auto& info : moregameInfors.Moregames) {
            if (installed(GetPackage(info.GameLink))) continue;
            _moregameCanUse.push_back(info);
            DownloadIcon(info);
        }
        // When every listed game is installed the whole list is offered after all, without icon
        // downloads from this load.
        if (_moregameCanUse.empty()) _moregameCanUse = moregameInfors.Moregames;
        // Also keeps size() - 1 in the shuffle below from wrapping around on an empty list.
        if (_moregameCanUse.empty()) return;
        featureItem.reset();
        // Chosen before the shuffle, so the tuning's order decides: the first game marked Feature,
        // else the first with a full-screen picture.
        auto feature = std::find_if(_moregameCanUse.begin(), _moregameCanUse.end(),
                                    [](const MoregameInfor& info) { return info.Feature; });
        if (feature == _moregameCanUse.end())
            feature = std::find_if(_moregameCanUse.begin(), _moregameCanUse.end(), &HasFullImage);
        if (feature != _moregameCanUse.end()) featureItem = *feature;
        // Every record leaves its place: k is drawn among 0 .. i - 1.
        for (size_t i = _moregameCanUse.size() - 1; i >= 1; --i) {
            // With A, B, C: i = 2 draws k from 0 and 1, say 0, giving C, B, A; then i = 1 can only
            // draw 0, giving B, C, A. A single record never enters the loop.
            const size_t k = std::uniform_int_distribution<size_t>(0, i - 1)(shuffle_);
            std::swap(_moregameCanUse[k], _moregameCanUse[i]);
        }
        LoadMoregameFull();
        if (waitForDownloads) downloader.WaitForPending();
    } catch (const std::exception& e) {
        Log::Error(std::string("Cross-promotion list: ") + e.what());
    }
}

void MoregameManager::DownloadIcon(const MoregameInfor& info) {
    if (WithoutCarriageReturns(info.IconLink).empty()) return;
    const std::string package = GetPackage(info.GameLink);
    // The callback keeps its own copy of the package id, because the shuffle moves the list's
    // records while the download runs.
    downloader.Download(info.IconLink, [this, package](const ImageDownloader::Result& result) {
        if (!result.texture) return;
        // emplace keeps the picture already there when a package is listed twice or the list is
        // loaded again.
        MoregameLoaded.emplace(package, result.texture);
    });
}

void MoregameManager::LoadMoregameFull() {
    FullMoregameShowed = false;
    if (!featureItem || !HasFullImage(*featureItem)) return;
    const std::string link = featureItem->Portrait ? featureItem->FullPortraitLink : featureItem->FullLink;
    downloader.Download(link, [this](const ImageDownloader::Result& result) {
        if (!result.texture) return;
        featureImage = result.texture;
        Log::Info("Moregame full loaded");
        // The promotion appears as soon as its picture arrives; without force, the first launch is
        // still refused.
        ShowMoregameFull([](bool) {}, false);
    });
}

void MoregameManager::ShowMoregameFull(std::function<void(bool)> callBack, bool forceFirstTime) {
    // This refusal returns without running callBack, unlike the two exits below, which pass it
    // false.
    if ((FullMoregameShowed || openFirstTime) && !forceFirstTime) return;
    if (!featureImage || !featureItem) {
        if (callBack) callBack(false);
        return;
    }
    MoregameFullView* view = MoregameFullPrefab ? MoregameFullPrefab(*sceneObject()) : nullptr;
    if (!view) {
        Log::Warning("Cross-promotion: there is no full-screen promotion to show");
        if (callBack) callBack(false);
        return;
    }
    view->ShowMoregame(*featureItem, featureImage, std::move(callBack), forceFirstTime,
                       featureItem->Portrait);
    // Set only once a view has taken the picture, so a call that found no view does not use up the
    // showing.
    FullMoregameShowed = true;
    Track("Moregame_Impression", *featureItem);
}

Texture MoregameManager::GetTextureWithMoreGameInfor(const MoregameInfor& info) const {
    auto found = MoregameLoaded.find(GetPackage(info.GameLink));
    return found == MoregameLoaded.end() ? Texture() : found->second;
}

std::string MoregameManager::GetPackage(const std::string& link) {
    std::string package = link;
    const std::string prefix = kStoreLinkPrefix;
    // Removes each occurrence of the prefix: the prefix followed by com.a.b gives com.a.b, and a
    // bare com.a.b passes unchanged.
    for (size_t at; (at = package.find(prefix)) != std::string::npos;) package.erase(at, prefix.size());
    return package;
}

std::string MoregameManager::LinkOf(const MoregameInfor& info) {
    if (!info.attributionLink.empty()) return info.attributionLink;
    // Going through GetPackage first gives exactly one prefix, whichever form GameLink has.
    return kStoreLinkPrefix + GetPackage(info.GameLink);
}

void MoregameManager::OnClick(const MoregameInfor& item) {
    UrlOpener::Open(LinkOf(item));
    Track("Moregame_Click", item);
}

void MoregameManager::Track(const std::string& eventName, const MoregameInfor& info) {
    if (auto* tracking = Ombrix::Analytics::TrackingManager::TryInstance())
        tracking->TrackEvent(eventName, {{"GameName", info.GameName}});
}
