// The one save path of every save file: order, overtaken snapshots, one write
// for a frame's burst, writes asked for now, and nothing lost on the way out.
#include "game/storage/SaveSlot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/io/Files.h"
#include "engine/io/WorkQueue.h"
#include "game/storage/FileIoUtility.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

// Fixture over the data folder of EngineTest. Tests step frames and seconds by hand and read files
// back directly, so they check what is really on disk and not what a slot reports.
class SaveSlotTest : public testing_support::EngineTest {
protected:
    std::string Path(const std::string& name = "slot.bin") const {
        return engine::Files::Join(dataDir, name);
    }
    // Reads the raw bytes without going through the storage code. A missing file reads as an empty
    // string.
    std::string Read(const std::string& name = "slot.bin") const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Holds the background worker until released, so that snapshots stay queued.
    struct WorkerGate {
        // The gate is locked before the job is posted, so the job blocks as soon as the worker
        // reaches it, and later jobs queue up behind it.
        WorkerGate() {
            gate.lock();
            engine::WorkQueue::Shared().Post([this] { std::lock_guard wait(gate); });
        }
        // The gate has to open first: WaitIdle would never return while the job is still blocked
        // on it.
        ~WorkerGate() {
            Open();
            engine::WorkQueue::Shared().WaitIdle();  // the job is done with the gate before it goes
        }
        // May be called more than once: the flag keeps the destructor from unlocking a mutex that
        // the test has already released, which is undefined behaviour.
        void Open() {
            if (!open) gate.unlock();
            open = true;
        }
        std::mutex gate;
        bool open = false;
    };
};

TEST_F(SaveSlotTest, ABurstOfBackgroundSavesInAFrameWritesOnceWithTheNewest) {
    SaveSlot slot;
    for (int i = 1; i <= 30; ++i)
        slot.SaveText(Path(), "v" + std::to_string(i), true);
    EXPECT_FALSE(engine::Files::Exists(Path())) << "nothing is written before the frame ends";
    Frames(1);
    slot.WaitSave();
    EXPECT_EQ(Read(), "v30");
    // The 30 snapshots replaced one another in the slot, so v30 is the only write. With no earlier
    // file to keep, there is no .old either.
    EXPECT_EQ(slot.WriteCount(), 1u);
    EXPECT_FALSE(engine::Files::Exists(Path() + ".old"));
}

TEST_F(SaveSlotTest, TheEndOfTheFrameHandsTheSnapshotToTheWorkerUnasked) {
    SaveSlot slot;
    slot.SaveText(Path(), "after the frame", true);
    Frames(1);
    // WaitIdle and not WaitSave: WaitSave would itself write a waiting snapshot and so hide a
    // frame end that handed nothing over.
    engine::WorkQueue::Shared().WaitIdle();
    EXPECT_EQ(Read(), "after the frame");
}

TEST_F(SaveSlotTest, SavesASecondApartLandInOrderEachKeepingThePreviousAsOld) {
    SaveSlot slot;
    for (int second = 1; second <= 4; ++second) {
        slot.SaveText(Path(), "second" + std::to_string(second), true);
        // A full interval passes between saves, so none is held back and merged with the next; the
        // fourth write leaves second3 as the .old file.
        Seconds(SaveSlot::SAVE_INTERVAL);
        engine::WorkQueue::Shared().WaitIdle();
        EXPECT_EQ(Read(), "second" + std::to_string(second));
    }
    EXPECT_EQ(Read("slot.bin.old"), "second3");
    EXPECT_EQ(slot.WriteCount(), 4u);
}

TEST_F(SaveSlotTest, ABurstOverManyFramesWritesTheFirstAtOnceAndTheNewestAfterTheInterval) {
    SaveSlot slot;
    for (int frame = 1; frame <= 30; ++frame) {  // half a second of saves, one a frame
        slot.SaveText(Path(), "v" + std::to_string(frame), true);
        Frames(1);
    }
    // Frame 1 writes v1 at once. v2 to v30 fall inside the interval and replace one another, so
    // only v30 is left to be written when it ends.
    engine::WorkQueue::Shared().WaitIdle();
    EXPECT_EQ(Read(), "v1");
    Seconds(SaveSlot::SAVE_INTERVAL);
    engine::WorkQueue::Shared().WaitIdle();
    EXPECT_EQ(Read(), "v30");
    EXPECT_EQ(Read("slot.bin.old"), "v1");
    EXPECT_EQ(slot.WriteCount(), 2u);
}

TEST_F(SaveSlotTest, WaitingFilesGoTogetherSoTheyComeFromTheSameMoment) {
    SaveSlot board, player;
    board.SaveText(Path("board.bin"), "board 1", true);
    player.SaveText(Path("player.bin"), "player 1", true);
    Frames(1);
    board.SaveText(Path("board.bin"), "board 2", true);  // within the interval: both wait
    Seconds(0.5);
    player.SaveText(Path("player.bin"), "player 2", true);
    engine::WorkQueue::Shared().WaitIdle();
    EXPECT_EQ(Read("board.bin"), "board 1");
    EXPECT_EQ(Read("player.bin"), "player 1");
    // 0.5 s and 0.6 s make 1.1 s since the first flush, which is past the interval. player 2 has
    // waited for only 0.6 s of it, yet goes out together with board 2.
    Seconds(0.6);
    engine::WorkQueue::Shared().WaitIdle();
    EXPECT_EQ(Read("board.bin"), "board 2");
    EXPECT_EQ(Read("player.bin"), "player 2");
}

TEST_F(SaveSlotTest, ASaveAskedForNowOvertakesEveryQueuedSnapshot) {
    SaveSlot slot;
    {
        WorkerGate busy;
        slot.SaveText(Path(), "queued", true);
        Frames(1);  // handed to the worker, which is still busy
        // The worker is blocked here, so this save can only succeed by writing on the calling
        // thread.
        EXPECT_TRUE(slot.SaveText(Path(), "now", false));
        EXPECT_EQ(Read(), "now") << "written on the calling thread";
        // This snapshot has not reached a frame end yet, while "queued" is already with the
        // worker; the next save must overtake both.
        slot.SaveText(Path(), "waiting", true);
        EXPECT_TRUE(slot.SaveText(Path(), "now again", false));
        // Opened before WaitSave, which could otherwise be stuck behind the gated worker.
        busy.Open();
        slot.WaitSave();
    }
    // One more frame gives a stale snapshot the chance to land late and overwrite the newer text.
    Frames(1);
    slot.WaitSave();
    EXPECT_EQ(Read(), "now again");
    EXPECT_EQ(Read("slot.bin.old"), "now") << "the overtaken snapshots were never written";
    EXPECT_EQ(slot.WriteCount(), 2u);
}

TEST_F(SaveSlotTest, WaitSaveWritesASnapshotThatIsStillWaitingForTheFrameEnd) {
    SaveSlot slot;
    slot.SaveText(Path(), "pause", true);
    // No frame has ended, so WaitSave has to write the snapshot itself and not just wait for the
    // worker.
    slot.WaitSave();
    EXPECT_EQ(Read(), "pause");
}

TEST_F(SaveSlotTest, ASlotThatGoesAwayStillWritesItsLastSnapshot) {
    {
        // The inner scope destroys the slot before any frame end, so the snapshot must outlive it
        // or be written on its way out.
        SaveSlot slot;
        slot.SaveText(Path(), "last words", true);
    }
    Frames(1);
    engine::WorkQueue::Shared().WaitIdle();
    EXPECT_EQ(Read(), "last words");
}

TEST_F(SaveSlotTest, AFailedWriteAskedForNowAnswersFalse) {
    SaveSlot slot;
    // The missing folder is not created by the save, and a failed write does not add to
    // WriteCount.
    EXPECT_FALSE(slot.SaveText(Path("no such folder/slot.bin"), "x", false));
    EXPECT_EQ(slot.WriteCount(), 0u);
    EXPECT_TRUE(slot.SaveText(Path(), "x", false));
    EXPECT_EQ(slot.WriteCount(), 1u);
}

// A full disk or a read-only folder fails every save: the log says so once, and once when it is over.
TEST_F(SaveSlotTest, AFailingStreakLogsOnceWhenItStartsAndOnceWhenItEnds) {
    const std::string folder = Path("folder");
    // A plain file stands at the folder's path, so no file can be created below it.
    std::ofstream(folder) << "a file where the folder should be";
    const std::string file = folder + "/slot.bin";
    SaveSlot slot;
    size_t mark = LogMark();
    // Each round fails once on the calling thread and once in the background; both belong to the
    // same streak, so five rounds still log one line.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(slot.SaveText(file, "now", false));
        slot.SaveText(file, "later", true);
        Seconds(SaveSlot::SAVE_INTERVAL);
        slot.WaitSave();
    }
    std::vector<std::string> logs = LogsSince(mark);
    ASSERT_EQ(logs.size(), 1u);
    // rfind from position 0 tests for a prefix. The reason between the brackets is left open.
    EXPECT_EQ(logs[0].rfind("cannot save " + file + " (", 0), 0u) << logs[0];
    EXPECT_NE(logs[0].find("); progress is not being saved"), std::string::npos) << logs[0];
    EXPECT_TRUE(slot.IsFailing());
    EXPECT_TRUE(SaveSlot::IsAnySaveFailing());

    engine::Files::Delete(folder);
    engine::Files::CreateDirectories(folder);
    // A new mark leaves the failure line out, so the two good saves must add exactly one line.
    mark = LogMark();
    EXPECT_TRUE(slot.SaveText(file, "again", false));
    EXPECT_TRUE(slot.SaveText(file, "and again", false));
    EXPECT_EQ(LogsSince(mark), (std::vector<std::string>{"saving " + file + " works again"}));
    EXPECT_FALSE(slot.IsFailing());
    EXPECT_FALSE(SaveSlot::IsAnySaveFailing());
}

TEST_F(SaveSlotTest, AFailingSlotThatGoesAwayNoLongerCountsAsFailing) {
    {
        SaveSlot slot;
        slot.SaveText(Path("no such folder/slot.bin"), "x", false);
        EXPECT_TRUE(SaveSlot::IsAnySaveFailing());
    }
    // IsAnySaveFailing is shared by all slots, so a slot that stayed counted after its end would
    // keep it true for good.
    engine::WorkQueue::Shared().WaitIdle();
    EXPECT_FALSE(SaveSlot::IsAnySaveFailing());
}

TEST_F(SaveSlotTest, TheCheckpointSavesBeforeTheFlushAndCanHoldItBack) {
    SaveSlot board, player;
    bool hold = true;
    int runs = 0;
    // Returning true holds the flush back, false lets it go on. The board is saved inside the
    // callback, early enough to join the player's flush.
    SaveSlot::SetCheckpoint([&] {
        ++runs;
        if (hold) return true;
        board.SaveText(Path("board"), "board at the checkpoint", true);
        return false;
    });
    player.SaveText(Path("player"), "player", true);
    Seconds(0.5);
    engine::WorkQueue::Shared().WaitIdle();
    EXPECT_FALSE(engine::Files::Exists(Path("player"))) << "held back while the checkpoint waits";
    hold = false;
    Frames(1);
    engine::WorkQueue::Shared().WaitIdle();
    EXPECT_EQ(Read("player"), "player");
    EXPECT_EQ(Read("board"), "board at the checkpoint") << "in the same flush";
    // Half a second is 30 frames and the releasing frame makes 31, so the checkpoint is asked
    // again on each frame while it holds.
    EXPECT_GT(runs, 30);
    // The callback refers to locals of this test, so it must be removed before they go out of
    // scope.
    SaveSlot::SetCheckpoint(nullptr);
}

TEST_F(SaveSlotTest, FlushNowWritesEveryWaitingFileAtOnceAsOneBatch) {
    SaveSlot board, player;
    board.SaveText(Path("board"), "b", true);
    player.SaveText(Path("player"), "p", true);
    EXPECT_TRUE(SaveSlot::FlushNow());
    EXPECT_EQ(Read("board"), "b");
    EXPECT_EQ(Read("player"), "p");
    // The batch file exists only while the flush is under way; none may remain once both files are
    // in place.
    EXPECT_FALSE(engine::Files::Exists(Path(FileIoUtility::BATCH_FILE)));
    Frames(1);
    engine::WorkQueue::Shared().WaitIdle();
    EXPECT_EQ(board.WriteCount() + player.WriteCount(), 2u) << "nothing left to write after the frame";
}

TEST_F(SaveSlotTest, EachSlotKeepsItsOwnFileAndTheTextIsWrittenAsAscii) {
    SaveSlot first, second;
    first.SaveText(Path("a.bin"), "caf\xC3\xA9", true);
    second.SaveText(Path("b.bin"), "b", true);
    // Replaces only the first slot's waiting text; the second slot's snapshot stays queued.
    first.SaveText(Path("a.bin"), "a", true);
    Frames(1);
    first.WaitSave();
    second.WaitSave();
    EXPECT_EQ(Read("a.bin"), "a");
    EXPECT_EQ(Read("b.bin"), "b");
    first.SaveText(Path("a.bin"), "caf\xC3\xA9", false);
    // The two UTF-8 bytes of one accented letter become a single question mark, so the text is
    // replaced by character and not by byte.
    EXPECT_EQ(Read("a.bin"), "caf?");
}

}  // namespace
}  // namespace TavrelGame
