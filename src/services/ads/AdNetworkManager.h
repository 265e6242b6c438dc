#pragma once

#include "services/ads/AdsManager.h"

// The ad manager of a single ad network: the shared behaviour of AdsManager only.
class AdNetworkManager : public AdsManager {};
