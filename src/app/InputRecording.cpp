/*
 * Records a run's pointer events to a text file and plays such a file back frame by frame. While
 * recording, an input observer turns each event into a line, and each line written through Write
 * also feeds a running digest that closes the file as its seal. Reading goes the other way: Load
 * or LoadScript fetches the text, Parse checks it line by line and fills the entries, and
 * InjectFrame then feeds them to the input as frames come up. A recording must have its header,
 * events, end, report and seal in that order, while a script needs only events.
 */
#include "app/InputRecording.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/platform/RegularFile.h"

using namespace Ombrix::Engine;

namespace {
// These words are the ones Parse accepts, so a change here must be made there too. The final
// return covers a value outside the enum.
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

// The observer holds a pointer to this object, so the object must stay alive and in place until
// FinishRecording or StopRecording removes it. Header values are written as given: an empty game,
// mode, tuning or clock, or a negative level, makes a file that Load will refuse.
bool InputRecording::StartRecording(const std::string& path, const Header& header) {
    out_.open(path, std::ios::trunc | std::ios::binary);
    if (!out_) return false;
    // Reset before the first Write, so the digest covers this file alone, starting with its magic
    // line.
    seal_ = kSealStart;
    Write(std::string(kMagic) + "\nformat " + std::to_string(header.format) + "\ngame " + header.game +
          "\nseed " + std::to_string(header.seed) + "\nmode " + header.mode + "\nlevel " +
          std::to_string(header.level) + "\nlanguage " + header.language + "\ntuning " + header.tuning +
          "\nclock " + header.clock + "\nheadless " + (header.headless ? "1" : "0") + "\n");
    Input::SetObserver([this](const PointerEvent& e, int64_t frame) {
        // Nine significant digits are enough to get the same float back when the text is read, so
        // a replay uses the exact positions.
        char line[96];
        std::snprintf(line, sizeof line, "%lld %s %.9g %.9g\n", static_cast<long long>(frame),
                      TypeName(e.type), double(e.position.x), double(e.position.y));
        Write(line);
    });
    return true;
}

// Takes the hash so far and returns it extended by the text. Feeding a text in pieces gives the
// same result as feeding it whole, which is why Parse can check in one call what was written line
// by line.
uint64_t InputRecording::Seal(uint64_t hash, const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;  // FNV-1a
    return hash;
}

void InputRecording::Write(const std::string& text) {
    out_ << text;
    seal_ = Seal(seal_, text);
}

// The end and report lines go through Write and are sealed; the seal line goes straight to the
// file, since it cannot cover itself. The report must be one non-empty line, because Parse accepts
// nothing but the seal after it. Does nothing more than remove the observer when no file is open.
void InputRecording::FinishRecording(int64_t lastFrame, const std::string& report) {
    Input::SetObserver(nullptr);
    if (!out_.is_open()) return;
    Write("end " + std::to_string(lastFrame) + "\nreport " + report + "\n");
    char seal[32];
    std::snprintf(seal, sizeof seal, "seal %016llx\n", static_cast<unsigned long long>(seal_));
    out_ << seal;
    out_.close();
}

// Closes the file without end, report or seal, so what it leaves behind cannot be loaded as a
// recording.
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

// Stores one header value and says whether it is acceptable. An unknown key is refused, and a
// refused value may already have been stored, so the header counts only when the whole parse
// succeeds.
bool InputRecording::ParseHeaderLine(const std::string& key, const std::string& value) {
    // Reads a number and insists that nothing follows it: "7" passes, while "7 x" and "x" fail.
    auto whole = [&](auto& out) {
        std::istringstream in(value);
        std::string rest;
        return bool(in >> out) && !(in >> rest);
    };
    if (key == "format") return whole(header_.format);
    if (key == "game") return !(header_.game = value).empty();
    if (key == "seed") return whole(header_.seed);
    if (key == "mode") return !(header_.mode = value).empty();
    if (key == "level") return whole(header_.level) && header_.level >= 0;
    // The one text value that may be empty, as that means the player's own language.
    if (key == "language") return (header_.language = value).size() < 64;
    if (key == "tuning") return !(header_.tuning = value).empty();
    if (key == "clock") return !(header_.clock = value).empty();
    if (key == "headless")
        return value == "0" || value == "1" ? (header_.headless = value == "1", true) : false;
    return false;
}

bool InputRecording::LoadScript(const std::string& path, std::string& error) {
    std::string why;
    auto text = RegularFile::Read(path, kMaxBytes, why);
    if (!text) {
        error = "cannot read the input '" + path + "': it " + why;
        return false;
    }
    return Parse(*text, path, error, true);
}

// Starts from a clean state each time, so an object can be reused and replay begins again at the
// first entry. On failure the entries are left empty, but header fields read so far may remain.
bool InputRecording::Parse(const std::string& text, const std::string& name, std::string& error,
                           bool script) {
    entries_.clear();
    next_ = 0;
    header_ = Header{};
    // Zero marks that no format line has been seen yet. Events are refused until it equals
    // kFormat, which a script gets set for it in advance.
    header_.format = 0;
    endFrame_ = -1;
    report_.clear();
    std::istringstream in(text);
    std::string line;
    int64_t number = 0;
    auto fail = [&](const std::string& what) {
        error = "recording '" + name + "' line " + std::to_string(number) + " " + what;
        entries_.clear();
        return false;
    };
    // A script is events only: no header, no end.
    bool magic = script, ended = false, sealed = false;
    if (script) header_.format = kFormat;
    size_t lineStart = 0, nextStart = 0;
    while (std::getline(in, line)) {
        lineStart = nextStart;
        // Counted before the carriage return is dropped, so lineStart stays a true offset into the
        // text for the seal check. The added 1 is the newline that getline removed.
        nextStart += line.size() + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (!magic) {
            if (line != kMagic) {
                error = "'" + name +
                        "' is not a recording of this game, or one made before recordings had a header";
                return false;
            }
            magic = true;
            continue;
        }
        // After the end line only a report and then a seal may follow, once each. Blank lines are
        // skipped before this point.
        if (ended) {
            if (line.rfind("report ", 0) == 0 && report_.empty()) {
                report_ = line.substr(7);
                continue;
            }
            if (line.rfind("seal ", 0) == 0 && !report_.empty() && !sealed) {
                char expected[17];
                // The digest is taken over the raw text up to the start of the seal line. Changing
                // line endings therefore breaks the seal even though the lines would still read
                // the same.
                std::snprintf(expected, sizeof expected, "%016llx",
                              static_cast<unsigned long long>(Seal(kSealStart, text.substr(0, lineStart))));
                if (line.substr(5) != expected) {
                    error =
                        "recording '" + name + "' was changed after it was made (its seal does not match)";
                    entries_.clear();
                    return false;
                }
                sealed = true;
                continue;
            }
            return fail("follows the end of the recording");
        }
        // A leading digit marks an event; anything else is a keyword line. A negative frame number
        // starts with a minus sign and so is turned away as an unknown keyword.
        if (!std::isdigit(uint8_t(line[0]))) {
            size_t space = line.find(' ');
            std::string key = line.substr(0, space),
                        value = space == std::string::npos ? "" : line.substr(space + 1);
            if (key == "end") {
                std::istringstream fields(value);
                std::string rest;
                // The end frame may equal the last event's frame but not come before it: with a
                // last event at 120, "end 120" passes and "end 119" fails.
                if (!(fields >> endFrame_) || endFrame_ < 0 || (fields >> rest) ||
                    (!entries_.empty() && endFrame_ < entries_.back().frame))
                    return fail("has a bad end frame");
                ended = true;
                continue;
            }
            // Header lines must all come before the first event, and a script may have none.
            if (!entries_.empty() || script) return fail("is malformed");
            if (!ParseHeaderLine(key, value)) return fail("is not a header line this game knows");
            if (key == "format" && header_.format != kFormat) {
                error = "'" + name + "' was recorded in format " + std::to_string(header_.format) +
                        "; this game replays format " + std::to_string(kFormat);
                return false;
            }
            continue;
        }
        if (header_.format != kFormat) return fail("comes before the recording's format line");
        std::istringstream fields(line);
        Entry e;
        std::string type, rest;
        if (!(fields >> e.frame >> type) || e.frame < 0) return fail("is malformed");
        // A back line has no coordinates, as in "12 back", so it is finished here before the
        // position is read.
        if (type == "back") {
            if (fields >> rest) return fail("is malformed");
            if (!entries_.empty() && e.frame < entries_.back().frame) return fail("goes back in time");
            e.back = true;
            entries_.push_back(e);
            continue;
        }
        if (!(fields >> e.event.position.x >> e.event.position.y) || (fields >> rest))
            return fail("is malformed");
        // The finite test is needed on its own because NaN compares false with the limit and would
        // slip past it.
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
        // Frames may repeat but never decrease. InjectFrame depends on this, as it stops at the
        // first entry that lies ahead.
        if (!entries_.empty() && e.frame < entries_.back().frame) {
            error = "recording '" + name + "' goes back in time at line " + std::to_string(number);
            entries_.clear();
            return false;
        }
        entries_.push_back(e);
    }
    if (!magic) {
        error = "'" + name + "' is empty";
        return false;
    }
    // A file cut off before its seal is refused, since its events might not be the whole run.
    if (!script && (!ended || report_.empty() || !sealed)) {
        error = "recording '" + name + "' has no end, report and seal (the run that made it did not finish)";
        entries_.clear();
        return false;
    }
    return true;
}

// Queues each entry due by this frame, not just those that match it, so events of skipped frames
// arrive late but are not lost. With entries at frames 5, 5 and 9, a call for frame 7 queues the
// first two and leaves the third waiting.
void InputRecording::InjectFrame(int64_t frame) {
    for (; next_ < entries_.size() && entries_[next_].frame <= frame; ++next_) {
        if (entries_[next_].back)
            Input::InjectBack();
        else
            Input::Inject(entries_[next_].event);
    }
}
