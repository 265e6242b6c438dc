#pragma once

#include <string>

namespace Ombrix::Engine {

// The system clipboard's text. With a window it is SDL's clipboard; headless (or when the system refuses)
// the text is kept in memory, so a run without a display behaves the same way and tests can read it.
class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
    // Forgets the in-memory text (tests).
    static void Reset();
};

}  // namespace Ombrix::Engine
