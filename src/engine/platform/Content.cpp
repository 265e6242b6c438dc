#include "engine/platform/Content.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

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
    return (std::filesystem::path(RootFolder()) / relativePath).string();
}

bool Content::Exists(const std::string& relativePath) {
    std::error_code ec;
    return IsSafeRelative(relativePath) && std::filesystem::is_regular_file(PathOf(relativePath), ec);
}

std::optional<std::string> Content::ReadText(const std::string& relativePath) {
    if (!IsSafeRelative(relativePath)) {
        Log::Error("Content path '" + relativePath + "' leaves the content folder");
        return std::nullopt;
    }
    std::ifstream in(PathOf(relativePath), std::ios::binary);
    if (!in) {
        Log::Error("Content file '" + relativePath + "' is missing (looked in '" + RootFolder() + "')");
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::optional<nlohmann::json> Content::ReadJson(const std::string& relativePath) {
    auto text = ReadText(relativePath);
    if (!text) return std::nullopt;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Content file '" + relativePath + "' is not valid JSON");
        return std::nullopt;
    }
    return json;
}

}  // namespace Ombrix::Engine
