// The game's sound end to end, as a player (or a tool) hears a headless game
// through the automation protocol: the music on a first run, a landing clink,
// the splash and the payout chime of coins over the edges, the switches read
// back from the key-value store, and recordings of what the mixer played.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/WavFile.h"
#include "tests/app/GameProcess.h"
#include "tests/support/EngineTest.h"

namespace {

using Json = nlohmann::json;
using testing_support::GameProcess;

// 44100 samples a second over 60 frames a second.
constexpr size_t SAMPLES_PER_FRAME = 735;

class GameSoundTest : public ::testing::Test {
protected:
    static bool WaitUntilPlayable(GameProcess& game) { return game.StepUntilPlayable() >= 0; }
    static Json Audio(GameProcess& game) { return game.Send(R"({"cmd":"state"})")["audio"]; }
    static size_t Posted(const Json& audio, const std::string& name) {
        return audio["posted"].contains(name) ? audio["posted"][name].get<size_t>() : 0;
    }
    static size_t Clinks(const Json& audio) {
        return Posted(audio, "Coin_Collide1") + Posted(audio, "Coin_Collide2");
    }
    // A tap on the drop area, then half a second of play.
    static void DropAndPlay(GameProcess& game, double u) {
        game.SendJson(Json{{"cmd", "drop"}, {"at", {u, 0.5}}});
        game.Send(R"({"cmd":"step","frames":29})");
    }
    // The events the state lists now that `seen` does not hold yet (by frame, name and emitter).
    static void Collect(GameProcess& game, std::vector<Json>& seen) {
        Json audio = Audio(game);
        for (const Json& e : audio["events"]) {
            bool known = std::any_of(seen.begin(), seen.end(), [&](const Json& s) {
                return s["frame"] == e["frame"] && s["name"] == e["name"] && s["emitter"] == e["emitter"];
            });
            if (!known) seen.push_back(e);
        }
    }
    void Store(const std::string& key, int value) {
        std::ofstream(dir.Path() + "/keyvalues.json") << Json{{"ints", {{key, value}}}}.dump();
    }
    std::string File(const std::string& name) const { return dir.Path() + "/" + name; }
    static double Rms(const engine::WavFile::Sound& wav, size_t fromFrame, size_t frames) {
        size_t from = std::min(wav.samples.size(), 2 * fromFrame),
               to = std::min(wav.samples.size(), from + 2 * frames);
        double sum = 0;
        for (size_t i = from; i < to; ++i)
            sum += double(wav.samples[i]) * wav.samples[i];
        return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
    }
    static float Peak(const engine::WavFile::Sound& wav) {
        float peak = 0;
        for (float s : wav.samples)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }

    testing_support::TempDir dir;
};

}  // namespace

TEST_F(GameSoundTest, AFirstRunPlaysTheTuneADropClinksAndCoinsOverTheEdgesSplashAndChime) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitUntilPlayable(game));
    Json audio = Audio(game);
    EXPECT_EQ(audio["silent"], true);
    EXPECT_EQ(audio["music"], "Default");
    EXPECT_EQ(audio["musicMute"], false);
    EXPECT_EQ(audio["sfxMute"], false);
    EXPECT_EQ(audio["switches"]["Audio_Music"]["playing"], true);
    EXPECT_EQ(audio["groups"]["Audio_PlaySceneSfx"]["muted"], false);
    EXPECT_EQ(audio["groups"]["Audio_DialogSfx"]["muted"], false);
    EXPECT_EQ(Clinks(audio), 0u);
    // Headless, the game says once that it plays silently, and nothing else about it.
    size_t told = 0;
    Json logs = game.Send(R"({"cmd":"logs"})");
    for (const Json& line : logs["entries"])
        told += line["message"].get<std::string>().find("sound output") != std::string::npos;
    EXPECT_EQ(told, 1u);

    // A coin in the middle lands within a second, with one clink from its own node.
    game.Send(R"({"cmd":"drop","at":[0.5,0.5]})");
    game.Send(R"({"cmd":"step","frames":60})");
    audio = Audio(game);
    EXPECT_EQ(Clinks(audio), 1u);
    const Json& landing = audio["events"].back();
    EXPECT_TRUE(landing["name"] == "Coin_Collide1" || landing["name"] == "Coin_Collide2") << landing;
    EXPECT_EQ(landing["emitter"].get<std::string>().rfind("Machine3/Items/", 0), 0u) << landing;

    // Coins at the sides and the middle until the heap gives some up over a side and over the front.
    const double spots[] = {0.0, 1.0, 0.5};
    std::vector<Json> seen;
    for (int i = 0; i < 240 && (Posted(audio, "Splash") == 0 || Posted(audio, "CoinCollected") == 0); ++i) {
        DropAndPlay(game, spots[i % 3]);
        Collect(game, seen);
        audio = Audio(game);
    }
    ASSERT_GT(Posted(audio, "Splash"), 0u) << "no coin fell over a side in two minutes";
    ASSERT_GT(Posted(audio, "CoinCollected"), 0u) << "no coin fell over the front in two minutes";
    for (const Json& e : seen) {
        if (e["name"] == "Splash") {
            EXPECT_EQ(e["emitter"].get<std::string>().rfind("Machine3/Items/", 0), 0u) << e;
        } else if (e["name"] == "CoinCollected") {
            EXPECT_TRUE(e["emitter"].is_null()) << e;
        }
    }
    EXPECT_EQ(Posted(audio, "Music"), 2u);  // the start's select and play, nothing since
    game.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(GameSoundTest, SoundsTurnedOffInAnEarlierRunStayOffWhileTheMusicPlays) {
    Store("Sfx_Mute", 1);
    GameProcess game(dir.Path());
    ASSERT_TRUE(WaitUntilPlayable(game));
    Json audio = Audio(game);
    EXPECT_EQ(audio["sfxMute"], true);
    EXPECT_EQ(audio["musicMute"], false);
    EXPECT_EQ(audio["groups"]["Audio_PlaySceneSfx"]["muted"], true);
    EXPECT_EQ(audio["groups"]["Audio_DialogSfx"]["muted"], true);
    EXPECT_EQ(audio["switches"]["Audio_Music"]["muted"], false);
    EXPECT_EQ(audio["music"], "Default");
    game.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Wait(), 0);
    Json stored = Json::parse(GameProcess::ReadText(File("keyvalues.json")));
    EXPECT_EQ(stored["ints"]["Sfx_Mute"], 1);
    EXPECT_EQ(stored["ints"]["Music_Mute"], 0);
}

TEST_F(GameSoundTest, ARecordingOfPlayHasEachSoundWhereItWasPostedAndNothingElseWithTheMusicOff) {
    Store("Music_Mute", 1);
    GameProcess game(dir.Path());
    ASSERT_TRUE(WaitUntilPlayable(game));
    Json started = game.SendJson({{"cmd", "audio"}, {"record", File("drops.wav")}});
    ASSERT_EQ(started["ok"], true) << started;
    game.Send(R"({"cmd":"step","frames":30})");  // a quiet start
    std::vector<Json> seen;
    for (double u : {0.2, 0.5, 0.8, 0.35, 0.65}) {
        DropAndPlay(game, u);
        Collect(game, seen);
    }
    game.Send(R"({"cmd":"step","frames":60})");
    Collect(game, seen);
    Json done = game.Send(R"({"cmd":"audio","stop":true})");
    ASSERT_EQ(done["ok"], true) << done;
    game.Send(R"({"cmd":"quit"})");

    auto wav = engine::WavFile::Read(File("drops.wav"));
    ASSERT_TRUE(wav);
    uint64_t first = done["firstFrame"], last = done["lastFrame"];
    ASSERT_EQ(wav->Frames(), (last - first + 1) * SAMPLES_PER_FRAME);
    EXPECT_NEAR(Peak(*wav), done["peak"].get<double>(), 1e-4);
    EXPECT_LT(Peak(*wav), 0.9f) << "the limiter keeps the sum below full scale";

    std::set<uint64_t> soundFrames;
    for (const Json& e : seen) {
        uint64_t frame = e["frame"];
        if (frame < first || frame > last) continue;
        soundFrames.insert(frame);
        // Each sound is there from its frame's share of the recording on.
        size_t at = (frame - first) * SAMPLES_PER_FRAME;
        EXPECT_GT(Rms(*wav, at, SAMPLES_PER_FRAME * 6), 0.01) << e;
    }
    EXPECT_GE(soundFrames.size(), 4u) << "most drops landed while it recorded";
    // Before the first sound, with the music off, there is silence.
    ASSERT_FALSE(soundFrames.empty());
    size_t quiet = (*soundFrames.begin() - first) * SAMPLES_PER_FRAME;
    EXPECT_GT(quiet, SAMPLES_PER_FRAME * 20);
    EXPECT_LT(Rms(*wav, 0, quiet), 1e-4);
}

TEST_F(GameSoundTest, SecondsRecordedOfAFirstRunCarryTheMusicUnderTheDrops) {
    GameProcess game(dir.Path());
    ASSERT_TRUE(WaitUntilPlayable(game));
    game.Send(R"({"cmd":"drop","at":[0.3,0.5]})");
    game.Send(R"({"cmd":"step","frames":6})");
    game.Send(R"({"cmd":"drop","at":[0.7,0.5]})");
    Json done = game.SendJson({{"cmd", "audio"}, {"record", File("music.wav")}, {"seconds", 3}});
    ASSERT_EQ(done["ok"], true) << done;
    EXPECT_NEAR(done["seconds"].get<double>(), 3.0, 1e-6);
    Json audio = Audio(game);
    EXPECT_EQ(audio["recording"], false);
    EXPECT_GE(Clinks(audio), 2u);
    game.Send(R"({"cmd":"quit"})");

    auto wav = engine::WavFile::Read(File("music.wav"));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 44100);
    EXPECT_EQ(wav->Frames(), 180 * SAMPLES_PER_FRAME);
    for (size_t half = 0; half < 6; ++half)
        EXPECT_GT(Rms(*wav, half * 22050, 22050), 0.01) << "no music in half-second " << half;
    EXPECT_LT(Peak(*wav), 0.9f);
    // Both ears: the music is in the middle, the sounds of the table come from their places.
    double left = 0, right = 0;
    for (size_t i = 0; i + 1 < wav->samples.size(); i += 2) {
        left += std::fabs(wav->samples[i]);
        right += std::fabs(wav->samples[i + 1]);
    }
    EXPECT_GT(std::min(left, right) / std::max(left, right), 0.5);
}
