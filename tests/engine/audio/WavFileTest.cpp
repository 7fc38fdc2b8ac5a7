/*
 * Writes sounds as 16-bit WAV files and reads them back, then feeds the reader damaged or foreign
 * bytes and the writer impossible shapes. Good produces the bytes of a valid file through the
 * writer itself; the damage test cuts or patches them, and WriteBytes puts them on disk for the
 * reader to refuse. The files live in the fixture's temporary directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/audio/WavFile.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class WavFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir.Path() + "/" + name; }
    std::string WriteBytes(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed before the path is returned.
        // Binary mode keeps newline bytes from being translated.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    // The bytes of a good file: two frames of stereo.
    std::string Good() {
        // Four samples of two bytes after a 44-byte header: 52 bytes, the size the cuts below
        // count on.
        WavFile::Sound sound{44100, 2, {0.5f, -0.5f, 0.25f, -1.0f}};
        EXPECT_TRUE(WavFile::Write(Path("good.wav"), sound));
        return *Files::ReadAllText(Path("good.wav"));
    }

    testing_support::TempDir dir;
};

}  // namespace

TEST_F(WavFileTest, WhatIsWrittenReadsBackAsItWasWrittenWithinOneStep) {
    WavFile::Sound sound;
    sound.sampleRate = 22050;
    sound.channels = 2;
    for (int i = 0; i < 1000; ++i)
        sound.samples.push_back(std::sin(i * 0.05f) * 0.8f);
    sound.samples.push_back(1.7f);  // past full scale: clipped
    sound.samples.push_back(-3.0f);
    ASSERT_TRUE(WavFile::Write(Path("a.wav"), sound));
    // 1002 samples make 44 + 2004 = 2048 bytes.
    EXPECT_EQ(Files::ReadAllBytes(Path("a.wav"))->size(), 44u + 2 * sound.samples.size());

    std::string error;
    auto back = WavFile::Read(Path("a.wav"), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->channels, 2);
    ASSERT_EQ(back->samples.size(), sound.samples.size());
    EXPECT_EQ(back->Frames(), 501u);
    EXPECT_NEAR(back->Duration(), 501.0 / 22050, 1e-9);
    // The tolerance is one step of the 16-bit scale. The two clipped samples are left out, as they
    // come back changed on purpose.
    for (size_t i = 0; i < 1000; ++i)
        EXPECT_NEAR(back->samples[i], sound.samples[i], 1.0f / 32767);
    EXPECT_FLOAT_EQ(back->samples[1000], 1.0f);
    EXPECT_FLOAT_EQ(back->samples[1001], -1.0f);
}

TEST_F(WavFileTest, DamagedOrForeignFilesReadAsNoneWithTheReason) {
    std::string good = Good();
    std::string noFormat = good;
    // The RIFF header fills bytes 0 to 11, so the first chunk's name starts at 12. A name of equal
    // length leaves the later offsets alone.
    noFormat.replace(12, 4, "junk");  // the format chunk renamed: the samples come first
    std::string floats = good;
    // The format chunk's data starts at 12 + 8 = 20 with the format tag, which is 1 for PCM.
    floats[20] = 3;  // IEEE float, not PCM
    // Of the 52 bytes, dropping 3 ends inside the 8 bytes of samples, and keeping 30 ends 10 bytes
    // into the 16-byte format chunk.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a WAV file"},
        {"text", "hello, this is not a sound at all", "not a WAV file"},
        {"header only", good.substr(0, 12), "no format"},
        {"cut in its samples", good.substr(0, good.size() - 3), "runs past the end"},
        {"cut in the format", good.substr(0, 30), "runs past the end"},
        {"samples before format", noFormat, "before their format"},
        {"not PCM", floats, "not 16-bit PCM"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::Read(WriteBytes("bad.wav", c.bytes), &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(WavFile::Read(Path("missing.wav"), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(WavFileTest, AShapeThatCannotBeWrittenIsRefused) {
    std::string error;
    EXPECT_FALSE(WavFile::Write(Path("a.wav"), WavFile::Sound{44100, 0, {0.1f}}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WavFile::Write(Path("a.wav"), WavFile::Sound{0, 2, {0.1f, 0.1f}}));
    EXPECT_FALSE(
        WavFile::Write(dir.Path() + "/no/such/folder/a.wav", WavFile::Sound{44100, 1, {0.1f}}, &error));
    // The refused shapes must not leave an empty or partial file behind.
    EXPECT_FALSE(Files::Exists(Path("a.wav")));
}
