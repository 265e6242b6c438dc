#pragma once

#include <thread>

// Runs the content check (ContentCheck::Run) on a thread of its own, so that it reads the tables while the
// window and the audio device start; Wait gives its verdict. Where there are no threads (the browser), Start
// runs the check at once. The thread reads numbers in the "C" locale whatever the process's locale is
// meanwhile (the window's start changes it for a moment).
class ContentCheckThread {
public:
    ContentCheckThread() = default;
    ContentCheckThread(const ContentCheckThread&) = delete;
    ContentCheckThread& operator=(const ContentCheckThread&) = delete;
    // Waits for a check still running.
    ~ContentCheckThread();

    void Start();
    // Waits for the check started (a check never started is run here); false when content was damaged.
    // Calling it again gives the same answer.
    bool Wait();

private:
    std::thread thread_;
    bool started_ = false;
    bool passed_ = false;
};
