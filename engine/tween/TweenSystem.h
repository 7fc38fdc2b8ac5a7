#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Engine;

// Runs every tween: game-time and unscaled tweens in the frame's animation
// hook (after the timers), fixed-step tweens in each physics step. Tweens are
// kept in a pool and recycled when they end, so once the pool has grown to
// the game's needs a frame allocates nothing. Game code reaches it through
// the static Tweens functions; EnsureTweenSystem puts one into an engine.
class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void FixedStep(float dt) override;
    void Animate() override;

    // Moves every tween on `type`'s clock on by `dt` seconds (the hooks call this).
    void Advance(UpdateType type, float dt);

    // --- every tween of a target ---
    // Returns how many tweens it reached.
    int Kill(TweenTarget target, bool complete = false);
    int Complete(TweenTarget target) { return Kill(target, true); }
    int Pause(TweenTarget target);
    int Play(TweenTarget target);
    bool IsTweening(TweenTarget target) const;
    int KillAll(bool complete = false);

    size_t ActiveCount() const;
    // Tween objects made so far, in use or waiting to be reused.
    size_t PoolSize() const { return m_count; }
    // Makes the pool hold at least `count` tween objects now rather than on demand.
    void Reserve(size_t count);
    // Shakes draw their directions from this seed's sequence (the same seed gives the same shakes).
    void SetRandomSeed(uint64_t seed);

    static bool IsLive(const TweenSystem* system);

private:
    template <typename Match>
    int EndWhere(Match matches, bool complete);
    friend class Tween;
    friend class Tweens;

    static constexpr uint32_t CHUNK_BITS = 8;
    static constexpr uint32_t CHUNK = 1u << CHUNK_BITS;

    TweenRecord& At(uint32_t index) const { return m_chunks[index >> CHUNK_BITS][index & (CHUNK - 1)]; }
    // A fresh tween on the normal clock with every setting at its default.
    Tween Spawn(TweenRecord*& record);
    TweenRecord* Resolve(uint32_t index, uint64_t id) const;
    void Grow();
    void SetUpdate(uint32_t index, UpdateType type);

    void Step(TweenRecord& r, float dt);
    bool Startup(TweenRecord& r, Node* node);
    void Progress(TweenRecord& r, Node* node);
    void Finish(TweenRecord& r, Node* node);
    void Apply(TweenRecord& r, Node* node, int cycle, float share);
    void Increment(TweenRecord& r);
    void GenerateShake(TweenRecord& r);
    Vector4 Get(TweenRecord& r, Node* node);
    void Set(TweenRecord& r, Node* node, const Vector4& v);
    // The node a node tween writes to; null when that node (or a linked object) is gone.
    bool Resolve(TweenRecord& r, Node*& node) const;

    void CompleteRecord(TweenRecord& r);
    void KillRecord(TweenRecord& r);
    void QuietKill(TweenRecord& r);
    void Compact(UpdateType type);
    float Random01();

    std::vector<std::unique_ptr<TweenRecord[]>> m_chunks;
    uint32_t m_count = 0;
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_lists[3];  // by UpdateType, in order of creation
    bool m_dirty[3] = {false, false, false};
    bool m_advancing = false;
    uint64_t m_random = 0x9E3779B97F4A7C15ull;
};

// The tween system of `engine`: the one it has, or a new one that lives until
// the next engine asks (one engine runs at a time).
TweenSystem& EnsureTweenSystem(Engine& engine);

}  // namespace engine
