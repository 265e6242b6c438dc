#pragma once

#include "services/ads/AdsManager.h"

// The ad manager of a second mediation service: the shared behaviour of AdsManager only.
class SecondMediationManager : public AdsManager {};
