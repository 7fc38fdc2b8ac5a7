#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ArcadeSoundBank.h"

using namespace engine;

TEST(ArcadeSoundBank, EveryClipIsThereAudibleWithinFullScaleAndShort) {
    ArcadeSoundBank& bank = ArcadeSoundBank::Shared();
    const char* names[] = {"Clink1",  "Clink2",  "Splash",        "CannonShot", "Rumble", "Shower",
                           "Chime",   "Fanfare", "LevelUpJingle", "WallRise",   "Payout", "Whoosh",
                           "Sparkle", "Ratchet", "Sting1",        "Sting2",     "Sting3", "Award",
                           "Reward",  "Cash",    "Click",         "ArcadeLoop"};
    EXPECT_EQ(bank.Names().size(), std::size(names));
    for (const char* name : names) {
        auto clip = bank.Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, ArcadeSoundBank::SAMPLE_RATE);
        float peak = 0;
        bool finite = true;
        for (float s : clip->samples) {
            peak = std::max(peak, std::fabs(s));
            finite = finite && std::isfinite(s);
        }
        EXPECT_TRUE(finite) << name;
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 0.75f) << name;
        EXPECT_EQ(clip->loop, std::string(name) == "ArcadeLoop") << name;
        EXPECT_LT(clip->Duration(), clip->loop ? 20.0 : 3.0) << name;
    }
    EXPECT_FALSE(bank.Find("NoSuchClip"));
}

TEST(ArcadeSoundBank, OneShotsEndInSilenceSoTheyNeverClick) {
    ArcadeSoundBank& bank = ArcadeSoundBank::Shared();
    for (const std::string& name : bank.Names()) {
        auto clip = bank.Find(name);
        if (clip->loop) continue;
        EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f) << name;
        EXPECT_LT(std::fabs(clip->samples.front()), 0.05f) << name;
    }
}

TEST(ArcadeSoundBank, TheLoopJoinsWithoutAJump) {
    auto loop = ArcadeSoundBank::Shared().Find("ArcadeLoop");
    ASSERT_TRUE(loop);
    // Across the seam the wave moves no more than it does anywhere else.
    float biggestStep = 0;
    for (size_t i = 1; i < loop->samples.size(); ++i)
        biggestStep = std::max(biggestStep, std::fabs(loop->samples[i] - loop->samples[i - 1]));
    EXPECT_LE(std::fabs(loop->samples.front() - loop->samples.back()), biggestStep);
}
