#pragma once

#include "frame/SingletonComponent.h"

// The one persistent root: whatever must outlive a scene change sits under it. A copy that comes with a
// scene loaded again destroys itself with everything under it.
class DontDestroy : public Ombrix::SingletonComponent<DontDestroy> {
public:
    void Awake() override;
};
