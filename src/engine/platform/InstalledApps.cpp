/*
 * Answers whether an application is present by looking for its files. IsInstalled checks the id
 * first, because it is joined into paths, then tries the PATH folders for an executable and the
 * data folders for a desktop entry. The first match ends the search.
 */
#include "engine/platform/InstalledApps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace Ombrix::Engine {

namespace {
std::vector<std::string> SplitFolders(const char* list) {
    std::vector<std::string> folders;
    if (!list) return folders;
    std::string text = list;
    size_t start = 0;
    // The equal case covers an empty entry after a final colon. As an example, "/a::b:/c" gives
    // "/a" and "/c".
    while (start <= text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string::npos) end = text.size();
        // Only absolute folders: an empty or relative entry would look in the working folder.
        if (end > start && text[start] == '/') folders.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts too.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> DataFolders() {
    std::vector<std::string> folders;
    const char* home = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over like an unset one, and HOME decides
    // instead. With neither usable, only the system folders are searched.
    if (home && home[0] == '/') {
        folders.push_back(home);
    } else if (const char* user = std::getenv("HOME"); user && user[0] == '/') {
        folders.push_back(std::string(user) + "/.local/share");
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    auto system = SplitFolders(dirs && dirs[0] ? dirs : "/usr/local/share:/usr/share");
    folders.insert(folders.end(), system.begin(), system.end());
    return folders;
}
}  // namespace

bool InstalledApps::IsValidId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength || id[0] == '.' || id[0] == '-') return false;
    if (id.find("..") != std::string_view::npos) return false;
    for (char c : id) {
        // isalnum is undefined for negative values other than EOF, which a plain char can hold for
        // bytes above 127.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '.' && c != '_' && c != '-' && c != '+') return false;
    }
    return true;
}

bool InstalledApps::IsInstalled(const std::string& id) {
    if (!IsValidId(id)) return false;
    for (const auto& folder : SplitFolders(std::getenv("PATH"))) {
        const std::string path = folder + "/" + id;
        // A file without execute permission does not end the search; a later folder may still hold
        // a usable one.
        if (IsRegularFile(path) && ::access(path.c_str(), X_OK) == 0) return true;
    }
    for (const auto& folder : DataFolders())
        if (IsRegularFile(folder + "/applications/" + id + ".desktop")) return true;
    return false;
}

}  // namespace Ombrix::Engine
