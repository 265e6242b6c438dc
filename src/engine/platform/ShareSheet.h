#pragma once

#include <functional>
#include <string>

namespace Ombrix::Engine {

// What the share sheet reports when it closes.
enum class ShareResult { Unknown, Shared, NotShared };
const char* ShareResultName(ShareResult result);

// The system's share sheet for a file with a subject, a text and a link. A desktop has none: there the
// sheet is a stand-in that puts the file's path on the clipboard and reports it shared with the target
// kClipboardTarget (a file that does not exist is reported not shared, with no target). The result always
// comes, once, before Share returns. In a browser page the file is offered as a download instead, reported
// shared with the target kDownloadTarget.
class ShareSheet {
public:
    static constexpr const char* kClipboardTarget = "Clipboard";
    static constexpr const char* kDownloadTarget = "Download";

    struct Request {
        std::string filePath;
        std::string subject;
        std::string text;
        std::string url;
    };
    using OnResult = std::function<void(ShareResult result, const std::string& target)>;

    static void Share(const Request& request, OnResult onResult);
};

}  // namespace Ombrix::Engine
