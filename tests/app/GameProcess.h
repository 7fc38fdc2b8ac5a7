#pragma once
#include <sys/types.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The game as a child process, spoken to through the automation protocol on
// its standard input and output.
class GameProcess {
public:
    using Json = nlohmann::json;
    // A variable set for the child, or removed from its environment when it has no value.
    using EnvironmentChange = std::pair<std::string, std::optional<std::string>>;

    struct Launch {
        std::string binary = Binary();
        std::string dataDir;
        std::vector<std::string> args = {"--headless"};  // after --automation --data-dir DIR
        // By default the game gets the source tree's resources, wherever the build folder is.
        std::vector<EnvironmentChange> environment = {{"COINPUSHER_RESOURCES", ResourcesDir()}};
        std::string errorsFile;  // the child's standard error goes there when set
    };

    explicit GameProcess(const std::string& dataDir, std::vector<std::string> extraArgs = {"--headless"});
    explicit GameProcess(const Launch& launch);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return m_pid > 0 && m_in && m_out; }
    // Sends one line and reads one answer (a discarded value when none comes).
    Json Send(const std::string& line);
    Json Send(const char* line) { return Send(std::string(line)); }
    Json SendJson(const Json& command) { return Send(command.dump()); }
    void CloseInput();
    // Waits for the process to end; its exit code, or -1 when it did not exit normally.
    int Wait();

    static std::string Binary();
    static std::string ResourcesDir();

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
    bool m_reaped = false;
};

}  // namespace testing_support
