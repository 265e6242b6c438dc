#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace Ombrix::Engine::UI {

class RectTransform;

// A horizontal carousel of panels that always comes to rest with one panel centred. The panels are the
// children of `content`, placed side by side `spacing` apart (panel i at x = i * spacing); the view
// centres panel i by moving the content to x = -i * spacing. A drag moves the content under the finger
// (pulled ever more slowly past the first and last panel); on release it glides to the nearest panel, or to
// the next one in the direction of a quick flick. GoToPanel moves there from code. Every move, dragged or
// not, ends with onPanelSelected(index), also when it comes back to the panel it left. Runs on unscaled
// time. Put a raycast-target graphic on the view's object so that drags over empty space reach it.
class ScrollSnap : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    // Canvas units from one panel's centre to the next.
    float spacing = 400.0f;
    // How fast a glide closes in on its panel: the gap shrinks by e^-snapSpeed each second.
    float snapSpeed = 14.0f;
    // A release faster than this (canvas units per second) goes on to the next panel.
    float flickSpeed = 700.0f;
    // Panels away from the centre shrink to this scale at one spacing and beyond; 1 for none.
    float sideScale = 1.0f;
    // The panel a move came to rest on.
    UIEvent<int> onPanelSelected;
    // The panel nearest the centre changed during a move.
    UIEvent<int> onPanelCentred;

    int PanelCount() const;
    // The panel nearest the centre now.
    int CentredPanel() const;
    // The panel of the last rest (or the one a move from code is heading for).
    int SelectedPanel() const { return selected_; }
    bool isMoving() const { return moving_ || dragging_; }

    // Moves to the panel (clamped to the panels there are). At once: placed and reported now; otherwise
    // it glides there and reports on arrival.
    void GoToPanel(int index, bool immediately = false);
    void NextPanel() { GoToPanel(selected_ + 1); }
    void PreviousPanel() { GoToPanel(selected_ - 1); }
    // Places the panels again (after panels were added or removed).
    void LayoutPanels();

    bool WantsDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float ContentX() const;
    void SetContentX(float x);
    float LocalPointerX(Vector2 world) const;
    int Clamp(int index) const;
    void Arrive();
    void UpdatePanelLook();
    void NoteCentre();

    bool dragging_ = false;
    bool moving_ = false;
    int selected_ = 0;
    int target_ = 0;
    int centred_ = -1;
    int laidOutCount_ = -1;
    float pointerStart_ = 0.0f;
    float contentStart_ = 0.0f;
    float lastX_ = 0.0f;
    float velocity_ = 0.0f;
};

}  // namespace Ombrix::Engine::UI
