// The fruit catalogue reader: any bytes as fruits.json. A catalogue it accepts must be safe to build bodies
// from.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/platform/Content.h"
#include "gameplay/fruit/FruitInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto json = Ombrix::Engine::Content::ParseJson(FuzzInput::Text(data, size), error);
    if (!json) return 0;
    FruitInfo info;
    if (!FruitInfo::FromJson(*json, info, error)) {
        // A refusal has to leave no fruits behind and say why in error.
        if (info.Count() != 0 || error.empty()) std::abort();
        return 0;
    }
    if (info.Count() < 1 || info.Count() > FruitInfo::kMaxKinds) std::abort();
    for (int id = 0; id < info.Count(); ++id) {
        const AFruit* f = info.Find(id);
        // Ids must run without gaps from 0: with three fruits, Find(0), Find(1) and Find(2) each
        // return the fruit carrying that id.
        if (!f || f->id != id) std::abort();
        // The ranges are negated as a whole so that NaN, which fails every comparison, aborts too.
        if (!(f->body.radius > 0.0f && f->body.radius <= 5.0f && f->body.mass > 0.0f)) std::abort();
        // These two have no range here, only finiteness.
        if (!std::isfinite(f->forceBomb) || !std::isfinite(f->body.friction)) std::abort();
    }
    return 0;
}
