#pragma once

#include <filesystem>
#include <string>

// Throwaway folders for runs that keep nothing: a headless game's fresh player data, the simulator's games.
class ScratchFolder {
public:
    // Where they go: TMPDIR when set, else memory (/dev/shm) when it can be written, else the temporary
    // folder. A game saves a few hundred times; on a disk each replaced file costs the file system's
    // bookkeeping (and, on a disk mounted with discard, a trim of the old blocks).
    static std::filesystem::path Base();
    // A new empty folder `prefix-XXXXXX` under Base; empty when none could be made.
    static std::string Make(const std::string& prefix);
};
