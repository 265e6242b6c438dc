#include "gameplay/fruit/FruitInfo.h"

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

using Ombrix::Engine::Color;
using Ombrix::Engine::Content;
using Ombrix::Engine::Log;

namespace {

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
        if (digit > 15) return fallback;
        value = value * 16 + digit;
    }
    return Color::FromHex(value);
}

FruitEffectColor ReadEffectColor(const nlohmann::json& j) {
    FruitEffectColor c;
    if (!j.is_object()) return c;
    c.colorMin = ReadColor(j.value("min", nlohmann::json()), c.colorMin);
    c.colorMax = ReadColor(j.value("max", nlohmann::json()), c.colorMax);
    return c;
}

}  // namespace

FruitInfo FruitInfo::Load(const std::string& path) {
    FruitInfo info;
    auto json = Content::ReadJson(path);
    if (!json) return info;
    try {
        info.ForceDown = json->at("ForceDown").get<float>();
        for (const auto& e : json->at("listInfoFruit")) {
            AFruit f;
            f.id = e.at("id").get<int32_t>();
            auto kind = Ombrix::ObjectPool::ePrefabPoolFromName(e.at("typePrefab").get<std::string>());
            if (!kind) throw std::runtime_error("unknown typePrefab " + e.at("typePrefab").dump());
            f.typePrefab = *kind;
            f.forceBomb = e.at("forceBomb").get<float>();
            f.scaleEffect = e.at("scaleEffect").get<float>();
            f.colorStartEffect = ReadEffectColor(e.value("colorStartEffect", nlohmann::json()));
            f.colorVfx = ReadEffectColor(e.value("colorVfx", nlohmann::json()));
            f.skeletonDataAsset = e.at("skeletonDataAsset").get<std::string>();
            f.numberScaleUI = e.at("numberScaleUI").get<float>();
            f.name = e.value("name", std::string());
            const auto& body = e.at("body");
            f.body.radius = body.at("radius").get<float>();
            f.body.mass = body.at("mass").get<float>();
            f.body.friction = body.value("friction", f.body.friction);
            f.body.bounciness = body.value("bounciness", f.body.bounciness);
            if (f.id != int32_t(info.listInfoFruit.size()))
                throw std::runtime_error("entry ids must run 0, 1, 2, ... (found " + std::to_string(f.id) +
                                         ")");
            info.listInfoFruit.push_back(f);
        }
    } catch (const std::exception& e) {
        Log::Error("Fruit catalogue '" + path + "' is malformed: " + e.what());
        return FruitInfo{};
    }
    return info;
}
