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

std::string ScreenShots::TopScreen() {
    if (CanvasManager::IsInstanceValid()) {
        CanvasManager* manager = CanvasManager::Instance();
        for (eUIType layer : {eUIType::AlwaysOnTop, eUIType::Popup, eUIType::Menu}) {
            SceneObject* container = manager->Container(layer);
            if (!container || !container->activeInHierarchy()) continue;
            for (size_t i = container->childCount(); i-- > 0;) {
                SceneObject* child = container->child(i);
                if (!child->activeSelf()) continue;
                BaseUI* ui = child->GetComponent<BaseUI>();
                if (ui && ui->uiName != eUIName::None) return ui->ViewName();
            }
        }
    }
    Scene* scene = SceneManager::ActiveScene();
    return scene ? scene->name : "none";
}

void ScreenShots::AfterFrame() {
    const std::string top = TopScreen();
    const std::string moment = BoosterMoments::Current();
    if (moment != moment_) {
        moment_ = moment;
        momentSince_ = Time::frameCount;
    } else if (!moment_.empty() && Time::frameCount - momentSince_ == BoosterMoments::kSettleFrames &&
               moments_.insert(moment_).second) {
        Take(top + "-" + moment_);
    }
    if (top != pending_) {
        pending_ = top;
        pendingSince_ = Time::frameCount;
        return;
    }
    if (pending_ != shown_ && Time::frameCount - pendingSince_ >= kSettleFrames) {
        if (!covered_.empty() && covered_.back() == pending_) {
            // Back from an offer or the shop: the screen was pictured already.
            covered_.pop_back();
            shown_ = pending_;
            return;
        }
        if (BoosterMoments::IsSidePopup(pending_)) covered_.push_back(shown_);
        shown_ = pending_;
        Take(shown_);
    }
}

void ScreenShots::AtExit() {
    Take(TopScreen() + "-exit");
}

bool ScreenShots::Take(const std::string& screen) {
    char name[32];
    std::snprintf(name, sizeof name, "%06lld-", static_cast<long long>(Time::frameCount));
    const std::string path = (std::filesystem::path(folder_) / (name + screen + ".png")).string();
    RenderSystem::Get().DrawFrame();
    if (!RenderSystem::Get().SaveScreenshot(path)) {
        Log::Error("Could not write the picture '" + path + "'");
        return false;
    }
    ++written_;
    return true;
}
