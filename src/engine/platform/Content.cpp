/*
 * Reads files below a configurable content root as text or JSON. ReadContent checks the path and
 * reads the bytes, ReadContentJson adds parsing, and both hand back a message instead of reporting
 * it. The public readers differ mainly in what they do with that message: ReadText and ReadJson
 * log it, ReadTable raises a content fault, and TryReadTable leaves it to the caller.
 */
#include "engine/platform/Content.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/ContentFault.h"
#include "engine/platform/RegularFile.h"

namespace Ombrix::Engine {

namespace {
std::string& RootFolder() {
    static std::string root = "content";
    return root;
}

// Content paths stay inside the content folder.
bool IsSafeRelative(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    // Whole path parts are compared, so "a..b.json" passes while "maps/../a.json" is refused, even
    // though it would end up inside the folder.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Content::SetRoot(const std::string& folder) {
    RootFolder() = folder;
}
const std::string& Content::Root() {
    return RootFolder();
}

std::string Content::PathOf(const std::string& relativePath) {
    // Joining an absolute path would discard the root, which is why Exists and ReadContent run
    // IsSafeRelative before using the result.
    return (std::filesystem::path(RootFolder()) / relativePath).string();
}

bool Content::Exists(const std::string& relativePath) {
    // With an error code the check does not throw; a file that cannot be examined counts as not
    // existing.
    std::error_code ec;
    return IsSafeRelative(relativePath) && std::filesystem::is_regular_file(PathOf(relativePath), ec);
}

namespace {
// The text of a content file, or nothing with the line to log in `error`.
std::optional<std::string> ReadContent(const std::string& relativePath, size_t maxBytes, std::string& error) {
    if (!IsSafeRelative(relativePath)) {
        error = "Content path '" + relativePath + "' leaves the content folder";
        return std::nullopt;
    }
    std::string why;
    auto bytes = RegularFile::Read(Content::PathOf(relativePath), maxBytes, why);
    if (!bytes) {
        error = "Content file '" + relativePath + "' " + why;
        // Depends on the exact wording RegularFile::Read gives as its reason; if that text
        // changes, the hint about the root folder disappears from the message.
        if (why == "is missing") error += " (looked in '" + RootFolder() + "')";
    }
    return bytes;
}

std::optional<nlohmann::json> ReadContentJson(const std::string& relativePath, size_t maxBytes,
                                              std::string& error) {
    auto text = ReadContent(relativePath, maxBytes, error);
    // ReadContent has already filled `error` here, so it is passed on unchanged.
    if (!text) return std::nullopt;
    std::string why;
    auto json = Content::ParseJson(*text, why);
    if (!json) error = "Content file '" + relativePath + "' is not valid JSON: " + why;
    return json;
}
}  // namespace

std::optional<std::string> Content::ReadText(const std::string& relativePath, size_t maxBytes) {
    std::string error;
    auto text = ReadContent(relativePath, maxBytes, error);
    if (!text) Log::Error(error);
    return text;
}

std::optional<nlohmann::json> Content::ReadJson(const std::string& relativePath, size_t maxBytes) {
    std::string error;
    auto json = ReadContentJson(relativePath, maxBytes, error);
    if (!json) Log::Error(error);
    return json;
}

std::optional<nlohmann::json> Content::ReadTable(const std::string& relativePath, size_t maxBytes) {
    std::string error;
    auto json = ReadContentJson(relativePath, maxBytes, error);
    // Covers unreadable files and invalid JSON alike; if Raise returns, the caller still gets an
    // empty result.
    if (!json) ContentFault::Raise(error);
    return json;
}

std::optional<nlohmann::json> Content::TryReadTable(const std::string& relativePath, std::string& error,
                                                    size_t maxBytes) {
    return ReadContentJson(relativePath, maxBytes, error);
}

std::optional<nlohmann::json> Content::ParseJson(const std::string& text, std::string& error) {
    try {
        // The parser throws on malformed text, and the handlers turn that into a message. The text
        // "null" is valid: it yields an optional holding a JSON null, which is different from the
        // empty optional returned on failure.
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace Ombrix::Engine
