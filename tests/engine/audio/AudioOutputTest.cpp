/*
 * Constructs the audio system under different SDL drivers and checks whether it opens a device or
 * mixes silently, and what it logs. A DriverScope has to be declared before the AudioSystem, so
 * that the driver is set when the system starts and put back after the system is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/ArcadeSoundBank.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Picks SDL's audio driver for one test.
class DriverScope {
public:
    explicit DriverScope(const char* driver) {
        // The old value is copied, as the pointer from getenv may not outlive the setenv below.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) m_old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverScope() {
        // A variable that was unset or empty before is unset afterwards.
        if (m_old.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
    }

private:
    std::string m_old;
};

}  // namespace

TEST(AudioOutput, WithoutASoundOutputTheMixerRunsSilentlyAfterOneWarning) {
    DriverScope driver("no-such-driver");
    size_t mark = Log::Memory().Count();
    AudioSystem audio(false);
    EXPECT_TRUE(audio.IsSilent());
    auto lines = Log::Memory().Entries(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    // Finding the text at position 0 makes this a prefix check; the reason after it is left open.
    EXPECT_EQ(lines[0].message.rfind("no sound output: ", 0), 0u) << lines[0].message;
}

TEST(AudioOutput, AnSdlDeviceFeedsFromTheMixerAndClosesCleanly) {
    // SDL's dummy driver opens a device without any sound hardware.
    DriverScope driver("dummy");
    AudioSystem audio(false);
    EXPECT_FALSE(audio.IsSilent());
    // The device's thread pulls from the mixer while this one starts voices.
    for (int i = 0; i < 100; ++i)
        audio.Mixer().Play(ArcadeSoundBank::Shared().Find("Click"), 1.0f);
    EXPECT_LE(audio.Mixer().VoiceCount(), AudioMixer::MAX_VOICES);
    EXPECT_FALSE(audio.StartRecording()) << "a device plays what is mixed; there is nothing left to record";
}

TEST(AudioOutput, HeadlessNeverOpensADeviceAndSaysSoInOneLine) {
    // This driver would open, so the silence below comes from the headless flag.
    DriverScope driver("dummy");
    size_t mark = Log::Memory().Count();
    AudioSystem audio(true);
    EXPECT_TRUE(audio.IsSilent());
    auto lines = Log::Memory().Entries(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].message, "no sound output: headless, sounds are mixed silently");
}
