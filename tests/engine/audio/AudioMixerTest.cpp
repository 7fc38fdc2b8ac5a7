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
    EXPECT_NEAR(out[0], 0.0f, 1e-4f);
    EXPECT_GT(out[1], 0.5f);
    mixer.StopAll();
    mixer.Play(Constant(0.5f, 1000), 1.0f, 0.0f);
    mixer.Mix(out.data(), 64);
    EXPECT_NEAR(out[0], out[1], 1e-6f);
    EXPECT_NEAR(out[0], 0.5f, 0.01f);
}

TEST(AudioMixer, ManyLoudSoundsStayWithinFullScale) {
    AudioMixer mixer(44100);
    for (int i = 0; i < 40; ++i)
        mixer.Play(Constant(0.9f, 4000), 1.0f);
    std::vector<float> out(2 * 512);
    mixer.Mix(out.data(), 512);
    for (float s : out)
        EXPECT_LE(std::fabs(s), 1.0f);
    EXPECT_GT(out[0], 0.95f);
}

TEST(AudioMixer, WhenEveryVoiceIsBusyTheOldestOneShotMakesRoomButLoopsStay) {
    AudioMixer mixer(44100);
    auto music = mixer.Play(Constant(0.1f, 100), 1.0f, 0.0f, true);
    auto first = mixer.Play(Constant(0.1f, 100), 1.0f);
    for (size_t i = 2; i < AudioMixer::MAX_VOICES; ++i)
        mixer.Play(Constant(0.1f, 100), 1.0f);
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::MAX_VOICES);
    auto late = mixer.Play(Constant(0.1f, 100), 1.0f);
    EXPECT_NE(late, 0u);
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::MAX_VOICES);
}

TEST(AudioMixer, OneShotsEndAfterTheirLengthAndLoopsGoOn) {
    AudioMixer mixer(44100);
    auto once = mixer.Play(Constant(0.2f, 1000), 1.0f);
    auto loop = mixer.Play(Constant(0.2f, 1000), 1.0f, 0.0f, true);
    mixer.Advance(999);
    EXPECT_TRUE(mixer.IsPlaying(once));
    mixer.Advance(2);
    EXPECT_FALSE(mixer.IsPlaying(once));
    mixer.Advance(100000);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_EQ(mixer.Play(nullptr, 1.0f), 0u);
}
