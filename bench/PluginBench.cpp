// `coinpusher-bench plugin [--jar FILE] [--calls N]`: what a plugin query costs
// the game thread on the JNI path. The HUD asks whether a rewarded video is
// available (`CallRetStatic<bool>` of "getVideoAdAvailable") each time it
// shows its free-video buttons, so the figure is set against a 60 Hz frame.
// Runs the test plugin in a VM of its own, as `coinpusher --plugin` does; the
// null plugin's answer is the floor.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeDesktop.h"
#include "game/platform/AdvertisementProxy.h"

namespace {

using TavrelGame::GameShuvel::Advertisement::AdvertisementProxy;

// Nanoseconds per query over `calls` queries, and how many answered yes.
double NsPerQuery(int calls, int& yes) {
    yes = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        yes += AdvertisementProxy::IsVideoAdAvailable();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds * 1e9 / calls;
}

int Run(const std::vector<std::string>& args) {
#ifdef COINPUSHER_TEST_PLUGIN_JAR
    std::string jar = BenchArg(args, "--jar", COINPUSHER_TEST_PLUGIN_JAR);
#else
    std::string jar = BenchArg(args, "--jar", "");
#endif
    int calls = std::stoi(BenchArg(args, "--calls", "20000"));
    if (calls <= 0) return 2;
    int yes = 0;
    double nullNs = NsPerQuery(calls, yes);

    std::string error;
    auto bridge = engine::JavaBridgeDesktop::Create(jar, {}, error);
    if (!bridge) {
        std::fprintf(stderr, "no plugin to measure: %s\n", error.c_str());
        return 1;
    }
    engine::JavaBridge::Install(std::move(bridge));
    auto first = std::chrono::steady_clock::now();
    AdvertisementProxy::IsVideoAdAvailable();  // finds the class and makes it ready
    double firstUs = std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count() * 1e6;
    NsPerQuery(calls / 10 + 1, yes);  // the VM compiles the hot paths
    double jniNs = NsPerQuery(calls, yes);
    engine::JavaBridge::Install(nullptr);

    constexpr double FRAME_NS = 1e9 / 60;
    std::printf(
        "{\"scene\":\"plugin\",\"calls\":%d,\"first_query_us\":%.1f,\"jni_ns_per_query\":%.0f,"
        "\"null_ns_per_query\":%.1f,\"jni_over_null\":%.0f,\"frame_share_per_query\":%.6f,"
        "\"queries_per_frame_budget\":%.0f}\n",
        calls, firstUs, jniNs, nullNs, jniNs / (nullNs > 0 ? nullNs : 1), jniNs / FRAME_NS, FRAME_NS / jniNs);
    return 0;
}

BenchRegistrar g_plugin("plugin", Run);

}  // namespace
