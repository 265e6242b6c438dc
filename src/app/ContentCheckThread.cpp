/*
 * Runs the content check once, on its own thread where there are threads, and keeps the verdict
 * for Wait.
 */
#include "app/ContentCheckThread.h"

#include <locale.h>
#include <clocale>

#include "app/ContentCheck.h"

namespace {
bool CheckInCLocale() {
#ifdef __EMSCRIPTEN__
    return ContentCheck::Run();
#else
    // uselocale changes the calling thread only, so the rest of the process keeps its locale.
    locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    locale_t previous = c ? uselocale(c) : locale_t(0);
    const bool passed = ContentCheck::Run();
    if (c) {
        // The old locale goes back first, because a locale still in use must not be freed.
        uselocale(previous);
        freelocale(c);
    }
    return passed;
#endif
}
}  // namespace

ContentCheckThread::~ContentCheckThread() {
#ifndef __EMSCRIPTEN__
    // Destroying a std::thread that is still joinable would end the program.
    if (thread_.joinable()) thread_.join();
#endif
}

void ContentCheckThread::Start() {
    if (started_) return;
    started_ = true;
#ifdef __EMSCRIPTEN__
    passed_ = CheckInCLocale();
#else
    thread_ = std::thread([this] { passed_ = CheckInCLocale(); });
#endif
}

bool ContentCheckThread::Wait() {
    if (!started_) Start();
#ifndef __EMSCRIPTEN__
    // The join also makes the thread's write to passed_ visible before it is read.
    if (thread_.joinable()) thread_.join();
#endif
    return passed_;
}
