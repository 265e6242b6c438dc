#include "engine/platform/ShareSheet.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"

namespace Ombrix::Engine {

const char* ShareResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::NotShared:
            return "NotShared";
        case ShareResult::Unknown:
            break;
    }
    return "Unknown";
}

void ShareSheet::Share(const Request& request, OnResult onResult) {
    std::error_code ec;
    bool present = !request.filePath.empty() && std::filesystem::is_regular_file(request.filePath, ec);
    if (!present) {
        Log::Warning("ShareSheet: nothing to share at '" + request.filePath + "'");
        if (onResult) onResult(ShareResult::NotShared, "");
        return;
    }
    Clipboard::SetText(request.filePath);
    if (onResult) onResult(ShareResult::Shared, kClipboardTarget);
}

}  // namespace Ombrix::Engine
