#pragma once

#include <functional>

#include "ui/appservices/NoticePopup.h"

// The privacy-consent form: accept or decline personalised ads. It answers the consent service once and
// closes; the back key does nothing here, as the form needs an answer.
class GDPRPopup : public NoticePopup {
public:
    Ref<Ombrix::Engine::UI::Button> acceptBtn, declineBtn;
    // The consent service's answer callback, set when the form is shown.
    std::function<void(bool accepted)> answer;

    static void Build(Ombrix::Engine::SceneObject& root);
    void Answer(bool accepted);

protected:
    void Start() override;
};
