// AtomicFileWriter in a browser page, which runs one thread: replaces are written on the caller's thread (the
// page's file system is in memory, so nothing waits on a disk), then the page is asked to copy its files to
// the browser's storage soon.
#ifdef __EMSCRIPTEN__

#include <deque>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/PageStorage.h"

namespace Ombrix::Engine {

namespace {

struct Job {
    std::string path;
    std::string bytes;
    std::string label;
};

struct State {
    std::deque<Job> held;  // queued while the test hook holds the writer
    bool holding = false;
    std::vector<AtomicFileWriter::Failure> failures;
};

State& S() {
    static State state;
    return state;
}

void Write(Job& job) {
    std::string error;
    if (!AtomicFile::Replace(job.path, job.bytes, &error)) S().failures.push_back({job.label, error});
    PageStorage::PersistSoon();
}

void WriteHeld(const std::string* onlyPath) {
    State& s = S();
    for (auto it = s.held.begin(); it != s.held.end();) {
        if (onlyPath && it->path != *onlyPath) {
            ++it;
            continue;
        }
        Job job = std::move(*it);
        it = s.held.erase(it);
        Write(job);
    }
}

}  // namespace

void AtomicFileWriter::Replace(std::string path, std::string bytes, std::string label) {
    State& s = S();
    Job job{std::move(path), std::move(bytes), std::move(label)};
    if (!s.holding) {
        Write(job);
        return;
    }
    if (!s.held.empty() && s.held.back().path == job.path) {
        s.held.back() = std::move(job);
        return;
    }
    s.held.push_back(std::move(job));
}

void AtomicFileWriter::Flush() {
    WriteHeld(nullptr);
}

void AtomicFileWriter::Flush(const std::string& path) {
    WriteHeld(&path);
}

std::vector<AtomicFileWriter::Failure> AtomicFileWriter::TakeFailures() {
    std::vector<Failure> taken;
    taken.swap(S().failures);
    return taken;
}

bool AtomicFileWriter::HasFailures() {
    return !S().failures.empty();
}

void AtomicFileWriter::Hold(bool held) {
    S().holding = held;
    if (!held) WriteHeld(nullptr);
}

size_t AtomicFileWriter::Pending() {
    return S().held.size();
}

}  // namespace Ombrix::Engine

#endif
