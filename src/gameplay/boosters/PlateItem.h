#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Fruit;
class ShapeArt;

// The fork's plate: it flies from the booster button to the chosen fruit, strikes and takes it away.
class PlateItem : public Ombrix::Engine::Component {
public:
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr float kStrikeSeconds = 0.3f;
    // The plate's look (the world-space picture that shrinks on the way).
    Ombrix::Engine::Ref<ShapeArt> itemPlateSkeleton;

    // Takes a plate from the pool at `startPosition` and sends it to `fruitDestroy`.
    static PlateItem* Launch(Ombrix::Engine::Vector3 startPosition, Fruit& fruitDestroy);
    void DestroyFruitWithPlate(Ombrix::Engine::Vector3 startPosition, Fruit& fruitDestroy);
    bool busy() const { return busy_; }

protected:
    void OnDisable() override;

private:
    void Strike();
    void Finish();

    Ombrix::Engine::Ref<Fruit> target_;
    bool busy_ = false;
};
