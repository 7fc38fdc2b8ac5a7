/*
 * Runs the tweens: each record is animated from its start to its end, with delays, cycles, easing
 * and callbacks. A record taken from the pool by Spawn sits in the list of one clock; Advance
 * walks that list and hands each running record to Step, which starts it after its delay and lets
 * Progress turn time into a share of the cycle, Apply turn that into a value and Set write it.
 * Callbacks may kill, start or move tweens at these points, so the code checks a record's id and
 * state again after a callback before it goes on with it. Ending a tween only marks its record
 * dead; Compact returns it to the pool once no pass is walking the lists.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Never destroyed, so that systems torn down late at exit can still sign off.
std::vector<const TweenSystem*>& LiveSystems() {
    static auto* systems = new std::vector<const TweenSystem*>();
    return *systems;
}

// Ids are unique across systems, so a handle never matches a later tween.
uint64_t g_nextId = 1;

// Above this many cycles in one frame an endless tween skips the rest of the cycles.
constexpr int MAX_CYCLES_PER_STEP = 1000;
// Frame times do not add up to whole seconds exactly; a tween this close to its end has ended.
constexpr double TIME_EPSILON = 1e-6;

Vector4 Add(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Vector4 Sub(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
Vector4 Mul(const Vector4& a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
Vector3 V3(const Vector4& v) {
    return {v.x, v.y, v.z};
}
Vector4 V4(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}
Quaternion Q(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}
Vector4 V4(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

// The kind decides how many of the four floats count towards the length. Euler changes are
// measured in angles, so a turn of (0, 90, 0) has length 90, and colours include their alpha.
float Magnitude(const Vector4& v, TweenValueKind kind) {
    switch (kind) {
        case TweenValueKind::Float:
            return std::fabs(v.x);
        case TweenValueKind::Vector2:
            return std::sqrt(v.x * v.x + v.y * v.y);
        case TweenValueKind::Vector3:
        case TweenValueKind::Euler:
            return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        default:
            return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
    }
}

bool IsEulerProperty(TweenProperty p) {
    return p == TweenProperty::EulerAngles || p == TweenProperty::LocalEulerAngles;
}

// Rest, then `vibrato` turning points of shrinking size on alternating sides
// (a swing back is `elasticity` times the swing before it), then rest again;
// each stretch eases in and out, so the value comes to rest exactly at 1.
float PunchShape(float share, int vibrato, float elasticity) {
    const int n = std::max(1, vibrato);
    // With n turning points there are n + 1 stretches. For vibrato 3 and elasticity 0.5 the points
    // are 1, -0.5 and 0.33, and a share of 0.25 gives s = 1, which is exactly the first peak.
    const int segments = n + 1;
    float s = Mathf::Clamp01(share) * static_cast<float>(segments);
    // At share 1, s equals n + 1; the cap keeps k on the last stretch with u = 1, which ends on
    // the rest value 0.
    int k = std::min(static_cast<int>(s), n);
    float u = s - static_cast<float>(k);
    auto point = [&](int j) -> float {
        if (j < 0 || j >= n) return 0.0f;
        if (j % 2 == 0) return 1.0f - static_cast<float>(j) / static_cast<float>(n);
        return -elasticity * (1.0f - static_cast<float>(j - 1) / static_cast<float>(n));
    };
    float a = point(k - 1), b = point(k);
    // Half a cosine wave has no slope at either end, so neighbouring stretches meet without a kink
    // at the turning points.
    float w = (1.0f - std::cos(u * Mathf::PI)) * 0.5f;
    return a + (b - a) * w;
}

}  // namespace

// --- life ---

TweenSystem::TweenSystem() {
    LiveSystems().push_back(this);
}

TweenSystem::~TweenSystem() {
    // Signed off first, so IsLive already denies this system while the engine removes it.
    std::erase(LiveSystems(), this);
    if (Engine* e = Engine::Current()) e->RemoveSystem(this);
}

// Compares addresses only and never looks inside `system`, so it can be asked about a pointer
// whose system has been destroyed.
bool TweenSystem::IsLive(const TweenSystem* system) {
    if (!system) return false;
    for (const TweenSystem* s : LiveSystems())
        if (s == system) return true;
    return false;
}

// Returns the system already registered with the engine, or registers one owned by this function.
// The owned one is kept for as long as the engine's run id stays the same; a new run gets a new
// system, and the tweens of the old one go with it.
TweenSystem& EnsureTweenSystem(Engine& engine) {
    if (TweenSystem* s = engine.FindSystem<TweenSystem>()) return *s;
    LiveSystems();  // made before `owned`, so it outlives it
    static std::unique_ptr<TweenSystem> owned;
    static uint64_t ownedRun = 0;
    if (!owned || ownedRun != engine.RunId()) {
        owned.reset();  // it served an engine that has gone
        owned = std::make_unique<TweenSystem>();
        ownedRun = engine.RunId();
    }
    engine.AddSystem(owned.get());
    return *owned;
}

// --- the pool ---

void TweenSystem::Grow() {
    // Each chunk is its own allocation, so growing the pool never moves a record. That is why a
    // TweenRecord reference stays good across a callback that starts more tweens.
    m_chunks.push_back(std::make_unique<TweenRecord[]>(CHUNK));
}

// Rounds up to whole chunks. A record appears at most once in each clock list, so this capacity
// lets the lists and the free list take that many tweens without allocating again.
void TweenSystem::Reserve(size_t count) {
    while (m_chunks.size() * CHUNK < count)
        Grow();
    m_free.reserve(m_chunks.size() * CHUNK);
    for (auto& list : m_lists)
        list.reserve(m_chunks.size() * CHUNK);
}

Tween TweenSystem::Spawn(TweenRecord*& record) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        // Indices are handed out in order, so the pool is full exactly when m_count reaches the
        // chunks' total; the new chunk must exist before At(index) is used.
        if (m_count == m_chunks.size() * CHUNK) Grow();
        index = m_count++;
    }
    TweenRecord& r = At(index);
    // Back to the defaults, keeping the point lists' storage for the next path or shake.
    std::vector<Vector3> points = std::move(r.points);
    std::vector<float> lengths = std::move(r.lengths);
    // The record may still stand in the list of a clock it left earlier. Without the saved bits it
    // would be pushed there a second time and then step twice per frame.
    uint8_t listed = r.listed;
    r = TweenRecord();
    points.clear();
    lengths.clear();
    r.points = std::move(points);
    r.lengths = std::move(lengths);
    r.listed = listed;

    r.id = g_nextId++;
    r.state = TweenState::Alive;
    // Every tween begins on the normal clock; SetUpdate moves it afterwards.
    const uint8_t bit = 1u << static_cast<int>(UpdateType::Normal);
    if (!(r.listed & bit)) {
        r.listed |= bit;
        m_lists[static_cast<int>(UpdateType::Normal)].push_back(index);
    }
    record = &r;
    return Tween(this, index, r.id);
}

TweenRecord* TweenSystem::Resolve(uint32_t index, uint64_t id) const {
    // Id 0 is refused first because free and dead records carry it too, so an empty handle would
    // otherwise match one of them.
    if (id == 0 || index >= m_count) return nullptr;
    TweenRecord& r = At(index);
    return r.id == id ? &r : nullptr;
}

void TweenSystem::SetUpdate(uint32_t index, UpdateType type) {
    TweenRecord& r = At(index);
    if (r.update == type) return;
    // The old list keeps its entry until it is compacted; until then Advance passes over it
    // because r.update no longer matches. Removing it here could shift entries under a running
    // pass.
    m_dirty[static_cast<int>(r.update)] = true;
    r.update = type;
    const uint8_t bit = 1u << static_cast<int>(type);
    // A tween that moves away and back before the compaction still has its bit set, so it gets no
    // second entry.
    if (!(r.listed & bit)) {
        r.listed |= bit;
        m_lists[static_cast<int>(type)].push_back(index);
    }
}

// Drops stale entries from one clock's list in place, keeping the order of the rest, and frees the
// dead records. Must not run while Advance is walking a list, since entries shift down.
void TweenSystem::Compact(UpdateType type) {
    const int li = static_cast<int>(type);
    auto& list = m_lists[li];
    const uint8_t bit = 1u << li;
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        uint32_t index = list[i];
        TweenRecord& r = At(index);
        // Tested before the state, so only the list a record currently belongs to can free it and
        // its index enters m_free once.
        if (r.update != type) {
            r.listed &= ~bit;  // moved to another clock, or free
            continue;
        }
        if (r.state == TweenState::Dead) {
            r.listed &= ~bit;
            r.state = TweenState::Free;
            r.update = UpdateType::Normal;
            // Let go of whatever the callbacks hold now rather than at reuse.
            r.getter.Reset();
            r.setter.Reset();
            r.onStart.Reset();
            r.onUpdate.Reset();
            r.onStepComplete.Reset();
            r.onComplete.Reset();
            r.onKill.Reset();
            r.node.Reset();
            r.link.Reset();
            m_free.push_back(index);
            continue;
        }
        // Happens on the normal list: a tween that left this clock died and was freed by its later
        // list, which set its update back to Normal while the old entry here was still waiting.
        if (r.state == TweenState::Free) {
            r.listed &= ~bit;
            continue;
        }
        list[out++] = index;
    }
    list.resize(out);
    m_dirty[li] = false;
}

// Scans every record used so far. Paused and delayed tweens count, as do those still running their
// completion callbacks.
size_t TweenSystem::ActiveCount() const {
    size_t n = 0;
    for (uint32_t i = 0; i < m_count; ++i)
        if (At(i).IsAlive()) ++n;
    return n;
}

void TweenSystem::SetRandomSeed(uint64_t seed) {
    // The generator can never leave a state of 0 and would return 0 for ever, so a seed of 0 is
    // replaced by a fixed one.
    m_random = seed ? seed : 0x9E3779B97F4A7C15ull;
}

float TweenSystem::Random01() {
    // xorshift64*: small, fast and the same on every platform.
    m_random ^= m_random >> 12;
    m_random ^= m_random << 25;
    m_random ^= m_random >> 27;
    uint64_t x = m_random * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1): the largest is 16777215 /
    // 16777216 and never rounds up to 1.
    return static_cast<float>(x >> 40) / static_cast<float>(1u << 24);
}

// --- the clocks ---

void TweenSystem::Animate() {
    // The normal clock goes first, so where tweens of both clocks write the same property, the
    // unscaled one has the last word in the frame.
    Advance(UpdateType::Normal, Time::DeltaTime());
    Advance(UpdateType::Unscaled, Time::UnscaledDeltaTime());
    // Physics steps stand still at time scale 0; ended fixed-step tweens still go back to the pool.
    if (m_dirty[static_cast<int>(UpdateType::Fixed)] && !m_advancing) Compact(UpdateType::Fixed);
}

void TweenSystem::FixedStep(float dt) {
    Advance(UpdateType::Fixed, dt);
}

void TweenSystem::Advance(UpdateType type, float dt) {
    // A nested pass could step a tween that is in the middle of its own step, or compact the list
    // the outer pass is walking.
    if (m_advancing) {
        Log::Error("tweens cannot be advanced from inside a tween callback");
        return;
    }
    if (dt < 0) dt = 0;
    m_advancing = true;
    // Entries are read by index on each turn, since a callback that starts a tween may make this
    // vector reallocate.
    auto& list = m_lists[static_cast<int>(type)];
    // Tweens made by callbacks during this pass join the list's end and first move next time.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = At(list[i]);
        if (r.update != type || r.state != TweenState::Alive || r.paused) continue;
        Step(r, dt);
    }
    m_advancing = false;
    // Compaction waits until the walk is over, so records killed during the pass keep their slot,
    // and their index is not given out, until here.
    if (m_dirty[static_cast<int>(type)]) Compact(type);
}

// Fetches the node to write to and reports whether the tween may go on. A custom tween needs no
// node. The `linked` flag tells a link that was never set from one whose object is gone, as both
// give null.
bool TweenSystem::Resolve(TweenRecord& r, Node*& node) const {
    node = nullptr;
    if (r.property != TweenProperty::Custom) {
        node = r.node.Get();
        if (!node) return false;
    }
    if (r.linked && !r.link.Get()) return false;
    return true;
}

void TweenSystem::Step(TweenRecord& r, float dt) {
    Node* node;
    if (!Resolve(r, node)) {
        QuietKill(r);
        return;
    }
    const uint64_t id = r.id;
    if (!r.started) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay - TIME_EPSILON) return;
        // The part of the frame beyond the delay is played at once. With a delay of 0.5 and frames
        // of 0.2, the third frame reaches 0.6 and the tween starts 0.1 in.
        dt = static_cast<float>(std::max(0.0, r.delayElapsed - r.delay));
        if (!Startup(r, node)) return;
        if (r.onStart) {
            r.onStart();
            // The callback may have killed or completed this tween, which clears the id, or
            // destroyed the node, which is why the node is fetched again below.
            if (r.id != id || r.state != TweenState::Alive) return;
            if (!Resolve(r, node)) {
                QuietKill(r);
                return;
            }
        }
        // Paused by its own OnStart: the rest of this frame's time is dropped, and the tween goes
        // on from position 0 when played, without a second OnStart.
        if (r.paused) return;
    }
    r.position += dt;
    Progress(r, node);
}

// Reads the start value and fixes everything that depends on it: the absolute end, the change, and
// the duration of a speed-based tween. It must run once only, because a relative end is replaced
// by an absolute one.
bool TweenSystem::Startup(TweenRecord& r, Node* node) {
    r.started = true;
    float distance = 0;
    switch (r.kind) {
        case TweenKind::Value: {
            r.start = Get(r, node);
            if (r.valueKind == TweenValueKind::Quaternion) {
                Quaternion s = Q(r.start), e = Q(r.end);
                // The offset is multiplied on the right, so it turns about the axes of the start
                // rotation.
                if (r.relative) e = (s * e).Normalized();
                r.end = V4(e);
                distance = Quaternion::Angle(s, e);
            } else if (r.valueKind == TweenValueKind::Euler) {
                if (r.relative) {
                    // A relative turn is taken as given, whatever the rotate mode, so an offset of
                    // 720 makes two full turns.
                    r.change = r.end;
                } else if (r.rotateMode == RotateMode::Shortest) {
                    r.change = {Mathf::DeltaAngle(r.start.x, r.end.x), Mathf::DeltaAngle(r.start.y, r.end.y),
                                Mathf::DeltaAngle(r.start.z, r.end.z), 0};
                } else {
                    r.change = Sub(r.end, r.start);
                }
                // The end is rebuilt from the change and may leave the 0 to 360 range: from 10 to
                // 350 by the shorter way the change is -20 and the end -10.
                r.end = Add(r.start, r.change);
                distance = Magnitude(r.change, r.valueKind);
            } else {
                // From here on the end is absolute: a start of 2 with an offset of 3 gives end 5
                // and change 3.
                if (r.relative) r.end = Add(r.start, r.end);
                r.change = Sub(r.end, r.start);
                distance = Magnitude(r.change, r.valueKind);
            }
            break;
        }
        case TweenKind::Punch:
            r.start = Get(r, node);
            // Rotations come back to the very rotation they left, not to a rebuilt one.
            if (IsEulerProperty(r.property))
                r.change = V4(r.property == TweenProperty::EulerAngles ? node->GetRotation()
                                                                       : node->GetLocalRotation());
            distance = Magnitude(r.end, r.valueKind);
            break;
        case TweenKind::Shake:
            r.start = Get(r, node);
            // For Euler shakes and punches `change` holds the rest rotation as a quaternion, not a
            // difference; Apply multiplies the offset onto it.
            if (IsEulerProperty(r.property))
                r.change = V4(r.property == TweenProperty::EulerAngles ? node->GetRotation()
                                                                       : node->GetLocalRotation());
            GenerateShake(r);
            distance = Magnitude(r.end, r.valueKind);
            break;
        case TweenKind::Path:
            r.start = Get(r, node);
            distance = r.pathLength;
            break;
    }
    // Until now the duration held the speed: a distance of 10 at speed 4 becomes 2.5 seconds. A
    // speed that is not positive gives 0, which Progress treats as a tween of no length.
    if (r.speedBased) r.duration = r.duration > 0 ? distance / r.duration : 0;
    // Shakes are laid out for their duration, which is only known now for speed-based ones.
    if (r.kind == TweenKind::Shake && r.speedBased) GenerateShake(r);
    return true;
}

// Fills r.points with n offsets between two zeros, so the shake leaves from rest and returns to
// it. Apply spreads the n + 1 stretches evenly over the cycle.
void TweenSystem::GenerateShake(TweenRecord& r) {
    // The vibrato counts offsets per second, rounded, with at least two: 10 over 0.52 seconds
    // gives 5.
    const int n = std::max(2, static_cast<int>(static_cast<float>(r.vibrato) * r.duration + 0.5f));
    const Vector3 strength = V3(r.end);
    const bool line = r.valueKind == TweenValueKind::Float;
    // A Vector3 shake without z strength is drawn in the plane, so that no part of a direction is
    // lost to an axis that cannot move.
    const bool planar = !line && (r.valueKind == TweenValueKind::Vector2 || strength.z == 0.0f);
    const float spread = std::clamp(r.randomness, 0.0f, 180.0f);
    auto draw = [&](float lo, float hi) { return lo + (hi - lo) * Random01(); };

    r.points.clear();
    r.points.push_back(Vector3::Zero());
    Vector3 dir;
    float angle = draw(0.0f, 360.0f);
    for (int k = 1; k <= n; ++k) {
        if (line) {
            // On a line the direction can only alternate; randomness shrinks the swing instead, at
            // a spread of 180 down to no less than half.
            dir = {k % 2 == 1 ? 1.0f : -1.0f, 0, 0};
            if (spread > 0) dir.x *= 1.0f - 0.5f * Random01() * spread / 180.0f;
        } else if (planar) {
            // Each offset points back across rest, off by up to `spread` degrees; with a spread of
            // 0 the shake stays on one line.
            if (k > 1) angle += 180.0f + draw(-spread, spread);
            dir = {std::cos(angle * Mathf::DEG2RAD), std::sin(angle * Mathf::DEG2RAD), 0};
        } else if (k == 1) {
            // A direction drawn evenly over the sphere.
            float z = draw(-1.0f, 1.0f), a = draw(0.0f, 2.0f * Mathf::PI), s = std::sqrt(1.0f - z * z);
            dir = {s * std::cos(a), s * std::sin(a), z};
        } else {
            // Back the other way, turned by up to `randomness` degrees about a random axis across it.
            Vector3 back = -dir;
            Vector3 axis;
            // A random vector nearly parallel to `back` gives a cross product close to zero, which
            // is no usable axis, so it is drawn again. The lines below make sure there is an axis
            // even if all tries fail: when `back` runs along Up, Right lies across it.
            for (int tries = 0; tries < 8 && axis.SqrMagnitude() < 1e-6f; ++tries)
                axis = Vector3::Cross(back, {draw(-1, 1), draw(-1, 1), draw(-1, 1)});
            if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(back, Vector3::Up());
            if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Right();
            dir = (Quaternion::AngleAxis(draw(-spread, spread), axis) * back).Normalized();
        }
        // Fades in even steps: for n = 5 the offsets are scaled by 1, 0.8, 0.6, 0.4 and 0.2.
        float envelope = r.fadeOut ? static_cast<float>(n - k + 1) / static_cast<float>(n) : 1.0f;
        r.points.push_back(Vector3::Scale(dir, strength) * envelope);
    }
    r.points.push_back(Vector3::Zero());
}

void TweenSystem::Progress(TweenRecord& r, Node* node) {
    const uint64_t id = r.id;
    const double d = r.duration;
    // Index of the final cycle, which is left to Finish. For endless tweens it is -1 and the tests
    // on r.loops keep it from being used.
    const int lastCycle = r.loops < 0 ? -1 : r.loops - 1;
    if (d <= 0) {
        if (r.loops >= 0) {
            // The skipped cycles run no callbacks; they are only counted, and incremental ones
            // shifted, so that Finish writes the end of the last cycle.
            while (r.completedLoops < lastCycle) {
                ++r.completedLoops;
                if (r.loopType == LoopType::Incremental) Increment(r);
            }
            Finish(r, node);
            return;
        }
        // An endless tween of no length ends one cycle a frame rather than spinning.
        r.position = 0;
        Apply(r, node, r.completedLoops, 1.0f);
        if (r.onUpdate) {
            r.onUpdate();
            if (r.id != id || r.state != TweenState::Alive) return;
        }
        ++r.completedLoops;
        if (r.loopType == LoopType::Incremental) Increment(r);
        if (r.onStepComplete) r.onStepComplete();
        return;
    }
    int cycles = 0;
    // Catches up on cycles that ended within this frame. With cycles of 1 second and a position of
    // 2.5, an endless tween writes two cycle ends, runs OnStepComplete after each, and goes on at
    // 0.5.
    while (r.position >= d - TIME_EPSILON && (r.loops < 0 || r.completedLoops < lastCycle)) {
        if (r.loops < 0 && ++cycles > MAX_CYCLES_PER_STEP) {
            // Keeps only the part of a cycle left over; the cycles skipped this way are not added
            // to completedLoops.
            r.position = std::fmod(r.position, d);
            break;
        }
        Apply(r, node, r.completedLoops, 1.0f);
        // Within the epsilon the position may still be just short of d, so the difference is kept
        // from going below 0.
        r.position = std::max(0.0, r.position - d);
        ++r.completedLoops;
        if (r.loopType == LoopType::Incremental) Increment(r);
        if (r.onStepComplete) {
            r.onStepComplete();
            if (r.id != id || r.state != TweenState::Alive) return;
            // OnStepComplete may have destroyed the node or the linked object, and the next write
            // needs a node that still exists.
            if (!Resolve(r, node)) {
                QuietKill(r);
                return;
            }
        }
    }
    if (r.loops >= 0 && r.completedLoops >= lastCycle && r.position >= d - TIME_EPSILON) {
        Finish(r, node);
        return;
    }
    Apply(r, node, r.completedLoops, static_cast<float>(r.position / d));
    // Nothing touches the record after this call, so no check is needed if the callback ends the
    // tween.
    if (r.onUpdate) r.onUpdate();
}

void TweenSystem::Finish(TweenRecord& r, Node* node) {
    const uint64_t id = r.id;
    r.position = r.duration;
    Apply(r, node, r.completedLoops, 1.0f);
    // Set only after Apply, which needs the index of the last cycle: with two yoyo cycles that
    // index is 1, an odd one, so the tween rests at its start value.
    r.completedLoops = r.loops;
    // While Completing, the tween still has its id, so its handle works in the callbacks, but
    // Advance skips it and a second completion is refused. A plain kill still works, hence the
    // checks for Dead below.
    r.state = TweenState::Completing;
    if (r.onUpdate) {
        r.onUpdate();
        if (r.id != id || r.state == TweenState::Dead) return;
    }
    if (r.onStepComplete) {
        r.onStepComplete();
        if (r.id != id || r.state == TweenState::Dead) return;
    }
    if (r.onComplete) {
        r.onComplete();
        if (r.id != id || r.state == TweenState::Dead) return;
    }
    KillRecord(r);
}

// Moves start and end on by one cycle, called after completedLoops has been raised. A tween from 0
// to 10 next runs from 10 to 20; `change` stays the same.
void TweenSystem::Increment(TweenRecord& r) {
    if (r.kind != TweenKind::Value) return;  // punches, shakes and paths repeat in place
    if (r.valueKind == TweenValueKind::Quaternion) {
        Quaternion s = Q(r.start), e = Q(r.end);
        // The rotation that leads from start to end. Applied to the end again it gives the next
        // one: 0 to 30 degrees about an axis is followed by 30 to 60.
        Quaternion step = e * s.Inverse();
        r.start = r.end;
        r.end = V4((step * e).Normalized());
        return;
    }
    r.start = Add(r.start, r.change);
    r.end = Add(r.end, r.change);
}

// Turns the share of a cycle into a value and writes it. `cycle` matters only for yoyo, where odd
// cycles run backwards.
void TweenSystem::Apply(TweenRecord& r, Node* node, int cycle, float share) {
    float t = share;
    // Time is mirrored before easing, so the way back retraces the same curve: a share of 0.25 in
    // cycle 1 reads the curve at 0.75.
    if (r.loopType == LoopType::Yoyo && (cycle & 1)) t = 1.0f - share;
    const float e = Easing::Evaluate(r.ease, t, r.overshoot);
    Vector4 v;
    switch (r.kind) {
        case TweenKind::Value:
            if (r.valueKind == TweenValueKind::Quaternion) {
                // Unclamped because some eases go past 1 or below 0, and the value must overshoot
                // with them.
                v = V4(Quaternion::SlerpUnclamped(Q(r.start), Q(r.end), e));
            } else {
                v = Add(r.start, Mul(r.change, e));
            }
            break;
        case TweenKind::Punch:
        case TweenKind::Shake: {
            Vector4 offset;
            if (r.kind == TweenKind::Punch) {
                offset = Mul(r.end, PunchShape(e, r.vibrato, r.elasticity));
            } else {
                const int segments = static_cast<int>(r.points.size()) - 1;
                float s = Mathf::Clamp01(e) * static_cast<float>(segments);
                // At e = 1, s equals the number of stretches; the cap keeps points[k + 1] inside
                // the list and lands on the last zero.
                int k = std::min(static_cast<int>(s), segments - 1);
                offset = V4(Vector3::LerpUnclamped(r.points[k], r.points[k + 1], s - static_cast<float>(k)));
            }
            if (IsEulerProperty(r.property)) {
                // The offset is applied on top of the stored rest rotation, so a zero offset gives
                // back exactly that rotation. This branch writes for itself and returns before
                // snapping.
                Quaternion q = Q(r.change) * Quaternion::Euler(V3(offset));
                if (r.property == TweenProperty::EulerAngles) {
                    node->SetRotation(q);
                } else {
                    node->SetLocalRotation(q);
                }
                return;
            }
            v = Add(r.start, offset);
            break;
        }
        case TweenKind::Path: {
            const auto& p = r.points;
            const auto& len = r.lengths;
            // Clamped, so an ease that overshoots stops at the ends of the path. With lengths 0,
            // 3, 7 and e = 0.5, s is 3.5: segment 1, an eighth of the way along.
            float s = Mathf::Clamp01(e) * r.pathLength;
            Vector3 at;
            // A single point has no segment, and p.size() - 2 below would wrap around, so this
            // case has to be taken first.
            if (p.size() == 1 || s >= r.pathLength) {
                at = p.back();
            } else {
                // The search starts from the segment used last time, usually the right one or its
                // neighbour. It can walk both ways, since yoyo cycles, restarts and some eases
                // move backwards.
                uint32_t i = std::min<uint32_t>(r.pathHint, static_cast<uint32_t>(p.size() - 2));
                while (i > 0 && s < len[i])
                    --i;
                while (i + 2 < p.size() && s > len[i + 1])
                    ++i;
                r.pathHint = i;
                float seg = len[i + 1] - len[i];
                // Two equal points in a row make a segment of length 0, which must not be divided
                // by.
                at = seg > 0 ? Vector3::LerpUnclamped(p[i], p[i + 1], (s - len[i]) / seg) : p[i + 1];
            }
            v = V4(at);
            break;
        }
    }
    if (r.snapping && r.valueKind != TweenValueKind::Quaternion)
        v = {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)};
    Set(r, node, v);
}

// Reads the current value in the layout that Set writes. `node` must not be null unless the
// property is Custom, which Resolve sees to; a custom tween without a getter starts from zeros.
Vector4 TweenSystem::Get(TweenRecord& r, Node* node) {
    switch (r.property) {
        case TweenProperty::Custom:
            return r.getter ? r.getter() : Vector4();
        case TweenProperty::Position:
            return V4(node->GetPosition());
        case TweenProperty::LocalPosition:
            return V4(node->GetLocalPosition());
        case TweenProperty::PositionAxis:
            return {node->GetPosition()[r.axis], 0, 0, 0};
        case TweenProperty::LocalPositionAxis:
            return {node->GetLocalPosition()[r.axis], 0, 0, 0};
        case TweenProperty::LocalScale:
            return V4(node->GetLocalScale());
        case TweenProperty::Rotation:
            return V4(node->GetRotation());
        case TweenProperty::LocalRotation:
            return V4(node->GetLocalRotation());
        case TweenProperty::EulerAngles:
            return V4(node->GetEulerAngles());
        case TweenProperty::LocalEulerAngles:
            return V4(node->GetLocalEulerAngles());
    }
    return {};
}

void TweenSystem::Set(TweenRecord& r, Node* node, const Vector4& v) {
    switch (r.property) {
        case TweenProperty::Custom:
            if (r.setter) r.setter(v);
            return;
        case TweenProperty::Position:
            node->SetPosition(V3(v));
            return;
        case TweenProperty::LocalPosition:
            node->SetLocalPosition(V3(v));
            return;
        case TweenProperty::PositionAxis: {
            // The position is read afresh on each write and only one axis replaced, so other
            // tweens can move the other axes at the same time.
            Vector3 p = node->GetPosition();
            p[r.axis] = v.x;
            node->SetPosition(p);
            return;
        }
        case TweenProperty::LocalPositionAxis: {
            Vector3 p = node->GetLocalPosition();
            p[r.axis] = v.x;
            node->SetLocalPosition(p);
            return;
        }
        case TweenProperty::LocalScale:
            node->SetLocalScale(V3(v));
            return;
        case TweenProperty::Rotation:
            // Interpolated and snapped-free floats may drift from unit length, and a rotation has
            // to be a unit quaternion.
            node->SetRotation(Q(v).Normalized());
            return;
        case TweenProperty::LocalRotation:
            node->SetLocalRotation(Q(v).Normalized());
            return;
        case TweenProperty::EulerAngles:
            node->SetRotation(Quaternion::Euler(V3(v)));
            return;
        case TweenProperty::LocalEulerAngles:
            node->SetLocalRotation(Quaternion::Euler(V3(v)));
            return;
    }
}

// --- ending ---

void TweenSystem::CompleteRecord(TweenRecord& r) {
    if (r.state != TweenState::Alive) return;  // dead, or already on its way out
    Node* node;
    if (!Resolve(r, node)) {
        QuietKill(r);
        return;
    }
    // Completed during its delay: the start value is still read, as the end may depend on it, but
    // OnStart does not run.
    if (!r.started) Startup(r, node);
    // Jumps to the last cycle so that yoyo and incremental tweens land on their true final value.
    // Endless ones stay in the cycle they are in.
    if (r.loops >= 0) {
        while (r.completedLoops < r.loops - 1) {
            ++r.completedLoops;
            if (r.loopType == LoopType::Incremental) Increment(r);
        }
    }
    const uint64_t id = r.id;
    r.position = r.duration;
    Apply(r, node, r.completedLoops, 1.0f);
    // Set before OnComplete, so that a callback completing the same tween again returns at the top
    // instead of recursing.
    r.state = TweenState::Completing;
    if (r.onComplete) {
        r.onComplete();
        if (r.id != id || r.state == TweenState::Dead) return;
    }
    KillRecord(r);
}

// Marks the record dead and clears the id before OnKill runs, so the handle already reads as
// inactive there and a second kill does nothing. The dirty flag makes the next compaction of its
// clock free the record.
void TweenSystem::KillRecord(TweenRecord& r) {
    if (!r.IsAlive()) return;
    r.state = TweenState::Dead;
    r.id = 0;
    m_dirty[static_cast<int>(r.update)] = true;
    // The record is reused only once the clock list lets go of it, so the callback may run in place.
    if (r.onKill) r.onKill();
}

// Used when the node or the linked object is gone: the tween ends like in KillRecord, but without
// OnKill, whose captures may refer to what was destroyed.
void TweenSystem::QuietKill(TweenRecord& r) {
    if (!r.IsAlive()) return;
    r.state = TweenState::Dead;
    r.id = 0;
    m_dirty[static_cast<int>(r.update)] = true;
}

// --- by target ---

// Kills (or completes) the live tweens that `matches` accepts; how many.
template <typename Match>
int TweenSystem::EndWhere(Match matches, bool complete) {
    int n = 0;
    // Only the tweens that exist now: ones that callbacks start meanwhile live on.
    const uint32_t count = m_count;
    for (uint32_t i = 0; i < count; ++i) {
        TweenRecord& r = At(i);
        // Tested at each record's turn, since a callback run earlier in this loop may have ended
        // it. Tweens already completing are left to finish and are not counted.
        if (r.state != TweenState::Alive || !matches(r)) continue;
        ++n;
        if (complete) {
            CompleteRecord(r);
        } else {
            KillRecord(r);
        }
    }
    return n;
}

int TweenSystem::Kill(TweenTarget target, bool complete) {
    // An unset target means no tween in particular, so it must not match the tweens that were
    // given no target.
    if (!target.IsSet()) return 0;
    return EndWhere([&target](const TweenRecord& r) { return r.target == target; }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return EndWhere([](const TweenRecord&) { return true; }, complete);
}

// Returns how many tweens were newly paused. Advance passes over paused records entirely, so a
// delay stands still as well.
int TweenSystem::Pause(TweenTarget target) {
    int n = 0;
    for (uint32_t i = 0; i < m_count; ++i) {
        TweenRecord& r = At(i);
        if (r.state == TweenState::Alive && r.target == target && !r.paused) {
            r.paused = true;
            ++n;
        }
    }
    return n;
}

// Position and elapsed delay were left untouched by the pause, so each tween goes on from where it
// stood.
int TweenSystem::Play(TweenTarget target) {
    int n = 0;
    for (uint32_t i = 0; i < m_count; ++i) {
        TweenRecord& r = At(i);
        if (r.state == TweenState::Alive && r.target == target && r.paused) {
            r.paused = false;
            ++n;
        }
    }
    return n;
}

bool TweenSystem::IsTweening(TweenTarget target) const {
    if (!target.IsSet()) return false;
    for (uint32_t i = 0; i < m_count; ++i) {
        const TweenRecord& r = At(i);
        // Paused and delayed tweens count, and so does one that is running its completion
        // callbacks: asked from inside its own OnComplete, this still says true.
        if (r.IsAlive() && r.target == target) return true;
    }
    return false;
}

}  // namespace engine
