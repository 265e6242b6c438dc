/*
 * Watches the top screen once per frame and pictures it when it settles. A changed name becomes
 * pending_ and restarts the timers; once still, it moves to shown_ and is taken, so the two being
 * equal means nothing is owed. Booster moments run beside this on a timer of their own. Prepare
 * belongs before the first frame, since pictures are written into its folder.
 */
#include "app/ScreenShots.h"

#include <cstdio>
#include <filesystem>

#include "app/BoosterMoments.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "ui/stack/BaseUI.h"
#include "ui/stack/CanvasManager.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::BaseUI;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;
using Ombrix::UIManager::eUIType;

ScreenShots::ScreenShots(std::string folder) : folder_(std::move(folder)) {}

bool ScreenShots::Prepare(std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(folder_)) {
        error = "cannot make the pictures folder '" + folder_ + "'" + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

BaseUI* ScreenShots::TopUI() {
    if (CanvasManager::IsInstanceValid()) {
        CanvasManager* manager = CanvasManager::Instance();
        for (eUIType layer : {eUIType::AlwaysOnTop, eUIType::Popup, eUIType::Menu}) {
            SceneObject* container = manager->Container(layer);
            if (!container || !container->activeInHierarchy()) continue;
            // Goes from the last child, the uppermost, to the first. Testing before the decrement
            // ends the unsigned loop at zero and skips an empty container.
            for (size_t i = container->childCount(); i-- > 0;) {
                SceneObject* child = container->child(i);
                if (!child->activeSelf()) continue;
                BaseUI* ui = child->GetComponent<BaseUI>();
                if (ui && ui->uiName != eUIName::None) return ui;
            }
        }
    }
    return nullptr;
}

std::string ScreenShots::TopScreen() {
    if (BaseUI* ui = TopUI()) return ui->ViewName();
    Scene* scene = SceneManager::ActiveScene();
    return scene ? scene->name : "none";
}

void ScreenShots::AfterFrame() {
    const std::string top = TopScreen();
    BaseUI* ui = TopUI();
    const std::string moment = BoosterMoments::Current();
    // A new moment only starts the count. The picture falls on the one frame where the count
    // equals the settle time, and the insert lets each name through once.
    if (moment != moment_) {
        moment_ = moment;
        momentSince_ = Time::frameCount;
    } else if (!moment_.empty() && Time::frameCount - momentSince_ == BoosterMoments::kSettleFrames &&
               moments_.insert(moment_).second) {
        Take(top + "-" + moment_);
    }
    if (top != pending_) {
        // A screen covered in the frame it finished coming in (a popup it opens then) is taken as it is.
        BaseUI* covered = pendingUI_.Get();
        // Only a screen not yet taken, still alive and showing, with its opening over, is caught
        // up here; otherwise it is dropped for the new one.
        if (pending_ != shown_ && covered && covered != ui && covered->IsShowing() && !covered->IsOpening()) {
            shown_ = pending_;
            Take(shown_);
        }
        pending_ = top;
        pendingUI_ = ui;
        pendingSince_ = stillSince_ = Time::frameCount;
        return;
    }
    if (pending_ == shown_) return;
    // Opening pushes the still timer on but not the pending one. A screen on top from frame 100
    // that opens until 130 is taken at 150; one that never stops opening is taken at 1000.
    if (ui && ui->IsOpening()) stillSince_ = Time::frameCount;
    int64_t now = Time::frameCount;
    if (now - stillSince_ >= kSettleFrames || now - pendingSince_ >= kMostFrames) {
        if (!covered_.empty() && covered_.back() == pending_) {
            // Back from an offer or the shop: the screen was pictured already.
            covered_.pop_back();
            shown_ = pending_;
            return;
        }
        // Must run before shown_ is overwritten, as it remembers the screen underneath. With
        // GamePlay below a side popup, GamePlay is stored, and the return to it is matched above
        // and not taken again.
        if (BoosterMoments::IsSidePopup(pending_)) covered_.push_back(shown_);
        shown_ = pending_;
        Take(shown_);
    }
}

bool ScreenShots::Waiting() const {
    // A picture just taken keeps the exit one for a later frame.
    if (lastTaken_ == Time::frameCount) return true;
    return pending_ != shown_ && Time::frameCount - pendingSince_ < kMostFrames;
}

void ScreenShots::AtExit() {
    Take(TopScreen() + "-exit");
}

bool ScreenShots::Take(const std::string& screen) {
    char name[32];
    // Zero padding makes the files sort by frame: frame 452 gives "000452-".
    std::snprintf(name, sizeof name, "%06lld-", static_cast<long long>(Time::frameCount));
    const std::string path = (std::filesystem::path(folder_) / (name + screen + ".png")).string();
    RenderSystem::Get().DrawFrame();
    // A failed picture leaves the count and lastTaken_ alone. AfterFrame has already marked the
    // screen as shown, so it is not tried again.
    if (!RenderSystem::Get().SaveScreenshot(path)) {
        Log::Error("Could not write the picture '" + path + "'");
        return false;
    }
    ++written_;
    lastTaken_ = Time::frameCount;
    return true;
}
