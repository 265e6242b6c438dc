#pragma once

// The game's view of the network: the device's report, probed against the tuning host. A headless run (the
// bot, tests) counts the network as up unless an override says otherwise, so its play never depends on the
// machine it runs on; an address with no host to probe also counts as up (nothing to report).
class Reachability {
public:
    // Starts a probe (windowed runs); its answer comes a few frames later.
    static void Check();
    static bool Checking();
    // Known to be down.
    static bool Unreachable();
    static bool Reachable() { return !Unreachable(); }
};
