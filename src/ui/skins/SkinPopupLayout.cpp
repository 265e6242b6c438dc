// The layout of the skin popup, in reference units (1080 x 1920).
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphicView.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/kit/FruitIcon.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/skins/SkinPopup.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using UI::RectTransform;
using F = UIFactory;
using P = UIPalette;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Analytics::ScreenAnalytics;

namespace {

// A padlock: a shackle ring over a body.
SceneObject* Lock(RectTransform* parent, Vector2 at, float s) {
    // Every measure is a fraction of s, so the padlock keeps its proportions at both sizes in use,
    // 70 on a slot and 100 on the preview. At s = 100 the shackle spans -8 to 48 vertically and
    // the body -42 to 14; the body is added later and so covers the ring's lower end.
    auto* lock = F::Rect("Lock", parent, {0.5f, 0.5f}, at, {s, s});
    F::Shape(F::Rect("Shackle", lock, {0.5f, 0.5f}, {0.0f, s * 0.2f}, {s * 0.56f, s * 0.56f}),
             ImageShape::Circle, Color::Clear(), 0.0f, s * 0.1f, P::woodDark)
        ->raycastTarget = false;
    F::Shape(F::Rect("Body", lock, {0.5f, 0.5f}, {0.0f, -s * 0.14f}, {s * 0.74f, s * 0.56f}),
             ImageShape::RoundedRect, P::gold, s * 0.1f, s * 0.06f, P::woodDark)
        ->raycastTarget = false;
    F::Shape(F::Rect("Hole", lock, {0.5f, 0.5f}, {0.0f, -s * 0.14f}, {s * 0.14f, s * 0.2f}),
             ImageShape::RoundedRect, P::woodDark, s * 0.05f)
        ->raycastTarget = false;
    return lock->sceneObject();
}

// A rounded card that is a button; its face image is returned through `faceOut`.
UI::Button* CardButton(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position,
                       Vector2 size, Color face, Color rim, float corner, UI::Image** faceOut) {
    // Children are drawn in the order they are added: shadow, face, then icon. The shadow drops by
    // 6% of the height, 13.8 units for a card 230 high, and ignores taps.
    auto* root = F::Rect(name, parent, anchor, position, size);
    auto* shade = F::Fill("Shadow", root);
    shade->SetAnchoredPosition({0.0f, -size.y * 0.06f});
    F::Shape(shade, ImageShape::RoundedRect, P::shadow, corner)->raycastTarget = false;
    UI::Image* faceImage = F::Shape(F::Fill("Face", root), ImageShape::RoundedRect, face, corner, 6.0f, rim);
    // An empty holder added after the face, so that what is placed in it is drawn over the face.
    F::Fill("Icon", root);
    auto* button = root->sceneObject()->AddComponent<UI::Button>();
    // The root has no image of its own, so the button takes the face as its target graphic.
    button->targetGraphic = faceImage;
    if (faceOut) *faceOut = faceImage;
    return button;
}

}  // namespace

// Builds one card and stores its parts in the slot's fields, which SetupData and UpdateUI later
// dress, tint and switch. The card starts with no theme: until SetupData runs, its lock, frame and
// tag are all in place together.
SkinShopSlotController* SkinPopup::BuildSlot(RectTransform* parent, int index) {
    // Slots fill three columns from left to right, then go down a row. Index 4 gives column 1 and
    // row 1, so its position is (0, -390). Steps of 260 between slots 240 wide leave gaps of 20.
    const int column = index % 3, row = index / 3;
    auto* rt = F::Rect("Slot" + std::to_string(index), parent, {0.5f, 1.0f},
                       {(float(column) - 1.0f) * 260.0f, -130.0f - float(row) * 260.0f}, {240.0f, 240.0f});
    auto* slot = rt->sceneObject()->AddComponent<SkinShopSlotController>();
    // The frame is added before the card and is 32 units larger, so it shows only as a gold border
    // 16 units wide on each side. UpdateUI switches it on for the chosen slot.
    auto* frame = F::Rect("Frame", rt, {0.5f, 0.5f}, {}, {262.0f, 262.0f});
    F::Shape(frame, ImageShape::RoundedRect, P::gold, 52.0f)->raycastTarget = false;
    slot->boxSelectObj = frame->sceneObject();
    UI::Image* cardFace = nullptr;
    UI::Button* button =
        CardButton("Card", rt, {0.5f, 0.5f}, {}, {230.0f, 230.0f}, P::white, P::wood, 44.0f, &cardFace);
    slot->mainBtn = button;
    // UpdateUI recolours this image from the theme or to grey, so the white given above lasts only
    // until then.
    slot->boxImg = cardFace;
    auto* card = F::IconOf(button);
    slot->fruit1Skeleton = FruitIcon::Make(
        F::Rect("Fruit1", card, {0.5f, 0.5f}, {-40.0f, 18.0f}, {120.0f, 120.0f}), "Fruit", 120.0f);
    // The second fruit is larger, is added later and overlaps the first, so it stands in front.
    slot->fruit2Skeleton = FruitIcon::Make(
        F::Rect("Fruit2", card, {0.5f, 0.5f}, {36.0f, 30.0f}, {140.0f, 140.0f}), "Fruit", 140.0f);
    slot->lockTagObj = Lock(rt, {74.0f, -70.0f}, 70.0f);
    auto* tag = F::Panel("Worn", rt, {0.5f, 0.0f}, {0.0f, 18.0f}, {200.0f, 54.0f}, P::leaf, 27.0f, 4.0f,
                         P::woodDark, 0.0f);
    // The tag lies over the card, so it must not catch the taps meant for the button beneath it.
    tag->raycastTarget = false;
    F::TermLabel(F::Fill("Text", tag->rectTransform()), "SELECTED", 32.0f, P::white, P::woodDark, 4.0f);
    slot->selectUnlockTagObj = F::HolderOf(tag);
    ScreenAnalytics::AddButton(*button->sceneObject(), AnalyticID::ScreenID::skin_shop,
                               AnalyticID::ButtonID::select);
    return slot;
}

// Assembles the whole popup under the root and hands the changing parts to the component's fields.
// The order of creation matters, because later siblings are drawn over earlier ones.
void SkinPopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<RectTransform>();
    screen->Stretch();
    auto* popup = root.AddComponent<SkinPopup>();
    // CanvasManager's Pop by type and IsHaveUIShowing compare this field, while the layer
    // container comes from the manager's own type table, so the two have to agree.
    popup->uiType = Ombrix::UIManager::eUIType::Popup;
    ScreenAnalytics::AddScreen(root, AnalyticID::ScreenID::skin_shop);
    // Added first, so it lies behind the panel. Unlike the decorative shapes it is not taken out
    // of raycasts.
    F::Shape(F::Fill("Dim", screen), ImageShape::Rect, P::dim);
    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1560.0f}, P::cream,
                               70.0f, 12.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {}, {600.0f, 130.0f}, P::peachDeep, 65.0f,
                                 8.0f, P::woodDark, 10.0f);
    F::TermLabel(F::Fill("Text", ribbon->rectTransform()), "SKINS", 70.0f, P::white, P::woodDark, 7.0f);

    // The preview: the mascot and three fruits in the chosen skin, on a sky stage.
    auto* stage = F::Panel("Preview", panel, {0.5f, 1.0f}, {0.0f, -330.0f}, {860.0f, 420.0f},
                           Color::FromHex(0xCDEBF5), 50.0f, 6.0f, P::creamShade, 0.0f)
                      ->rectTransform();
    auto* mascot = F::Rect("Mascot", stage, {0.5f, 0.5f}, {-220.0f, -40.0f}, {340.0f, 340.0f});
    auto* mascotSke = mascot->sceneObject()->AddComponent<SkeletonGraphic>("skeletons/mascot.json", "S0");
    mascotSke->unitScale = 120.0f;
    // Unscaled time keeps the idle animation running while the game's time scale is zero.
    mascotSke->unscaledTime = true;
    mascotSke->startingAnimation = "idle";
    mascot->sceneObject()->AddComponent<UI::SkeletonGraphicView>();
    popup->mascotSkeleton = mascotSke;
    // Positions and sizes pair up by index, and the loop below relies on both arrays having three
    // entries. The fruits grow from left to right, each drawn over the one before.
    const Vector2 spots[] = {{20.0f, -90.0f}, {170.0f, -70.0f}, {330.0f, -40.0f}};
    const float sizes[] = {170.0f, 200.0f, 240.0f};
    for (int i = 0; i < 3; ++i)
        popup->listSkeletonFruit.push_back(FruitIcon::Make(
            F::Rect("Fruit" + std::to_string(i), stage, {0.5f, 0.5f}, spots[i], {sizes[i], sizes[i]}),
            "Fruit", sizes[i]));
    popup->lockObj = Lock(stage, {360.0f, 150.0f}, 100.0f);
    popup->infoUnlockText =
        F::Label(F::Rect("UnlockNote", stage, {0.5f, 0.0f}, {0.0f, -40.0f}, {840.0f, 60.0f}), "", 40.0f,
                 P::textDark, P::white, 0.0f);

    // The grid from BuildSlot is 760 units across, with centres at -260, 0 and 260 and slots 240
    // wide, so three columns fit this width of 840.
    auto* list = F::Rect("Slots", panel, {0.5f, 1.0f}, {0.0f, -880.0f}, {840.0f, 560.0f});
    popup->parrentSlot = list;

    UI::Image* buyFace = nullptr;
    // A corner of 80 on a height of 160 rounds the ends into full half circles.
    UI::Button* buy = CardButton("BuyWithCoin", panel, {0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 160.0f},
                                 Color::FromHex(0x79C75A), Color::FromHex(0x3E8A36), 80.0f, &buyFace);
    popup->btnBuyWithCoin = buy;
    popup->btnBuyWithCoinImg = buyFace;
    // The coin and the price hang on the button's root after its face, so they are drawn over it
    // and move with it.
    auto* coin = F::Rect("Coin", dynamic_cast<RectTransform*>(buy->transform()), {0.5f, 0.5f},
                         {-100.0f, 6.0f}, {84.0f, 84.0f});
    F::Shape(coin, ImageShape::Circle, P::gold, 0.0f, 7.0f, P::goldDark)->raycastTarget = false;
    popup->txtPriceCoin = F::Label(F::Rect("Price", dynamic_cast<RectTransform*>(buy->transform()),
                                           {0.5f, 0.5f}, {50.0f, 6.0f}, {220.0f, 100.0f}),
                                   "0", 66.0f, P::white, P::woodDark, 6.0f);
    ScreenAnalytics::AddButton(*buy->sceneObject(), AnalyticID::ScreenID::skin_shop,
                               AnalyticID::ButtonID::buy_by_coin);

    UI::Button* close =
        F::RoundButton("Close", panel, {1.0f, 1.0f}, {-30.0f, -30.0f}, 120.0f, P::peachDeep, P::woodDark);
    F::CrossIcon(F::IconOf(close), 58.0f, P::white);
    popup->closeBtn = close;
    // The back key now presses this button as long as it is the last drawn of the active back-key
    // components.
    Ombrix::UIManager::AndroidBackButton::On(close);
    ScreenAnalytics::AddButton(*close->sceneObject(), AnalyticID::ScreenID::skin_shop,
                               AnalyticID::ButtonID::close);

    // The coin bar belongs to the screen, not the panel, so it keeps to the screen's corner and
    // stays outside the holder given to the animator below.
    auto* bar = F::Rect("CoinBar", screen, {1.0f, 1.0f}, {-200.0f, -96.0f}, {300.0f, 92.0f});
    F::Shape(bar, ImageShape::RoundedRect, P::woodDark.WithAlpha(0.85f), 46.0f, 5.0f, P::wood)
        ->raycastTarget = false;
    F::Shape(F::Rect("Coin", bar, {0.5f, 0.5f}, {-110.0f, 0.0f}, {86.0f, 86.0f}), ImageShape::Circle, P::gold,
             0.0f, 8.0f, P::goldDark)
        ->raycastTarget = false;
    popup->coinText = F::Label(F::Rect("Amount", bar, {0.5f, 0.5f}, {30.0f, 0.0f}, {200.0f, 80.0f}), "0",
                               50.0f, P::white, P::woodDark, 5.0f);

    // The animator gets the panel's holder rather than the face alone. AnimatedPopup::Pop plays
    // its closing clip through a field of this name and closes at once when it is null.
    popup->popupAnimatorController =
        F::PopupAnimator(root, screen, dynamic_cast<RectTransform*>(F::HolderOf(face)->transform()));
}
