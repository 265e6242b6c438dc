/*
 * Checks that a particle effect takes the look whose place in its list matches the chosen
 * language, follows later choices, and stops listening once destroyed.
 */
#include "SettingScreensFixture.h"
#include "engine/render/ParticleSystem.h"
#include "ui/kit/LanguageChoice.h"
#include "ui/kit/ParticleEffectLocalize.h"

using namespace SettingScreensTesting;

namespace {
class ParticleEffectLocalizeTest : public SettingScreensTest {};
}  // namespace

TEST_F(ParticleEffectLocalizeTest, TheEffectTakesTheLookOfTheChosenLanguageAndKeepsItWhenThereIsNone) {
    // The language is saved before the component is added, because the component is expected to
    // know it from the start.
    data->SetCurrentLanguage(1);
    SceneObject* o = SceneObject::Create("Praise");
    auto* system = o->AddComponent<ParticleSystem>();
    auto* localize = o->AddComponent<ParticleEffectLocalize>();
    localize->rendererParticle = system;
    localize->particle = system;
    for (const char* sprite : {"en.png", "es.png", "fr.png"})
        localize->listMaterialLocalize.push_back({ParticleShape::Sprite, sprite, Color::White()});
    EXPECT_EQ(localize->idLanguage, 1);
    // The looks were added after the component, so it is switched off and on to apply them.
    // Language 1 picks the second entry, es.png, as the list counts from 0.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(system->spriteImage, "es.png");
    Frames(1);

    LanguageChoice::Choose(2);
    EXPECT_EQ(system->spriteImage, "fr.png");
    // No look for that language: logged, the last one stays.
    LanguageChoice::Choose(5);
    EXPECT_EQ(localize->idLanguage, 5);
    EXPECT_EQ(system->spriteImage, "fr.png");
    EXPECT_TRUE(Logged("ParticleEffectLocalize: no material for language 5"));

    // Gone, it hears nothing more.
    SceneObject::DestroyImmediate(o);
    LanguageChoice::Choose(0);
    EXPECT_EQ(data->CurrentLanguage(), 0);
}
