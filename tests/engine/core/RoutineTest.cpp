/*
 * Checks how coroutine routines start, wait, nest, stop and fail. Tests start them on a Host
 * component, step frames of 1/60 s and look at the log or at the frame number in which a body
 * resumed. Results leave a body through pointers passed as parameters, which the coroutine frame
 * copies; the targets must outlive the routine. Routines start before frame 1, so a wait of n
 * frames ends in frame n.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/time/AsyncOperation.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Host : public Component {
public:
    std::vector<std::string> log;
    int fixedUpdates = 0;
    bool physicsSeen = false;

protected:
    void FixedUpdate() override { ++fixedUpdates; }
};

class RoutineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = MakeNode("host");
        host = node->AddComponent<Host>();
    }
    uint64_t Frame() const { return engine->GetTime().frameCount; }
    Node* node = nullptr;
    Host* host = nullptr;
};

// Waits once as told and stores the frame in which it went on. A target still at -1 means the wait
// has not ended.
Routine Record(Host* h, Wait w, int* resumedAt) {
    co_yield std::move(w);
    *resumedAt = static_cast<int>(Time::FrameCount());
    h->log.push_back("done");
}

TEST_F(RoutineTest, ARoutineRunsAtOnceUpToItsFirstWait) {
    int resumed = -1;
    // The lambda is a temporary, gone after this statement while the coroutine lives on. A capture
    // would dangle, hence the parameters.
    host->StartRoutine([](Host* h, int* r) -> Routine {
        h->log.push_back("before");
        co_yield Wait::Frame();
        *r = static_cast<int>(Time::FrameCount());
    }(host, &resumed));
    EXPECT_EQ(host->log, (std::vector<std::string>{"before"}));
    Frames(1);
    EXPECT_EQ(resumed, 1);
}

struct WaitCase {
    const char* name;
    // A factory, not a ready Wait, because the parameter list is built before a test has its
    // engine.
    std::function<Wait()> make;
    int expectedFrame;  // frame in which the routine resumes (started before frame 1)
};
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitKindTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKindTest, ResumesInTheExpectedFrame) {
    int resumed = -1;
    host->StartRoutine(Record(host, GetParam().make(), &resumed));
    // Ten frames more than the longest wait in the list, so a late resume shows its frame number
    // instead of -1.
    Frames(40);
    EXPECT_EQ(resumed, GetParam().expectedFrame) << GetParam().name;
}

// At 60 frames a second, 0.25 s is 15 frames and 0.5 s is 30. Real time advances with the stepped
// frames as well, which keeps that case exact.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WaitKindTest,
    ::testing::Values(WaitCase{"next frame", [] { return Wait::Frame(); }, 1},
                      WaitCase{"quarter second of game time", [] { return Wait::Seconds(0.25f); }, 15},
                      WaitCase{"zero seconds waits one frame", [] { return Wait::Seconds(0); }, 1},
                      WaitCase{"half a second of real time", [] { return Wait::RealSeconds(0.5f); }, 30},
                      WaitCase{"until frame 5",
                               [] { return Wait::Until([] { return Time::FrameCount() >= 5; }); }, 5},
                      WaitCase{"while before frame 7",
                               [] { return Wait::While([] { return Time::FrameCount() < 7; }); }, 7},
                      // 1/60 s frames and 1/50 s steps: the first physics step happens in frame 2.
                      WaitCase{"fixed step", [] { return Wait::FixedStep(); }, 2},
                      WaitCase{"end of frame", [] { return Wait::EndOfFrame(); }, 1}),
    [](const auto& info) {
        // Test names may hold just letters, digits and underscores, so "next frame" becomes
        // "next_frame". The cast is needed because isalnum is undefined for negative characters.
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroButRealTimeWaitsDoNot) {
    int game = -1, real = -1;
    host->StartRoutine(Record(host, Wait::Seconds(0.1f), &game));
    host->StartRoutine(Record(host, Wait::RealSeconds(0.1f), &real));
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(game, -1);
    // 0.1 s is 6 frames, counted in real time although game time stands still.
    EXPECT_EQ(real, 6);
    EXPECT_EQ(host->fixedUpdates, 0);
    Time::SetTimeScale(1);
    Frames(6);
    // The 30 frozen frames add nothing to the game-time wait, which then needs its full 6: 30 + 6
    // = 36.
    EXPECT_EQ(game, 36);
}

TEST_F(RoutineTest, EndOfFrameWaitsComeAfterLateUpdateInTheSameFrame) {
    std::vector<std::string> order;
    struct Late : Component {
        std::vector<std::string>* order;
        void LateUpdate() override { order->push_back("late"); }
    };
    auto* late = node->AddComponent<Late>();
    // Set after AddComponent but before the first LateUpdate, which reads it.
    late->order = &order;
    Frames(1);
    // Drops the warm-up frame's entry, so the comparison covers one frame.
    order.clear();
    host->StartRoutine([](std::vector<std::string>* o) -> Routine {
        co_yield Wait::EndOfFrame();
        o->push_back("end of frame");
    }(&order));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "end of frame"}));
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner 1");
    co_yield Wait::Frame();
    log->push_back("inner 2");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer 1");
    // The inner routine starts right here, so its first entry is logged before StartRoutine
    // returns.
    co_yield Inner(log);
    log->push_back("outer 2 at frame " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, YieldingARoutineRunsItToItsEndFirst) {
    host->StartRoutine(Outer(&host->log));
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer 1", "inner 1"}));
    Frames(1);
    // The outer body goes on in the frame in which the inner one ends; nesting costs no extra
    // frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2 at frame 1"}));
}

TEST_F(RoutineTest, WaitingForAHandleAndForAsyncWork) {
    RoutineHandle slow = host->StartRoutine([]() -> Routine { co_yield Wait::Seconds(0.1f); }());
    int afterHandle = -1, afterAsync = -1;
    host->StartRoutine(Record(host, Wait::For(slow), &afterHandle));
    // Nothing finishes this operation but the Complete call below, so ten frames leave its waiter
    // untouched.
    auto op = std::make_shared<AsyncOperation>();
    host->StartRoutine(Record(host, Wait::For(op), &afterAsync));
    Frames(10);
    EXPECT_EQ(afterHandle, 6);  // the slow one ends earlier in the same walk
    EXPECT_EQ(afterAsync, -1);
    op->Complete();
    Frames(1);
    // Completed between frames 10 and 11, and noticed in frame 11.
    EXPECT_EQ(afterAsync, 11);
}

TEST_F(RoutineTest, DeactivatingTheNodeStopsItsRoutinesAndRefusesNewOnes) {
    int resumed = -1;
    RoutineHandle h = host->StartRoutine(Record(host, Wait::Seconds(0.1f), &resumed));
    EXPECT_TRUE(engine->Routines().IsRunning(h));
    node->SetActive(false);
    EXPECT_FALSE(engine->Routines().IsRunning(h));
    // Deactivation ended the routine for good, so waking the node does not bring it back. The 20
    // frames go well past the 6 it would have needed.
    node->SetActive(true);
    Frames(20);
    EXPECT_EQ(resumed, -1);

    node->SetActive(false);
    size_t mark = LogMark();
    // A refused start gives an invalid handle and one log line instead of an exception.
    EXPECT_FALSE(host->StartRoutine(Record(host, Wait::Frame(), &resumed)).IsValid());
    EXPECT_EQ(LogsSince(mark).size(), 1u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
    int resumed = -1;
    host->StartRoutine(Record(host, Wait::Frame(), &resumed));
    // Unlike deactivating the node, this leaves the routine to resume on time.
    host->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, DestroyingTheComponentStopsItsRoutines) {
    int resumes = 0;
    RoutineHandle h = host->StartRoutine([](int* n) -> Routine {
        for (;;) {
            co_yield Wait::Frame();
            ++*n;
        }
    }(&resumes));
    Frames(1);
    Object::Destroy(host);  // goes at the end of the next frame
    Frames(1);
    // Read after the frame of the destruction, so it doesn't matter whether the routine still had
    // a turn in it.
    int atDestruction = resumes;
    Frames(3);
    EXPECT_EQ(resumes, atDestruction);
    EXPECT_FALSE(engine->Routines().IsRunning(h));
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndOthersFromItsBody) {
    RoutineHandle self;
    RoutineHandle other = host->StartRoutine([]() -> Routine {
        for (;;)
            co_yield Wait::Frame();
    }());
    int steps = 0;
    // The body runs to its first wait before `self` is assigned, so it gets the handle's address
    // and reads it in a later frame. The other handle is known already and is copied.
    self = host->StartRoutine([](Host* h, RoutineHandle* me, RoutineHandle o, int* n) -> Routine {
        for (;;) {
            ++*n;
            co_yield Wait::Frame();
            // Called again in frames 2 and 3 with a routine that has already ended, which must do
            // no harm.
            h->StopRoutine(o);
            if (*n == 3) h->StopRoutine(*me);
        }
    }(host, &self, other, &steps));
    Frames(10);
    // The start makes 1 and frames 1 and 2 make 3. Frame 3 stops the routine, whose body still
    // counts to 4 before it yields.
    EXPECT_EQ(steps, 4);  // a stopped body runs on to its next wait, then never again
    EXPECT_FALSE(engine->Routines().IsRunning(other));
    EXPECT_FALSE(engine->Routines().IsRunning(self));
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanBeDrivenStepByStepByAnother) {
    // A wrapper advances the inner routine one step at a time and waits for what it asks.
    auto inner = [](std::vector<std::string>* log) -> Routine {
        log->push_back("a");
        co_yield Wait::Seconds(0.1f);
        log->push_back("b");
        co_yield Wait::Frame();
        log->push_back("c");
    };
    bool finished = false;
    host->StartRoutine([](Routine r, bool* done, std::vector<std::string>* log) -> Routine {
        co_yield Wait::Frame();
        // MoveNext runs the inner body to its next wait and returns false once it has ended.
        // TakeCurrent hands over that wait, and yielding it makes the driver wait in the inner
        // routine's place.
        while (r.MoveNext()) {
            log->push_back("step");
            co_yield r.TakeCurrent();
        }
        *done = true;
    }(inner(&host->log), &finished, &host->log));
    EXPECT_TRUE(host->log.empty());  // the inner routine has not started
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "step"}));
    // The 0.1 s wait began in frame 1 and takes 6 frames, so frame 6 is still too early and frame
    // 7 logs "b".
    Frames(5);
    EXPECT_EQ(host->log.size(), 2u);  // waiting its 0.1 s
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "step", "b", "step"}));
    Frames(1);
    // The body ends after "c", so MoveNext returns false and no further "step" follows.
    EXPECT_EQ(host->log.back(), "c");
    EXPECT_TRUE(finished);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineWithAnError) {
    size_t mark = LogMark();
    host->StartRoutine([]() -> Routine {
        // Puts the throw inside the engine's walk instead of the StartRoutine call.
        co_yield Wait::Frame();
        throw std::runtime_error("boom");
    }());
    // The second frame would show a repeated error if the failed routine were still being resumed.
    Frames(2);
    auto logs = LogsSince(mark);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("boom"), std::string::npos);
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

}  // namespace
