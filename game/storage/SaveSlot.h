#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TavrelGame {

// The writes of one save file; every save file of the game goes through one.
// A snapshot is taken on the main thread and handed over whole:
// - snapshots reach the disk in the order they were taken, and one that a newer
//   snapshot overtakes before its write starts is never written;
// - background saves are handed to the background worker at the end of a frame,
//   at most once every SAVE_INTERVAL seconds of real time, so that a burst of
//   them (a frame's, or a coin shower's) is written once, with the newest
//   snapshot; every save file waiting then goes in one batch, so the files
//   on the disk come from the same moment, even after a crash part way;
// - a save asked to be written now is written at once on the calling thread,
//   after any write already running.
// The writes go through FileIoUtility (crash-safe, with the ".old" copy).
class SaveSlot {
public:
    static constexpr double SAVE_INTERVAL = 1.0;

    SaveSlot();
    // A snapshot still waiting for the end of the frame is handed to the worker, never dropped.
    ~SaveSlot();
    SaveSlot(const SaveSlot&) = delete;
    SaveSlot& operator=(const SaveSlot&) = delete;

    // False when a write asked for now failed; a background save answers true.
    bool Save(const std::string& path, std::vector<uint8_t> bytes, bool async);
    // The text as the file layer writes text (ASCII).
    bool SaveText(const std::string& path, const std::string& text, bool async);
    // Blocks until every snapshot saved so far has been written (or has failed).
    // Returns at once on the background worker, where waiting would never end.
    void WaitSave();

    // Files written by this slot so far.
    uint64_t WriteCount() const;
    // True while the last write of this slot failed (the disk is full, the
    // folder read-only, ...). A failing streak logs one line when it starts and
    // one when it ends.
    bool IsFailing() const;
    // True while any slot's last write failed: the player's progress is not being saved.
    static bool IsAnySaveFailing();

    // At the end of a frame: runs the checkpoint (below), then hands every
    // waiting snapshot to the background worker when SAVE_INTERVAL has passed
    // since the last time it did, as one batch: the files land together, or,
    // after a crash part way, none of them does (FileIoUtility::SaveFiles).
    static void FlushFrame();
    // Writes every waiting snapshot now, on the calling thread, as one batch;
    // false when that failed. For a whole-game save asked to be written at once.
    static bool FlushNow();
    // Run on the main thread at the end of every frame, before the waiting
    // snapshots are offered: the game saves the files that belong together
    // there, so their snapshots come from the same frame. It answers true to
    // hold the waiting snapshots back this frame (its own save is not taken
    // yet). None clears it.
    static void SetCheckpoint(std::function<bool()> checkpoint);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace TavrelGame
