#include "ui/stack/AndroidBackButton.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"

namespace Ombrix::UIManager {

using namespace Engine;

namespace {

std::vector<AndroidBackButton*>& Enabled() {
    static std::vector<AndroidBackButton*> enabled;
    return enabled;
}

// The frame whose press has been answered.
int64_t& AnsweredFrame() {
    static int64_t frame = -1;
    return frame;
}

// Sibling indices from the root down: a later path is drawn later.
std::vector<int> DrawPath(const SceneObject* object) {
    std::vector<int> path;
    for (const SceneObject* o = object; o; o = o->parent()) path.push_back(o->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

AndroidBackButton* AndroidBackButton::On(UI::Button* target) {
    if (!target) return nullptr;
    auto* back = target->sceneObject()->AddComponent<AndroidBackButton>();
    back->button = Ref<UI::Button>(target);
    return back;
}

AndroidBackButton* AndroidBackButton::Sink(SceneObject& object) {
    auto* back = object.AddComponent<AndroidBackButton>();
    back->sink = true;
    return back;
}

AndroidBackButton* AndroidBackButton::Current() {
    AndroidBackButton* best = nullptr;
    std::vector<int> bestPath;
    for (AndroidBackButton* candidate : Enabled()) {
        if (!candidate->isActiveAndEnabled() || (!candidate->sink && !candidate->button)) continue;
        std::vector<int> path = DrawPath(candidate->sceneObject());
        if (!best || path > bestPath) {
            best = candidate;
            bestPath = std::move(path);
        }
    }
    return best;
}

void AndroidBackButton::Awake() {
    if (!button && !sink) button = Ref<UI::Button>(sceneObject()->GetComponent<UI::Button>());
}

void AndroidBackButton::OnEnable() {
    // A new engine run counts its frames from 0 again.
    if (AnsweredFrame() > Time::frameCount) AnsweredFrame() = -1;
    Enabled().push_back(this);
}

void AndroidBackButton::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AndroidBackButton::OnDestroy() {
    OnDisable();
}

void AndroidBackButton::Update() {
    if (!Input::BackPressed() || AnsweredFrame() == Time::frameCount) return;
    AndroidBackButton* target = Current();
    if (!target) return;
    AnsweredFrame() = Time::frameCount;
    if (target->sink) return;
    // A button its screen has made non-interactable (the HUD's during a loss) is not pressed by the key.
    if (UI::Button* b = target->button.Get()) b->Press();
}

}  // namespace Ombrix::UIManager
