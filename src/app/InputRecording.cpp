#include "app/InputRecording.h"

#include <cstdio>
#include <sstream>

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
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the recording '" + path + "'";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::istringstream fields(line);
        Entry e;
        std::string type;
        if (!(fields >> e.frame >> type >> e.event.position.x >> e.event.position.y) || e.frame < 0) {
            error = "recording '" + path + "' line " + std::to_string(number) + " is malformed";
            return false;
        }
        if (type == "down") {
            e.event.type = PointerEventType::Down;
        } else if (type == "move") {
            e.event.type = PointerEventType::Move;
        } else if (type == "up") {
            e.event.type = PointerEventType::Up;
        } else {
            error = "recording '" + path + "' line " + std::to_string(number) + " has an unknown event '" +
                    type + "'";
            return false;
        }
        if (!entries_.empty() && e.frame < entries_.back().frame) {
            error = "recording '" + path + "' goes back in time at line " + std::to_string(number);
            return false;
        }
        entries_.push_back(e);
    }
    return true;
}

void InputRecording::InjectFrame(int64_t frame) {
    while (next_ < entries_.size() && entries_[next_].frame <= frame) Input::Inject(entries_[next_++].event);
}
