// Skeleton data format. One JSON object per file:
// {
//   "name": "fruit_3",                                                           (optional)
//   "mix": {"default": 0.1, "pairs": [{"from": "idle", "to": "drop", "duration": 0.05}]},   (optional)
//   "bones": [{"name": "root"},
//             {"name": "body", "parent": "root", "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}],
//   "slots": [{"name": "body", "bone": "body", "color": "ffffffff", "attachment": "body"}],
//   "skins": {"default": {"<slot>": {"<attachment name>": <attachment>, ...}, ...}, "S0": {...}},
//   "animations": {"<name>": {
//       "duration": 2.0,                                              (optional: else the last key's time)
//       "bones": {"<bone>": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, ...],
//                            "rotate": [{"time": 0, "angle": 5}], "scale": [{"time": 0, "x": 1, "y": 1}]}},
//       "slots": {"<slot>": {"attachment": [{"time": 1.8, "name": "eye_closed"}, {"time": 2, "name": null}],
//                            "color": [{"time": 0, "color": "ff8080ff"}]}},
//       "events": [{"time": 0.3, "name": "land", "int": 0, "float": 0, "string": ""}]}}
// }
// Bones: the first is the root; a parent is named before its children; x, y, rotation (degrees,
// counter-clockwise) and scale are local to the parent. Slots are listed in draw order, back to front.
// Attachment: {"type": "circle" | "ellipse" | "rect" | "polygon" | "arc" | "polyline",
//   "x", "y": centre; "radius" (circle, arc) or "rx", "ry" (ellipse, arc); "width", "height", "corner"
//   (rect); "rotation" (ellipse, rect); "start", "end" (arc, degrees); "points": [x0, y0, x1, y1, ...]
//   (convex polygon, polyline); "closed" (polyline); "fill", "stroke" (colours); "strokeWidth"}.
// A filled arc covers the region between the arc and its chord. Colours are "rrggbb" or "rrggbbaa".
// Curves: "linear" (default), "stepped", or [x1, y1, x2, y2], a bezier easing from that key to the next.
// Translate keys are offsets from the setup pose, rotate keys add degrees, scale keys multiply the setup
// scale; colour and attachment keys replace the slot's value ("name": null hides the attachment).
#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Ombrix::Engine {

namespace {
using nlohmann::json;

// Not derived from std::exception, so Parse needs a separate catch for it.
struct ParseError {
    std::string message;
};

// Does not return, so the code after a failed check can rely on what was checked.
[[noreturn]] void Fail(const std::string& message) {
    throw ParseError{message};
}

// Largest magnitude of any number in a skeleton (positions, sizes, angles, times); far beyond any drawing.
constexpr double kMaxMagnitude = 1e6;

// A number of sane size, read as a double so that nothing overflows on the way to a float.
float Checked(const json& value, const std::string& where, const char* key) {
    // The range is tested on the double, before the narrowing. 1e6 itself passes, and 1e300 is
    // refused instead of overflowing a float.
    if (!value.is_number()) Fail(FormatText("{0}: '{1}' is not a number", where, key));
    double number = value.get<double>();
    if (!std::isfinite(number)) Fail(FormatText("{0}: '{1}' is not finite", where, key));
    if (std::fabs(number) > kMaxMagnitude) Fail(FormatText("{0}: '{1}' is out of range", where, key));
    return float(number);
}

// Only a missing key gives the fallback. A key that is present but null or a text is an error, so
// a typing mistake in a value does not pass silently.
float Number(const json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    return Checked(*it, where, key);
}

std::string Text(const json& object, const char* key, const std::string& where, bool required = true) {
    auto it = object.find(key);
    // Null counts as missing here, unlike in Number. An optional text that is missing comes back
    // empty, and the callers read empty as "none".
    if (it == object.end() || it->is_null()) {
        if (required) Fail(FormatText("{0}: '{1}' is missing", where, key));
        return {};
    }
    if (!it->is_string()) Fail(FormatText("{0}: '{1}' is not a text", where, key));
    return it->get<std::string>();
}

Color ColorOf(const json& object, const char* key, Color fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    Color c;
    // The type test comes first because get<std::string> throws the library's own exception on
    // other types, which would lose the place named in `where`.
    if (!it->is_string() || !SkeletonJson::ParseColor(it->get<std::string>(), c))
        Fail(FormatText("{0}: '{1}' is not a colour", where, key));
    return c;
}

const json& ObjectAt(const json& parent, const char* key, const std::string& where) {
    // Static, so the returned reference outlives the call. Callers can loop over a missing section
    // as one with no entries.
    static const json empty = json::object();
    auto it = parent.find(key);
    if (it == parent.end()) return empty;
    if (!it->is_object()) Fail(FormatText("{0}: '{1}' is not an object", where, key));
    return *it;
}

std::vector<Vector2> Points(const json& object, const std::string& where, size_t minimum) {
    auto it = object.find("points");
    if (it == object.end() || !it->is_array()) Fail(where + ": 'points' is missing");
    // Checked before the loop, which reads the numbers in pairs and would otherwise step past the
    // end.
    if (it->size() % 2 != 0) Fail(where + ": 'points' holds an odd count of numbers");
    std::vector<Vector2> points;
    for (size_t i = 0; i < it->size(); i += 2) {
        points.push_back({Checked((*it)[i], where, "points"), Checked((*it)[i + 1], where, "points")});
    }
    // The minimum counts points, not numbers: [0, 0, 1, 0, 1, 1] is three points.
    if (points.size() < minimum) Fail(FormatText("{0}: needs at least {1} points", where, minimum));
    return points;
}

// Walks the corners and compares the turn at each one; either winding passes. For (0,0), (4,0),
// (1,1), (0,4) the first cross product is 4 and the second is -8, so the outline turns both ways
// and is not convex.
bool IsConvex(const std::vector<Vector2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Nearly straight corners have no clear direction, and rounding could give them either
        // sign, so they do not vote.
        if (std::fabs(cross) < 1e-7f) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// Reads the fields common to all types first, then those of the given type. `where` is only the
// prefix for error messages.
std::shared_ptr<SkeletonAttachment> ParseAttachment(const json& j, const std::string& attachmentName,
                                                    const std::string& where) {
    if (!j.is_object()) Fail(where + " is not an object");
    auto a = std::make_shared<SkeletonAttachment>();
    a->name = attachmentName;
    std::string type = Text(j, "type", where);
    a->centre = {Number(j, "x", 0.0f, where), Number(j, "y", 0.0f, where)};
    a->rotation = Number(j, "rotation", 0.0f, where);
    // Both colours default to clear, so an attachment shows only the parts its data names.
    a->fill = ColorOf(j, "fill", Color::Clear(), where);
    a->stroke = ColorOf(j, "stroke", Color::Clear(), where);
    a->strokeWidth = std::max(0.0f, Number(j, "strokeWidth", 0.0f, where));
    // Read before the type is looked at: it is the circle's radius and the fallback for rx and ry.
    // An ellipse with radius 5 and ry 2 gets radii 5 and 2.
    float radius = Number(j, "radius", 1.0f, where);
    if (type == "circle") {
        a->shape = AttachmentShape::Circle;
        a->radii = {radius, radius};
    } else if (type == "ellipse" || type == "arc") {
        a->radii = {Number(j, "rx", radius, where), Number(j, "ry", radius, where)};
        a->shape = type == "arc" ? AttachmentShape::Arc : AttachmentShape::Ellipse;
        if (a->shape == AttachmentShape::Arc) {
            a->startAngle = Number(j, "start", 0.0f, where);
            a->endAngle = Number(j, "end", 180.0f, where);
            // Comes last in the branch because the arc's radii and angles must be set by then.
            a->SampleArc();
        }
    } else if (type == "rect") {
        a->shape = AttachmentShape::RoundedRect;
        // Stored as half sizes, like the radii of an ellipse: width 4 and height 2 become 2 and 1.
        a->radii = {0.5f * Number(j, "width", 1.0f, where), 0.5f * Number(j, "height", 1.0f, where)};
        a->cornerRadius =
            std::clamp(Number(j, "corner", 0.0f, where), 0.0f, std::min(a->radii.x, a->radii.y));
    } else if (type == "polygon") {
        a->shape = AttachmentShape::Polygon;
        a->points = Points(j, where, 3);
        // Only a warning: the polygon is kept as given and the rest of the skeleton still loads.
        if (!IsConvex(a->points)) Log::Warning(where + ": polygon is not convex and may draw wrongly");
    } else if (type == "polyline") {
        a->shape = AttachmentShape::Polyline;
        a->points = Points(j, where, 2);
        // A value that is not a boolean makes the library throw; Parse catches that as a
        // std::exception.
        a->closed = j.value("closed", false);
    } else {
        Fail(FormatText("{0}: unknown attachment type '{1}'", where, type));
    }
    // Zero is accepted; only sizes below zero are refused.
    if (a->radii.x < 0.0f || a->radii.y < 0.0f) Fail(where + ": negative size");
    return a;
}

// A missing curve means linear. Any other text, or a list that does not hold four numbers, fails
// instead of falling back.
void ParseCurve(const json& key, TimelineKey& out, const std::string& where) {
    auto it = key.find("curve");
    if (it == key.end() || (it->is_string() && it->get<std::string>() == "linear")) {
        out.curve = CurveKind::Linear;
    } else if (it->is_string() && it->get<std::string>() == "stepped") {
        out.curve = CurveKind::Stepped;
    } else if (it->is_array() && it->size() == 4) {
        out.curve = CurveKind::Bezier;
        for (size_t i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number()) Fail(where + ": bezier curve holds a non-number");
            out.bezier[i] = Checked((*it)[i], where, "curve");
        }
    } else {
        Fail(where + ": 'curve' is not \"linear\", \"stepped\" or four numbers");
    }
}

// Reads the keys of one timeline; `readValues` fills a key's values from its JSON object.
template <class ReadValues>
AnimationTimeline ParseTimeline(const json& keys, TimelineKind kind, int target, const std::string& where,
                                ReadValues readValues) {
    // Empty lists are refused because ParseAnimation takes keys.back() of each timeline for the
    // duration.
    if (!keys.is_array() || keys.empty()) Fail(where + " is not a list of keys");
    AnimationTimeline timeline;
    timeline.kind = kind;
    timeline.target = target;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Counts keys in file order, before the sort, so the message points at the entry as
        // written.
        std::string keyWhere = FormatText("{0} key {1}", where, i);
        const json& k = keys[i];
        if (!k.is_object()) Fail(keyWhere + " is not an object");
        TimelineKey key;
        key.time = Number(k, "time", 0.0f, keyWhere);
        if (key.time < 0.0f) Fail(keyWhere + ": negative time");
        ParseCurve(k, key, keyWhere);
        // Must run after ParseCurve: the attachment reader overwrites the curve that was just
        // read.
        readValues(k, key, keyWhere);
        timeline.keys.push_back(std::move(key));
    }
    // Keys may stand in any order in the file. The sort is stable, so keys with equal times keep
    // their file order, and afterwards the last key holds the latest time.
    std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                     [](const TimelineKey& x, const TimelineKey& y) { return x.time < y.time; });
    return timeline;
}

// Needs the bones and slots in `data` already, since timelines store indices found by name. The
// animation is added to `data` only at the end, once all of it has been read.
void ParseAnimation(SkeletonData& data, const std::string& animName, const json& j,
                    const std::string& where) {
    if (!j.is_object()) Fail(where + " is not an object");
    Animation animation;
    animation.name = animName;
    // Latest time of any event or key, used when the file gives no duration.
    float lastKey = 0.0f;
    for (const auto& [boneName, timelines] : ObjectAt(j, "bones", where).items()) {
        int bone = data.FindBoneIndex(boneName);
        std::string boneWhere = where + " bone " + boneName;
        if (bone < 0) Fail(boneWhere + ": no such bone");
        if (!timelines.is_object()) Fail(boneWhere + " is not an object");
        for (const auto& [type, keys] : timelines.items()) {
            std::string tWhere = boneWhere + " " + type;
            if (type == "translate") {
                animation.timelines.push_back(ParseTimeline(
                    keys, TimelineKind::Translate, bone, tWhere,
                    [](const json& k, TimelineKey& key, auto& w) {
                        // A missing component is 0, meaning no offset. The last two values are not
                        // used by this kind and are set to 0.
                        key.values = {Number(k, "x", 0.0f, w), Number(k, "y", 0.0f, w), 0.0f, 0.0f};
                    }));
            } else if (type == "rotate") {
                animation.timelines.push_back(ParseTimeline(
                    keys, TimelineKind::Rotate, bone, tWhere, [](const json& k, TimelineKey& key, auto& w) {
                        key.values = {Number(k, "angle", 0.0f, w), 0.0f, 0.0f, 0.0f};
                    }));
            } else if (type == "scale") {
                animation.timelines.push_back(ParseTimeline(
                    keys, TimelineKind::Scale, bone, tWhere, [](const json& k, TimelineKey& key, auto& w) {
                        // Scale keys multiply the setup scale, so a missing axis defaults to 1 and
                        // leaves that axis alone. A default of 0 would collapse it.
                        key.values = {Number(k, "x", 1.0f, w), Number(k, "y", 1.0f, w), 0.0f, 0.0f};
                    }));
            } else {
                Fail(FormatText("{0}: unknown bone timeline '{1}'", boneWhere, type));
            }
        }
    }
    for (const auto& [slotName, timelines] : ObjectAt(j, "slots", where).items()) {
        int slot = data.FindSlotIndex(slotName);
        std::string slotWhere = where + " slot " + slotName;
        if (slot < 0) Fail(slotWhere + ": no such slot");
        if (!timelines.is_object()) Fail(slotWhere + " is not an object");
        for (const auto& [type, keys] : timelines.items()) {
            std::string tWhere = slotWhere + " " + type;
            if (type == "color") {
                animation.timelines.push_back(ParseTimeline(
                    keys, TimelineKind::Color, slot, tWhere, [](const json& k, TimelineKey& key, auto& w) {
                        Color c = ColorOf(k, "color", Color::White(), w);
                        // The one bone or slot timeline here that fills all four values: red,
                        // green, blue, alpha.
                        key.values = {c.r, c.g, c.b, c.a};
                    }));
            } else if (type == "attachment") {
                animation.timelines.push_back(ParseTimeline(keys, TimelineKind::Attachment, slot, tWhere,
                                                            [](const json& k, TimelineKey& key, auto& w) {
                                                                key.attachment = Text(k, "name", w, false);
                                                                // A name that is null, missing or empty hides the
                                                                // attachment.
                                                                key.hideAttachment = key.attachment.empty();
                                                                // There is nothing between two attachments to blend,
                                                                // so a curve given in the file is still checked but
                                                                // then replaced.
                                                                key.curve = CurveKind::Stepped;
                                                            }));
            } else {
                Fail(FormatText("{0}: unknown slot timeline '{1}'", slotWhere, type));
            }
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) Fail(where + ": 'events' is not a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& e = (*it)[i];
            std::string eWhere = FormatText("{0} event {1}", where, i);
            if (!e.is_object()) Fail(eWhere + " is not an object");
            AnimationEvent event;
            // A negative event time is moved to 0, whereas a negative key time is an error.
            event.time = std::max(0.0f, Number(e, "time", 0.0f, eWhere));
            event.name = Text(e, "name", eWhere);
            // Read as a float and cut towards zero, so 2.9 becomes 2. The limit of 1e6 keeps the
            // cast within an int, and whole numbers up to that size are exact in a float.
            event.intValue = int(Number(e, "int", 0.0f, eWhere));
            event.floatValue = Number(e, "float", 0.0f, eWhere);
            event.stringValue = Text(e, "string", eWhere, false);
            lastKey = std::max(lastKey, event.time);
            animation.events.push_back(std::move(event));
        }
        // Stable as well, so events at the same moment keep the order they have in the file.
        std::stable_sort(animation.events.begin(), animation.events.end(),
                         [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
    }
    for (const AnimationTimeline& timeline : animation.timelines)
        lastKey = std::max(lastKey, timeline.keys.back().time);
    // With a last key at 1.8 and an event at 2 the default is 2. A duration in the file wins even
    // when it is shorter, and a negative one becomes 0.
    animation.duration = std::max(0.0f, Number(j, "duration", lastKey, where));
    data.animations.push_back(std::move(animation));
}

// The order of the sections matters: slots look up bones, skins look up slots, and animations look
// up both, each by name in what `data` holds so far. The first error abandons the whole skeleton,
// and the shared pointer frees what was built.
std::shared_ptr<SkeletonData> ParseSkeleton(const json& j, const std::string& source) {
    if (!j.is_object()) Fail("the file is not a JSON object");
    auto data = std::make_shared<SkeletonData>();
    // Taken from the caller; a "name" in the JSON is not read.
    data->name = source;

    auto bones = j.find("bones");
    // Bones are required, while slots, skins, animations and mix may each be missing.
    if (bones == j.end() || !bones->is_array() || bones->empty()) Fail("'bones' is missing or empty");
    for (size_t i = 0; i < bones->size(); ++i) {
        const json& b = (*bones)[i];
        // The index stands in for the name in messages until the name has been read.
        std::string where = FormatText("bone {0}", i);
        if (!b.is_object()) Fail(where + " is not an object");
        BoneData bone;
        bone.name = Text(b, "name", where);
        where = "bone " + bone.name;
        // Names are the only link from slots, parents and timelines to a bone, so two bones with
        // one name could not be told apart.
        if (data->FindBoneIndex(bone.name) >= 0) Fail(where + " is defined twice");
        std::string parent = Text(b, "parent", where, false);
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so only earlier bones are found. A parent's
            // index is therefore smaller than its child's, which rules out cycles, and a first
            // bone that names a parent fails.
            bone.parent = data->FindBoneIndex(parent);
            if (bone.parent < 0)
                Fail(FormatText("{0}: parent '{1}' is not defined before it", where, parent));
        } else if (i > 0) {
            Fail(where + ": only the first bone may have no parent");
        }
        bone.x = Number(b, "x", 0.0f, where);
        bone.y = Number(b, "y", 0.0f, where);
        bone.rotation = Number(b, "rotation", 0.0f, where);
        bone.scaleX = Number(b, "scaleX", 1.0f, where);
        bone.scaleY = Number(b, "scaleY", 1.0f, where);
        data->bones.push_back(std::move(bone));
    }

    if (auto slots = j.find("slots"); slots != j.end()) {
        if (!slots->is_array()) Fail("'slots' is not a list");
        for (size_t i = 0; i < slots->size(); ++i) {
            const json& s = (*slots)[i];
            std::string where = FormatText("slot {0}", i);
            if (!s.is_object()) Fail(where + " is not an object");
            SlotData slot;
            slot.name = Text(s, "name", where);
            where = "slot " + slot.name;
            if (data->FindSlotIndex(slot.name) >= 0) Fail(where + " is defined twice");
            std::string bone = Text(s, "bone", where);
            slot.bone = data->FindBoneIndex(bone);
            if (slot.bone < 0) Fail(FormatText("{0}: no bone '{1}'", where, bone));
            slot.color = ColorOf(s, "color", Color::White(), where);
            // Kept as a name, which may be empty; skins are read later, so it cannot be resolved
            // here.
            slot.attachment = Text(s, "attachment", where, false);
            data->slots.push_back(std::move(slot));
        }
    }

    // The library's default objects iterate in key order, not file order, so "S0" is stored before
    // "default". Find skins by name rather than by position.
    for (const auto& [skinName, slotMap] : ObjectAt(j, "skins", "skeleton").items()) {
        std::string where = "skin " + skinName;
        if (!slotMap.is_object()) Fail(where + " is not an object");
        auto skin = std::make_shared<Skin>(skinName);
        for (const auto& [slotName, attachments] : slotMap.items()) {
            int slot = data->FindSlotIndex(slotName);
            // A skin may leave slots out, but one it names must exist, because attachments are
            // stored under the slot's index.
            if (slot < 0) Fail(FormatText("{0}: no slot '{1}'", where, slotName));
            if (!attachments.is_object()) Fail(FormatText("{0} slot {1} is not an object", where, slotName));
            for (const auto& [attachmentName, a] : attachments.items())
                skin->SetAttachment(
                    slot, attachmentName,
                    ParseAttachment(a, attachmentName, where + " " + slotName + "/" + attachmentName));
        }
        data->skins.push_back(std::move(skin));
    }

    // Comes after bones and slots are complete, as each timeline is tied to one of them.
    for (const auto& [animName, a] : ObjectAt(j, "animations", "skeleton").items())
        ParseAnimation(*data, animName, a, "animation " + animName);

    // Without a "mix" section this is the empty object, which gives a default mix of 0 and no
    // pairs.
    const json& mix = ObjectAt(j, "mix", "skeleton");
    data->defaultMix = std::max(0.0f, Number(mix, "default", 0.0f, "mix"));
    if (auto pairs = mix.find("pairs"); pairs != mix.end()) {
        if (!pairs->is_array()) Fail("mix: 'pairs' is not a list");
        for (const json& p : *pairs) {
            if (!p.is_object()) Fail("mix: a pair is not an object");
            std::string from = Text(p, "from", "mix pair"), to = Text(p, "to", "mix pair");
            // The pair is ordered: idle to drop says nothing about drop to idle. If a pair is
            // listed twice, the later duration replaces the earlier one; negative durations become
            // 0.
            data->mixes[{from, to}] = std::max(0.0f, Number(p, "duration", 0.0f, "mix pair"));
        }
    }
    return data;
}
}  // namespace

// Accepts exactly 6 or 8 hex digits in either case, with no prefix. `out` is written only on
// success, so after a failure the caller's colour is unchanged.
bool SkeletonJson::ParseColor(const std::string& text, Color& out) {
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255, so a six-digit colour is opaque.
    unsigned value[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            char ch = text[i * 2 + k];
            int digit = (ch >= '0' && ch <= '9')   ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                   : -1;
            if (digit < 0) return false;
            // The first digit ends up as the high one: "80" is 8 * 16 + 0 = 128.
            byte = byte * 16 + unsigned(digit);
        }
        value[i] = byte;
    }
    // Divided by 255 so that ff is exactly 1: "ff8080ff" gives 1, about 0.502, about 0.502 and 1.
    out = {value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f};
    return true;
}

// For callers that need no message of their own: the error is logged and the result is null.
std::shared_ptr<const SkeletonData> SkeletonJson::Parse(const nlohmann::json& json,
                                                        const std::string& sourceName) {
    std::string error;
    auto data = Parse(json, sourceName, error);
    if (!data) Log::Error(error);
    return data;
}

// Turns every ParseError and std::exception into a message and a null result, so bad data does not
// throw at the caller. `error` is set only on failure; test the returned pointer, not the text.
std::shared_ptr<const SkeletonData> SkeletonJson::Parse(const nlohmann::json& json,
                                                        const std::string& sourceName, std::string& error) {
    try {
        return ParseSkeleton(json, sourceName);
    } catch (const ParseError& e) {
        error = FormatText("Skeleton data {0}: {1}", sourceName, e.message);
    } catch (const std::exception& e) {
        // Errors thrown by the JSON library or by memory allocation arrive here. They have no bone
        // or slot in their text, only the source name added now.
        error = FormatText("Skeleton data {0}: {1}", sourceName, e.what());
    }
    return nullptr;
}

}  // namespace Ombrix::Engine
