/*
 * Passes the request on to the page's orchardPersist hook if it has one; elsewhere it does
 * nothing.
 */
#include "engine/platform/PageStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Ombrix::Engine {

void PageStorage::PersistSoon() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.orchardPersist) Module.orchardPersist();
    });
#endif
}

}  // namespace Ombrix::Engine
