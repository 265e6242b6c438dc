/*
 * Connects the consent form to the popup stack, then puts three service components on objects of
 * their own under the persistent root. The form callbacks run later, so they look for the canvas
 * manager at each call instead of keeping a pointer.
 */
#include "app/AppServiceLinks.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/platform/ConsentForm.h"
#include "services/app/ConsentGate.h"
#include "ui/appservices/GDPRPopup.h"
#include "ui/appservices/InternetChecker.h"
#include "ui/appservices/NewVersionChecker.h"
#include "ui/stack/CanvasManager.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;

void AppServiceLinks::Build(SceneObject* persistentRoot) {
    ConsentGate::formReady = [] { return CanvasManager::IsInstanceValid(); };
    ConsentForm::SetPresenter([](ConsentForm::Answer answer) {
        CanvasManager* screens = CanvasManager::TryInstance();
        auto* form = screens ? screens->Push<GDPRPopup>(eUIName::GDPRPopup) : nullptr;
        // No manager or a failed push reports false, with answer not yet moved from.
        if (!form) return false;
        form->answer = std::move(answer);
        return true;
    });
    auto under = [persistentRoot](const char* name) {
        return SceneObject::Create(name, persistentRoot->transform());
    };
    under("ConsentGate")->AddComponent<ConsentGate>();
    under("NewVersionChecker")->AddComponent<NewVersionChecker>();
    under("InternetChecker")->AddComponent<InternetChecker>();
}
