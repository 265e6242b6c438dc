/*
 * Lays child rects out in a row or column: it measures their total length, resizes the group to it
 * if asked, then places each child from a running cursor. The resize must come before the inner
 * size is read, since alignment works from the new rect. Children are re-anchored to the group's
 * top-left corner, so their size delta is their whole size.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Ombrix::Engine::UI {

void LayoutGroup::Rebuild() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    std::vector<RectTransform*> items;
    for (size_t i = 0; i < sceneObject()->childCount(); ++i) {
        SceneObject* c = sceneObject()->child(i);
        if (!c->activeSelf()) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c->transform())) items.push_back(rt);
    }
    bool vertical = axis == LayoutAxis::Vertical;
    // The alignment counts through rows of three: 5 is column 2, row 1, the right end of the
    // middle row.
    int column = int(childAlignment) % 3, row = int(childAlignment) / 3;
    // Length of the run along the axis.
    float run = 0.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        Vector2 s = items[i]->sizeDelta();
        // Spacing goes between items only: three of 30 with spacing 10 make 110.
        run += (vertical ? s.y : s.x) + (i > 0 ? spacing : 0.0f);
    }
    if (fitContent) {
        Vector2 size = self->rect().size();
        if (vertical)
            size.y = run + paddingTop + paddingBottom;
        else
            size.x = run + paddingLeft + paddingRight;
        self->SetSize(size);
    }
    Rect r = self->rect();
    float innerW = r.width - paddingLeft - paddingRight, innerH = r.height - paddingTop - paddingBottom;
    // Where the run starts, measured from the top-left inside the padding (x right, y down).
    float start = vertical ? (row == 0   ? 0.0f
                              : row == 1 ? (innerH - run) * 0.5f
                                         : innerH - run)
                           : (column == 0   ? 0.0f
                              : column == 1 ? (innerW - run) * 0.5f
                                            : innerW - run);
    float cursor = start;
    for (RectTransform* item : items) {
        item->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        Vector2 s = item->sizeDelta();
        if (controlCrossSize) {
            if (vertical)
                s.x = innerW;
            else
                s.y = innerH;
            item->SetSizeDelta(s);
        }
        // A 100 by 40 child with a centred pivot, first in an unpadded column aligned to the upper
        // left, lands at (50, -20): the cursor runs down, anchored positions run up.
        Vector2 p = item->pivot();
        float x, yDown;
        if (vertical) {
            yDown = cursor;
            x = column == 0 ? 0.0f : column == 1 ? (innerW - s.x) * 0.5f : innerW - s.x;
            cursor += s.y + spacing;
        } else {
            x = cursor;
            yDown = row == 0 ? 0.0f : row == 1 ? (innerH - s.y) * 0.5f : innerH - s.y;
            cursor += s.x + spacing;
        }
        // Top-left of the item to its pivot, relative to the group's top-left anchor.
        item->SetAnchoredPosition({paddingLeft + x + s.x * p.x, -(paddingTop + yDown) - s.y * (1.0f - p.y)});
    }
}

}  // namespace Ombrix::Engine::UI
