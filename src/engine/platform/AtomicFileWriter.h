#pragma once

#include <string>
#include <vector>

namespace Ombrix::Engine {

// Crash-safe whole-file replaces done by one background thread, so a caller never waits on the disk.
// Replaces reach the disk in the order they were asked for; a replace of the same file as the newest
// queued one takes its place (the newer bytes win), so the disk always holds a state the caller had at
// some moment, one file at a time. What is queued while the writer is busy goes in its next batch, whose
// folder is synced once for all of it; a replace counts as written after that. Failures are kept for the
// caller's thread to report. A fork waits until the queue is written; the child starts with an empty queue
// and a writer of its own.
class AtomicFileWriter {
public:
    struct Failure {
        std::string label;
        std::string error;
    };

    // Queues a replace of `path` (AtomicFile::Replace); `label` names it in a failure. Waits only when
    // very many replaces are already queued.
    static void Replace(std::string path, std::string bytes, std::string label);
    // Waits until every replace queued so far is on disk (or has failed).
    static void Flush();
    // Waits until the replaces queued for `path` are on disk (or have failed).
    static void Flush(const std::string& path);
    // The failures since the last call, oldest first; never waits.
    static std::vector<Failure> TakeFailures();
    // True when some failure has not been taken yet; cheap enough for every frame.
    static bool HasFailures();
    // Queued replaces, counting the one being written.
    static size_t Pending();

    // Test hook: while held the writer starts no replace, except for a caller waiting in Flush.
    static void Hold(bool held);

    // Replaces queued beyond this make Replace wait for the writer.
    static constexpr size_t kMaxQueued = 256;
};

}  // namespace Ombrix::Engine
