/*
 * Builds two animated characters as skeleton data and returns each as json. One SkeletonBuilder
 * passes through shared helpers that add bones, slots, limb art, the idle animation and the
 * dances, while each builder adds its own body, head, snout and accessory art in between. The
 * parts find one another by name alone: a slot names its bone and resting attachment, and an
 * animation key names a bone or slot. A renamed part must therefore change in every helper that
 * mentions it. Both characters share one bone set, so the same dance code drives both.
 */
#pragma once

// The customers who dance on the win screen: a lavender hippo with a flower behind its ear and a capybara
// with a yuzu on its head. Both stand about 2 units tall with their feet on the origin.

#include <string>

#include "Characters.h"

namespace SkeletonArt {

// The builders fill this by position, so a field inserted in the middle would shift the colours
// after it.
struct CustomerColours {
    Rgb coat, belly, snout, outline, innerEar, nose;
    float ear = 0.14f;  // ear radius
};

// Bones shared by both: a hip that sways and hops, legs, a body with arms and a head with a face.
inline void CustomerBones(SkeletonBuilder& b, float faceScale, const FaceLayout& face, P accAt,
                          float accTurn) {
    b.Bone("root", "", {});
    // The shadow hangs on root and not on hip, so it stays on the ground during a hop and needs
    // keys of its own.
    b.Bone("shadow", "root", {});
    b.Bone("hip", "root", {0, 0.62f});
    // The feet end at ground level: 0.62 for the hip, -0.44 here, -0.05 for the foot's centre and
    // -0.14 for its radius add up to -0.01. Changing one alone makes the character float or sink.
    b.Bone("leg_l", "hip", {-0.3f, -0.44f});
    b.Bone("leg_r", "hip", {0.3f, -0.44f});
    b.Bone("tail", "hip", {0.52f, -0.05f});
    b.Bone("body", "hip", {0, 0.06f});
    b.Bone("arm_l", "body", {-0.5f, 0.16f}, -12.0f);
    b.Bone("arm_r", "body", {0.5f, 0.16f}, 12.0f);
    b.Bone("head", "body", {0, 0.74f});
    b.Bone("ear_l", "head", {-0.42f, 0.42f}, 25.0f);
    b.Bone("ear_r", "head", {0.42f, 0.42f}, -25.0f);
    b.Bone("acc", "head", accAt, accTurn);
    // The scale also shrinks the layout below it: at 0.9 an eyeX of 0.32 lands 0.288 from the
    // middle.
    b.Bone("face", "head", {0, 0.05f}, 0.0f, faceScale, faceScale);
    CharacterFaceBones(b, "face", face);
}

// Each track ends on the value it starts with, so the animation can repeat without a jump.
inline void CustomerIdle(SkeletonBuilder& b) {
    json ease = EaseInOut();
    const float d = 2.4f;
    auto a = b.Animation("idle", d);
    // The body widens as it flattens; 1.025 * 0.975 is about 0.999, so its area hardly changes.
    a.Scale("body", {{0, 1, 1, ease}, {d * 0.5f, 1.025f, 0.975f, ease}, {d, 1, 1}});
    a.Translate("head", {{0, 0, 0, ease}, {d * 0.5f, 0, -0.025f, ease}, {d, 0, 0}});
    a.Rotate("head", {{0, 0, ease}, {d * 0.25f, 2.5f, ease}, {d * 0.75f, -2.5f, ease}, {d, 0}});
    a.Rotate("arm_l", {{0, 0, ease}, {d * 0.5f, -5, ease}, {d, 0}});
    a.Rotate("arm_r", {{0, 0, ease}, {d * 0.5f, 5, ease}, {d, 0}});
    a.Rotate("ear_l", {{0, 0}, {1.4f, 0, ease}, {1.5f, 14, ease}, {1.65f, 0}});
    a.Rotate("acc", {{0, 0, ease}, {d * 0.5f, 4, ease}, {d, 0}});
    a.Rotate("tail", {{0, 0, ease}, {d * 0.5f, 14, ease}, {d, 0}});
    // A blink of 0.12 s. The shine goes away at the same times, or the white dot would stay on the
    // closed lid.
    Eyes(a, {{0, "eye_open"}, {1.9f, "eye_closed"}, {2.02f, "eye_open"}},
         {{0, "eye_shine"}, {1.9f, ""}, {2.02f, "eye_shine"}});
}

// Adds three dances for both characters and dance4 only when `capybara` is true, so code that
// picks a dance by name can't count on dance4 for the hippo.
inline void CustomerDances(SkeletonBuilder& b, bool capybara) {
    json ease = EaseInOut();
    {
        // Sway from side to side, one arm up, then the other.
        auto a = b.Animation("dance", 1.2f);
        a.Translate("hip", {{0, 0, 0, ease},
                            {0.3f, 0.12f, 0.05f, ease},
                            {0.6f, 0, 0, ease},
                            {0.9f, -0.12f, 0.05f, ease},
                            {1.2f, 0, 0}});
        // The hip leans 7 degrees towards the side it moves to and the head turns 10 back, leaving
        // the head tilted only 3 degrees the other way.
        a.Rotate("hip", {{0, 0, ease}, {0.3f, -7, ease}, {0.6f, 0, ease}, {0.9f, 7, ease}, {1.2f, 0}});
        a.Rotate("head", {{0, 0, ease}, {0.3f, 10, ease}, {0.6f, 0, ease}, {0.9f, -10, ease}, {1.2f, 0}});
        a.Scale("body", {{0, 1, 1, ease},
                         {0.3f, 1.03f, 0.97f, ease},
                         {0.6f, 1, 1, ease},
                         {0.9f, 1.03f, 0.97f, ease},
                         {1.2f, 1, 1}});
        // The arms are half a cycle apart: the left is up at 0 and 1.2 s, the right at 0.6 s.
        // Their art hangs below the bone, so small angles mean lowered arms.
        a.Rotate("arm_l", {{0, -140, ease}, {0.6f, -30, ease}, {1.2f, -140}});
        a.Rotate("arm_r", {{0, 30, ease}, {0.6f, 140, ease}, {1.2f, 30}});
        // The leg that lifts is the one the hip moves away from: the left at 0.3 s, the right at
        // 0.9 s.
        a.Translate("leg_l", {{0, 0, 0, ease}, {0.3f, 0, 0.1f, ease}, {0.6f, 0, 0}, {1.2f, 0, 0}});
        a.Translate("leg_r", {{0, 0, 0}, {0.6f, 0, 0, ease}, {0.9f, 0, 0.1f, ease}, {1.2f, 0, 0}});
        a.Translate("shadow", {{0, 0, 0, ease},
                               {0.3f, 0.08f, 0, ease},
                               {0.6f, 0, 0, ease},
                               {0.9f, -0.08f, 0, ease},
                               {1.2f, 0, 0}});
        // Equal signs make both ears tilt the same way with the sway; in dance2 opposite signs
        // mirror them.
        a.Rotate("ear_l", {{0, 0, ease}, {0.3f, -10, ease}, {0.6f, 0, ease}, {0.9f, 10, ease}, {1.2f, 0}});
        a.Rotate("ear_r", {{0, 0, ease}, {0.3f, -10, ease}, {0.6f, 0, ease}, {0.9f, 10, ease}, {1.2f, 0}});
        HappyFace(a);
    }
    {
        // Happy hops with both arms waving.
        auto a = b.Animation("dance2", 0.8f);
        // Easing out going up and in coming down makes the hop slowest at its top, as gravity
        // would.
        a.Translate("hip", {{0, 0, 0, EaseOut()},
                            {0.2f, 0, 0.3f, EaseIn()},
                            {0.4f, 0, 0, EaseOut()},
                            {0.6f, 0, 0.3f, EaseIn()},
                            {0.8f, 0, 0}});
        // The body is squashed whenever the hip is down, at 0, 0.4 and 0.8 s. These times must
        // follow the hip keys, or it would squash in mid-air.
        a.Scale("body", {{0, 1.12f, 0.88f, ease},
                         {0.1f, 0.95f, 1.06f, ease},
                         {0.3f, 0.98f, 1.02f, ease},
                         {0.4f, 1.12f, 0.88f, ease},
                         {0.5f, 0.95f, 1.06f, ease},
                         {0.7f, 0.98f, 1.02f, ease},
                         {0.8f, 1.12f, 0.88f}});
        a.Rotate("arm_l",
                 {{0, -150, ease}, {0.2f, -115, ease}, {0.4f, -150, ease}, {0.6f, -115, ease}, {0.8f, -150}});
        a.Rotate("arm_r",
                 {{0, 150, ease}, {0.2f, 115, ease}, {0.4f, 150, ease}, {0.6f, 115, ease}, {0.8f, 150}});
        a.Rotate("leg_l", {{0, 0, ease}, {0.2f, -18, ease}, {0.4f, 0, ease}, {0.6f, -18, ease}, {0.8f, 0}});
        a.Rotate("leg_r", {{0, 0, ease}, {0.2f, 18, ease}, {0.4f, 0, ease}, {0.6f, 18, ease}, {0.8f, 0}});
        a.Scale("shadow", {{0, 1, 1, ease},
                           {0.2f, 0.7f, 0.7f, ease},
                           {0.4f, 1, 1, ease},
                           {0.6f, 0.7f, 0.7f, ease},
                           {0.8f, 1, 1}});
        a.Rotate("ear_l", {{0, 0, ease}, {0.2f, 16, ease}, {0.4f, 0, ease}, {0.6f, 16, ease}, {0.8f, 0}});
        a.Rotate("ear_r", {{0, 0, ease}, {0.2f, -16, ease}, {0.4f, 0, ease}, {0.6f, -16, ease}, {0.8f, 0}});
        // The accessory tips one way on the first hop and the other way on the second, so the
        // cycle needs both hops.
        a.Rotate("acc", {{0, 0, ease}, {0.2f, 10, ease}, {0.4f, 0, ease}, {0.6f, -10, ease}, {0.8f, 0}});
        HappyFace(a);
    }
    {
        // A twist with little steps, arms swinging, eyes shut in bliss.
        auto a = b.Animation("dance3", 1.6f);
        a.Rotate("body", {{0, 0, ease}, {0.4f, 12, ease}, {0.8f, 0, ease}, {1.2f, -12, ease}, {1.6f, 0}});
        a.Rotate("head", {{0, 0, ease}, {0.4f, -9, ease}, {0.8f, 0, ease}, {1.2f, 9, ease}, {1.6f, 0}});
        a.Translate("head", {{0, 0, 0, ease},
                             {0.4f, -0.06f, 0, ease},
                             {0.8f, 0, 0, ease},
                             {1.2f, 0.06f, 0, ease},
                             {1.6f, 0, 0}});
        std::vector<Key2> bob;
        // Nine keys 0.2 s apart, the odd ones lowered: i = 3 gives -0.06 at 0.6 s, and i = 8 gives
        // 0 at 1.6 s, which matches the first key.
        for (int i = 0; i <= 8; ++i) bob.push_back({0.2f * float(i), 0, i % 2 ? -0.06f : 0.0f, ease});
        a.Translate("hip", bob);
        // Both arms turn by +95 degrees and then back, so they swing to the same side instead of
        // mirroring each other.
        a.Rotate("arm_l", {{0, -70, ease}, {0.8f, 25, ease}, {1.6f, -70}});
        a.Rotate("arm_r", {{0, -25, ease}, {0.8f, 70, ease}, {1.6f, -25}});
        a.Translate("leg_l", {{0, 0, 0, ease}, {0.4f, -0.04f, 0.12f, ease}, {0.8f, 0, 0}, {1.6f, 0, 0}});
        a.Translate("leg_r", {{0, 0, 0}, {0.8f, 0, 0, ease}, {1.2f, 0.04f, 0.12f, ease}, {1.6f, 0, 0}});
        a.Rotate("tail", {{0, 0, ease}, {0.4f, 25, ease}, {0.8f, 0, ease}, {1.2f, -25, ease}, {1.6f, 0}});
        HappyFace(a, false);
    }
    if (capybara) {
        // The yuzu goes up with a spin, the capybara watches it and claps when it lands back.
        auto a = b.Animation("dance4", 1.2f);
        // The toss peaks at 0.3 s and lands at 0.6 s. The head, body, arm and face keys below are
        // timed to that landing and must move with it.
        a.Translate("acc",
                    {{0, 0, 0, EaseOut()}, {0.3f, -0.1f, 0.55f, EaseIn()}, {0.6f, 0, 0}, {1.2f, 0, 0}});
        // One full turn in flight, then held at -360, which looks the same as 0. A last key of 0
        // would spin the fruit back while it rests on the head.
        a.Rotate("acc", {{0, 0, ease}, {0.6f, -360}, {1.2f, -360}});
        // The head dips just after the landing to take the weight; the accessory is its child and
        // dips along.
        a.Translate("head", {{0, 0, 0, ease},
                             {0.3f, 0, 0.04f, ease},
                             {0.6f, 0, 0, ease},
                             {0.68f, 0, -0.07f, ease},
                             {0.85f, 0, 0},
                             {1.2f, 0, 0}});
        a.Rotate("head", {{0, 0, ease}, {0.3f, 6, ease}, {0.6f, 0}, {1.2f, 0}});
        a.Scale("body",
                {{0, 1, 1}, {0.6f, 1, 1, ease}, {0.68f, 1.06f, 0.94f, ease}, {0.85f, 1, 1}, {1.2f, 1, 1}});
        // After the toss the arms swing inwards past hanging: 55 degrees at 0.85 and 1.05 s are
        // the two claps, with 20 between them as the opening.
        a.Rotate("arm_l", {{0, -40, ease},
                           {0.3f, -120, ease},
                           {0.6f, -40, ease},
                           {0.75f, 20, ease},
                           {0.85f, 55, ease},
                           {0.95f, 20, ease},
                           {1.05f, 55, ease},
                           {1.2f, -40}});
        a.Rotate("arm_r", {{0, 40, ease},
                           {0.3f, 120, ease},
                           {0.6f, 40, ease},
                           {0.75f, -20, ease},
                           {0.85f, -55, ease},
                           {0.95f, -20, ease},
                           {1.05f, -55, ease},
                           {1.2f, 40}});
        a.Translate("hip", {{0, 0, 0, ease},
                            {0.15f, 0, 0.05f, ease},
                            {0.3f, 0, 0},
                            {0.6f, 0, 0, ease},
                            {0.9f, 0, 0.06f, ease},
                            {1.2f, 0, 0}});
        // The whole face switches at 0.62 s; changing the time in one track alone would show a
        // mixed expression.
        Eyes(a, {{0, "eye_wide"}, {0.62f, "eye_happy"}}, {{0, "eye_shine_wide"}, {0.62f, ""}});
        a.Attachment("mouth", {{0, "mouth_o"}, {0.62f, "mouth_open"}});
        a.Attachment("tongue", {{0, ""}, {0.62f, "tongue"}});
        Cheeks(a, {{0, "cheek"}, {0.62f, "cheek_glow"}});
    }
}

// Slots in draw order; `head` and `snout` are drawn by the caller's attachments.
inline void CustomerSlots(SkeletonBuilder& b, bool tail, const std::vector<std::string>& snoutSlots,
                          const std::vector<std::string>& accSlots) {
    // Later slots cover earlier ones. Apart from the face, each slot rests on an attachment of its
    // own name, so the art must be attached under exactly the names passed in.
    b.Slot("shadow", "shadow", "shadow");
    // Only the slots are optional. The tail bone exists for both characters, so the tail keys find
    // it even when nothing is drawn there.
    if (tail) {
        b.Slot("tail_outline", "tail", "tail_outline");
        b.Slot("tail", "tail", "tail");
    }
    b.Slot("foot_l", "leg_l", "foot_l");
    b.Slot("foot_r", "leg_r", "foot_r");
    b.Slot("body", "body", "body");
    b.Slot("belly", "body", "belly");
    // Ears come before the head, which hides their roots.
    for (const char* s : {"ear_l", "ear_r"}) {
        b.Slot(s, s, s);
        b.Slot(std::string(s) + "_inner", s, std::string(s) + "_inner");
    }
    b.Slot("head", "head", "head");
    for (const std::string& s : snoutSlots) b.Slot(s, "head", s);
    // The face follows the snout, so the mouth lies on the muzzle and not behind it.
    FaceSlotsOf(b);
    for (const std::string& s : accSlots) b.Slot(s, "acc", s);
    // Arms come last, so they pass in front of body and head when raised or clapping.
    b.Slot("arm_l", "arm_l", "arm_l");
    b.Slot("arm_r", "arm_r", "arm_r");
}

inline void CustomerLimbs(SkeletonBuilder& b, const CustomerColours& c) {
    // The builders use the same width for body and head; keep them equal so the outlines match.
    float w = 0.07f;
    Paint coat = FillLine(c.coat, c.outline, w);
    b.Attach("default", "shadow", "shadow", GroundShadow(0.72f));
    b.Attach("default", "foot_l", "foot_l", Ellipse({-0.02f, -0.05f}, 0.21f, 0.14f, 0, coat));
    b.Attach("default", "foot_r", "foot_r", Ellipse({0.02f, -0.05f}, 0.21f, 0.14f, 0, coat));
    // The ellipse reaches from 0.05 above the bone to 0.45 below it, so the arm pivots near its
    // top, like a shoulder.
    b.Attach("default", "arm_l", "arm_l", Ellipse({0, -0.2f}, 0.14f, 0.25f, 0, coat));
    b.Attach("default", "arm_r", "arm_r", Ellipse({0, -0.2f}, 0.14f, 0.25f, 0, coat));
    b.Attach("default", "belly", "belly", Ellipse({0, -0.08f}, 0.4f, 0.33f, 0, Fill(c.belly)));
    for (const char* s : {"ear_l", "ear_r"}) {
        b.Attach("default", s, s, Ellipse({0, 0}, c.ear, c.ear * 0.82f, 0, coat));
        b.Attach("default", std::string(s) + "_inner", std::string(s) + "_inner",
                 Ellipse({0, 0.005f}, c.ear * 0.54f, c.ear * 0.43f, 0, Fill(c.innerEar)));
    }
}

inline json BuildHippo() {
    SkeletonBuilder b("hippo");
    b.Mix(0.15f);
    FaceLayout face;
    face.eyeX = 0.3f;
    face.eyeY = 0.17f;
    face.browY = 0.34f;
    // This puts the mouth on the snout: the face bone adds 0.05, giving -0.29, and the snout spans
    // -0.5 to 0.1.
    face.mouthY = -0.34f;
    face.cheekX = 0.52f;
    face.cheekY = -0.06f;
    CustomerBones(b, 1.0f, face, {0.42f, 0.46f}, -20.0f);
    CustomerSlots(b, true, {"snout", "nostril_l", "nostril_r"},
                  {"flower_petal_0", "flower_petal_1", "flower_petal_2", "flower_petal_3", "flower_petal_4",
                   "flower_core"});
    CustomerColours c{Rgb::Hex(0xb7a6e6), Rgb::Hex(0xe6ddfb), Rgb::Hex(0xd9c8f5),
                      Rgb::Hex(0x4b3670), Rgb::Hex(0xff9ebb), Rgb::Hex(0x6e5494)};
    float w = 0.07f;
    CustomerLimbs(b, c);
    b.Attach("default", "body", "body", Ellipse({0, 0}, 0.6f, 0.52f, 0, FillLine(c.coat, c.outline, w)));
    b.Attach("default", "head", "head", Ellipse({0, 0.02f}, 0.66f, 0.55f, 0, FillLine(c.coat, c.outline, w)));
    b.Attach("default", "snout", "snout",
             Ellipse({0, -0.2f}, 0.5f, 0.3f, 0, FillLine(c.snout, c.outline, 0.06f)));
    b.Attach("default", "nostril_l", "nostril_l", Ellipse({-0.15f, -0.1f}, 0.05f, 0.036f, -15, Fill(c.nose)));
    b.Attach("default", "nostril_r", "nostril_r", Ellipse({0.15f, -0.1f}, 0.05f, 0.036f, 15, Fill(c.nose)));
    // The tail is one line drawn twice: 0.17 wide in the outline colour, then 0.058 in the coat
    // colour, leaving a rim of 0.056 on both sides.
    std::vector<P> tail = {{0, 0}, {0.12f, 0.06f}, {0.2f, 0.16f}, {0.18f, 0.26f}};
    b.Attach("default", "tail_outline", "tail_outline", Polyline(tail, c.outline, 0.1f + w));
    b.Attach("default", "tail", "tail", Polyline(tail, c.coat, 0.1f - w * 0.6f));
    // A pink flower tucked behind the right ear.
    Rgb petal = Rgb::Hex(0xff8fbf), edge = Rgb::Hex(0xc2407f);
    // Neighbouring petal centres are about 0.118 apart, so petals of radius 0.085 overlap; the
    // core covers the gap they leave in the middle.
    for (int i = 0; i < 5; ++i)
        b.Attach("default", "flower_petal_" + std::to_string(i), "flower_petal_" + std::to_string(i),
                 Circle(Rot({0.1f, 0}, 90.0f + 72.0f * float(i)), 0.085f, FillLine(petal, edge, 0.035f)));
    b.Attach("default", "flower_core", "flower_core",
             Circle({0, 0}, 0.065f, FillLine(Rgb::Hex(0xffd84a), edge, 0.03f)));
    // Adds the face variants that the animations below switch to by name, not just the resting
    // ones.
    DefaultFace(b);
    CustomerIdle(b);
    CustomerDances(b, false);
    return b.Json();
}

inline json BuildCapybara() {
    SkeletonBuilder b("capybara");
    b.Mix(0.15f);
    FaceLayout face;
    face.eyeX = 0.32f;
    face.eyeY = 0.14f;
    face.browY = 0.3f;
    face.mouthY = -0.33f;
    face.cheekX = 0.5f;
    face.cheekY = -0.1f;
    CustomerBones(b, 0.9f, face, {0.1f, 0.4f}, 0.0f);
    // The leaf comes before the yuzu, so the fruit covers its base.
    CustomerSlots(b, false, {"snout", "nose", "nose_shine"},
                  {"yuzu_leaf", "yuzu", "yuzu_dimple", "yuzu_shine"});
    // The last value replaces the default ear radius, which the hippo keeps.
    CustomerColours c{Rgb::Hex(0xc98b55),
                      Rgb::Hex(0xecc08f),
                      Rgb::Hex(0xd9a06b),
                      Rgb::Hex(0x5c3621),
                      Rgb::Hex(0xf0a38a),
                      Rgb::Hex(0x4b2a18),
                      0.1f};
    float w = 0.07f;
    CustomerLimbs(b, c);
    b.Attach("default", "body", "body", Ellipse({0, 0}, 0.64f, 0.5f, 0, FillLine(c.coat, c.outline, w)));
    // A boxy head and a broad muzzle: the capybara look.
    b.Attach("default", "head", "head",
             RectShape({0, 0.02f}, 1.22f, 0.9f, 0.4f, 0, FillLine(c.coat, c.outline, w)));
    b.Attach("default", "snout", "snout", RectShape({0, -0.2f}, 0.78f, 0.44f, 0.21f, 0, Fill(c.snout)));
    b.Attach("default", "nose", "nose", Ellipse({0, -0.1f}, 0.19f, 0.085f, 0, Fill(c.nose)));
    b.Attach("default", "nose_shine", "nose_shine",
             Ellipse({-0.06f, -0.08f}, 0.05f, 0.022f, 0, Fill(Rgb::Hex(0xffffff, 0.5f))));
    // A yuzu resting on its head.
    Rgb yuzu = Rgb::Hex(0xffc23b), rind = Rgb::Hex(0xa8661a);
    // The art is offset from its bone, which lies near the fruit's lower right edge, so turning
    // the bone swings the yuzu around that point and not its own centre.
    b.Attach("default", "yuzu", "yuzu", Circle({-0.1f, 0.18f}, 0.2f, FillLine(yuzu, rind, 0.05f)));
    b.Attach("default", "yuzu_dimple", "yuzu_dimple", Circle({-0.1f, 0.35f}, 0.025f, Fill(rind)));
    b.Attach("default", "yuzu_shine", "yuzu_shine",
             Ellipse({-0.18f, 0.25f}, 0.06f, 0.035f, 40, Fill(Rgb::Hex(0xffffff, 0.65f))));
    // The leaf is turned about its base and then moved, so the base lands on the dimple, 0.03
    // below the fruit's top at 0.38.
    b.Attach("default", "yuzu_leaf", "yuzu_leaf",
             Polygon(Rotated(LeafShape(0.24f, 0.08f), 35.0f, {-0.1f, 0.35f}),
                     FillLine(Rgb::Hex(0x5cbf4a), Rgb::Hex(0x2f6b2a), 0.035f)));
    DefaultFace(b);
    CustomerIdle(b);
    CustomerDances(b, true);
    return b.Json();
}

}  // namespace SkeletonArt
