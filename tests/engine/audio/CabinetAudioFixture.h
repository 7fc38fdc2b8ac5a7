/*
 * Before a test runs, builds an audio system holding one half-second constant clip, registers it
 * with the engine, and lays out a small tree: a switch node above two sounds, and two group nodes
 * above one sound apiece. Tests drive the tree through the raw pointers kept here and judge the
 * result with Rms, which pulls output straight from the mixer.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSound.h"
#include "engine/audio/AudioSwitch.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/support/EngineTest.h"

namespace audio_test {

using namespace engine;

// A cabinet's audio set-up as content would build it: a music switch with two
// tracks, and two groups of sound effects.
class CabinetAudioFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio = std::make_unique<AudioSystem>(true);
        engine->AddSystem(audio.get());
        auto tone = std::make_shared<AudioClip>();
        tone->name = "Tone";
        tone->samples.assign(AudioSystem::SAMPLE_RATE / 2, 0.5f);  // half a second
        audio->AddClip(tone);

        // Holds back waking until SetUp returns, so the components find their clips, loop flag and
        // message names already set.
        BuildScope build;
        Node* root = MakeNode("Audio");
        Node* music = MakeNode("MusicSwitch", root);
        musicSwitch = music->AddComponent<AudioSwitch>();
        musicSwitch->ListenTo("Music");
        auto* track = MakeNode("Default", music)->AddComponent<AudioSound>();
        track->SetClip("ArcadeLoop");
        track->SetLoop(true);
        MakeNode("None", music)->AddComponent<AudioSound>();

        Node* table = MakeNode("TableSfx", root);
        tableGroup = table->AddComponent<AudioGroup>();
        clink = MakeNode("Clink", table)->AddComponent<AudioSound>();
        clink->SetClip("Tone");
        clink->ListenTo("Clink");
        Node* dialog = MakeNode("DialogSfx", root);
        dialogGroup = dialog->AddComponent<AudioGroup>();
        auto* click = MakeNode("Click", dialog)->AddComponent<AudioSound>();
        click->SetClip("Click");
        click->ListenTo("Click");
    }
    void TearDown() override {
        // The engine was given a raw pointer, so the system is unregistered while it is still
        // alive. It is freed after the base teardown, so whatever that destroys can still reach
        // it.
        engine->RemoveSystem(audio.get());
        EngineTest::TearDown();
        audio.reset();
    }

    // Loudness of the next `frames` of output.
    float Rms(int frames = 2048) {
        // Two floats per frame: 4096 for the default 2048 frames.
        std::vector<float> out(2 * frames);
        audio->Mixer().Mix(out.data(), frames);
        double sum = 0;
        for (float s : out)
            sum += double(s) * s;
        // A steady 0.5 on both channels gives sqrt(0.25) = 0.5. `frames` must be above zero, or
        // this divides by zero.
        return static_cast<float>(std::sqrt(sum / out.size()));
    }

    std::unique_ptr<AudioSystem> audio;
    AudioSwitch* musicSwitch = nullptr;
    AudioGroup* tableGroup = nullptr;
    AudioGroup* dialogGroup = nullptr;
    AudioSound* clink = nullptr;
};

}  // namespace audio_test
