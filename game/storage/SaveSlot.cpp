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

    std::mutex writeLock;  // one write of the file at a time
    std::mutex lock;       // guards everything below
    std::condition_variable idle;
    uint64_t taken = 0;               // snapshots taken, on the main thread
    uint64_t lastWritten = 0;         // the newest snapshot on the disk (or tried)
    std::optional<Snapshot> waiting;  // saved, not yet handed to the worker
    uint64_t newestPosted = 0;
    int posted = 0;  // worker jobs not yet finished
    uint64_t writes = 0;
    bool failing = false;  // the last write of this file failed
    bool listed = false;   // in Waiting()

    // Writes the snapshot unless a newer one got there first; false when the write failed.
    bool Write(const Snapshot& snapshot) {
        std::lock_guard write(writeLock);
        {
            std::lock_guard guard(lock);
            if (snapshot.seq <= lastWritten) return true;
            lastWritten = snapshot.seq;
        }
        std::string error;
        bool written = FileIoUtility::SaveFile(snapshot.path, snapshot.bytes, &error);
        std::lock_guard guard(lock);
        if (written) ++writes;
        // One line when saving this file starts failing and one when it works again, not one a save.
        if (!written && !failing) {
            failing = true;
            ++s_failingSlots;
            engine::Log::Error(
                engine::Str("cannot save ", snapshot.path, " (", error, "); progress is not being saved"));
        } else if (written && failing) {
            failing = false;
            --s_failingSlots;
            engine::Log::Info(engine::Str("saving ", snapshot.path, " works again"));
        }
        return written;
    }

    ~State() {
        if (failing) --s_failingSlots;
    }

    static inline std::atomic<int> s_failingSlots = 0;

    // Hands the waiting snapshot to the worker. A job whose snapshot a newer
    // job behind it overtakes writes nothing.
    static void Post(const std::shared_ptr<State>& state) {
        auto snapshot = std::make_shared<Snapshot>();
        {
            std::lock_guard guard(state->lock);
            state->listed = false;
            if (!state->waiting) return;
            *snapshot = std::move(*state->waiting);
            state->waiting.reset();
            state->newestPosted = snapshot->seq;
            ++state->posted;
        }
        engine::WorkQueue::Shared().Post([state, snapshot] {
            bool overtaken;
            {
                std::lock_guard guard(state->lock);
                overtaken = snapshot->seq < state->newestPosted;
            }
            if (!overtaken) state->Write(*snapshot);
            std::lock_guard guard(state->lock);
            --state->posted;
            state->idle.notify_all();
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
    State::Post(m_state);
}

bool SaveSlot::Save(const std::string& path, std::vector<uint8_t> bytes, bool async) {
    State::Snapshot snapshot{0, path, std::move(bytes)};
    if (!async) {
        {
            std::lock_guard guard(m_state->lock);
            snapshot.seq = ++m_state->taken;
            m_state->waiting.reset();  // overtaken by this one
        }
        return m_state->Write(snapshot);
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
        State::Post(m_state);  // no frame to wait for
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
        State::Post(m_state);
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
std::function<void()>& Checkpoint() {
    static std::function<void()> checkpoint;
    return checkpoint;
}
}  // namespace

void SaveSlot::SetCheckpoint(std::function<void()> checkpoint) {
    Checkpoint() = std::move(checkpoint);
    if (Checkpoint()) EnsureFrameFlush();
}

void SaveSlot::FlushFrame() {
    if (const std::function<void()>& checkpoint = Checkpoint()) checkpoint();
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
    for (const auto& state : list)
        State::Post(state);
}

}  // namespace TavrelGame
