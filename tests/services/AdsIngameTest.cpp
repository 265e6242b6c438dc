/*
 * Checks that an in-game ad slot stays on when the component is added and switches itself off in
 * the first frame, taking its children out of the active hierarchy.
 */
#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "services/ads/AdsIngame.h"

using namespace Ombrix::Engine;

namespace {

class AdsIngameTest : public TestSupport::EngineTest {};

TEST_F(AdsIngameTest, AnInGameAdSlotHidesItselfAndWhatIsInItWhenItStarts) {
    SceneObject* slot = SceneObject::Create("AdSlot");
    SceneObject* inside = SceneObject::Create("Picture", slot->transform());
    slot->AddComponent<AdsIngame>();
    EXPECT_TRUE(slot->activeSelf());
    Frames(1);
    EXPECT_FALSE(slot->activeSelf());
    EXPECT_FALSE(inside->activeInHierarchy());
}

}  // namespace
