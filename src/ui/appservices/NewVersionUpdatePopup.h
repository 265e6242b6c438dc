#pragma once

#include "ui/appservices/NoticePopup.h"

// A newer version is in the store: "update" opens the store page, "later" closes. With the tuning's
// ForceUpdate the later button is hidden and the notice stays up (and the game paused) after the store
// opened. The back key presses "later".
class NewVersionUpdatePopup : public NoticePopup {
public:
    Ref<Ombrix::Engine::UI::Button> updateBtn, laterBtn;
    bool forceUpdate = false;

    static void Build(Ombrix::Engine::SceneObject& root);
    void UpdateBtnClick();
    void LaterBtnClick();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
};
