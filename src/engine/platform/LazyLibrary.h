#pragma once

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <future>
#include <mutex>
#include <string>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace Ombrix::Engine {

// A library's table of functions, filled once by `Fill` (false, with the reason, when it cannot be):
// in the background, or by the first caller that needs it.
template <typename Table>
struct LazyLibrary {
    using FillFunction = bool (*)(Table&, std::string&);

    std::mutex mutex;
    bool started = false;
    std::shared_future<void> done;
    Table table;
    bool loaded = false;
    std::string error;

    // Under `mutex`: the fill, started in the background or done here before this returns.
    std::shared_future<void> Start(FillFunction fill, bool background) {
        if (!started) {
            started = true;
#ifndef __EMSCRIPTEN__
            if (background) {
                std::packaged_task<void()> task([this, fill] { Load(fill); });
                done = task.get_future().share();
                std::thread(std::move(task)).detach();
                return done;
            }
#endif
            (void)background;
            std::promise<void> ready;
            done = ready.get_future().share();
            Load(fill);
            ready.set_value();
        }
        return done;
    }

private:
    void Load(FillFunction fill) {
        Table filled;
        std::string why;
        const bool ok = fill(filled, why);
        table = filled;
        error = why;
        loaded = ok;
    }
};

#ifndef __EMSCRIPTEN__
// `name` of the opened library `file` into `function`; the first one missing is named in `error`.
template <typename F>
bool TakeSymbol(void* library, const char* file, const char* name, F& function, std::string& error) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function && error.empty()) error = std::string(file) + " has no " + name;
    return function != nullptr;
}
#endif

}  // namespace Ombrix::Engine
