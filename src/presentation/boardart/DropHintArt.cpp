/*
 * Builds the hint plaque as a root shape with a text child and a hand child, all on the board
 * layer. One list of path points feeds both the drawn dots and the hand's swing, so the two can't
 * drift apart. The straight and curved forms share the whole build and differ only in object name
 * and rise. Their orders 4 to 6 lie above the container's back panel and below its walls and
 * floor.
 */
#include "presentation/boardart/DropHintArt.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "presentation/boardart/BoardSortingLayers.h"
#include "presentation/boardart/HintHandSwing.h"
#include "presentation/boardart/ShapeArt.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::SceneObject;
using Ombrix::Engine::TextRenderer;
using Ombrix::Engine::TextStyle;
using Ombrix::Engine::Transform;
using Ombrix::Engine::Vector2;
using Ombrix::Engine::Vector3;

namespace {
constexpr int kOrder = 4;
constexpr float kReach = 3.7f;  // the hand's and the path's half width
const Color kCream = Color::FromHex(0xFFF6E4, 0.9f), kWood = Color::FromHex(0x8A5530);
const Color kDot = Color::FromHex(0xE8642C);

// The path the hand follows, in the plaque's units: flat, or an arc rising `rise` at its middle.
std::vector<Vector3> PathPoints(float y, float rise) {
    std::vector<Vector3> points;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        // Seventeen points run from -kReach to +kReach in equal steps of x. With a rise of 0.8,
        // point 4 has t = 0.25 and x = -1.85 and is lifted by 0.8 * 0.707 = 0.57; the middle point
        // gets the full 0.8.
        const float t = float(i) / kSteps, x = -kReach + 2.0f * kReach * t;
        points.push_back({x, y + rise * std::sin(t * 3.14159265f), 0.0f});
    }
    return points;
}

void Hand(ShapeArt& art) {
    const Color skin = Color::White(), line = Color::FromHex(0x6E4225);
    art.RoundedRectOutlined({-0.1f, 0.2f}, {0.22f, 0.58f}, 0.11f, skin, 0.045f, line, -20.0f);
    art.RoundedRectOutlined({0.06f, -0.17f}, {0.55f, 0.46f}, 0.17f, skin, 0.045f, line, -20.0f);
    art.RoundedRectOutlined({0.13f, -0.47f}, {0.5f, 0.15f}, 0.05f, Color::FromHex(0xEE7F55), 0.035f, line,
                            -20.0f);
}

SceneObject* Build(Transform* parent, float y, const char* name, float rise) {
    SceneObject* root = SceneObject::Create(name, parent);
    root->transform()->SetPosition({0.0f, y, 0.0f});
    auto* plaque = root->AddComponent<ShapeArt>();
    plaque->sortingLayer = BoardSortingLayers::kBoard;
    plaque->orderInLayer = kOrder;
    plaque->RoundedRectOutlined({0.0f, 0.0f}, {DropHintArt::kWidth, DropHintArt::kHeight}, 1.0f, kCream,
                                0.09f, kWood.WithAlpha(0.8f));

    // The dots of the path and an arrow at each end, pointing outwards.
    const float pathY = -0.3f - rise * 0.5f;
    // Lowering the ends by half the rise keeps the arc centred on y = -0.3. For a rise of 0.8 it
    // starts at -0.7 and peaks at 0.1, while the flat path stays at -0.3.
    const std::vector<Vector3> points = PathPoints(pathY, rise);
    // Skips the first and last points, which leaves 15 dots and clear room for the arrows.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        plaque->Circle({points[i].x, points[i].y}, 0.085f, kDot.WithAlpha(0.75f));
    for (float side : {-1.0f, 1.0f}) {
        // The tip lies at 4.25 and the arrow's base at 3.83, just past the path's end at 3.7 and
        // inside the plaque's half width of 5.3.
        const float tip = side * (kReach + 0.55f);
        plaque->Polygon(
            {{tip, pathY}, {tip - side * 0.42f, pathY + 0.28f}, {tip - side * 0.42f, pathY - 0.28f}}, kDot);
    }

    SceneObject* labelObject = SceneObject::Create("Label", root->transform());
    labelObject->transform()->SetLocalPosition({0.0f, 0.55f, 0.0f});
    auto* label = labelObject->AddComponent<TextRenderer>();
    label->sortingLayer = BoardSortingLayers::kBoard;
    label->orderInLayer = kOrder + 1;
    label->style.font = TextStyle::kBoldFont;
    label->style.size = 0.46f;
    label->style.outlineWidth = 0.05f;
    label->style.outlineColor = Color::White();
    label->color = kWood;
    label->text = "DRAG FINGER TO MOVE FRUIT";

    // The hand's fingertip rides the path.
    SceneObject* hand = SceneObject::Create("Hand", root->transform());
    SceneObject* handArt = SceneObject::Create("Art", hand->transform());
    // Shifts the drawing so that the fingertip, not the palm, sits near the hand's origin, which
    // is the point that moves. The finger's end is at about 0.47 in the art, times 1.6 is 0.76,
    // less 0.82 is -0.06. Changing the scale or the finger needs a new offset.
    handArt->transform()->SetLocalPosition({0.2f, -0.82f, 0.0f});
    handArt->transform()->SetLocalScale({1.6f, 1.6f, 1.0f});
    auto* handShape = handArt->AddComponent<ShapeArt>();
    handShape->sortingLayer = BoardSortingLayers::kBoard;
    handShape->orderInLayer = kOrder + 2;
    Hand(*handShape);
    // The path is set after the component is added; an OnEnable that runs before that finds it
    // empty and starts nothing. The next activation then picks up the full path.
    hand->AddComponent<HintHandSwing>()->path = points;

    root->SetActive(false);
    return root;
}
}  // namespace

SceneObject* DropHintArt::BuildStraight(Transform* parent, float y) {
    return Build(parent, y, "GameplayTutStraight", 0.0f);
}

SceneObject* DropHintArt::BuildCurved(Transform* parent, float y) {
    return Build(parent, y, "GameplayTutCurved", 0.8f);
}
