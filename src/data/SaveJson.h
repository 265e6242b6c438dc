/*
 * Turns records into JSON text and back without a hand-written converter per type. Append and Read
 * pick a branch at compile time from the value's type and call themselves for elements, pairs and
 * members, down to plain values. A record takes part by listing name and member pointer pairs in
 * Fields, found through JsonRecord. Append writes straight into a string, while Read walks a tree
 * already parsed by nlohmann and stops at the first mismatch, reporting its path. The two must
 * agree on types and names.
 */
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Dict.h"
#include "engine/core/Math.h"

namespace Ombrix::SaveData {

// One stored member of a record: its JSON name and the field it holds.
template <class C, class M>
struct Field {
    // Written between quotes without escaping, so it must hold no quote, backslash or control
    // character; the pointer must stay valid, as a literal's does.
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr Field<C, M> MakeField(const char* name, M C::*member) {
    return {name, member};
}

// The stored members of a record, in order. A record lists them in `static constexpr auto Fields()`;
// types we do not own specialise this instead.
template <class T>
struct JsonRecord {
    static constexpr auto Fields() { return T::Fields(); }
};

template <>
struct JsonRecord<Engine::Vector2> {
    static constexpr auto Fields() {
        return std::make_tuple(MakeField("x", &Engine::Vector2::x), MakeField("y", &Engine::Vector2::y));
    }
};

// A Dict's stored pair.
template <class K, class V>
struct JsonRecord<Helper::SerialKVPair<K, V>> {
    // Read finds a pair's members by these names, while Append spells them out itself; change both
    // together.
    static constexpr auto Fields() {
        return std::make_tuple(MakeField("key", &Helper::SerialKVPair<K, V>::key),
                               MakeField("value", &Helper::SerialKVPair<K, V>::value));
    }
};

// The save files' JSON text: one compact line, members in declaration order, enumerations as integers,
// floats in the shortest form that reads back to the same 32-bit value. Reading accepts any JSON number for
// a float, skips unknown members and leaves missing ones as freshly constructed.
namespace Json {

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsDict : std::false_type {};
template <class K, class V>
struct IsDict<Helper::Dict<K, V>> : std::true_type {};

template <class T>
concept Record = requires {
    JsonRecord<T>::Fields();
};

void AppendFloat(std::string& out, float value);
void AppendString(std::string& out, std::string_view text);

template <class I>
void AppendInteger(std::string& out, I value) {
    // The longest 64-bit text, -9223372036854775808, has 20 characters; to_chars adds no
    // terminator, so the end comes from result.ptr.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

const char* KindOf(const nlohmann::json& j);
bool Fail(std::string& error, const std::string& path, const char* expected, const nlohmann::json& j);
bool ReadFloat(const nlohmann::json& j, float& value, std::string& error, const std::string& path);

template <class I>
bool ReadInteger(const nlohmann::json& j, I& value, std::string& error, const std::string& path) {
    // A number written with a fraction, such as 3.0, is a float to the parser and is refused.
    if (!j.is_number_integer()) return Fail(error, path, "an integer", j);
    bool fits;
    if (j.is_number_unsigned()) {
        uint64_t n = j.get<uint64_t>();
        // The parser holds non-negative integers as unsigned. For int32_t, 2147483647 passes and
        // 2147483648 fails, and value keeps its content.
        fits = n <= uint64_t(std::numeric_limits<I>::max());
        if (fits) value = I(n);
    } else {
        int64_t n = j.get<int64_t>();
        fits = n >= int64_t(std::numeric_limits<I>::min()) && n <= int64_t(std::numeric_limits<I>::max());
        if (fits) value = I(n);
    }
    if (!fits) error = path + ": " + j.dump() + " is out of range";
    return fits;
}
}  // namespace detail

template <class T>
void Append(std::string& out, const T& value) {
    // bool is tested first because it is also an integral type and would otherwise reach
    // AppendInteger.
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        detail::AppendInteger(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        detail::AppendInteger(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        detail::AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        detail::AppendString(out, value);
    } else if constexpr (detail::IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            Append(out, element);
        }
        out += ']';
    } else if constexpr (detail::IsDict<T>::value) {
        // The pair list as the map's entries in order, exactly as many as the map holds.
        out += "{\"list\":[";
        bool first = true;
        // Iterates over the Dict itself, not its list member, which Read leaves empty.
        for (const auto& entry : value) {
            if (!first) out += ',';
            first = false;
            out += "{\"key\":";
            Append(out, entry.first);
            out += ",\"value\":";
            Append(out, entry.second);
            out += '}';
        }
        out += "]}";
    } else if constexpr (detail::Record<T>) {
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... field) {
                // The comma operator runs the fields in tuple order, so the text has a fixed
                // member order; an empty record gives {}.
                auto one = [&](const auto& f) {
                    out += first ? "\"" : ",\"";
                    first = false;
                    out += f.name;
                    out += "\":";
                    Append(out, value.*(f.member));
                };
                (one(field), ...);
            },
            JsonRecord<T>::Fields());
        out += '}';
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be stored");
    }
}

// Reads `j` into `value`, which the caller made fresh. False with `error` set when `j` does not fit.
template <class T>
bool Read(const nlohmann::json& j, T& value, std::string& error, const std::string& path = "value") {
    // path grows with each level of nesting, so an error names the exact spot: the key of a Dict's
    // fourth pair is value.list[3].key.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return detail::Fail(error, path, "a boolean", j);
        value = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::ReadInteger(j, raw, error, path)) return false;
        // Only the range of the underlying type is checked; a number without an enumerator is kept
        // as it is.
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger(j, value, error, path);
    } else if constexpr (std::is_same_v<T, float>) {
        return detail::ReadFloat(j, value, error, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return detail::Fail(error, path, "a string", j);
        value = j.get<std::string>();
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return detail::Fail(error, path, "an array", j);
        value.clear();
        value.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // A new element each time, so members missing from the JSON get their defaults and not
            // the previous element's values.
            typename T::value_type element{};
            if (!Read(j[i], element, error, path + "[" + std::to_string(i) + "]")) return false;
            value.push_back(std::move(element));
        }
        return true;
    } else if constexpr (detail::IsDict<T>::value) {
        if (!j.is_object()) return detail::Fail(error, path, "an object", j);
        value.list.clear();
        // A missing list is accepted and read as an empty one.
        if (auto found = j.find("list"); found != j.end())
            if (!Read(*found, value.list, error, path + ".list")) return false;
        value.SyncMapFromList();
        // The list serves only to carry the pairs to SyncMapFromList and is emptied again.
        value.list.clear();
        return true;
    } else if constexpr (detail::Record<T>) {
        if (!j.is_object()) return detail::Fail(error, path, "an object", j);
        bool ok = true;
        std::apply(
            [&](const auto&... field) {
                auto one = [&](const auto& f) {
                    // The fold visits every field even after a failure, so ok skips the rest and
                    // the first error stays.
                    if (!ok) return;
                    auto found = j.find(f.name);
                    // A member present as null is a mismatch, not a missing member, so a float
                    // that AppendFloat wrote as null fails the whole record.
                    if (found != j.end()) ok = Read(*found, value.*(f.member), error, path + "." + f.name);
                };
                (one(field), ...);
            },
            JsonRecord<T>::Fields());
        return ok;
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be stored");
    }
}

}  // namespace Json

}  // namespace Ombrix::SaveData
