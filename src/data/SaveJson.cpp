#include "data/SaveJson.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace Ombrix::SaveData::Json::detail {

void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        // JSON has no such number; reading null back fails, so the key then falls back to its default.
        Engine::Log::Warning("SaveData: a float that is not finite is written as null");
        out += "null";
        return;
    }
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Readers parse numbers as doubles; the shortest float text of 7.038531e-26 does not survive that
    // rounding twice, so such a value is written with the digits of the exact double instead.
    double parsed = 0.0;
    std::from_chars(buffer, result.ptr, parsed);
    if (float(parsed) != value || std::signbit(float(parsed)) != std::signbit(value))
        result = std::to_chars(buffer, buffer + sizeof buffer, double(value));
    std::string_view text(buffer, size_t(result.ptr - buffer));
    out += text;
    // "1.0", not "1": the text stays a float, and "-0.0" keeps its sign.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendString(std::string& out, std::string_view text) {
    // nlohmann's escaping: quotes, backslashes and control characters; other UTF-8 as it is, invalid bytes
    // replaced by U+FFFD.
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const char* KindOf(const nlohmann::json& j) {
    return j.type_name();
}

bool Fail(std::string& error, const std::string& path, const char* expected, const nlohmann::json& j) {
    error = path + ": expected " + expected + ", found " + KindOf(j);
    return false;
}

bool ReadFloat(const nlohmann::json& j, float& value, std::string& error, const std::string& path) {
    if (!j.is_number()) return Fail(error, path, "a number", j);
    double d;
    if (j.is_number_unsigned())
        d = double(j.get<uint64_t>());
    else if (j.is_number_integer())
        d = double(j.get<int64_t>());
    else
        d = j.get<double>();
    // Converting a double beyond the float range is undefined, so it is range-checked first: up to half a
    // step above the largest float still rounds to it.
    constexpr double kLargest = double(std::numeric_limits<float>::max());
    constexpr double kRoundsToLargest = kLargest + 0x1p103;
    float f = INFINITY;
    if (std::isfinite(d) && std::fabs(d) <= kLargest)
        f = float(d);
    else if (std::isfinite(d) && std::fabs(d) < kRoundsToLargest)
        f = std::copysign(std::numeric_limits<float>::max(), float(d > 0 ? 1 : -1));
    if (!std::isfinite(f)) {
        error = path + ": " + j.dump() + " is out of range of a 32-bit float";
        return false;
    }
    value = f;
    return true;
}

}  // namespace Ombrix::SaveData::Json::detail
