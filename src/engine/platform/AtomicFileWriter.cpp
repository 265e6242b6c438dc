#include "engine/platform/AtomicFileWriter.h"

// The page has no threads: AtomicFileWriterPage.cpp writes there.
#ifndef __EMSCRIPTEN__

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/AtomicFile.h"

namespace Ombrix::Engine {

namespace {

struct Job {
    std::string path;
    std::string bytes;
    std::string label;
};

struct State {
    std::mutex mutex;
    // The writer waits here for work or for the end.
    std::condition_variable work;
    // Callers wait here for the writer to finish a job.
    std::condition_variable done;
    std::deque<Job> queue;
    bool writing = false;
    // The files of the batch being written, while writing.
    std::vector<std::string> writingPaths;
    bool stopping = false;
    // The writer stays up a moment after a batch; what is queued meanwhile needs no wake-up.
    bool lingering = false;
    bool held = false;
    int flushing = 0;
    std::vector<AtomicFileWriter::Failure> failures;
    std::atomic<bool> hasFailures{false};
    std::unique_ptr<std::thread> thread;
    // The parent's state in a forked child, kept as it was.
    State* inherited = nullptr;
};

void Prepare();
void AfterForkInParent();
void AfterForkInChild();

State*& Current() {
    static State* state = [] {
        // A forked child has no writer thread: it starts with an empty queue of its own.
        ::pthread_atfork(&Prepare, &AfterForkInParent, &AfterForkInChild);
        return new State;
    }();
    return state;
}

// Before a fork: what is queued goes to disk first, so the child starts from the parent's files and never
// writes a file while the parent's thread is still writing it.
void Prepare() {
    State* s = Current();
    std::unique_lock lock(s->mutex);
    auto idle = [s] { return s->queue.empty() && !s->writing; };
    if (!idle()) {
        ++s->flushing;
        s->work.notify_one();
        s->done.wait(lock, idle);
        --s->flushing;
    }
    lock.release();
}

void AfterForkInParent() {
    Current()->mutex.unlock();
}

void AfterForkInChild() {
    // The parent's jobs are the parent's to write; its mutex, conditions and thread handle are not usable
    // here, so the old state is left as it is.
    State* fresh = new State;
    fresh->inherited = Current();
    Current() = fresh;
}

void Record(State& s, Job& job, std::string error) {
    s.failures.push_back({std::move(job.label), std::move(error)});
    s.hasFailures = true;
}

// Everything queued goes as one batch: each file written, synced and renamed in turn, in the order asked for,
// then each folder synced once. The batch's replaces count as written only after that sync.
void WriteBatch(const std::vector<Job>& batch, std::vector<std::string>& errors, std::vector<bool>& ok) {
    for (size_t i = 0; i < batch.size(); ++i)
        ok[i] = AtomicFile::ReplaceUnsynced(batch[i].path, batch[i].bytes, &errors[i]);
    struct Folder {
        std::string path;
        bool synced;
        std::string error;
    };
    std::vector<Folder> folders;
    for (size_t i = 0; i < batch.size(); ++i) {
        if (!ok[i]) continue;
        std::string folder = std::filesystem::path(batch[i].path).parent_path().string();
        auto it =
            std::find_if(folders.begin(), folders.end(), [&](const Folder& f) { return f.path == folder; });
        if (it == folders.end()) {
            std::string error;
            bool synced = AtomicFile::SyncFolderOf(batch[i].path, &error);
            it = folders.insert(folders.end(), {std::move(folder), synced, std::move(error)});
        }
        ok[i] = it->synced;
        if (!it->synced) errors[i] = it->error;
    }
}

// Saves come in bursts (a merge saves the score, then the next merge). Without disk syncs (a throwaway
// folder) a write costs less than the system call that wakes the writer for it, so the writer waits this long
// for more before it sleeps until woken. With syncs each write waits for the disk anyway: it starts at once.
constexpr auto kLinger = std::chrono::milliseconds(4);

void Run(State* s) {
    std::unique_lock lock(s->mutex);
    auto ready = [s] { return (!s->queue.empty() && (!s->held || s->flushing > 0)) || s->stopping; };
    for (;;) {
        s->work.wait(lock, ready);
        if (s->queue.empty()) return;
        // Nothing of a batch outlives it: a forked child would see what this thread's stack still held as
        // lost.
        std::vector<Job> batch;
        while (!s->queue.empty()) {
            batch.push_back(std::move(s->queue.front()));
            s->queue.pop_front();
        }
        s->writing = true;
        s->writingPaths.clear();
        for (const Job& job : batch) s->writingPaths.push_back(job.path);
        lock.unlock();
        std::vector<std::string> errors(batch.size());
        std::vector<bool> ok(batch.size());
        WriteBatch(batch, errors, ok);
        lock.lock();
        s->writing = false;
        s->writingPaths.clear();
        for (size_t i = 0; i < batch.size(); ++i)
            if (!ok[i]) Record(*s, batch[i], std::move(errors[i]));
        s->done.notify_all();
        if (!AtomicFile::DiskSyncs()) {
            s->lingering = true;
            s->work.wait_for(lock, kLinger, ready);
            s->lingering = false;
        }
    }
}

// Ends the writer at exit, after it has written everything queued.
struct Owner {
    ~Owner() {
        State* s = Current();
        std::unique_ptr<std::thread> thread;
        {
            std::lock_guard lock(s->mutex);
            s->stopping = true;
            thread = std::move(s->thread);
        }
        s->work.notify_all();
        if (thread) thread->join();
        for (const auto& f : s->failures) std::fprintf(stderr, "%s : %s\n", f.label.c_str(), f.error.c_str());
    }
};

State& Writer() {
    static Owner owner;
    return *Current();
}

}  // namespace

void AtomicFileWriter::Replace(std::string path, std::string bytes, std::string label) {
    State& s = Writer();
    std::unique_lock lock(s.mutex);
    if (s.stopping) {
        // The writer has ended (the program is exiting): write here.
        std::string error;
        Job job{std::move(path), std::move(bytes), std::move(label)};
        if (!AtomicFile::Replace(job.path, job.bytes, &error)) Record(s, job, std::move(error));
        return;
    }
    if (!s.queue.empty() && s.queue.back().path == path) {
        s.queue.back().bytes = std::move(bytes);
        s.queue.back().label = std::move(label);
        return;
    }
    if (s.queue.size() >= kMaxQueued) {
        ++s.flushing;
        s.work.notify_one();
        s.done.wait(lock, [&s] { return s.queue.size() < kMaxQueued; });
        --s.flushing;
    }
    s.queue.push_back({std::move(path), std::move(bytes), std::move(label)});
    if (!s.thread) s.thread = std::make_unique<std::thread>(Run, &s);
    if (!s.lingering) s.work.notify_one();
}

namespace {
template <class Done>
void WaitFor(State& s, Done done) {
    std::unique_lock lock(s.mutex);
    if (done()) return;
    ++s.flushing;
    s.work.notify_one();
    s.done.wait(lock, done);
    --s.flushing;
}
}  // namespace

void AtomicFileWriter::Flush() {
    State& s = Writer();
    WaitFor(s, [&s] { return s.queue.empty() && !s.writing; });
}

void AtomicFileWriter::Flush(const std::string& path) {
    State& s = Writer();
    WaitFor(s, [&s, &path] {
        for (const std::string& writing : s.writingPaths)
            if (writing == path) return false;
        for (const Job& job : s.queue)
            if (job.path == path) return false;
        return true;
    });
}

std::vector<AtomicFileWriter::Failure> AtomicFileWriter::TakeFailures() {
    State& s = Writer();
    if (!s.hasFailures) return {};
    std::lock_guard lock(s.mutex);
    s.hasFailures = false;
    std::vector<Failure> taken;
    taken.swap(s.failures);
    return taken;
}

bool AtomicFileWriter::HasFailures() {
    return Writer().hasFailures;
}

void AtomicFileWriter::Hold(bool held) {
    State& s = Writer();
    {
        std::lock_guard lock(s.mutex);
        s.held = held;
    }
    s.work.notify_one();
}

size_t AtomicFileWriter::Pending() {
    State& s = Writer();
    std::lock_guard lock(s.mutex);
    return s.queue.size() + (s.writing ? 1 : 0);
}

}  // namespace Ombrix::Engine

#endif
