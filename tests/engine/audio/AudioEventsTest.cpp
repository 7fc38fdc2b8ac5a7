/*
 * Posts named events to a headless audio system and checks what is recorded, what is played and
 * what reaches the mix. PostEvent is static and works through the system registered with the
 * engine, which notes the post and lets sounds and switches of that name react with voices in its
 * mixer. Frames moves the mixer on by game time, while Rms mixes a stretch and measures its
 * loudness. Gain changes glide, so tests mix and discard a short stretch before they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSound.h"
#include "engine/audio/AudioSwitch.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/AutomationServer.h"
#include "tests/engine/audio/CabinetAudioFixture.h"

using namespace engine;

using AudioEventsTest = audio_test::CabinetAudioFixture;

TEST_F(AudioEventsTest, PostedEventsAreRecordedHeadlessWithTheirEmitter) {
    ASSERT_TRUE(audio->IsSilent());
    // The emitter is recorded as a path from its parent down, so the coin needs one to show
    // "Board/Disc".
    Node* coin = MakeNode("Disc", MakeNode("Board"));
    size_t mark = LogMark();
    AudioSystem::PostEvent("Clink", coin);
    AudioSystem::PostEvent("NoSuchSound");
    AudioSystem::PostEvent("Music", AudioAction::SetSwitch, "Default");

    const auto& posted = audio->PostedEvents();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].name, "Clink");
    EXPECT_EQ(posted[0].emitter, "Board/Disc");
    EXPECT_EQ(posted[0].receivers, 1);
    EXPECT_EQ(posted[1].receivers, 0);  // unknown names are ignored...
    EXPECT_EQ(posted[2].action, AudioAction::SetSwitch);
    EXPECT_EQ(posted[2].value, "Default");
    EXPECT_TRUE(LogsSince(mark).empty());  // ...silently

    // Of the three posts one made a sound: the unknown name reached nobody, and choosing a track
    // does not start it.
    ASSERT_EQ(audio->PlayedSounds().size(), 1u);
    EXPECT_EQ(audio->PlayedSounds()[0].clip, "Tone");
    EXPECT_TRUE(audio->PlayedSounds()[0].audible);
    EXPECT_EQ(audio->CountAudible("Clink"), 1u);
    EXPECT_TRUE(clink->IsPlaying());
    EXPECT_GT(Rms(), 0.1f);
}

TEST_F(AudioEventsTest, AMutedGroupPlaysNothingWhileTheOtherGroupStillSounds) {
    tableGroup->SetMute(true);
    AudioSystem::PostEvent("Clink");
    // Posted and audible are counted apart: a muted sound still leaves its event on record.
    EXPECT_EQ(audio->CountPosted("Clink"), 1u);
    EXPECT_EQ(audio->CountAudible("Clink"), 0u);
    EXPECT_FALSE(clink->IsPlaying());
    EXPECT_EQ(Rms(), 0.0f);

    AudioSystem::PostEvent("Click");
    EXPECT_EQ(audio->CountAudible("Click"), 1u);
    EXPECT_GT(Rms(256), 0.0f);

    tableGroup->SetMute(false);
    AudioSystem::PostEvent("Clink");
    // Still one and not two, so the post made while muted is neither played late nor counted as
    // audible afterwards.
    EXPECT_EQ(audio->CountAudible("Clink"), 1u);
}

TEST_F(AudioEventsTest, MutingAGroupSilencesWhatIsAlreadyPlaying) {
    AudioSystem::PostEvent("Clink");
    EXPECT_GT(Rms(512), 0.1f);
    tableGroup->SetMute(true);
    Rms(1024);  // the gain glides down over a few milliseconds
    EXPECT_LT(Rms(512), 1e-4f);
}

TEST_F(AudioEventsTest, TheMusicSwitchSelectsTracksByNameAndPlaysStopsAndMutes) {
    EXPECT_EQ(musicSwitch->Selected(), "");
    EXPECT_EQ(audio->FindSwitch("MusicSwitch"), musicSwitch);
    AudioSystem::PostEvent("Music", AudioAction::SetSwitch, "Default");
    EXPECT_EQ(musicSwitch->Selected(), "Default");
    // Choosing a track and playing are separate: a switch that has not been told to play stays
    // quiet after a selection.
    EXPECT_FALSE(musicSwitch->IsPlaying());
    AudioSystem::PostEvent("Music", AudioAction::Play);
    EXPECT_TRUE(musicSwitch->IsPlaying());
    AudioSystem::PostEvent("Music", AudioAction::Play);  // a playing loop is not started twice
    EXPECT_EQ(audio->Mixer().VoiceCount(), 1u);

    AudioSystem::PostEvent("Music", AudioAction::SetSwitch, "Bogus");
    // An unknown track name leaves the earlier selection in place.
    EXPECT_EQ(musicSwitch->Selected(), "Default");
    AudioSystem::PostEvent("Music", AudioAction::SetSwitch, "None");
    EXPECT_EQ(musicSwitch->Selected(), "None");
    // "None" is a real selection, unlike "Bogus": it ends the voice, but the switch remembers that
    // it was told to play.
    EXPECT_FALSE(musicSwitch->IsPlaying());  // the silent track
    EXPECT_EQ(audio->Mixer().VoiceCount(), 0u);
    musicSwitch->Select("Default");
    EXPECT_TRUE(musicSwitch->IsPlaying());  // still in the playing state: the new track starts
    musicSwitch->Stop();
    EXPECT_FALSE(musicSwitch->IsPlaying());
}

TEST_F(AudioEventsTest, AMutedSwitchPlaysSilentlyAndComesBackWhenUnmuted) {
    musicSwitch->SetMute(true);
    musicSwitch->Select("Default");
    musicSwitch->Play();
    // A muted switch keeps its voice running at no volume, whereas a sound in a muted group starts
    // none. That is why the music can come back on unmuting without another Play.
    EXPECT_TRUE(musicSwitch->IsPlaying());
    EXPECT_FALSE(audio->PlayedSounds().back().audible);
    EXPECT_EQ(Rms(), 0.0f);
    musicSwitch->SetMute(false);
    Rms(512);
    EXPECT_GT(Rms(), 0.01f);

    musicSwitch->SetVolume(0.5f);
    Rms(512);
    float half = Rms(8192);
    musicSwitch->SetVolume(1.0f);
    Rms(512);
    float full = Rms(8192);
    // The two measurements cover different stretches of the track, whose loudness varies, so the
    // ratio is held only loosely to one half.
    EXPECT_NEAR(half / full, 0.5f, 0.15f);
}

TEST_F(AudioEventsTest, TheSilentMixerKeepsTimeWithTheFrames) {
    AudioSystem::PostEvent("Clink");  // half a second long
    // The tone lasts 30 frames: after 29 it still plays, and after 31 it has ended, although no
    // device pulls any samples.
    Frames(29);
    EXPECT_TRUE(clink->IsPlaying());
    Frames(2);
    EXPECT_FALSE(clink->IsPlaying());

    musicSwitch->Select("Default");
    musicSwitch->Play();
    Frames(60 * 30);  // longer than the track: it loops
    EXPECT_TRUE(musicSwitch->IsPlaying());
}

TEST_F(AudioEventsTest, AnInactiveSoundIsDeafAndDeactivatingOneStopsIt) {
    AudioSystem::PostEvent("Clink");
    ASSERT_TRUE(clink->IsPlaying());
    clink->GetNode()->SetActive(false);
    EXPECT_FALSE(clink->IsPlaying());
    AudioSystem::PostEvent("Clink");
    EXPECT_EQ(audio->CountPosted("Clink"), 2u);
    // The post is recorded all the same, but an inactive sound does not count as a receiver.
    EXPECT_EQ(audio->PostedEvents().back().receivers, 0);
    EXPECT_EQ(audio->Mixer().VoiceCount(), 0u);
    clink->GetNode()->SetActive(true);
    AudioSystem::PostEvent("Clink");
    EXPECT_TRUE(clink->IsPlaying());
}

TEST_F(AudioEventsTest, WithoutAnAudioSystemPostingDoesNothing) {
    // Taken out of the engine, the system is still alive in the fixture, so its empty record can
    // be read.
    engine->RemoveSystem(audio.get());
    AudioSystem::PostEvent("Clink");
    EXPECT_TRUE(audio->PostedEvents().empty());
    EXPECT_FALSE(clink->IsPlaying());
    // Leaves the engine as the fixture had set it up.
    engine->AddSystem(audio.get());
}

TEST_F(AudioEventsTest, VariationsArePickedAmongTheClips) {
    clink->SetClips({"Tone", "Click"});
    // No frame runs between the posts, so all 20 tones overlap and need room for as many voices.
    clink->SetMaxVoices(64);
    for (int i = 0; i < 20; ++i)
        AudioSystem::PostEvent("Clink");
    size_t tones = 0;
    for (const auto& p : audio->PlayedSounds())
        tones += p.clip == "Tone";
    // An even pick gives about 10 tones of 20; anything from 4 to 16 passes, which leaves room for
    // chance but not for one clip being favoured heavily.
    EXPECT_GT(tones, 3u);
    EXPECT_LT(tones, 17u);
}

TEST_F(AudioEventsTest, APitchSpreadPlaysEachTimeALittleHigherOrLowerWithinIt) {
    clink->SetMaxVoices(64);
    for (int i = 0; i < 40; ++i)
        AudioSystem::PostEvent("Clink");
    // The 40 sounds before this line are the control group and must have a pitch of exactly 1; the
    // next 40 must vary.
    clink->SetPitchSpread(0.05f);
    for (int i = 0; i < 40; ++i)
        AudioSystem::PostEvent("Clink");
    const auto& played = audio->PlayedSounds();
    ASSERT_EQ(played.size(), 80u);
    // Both start outside the possible range, so the first varied pitch replaces them.
    float low = 2, high = 0;
    for (size_t i = 0; i < 80; ++i) {
        if (i < 40) {
            EXPECT_EQ(played[i].pitch, 1.0f);
            continue;
        }
        low = std::min(low, played[i].pitch);
        high = std::max(high, played[i].pitch);
    }
    EXPECT_GE(low, 0.95f);
    EXPECT_LE(high, 1.05f);
    // The spread must also be used: with an even one, 0.95 to 0.98 is 30 percent of the range, and
    // 40 draws would miss it less than once in a million runs.
    EXPECT_LT(low, 0.98f);
    EXPECT_GT(high, 1.02f);
}
