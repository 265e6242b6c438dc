#pragma once

#include <string>
#include <string_view>

namespace Ombrix::Engine {

// Whole-file reads and crash-safe whole-file replaces for small files.
class AtomicFile {
public:
    enum class ReadResult { Ok, Missing, Failed };

    // Writes `bytes` to a temporary file beside `path`, flushes and fsyncs it, renames it over `path` and
    // fsyncs the folder. A crash at any moment leaves either the old or the new content. On failure the old
    // file is untouched, the temporary file is removed and `error` (when given) tells why.
    static bool Replace(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    static ReadResult ReadAll(const std::string& path, std::string& bytes, std::string* error = nullptr);

    // The temporary file Replace uses for `path`; a leftover one is the trace of an interrupted write.
    static std::string TemporaryPathOf(const std::string& path);
    // Removes a leftover temporary file of `path`; true when there was one.
    static bool RemoveLeftover(const std::string& path);

    // Fault injection for tests: every Replace fails at `step` with `errorNumber` until cleared.
    enum class Step { None, Open, Write, Sync, Rename, SyncFolder };
    static void InjectFailure(Step step, int errorNumber);
    // Kills the process with SIGKILL at `step` (Write: after half the bytes), as a crash would.
    static void InjectCrash(Step step);
    static void ClearInjectedFailure();
};

}  // namespace Ombrix::Engine
