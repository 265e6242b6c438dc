#pragma once

#include "frame/SingletonComponent.h"

// At start and each time the app comes back to the foreground: probes the network and shows the
// no-network notice when it is down. The probe's answer is polled, never waited for.
class InternetChecker : public Ombrix::SingletonComponent<InternetChecker> {
public:
    // A probe has been asked for and its answer is awaited.
    bool waiting() const { return waiting_; }
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void Check();

private:
    bool started_ = false;
    bool waiting_ = false;
};
