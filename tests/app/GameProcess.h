#pragma once
#include <sys/types.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

// The game as a child process, spoken to through the automation protocol on
// its standard input and output.
class GameProcess {
public:
    using Json = nlohmann::json;

    explicit GameProcess(const std::string& dataDir, std::vector<std::string> extraArgs = {"--headless"});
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

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
    bool m_reaped = false;
};

}  // namespace testing_support
