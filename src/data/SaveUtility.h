#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveJson.h"
#include "data/eData.h"

namespace Ombrix::SaveData {

// The parts of the stored format that do not depend on the value type.
namespace SaveFiles {
// data[i] XOR key[i mod len(key)], in place; the same call undoes it. Does nothing with an empty key.
void Scramble(std::string& data, std::string_view key);
// Each byte as its decimal number, no separators.
std::string DecimalDigits(std::string_view bytes);
// ByteString(ToByte(name of key)) + ".dat".
std::string FileName(eData key, std::string_view deviceId);
// Data folder + "/" + FileName; empty (logged) when the key, the device id or the folder is missing.
std::string PathOf(eData key);
const std::string& DeviceId();

// Queues the wrapper text of `key` for the background writer (written at once while writes go through);
// a failure is logged as "<key> : <reason>" when reported. False when nothing can be written (logged).
bool Write(eData key, const std::string& text);
// Waits until every queued write is on disk, then reports the failures.
void Flush();
// Logs the failures of finished writes; never waits. A key failing again the same way is counted instead.
void ReportFailures();
// Logs the failures and the counts of those repeated ("... (repeated N times)"), and forgets them (at quit).
void ReportRepeatedFailures();
// While on, every write waits until it is on disk (the game is in the background or quitting).
void SetWriteThrough(bool on);
bool WriteThrough();
// The largest key file read: far beyond any real value (a full board is a few tens of kilobytes), small
// enough to parse at once. A larger file counts as damaged.
constexpr size_t kMaxKeyBytes = size_t(4) << 20;
enum class ReadOutcome { Read, Missing, Unavailable };
// Reads and unscrambles the wrapper text of `key` once its queued writes are on disk; removes a leftover
// temporary file of an interrupted write. A file that is not a regular one, or is over kMaxKeyBytes, reads
// as damaged (error set) without waiting on it.
// Unavailable: no device id or folder (already logged); the caller keeps its value.
ReadOutcome Read(eData key, std::string& text, std::string& error);
// Logs a damaged key as the loading rules say: the name, then (after the default is written) the error.
void LogDamaged(eData key);
void LogDamagedError(eData key, const std::string& error);
}  // namespace SaveFiles

// A stored value: one file per key holding the scrambled JSON of {"value": ...}.
template <class T>
class SaveUtility {
public:
    T value{};

    // Stores `newValue` under `key`, replacing the earlier file in the background; a failure is logged and
    // the value stays in memory.
    void SaveData(eData key, T newValue) {
        value = std::move(newValue);
        SaveFiles::Write(key, ToJson(value));
    }

    // Loads `key` into `variable`, whose current content is the default. A missing or damaged file is
    // (re)written with the default.
    void LoadData(eData key, T& variable) {
        std::string text, error;
        switch (SaveFiles::Read(key, text, error)) {
            case SaveFiles::ReadOutcome::Unavailable:
                return;
            case SaveFiles::ReadOutcome::Missing:
                SaveData(key, variable);
                return;
            case SaveFiles::ReadOutcome::Read:
                break;
        }
        if (error.empty() && FromJson(text, value, error)) {
            variable = value;
            return;
        }
        SaveFiles::LogDamaged(key);
        SaveData(key, variable);
        SaveFiles::LogDamagedError(key, error);
    }

    // The wrapper as one line of JSON.
    static std::string ToJson(const T& stored) {
        std::string text = "{\"value\":";
        Json::Append(text, stored);
        text += '}';
        return text;
    }

    // Parses a wrapper text into `stored` (made fresh first; a missing "value" leaves it so). Every parse
    // or conversion failure (syntax, numbers out of range, wrong types, anything the JSON library throws)
    // is a false with `error` set.
    static bool FromJson(const std::string& text, T& stored, std::string& error) {
        try {
            nlohmann::json root = nlohmann::json::parse(text);
            if (!root.is_object()) {
                error = std::string("expected an object, found ") + root.type_name();
                return false;
            }
            T fresh{};
            if (auto found = root.find("value"); found != root.end())
                if (!Json::Read(*found, fresh, error)) return false;
            stored = std::move(fresh);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }

    static std::vector<uint8_t> ToByte(std::string_view text) {
        std::string bytes(text);
        SaveFiles::Scramble(bytes, GetUDID());
        return {bytes.begin(), bytes.end()};
    }
    static std::vector<uint8_t> ToByte(const std::vector<uint8_t>& data) {
        return ToByte(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    static std::string ByteToString(const std::vector<uint8_t>& data) {
        std::vector<uint8_t> plain = ToByte(data);
        return {plain.begin(), plain.end()};
    }
    static std::string ByteString(const std::vector<uint8_t>& data) {
        return SaveFiles::DecimalDigits(
            std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    // The device identifier, read once per run.
    static const std::string& GetUDID() { return SaveFiles::DeviceId(); }
};

}  // namespace Ombrix::SaveData
