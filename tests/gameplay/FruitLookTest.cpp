/*
 * Checks which animation and skin fruits and the mascot show as the game moves on. The helpers
 * read the live skeleton: track 0 gives the current face and the skeleton gives the skin name,
 * with an empty string when there is nothing to read. Tests place fruits or change the game
 * status, then compare these names. The selected skin is stored in the player data, and posting
 * UpdateSkin applies it to what is already on the board.
 */
#include "BoardFixture.h"

using namespace Ombrix::Engine;
using GamePlayState = GameManager::GamePlayState;

namespace {
class FruitLookTest : public BoardFixture {
protected:
    // Returns null when either the controller or its renderer is absent, so callers have to check
    // before using it.
    static SkeletonRenderer* SkeletonOf(Fruit* f) {
        SkeletonAnimationController* c = f->skeletonAnimationController.Get();
        return c ? c->skeletonRenderer.Get() : nullptr;
    }
    // What track 0 of the fruit's skeleton plays, or "" when nothing.
    static std::string Playing(Fruit* f) {
        SkeletonRenderer* r = SkeletonOf(f);
        TrackEntry* entry = r && r->valid() ? r->state()->GetCurrent(0) : nullptr;
        return entry && entry->animation() ? entry->animation()->name : std::string();
    }
    static std::string Skin(Fruit* f) {
        SkeletonRenderer* r = SkeletonOf(f);
        return r && r->valid() ? r->skeleton()->skinName() : std::string();
    }
    // A fruit of `kind` resting on the floor at x.
    Fruit* Resting(int kind, float x = 0.0f) {
        // Placing the centre one radius above y = -6.3 puts the fruit's lowest point on the floor,
        // so it rests without a fall whatever its size.
        float r = FruitCatalog().listInfoFruit[size_t(kind)].body.radius;
        Fruit* f = Drop(kind, {x, -6.3f + r});
        // RunFor is given an end time, not a duration, hence the current time plus half a second.
        Engine::RunFor(Time::unscaledTime + 0.5f);
        return f;
    }
    // Returns the first active fruit of the kind, or null. Inactive children are skipped because
    // pooled bodies can stay under the same parent with their old id.
    Fruit* OnBoard(int kind) {
        for (size_t i = 0; i < fruits->childCount(); ++i)
            if (Fruit* f = fruits->child(i)->GetComponent<Fruit>();
                f && f->sceneObject()->activeInHierarchy() && f->id == kind)
                return f;
        return nullptr;
    }
};
}  // namespace

TEST_F(FruitLookTest, ADroppedFruitIsHappyAndSurprisesTheFruitItLandsOn) {
    Fruit* below = Resting(4);
    ASSERT_TRUE(below->isContactOther);
    EXPECT_EQ(Playing(below), "");  // a fruit that never fell from the top shows nothing on the floor
    Fruit* top = Drop(1, {0.0f, 0.0f});
    // The mark for a fruit that came from the top is set by hand here. The fruit below never got
    // it, which is why it showed no face on landing.
    top->isFruitCurentSpawnInTop = true;
    // The loop stops in the frame of first contact, at most 200 frames on, so the surprise is read
    // before it gives way.
    for (int i = 0; i < 200 && !top->isContactOther; ++i) Frames(1);
    ASSERT_TRUE(top->isContactOther);
    EXPECT_EQ(Playing(top), "happy");
    std::string surprised = Playing(below);
    // Either animation may be shown for a surprise, so both names are accepted.
    EXPECT_TRUE(surprised == "suprise" || surprised == "satisfy") << surprised;
    // The surprise gives way to the happy face 0.2 s later.
    Engine::RunFor(Time::unscaledTime + 0.3f);
    EXPECT_EQ(Playing(below), "happy");
}

TEST_F(FruitLookTest, AMergeResultIsHappyAndPooledFruitsWearTheSelectedSkin) {
    data->SetSkinSelectedID(2);
    float r = FruitCatalog().listInfoFruit[0].body.radius;
    // The centres are 2r - 0.02 apart, an overlap of 0.02, so the two fruits touch from the first
    // step and three frames are enough for the merge.
    Drop(0, {-r, -6.3f + r});
    Drop(0, {r - 0.02f, -6.3f + r});
    Frames(3);
    Fruit* made = OnBoard(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Playing(made), "happy");
    EXPECT_EQ(Skin(made), "S2");

    // A body back in the pool wears the skin chosen meanwhile when it is taken again.
    Ref<Fruit> first(made);
    made->DestroyFruit();
    data->SetSkinSelectedID(4);
    Fruit* again = Drop(1, {3.0f, -3.0f});
    // The same object comes back from the pool, so the skin checked next was changed on reuse and
    // does not belong to a fresh body.
    EXPECT_EQ(again, first.Get());
    EXPECT_EQ(Skin(again), "S4");

    // A skin change reaches the fruits on the board at once.
    data->SetSkinSelectedID(5);
    // Storing the skin id does not restyle fruits already in play; this event does, and within the
    // call, since no frame runs before the check.
    Ombrix::EventDispatcher::PostEvent(EventID::UpdateSkin, nullptr, nullptr);
    EXPECT_EQ(Skin(again), "S5");
}

TEST_F(FruitLookTest, AMissingSkinIsLoggedAndTheFruitKeepsItsLook) {
    data->SetSkinSelectedID(42);
    Fruit* f = Resting(2);
    EXPECT_TRUE(Logged("Name skin S42 is null"));
    // The failed lookup leaves S0 in place, and the emotion below shows that the skeleton still
    // animates.
    EXPECT_EQ(Skin(f), "S0");
    f->SetEmotion(Fruit::TypeEmotion::Sad);
    EXPECT_EQ(Playing(f), "sad");
}

// While playing, each emotion shows its own animation. After a loss Drop, Idle and Suprise are
// ignored, and Sad and Die still play, so the losing faces are not overwritten.
TEST_F(FruitLookTest, EmotionsFollowTheGameStatus) {
    using E = Fruit::TypeEmotion;
    struct Case {
        E emotion;
        GamePlayState status;
        std::vector<std::string> shown;  // "" when nothing plays
    };
    const Case cases[] = {
        {E::Drop, GamePlayState::playing, {"drop"}},
        {E::Idle, GamePlayState::playing, {"happy"}},
        {E::Sad, GamePlayState::playing, {"sad"}},
        {E::Suprise, GamePlayState::playing, {"suprise", "satisfy"}},
        {E::Die, GamePlayState::playing, {"die"}},
        {E::Drop, GamePlayState::lose, {""}},
        {E::Idle, GamePlayState::lose, {""}},
        {E::Suprise, GamePlayState::lose, {""}},
        {E::Sad, GamePlayState::lose, {"sad"}},
        {E::Die, GamePlayState::lose, {"die"}},
    };
    Fruit* f = Resting(3);
    for (const Case& c : cases) {
        // Clearing the track first keeps the previous case's animation from being read as this
        // one's. Without it, the lose cases that expect nothing would find an old entry.
        f->skeletonAnimationController->ClearTrack();
        flow->gameplayStatus = c.status;
        f->SetEmotion(c.emotion);
        std::string now = Playing(f);
        EXPECT_NE(std::find(c.shown.begin(), c.shown.end(), now), c.shown.end())
            << int(c.emotion) << " in status " << int(c.status) << " shows " << now;
        // Each emotion plays once at the normal speed.
        if (TrackEntry* entry = SkeletonOf(f)->state()->GetCurrent(0)) {
            EXPECT_FALSE(entry->loop) << now;
            EXPECT_FLOAT_EQ(entry->timeScale, 1.0f) << now;
        }
    }
}

TEST_F(FruitLookTest, TheFruitThatLosesDiesAndThePileLooksSad) {
    Fruit* left = Resting(5, -3.0f);
    Fruit* right = Resting(5, 3.0f);
    // Lose is called on one fruit but changes both: the caller dies and the other one on the board
    // turns sad, before any frame runs.
    right->Lose();
    EXPECT_EQ(Playing(right), "die");
    EXPECT_EQ(Playing(left), "sad");
    // Frozen: no later contact changes the faces.
    Engine::RunFor(Time::unscaledTime + 0.5f);
    EXPECT_EQ(Playing(right), "die");
    EXPECT_EQ(Playing(left), "sad");
}

namespace {
class MascotTest : public FruitLookTest {
protected:
    // The base SetUp runs first because it provides the board. The mascot is assigned before
    // StartGame so that the game starts with it present, and it is then idle after two frames.
    void SetUp() override {
        FruitLookTest::SetUp();
        SceneObject* o = SceneObject::Create("Mascot");
        mascot = o->AddComponent<SkeletonAnimation>("skeletons/mascot.json", SkinName(0));
        board->mascotSke = Ref<SkeletonAnimation>(mascot);
        board->StartGame();
        Frames(2);
    }
    std::string MascotPlays() const {
        TrackEntry* e = mascot->state()->GetCurrent(0);
        return e && e->animation() ? e->animation()->name : std::string();
    }
    SkeletonAnimation* mascot = nullptr;
};
}  // namespace

TEST_F(MascotTest, TheMascotDropsWithTheFruitThenIdlesAgain) {
    EXPECT_EQ(MascotPlays(), "idle");
    EXPECT_TRUE(mascot->state()->GetCurrent(0)->loop);
    ASSERT_NE(board->aimed.currentFruit.Get(), nullptr);
    board->DropFruit();
    EXPECT_EQ(MascotPlays(), "drop");
    EXPECT_FALSE(mascot->state()->GetCurrent(0)->loop);
    // The wait is the length of the drop animation plus a 0.1 s margin, so the test still holds if
    // the animation's length changes.
    Engine::RunFor(Time::unscaledTime + mascot->AnimationDuration("drop") + 0.1f);
    EXPECT_EQ(MascotPlays(), "idle");
    EXPECT_TRUE(mascot->state()->GetCurrent(0)->loop);
}

TEST_F(MascotTest, TheMascotWearsTheSelectedSkinOnlyWhileShown) {
    data->SetSkinSelectedID(3);
    Ombrix::EventDispatcher::PostEvent(EventID::UpdateSkin, nullptr, nullptr);
    Frames(1);
    EXPECT_EQ(mascot->skeleton()->skinName(), "S3");
    // After the loss the mascot is hidden: a skin asked for then is dropped, and the next reset wears it.
    board->SetMascotDead();
    data->SetSkinSelectedID(1);
    Ombrix::EventDispatcher::PostEvent(EventID::UpdateSkin, nullptr, nullptr);
    Frames(2);
    EXPECT_EQ(mascot->skeleton()->skinName(), "S3");
    // The reset brings the mascot back and reads the stored skin id again, so S1 appears although
    // the earlier event was ignored.
    board->ResetDataLevel(true);
    Frames(1);
    EXPECT_EQ(mascot->skeleton()->skinName(), "S1");
    EXPECT_EQ(MascotPlays(), "idle");
}
