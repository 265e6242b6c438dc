#pragma once

#include "frame/SingletonComponent.h"

// Once per launch, when the tuning is in: shows the update notice if the store lists a newer version.
class NewVersionChecker : public Ombrix::SingletonComponent<NewVersionChecker> {
public:
    bool checked() const { return checked_; }
    void Start() override;
    void CheckNewVersion();

private:
    bool checked_ = false;
};
