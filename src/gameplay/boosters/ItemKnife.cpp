/*
 * Turns the knife's trigger contacts into cuts: a fruit is popped and removed while the knife goes
 * on, and the ground removes the knife itself. Contacts are ignored once the game is lost.
 */
#include "gameplay/boosters/ItemKnife.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitBoard.h"
#include "gameplay/fruit/FruitNames.h"

using namespace Ombrix::Engine;
using Ombrix::Audio::eSoundName;

namespace {
// Larger ids get a later pop: 4 gives Pop1, 5 to 7 Pop2, 8 to 10 Pop3, and 11 upwards Pop4.
eSoundName PopOf(int id) {
    if (id < 5) return eSoundName::Pop1;
    if (id < 8) return eSoundName::Pop2;
    if (id <= 10) return eSoundName::Pop3;
    return eSoundName::Pop4;
}
}  // namespace

Fruit* ItemKnife::Self() const {
    return sceneObject()->GetComponent<Fruit>();
}

void ItemKnife::OnTriggerEnter(Collider2D* other) {
    Fruit* knife = Self();
    if (!other || !knife || !sceneObject()->activeInHierarchy()) return;
    FruitBoard* board = knife->Board();
    if (board && board->IsGameLost()) return;
    if (BoardBoosters* boosters = BoardBoosters::TryInstance()) boosters->ShowTutorailHand(false);
    SceneObject* hit = other->sceneObject();
    if (hit->tag == TagName::Fruit) {
        Fruit* fruit = hit->GetComponentInParent<Fruit>();
        // An inactive fruit has already been taken away, so it is not cut or counted again.
        if (!fruit || fruit == knife || !fruit->sceneObject()->activeInHierarchy()) return;
        GameFeedback::Shot(PopOf(fruit->id));
        // The board is told first, while the fruit is still in place.
        if (board) board->FruitCleared(*fruit);
        fruit->DestroyFruit();
        if (BoardBoosters* boosters = BoardBoosters::TryInstance()) ++boosters->fruitsCut;
        return;
    }
    if (hit->tag == TagName::Ground) {
        GameFeedback::Shot(eSoundName::KnifeHitWood);
        knife->DestroyFruit();
    }
}
