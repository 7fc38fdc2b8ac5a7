/*
 * Runs routines as entries in a list, driving each body from one wait to the next. Start runs a
 * new routine at once up to its first wait. Three resume passes then walk the list, and each
 * advances the entries whose wait has ended in that phase. A routine that waits on a nested one is
 * left out of the walk until the nested one ends and resumes it directly. Ending only marks an
 * entry; Compact frees it once no walk or routine body is active, which m_walking counts.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/time/AsyncOperation.h"
#include "engine/time/Time.h"

namespace engine {

struct RoutineScheduler::Entry {
    uint64_t id = 0;
    Routine routine;
    Ref<Component> owner;
    Wait wait;
    uint64_t yieldFrame = 0;
    uint64_t yieldFixedStep = 0;
    double until = 0;
    uint64_t parent = 0;  // the routine waiting for this one to end
    uint64_t child = 0;   // the nested routine this one waits for
    bool finished = false;
    bool running = false;
};

namespace {
// Slack for clock comparisons: a wait until 2.5 ends at 2.4999995 instead of costing another frame
// to rounding.
constexpr double TIME_EPSILON = 1e-6;
}

// Defined here, where Entry is complete, because deleting through unique_ptr<Entry> needs the full
// type.
RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

// The body runs before the handle is returned, so a routine without waits has already finished by
// then. Entries are held by pointer, so m_byId and references stay valid when m_entries grows.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->routine = std::move(routine);
    entry->owner = owner;
    Entry* e = entry.get();
    m_entries.push_back(std::move(entry));
    m_byId[e->id] = e;
    Advance(*e);
    return {e->id};
}

// Runs the body to its next wait, then records the frame, step and clock that Ready compares
// against. When the body has ended, Finish may go on to advance the parent in the same call.
void RoutineScheduler::Advance(Entry& e) {
    e.running = true;
    ++m_walking;  // nothing is compacted while a routine body runs
    bool more = e.routine.MoveNext();
    --m_walking;
    e.running = false;
    if (e.finished) return;  // stopped from inside its own body
    if (!more) {
        Finish(e);
        return;
    }
    e.wait = e.routine.TakeCurrent();
    const TimeState& t = Time::State();
    e.yieldFrame = t.frameCount;
    e.yieldFixedStep = m_fixedSteps;
    switch (e.wait.GetKind()) {
        case Wait::Kind::Seconds:
            e.until = Time::GetTime() + e.wait.GetSeconds();
            break;
        case Wait::Kind::RealSeconds:
            e.until = t.realtimeSinceStartup + e.wait.GetSeconds();
            break;
        case Wait::Kind::Nested: {
            std::unique_ptr<Routine> nested = e.wait.TakeNested();
            if (!nested || !nested->IsValid()) {
                e.wait = Wait::Frame();
                break;
            }
            auto child = std::make_unique<Entry>();
            child->id = m_nextId++;
            child->routine = std::move(*nested);
            // Sharing the owner lets StopAll reach the nested routine together with its parent.
            child->owner = e.owner;
            child->parent = e.id;
            Entry* c = child.get();
            // Must be set before the child runs: Finish resumes the parent only if parent.child
            // matches the ending id.
            e.child = c->id;
            m_entries.push_back(std::move(child));
            m_byId[c->id] = c;
            Advance(*c);  // may end at once and resume `e` from Finish
            break;
        }
        default:
            break;
    }
}

void RoutineScheduler::Finish(Entry& e) {
    e.finished = true;
    if (e.parent == 0) return;
    // The parent is looked up by id, not kept as a pointer, since its entry may have been freed.
    auto it = m_byId.find(e.parent);
    if (it == m_byId.end()) return;
    Entry& parent = *it->second;
    if (parent.finished || parent.child != e.id) return;
    // Cleared before Advance, because the parent may start another nested routine there and its
    // new id must survive.
    parent.child = 0;
    Advance(parent);  // a nested routine's end resumes its parent at once
}

bool RoutineScheduler::Ready(Entry& e, Phase phase) const {
    const TimeState& t = Time::State();
    Wait::Kind kind = e.wait.GetKind();
    // Resume raises m_fixedSteps before the walk, so a wait made at step 5 ends in the walk that
    // counts 6.
    if (phase == Phase::Fixed) return kind == Wait::Kind::FixedStep && m_fixedSteps > e.yieldFixedStep;
    if (phase == Phase::EndOfFrame) return kind == Wait::Kind::EndOfFrame;
    if (kind == Wait::Kind::FixedStep || kind == Wait::Kind::EndOfFrame) return false;
    // No wait handled below ends in the frame it was made, not even one of zero seconds or a
    // condition that already holds.
    if (t.frameCount <= e.yieldFrame) return false;
    switch (kind) {
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::Seconds:
            return t.time + TIME_EPSILON >= e.until;
        case Wait::Kind::RealSeconds:
            return t.realtimeSinceStartup + TIME_EPSILON >= e.until;
        case Wait::Kind::Until:
            // A missing condition counts as met, so the routine goes on instead of hanging.
            return !e.wait.GetCondition() || e.wait.GetCondition()();
        case Wait::Kind::While:
            return !e.wait.GetCondition() || !e.wait.GetCondition()();
        case Wait::Kind::Handle:
            // An id that is no longer known also counts as ended.
            return !IsRunning(e.wait.GetHandle());
        case Wait::Kind::Async:
            return !e.wait.GetAsync() || e.wait.GetAsync()->IsDone();
        case Wait::Kind::Nested:
            return e.child == 0;
        default:
            return true;
    }
}

void RoutineScheduler::Resume(Phase phase) {
    if (phase == Phase::Fixed) ++m_fixedSteps;
    ++m_walking;
    size_t count = m_entries.size();  // routines started during this walk wait for the next
    for (size_t i = 0; i < count; ++i) {
        // Taken as a plain pointer because Advance can grow m_entries and move its slots.
        Entry* e = m_entries[i].get();
        if (e->finished || e->running || e->child != 0) continue;
        if (!e->owner) {
            e->finished = true;  // its component is gone
            continue;
        }
        if (Ready(*e, phase)) Advance(*e);
    }
    --m_walking;
    Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    Resume(Phase::Fixed);
}
void RoutineScheduler::ResumeFrame() {
    Resume(Phase::Frame);
}
void RoutineScheduler::ResumeEndOfFrame() {
    Resume(Phase::EndOfFrame);
}

// Stops the nested chain too. From inside a routine body this only marks entries, as freeing a
// running frame would destroy it under its own code.
void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = m_byId.find(handle.id);
    if (it == m_byId.end()) return;
    Entry* e = it->second;
    if (e->finished) return;
    e->finished = true;
    if (e->child) Stop({e->child});
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : m_entries)
        if (!e->finished && e->owner.Get() == owner) e->finished = true;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = m_byId.find(handle.id);
    return it != m_byId.end() && !it->second->finished;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e->finished; }));
}

void RoutineScheduler::Compact() {
    if (m_walking > 0) return;
    // Ending a routine destroys its frame, whose locals may start or stop routines: collect first.
    std::vector<std::unique_ptr<Entry>> done;
    size_t out = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->finished) {
            // The id goes before the frame is destroyed, so locals that ask about this routine
            // find it not running.
            m_byId.erase(m_entries[i]->id);
            done.push_back(std::move(m_entries[i]));
        } else {
            if (out != i) m_entries[out] = std::move(m_entries[i]);
            ++out;
        }
    }
    m_entries.resize(out);
    // Keeps a Stop made by a destructor from compacting again; what it marks stays until the next
    // Compact.
    ++m_walking;
    done.clear();
    --m_walking;
}

}  // namespace engine
