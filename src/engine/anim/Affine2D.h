#pragma once

// The skeletal runtime places bones with the same 2D affine map as the renderer.
#include "engine/render/Affine2D.h"
