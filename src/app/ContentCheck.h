#pragma once

// Reads every content table the game cannot run without, once, before play starts: the fruit catalogue,
// the pool and screen tables, the skeletons and the language tables. A missing or damaged one raises a
// content fault, so that the run ends at once with one line naming it rather than failing later in play.
class ContentCheck {
public:
    // False when a content fault was raised.
    static bool Run();
};
