/*
 * Runs the benchmark scene named by the first argument, hands it the remaining ones and returns
 * its result as the exit code.
 */
#include <cstdio>

#include "bench/BenchRegistry.h"
#include "engine/log/Log.h"

std::map<std::string, BenchScene>& BenchScenes() {
    // Built on the first call, so it is ready even for static initialisers in other source files.
    static std::map<std::string, BenchScene> scenes;
    return scenes;
}

std::string BenchArg(const std::vector<std::string>& args, const std::string& name,
                     const std::string& fallback) {
    // A name in last place has no value after it and gets the fallback.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return fallback;
}

int main(int argc, char** argv) {
    if (argc < 2 || !BenchScenes().count(argv[1])) {
        std::fprintf(stderr, "usage: coinpusher-bench SCENE [options]\nscenes:");
        for (auto& [name, scene] : BenchScenes())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return argc < 2 ? 0 : 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    return BenchScenes()[argv[1]](args);
}
