/*
 * Builds a sideways scrolling row and fills it with a slot for each promoted game whose icon the
 * manager can supply. Build wires up the view, the content and the component, and Start calls Init
 * only if the remote tuning is there and allows it. Init can run again, since it first destroys
 * the slots it made before. It takes the icons available at that moment, so one that arrives later
 * needs another Init.
 */
#include "ui/win/MoregameScrollController.h"

#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/promo/MoregameManager.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/win/MoregameScrollSlotController.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;

MoregameScrollController* MoregameScrollController::Build(UI::RectTransform* parent, Vector2 anchor,
                                                          Vector2 position, Vector2 size) {
    auto* view = F::Rect("MoregameRow", parent, anchor, position, size);
    // A clear graphic so that drags over the gaps reach the view.
    F::Shape(view, UI::ImageShape::Rect, Color::Clear());
    auto* content = F::Rect("Content", view, {0.0f, 0.5f}, {}, {0.0f, size.y});
    content->SetPivot({0.0f, 0.5f});
    auto* scroll = view->sceneObject()->AddComponent<UI::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    scroll->movementType = UI::MovementType::Clamped;
    auto* row = view->sceneObject()->AddComponent<MoregameScrollController>();
    row->scrollRect = scroll;
    row->contentRect = content;
    return row;
}

void MoregameScrollController::Start() {
    RemoteTuning* tuning = RemoteTuning::TryInstance();
    if (tuning && tuning->GetGameRemote()->ShowMoregameVictory) Init();
}

void MoregameScrollController::Init() {
    for (auto& slot : listMoregameScrollSlotControl)
        if (slot) SceneObject::Destroy(slot->sceneObject());
    listMoregameScrollSlotControl.clear();
    MoregameManager* manager = MoregameManager::Instance();
    UI::RectTransform* content = contentRect.Get();
    if (!manager || !content) return;
    moregameInfos = &manager->_moregameCanUse;
    const float step = MoregameScrollSlotController::kSize + kSpacing;
    for (const auto& info : *moregameInfos) {
        // A skipped game leaves no gap, because the position goes by the slots made so far and not
        // by the index in the list.
        if (!manager->GetTextureWithMoreGameInfor(info)) continue;
        // With a size of 170 and a spacing of 30 the step is 200, so the slot centres lie at 115,
        // 315, 515.
        const float x = kSpacing + step * float(listMoregameScrollSlotControl.size()) +
                        MoregameScrollSlotController::kSize / 2;
        auto* slot = MoregameScrollSlotController::Create(content, {x, 0.0f});
        slot->Init(info);
        listMoregameScrollSlotControl.emplace_back(slot);
    }
    // Includes a gap at both ends: three slots take 30 + 3 x 200 = 630.
    const float width = kSpacing + step * float(listMoregameScrollSlotControl.size());
    content->SetSizeDelta({width, content->sizeDelta().y});
    if (listMoregameScrollSlotControl.empty()) return;
    // A row shorter than the view stands in its middle; a longer one starts at its left.
    auto* view = dynamic_cast<UI::RectTransform*>(transform());
    const bool fits = view && width <= view->rect().width;
    // Anchor and pivot change together, so that position zero means centred for a short row and
    // flush left for a long one.
    content->SetAnchor({fits ? 0.5f : 0.0f, 0.5f});
    content->SetPivot({fits ? 0.5f : 0.0f, 0.5f});
    if (fits) {
        content->SetAnchoredPosition({});
        return;
    }
    // Snap to the first slot: the content moves by the first slot's offset from its own origin.
    auto* first =
        dynamic_cast<UI::RectTransform*>(listMoregameScrollSlotControl.front()->sceneObject()->transform());
    // The first centre is at 115, and 115 - 85 - 30 = 0, so the content rests at its left end with
    // the leading gap in view.
    const float offset = first->anchoredPosition().x - MoregameScrollSlotController::kSize / 2 - kSpacing;
    content->SetAnchoredPosition({-offset, 0.0f});
}
