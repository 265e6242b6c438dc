/*
 * Starts a headless engine on the shipped content and checks that the catalogue holds eleven kinds
 * and that repeated calls return the same object.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "gameplay/fruit/FruitCatalog.h"

// The shipped catalogue, read once for the whole game.
TEST(FruitCatalogTest, TheShippedCatalogueHoldsElevenKinds) {
    Ombrix::Engine::EngineOptions options;
    options.headless = true;
    options.contentDir = ORCHARD_CONTENT_DIR;
    ASSERT_TRUE(Ombrix::Engine::Engine::Init(options));
    EXPECT_EQ(FruitCatalog().Count(), 11);
    EXPECT_EQ(&FruitCatalog(), &FruitCatalog());
    Ombrix::Engine::Engine::Shutdown();
}
