#pragma once

#include "ui/appservices/NoticePopup.h"

// "Quit the game?" at home: yes saves and ends the app through the engine, no (or the back key) stays.
class QuitGamePopup : public NoticePopup {
public:
    Ref<Ombrix::Engine::UI::Button> yesBtn, noBtn;
    // What quitting does; the engine's quit (after the game's quit report saves its data) unless replaced.
    static inline std::function<void()> quit;

    static void Build(Ombrix::Engine::SceneObject& root);
    void YesClick();
    void NoClick();

protected:
    void Start() override;
};
