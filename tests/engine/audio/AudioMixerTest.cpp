/*
 * Tests the volume maths of the mixer: conversion between linear volume and decibels, and group
 * levels that multiply from the root down. Levels are set through named parameters in decibels,
 * and a group's effective volume is its own linear level times that of the groups above it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"

using namespace Ombrix::Engine;

TEST(AudioMixerTest, LinearVolumesBecomeDecibelsAndBack) {
    struct Case {
        float linear;
        float db;
    };
    // Decibels are 20 x log10 of the volume, so 0.5 gives -6.02 and 0.0001 gives -80. Zero,
    // negative and NaN input land on that floor, and volumes above 1 are cut to 0 dB.
    const Case cases[] = {
        {1.0f, 0.0f},   {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.3f, -10.4576f}, {0.0001f, -80.0f},
        {0.0f, -80.0f}, {-1.0f, -80.0f},  {1.5f, 0.0f},   {NAN, -80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linear);
        EXPECT_NEAR(AudioMixer::LinearToDecibel(c.linear), c.db, 1e-3f);
    }
    // The floor counts as silence: the formula alone would give 0.0001 at -80 dB, not 0.
    EXPECT_EQ(AudioMixer::DecibelToLinear(-80.0f), 0.0f);
    EXPECT_EQ(AudioMixer::DecibelToLinear(-120.0f), 0.0f);
    EXPECT_NEAR(AudioMixer::DecibelToLinear(0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(AudioMixer::DecibelToLinear(-6.0206f), 0.5f, 1e-4f);
    for (float v : {0.01f, 0.25f, 0.7f, 1.0f})
        EXPECT_NEAR(AudioMixer::DecibelToLinear(AudioMixer::LinearToDecibel(v)), v, 1e-5f);
}

TEST(AudioMixerTest, GroupsMultiplyDownTheTreeAndParametersReachTheirGroup) {
    auto mixer = AudioMixer::CreateDefault();
    AudioMixerGroup* master = mixer->FindGroup("Master");
    AudioMixerGroup* music = mixer->FindGroup("Music");
    AudioMixerGroup* sfx = mixer->FindGroup("SFX");
    ASSERT_TRUE(master && music && sfx);
    EXPECT_EQ(music->parent(), master);
    EXPECT_EQ(mixer->ExposedGroup("SFXVolume"), sfx);

    EXPECT_TRUE(mixer->SetFloat("MasterVolume", AudioMixer::LinearToDecibel(0.5f)));
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", AudioMixer::LinearToDecibel(0.5f)));
    EXPECT_NEAR(music->EffectiveVolume(), 0.25f, 1e-4f);
    EXPECT_NEAR(sfx->EffectiveVolume(), 0.5f, 1e-4f);

    // Silencing the master silences everything under it.
    mixer->SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(sfx->EffectiveVolume(), 0.0f);

    float db = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    // The group's own level is read back, untouched by the silenced master.
    EXPECT_NEAR(db, -6.0206f, 1e-3f);
    // Levels stay within [-80, 20] dB.
    mixer->SetFloat("SFXVolume", -500.0f);
    mixer->GetFloat("SFXVolume", db);
    EXPECT_EQ(db, -80.0f);
    mixer->SetFloat("SFXVolume", 50.0f);
    mixer->GetFloat("SFXVolume", db);
    EXPECT_EQ(db, 20.0f);

    // Unknown names change nothing.
    EXPECT_FALSE(mixer->SetFloat("Nope", -10.0f));
    EXPECT_FALSE(mixer->GetFloat("Nope", db));
    EXPECT_FALSE(mixer->ExposeVolume("Other", "Missing"));
}
