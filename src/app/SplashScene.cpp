/*
 * Builds the splash scene in code: the persistent managers, a camera, the transition cover and the
 * splash canvas. The builders only lay out objects and hand references on; the movement comes
 * later from the components. SplashSceneManager receives the character and the label, and
 * LoadingTransitionFX receives the cover, its group and the progress bar. The two canvases share
 * one sorting layer, where order 1000 puts the cover above the splash at 0.
 */
#include "app/SplashScene.h"

#include "app/PersistentManagers.h"
#include "app/SplashSceneManager.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphicView.h"
#include "frame/scenes/LoadingTransitionFX.h"
#include "frame/scenes/SceneLoadManager.h"
#include "frame/scenes/TransitionAnimator.h"
#include "presentation/anim/MixSkinManager.h"
#include "services/ads/API.h"
#include "services/ads/APIStartup.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using UI::RectTransform;
using F = UIFactory;
using P = UIPalette;

namespace {

constexpr Color kSky = Color::FromHex(0xFFEFD6);
constexpr Color kGlow = Color::FromHex(0xFFF9EE);
constexpr Color kHill = Color::FromHex(0xBFDFA0);
constexpr Color kHillFar = Color::FromHex(0xD9EBC0);

// The order number alone decides which canvas lies on top, because both use the "Default" layer.
// The caller hangs its content under the returned root.
RectTransform* Canvas(const char* name, int sortingOrder) {
    auto* root = RectTransform::Create(name);
    auto* canvas = root->sceneObject()->AddComponent<UI::Canvas>();
    canvas->SetSorting("Default", sortingOrder);
    root->sceneObject()->AddComponent<UI::CanvasScaler>();
    return root;
}

void Blob(RectTransform* parent, const char* name, Vector2 anchor, Vector2 position, float size,
          Color color) {
    // The size is the circle's diameter, as the rect is a square. Blobs are decoration, so they
    // take no pointer hits.
    F::Shape(F::Rect(name, parent, anchor, position, {size, size}), ImageShape::Circle, color)
        ->raycastTarget = false;
}

// Soft sky, glows, two hills, the character and the label.
void BuildSplashScreen() {
    RectTransform* screen = Canvas("Splash Canvas", 0);
    // Added before its parts exist; the Refs are filled in further down. A Ref left empty raises
    // no error, as the manager just skips the label or character.
    auto* splash = screen->sceneObject()->AddComponent<SplashSceneManager>();

    // The calls run from back to front: the sky has to come first or it would cover the rest.
    F::Shape(F::Fill("Sky", screen), ImageShape::Rect, kSky)->raycastTarget = false;
    Blob(screen, "Glow", {0.5f, 0.5f}, {0.0f, 180.0f}, 1500.0f, kGlow.WithAlpha(0.55f));
    Blob(screen, "Glow Inner", {0.5f, 0.5f}, {0.0f, 120.0f}, 900.0f, kGlow.WithAlpha(0.7f));
    Blob(screen, "Blossom Left", {0.0f, 1.0f}, {120.0f, -260.0f}, 260.0f, P::peach.WithAlpha(0.22f));
    Blob(screen, "Blossom Right", {1.0f, 1.0f}, {-90.0f, -520.0f}, 180.0f, P::peach.WithAlpha(0.18f));
    Blob(screen, "Blossom Small", {1.0f, 1.0f}, {-260.0f, -180.0f}, 90.0f, P::gold.WithAlpha(0.2f));
    Blob(screen, "Hill Far", {0.0f, 0.0f}, {140.0f, -260.0f}, 1500.0f, kHillFar);
    // Anchoring to a lower corner with a negative y sinks the large circles past the bottom edge,
    // so that just their upper arcs show as hills.
    Blob(screen, "Hill Near", {1.0f, 0.0f}, {-60.0f, -640.0f}, 1700.0f, kHill);

    auto* titleRect = F::Rect("Title", screen, {0.5f, 1.0f}, {0.0f, -420.0f}, {960.0f, 200.0f});
    auto* title = F::Label(titleRect, "Orchard Tumble", 128.0f, P::white, P::woodDark, 10.0f);
    titleRect->sceneObject()->AddComponent<UI::Localize>()->SetTerm("GameTitle");
    // The localized title can be longer than the English one, so its size may shrink from 128 down
    // to 60 to stay within the 960 by 200 rect.
    title->bestFit = true;
    title->minSize = 60.0f;
    title->maxSize = 128.0f;

    auto* character = F::Rect("Character", screen, {0.5f, 0.5f}, {0.0f, -170.0f}, {520.0f, 520.0f});
    auto* skeleton = character->sceneObject()->AddComponent<SkeletonGraphic>("skeletons/loading.json");
    skeleton->unitScale = 300.0f;
    // Keeps the character moving whatever the time scale, in step with the real-time waits of the
    // splash sequence.
    skeleton->unscaledTime = true;
    skeleton->startingAnimation = "idle";
    character->sceneObject()->AddComponent<UI::SkeletonGraphicView>();
    splash->skeletonGraphic = Ref<SkeletonGraphic>(skeleton);

    auto* labelRect = F::Rect("Loading", screen, {0.5f, 0.0f}, {0.0f, 520.0f}, {700.0f, 140.0f});
    auto* label = F::Label(labelRect, "", 84.0f, P::white, P::woodDark, 8.0f);
    // No term is set here; SplashSceneManager finds this component on the label's object and sets
    // the terms as the splash goes on.
    labelRect->sceneObject()->AddComponent<UI::Localize>();
    splash->loadingText = Ref<UI::Text>(label);
}

// The transition cover: its own canvas over everything, kept across scene changes, hidden until asked.
void BuildTransitionCover() {
    RectTransform* root = Canvas("Loading Transition", 1000);
    SceneObject* object = root->sceneObject();
    object->AddComponent<TransitionAnimator>();
    auto* fx = object->AddComponent<LoadingTransitionFX>();

    // The group sits on the cover and everything below is its child, so one alpha can fade the
    // face, the fruit and the bar together.
    auto* cover = F::Fill("Cover", root);
    fx->coverRect = Ref<RectTransform>(cover);
    fx->coverGroup = Ref<UI::CanvasGroup>(cover->sceneObject()->AddComponent<UI::CanvasGroup>());
    F::Shape(F::Fill("Face", cover), ImageShape::Rect, P::peach);
    Blob(cover, "Glow", {0.5f, 0.5f}, {0.0f, 80.0f}, 1100.0f, P::cream.WithAlpha(0.35f));
    Blob(cover, "Fruit", {0.5f, 0.5f}, {0.0f, 80.0f}, 260.0f, P::peachDeep);
    // Lies 55 left of and 60 above the fruit's centre, about 81 away. With its own radius of 35 it
    // reaches 116, inside the fruit's 130.
    Blob(cover, "Shine", {0.5f, 0.5f}, {-55.0f, 140.0f}, 70.0f, P::white.WithAlpha(0.6f));

    auto* bar = F::Panel("Bar", cover, {0.5f, 0.0f}, {0.0f, 420.0f}, {760.0f, 64.0f}, P::cream, 32.0f, 6.0f,
                         P::woodDark, 8.0f);
    // The fill leaves a margin of 10 on each side of the 760 by 64 bar. Both corner radii, 32 and
    // 22, are half the height, which gives round ends.
    auto* fillRect = F::Rect("Fill", bar->rectTransform(), {0.0f, 0.5f}, {10.0f, 0.0f}, {740.0f, 44.0f});
    // With the pivot on the left edge a change of width grows the fill to the right. The position
    // is set again afterwards, so that the 10 is measured to that edge.
    fillRect->SetPivot({0.0f, 0.5f});
    fillRect->SetAnchoredPosition({10.0f, 0.0f});
    fx->fillProgressImage = Ref<UI::Image>(F::Shape(fillRect, ImageShape::RoundedRect, P::leaf, 22.0f));
    fx->fillBarObject = Ref<SceneObject>(F::HolderOf(bar));
    // Keeping the root keeps its children too, so the references held by the effect stay good in
    // the next scene.
    SceneObject::DontDestroyOnLoad(object);
}

void Build(Scene&) {
    // The managers come first because the splash depends on their work: it waits for the data, ads
    // and tuning that they bring in.
    PersistentManagers::Build();

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->backgroundColor = kSky;

    BuildTransitionCover();
    BuildSplashScreen();
}

}  // namespace

void SplashScene::Register() {
    SceneManager::Register(kSceneName, Build);
}
