/*
 * Maps each key to one file in the data folder and moves its text to and from disk. Write
 * scrambles a copy and queues it with the background writer, so a disk failure surfaces later,
 * when ReportFailures collects it; Read first lets the key's queued write finish, then unscrambles
 * what the file holds. File name and content both depend on the device id, so a file is found and
 * readable only under the id it was written with. The write-through flag and the table of repeated
 * failures are shared by all callers.
 */
#include "data/SaveUtility.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"

namespace Ombrix::SaveData::SaveFiles {

using Engine::AtomicFile;
using Engine::AtomicFileWriter;
using Engine::Log;

void Scramble(std::string& data, std::string_view key) {
    if (key.empty()) return;
    const size_t n = key.size();
    for (size_t i = 0, k = 0; i < data.size(); ++i) {
        data[i] = char(uint8_t(data[i]) ^ uint8_t(key[k]));
        if (++k == n) k = 0;
    }
}

std::string DecimalDigits(std::string_view bytes) {
    std::string digits;
    digits.reserve(bytes.size() * 3);
    // The step through uint8_t keeps bytes above 127 positive: 0xC8 gives 200, not -56 where char
    // is signed.
    for (char c : bytes) digits += std::to_string(unsigned(uint8_t(c)));
    return digits;
}

std::string FileName(eData key, std::string_view deviceId) {
    std::string name(ToString(key));
    Scramble(name, deviceId);
    return DecimalDigits(name) + ".dat";
}

const std::string& DeviceId() {
    return Engine::DeviceId::Get();
}

std::string PathOf(eData key) {
    if (key == eData::None || ToString(key).empty()) {
        Log::Error("SaveData: " + std::to_string(int32_t(key)) + " is not a stored key");
        return {};
    }
    // Both are logged once when missing; the value then lives in memory only.
    const std::string& id = DeviceId();
    if (id.empty()) return {};
    const std::string& folder = Engine::DataFolder::Path();
    if (folder.empty()) return {};
    return folder + "/" + FileName(key, id);
}

namespace {
bool writeThrough = false;
}

bool Write(eData key, const std::string& text) {
    std::string path = PathOf(key);
    if (path.empty()) return false;
    // Scramble works in place, so it gets a copy and the caller's text stays readable.
    std::string bytes = text;
    Scramble(bytes, DeviceId());
    AtomicFileWriter::Replace(std::move(path), std::move(bytes), std::string(ToString(key)));
    if (writeThrough) Flush();
    return true;
}

void Flush() {
    AtomicFileWriter::Flush();
    ReportFailures();
}

namespace {
// Per key: the last failure written to the log, and how many like it came after.
struct RepeatedFailure {
    std::string message;
    int64_t repeats = 0;
};

std::map<std::string, RepeatedFailure>& Repeated() {
    static std::map<std::string, RepeatedFailure> repeated;
    return repeated;
}

void LogRepeats(RepeatedFailure& entry) {
    if (entry.repeats == 0) return;
    Log::Error(entry.message + " (repeated " + std::to_string(entry.repeats) + " times)");
    entry.repeats = 0;
}
}  // namespace

void ReportFailures() {
    if (!AtomicFileWriter::HasFailures()) return;
    for (const auto& failure : AtomicFileWriter::TakeFailures()) {
        // A key that keeps failing the same way (a folder that cannot be written) is logged once, then
        // counted.
        RepeatedFailure& entry = Repeated()[failure.label];
        std::string message = failure.label + " : " + failure.error;
        // A new entry has an empty message, which never matches, so a first failure is logged.
        if (entry.message == message) {
            ++entry.repeats;
            continue;
        }
        // Logs the old message's count before it is overwritten: three equal failures and then
        // another kind give the message, "(repeated 2 times)", then the new message.
        LogRepeats(entry);
        entry.message = std::move(message);
        Log::Error(entry.message);
    }
}

void ReportRepeatedFailures() {
    ReportFailures();
    // Counts still open are written here, since otherwise only a different failure of the same key
    // would log them.
    for (auto& [label, entry] : Repeated()) LogRepeats(entry);
    Repeated().clear();
}

void SetWriteThrough(bool on) {
    writeThrough = on;
    // Writes queued before the switch are waited for too, not only later ones.
    if (on) Flush();
}

bool WriteThrough() {
    return writeThrough;
}

ReadOutcome Read(eData key, std::string& text, std::string& error) {
    std::string path = PathOf(key);
    if (path.empty()) return ReadOutcome::Unavailable;
    // A write still queued for this key is newer than the file.
    AtomicFileWriter::Flush(path);
    // Follows the flush, so a temporary file found now no longer belongs to a queued write.
    AtomicFile::RemoveLeftover(path);
    switch (AtomicFile::ReadAll(path, text, &error, kMaxKeyBytes)) {
        case AtomicFile::ReadResult::Missing:
            return ReadOutcome::Missing;
        case AtomicFile::ReadResult::Failed:
            // Unreadable counts as damaged: error is set, the caller writes the default.
            return ReadOutcome::Read;
        case AtomicFile::ReadResult::Ok:
            break;
    }
    Scramble(text, DeviceId());
    return ReadOutcome::Read;
}

void LogDamaged(eData key) {
    Log::Info(ToString(key));
}

void LogDamagedError(eData key, const std::string& error) {
    Log::Error(std::string(ToString(key)) + " : " + error);
}

}  // namespace Ombrix::SaveData::SaveFiles
