/*
 * Records what the silent mixer puts out and checks it against frame numbers, first through
 * AudioSystem and then through the "audio" command and the WAV files it writes. The recording
 * grows by a fixed number of samples per engine frame, so a frame number gives the index of its
 * first sample. With "seconds" the command runs the frames itself and answers when the file is
 * written; without, the recording stays open until "stop". The last tests read the state section
 * that tells the same audio system's events, switches and groups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioAutomation.h"
#include "engine/audio/WavFile.h"
#include "engine/automation/AutomationServer.h"
#include "engine/io/Files.h"
#include "tests/engine/audio/CabinetAudioFixture.h"

using namespace engine;
using Json = AutomationServer::Json;

namespace {

// 44100 samples a second over 60 frames a second.
constexpr size_t SAMPLES_PER_FRAME = 735;

// Takes the nodes and sounds of the shared fixture and adds paths inside its data directory, where
// the recordings are written.
class AudioRecordingTest : public audio_test::CabinetAudioFixture {
protected:
    std::string File(const std::string& name) const { return dataDir + "/" + name; }
};

}  // namespace

TEST_F(AudioRecordingTest, ARecordingHoldsWhatEachFramePlayedFromItsFrameOn) {
    ASSERT_TRUE(audio->StartRecording());
    EXPECT_TRUE(audio->IsRecording());
    EXPECT_FALSE(audio->StartRecording());  // one at a time
    Frames(30);
    AudioSystem::PostEvent("Clink");  // between frames: it sounds from the next frame's share on
    // Read before the frames run: the post falls between two frames, so its sound belongs to the
    // one that comes next.
    uint64_t next = engine->GetTime().frameCount + 1;
    Frames(60);
    AudioSystem::Recording r = audio->StopRecording();
    EXPECT_FALSE(audio->IsRecording());

    // The 2 is for the two channels: 90 * 735 * 2 = 132300 samples.
    ASSERT_EQ(r.samples.size(), 90 * SAMPLES_PER_FRAME * 2);
    // Both ends are included, so 90 frames differ by 89.
    EXPECT_EQ(r.lastFrame - r.firstFrame, 89u);
    EXPECT_FALSE(r.truncated);
    // 30 frames were recorded before the post, so the tone starts at 30 * 735 * 2 = 44100.
    size_t start = (next - r.firstFrame) * SAMPLES_PER_FRAME * 2;
    for (size_t i = 0; i < start; ++i)
        ASSERT_EQ(r.samples[i], 0.0f) << "sound before it was posted, at " << i;
    // The half-second tone, centred, as loud as it is.
    EXPECT_NEAR(r.samples[start], 0.5f, 1e-4f);
    EXPECT_NEAR(r.samples[start + 1], 0.5f, 1e-4f);
    // Half a second of frames times two channels. end - 2 is the tone's last left sample, and end
    // + 2 lies one stereo frame past the end.
    size_t end = start + AudioSystem::SAMPLE_RATE / 2 * 2;
    EXPECT_NEAR(r.samples[end - 2], 0.5f, 1e-4f);
    EXPECT_EQ(r.samples[end + 2], 0.0f);
    EXPECT_FALSE(clink->IsPlaying());  // it kept time as the silent mixer does

    // Stopping when nothing is being recorded is allowed and gives an empty result.
    EXPECT_TRUE(audio->StopRecording().samples.empty());
}

TEST_F(AudioRecordingTest, TheAudioCommandRecordsSecondsOfFramesIntoAWavFile) {
    AutomationServer server(*engine);
    AudioAutomation::Register(server);
    AudioSystem::PostEvent("Music", AudioAction::SetSwitch, "Default");
    AudioSystem::PostEvent("Music", AudioAction::Play);
    uint64_t before = engine->GetTime().frameCount;
    // Two seconds are 120 frames, which the server runs within this call; the first one recorded
    // is the one after "before".
    Json answer = server.Handle({{"cmd", "audio"}, {"record", File("music.wav")}, {"seconds", 2}});
    ASSERT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(answer["file"], File("music.wav"));
    EXPECT_NEAR(answer["seconds"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(answer["firstFrame"], before + 1);
    EXPECT_EQ(answer["lastFrame"], before + 120);
    EXPECT_EQ(answer["frame"], before + 120);
    // Bounds rather than exact values: the music must be heard, and its peak must stay below full
    // scale.
    EXPECT_GT(answer["rms"].get<double>(), 0.02);
    EXPECT_LT(answer["peak"].get<double>(), 1.0);
    EXPECT_FALSE(audio->IsRecording());

    // Read back from disk, so the header and the length are checked as written and not as
    // answered.
    auto wav = WavFile::Read(File("music.wav"));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, AudioSystem::SAMPLE_RATE);
    EXPECT_EQ(wav->Frames(), 120 * SAMPLES_PER_FRAME);
}

TEST_F(AudioRecordingTest, AnOpenRecordingTakesInTheFramesOfTheCommandsThatFollowUntilItStops) {
    AutomationServer server(*engine);
    AudioAutomation::Register(server);
    // Answers at once and runs no frames; the path given here is where "stop" will write.
    Json started = server.Handle({{"cmd", "audio"}, {"record", File("play.wav")}});
    ASSERT_EQ(started["ok"], true) << started;
    EXPECT_EQ(started["recording"], File("play.wav"));
    EXPECT_EQ(AudioAutomation::State()["recording"], true);
    // Both ways of moving time feed the open recording: 30 frames by number, then 0.5 s, which is
    // another 30.
    server.Handle({{"cmd", "step"}, {"frames", 30}});
    AudioSystem::PostEvent("Clink");
    server.Handle({{"cmd", "advance"}, {"seconds", 0.5}});
    Json done = server.Handle({{"cmd", "audio"}, {"stop", true}});
    ASSERT_EQ(done["ok"], true) << done;
    EXPECT_EQ(done["lastFrame"].get<uint64_t>() - done["firstFrame"].get<uint64_t>(), 59u);
    EXPECT_NEAR(done["peak"].get<double>(), 0.5, 1e-3);

    auto wav = WavFile::Read(File("play.wav"));
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->Frames(), 60 * SAMPLES_PER_FRAME);
    // Index 2 * 30 * 735 is the first sample after the 30 silent frames; two before it is the last
    // left sample of the silence.
    EXPECT_EQ(wav->samples[2 * 30 * SAMPLES_PER_FRAME - 2], 0.0f);  // silence until the clink
    EXPECT_NEAR(wav->samples[2 * 30 * SAMPLES_PER_FRAME], 0.5f, 1e-3f);
}

TEST_F(AudioRecordingTest, BadAudioCommandsAnswerWhyAndRecordNothing) {
    AutomationServer server(*engine);
    AudioAutomation::Register(server);
    // The error is a fragment to look for in the answer, so the rest of the wording may change
    // freely.
    struct Case {
        Json command;
        const char* error;
    } cases[] = {
        {{{"cmd", "audio"}}, "\"record\" must be"},
        {{{"cmd", "audio"}, {"record", 3}}, "\"record\" must be"},
        {{{"cmd", "audio"}, {"record", ""}}, "\"record\" must be"},
        {{{"cmd", "audio"}, {"record", File("a.wav")}, {"seconds", 0}}, "\"seconds\" must be"},
        {{{"cmd", "audio"}, {"record", File("a.wav")}, {"seconds", -1}}, "\"seconds\" must be"},
        {{{"cmd", "audio"}, {"record", File("a.wav")}, {"seconds", 601}}, "\"seconds\" must be"},
        {{{"cmd", "audio"}, {"record", File("a.wav")}, {"seconds", "2"}}, "\"seconds\" must be"},
        {{{"cmd", "audio"}, {"stop", true}}, "no recording to stop"},
    };
    uint64_t frame = engine->GetTime().frameCount;
    for (const Case& c : cases) {
        Json answer = server.Handle(c.command);
        EXPECT_EQ(answer["ok"], false) << c.command;
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer;
    }
    // A refused command must leave no trace: no frame has run, no recording is open and no file
    // exists.
    EXPECT_EQ(engine->GetTime().frameCount, frame);
    EXPECT_FALSE(audio->IsRecording());
    EXPECT_FALSE(Files::Exists(File("a.wav")));

    ASSERT_EQ(server.Handle({{"cmd", "audio"}, {"record", File("a.wav")}})["ok"], true);
    // Correct in itself, this command is refused because the one above is still open, and the open
    // one must survive the refusal.
    Json twice = server.Handle({{"cmd", "audio"}, {"record", File("b.wav")}, {"seconds", 1}});
    EXPECT_EQ(twice["ok"], false);
    EXPECT_EQ(twice["error"], "a recording is already under way");
    // No frame has run since the start, so this also shows that the refused command with its one
    // second did not run any.
    Json empty = server.Handle({{"cmd", "audio"}, {"stop", true}});
    EXPECT_EQ(empty["ok"], true);  // an empty recording, written
    EXPECT_EQ(empty["seconds"], 0.0);
    EXPECT_TRUE(Files::Exists(File("a.wav")));

    // The path is not tried at the start, so a bad directory is accepted here and reported only at
    // "stop", when the file is written.
    ASSERT_EQ(server.Handle({{"cmd", "audio"}, {"record", dataDir + "/no/such/dir/c.wav"}})["ok"], true);
    server.Handle({{"cmd", "step"}, {"frames", 2}});
    Json failed = server.Handle({{"cmd", "audio"}, {"stop", true}});
    EXPECT_EQ(failed["ok"], false);
    EXPECT_NE(failed["error"].get<std::string>().find("cannot write the recording"), std::string::npos);
    // A failed write ends the recording too, so a new one could be started.
    EXPECT_FALSE(audio->IsRecording());
}

TEST_F(AudioRecordingTest, TheStateSectionTellsTheSwitchesGroupsCountsAndTheGamesOwnFacts) {
    Node* coin = MakeNode("Disc", MakeNode("Board"));
    AudioSystem::PostEvent("Clink", coin);
    AudioSystem::PostEvent("Clink");
    AudioSystem::PostEvent("Music", AudioAction::SetSwitch, "Default");
    AudioSystem::PostEvent("Music", AudioAction::Play);
    tableGroup->SetMute(true);
    // The callback adds its own keys to the section each time the state is read, until the facts
    // are removed under the same name.
    AudioAutomation::SetFacts("Test", [](Json& state) { state["sfxMute"] = true; });

    Json state = AutomationServer::State()["audio"];
    // Refers into state, so it must not be used after state is assigned anew further down.
    const Json& events = state["events"];
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["emitter"], "Board/Disc");
    // The second post named no emitter, which shows as a JSON null rather than an empty string.
    EXPECT_EQ(events[1]["emitter"], nullptr);
    EXPECT_EQ(events[2]["actionName"], "setSwitch");
    EXPECT_EQ(events[3]["actionName"], "play");
    EXPECT_EQ(state["posted"]["Clink"], 2);
    EXPECT_EQ(state["posted"]["Music"], 2);
    EXPECT_EQ(state["switches"]["MusicSwitch"]["track"], "Default");
    EXPECT_EQ(state["switches"]["MusicSwitch"]["playing"], true);
    EXPECT_EQ(state["switches"]["MusicSwitch"]["muted"], false);
    // Muted after the clinks were posted: the section tells how things stand now, not how they
    // stood at the time of the events.
    EXPECT_EQ(state["groups"]["TableSfx"]["muted"], true);
    EXPECT_EQ(state["groups"]["DialogSfx"]["muted"], false);
    EXPECT_EQ(state["sfxMute"], true);

    AudioAutomation::RemoveFacts("Test");
    EXPECT_FALSE(AutomationServer::State()["audio"].contains("sfxMute"));
    // The latest events only, but every one counted.
    for (int i = 0; i < 100; ++i)
        AudioSystem::PostEvent("Clink");
    state = AutomationServer::State()["audio"];
    EXPECT_EQ(state["events"].size(), AudioAutomation::RECENT_EVENTS);
    // 2 from the start and 100 from the loop, although the list of events is cut to its latest
    // entries.
    EXPECT_EQ(state["posted"]["Clink"], 102);
}

TEST_F(AudioRecordingTest, WithoutAnAudioSystemTheSectionIsNullAndTheCommandRefuses) {
    AutomationServer server(*engine);
    AudioAutomation::Register(server);
    // The command stays registered with the server, so it has to notice for itself that the system
    // is gone.
    engine->RemoveSystem(audio.get());
    EXPECT_TRUE(AutomationServer::State()["audio"].is_null());
    Json answer = server.Handle({{"cmd", "audio"}, {"record", File("a.wav")}, {"seconds", 1}});
    EXPECT_EQ(answer["ok"], false);
    // Puts the system back, as the fixture had it.
    engine->AddSystem(audio.get());
}
