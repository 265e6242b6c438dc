#pragma once

#include "frame/SingletonComponent.h"
#include "ui/stack/BaseUI.h"

namespace Ombrix::UIManager {

// Base of a screen that exists once; the same rules as any scene singleton.
template <class T>
using SingletonUI = SingletonComponent<T, BaseUI>;

}  // namespace Ombrix::UIManager
