/*
 * Answers from the platform's network state, probing the tuning host only in windowed runs without
 * an override.
 */
#include "services/app/Reachability.h"

#include "data/tuning/RemoteTuning.h"
#include "engine/core/Engine.h"
#include "engine/platform/NetworkReachability.h"

using Ombrix::Engine::Engine;
using Ombrix::Engine::NetworkReachability;

namespace {
bool Probes() {
    return !NetworkReachability::Override() && !Engine::IsHeadless();
}
}  // namespace

void Reachability::Check() {
    if (Probes()) NetworkReachability::Probe(RemoteTuning::TuningUrl());
}

bool Reachability::Checking() {
    return Probes() && NetworkReachability::IsProbing();
}

bool Reachability::Unreachable() {
    // An override is tested first, so a headless run can still be told that the network is down.
    if (!NetworkReachability::Override() && Engine::IsHeadless()) return false;
    return NetworkReachability::Current() == NetworkReachability::State::Unreachable;
}
