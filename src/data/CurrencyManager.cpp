/*
 * Passes a coin button click to openShop, or logs a warning while none is set.
 */
#include "data/CurrencyManager.h"

#include "engine/core/Log.h"

void CurrencyManager::OnClickCoin() {
    if (openShop)
        openShop();
    else
        Ombrix::Engine::Log::Warning("CurrencyManager: the coin shop is not wired");
}
