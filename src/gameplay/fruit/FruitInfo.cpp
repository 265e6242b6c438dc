/*
 * Turns the fruit table's JSON into a checked FruitInfo. FromJson walks the list and hands each
 * entry to ReadEntry, which pulls values through small readers that check presence, type and
 * range. The first bad value throws a CatalogueError that unwinds to FromJson, which turns it into
 * false and a message; Load passes that message on as a content fault. Colours are the lenient
 * part: a bad one falls back to its default instead of failing the catalogue.
 */
#include "gameplay/fruit/FruitInfo.h"

#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/Format.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentFault.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::Content;
using Ombrix::Engine::ContentFault;
using Ombrix::Engine::FormatText;
using Ombrix::ObjectPool::ePrefabPool;

namespace {

// Not derived from std::exception, so FromJson needs a catch clause of its own for it.
struct CatalogueError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message) {
    throw CatalogueError{message};
}

// The result refers into `object`, so it is valid only while that JSON lives. `where` names the
// place in the error message.
const nlohmann::json& Member(const nlohmann::json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) Fail(FormatText("{0} has no \"{1}\"", where, key));
    return *it;
}

// A finite number within [min, max], read as a double so that no value overflows on the way.
float Number(const nlohmann::json& object, const char* key, double min, double max, const std::string& where,
             const float* fallback = nullptr) {
    // The fallback covers an absent key only: a key that is present with null or a text still
    // fails below.
    if (fallback && !object.contains(key)) return *fallback;
    const nlohmann::json& value = Member(object, key, where);
    if (!value.is_number()) Fail(FormatText("{0}: \"{1}\" is not a number", where, key));
    double number = value.get<double>();
    // The finite test is needed besides the range: NaN compares false with both bounds and would
    // slip through.
    if (!std::isfinite(number) || number < min || number > max)
        Fail(FormatText("{0}: \"{1}\" is {2}, outside {3} to {4}", where, key, value.dump(), min, max));
    return float(number);
}

// The length is counted in bytes of UTF-8, so an accented letter can use two of them. An empty
// text passes; a caller that needs content tests for it.
std::string Text(const nlohmann::json& object, const char* key, size_t maxLength, const std::string& where) {
    const nlohmann::json& value = Member(object, key, where);
    if (!value.is_string()) Fail(FormatText("{0}: \"{1}\" is not a text", where, key));
    std::string text = value.get<std::string>();
    if (text.size() > maxLength)
        Fail(FormatText("{0}: \"{1}\" is longer than {2} characters", where, key, maxLength));
    return text;
}

// Accepts exactly '#' and six hex digits in either case; anything else gives `fallback`. The
// digits are gathered from the left, 16 times the value so far plus the next: "#FF8000" runs 15,
// 255, 4088, 65408, 1046528, 16744448, which is 0xFF8000.
Color ReadColor(const nlohmann::json& j, Color fallback) {
    if (!j.is_string()) return fallback;
    std::string hex = j.get<std::string>();
    if (hex.size() != 7 || hex[0] != '#') return fallback;
    unsigned value = 0;
    for (size_t i = 1; i < hex.size(); ++i) {
        char c = hex[i];
        unsigned digit = c >= '0' && c <= '9'   ? unsigned(c - '0')
                         : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                         : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                                : 16u;
        // 16 is no hex digit, so it marks a character outside the three ranges.
        if (digit > 15) return fallback;
        value = value * 16 + digit;
    }
    return Color::FromHex(value);
}

// Each end falls back by itself: an object with only "min" keeps the default for `colorMax`,
// because the missing key is read as null and ReadColor refuses null.
FruitEffectColor ReadEffectColor(const nlohmann::json& j) {
    FruitEffectColor c;
    if (!j.is_object()) return c;
    c.colorMin = ReadColor(j.value("min", nlohmann::json()), c.colorMin);
    c.colorMax = ReadColor(j.value("max", nlohmann::json()), c.colorMax);
    return c;
}

// Tested as two ranges, so a value that the enum places between Fruit7 and Fruit8 is refused.
bool IsFruitBodyKind(ePrefabPool kind) {
    return (kind >= ePrefabPool::Fruit0 && kind <= ePrefabPool::Fruit7) ||
           (kind >= ePrefabPool::Fruit8 && kind <= ePrefabPool::Fruit10);
}

// Ranges a kind's values must keep. The container is about 11 units wide; Box2D wants moving bodies of
// 0.1 to 10 units and mass ratios it can stack.
constexpr double kMinRadius = 0.05, kMaxRadius = 5.0;
constexpr double kMinMass = 0.01, kMaxMass = 1000.0;
constexpr double kMaxFriction = 10.0;
// Bounds both `forceBomb`, from 0 up, and ForceDown, which may also be negative down to -1000.
constexpr double kMaxForce = 1000.0;
constexpr double kMinScale = 0.01, kMaxScale = 100.0;
constexpr size_t kMaxTextLength = 256;

// Reads one entry, whose place in the list is also the id it must carry, since Find uses an id as
// an index. Throws at the first fault, so a caller never gets a half-read fruit.
AFruit ReadEntry(const nlohmann::json& e, size_t index) {
    std::string where = FormatText("entry {0}", index);
    if (!e.is_object()) Fail(where + " is not an object");
    AFruit f;
    const nlohmann::json& id = Member(e, "id", where);
    if (!id.is_number_integer()) Fail(where + ": \"id\" is not a whole number");
    // JSON integers are held as signed or unsigned, and each is compared in its own type. A signed
    // -1 at index 0 is compared as -1 and refused, not wrapped to a huge unsigned number.
    if (id.is_number_unsigned() ? id.get<uint64_t>() != index : id.get<int64_t>() != int64_t(index))
        Fail(FormatText("{0}: ids must run 0, 1, 2, ... (found {1})", where, id.dump()));
    f.id = int32_t(index);
    std::string prefab = Text(e, "typePrefab", kMaxTextLength, where);
    auto kind = Ombrix::ObjectPool::ePrefabPoolFromName(prefab);
    // The name lookup may find nothing, so `kind` is tested before it is dereferenced.
    if (!kind || !IsFruitBodyKind(*kind))
        Fail(FormatText("{0}: \"typePrefab\" \"{1}\" is not a fruit body kind", where, prefab));
    f.typePrefab = *kind;
    f.forceBomb = Number(e, "forceBomb", 0.0, kMaxForce, where);
    f.scaleEffect = Number(e, "scaleEffect", kMinScale, kMaxScale, where);
    // Both effect colours are optional: an absent one is read as null, which ReadEffectColor
    // answers with the defaults.
    f.colorStartEffect = ReadEffectColor(e.value("colorStartEffect", nlohmann::json()));
    f.colorVfx = ReadEffectColor(e.value("colorVfx", nlohmann::json()));
    f.skeletonDataAsset = Text(e, "skeletonDataAsset", kMaxTextLength, where);
    if (f.skeletonDataAsset.empty()) Fail(where + ": \"skeletonDataAsset\" is empty");
    f.numberScaleUI = Number(e, "numberScaleUI", kMinScale, kMaxScale, where);
    if (e.contains("name")) f.name = Text(e, "name", kMaxTextLength, where);
    const nlohmann::json& body = Member(e, "body", where);
    std::string bodyWhere = where + " body";
    if (!body.is_object()) Fail(bodyWhere + " is not an object");
    f.body.radius = Number(body, "radius", kMinRadius, kMaxRadius, bodyWhere);
    f.body.mass = Number(body, "mass", kMinMass, kMaxMass, bodyWhere);
    // Must outlive the two reads below, which take pointers into it for the optional friction and
    // bounciness.
    const FruitBodySettings defaults;
    f.body.friction = Number(body, "friction", 0.0, kMaxFriction, bodyWhere, &defaults.friction);
    f.body.bounciness = Number(body, "bounciness", 0.0, 1.0, bodyWhere, &defaults.bounciness);
    return f;
}

}  // namespace

// `out` is emptied first and filled only after the whole list has passed, so a failure leaves it
// empty, never partly read. `error` is written on failure only.
bool FruitInfo::FromJson(const nlohmann::json& json, FruitInfo& out, std::string& error) {
    out = FruitInfo{};
    FruitInfo info;
    try {
        if (!json.is_object()) Fail("the file is not a JSON object");
        info.ForceDown = Number(json, "ForceDown", -kMaxForce, kMaxForce, "the catalogue");
        const nlohmann::json& list = Member(json, "listInfoFruit", "the catalogue");
        if (!list.is_array() || list.empty()) Fail("\"listInfoFruit\" is not a list of kinds");
        if (list.size() > size_t(kMaxKinds))
            Fail(FormatText("\"listInfoFruit\" lists {0} kinds; at most {1}", list.size(), kMaxKinds));
        std::set<ePrefabPool> kinds;
        for (size_t i = 0; i < list.size(); ++i) {
            AFruit f = ReadEntry(list[i], i);
            // The set refuses a kind it already holds, so two entries cannot claim the same pool
            // body.
            if (!kinds.insert(f.typePrefab).second)
                Fail(FormatText("entry {0}: \"typePrefab\" {1} is used twice", i,
                                Ombrix::ObjectPool::ePrefabPoolName(f.typePrefab)));
            info.listInfoFruit.push_back(std::move(f));
        }
    } catch (const CatalogueError& e) {
        error = e.message;
        return false;
    } catch (const std::exception& e) {
        // Catches what the JSON library or the standard library throws, so those failures are
        // reported the same way.
        error = e.what();
        return false;
    }
    out = std::move(info);
    return true;
}

// When ReadTable gives nothing, the empty catalogue is returned without a parse. After a failed
// parse `info` is empty too, because FromJson resets it.
FruitInfo FruitInfo::Load(const std::string& path) {
    FruitInfo info;
    auto json = Content::ReadTable(path);
    if (!json) return info;
    std::string error;
    if (!FromJson(*json, info, error))
        ContentFault::Raise("Fruit catalogue '" + path + "' is malformed: " + error);
    return info;
}
