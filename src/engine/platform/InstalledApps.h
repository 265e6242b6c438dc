#pragma once

#include <string>
#include <string_view>

namespace Ombrix::Engine {

// Whether another application is installed on this machine: an executable file of that name in a folder
// of PATH, or a desktop entry "applications/<id>.desktop" under XDG_DATA_HOME or one of XDG_DATA_DIRS.
// The id is checked before it becomes part of any path; nothing is run.
class InstalledApps {
public:
    static constexpr size_t kMaxIdLength = 200;

    // Letters, digits, '.', '_', '-' and '+'; at most kMaxIdLength; not starting with '.' or '-'; no "..".
    static bool IsValidId(std::string_view id);
    // False for an id that is not valid.
    static bool IsInstalled(const std::string& id);
};

}  // namespace Ombrix::Engine
