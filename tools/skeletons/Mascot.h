/*
 * Builds the mascot's skeleton with all six looks and returns it as JSON. MascotLook draws one
 * look from the coat colours of a theme, and BuildMascot uses it twice: through ThemedSkins under
 * plain names, one set per skin, and into the default skin under names ending in _S0 to _S5. The
 * skin cycle in MascotAnimations switches between those suffixed names, going through
 * MascotThemedSlots. A slot drawn by MascotLook therefore has to be in that list, and the names
 * must agree in all three places.
 */
#pragma once

// The mascot: a round little cat who sits on the cloud above the board and lets the fruit go. Its origin is
// where it sits; it is about 2 units tall.

#include <string>
#include <vector>

#include "Accessories.h"
#include "BodyShape.h"
#include "Face.h"
#include "Themes.h"

namespace SkeletonArt {

struct CoatColours {
    // CoatOf fills these by position, so a new colour has to be added in the same place in each
    // case.
    Rgb coat, belly, stripe, innerEar, outline;
    bool stripes;
};

inline CoatColours CoatOf(int theme) {
    switch (theme) {
        case 1:
            return {Rgb::Hex(0xffc2dc), Rgb::Hex(0xfff4fa), Rgb::Hex(0xf29cc2),
                    Rgb::Hex(0xff8fb8), Rgb::Hex(0xa84a7e), false};
        case 2:
            return {Rgb::Hex(0x9aa7bd), Rgb::Hex(0xe9eef6), Rgb::Hex(0x7d8aa1),
                    Rgb::Hex(0xf7b3c2), Rgb::Hex(0x262a40), true};
        case 3:
            return {Rgb::Hex(0xf6fbff), Rgb::Hex(0xdff1ff), Rgb::Hex(0xcfe6f7),
                    Rgb::Hex(0xb8e0ff), Rgb::Hex(0x2b5d8f), false};
        case 4:
            return {Rgb::Hex(0xffe0a3), Rgb::Hex(0xfff6e0), Rgb::Hex(0xe9c27a),
                    Rgb::Hex(0xffb9a0), Rgb::Hex(0x7a4510), true};
        case 5:
            return {Rgb::Hex(0xc7a3ff), Rgb::Hex(0xf3eaff), Rgb::Hex(0xa67fe8),
                    Rgb::Hex(0xff9ccb), Rgb::Hex(0x43206b), false};
        default:
            // Serves theme 0 and also any number without a case of its own, so an unknown theme
            // falls back to this coat.
            return {Rgb::Hex(0xffb054), Rgb::Hex(0xfff1dc), Rgb::Hex(0xe8862a),
                    Rgb::Hex(0xffb3c1), Rgb::Hex(0x5a3522), true};
    }
}

// Slots whose look changes with the theme, each showing the attachment named like the slot.
inline const std::vector<std::string>& MascotThemedSlots() {
    static const std::vector<std::string> slots = [] {
        // These are the 16 slots that MascotLook fills itself; the accessory slots are added
        // below. A slot missing here would keep its previous look when the cycle moves on. The
        // list is built once, on the first call, and shared by reference afterwards.
        std::vector<std::string> s = {
            "tail_outline", "tail",   "ear_l", "ear_l_inner", "ear_r",    "ear_r_inner", "body",  "belly",
            "foot_l",       "foot_r", "head",  "stripe_0",    "stripe_1", "stripe_2",    "paw_l", "paw_r"};
        for (int i = 0; i < kTopAccessories + kFaceAccessories; ++i) s.push_back("acc_" + std::to_string(i));
        return s;
    }();
    return slots;
}

inline void MascotLook(const Theme& theme, const AttachFn& attach) {
    CoatColours c = CoatOf(theme.id);
    float w = 0.07f;
    Paint coat = FillLine(c.coat, c.outline, w);
    std::vector<P> tail = {{0, 0}, {0.22f, 0.02f}, {0.38f, 0.16f}, {0.44f, 0.36f}, {0.4f, 0.54f}};
    // The tail is an open line, so its outline is a wider line underneath: 0.29 against 0.15
    // leaves a border of 0.07 on each side, equal to w.
    attach("tail_outline", "tail_outline", Polyline(tail, c.outline, 0.22f + w));
    attach("tail", "tail", Polyline(tail, c.coat, 0.22f - w));
    for (int side = 0; side < 2; ++side) {
        std::string s = side == 0 ? "_l" : "_r";
        // One shape serves both ears, since it is symmetrical and the bones lean it 20 degrees to
        // either side.
        attach("ear" + s, "ear" + s,
               Polygon({{-0.22f, 0}, {0.22f, 0}, {0.06f, 0.4f}, {-0.06f, 0.4f}},
                       FillLine(c.coat, c.outline, w)));
        attach("ear" + s + "_inner", "ear" + s + "_inner",
               Polygon({{-0.12f, 0.06f}, {0.12f, 0.06f}, {0.0f, 0.28f}}, Fill(c.innerEar)));
        attach("foot" + s, "foot" + s, Ellipse({0, 0}, 0.18f, 0.11f, 0, coat));
        attach("paw" + s, "paw" + s, Ellipse({0, -0.16f}, 0.15f, 0.13f, 0, coat));
    }
    attach("body", "body", Ellipse({0, 0}, 0.6f, 0.52f, 0, coat));
    attach("belly", "belly", Ellipse({0, -0.1f}, 0.38f, 0.32f, 0, Fill(c.belly)));
    attach("head", "head", Ellipse({0, 0.1f}, 0.8f, 0.64f, 0, coat));
    for (int i = 0; i < 3; ++i) {
        std::string slot = "stripe_" + std::to_string(i);
        // The stripes sit at -0.13, 0 and 0.13. Multiplying by 1.1 at the top and 0.9 at the
        // bottom makes the outer two lean towards the middle, from 0.143 to 0.117.
        float x = (float(i) - 1.0f) * 0.13f;
        // A coat without stripes still fills the slots, with Nothing, because the skin cycle keys
        // stripe names for every look.
        if (c.stripes)
            attach(slot, slot, Polyline({{x * 1.1f, 0.66f}, {x * 0.9f, 0.5f}}, c.stripe, 0.065f));
        else
            attach(slot, slot, Nothing());
    }
    // Accessories: on the head's crown and, for sunglasses, over the eyes.
    std::vector<std::string> seen;
    AccessoryAttachments(
        theme,
        [&](const std::string& slot, const std::string& name, json a) {
            // Notes which accessory slots this theme uses. The list is read right after the call,
            // so the callback must have run by then.
            seen.push_back(slot);
            attach(slot, name, std::move(a));
        },
        1.5f);
    for (int i = 0; i < kTopAccessories + kFaceAccessories; ++i) {
        std::string slot = "acc_" + std::to_string(i);
        // Slots the theme left unused get an empty attachment. Without it the cycle would name an
        // attachment such as "acc_0_S1" that was never added.
        if (std::find(seen.begin(), seen.end(), slot) == seen.end()) attach(slot, slot, Nothing());
    }
}

inline void MascotIdleMotion(AnimBuilder& a, float d) {
    json ease = EaseInOut();
    // Keys are fractions of d and end where they start, so the motion loops at any length. The
    // plain idle and the six per-look idles share it and stay alike.
    a.Scale("body", {{0, 1, 1, ease}, {d * 0.5f, 1.03f, 0.97f, ease}, {d, 1, 1}});
    a.Translate("head", {{0, 0, 0, ease}, {d * 0.5f, 0, -0.03f, ease}, {d, 0, 0}});
    a.Rotate("head", {{0, 0, ease}, {d * 0.25f, 3, ease}, {d * 0.75f, -3, ease}, {d, 0}});
    a.Rotate("tail", {{0, 0, ease}, {d * 0.5f, -12, ease}, {d, 0}});
    a.Rotate("ear_l", {{0, 0, ease}, {d * 0.6f, 4, ease}, {d, 0}});
    a.Rotate("ear_r", {{0, 0, ease}, {d * 0.6f, -4, ease}, {d, 0}});
    // The blink is timed back from the end and lasts 0.12 whatever d is; with d = 2.6 the eyes
    // close at 2.35 and open at 2.47. This needs d above 0.25, or the keys would fall out of
    // order.
    Eyes(a, {{0, "eye_open"}, {d - 0.25f, "eye_closed"}, {d - 0.13f, "eye_open"}},
         {{0, "eye_shine"}, {d - 0.25f, ""}, {d - 0.13f, "eye_shine"}});
}

inline void MascotAnimations(SkeletonBuilder& b) {
    json ease = EaseInOut();
    const float idle = 2.6f;
    {
        auto a = b.Animation("idle", idle);
        MascotIdleMotion(a, idle);
    }
    {
        auto a = b.Animation("drop", 0.5f);
        a.Scale("body",
                {{0, 1, 1, ease}, {0.1f, 1.06f, 0.92f, ease}, {0.25f, 0.97f, 1.04f, ease}, {0.5f, 1, 1}});
        a.Translate("head",
                    {{0, 0, 0, ease}, {0.1f, 0, -0.08f, ease}, {0.25f, 0, 0.04f, ease}, {0.5f, 0, 0}});
        // Positive turns swing the left paw inwards and negative ones outwards, with the right arm
        // mirrored. The paws close in at 0.1 and open at 0.3.
        a.Rotate("arm_l", {{0, 0, ease}, {0.1f, 35, ease}, {0.3f, -10, ease}, {0.5f, 0}});
        a.Rotate("arm_r", {{0, 0, ease}, {0.1f, -35, ease}, {0.3f, 10, ease}, {0.5f, 0}});
        a.Rotate("tail", {{0, 0, ease}, {0.15f, 15, ease}, {0.5f, 0}});
        Eyes(a, {{0, "eye_happy"}, {0.4f, "eye_open"}}, {{0, ""}, {0.4f, "eye_shine"}});
        a.Attachment("mouth", {{0, "mouth_open"}, {0.4f, "mouth_cat"}});
        a.Attachment("tongue", {{0, "tongue"}, {0.4f, ""}});
    }
    {
        auto a = b.Animation("happy", 0.9f);
        // Moving spin lifts the whole cat, since body and head hang below it. It lands at 0.45,
        // the time of the second squash in the body track.
        a.Translate("spin",
                    {{0, 0, 0, EaseOut()}, {0.25f, 0, 0.22f, EaseIn()}, {0.45f, 0, 0, ease}, {0.9f, 0, 0}});
        a.Scale("body", {{0, 1, 1, ease},
                         {0.08f, 1.08f, 0.9f, ease},
                         {0.25f, 0.96f, 1.05f, ease},
                         {0.45f, 1.08f, 0.92f, ease},
                         {0.65f, 1, 1}});
        a.Rotate("arm_l", {{0, 0, ease}, {0.2f, -60, ease}, {0.6f, -50, ease}, {0.9f, 0}});
        a.Rotate("arm_r", {{0, 0, ease}, {0.2f, 60, ease}, {0.6f, 50, ease}, {0.9f, 0}});
        a.Rotate("tail", {{0, 0, ease}, {0.3f, -20, ease}, {0.6f, 10, ease}, {0.9f, 0}});
        Eyes(a, {{0, "eye_happy"}, {0.8f, "eye_open"}}, {{0, ""}, {0.8f, "eye_shine"}});
        a.Attachment("mouth", {{0, "mouth_open"}, {0.8f, "mouth_cat"}});
        a.Attachment("tongue", {{0, "tongue"}, {0.8f, ""}});
        Cheeks(a, {{0, "cheek_glow"}, {0.8f, "cheek"}});
    }
    {
        auto a = b.Animation("sad", 1.2f);
        // Head, ears and tail droop and have no key back, so the pose holds to the end of the
        // clip.
        a.Translate("head", {{0, 0, 0, ease}, {0.4f, 0, -0.08f}});
        a.Rotate("head", {{0, 0, ease}, {0.4f, 6}});
        a.Rotate("ear_l", {{0, 0, ease}, {0.4f, 35}});
        a.Rotate("ear_r", {{0, 0, ease}, {0.4f, -35}});
        a.Rotate("tail", {{0, 0, ease}, {0.5f, 40}});
        Eyes(a, {{0, "eye_sad"}}, {{0, "eye_shine_sad"}});
        Brows(a, {{0, "brow_sad"}});
        a.Attachment("mouth", {{0, "mouth_frown"}});
        // Attached while its alpha is still zero, so the tear fades in and does not pop.
        a.Attachment("tear", {{0, ""}, {0.3f, "tear"}});
        a.Translate("tear", {{0.3f, 0, 0, EaseIn()}, {1.2f, 0, -0.12f}});
        a.Colour("tear", {{0.3f, Rgb::Hex(0xffffff, 0)}, {0.5f, Rgb::Hex(0xffffff)}});
    }
    {
        auto a = b.Animation("die", 1.0f);
        // Leans the other way first, falls to 78 degrees, then rocks back to 70 and settles at 74.
        a.Rotate("spin",
                 {{0, 0, ease}, {0.15f, -8, ease}, {0.6f, 78, EaseIn()}, {0.75f, 70, ease}, {1.0f, 74}});
        // The turn is about the middle of the cat, 0.95 above the seat, so tipping over alone
        // would leave it in the air. The drop of 0.55 brings it down in the same 0.6.
        a.Translate("spin", {{0, 0, 0, ease}, {0.6f, 0.25f, -0.55f, EaseIn()}, {1.0f, 0.25f, -0.55f}});
        a.Rotate("ear_l", {{0, 0, ease}, {0.4f, 30}});
        a.Rotate("ear_r", {{0, 0, ease}, {0.4f, -30}});
        Eyes(a, {{0, "eye_x"}}, {{0, "eye_x2"}});
        a.Attachment("mouth", {{0, "mouth_wavy"}});
        Cheeks(a, {{0, ""}});
    }
    // The home menu's skin cycle: each skin's idle, and a poof from one skin to the next.
    for (int k = 0; k < 6; ++k) {
        // The same suffixes are built in BuildMascot; a change to one side alone would leave these
        // keys pointing at nothing.
        std::string look = "_S" + std::to_string(k);
        {
            auto a = b.Animation("idle_S" + std::to_string(k), idle);
            MascotIdleMotion(a, idle);
            // Keyed once at time 0, which dresses the cat in look k for the whole clip whichever
            // skin is active.
            for (const std::string& slot : MascotThemedSlots()) a.Attachment(slot, {{0, slot + look}});
        }
        // Wraps round, so look 5 is followed by look 0 and the last clip is called "S5_S0".
        int n = (k + 1) % 6;
        std::string nextLook = "_S" + std::to_string(n);
        auto a = b.Animation("S" + std::to_string(k) + "_S" + std::to_string(n), 0.8f);
        // Shrinks to a twentieth of its size at 0.3 and springs back past full size by 0.5.
        a.Scale("spin", {{0, 1, 1, ease},
                         {0.12f, 1.1f, 0.9f, EaseIn()},
                         {0.3f, 0.05f, 0.05f, EaseOut()},
                         {0.5f, 1.15f, 1.15f, ease},
                         {0.65f, 0.96f, 0.96f, ease},
                         {0.8f, 1, 1}});
        // Ends on a full 360, so the cat is upright again by the time it has grown back.
        a.Rotate("spin", {{0, 0, EaseIn()}, {0.3f, 200, EaseOut()}, {0.5f, 360}});
        // The looks change at 0.3, exactly when the cat is smallest, so the switch is hidden. This
        // key and the smallest scale must stay at the same time.
        for (const std::string& slot : MascotThemedSlots())
            a.Attachment(slot, {{0, slot + look}, {0.3f, slot + nextLook}});
        a.Scale("sparkles", {{0, 0.2f, 0.2f}, {0.28f, 0.3f, 0.3f, EaseOut()}, {0.7f, 1.4f, 1.4f}});
        a.Rotate("sparkles", {{0.28f, 0, EaseOut()}, {0.7f, 40}});
        for (int i = 0; i < 6; ++i) {
            std::string sparkle = "sparkle_" + std::to_string(i);
            // Shown just before the switch at 0.3 and removed at 0.76, once the alpha has faded to
            // zero at 0.75. They hang on a bone of their own and do not shrink with the cat.
            a.Attachment(sparkle, {{0, ""}, {0.28f, sparkle}, {0.76f, ""}});
            a.Colour(sparkle, {{0, Rgb::Hex(0xffffff, 0)},
                               {0.28f, Rgb::Hex(0xffffff, 0)},
                               {0.32f, Rgb::Hex(0xffffff)},
                               {0.55f, Rgb::Hex(0xffffff)},
                               {0.75f, Rgb::Hex(0xffffff, 0)}});
        }
        Eyes(a, {{0, "eye_open"}, {0.12f, "eye_closed"}, {0.5f, "eye_wide"}, {0.7f, "eye_open"}},
             {{0, "eye_shine"}, {0.12f, ""}, {0.5f, "eye_shine_wide"}, {0.7f, "eye_shine"}});
        a.Attachment("mouth", {{0, "mouth_cat"}, {0.5f, "mouth_open"}, {0.7f, "mouth_cat"}});
    }
}

inline json BuildMascot() {
    SkeletonBuilder b("mascot");
    b.Mix(0.1f);
    // This pair blends a little longer than the general 0.1.
    b.MixPair("drop", "idle", 0.15f);
    b.Bone("root", "", {});
    // Pivot for hops, falls and the skin cycle's twirl. The body sits 0.45 below it, at 0.5, which
    // brings the feet to 0.08, about on the origin.
    b.Bone("spin", "root", {0, 0.95f});
    b.Bone("sparkles", "root", {0, 0.95f});
    b.Bone("body", "spin", {0, -0.45f});
    b.Bone("tail", "body", {0.5f, -0.28f});
    b.Bone("foot_l", "body", {-0.27f, -0.42f});
    b.Bone("foot_r", "body", {0.27f, -0.42f});
    b.Bone("arm_l", "body", {-0.3f, -0.02f});
    b.Bone("arm_r", "body", {0.3f, -0.02f});
    b.Bone("head", "body", {0, 0.62f});
    b.Bone("ear_l", "head", {-0.48f, 0.5f}, 20.0f);
    b.Bone("ear_r", "head", {0.48f, 0.5f}, -20.0f);
    b.Bone("acc", "head", {0.36f, 0.66f}, -24.0f);
    // The face drawings are the shared ones, enlarged 1.45 times by the bone to suit the big head.
    b.Bone("face", "head", {0, 0.02f}, 0.0f, 1.45f, 1.45f);
    FaceBones(b, "face");

    // Drawing order from back to front: tail and ears behind, head over body and feet, face on the
    // head, and paws in front of the face.
    b.Slot("tail_outline", "tail", "tail_outline");
    b.Slot("tail", "tail", "tail");
    for (const char* s : {"_l", "_r"}) {
        b.Slot(std::string("ear") + s, std::string("ear") + s, std::string("ear") + s);
        b.Slot(std::string("ear") + s + "_inner", std::string("ear") + s, std::string("ear") + s + "_inner");
    }
    b.Slot("body", "body", "body");
    b.Slot("belly", "body", "belly");
    b.Slot("foot_l", "foot_l", "foot_l");
    b.Slot("foot_r", "foot_r", "foot_r");
    b.Slot("head", "head", "head");
    for (int i = 0; i < 3; ++i) b.Slot("stripe_" + std::to_string(i), "head", "stripe_" + std::to_string(i));
    // Uses the common face slots but lets the mouth start as the cat mouth, which idle relies on
    // because it does not key the mouth.
    for (const FaceSlot& s : FaceSlots())
        b.Slot(s.slot, s.bone, std::string(s.slot) == "mouth" ? "mouth_cat" : s.attachment);
    b.Slot("nose", "face", "nose");
    for (const char* w : {"whisker_l1", "whisker_l2", "whisker_r1", "whisker_r2"}) b.Slot(w, "face", w);
    b.Slot("paw_l", "arm_l", "paw_l");
    b.Slot("paw_r", "arm_r", "paw_r");
    AccessorySlots(b, "acc", "face");
    for (int i = 0; i < 6; ++i)
        b.Slot("sparkle_" + std::to_string(i), "sparkles");  // shown by the skin cycle

    // The face, nose, whiskers and sparkles are the same in every skin.
    const Theme& natural = ThemeOf(0);
    AttachFn toDefault = [&](const std::string& slot, const std::string& name, json a) {
        b.Attach("default", slot, name, std::move(a));
    };
    FaceAttachments(natural, toDefault);
    // One fixed colour for the whiskers, since they are in the default skin and do not follow the
    // coat.
    Rgb line = CoatOf(0).outline;
    b.Attach("default", "nose", "nose", Ellipse({0, -0.05f}, 0.055f, 0.038f, 0, Fill(Rgb::Hex(0xff8fa3))));
    b.Attach("default", "whisker_l1", "whisker_l1",
             Polyline({{-0.46f, -0.04f}, {-0.74f, 0.0f}}, line, 0.025f));
    b.Attach("default", "whisker_l2", "whisker_l2",
             Polyline({{-0.46f, -0.11f}, {-0.72f, -0.16f}}, line, 0.025f));
    b.Attach("default", "whisker_r1", "whisker_r1", Polyline({{0.46f, -0.04f}, {0.74f, 0.0f}}, line, 0.025f));
    b.Attach("default", "whisker_r2", "whisker_r2",
             Polyline({{0.46f, -0.11f}, {0.72f, -0.16f}}, line, 0.025f));
    for (int i = 0; i < 6; ++i) {
        // Angles run 15, 75 and so on to 315. Each diamond is turned by its angle minus 90, which
        // points its long axis outwards: number 1 sits at 75 and is turned by -15.
        float angle = float(i) * 60.0f + 15.0f;
        P at = Rot({0.95f, 0}, angle);
        std::vector<P> diamond =
            Rotated({{0, 0.12f}, {0.045f, 0}, {0, -0.12f}, {-0.045f, 0}}, angle - 90.0f, at);
        Rgb colour = i % 2 ? Rgb::Hex(0xffe066) : Rgb::Hex(0xff9ecb);
        b.Attach("default", "sparkle_" + std::to_string(i), "sparkle_" + std::to_string(i),
                 Polygon(diamond, FillLine(colour, colour.Darker(0.3f), 0.02f)));
    }
    // Every look under its own suffixed name in the default skin (the skin cycle keys them), and the
    // plain names per skin for the board's mascot.
    for (int k = 0; k < 6; ++k) {
        // The suffix keeps the six versions of a slot apart within one skin: the head of look 2 is
        // stored as "head_S2". The count of six has to match the loop in MascotAnimations.
        std::string suffix = "_S" + std::to_string(k);
        MascotLook(ThemeOf(k), [&](const std::string& slot, const std::string& name, json a) {
            b.Attach("default", slot, name + suffix, std::move(a));
        });
    }
    // The same drawing function again, now under plain names. These are the names the slots start
    // with, so choosing a skin is enough to dress the cat outside the cycle.
    ThemedSkins(b, MascotLook);
    MascotAnimations(b);
    return b.Json();
}

}  // namespace SkeletonArt
