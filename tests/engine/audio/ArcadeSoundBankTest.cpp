/*
 * Measures the samples of the built-in sound clips, so that a change in how they are made is
 * caught without listening. Three helpers turn samples into numbers: the strength of one
 * frequency, the energy of a stretch and a rough overall frequency. Most tests fetch clips by name
 * from the shared bank and hold these numbers against limits; the last one makes its own notes
 * with Synth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "engine/audio/ArcadeSoundBank.h"
#include "engine/audio/Synth.h"

using namespace engine;

namespace {

// The strength of one frequency in a clip (Goertzel), as the amplitude of a sine.
double Strength(const std::vector<float>& samples, double hz, int rate) {
    // c is the filter's feedback factor; s1 and s2 carry the last two states from sample to
    // sample, so a single pass is enough.
    double w = 2 * std::numbers::pi * hz / rate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (float x : samples) {
        double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // A sine of amplitude A over N samples gives a magnitude of A * N / 2, hence the 2 and the
    // division by the length. Rounding can push the sum a little below zero, which the square root
    // could not take. The clip must not be empty.
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / double(samples.size());
}

// Sums the squares over [from, to). An end past the clip is cut to its length, so callers may ask
// for a window longer than the clip; a start past it gives 0.
double Energy(const std::vector<float>& samples, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        sum += double(samples[i]) * samples[i];
    return sum;
}

// The frequency a clip's wave moves at, judged from how far it moves per sample.
double Brightness(const std::vector<float>& samples, int rate) {
    double moved = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        moved += double(samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
    // For a sine of frequency f the root of this ratio is 2 * sin(pi * f / rate), so halving it
    // and taking the arcsine gives f back. At a rate of 44100, equal sums give 0.5, an angle of pi
    // / 6 and so 7350 Hz. The cap at 1 keeps the arcsine defined.
    double ratio = std::sqrt(moved / Energy(samples, 0, samples.size())) / 2;
    return std::asin(std::min(1.0, ratio)) / std::numbers::pi * rate;
}

}  // namespace

TEST(ArcadeSoundBank, EveryClipIsThereAudibleWithinFullScaleCentredAndShort) {
    ArcadeSoundBank& bank = ArcadeSoundBank::Shared();
    const char* names[] = {"Clink1", "Clink2", "Clink3",  "Clink4",  "Splash",        "CannonShot",
                           "Rumble", "Shower", "Chime",   "Fanfare", "LevelUpJingle", "WallRise",
                           "Payout", "Whoosh", "Sparkle", "Ratchet", "Sting1",        "Sting2",
                           "Sting3", "Award",  "Reward",  "Cash",    "Click",         "ArcadeLoop"};
    // With the lookups below, equal counts mean that the bank holds no clip missing from this
    // list.
    EXPECT_EQ(bank.Names().size(), std::size(names));
    for (const char* name : names) {
        auto clip = bank.Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, ArcadeSoundBank::SAMPLE_RATE);
        float peak = 0;
        double sum = 0;
        bool finite = true;
        for (float s : clip->samples) {
            peak = std::max(peak, std::fabs(s));
            sum += s;
            // Kept apart from the peak, because std::max passes over a NaN and the peak alone
            // would hide it.
            finite = finite && std::isfinite(s);
        }
        EXPECT_TRUE(finite) << name;
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 0.75f) << name;
        // An offset wastes headroom and thumps where the sound starts and stops.
        EXPECT_LT(std::fabs(sum / double(clip->samples.size())), 0.004 * peak) << name;
        EXPECT_EQ(clip->loop, std::string(name) == "ArcadeLoop") << name;
        EXPECT_LT(clip->Duration(), clip->loop ? 40.0 : 3.0) << name;
    }
    EXPECT_FALSE(bank.Find("NoSuchClip"));
}

TEST(ArcadeSoundBank, OneShotsEndInSilenceSoTheyNeverClick) {
    ArcadeSoundBank& bank = ArcadeSoundBank::Shared();
    for (const std::string& name : bank.Names()) {
        auto clip = bank.Find(name);
        // The loop does not fade out, as its end runs on into its start; its seam has a test of
        // its own.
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

TEST(ArcadeSoundBank, TheCoinClinksAreFourBrightShortStrikesEachOfItsOwnPitch) {
    std::set<long> pitches;
    for (const char* name : {"Clink1", "Clink2", "Clink3", "Clink4"}) {
        auto clip = ArcadeSoundBank::Shared().Find(name);
        ASSERT_TRUE(clip) << name;
        const auto& s = clip->samples;
        // Nearly all of it within 150 ms: a strike and a bounce, not a ring.
        EXPECT_GT(Energy(s, 0, size_t(0.15 * clip->sampleRate)) / Energy(s, 0, s.size()), 0.95) << name;
        double bright = Brightness(s, clip->sampleRate);
        EXPECT_GT(bright, 3000) << name;
        // Rounds to steps of 200 Hz: 4110 and 4290 both give 21 and would count as one pitch,
        // leaving fewer than four in the set.
        pitches.insert(std::lround(bright / 200));
    }
    EXPECT_EQ(pitches.size(), 4u) << "four takes that sound alike are one take";
}

TEST(ArcadeSoundBank, TheSplashRingsOnInBubblesAfterItsBurst) {
    auto clip = ArcadeSoundBank::Shared().Find("Splash");
    ASSERT_TRUE(clip);
    const auto& s = clip->samples;
    size_t rate = static_cast<size_t>(clip->sampleRate);
    double all = Energy(s, 0, s.size());
    // The windows are the first 200 ms and then 300 to 700 ms, each as a share of the clip's whole
    // energy, so the clip's loudness does not matter.
    EXPECT_GT(Energy(s, 0, rate / 5) / all, 0.6);                    // the burst
    EXPECT_GT(Energy(s, rate * 3 / 10, rate * 7 / 10) / all, 0.01);  // the bubbles
}

TEST(ArcadeSoundBank, HighSquareNotesFoldNoOvertonesBackBelowTheNote) {
    // A 3 kHz square's 13th overtone (39 kHz) would fold back to 5.1 kHz, its 15th to 900 Hz.
    constexpr int RATE = 44100;
    for (Synth::Wave wave : {Synth::Wave::Square, Synth::Wave::Pulse, Synth::Wave::Saw}) {
        Synth s(RATE, 0.5);
        s.Tone(0, 0.5, 3000, 3000, wave, 0.5f);
        auto clip = s.Make("Note");
        double note = Strength(clip->samples, 3000, RATE);
        // The note has to be clearly there first, since the limit for the folded tones is one
        // hundredth of its strength. Measuring against the note suits all three waves, whatever
        // level each gives its fundamental.
        ASSERT_GT(note, 0.1) << int(wave);
        for (double folded : {5100.0, 900.0})
            EXPECT_LT(Strength(clip->samples, folded, RATE), note * 0.01) << int(wave) << " at " << folded;
    }
}
