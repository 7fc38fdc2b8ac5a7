/*
 * Drives the mixer directly with clips of one constant value, so that an output sample shows the
 * gain applied to it. Mix fills a buffer of interleaved left and right samples, two per frame, and
 * moves the voices on; Advance moves them on without output. Play returns a number for the voice,
 * or 0 for none, which Stop, SetGain and IsPlaying take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Constant(float value, int samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(samples, value);
    return clip;
}

}  // namespace

TEST(AudioMixer, PanSendsASoundToOneSideAndTheMiddleToBoth) {
    AudioMixer mixer(44100);
    std::vector<float> out(2 * 64);
    mixer.Play(Constant(0.5f, 1000), 1.0f, 1.0f);
    mixer.Mix(out.data(), 64);
    // Index 0 is left and 1 is right. A sound panned fully to one side is louder there than its
    // 0.5 in the middle.
    EXPECT_NEAR(out[0], 0.0f, 1e-4f);
    EXPECT_GT(out[1], 0.5f);
    mixer.StopAll();
    mixer.Play(Constant(0.5f, 1000), 1.0f, 0.0f);
    mixer.Mix(out.data(), 64);
    // Equal channels also show that StopAll left nothing of the first voice, which was on the
    // right alone.
    EXPECT_NEAR(out[0], out[1], 1e-6f);
    EXPECT_NEAR(out[0], 0.5f, 0.01f);
}

TEST(AudioMixer, APileOfLoudSoundsIsTurnedDownAsAWholeAndComesBackAfter) {
    AudioMixer mixer(44100);
    for (int i = 0; i < 40; ++i)
        mixer.Play(Constant(0.9f, 4000), 1.0f);
    std::vector<float> out(2 * 512);
    mixer.Mix(out.data(), 512);
    for (float s : out)
        EXPECT_LE(std::fabs(s), AudioMixer::LIMIT + 1e-6f);
    // Held at the limit, not squashed into silence nor clipped into a square.
    EXPECT_NEAR(out[0], AudioMixer::LIMIT, 1e-4f);
    EXPECT_NEAR(out.back(), AudioMixer::LIMIT, 1e-4f);
    // Forty voices of 0.9 add up to 36, so the gain has to drop to LIMIT / 36.
    EXPECT_LT(mixer.LimiterGain(), 0.05f);

    // Once the pile has ended the gain climbs back over a fraction of a second.
    std::vector<float> rest(2 * 44100);
    // The pile has 4000 - 512 = 3488 frames left, so it ends within this call and the gain starts
    // to climb before the next voice begins.
    mixer.Mix(rest.data(), 4000);
    mixer.Play(Constant(0.5f, 44100), 1.0f);
    mixer.Mix(rest.data(), 44100);
    EXPECT_LT(rest[2 * 100], 0.3f);             // still turned down just after
    EXPECT_NEAR(rest[2 * 44000], 0.5f, 0.01f);  // back to its own level a second later
    EXPECT_GT(mixer.LimiterGain(), 0.99f);
}

TEST(AudioMixer, SoundsBelowTheLimitPassUntouched) {
    AudioMixer mixer(44100);
    for (int i = 0; i < 3; ++i)
        mixer.Play(Constant(0.25f, 4000), 1.0f);
    std::vector<float> out(2 * 2000);
    mixer.Mix(out.data(), 2000);
    for (float s : out)
        EXPECT_NEAR(s, 0.75f, 1e-5f);
    // Exactly 1: three voices of 0.25 make 0.75, which must not move the limiter at all.
    EXPECT_EQ(mixer.LimiterGain(), 1.0f);
}

TEST(AudioMixer, AStoppedVoiceIsGoneAtOnceButFadesOutRatherThanCutting) {
    AudioMixer mixer(44100);
    auto voice = mixer.Play(Constant(0.5f, 44100), 1.0f);
    std::vector<float> out(2 * 4096);
    mixer.Mix(out.data(), 100);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    // Were this obeyed, the fading voice would grow again and break the falling order checked
    // below.
    mixer.SetGain(voice, 1.0f);  // a stopped voice takes no more orders
    mixer.Mix(out.data(), 4096);
    EXPECT_GT(out[0], 0.4f);  // no step down to silence
    for (int i = 1; i < 4096; ++i)
        ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << i;
    EXPECT_LT(out[2 * 441], 0.01f);  // down by 40 dB within 10 ms
    // The fade reaches true zero, rather than an ever smaller remainder.
    EXPECT_EQ(out.back(), 0.0f);
    mixer.Mix(out.data(), 64);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(AudioMixer, APitchedVoiceRunsThroughItsClipFasterOrSlower) {
    AudioMixer mixer(44100);
    auto up = mixer.Play(Constant(0.1f, 1000), 1.0f, 0.0f, false, 2.0f);
    auto down = mixer.Play(Constant(0.1f, 1000), 1.0f, 0.0f, false, 0.5f);
    // At double speed 1000 samples last 500 frames and at half speed 2000, so the first has ended
    // at 501 and the second by 501 + 1500 = 2001.
    mixer.Advance(501);
    EXPECT_FALSE(mixer.IsPlaying(up));
    EXPECT_TRUE(mixer.IsPlaying(down));
    mixer.Advance(1500);
    EXPECT_FALSE(mixer.IsPlaying(down));
}

TEST(AudioMixer, WhenEveryVoiceIsBusyTheOldestOneShotMakesRoomButLoopsStay) {
    AudioMixer mixer(44100);
    auto music = mixer.Play(Constant(0.1f, 100), 1.0f, 0.0f, true);
    auto first = mixer.Play(Constant(0.1f, 100), 1.0f);
    // Starts at 2 because the loop and the first one-shot hold two places already. Nothing is
    // mixed in this test, so no clip runs out and frees a place by itself.
    for (size_t i = 2; i < AudioMixer::MAX_VOICES; ++i)
        mixer.Play(Constant(0.1f, 100), 1.0f);
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::MAX_VOICES);
    auto late = mixer.Play(Constant(0.1f, 100), 1.0f);
    EXPECT_NE(late, 0u);
    EXPECT_TRUE(mixer.IsPlaying(music));
    // The music is older still, but a loop is not given up for a one-shot.
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::MAX_VOICES);
}

TEST(AudioMixer, OneShotsEndAfterTheirLengthAndLoopsGoOn) {
    AudioMixer mixer(44100);
    auto once = mixer.Play(Constant(0.2f, 1000), 1.0f);
    auto loop = mixer.Play(Constant(0.2f, 1000), 1.0f, 0.0f, true);
    // One frame short of the clip's 1000; two more take it past the end.
    mixer.Advance(999);
    EXPECT_TRUE(mixer.IsPlaying(once));
    mixer.Advance(2);
    EXPECT_FALSE(mixer.IsPlaying(once));
    mixer.Advance(100000);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(0));
    // Without a clip there is no voice, and 0 is the number that never plays.
    EXPECT_EQ(mixer.Play(nullptr, 1.0f), 0u);
}
