#include "app/InputRecording.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/platform/RegularFile.h"

using namespace Ombrix::Engine;

namespace {
const char* TypeName(PointerEventType type) {
    switch (type) {
        case PointerEventType::Down:
            return "down";
        case PointerEventType::Move:
            return "move";
        case PointerEventType::Up:
            return "up";
    }
    return "move";
}
}  // namespace

bool InputRecording::StartRecording(const std::string& path) {
    out_.open(path, std::ios::trunc);
    if (!out_) return false;
    Input::SetObserver([this](const PointerEvent& e, int64_t frame) {
        char line[96];
        std::snprintf(line, sizeof line, "%lld %s %.9g %.9g\n", static_cast<long long>(frame),
                      TypeName(e.type), double(e.position.x), double(e.position.y));
        out_ << line;
    });
    return true;
}

void InputRecording::StopRecording() {
    Input::SetObserver(nullptr);
    if (out_.is_open()) out_.close();
}

bool InputRecording::Load(const std::string& path, std::string& error) {
    std::string why;
    auto text = RegularFile::Read(path, kMaxBytes, why);
    if (!text) {
        error = "cannot read the recording '" + path + "': it " + why;
        return false;
    }
    return Parse(*text, path, error);
}

bool InputRecording::Parse(const std::string& text, const std::string& name, std::string& error) {
    entries_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int64_t number = 0;
    auto fail = [&](const std::string& what) {
        error = "recording '" + name + "' line " + std::to_string(number) + " " + what;
        entries_.clear();
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream fields(line);
        Entry e;
        std::string type, rest;
        if (!(fields >> e.frame >> type >> e.event.position.x >> e.event.position.y) || e.frame < 0 ||
            (fields >> rest))
            return fail("is malformed");
        if (!std::isfinite(e.event.position.x) || !std::isfinite(e.event.position.y) ||
            std::fabs(e.event.position.x) > kMaxCoordinate || std::fabs(e.event.position.y) > kMaxCoordinate)
            return fail("has a position off any screen");
        if (type == "down") {
            e.event.type = PointerEventType::Down;
        } else if (type == "move") {
            e.event.type = PointerEventType::Move;
        } else if (type == "up") {
            e.event.type = PointerEventType::Up;
        } else {
            return fail("has an unknown event '" + type.substr(0, 16) + "'");
        }
        if (!entries_.empty() && e.frame < entries_.back().frame) {
            error = "recording '" + name + "' goes back in time at line " + std::to_string(number);
            entries_.clear();
            return false;
        }
        entries_.push_back(e);
    }
    return true;
}

void InputRecording::InjectFrame(int64_t frame) {
    while (next_ < entries_.size() && entries_[next_].frame <= frame) Input::Inject(entries_[next_++].event);
}
