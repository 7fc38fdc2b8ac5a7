/*
 * Plays short hand-made clips on a two-node skeleton and compares the order in which events,
 * per-play callbacks and the complete listener fire. The fixture writes all three into one list of
 * strings, so their order relative to each other is tested as well. A test starts a clip, moves
 * time on with Frames or Advance, then reads the list. A frame is a sixtieth of a second, so
 * Frames(30) is half a second and the expected entries follow from the times in GiftBox.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "tests/support/EngineTest.h"

using engine::AnimationClip;
using engine::Node;
using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::SkeletonEvent;

namespace {

// A gift box: "open" lifts the lid and says so; "idle" ticks while it waits.
std::shared_ptr<SkeletonData> GiftBox() {
    // The events of "open" are added with the later one first, so hearing box_open before
    // box_close shows that they fire by time.
    auto data = std::make_shared<SkeletonData>();
    data->Add("open", AnimationClip(1.0f)
                          .AddTrack("Lid", "localEulerAngles", {{0, {0, 0, 0, 0}}, {1.0f, {0, 0, 90, 0}}})
                          .AddEvent(0.8f, "box_close")
                          .AddEvent(0.3f, "box_open"));
    // Events at 0 and at the full length of 0.5 s test both edges of a loop's cycle.
    data->Add("idle",
              AnimationClip(0.5f, true).AddEvent(0, "start").AddEvent(0.25f, "tick").AddEvent(0.5f, "end"));
    data->Add("flash", AnimationClip(0.2f).AddEvent(0.1f, "flash"));
    return data;
}

class SkeletonTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        box = MakeNode("Giftbox");
        lid = MakeNode("Lid", box);
        skeleton = box->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonData(GiftBox());
        skeleton->SetEventListener([this](const SkeletonEvent& e) {
            heard.push_back(std::string(e.animation) + ":" + std::string(e.name));
        });
        skeleton->SetCompleteListener([this](int track, std::string_view name) {
            heard.push_back("done " + std::to_string(track) + " " + std::string(name));
        });
    }
    // Plays with a completion callback that records itself.
    void PlayRecorded(int track, const std::string& name, bool loop) {
        // The name is captured by value, since the callback runs after this call has returned.
        skeleton->Play(track, name, loop, [this, name] { heard.push_back("callback " + name); });
    }

    Node* box = nullptr;
    Node* lid = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> heard;
};

TEST_F(SkeletonTest, EventsThenCompletionArriveInOrder) {
    PlayRecorded(0, "open", false);
    EXPECT_EQ(skeleton->GetCurrentAnimation(0), "open");
    // Halfway through the one-second clip, 0.3 s has passed and 0.8 s has not, and the lid is at
    // half of its 90 degrees.
    Frames(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"open:box_open"}));
    EXPECT_NEAR(lid->GetLocalEulerAngles().z, 45.0f, 0.01f);
    Frames(30);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"open:box_open", "open:box_close", "callback open", "done 0 open"}));
    EXPECT_FALSE(skeleton->IsPlaying(0));
    EXPECT_NEAR(lid->GetLocalEulerAngles().z, 90.0f, 0.01f);  // the last pose stays
    // A clip that does not loop reports its end once, so another second adds nothing.
    Frames(60);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(SkeletonTest, ALongStepStillReportsEveryCycleInOrder) {
    PlayRecorded(0, "idle", true);
    // 1.1 s over a 0.5 s loop is two cycles with 0.1 s left, which is the track time checked at
    // the end.
    skeleton->Advance(1.1f);  // two whole cycles and a bit
    const std::vector<std::string> cycle{"idle:start", "idle:tick", "idle:end", "callback idle",
                                         "done 0 idle"};
    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i)
        expected.insert(expected.end(), cycle.begin(), cycle.end());
    expected.push_back("idle:start");
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(skeleton->IsPlaying(0));
    EXPECT_NEAR(skeleton->GetTrackTime(0), 0.1f, 1e-5f);
}

TEST_F(SkeletonTest, AReplacedPlaybackReportsNothingMore) {
    PlayRecorded(0, "open", false);
    // At 0.5 s box_close and the callback of "open" are still due; the next Play on the same track
    // must drop both.
    Frames(30);
    PlayRecorded(0, "flash", false);
    Frames(60);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"open:box_open", "flash:flash", "callback flash", "done 0 flash"}));
}

TEST_F(SkeletonTest, ACompletionMayStartTheNextAnimation) {
    // As the gift box does: after the unlock animation, the idle loop.
    skeleton->Play(0, "flash", false, [this] { PlayRecorded(0, "idle", true); });
    // Without a complete listener no "done" entries appear in the list below.
    skeleton->SetCompleteListener({});
    Frames(12);  // 0.2 s: flash ends, idle begins
    EXPECT_EQ(skeleton->GetCurrentAnimation(0), "idle");
    Frames(31);  // one cycle of idle, and the start of the next
    EXPECT_EQ(heard, (std::vector<std::string>{"flash:flash", "idle:start", "idle:tick", "idle:end",
                                               "callback idle", "idle:start"}));
}

TEST_F(SkeletonTest, TracksPlayTogether) {
    PlayRecorded(0, "idle", true);
    PlayRecorded(1, "flash", false);
    // 0.2 s finishes "flash" but falls short of the tick of "idle" at 0.25 s.
    Frames(12);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"idle:start", "flash:flash", "callback flash", "done 1 flash"}));
    EXPECT_TRUE(skeleton->IsPlaying(0));
    EXPECT_FALSE(skeleton->IsPlaying(1));
    // Were the loop still running, the next second would add ticks and ends to the four entries.
    skeleton->ClearTrack(0);
    Frames(60);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(SkeletonTest, UnknownAnimationsAreRefused) {
    EXPECT_FALSE(skeleton->Play(0, "explode", false));
    EXPECT_FALSE(skeleton->IsPlaying(0));
    EXPECT_TRUE(Logged("skeleton animation \"explode\" not played on \"Giftbox\": no such animation"));
}

TEST_F(SkeletonTest, UnscaledSkeletonsPlayWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    PlayRecorded(0, "flash", false);
    Frames(12);
    EXPECT_TRUE(heard.empty());
    // The paused frames used up none of the clip, so 12 more frames still play all 0.2 s of it.
    skeleton->SetUnscaledTime(true);
    Frames(12);
    EXPECT_EQ(heard, (std::vector<std::string>{"flash:flash", "callback flash", "done 0 flash"}));
}

}  // namespace
