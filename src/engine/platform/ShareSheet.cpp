/*
 * Offers a file to the user: in a browser page as a download, elsewhere by putting its path on the
 * clipboard. A given callback runs once, before Share returns, on failure too.
 */
#include "engine/platform/ShareSheet.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"

#ifdef __EMSCRIPTEN__
// web/page-library.js: hands the file to the page as a download.
extern "C" int orchard_offer_download(const char* path, const char* name, const char* type);
#endif

namespace Ombrix::Engine {

const char* ShareResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::NotShared:
            return "NotShared";
        case ShareResult::Unknown:
            // Leaves the switch for the final return, which also names values outside the enum.
            break;
    }
    return "Unknown";
}

void ShareSheet::Share(const Request& request, OnResult onResult) {
    std::error_code ec;
    // With `ec`, a failed lookup reads as false instead of throwing; a directory is refused too.
    bool present = !request.filePath.empty() && std::filesystem::is_regular_file(request.filePath, ec);
    if (!present) {
        Log::Warning("ShareSheet: nothing to share at '" + request.filePath + "'");
        if (onResult) onResult(ShareResult::NotShared, "");
        return;
    }
#ifdef __EMSCRIPTEN__
    const std::string name = std::filesystem::path(request.filePath).filename().string();
    const std::string extension = std::filesystem::path(request.filePath).extension().string();
    // The match is exact: "a.png" goes out as image/png, "a.PNG" as application/octet-stream.
    const char* type = extension == ".png" ? "image/png" : "application/octet-stream";
    const bool offered = orchard_offer_download(request.filePath.c_str(), name.c_str(), type) != 0;
    if (!offered) Log::Warning("ShareSheet: the page could not offer '" + request.filePath + "'");
    if (onResult)
        onResult(offered ? ShareResult::Shared : ShareResult::NotShared, offered ? kDownloadTarget : "");
#else
    Clipboard::SetText(request.filePath);
    // Shared here means the path text was handed over, not that anyone received the file.
    if (onResult) onResult(ShareResult::Shared, kClipboardTarget);
#endif
}

}  // namespace Ombrix::Engine
