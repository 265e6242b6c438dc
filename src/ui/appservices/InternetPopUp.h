#pragma once

#include "ui/appservices/NoticePopup.h"

// No network: the game waits until "retry" finds the network again. Retry starts a new probe; the notice
// closes only once the network answers, and nothing else closes it (the back key included).
class InternetPopUp : public NoticePopup {
public:
    Ref<Ombrix::Engine::UI::Button> retryButton;
    // Retry was pressed and its probe has not answered yet.
    bool retrying = false;

    static void Build(Ombrix::Engine::SceneObject& root);
    void RetryClick();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
};
