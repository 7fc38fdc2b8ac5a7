// `coinpusher-bench tween`: 10,000 tweens running at once (moves, scales,
// turns, getter/setter values, punches, shakes and paths, all looping), and
// what the tween pass of a frame costs per tween. Every allocation of the
// process is counted here, so the line also tells whether a running frame of
// tweens reaches the heap.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

namespace {
// Constant-initialised, so operator new calls made while other static objects are being built
// already find a valid zero. Relaxed order is enough, as the number guards no other data.
std::atomic<uint64_t> g_allocations{0};

// The shared body of the throwing, unaligned forms of operator new. A size of 0 is raised to 1
// because malloc(0) may return null, which would be taken here for a failed allocation.
void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The size is rounded up to a multiple of the alignment, as the C standard's aligned_alloc asked
// for: 40 bytes at alignment 32 become (40 + 31) / 32 * 32 = 64.
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Failure must come back as null here and nothing may be thrown, so this calls malloc itself
// instead of going through Allocate.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// The delete forms are replaced together with the new forms, as the memory now comes from malloc
// or aligned_alloc. Both are released by free, so the aligned deletes below need no path of their
// own.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vector3;

// Creates the tweens, lets whole frames run until they have settled, then times the tween pass
// alone and prints one line of JSON. The result becomes the exit code of the process.
int Run(const std::vector<std::string>& args) {
    const int count = std::stoi(BenchArg(args, "--tweens", "10000"));
    const int frames = std::stoi(BenchArg(args, "--frames", "600"));
    engine::Engine engine;
    engine::TweenSystem& tweens = engine::EnsureTweenSystem(engine);
    tweens.Reserve(static_cast<size_t>(count));
    // Sized once and not resized afterwards: the getter/setter tweens below keep raw pointers to
    // its elements, which a reallocation would leave dangling.
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    const std::vector<Vector3> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

    for (int i = 0; i < count; ++i) {
        engine::Node* n = engine::Node::Create("t" + std::to_string(i));
        // Seven durations from 0.5 to 2 seconds, so the loops don't all turn over on the same
        // frame. For i = 9 this is 0.5 + 2 * 0.25 = 1 second.
        const float duration = 0.5f + static_cast<float>(i % 7) * 0.25f;
        // The last digit of i picks the kind, which keeps the mix the same for any multiple of
        // ten. With 10,000 tweens there are 4,000 moves and 1,000 of each of the six other kinds.
        switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
                Tweens::MoveLocal(n, {1, 2, 3}, duration).SetLoops(-1, LoopType::Yoyo);
                break;
            case 4:
                Tweens::Scale(n, 2.0f, duration).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                break;
            case 5:
                Tweens::RotateLocal(n, {0, 0, 360}, duration, engine::RotateMode::FullBeyond360)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Incremental);
                break;
            case 6: {
                // The lambdas capture this pointer by value, as v itself goes out of scope at the
                // end of the case.
                float* v = &values[static_cast<size_t>(i)];
                Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
                    .SetTarget(n)
                    .SetUpdate(true)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            }
            case 7:
                Tweens::PunchPosition(n, {0, 1, 0}, duration, 6, 0.5f).SetLoops(-1);
                break;
            case 8:
                Tweens::ShakePosition(n, duration, 0.2f).SetLoops(-1);
                break;
            default:
                Tweens::MoveLocalPath(n, square, duration, true).SetLoops(-1);
                break;
        }
    }

    // Warm-up through whole frames: every tween starts and every list reaches its size.
    engine.StepFrames(120);

    // Then the tween pass of a frame alone, as the engine runs it in its animation hook.
    const uint64_t allocationsBefore = g_allocations.load();
    // The counter is read before the clock starts and again after it stops, so neither read falls
    // into the measured time.
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f)
        tweens.Animate();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint64_t allocations = g_allocations.load() - allocationsBefore;

    // Time per tween and frame: 0.06 seconds for 10,000 tweens over 600 frames is 6e7 ns / 6e6 =
    // 10 ns.
    const double nsPerTween = seconds * 1e9 / (static_cast<double>(count) * frames);
    std::printf(
        "{\"scene\":\"tween\",\"tweens\":%d,\"ns_per_tween_per_frame\":%.2f,\"allocations_per_frame\":%.2f}"
        "\n",
        count, nsPerTween, static_cast<double>(allocations) / frames);
    // The tweens are set to loop without end, so a count that differs means the figures above were
    // not taken over the full load. The exit code then reports failure.
    return tweens.ActiveCount() == static_cast<size_t>(count) ? 0 : 1;
}

// Constructed during static initialisation, ahead of the scene lookup in main.
BenchRegistrar g_tween("tween", Run);

}  // namespace
