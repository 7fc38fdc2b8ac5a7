#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    bool automation = false;
    std::string dataDir;
    std::string scriptFile;
    // The development tools in any build; a tester's switch, so only with the automation.
    bool debugTools = false;
    // The game's chances drawn from this seed, so a tester's run can be repeated; only with the automation.
    std::optional<uint32_t> seed;
    std::string pluginJar;  // the Java plugin to run in a VM of the game's own; none: the null plugin
    std::string error;      // set when the command line could not be read
    bool help = false;

    static AppOptions Parse(int argc, char** argv);
    static const char* Usage();
};
