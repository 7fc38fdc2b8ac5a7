/*
 * Runs the game's AudioManager in a built scene and checks both what it asks for and what comes
 * out. Control goes from a manager call to a posted event, then to a sound the mixer plays, so the
 * tests look at posted events, audible sounds and the measured level separately. The two mute
 * switches are stored under keys, which lets Restart show what a new run picks up. The manager
 * does its start-up work in the first frame, so Frames(1) follows the scene building before the
 * music is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/ArcadeSoundBank.h"
#include "engine/audio/AudioSound.h"
#include "engine/gui/Button.h"
#include "game/audio/ButtonSound.h"
#include "tests/game/audio/GameAudioFixture.h"

namespace {

using audio_test::GameAudioFixture;
using TavrelGame::GameShuvel::Audio::ButtonSound;
using Action = engine::AudioAction;

class AudioManagerTest : public GameAudioFixture {
protected:
    // Adds each comparison as 0 or 1. The count covers the whole list of posted events, so later
    // checks in a test expect running totals and not new posts alone.
    size_t MusicPosts(Action action) const {
        size_t n = 0;
        for (const auto& e : audio->PostedEvents())
            n += e.name == AudioManager::MUSIC_EVENT_NAME && e.action == action;
        return n;
    }
};

}  // namespace

TEST_F(AudioManagerTest, OnAFirstRunTheMusicStartsAtOnceAndBothSwitchesAreOn) {
    BuildAudio();
    // Read before the first frame: -1 means that nothing is stored yet. After that frame the same
    // key holds 0.
    EXPECT_EQ(StoredKey(AudioManager::MUSIC_MUTE_KEY), -1);
    Frames(1);
    EXPECT_FALSE(AudioManager::IsPrefsMusicMute());
    EXPECT_FALSE(AudioManager::IsPrefsSfxMute());
    EXPECT_EQ(manager->m_musicSwitch(), Music());
    ASSERT_TRUE(Music());
    EXPECT_EQ(Music()->Selected(), "Default");
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_FALSE(Music()->IsMuted());
    EXPECT_FALSE(TableSounds()->IsMuted());
    EXPECT_FALSE(DialogSounds()->IsMuted());
    EXPECT_EQ(MusicPosts(Action::SetSwitch), 1u);
    EXPECT_EQ(MusicPosts(Action::Play), 1u);
    EXPECT_EQ(audio->CountAudible("Default"), 1u);
    EXPECT_GT(Rms(), 0.01f);
    // Applying the switches stores them as they are.
    EXPECT_EQ(StoredKey(AudioManager::MUSIC_MUTE_KEY), 0);
    EXPECT_EQ(StoredKey(AudioManager::SFX_MUTE_KEY), 0);

    manager->PlaySound(SfxName::Coin_Collide1);
    EXPECT_EQ(Audible(SfxName::Coin_Collide1), 1u);
}

TEST_F(AudioManagerTest, SoundsOffIsStoredAndARestartStartsBothGroupsMutedWithTheMusicPlaying) {
    BuildAudio();
    Frames(1);
    manager->SetSfxMute(true);
    EXPECT_EQ(StoredKey(AudioManager::SFX_MUTE_KEY), 1);
    EXPECT_EQ(StoredKey(AudioManager::MUSIC_MUTE_KEY), 0);
    EXPECT_TRUE(AudioManager::IsPrefsSfxMute());
    EXPECT_TRUE(TableSounds()->IsMuted());
    EXPECT_TRUE(DialogSounds()->IsMuted());

    Restart();
    EXPECT_TRUE(AudioManager::IsPrefsSfxMute());
    EXPECT_TRUE(TableSounds()->IsMuted());
    EXPECT_TRUE(DialogSounds()->IsMuted());
    EXPECT_FALSE(Music()->IsMuted());
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_EQ(audio->CountAudible("Default"), 1u);
    manager->PlaySound(SfxName::Coin_Collide1);
    manager->PlaySound(SfxName::Btn1);
    // A muted group still has its events posted; the mute shows only in the audible counts that
    // follow.
    EXPECT_EQ(Posted(SfxName::Coin_Collide1), 1u);
    EXPECT_EQ(Audible(SfxName::Coin_Collide1), 0u);
    EXPECT_EQ(Audible(SfxName::Btn1), 0u);
    EXPECT_GT(Rms(), 0.01f);  // the music

    manager->SetSfxMute(false);
    EXPECT_EQ(StoredKey(AudioManager::SFX_MUTE_KEY), 0);
    manager->PlaySound(SfxName::Btn1);
    EXPECT_EQ(Audible(SfxName::Btn1), 1u);
}

TEST_F(AudioManagerTest, MusicOffPlaysTheTuneSilentlySoTurningItOnBringsItBackAtOnce) {
    BuildAudio();
    Frames(1);
    manager->SetMusicMute(true);
    EXPECT_EQ(StoredKey(AudioManager::MUSIC_MUTE_KEY), 1);
    // Measuring also moves the output on, so this call uses up the fade and the next one can
    // expect exactly 0.
    Rms(1024);  // the fade down
    EXPECT_EQ(Rms(), 0.0f);

    Restart();
    EXPECT_TRUE(Music()->IsMuted());
    EXPECT_TRUE(Music()->IsPlaying());  // started at once, silent
    EXPECT_FALSE(TableSounds()->IsMuted());
    EXPECT_EQ(Rms(), 0.0f);
    manager->PlaySound(SfxName::Splash);
    EXPECT_EQ(Audible(SfxName::Splash), 1u);

    manager->SetMusicMute(false);
    EXPECT_FALSE(AudioManager::IsPrefsMusicMute());
    manager->StopMusic();  // only the splash now
    // Long enough for the splash to die away. The silence after it shows that StopMusic worked
    // although the music is no longer muted.
    Rms(44100);
    EXPECT_EQ(Rms(), 0.0f);
    manager->ResumeMusic();
    Rms(1024);
    EXPECT_GT(Rms(), 0.01f);
}

TEST_F(AudioManagerTest, PlayingTheTrackThatPlaysAlreadyPostsNothing) {
    BuildAudio();
    Frames(1);
    // The start-up posts are in this total already, so the two calls below have to leave it
    // unchanged.
    size_t posted = audio->PostedEvents().size();
    manager->PlayMusic(MusicType::Default);
    manager->ResumeMusic();
    EXPECT_EQ(audio->PostedEvents().size(), posted);

    manager->PlayMusic(MusicType::None);  // silence: selected, and asked to play
    EXPECT_EQ(Music()->Selected(), "None");
    EXPECT_FALSE(Music()->IsPlaying());
    // The first SetSwitch came from start-up and the second from choosing None. Going back to
    // Default makes the third.
    EXPECT_EQ(MusicPosts(Action::SetSwitch), 2u);
    Rms(1024);
    EXPECT_EQ(Rms(), 0.0f);
    manager->PlayMusic(MusicType::Default);
    EXPECT_EQ(MusicPosts(Action::SetSwitch), 3u);
    EXPECT_TRUE(Music()->IsPlaying());

    manager->StopMusic();
    EXPECT_FALSE(Music()->IsPlaying());
    manager->PlayMusic(MusicType::Default);  // selected already: only played
    // Stopping keeps the track selected, so the switch count stays at 3 and only playback resumes.
    EXPECT_EQ(MusicPosts(Action::SetSwitch), 3u);
    EXPECT_TRUE(Music()->IsPlaying());
}

TEST_F(AudioManagerTest, TheMusicVolumeTurnsTheTuneDown) {
    BuildAudio();
    Frames(1);
    // Skips the opening, then compares two equally long stretches. They cover different parts of
    // the tune, hence the wide tolerance around 0.25.
    Rms(1024);
    float full = Rms(44100);
    manager->SetMusicVolume(TavrelGame::GameShuvel::GameAudio::MUSIC_VOLUME / 4);
    EXPECT_FLOAT_EQ(Music()->GetVolume(), TavrelGame::GameShuvel::GameAudio::MUSIC_VOLUME / 4);
    Rms(1024);
    float quarter = Rms(44100);
    EXPECT_NEAR(quarter / full, 0.25f, 0.1f);
}

TEST_F(AudioManagerTest, MutingSoundsSkipsAGroupTheSceneDoesNotHave) {
    BuildAudio();
    Frames(1);
    engine::Object::DestroyImmediate(DialogSounds()->GetNode());
    // The accessor has to return null here, or the test would not cover the missing group.
    ASSERT_EQ(DialogSounds(), nullptr);
    size_t mark = LogMark();
    manager->SetSfxMute(true);
    EXPECT_TRUE(TableSounds()->IsMuted());
    EXPECT_EQ(StoredKey(AudioManager::SFX_MUTE_KEY), 1);
    // Skipping the missing group must be silent: nothing is logged, and the switch is stored all
    // the same.
    EXPECT_TRUE(LogsSince(mark).empty());
    manager->SetSfxMute(false);
    EXPECT_FALSE(TableSounds()->IsMuted());
}

TEST_F(AudioManagerTest, WithoutAMusicSwitchTheMusicCallsStillPostAndTheSwitchIsStillStored) {
    {
        // The scope closes before the first frame runs, so the component is in place when the
        // manager starts. No music switch is built beside it.
        engine::BuildScope scope;
        manager = MakeNode("Lone")->AddComponent<AudioManager>();
    }
    Frames(1);
    EXPECT_EQ(manager->m_musicSwitch(), nullptr);
    EXPECT_EQ(MusicPosts(Action::SetSwitch), 1u);
    EXPECT_EQ(MusicPosts(Action::Play), 1u);
    // These calls have no switch to act on and must return without touching the null one.
    manager->StopMusic();
    manager->SetMusicVolume(0.1f);
    manager->SetMusicMute(true);
    EXPECT_EQ(StoredKey(AudioManager::MUSIC_MUTE_KEY), 1);
}

TEST_F(AudioManagerTest, EverySoundEffectHasItsEventInOneOfTheTwoGroupsBoundToSynthesizedClips) {
    BuildAudio();
    Frames(1);
    std::set<std::string> names;
    for (int n = 1; n <= 25; ++n) {
        auto type = static_cast<SfxName>(n);
        const std::string& name = AudioManager::SfxSoundTypeToEventName(type);
        ASSERT_FALSE(name.empty()) << n;
        // A set drops duplicates, so its final size of 25 proves that no two effects share an
        // event name.
        names.insert(name);
        size_t played = audio->PlayedSounds().size();
        manager->PlaySound(type);
        EXPECT_EQ(Audible(type), 1u) << name;
        // Exactly one more sound than before, which makes back() below the sound of this effect.
        ASSERT_EQ(audio->PlayedSounds().size(), played + 1) << name;
        const auto& sound = audio->PlayedSounds().back();
        EXPECT_TRUE(engine::ArcadeSoundBank::Shared().Find(sound.clip)) << name << " plays " << sound.clip;
        engine::AudioComponent* part = engine::AudioSystem::Find(name);
        ASSERT_TRUE(part) << name;
        engine::Node* group = part->GetNode()->GetParent();
        EXPECT_TRUE(group == TableSounds()->GetNode() || group == DialogSounds()->GetNode()) << name;
    }
    EXPECT_EQ(names.size(), 25u);
    EXPECT_EQ(AudioManager::SfxSoundTypeToEventName(SfxName::Coin_Collide1), "Coin_Collide1");
    EXPECT_EQ(AudioManager::SfxSoundTypeToEventName(SfxName::Btn1), "Btn1");
    EXPECT_EQ(AudioManager::MusicTypeToName(MusicType::Default), "Default");
    EXPECT_EQ(AudioManager::MusicTypeToName(MusicType::None), "None");

    // The marks of the range are no sounds.
    size_t posted = audio->PostedEvents().size();
    // The range marks and two values outside the range must post no event when played.
    for (SfxName mark : {SfxName::Start, SfxName::End, static_cast<SfxName>(99), static_cast<SfxName>(-1)}) {
        EXPECT_EQ(AudioManager::SfxSoundTypeToEventName(mark), "");
        manager->PlaySound(mark);
    }
    EXPECT_EQ(audio->PostedEvents().size(), posted);
    EXPECT_EQ(AudioManager::MusicTypeToName(static_cast<MusicType>(7)), "");
}

TEST_F(AudioManagerTest, OneOfTwoIsEitherWithAboutEqualChanceFromTheEmittingNode) {
    BuildAudio();
    Frames(1);
    engine::Node* coin = MakeNode("Coin", MakeNode("Items"));
    // With independent, equal picks, 200 tries average 100 with a standard deviation of about 7.
    // The bound of 70 lies more than four deviations away, so chance alone will hardly ever fail
    // it.
    for (int i = 0; i < 200; ++i)
        manager->PlayOneOf(SfxName::Coin_Collide1, SfxName::Coin_Collide2, coin);
    size_t first = Posted(SfxName::Coin_Collide1), second = Posted(SfxName::Coin_Collide2);
    EXPECT_EQ(first + second, 200u);
    EXPECT_GT(first, 70u);
    EXPECT_GT(second, 70u);
    EXPECT_EQ(Events(SfxName::Coin_Collide2).back().emitter, "Items/Coin");
}

TEST_F(AudioManagerTest, AButtonWithAButtonSoundClicksWithItsSound) {
    BuildAudio();
    engine::Button* plain = nullptr;
    engine::Button* spin = nullptr;
    {
        engine::BuildScope scope;
        plain = MakeNode("Ok")->AddComponent<engine::Button>();
        // Left at its default m_soundName, which clicks as Btn1; the spin button below overrides
        // it.
        plain->GetNode()->AddComponent<ButtonSound>();
        spin = MakeNode("SpinButton")->AddComponent<engine::Button>();
        spin->GetNode()->AddComponent<ButtonSound>()->m_soundName = SfxName::Spin;
        MakeNode("Mute")->AddComponent<engine::Button>();  // no sound
    }
    Frames(1);
    plain->Press();
    plain->Press();
    spin->Press();
    EXPECT_EQ(Audible(SfxName::Btn1), 2u);
    EXPECT_EQ(Audible(SfxName::Spin), 1u);
    EXPECT_EQ(Events(SfxName::Btn1).back().emitter, "");

    engine::Object::DestroyImmediate(plain->GetNode()->GetComponent<ButtonSound>());
    plain->Press();
    // Still the two presses from before: once the component is gone, the button posts no sound.
    EXPECT_EQ(Posted(SfxName::Btn1), 2u);
}

TEST_F(AudioManagerTest, AHeapOfCoinsLandingAtOnceStaysBelowFullScaleOverTheMusic) {
    BuildAudio();
    Frames(1);
    ASSERT_TRUE(audio->StartRecording());
    Frames(30);  // the music alone
    // Ten bursts of 14 sounds, three frames apart, fill 30 frames. That is exactly the window
    // measured as the pile below.
    for (int burst = 0; burst < 10; ++burst) {
        for (int i = 0; i < 12; ++i)
            manager->PlayOneOf(SfxName::Coin_Collide1, SfxName::Coin_Collide2, nullptr);
        manager->PlaySound(SfxName::CoinCollected);
        manager->PlaySound(SfxName::Splash);
        // Each sound overlaps itself a few times at most: the pile stays a sound, not a roar.
        EXPECT_LE(audio->Mixer().VoiceCount(), 1u + 4 + 4 + 2 + 3);
        Frames(3);
    }
    Frames(60);
    engine::AudioSystem::Recording r = audio->StopRecording();
    ASSERT_FALSE(r.samples.empty());
    float musicPeak = 0, pilePeak = 0;
    // A frame is 44100 / 60 = 735 sample pairs, so 30 frames are 30 * 735 * 2 = 44100 values.
    // Recording began just before the 30 frames of music, so the music fills indices 0 to 44099
    // and the pile the next 44100. The tail is left out of both peaks.
    size_t pileFrom = 30 * 735 * 2, pileTo = pileFrom + 30 * 735 * 2;
    for (size_t i = 0; i < r.samples.size(); ++i) {
        float a = std::fabs(r.samples[i]);
        if (i < pileFrom) musicPeak = std::max(musicPeak, a);
        if (i >= pileFrom && i < pileTo) pilePeak = std::max(pilePeak, a);
    }
    // The small allowance is for float rounding at the limit.
    EXPECT_LE(pilePeak, engine::AudioMixer::LIMIT + 1e-6f);
    EXPECT_GT(pilePeak, musicPeak * 1.5f);  // heard over the music, not squashed under it
    // Keeps the ratio above meaningful: with silent music, almost any pile would pass it.
    EXPECT_GT(musicPeak, 0.05f);
}
