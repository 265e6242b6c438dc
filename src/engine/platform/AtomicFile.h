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
    // Replace without the folder's sync: the caller syncs it (SyncFolderOf), once for several replaces in one
    // folder. Until then the new content may not survive a power loss.
    static bool ReplaceUnsynced(const std::string& path, std::string_view bytes,
                                std::string* error = nullptr);
    // Syncs the folder that holds `path`, so that what was renamed into it survives a power loss.
    static bool SyncFolderOf(const std::string& path, std::string* error = nullptr);
    // Off, Replace still writes a temporary file and renames it, but does not wait for the disk (no
    // fsync): for a throwaway folder, where a crash may lose the last replaces. On by default.
    static void SetDiskSyncs(bool on);
    static bool DiskSyncs();
    // Reads a whole regular file of at most `maxBytes`. A FIFO, device or folder is refused without
    // waiting on it (Failed), and so is a larger file; `error` (when given) tells why.
    static ReadResult ReadAll(const std::string& path, std::string& bytes, std::string* error = nullptr,
                              size_t maxBytes = kDefaultMaxBytes);

    // Larger than any file this game keeps.
    static constexpr size_t kDefaultMaxBytes = size_t(16) << 20;

    // The temporary file Replace uses for `path` in this process (its name holds the process id, so two
    // processes never share one); a leftover one is the trace of an interrupted write.
    static std::string TemporaryPathOf(const std::string& path);
    // Removes the leftover temporary files of `path`: this process's, an older unnumbered one and those of
    // processes that are gone; true when there was one.
    static bool RemoveLeftover(const std::string& path);

    // Fault injection for tests: every Replace fails at `step` with `errorNumber` until cleared.
    enum class Step { None, Open, Write, Sync, Rename, SyncFolder };
    static void InjectFailure(Step step, int errorNumber);
    // Kills the process with SIGKILL at `step` (Write: after half the bytes), as a crash would.
    static void InjectCrash(Step step);
    static void ClearInjectedFailure();
};

}  // namespace Ombrix::Engine
