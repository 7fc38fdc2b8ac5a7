#include "game/storage/SaveSlot.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/io/WorkQueue.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/storage/FileIoUtility.h"

namespace TavrelGame {

struct SaveSlot::State {
    struct Snapshot {
        uint64_t seq = 0;
        std::string path;
        std::vector<uint8_t> bytes;
    };
    // One slot's snapshot on its way to the disk.
    struct Item {
        std::shared_ptr<State> state;
        std::shared_ptr<Snapshot> snapshot;
    };

    std::mutex writeLock;  // one write of the file at a time
    std::mutex lock;       // guards everything below
    std::condition_variable idle;
    uint64_t taken = 0;               // snapshots taken, on the main thread
    uint64_t lastWritten = 0;         // the newest snapshot on the disk (or tried)
    std::optional<Snapshot> waiting;  // saved, not yet handed to the worker
    uint64_t newestPosted = 0;
    int posted = 0;  // snapshots handed over, not yet written
    uint64_t writes = 0;
    bool failing = false;  // the last write of this file failed
    bool listed = false;   // in Waiting()

    ~State() {
        if (failing) --s_failingSlots;
    }

    static inline std::atomic<int> s_failingSlots = 0;

    // Takes this slot's newest snapshot out of waiting; none when there is none.
    static std::optional<Item> Take(const std::shared_ptr<State>& state) {
        std::lock_guard guard(state->lock);
        state->listed = false;
        if (!state->waiting) return std::nullopt;
        auto snapshot = std::make_shared<Snapshot>(std::move(*state->waiting));
        state->waiting.reset();
        state->newestPosted = snapshot->seq;
        ++state->posted;
        return Item{state, snapshot};
    }

    // One line when saving this file starts failing and one when it works again, not one a save.
    void Report(bool written, const std::string& path, const std::string& error) {
        std::lock_guard guard(lock);
        if (written) ++writes;
        if (!written && !failing) {
            failing = true;
            ++s_failingSlots;
            engine::Log::Error(
                engine::Str("cannot save ", path, " (", error, "); progress is not being saved"));
        } else if (written && failing) {
            failing = false;
            --s_failingSlots;
            engine::Log::Info(engine::Str("saving ", path, " works again"));
        }
    }

    // Writes the items' snapshots, several together as one batch (all of them
    // or none, even across a crash), each unless a newer snapshot of its slot
    // got there first. False when a write failed.
    static bool Write(std::vector<Item> items, bool skipOvertaken) {
        // Every slot's write lock, always taken in the same order.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.state < b.state; });
        std::vector<std::unique_lock<std::mutex>> locks;
        for (const Item& item : items)
            locks.emplace_back(item.state->writeLock);
        std::vector<Item> live;
        for (const Item& item : items) {
            std::lock_guard guard(item.state->lock);
            // A sync write landed a newer one; or, for a lone slot, a newer job waits behind this one.
            if (item.snapshot->seq <= item.state->lastWritten) continue;
            if (skipOvertaken && items.size() == 1 && item.snapshot->seq < item.state->newestPosted) continue;
            item.state->lastWritten = item.snapshot->seq;
            live.push_back(item);
        }
        if (live.empty()) return true;
        std::string error;
        bool written;
        if (live.size() == 1) {
            written = FileIoUtility::SaveFile(live[0].snapshot->path, live[0].snapshot->bytes, &error);
        } else {
            std::vector<FileIoUtility::FileBytes> files;
            for (const Item& item : live)
                files.push_back({item.snapshot->path, item.snapshot->bytes});
            written = FileIoUtility::SaveFiles(files, &error);
        }
        for (const Item& item : live)
            item.state->Report(written, item.snapshot->path, error);
        return written;
    }

    static void Done(const std::vector<Item>& items) {
        for (const Item& item : items) {
            std::lock_guard guard(item.state->lock);
            --item.state->posted;
            item.state->idle.notify_all();
        }
    }

    // Hands the waiting snapshots of `states` to the worker as one job.
    static void Post(const std::vector<std::shared_ptr<State>>& states) {
        std::vector<Item> items;
        for (const auto& state : states)
            if (std::optional<Item> item = Take(state)) items.push_back(*item);
        if (items.empty()) return;
        engine::WorkQueue::Shared().Post([items] {
            Write(items, true);
            Done(items);
        });
    }
};

namespace {

// The slots with a snapshot waiting to be handed to the worker, in the order they were first saved.
std::vector<std::shared_ptr<SaveSlot::State>>& Waiting() {
    static std::vector<std::shared_ptr<SaveSlot::State>> list;
    return list;
}

// Offers the waiting snapshots to the worker at the end of every frame of the engine it was added to.
class SaveFlushSystem : public engine::EngineSystem {
public:
    int Order() const override { return 1000; }  // after the other systems' frame ends
    void FrameEnd() override { SaveSlot::FlushFrame(); }
};

// True when a running engine will flush at the end of this frame.
bool EnsureFrameFlush() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) return false;
    static std::unique_ptr<SaveFlushSystem> owned;
    static uint64_t ownedRun = 0;
    if (!owned || ownedRun != running->RunId()) {
        owned = std::make_unique<SaveFlushSystem>();
        ownedRun = running->RunId();
        running->AddSystem(owned.get());
    }
    return true;
}

}  // namespace

SaveSlot::SaveSlot() : m_state(std::make_shared<State>()) {}

SaveSlot::~SaveSlot() {
    std::erase(Waiting(), m_state);
    State::Post({m_state});
}

bool SaveSlot::Save(const std::string& path, std::vector<uint8_t> bytes, bool async) {
    State::Snapshot snapshot{0, path, std::move(bytes)};
    if (!async) {
        auto now = std::make_shared<State::Snapshot>(std::move(snapshot));
        {
            std::lock_guard guard(m_state->lock);
            now->seq = ++m_state->taken;
            m_state->waiting.reset();  // overtaken by this one
        }
        return State::Write({State::Item{m_state, now}}, false);
    }
    bool listed;
    {
        std::lock_guard guard(m_state->lock);
        snapshot.seq = ++m_state->taken;
        m_state->waiting = std::move(snapshot);
        listed = m_state->listed;
        m_state->listed = true;
    }
    if (listed) return true;
    if (EnsureFrameFlush()) {
        Waiting().push_back(m_state);
    } else {
        State::Post({m_state});  // no frame to wait for
    }
    return true;
}

bool SaveSlot::SaveText(const std::string& path, const std::string& text, bool async) {
    std::string ascii = FileIoUtility::EncodeAscii(text);
    return Save(path, std::vector<uint8_t>(ascii.begin(), ascii.end()), async);
}

void SaveSlot::WaitSave() {
    if (engine::WorkQueue::Shared().IsWorkerThread()) return;
    auto& list = Waiting();
    if (std::find(list.begin(), list.end(), m_state) != list.end()) {
        std::erase(list, m_state);
        State::Post({m_state});
    }
    {
        std::unique_lock guard(m_state->lock);
        m_state->idle.wait(guard, [this] { return m_state->posted == 0; });
    }
    std::lock_guard write(m_state->writeLock);  // a write on another thread now
}

bool SaveSlot::IsFailing() const {
    std::lock_guard guard(m_state->lock);
    return m_state->failing;
}

bool SaveSlot::IsAnySaveFailing() {
    return State::s_failingSlots > 0;
}

uint64_t SaveSlot::WriteCount() const {
    std::lock_guard guard(m_state->lock);
    return m_state->writes;
}

namespace {
std::function<bool()>& Checkpoint() {
    static std::function<bool()> checkpoint;
    return checkpoint;
}
}  // namespace

void SaveSlot::SetCheckpoint(std::function<bool()> checkpoint) {
    Checkpoint() = std::move(checkpoint);
    if (Checkpoint()) EnsureFrameFlush();
}

void SaveSlot::FlushFrame() {
    if (const std::function<bool()>& checkpoint = Checkpoint(); checkpoint && checkpoint()) return;
    static double nextFlush = 0;
    static uint64_t run = 0;
    engine::Engine* running = engine::Engine::Current();
    double now = engine::Time::RealtimeSinceStartup();
    if (running && running->RunId() != run) {
        run = running->RunId();  // a new engine's clock starts again from 0
        nextFlush = 0;
    }
    if (Waiting().empty() || now < nextFlush) return;
    nextFlush = now + SAVE_INTERVAL;
    std::vector<std::shared_ptr<State>> list;
    list.swap(Waiting());
    State::Post(list);  // one batch: the files land together or not at all
}

bool SaveSlot::FlushNow() {
    std::vector<std::shared_ptr<State>> list;
    list.swap(Waiting());
    std::vector<State::Item> items;
    for (const auto& state : list)
        if (std::optional<State::Item> item = State::Take(state)) items.push_back(*item);
    bool written = State::Write(items, false);
    State::Done(items);
    return written;
}

}  // namespace TavrelGame
