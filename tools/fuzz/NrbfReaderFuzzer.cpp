// libFuzzer target for the settings-file reader: any input must end in a table
// or a refusal, without a crash, a hang or memory beyond a small multiple of
// its size, and with a few log lines at most; a table it accepts must write
// back and read back the same.
#include <sanitizer/allocator_interface.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/storage/NrbfReader.h"
#include "game/storage/NrbfWriter.h"

namespace {

// Counts what the reader allocates for one input, through the sanitizer's allocation hooks.
bool g_counting = false;
long long g_live = 0, g_peak = 0;

void OnMalloc(const volatile void*, size_t size) {
    if (!g_counting) return;
    g_live += static_cast<long long>(size);
    if (g_live > g_peak) g_peak = g_live;
}

void OnFree(const volatile void* p) {
    if (g_counting && p)
        g_live -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void*>(p)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const size_t logged = engine::Log::Memory().Count();
    g_live = g_peak = 0;
    g_counting = true;
    auto table = TavrelGame::NrbfReader::ReadHashtable(data, size, error);
    g_counting = false;
    // Dropped entries named up to the limit, then one line each for the rest, a broken end and a comparer.
    const size_t lines = engine::Log::Memory().Count() - logged;
    // Lines kept across inputs would read as leaks, and the fuzzer would check for leaks on every run.
    engine::Log::Memory().Clear();
    if (lines > static_cast<size_t>(TavrelGame::NrbfReader::MAX_NAMED_DROPS) + 4) {
        std::fprintf(stderr, "reader logged %zu lines for a %zu-byte input\n", lines, size);
        std::abort();
    }
    // What it keeps and what it builds on the way: a few dozen bytes per byte of file at most.
    const long long budget = 48 * static_cast<long long>(size) + 64 * 1024;
    if (g_peak > budget) {
        std::fprintf(stderr, "reader used %lld bytes for a %zu-byte input\n", g_peak, size);
        std::abort();
    }
    if (!table) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::vector<uint8_t> written = TavrelGame::NrbfWriter::Serialize(*table);
    auto back = TavrelGame::NrbfReader::ReadHashtable(written.data(), written.size(), error);
    if (!back || TavrelGame::NrbfWriter::Serialize(*back) != written) std::abort();
    return 0;
}
