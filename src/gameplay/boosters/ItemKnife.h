#pragma once

#include "engine/core/Component.h"

class Fruit;

// On the knife body: every fruit its trigger meets on the way down is cut (burst and pop, no score, no
// coins); the floor ends it.
class ItemKnife : public Ombrix::Engine::Component {
public:
    void OnTriggerEnter(Ombrix::Engine::Collider2D* other) override;

private:
    Fruit* Self() const;
};
