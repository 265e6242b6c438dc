#pragma once

namespace Ombrix::Engine {

// The player's files in a browser page live in memory and are copied to the browser's own storage
// (IndexedDB) by the page. Outside a page it does nothing.
class PageStorage {
public:
    // Asks the page to copy the files soon (many writes in a row make one copy).
    static void PersistSoon();
};

}  // namespace Ombrix::Engine
