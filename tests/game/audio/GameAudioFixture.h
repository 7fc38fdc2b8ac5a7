#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSwitch.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "game/audio/AudioManager.h"
#include "game/content/GameAudio.h"
#include "tests/support/EngineTest.h"

namespace audio_test {

// The game's sound as the machine scene sets it up, on a headless audio
// system, with the player's switches in the test's data folder.
class GameAudioFixture : public testing_support::EngineTest {
protected:
    using AudioManager = TavrelGame::GameShuvel::Audio::AudioManager;
    using SfxName = TavrelGame::GameShuvel::Audio::SfxName;
    using MusicType = TavrelGame::GameShuvel::Audio::MusicType;

    void SetUp() override {
        EngineTest::SetUp();
        ReopenStore();
        StartAudio();
    }
    void TearDown() override {
        StopAudio();
        EngineTest::TearDown();
    }

    void StartAudio() {
        audio = std::make_unique<engine::AudioSystem>(true);
        engine->AddSystem(audio.get());
    }
    void StopAudio() {
        if (!audio) return;
        engine->RemoveSystem(audio.get());
        engine->DestroyAllScenes();  // the sounds go while no system hears them
        audio.reset();
    }
    // The sound set-up and its manager, awake; first enabled with the next frame.
    void BuildAudio(engine::Node* listener = nullptr) {
        engine::BuildScope scope;
        manager = TavrelGame::GameShuvel::GameAudio::Build(MakeNode("Machine3"), listener);
    }
    // The game starting again over the same data folder: a fresh engine, and
    // the key-value store read again from its file, as a new process reads it.
    void Restart() {
        StopAudio();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem(&input);
        ReopenStore();
        StartAudio();
        BuildAudio();
        Frames(1);
    }
    void ReopenStore() {
        engine::Device::SetPersistentDataPath(dataDir + "/elsewhere");
        engine::KeyValueStore::Default();
        engine::Device::SetPersistentDataPath(dataDir);
        engine::KeyValueStore::Default();
    }
    // The key as the file holds it, read by a store of its own; -1 when absent.
    int StoredKey(const std::string& key) const {
        engine::KeyValueStore file(dataDir + "/" + engine::KeyValueStore::FILE_NAME);
        return file.HasKey(key) ? file.GetInt(key) : -1;
    }

    engine::AudioSwitch* Music() const {
        return engine::AudioSystem::FindSwitch(AudioManager::MUSIC_SWITCH_NAME);
    }
    engine::AudioGroup* TableSounds() const {
        return engine::AudioSystem::FindGroup(AudioManager::PLAY_SCENE_SFX_GROUP_NAME);
    }
    engine::AudioGroup* DialogSounds() const {
        return engine::AudioSystem::FindGroup(AudioManager::DIALOG_SFX_GROUP_NAME);
    }
    // Loudness of the next `frames` of output.
    float Rms(int frames = 4096) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        audio->Mixer().Mix(out.data(), frames);
        double sum = 0;
        for (float s : out)
            sum += double(s) * s;
        return static_cast<float>(std::sqrt(sum / double(out.size())));
    }
    size_t Posted(SfxName name) const {
        return audio->CountPosted(AudioManager::SfxSoundTypeToEventName(name));
    }
    size_t Audible(SfxName name) const {
        return audio->CountAudible(AudioManager::SfxSoundTypeToEventName(name));
    }
    // The events of that sound posted so far, the oldest first.
    std::vector<engine::AudioEventRecord> Events(SfxName name) const {
        std::vector<engine::AudioEventRecord> out;
        for (const auto& e : audio->PostedEvents())
            if (e.name == AudioManager::SfxSoundTypeToEventName(name)) out.push_back(e);
        return out;
    }

    std::unique_ptr<engine::AudioSystem> audio;
    AudioManager* manager = nullptr;
};

}  // namespace audio_test
