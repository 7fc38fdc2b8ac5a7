#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

// A benchmark scene: `coinpusher-bench NAME [args...]` runs it. It prints one
// JSON object per line on standard output and returns the process exit code.
using BenchScene = std::function<int(const std::vector<std::string>& args)>;

std::map<std::string, BenchScene>& BenchScenes();

struct BenchRegistrar {
    BenchRegistrar(const std::string& name, BenchScene scene) { BenchScenes()[name] = std::move(scene); }
};

// Reads "--name value" from the arguments, or `fallback`.
std::string BenchArg(const std::vector<std::string>& args, const std::string& name,
                     const std::string& fallback);
