#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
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
        std::optional<std::string> dataDir;  // no --data-dir without one
        bool automation = true;
        // With the automation the game's chances come from a fixed seed: a test plays the same game each run.
        std::optional<uint32_t> seed = 1;
        std::vector<std::string> args = {"--headless"};  // after --automation --data-dir DIR --seed N
        // By default the game gets the source tree's resources, wherever the build folder is.
        std::vector<EnvironmentChange> environment = {{"COINPUSHER_RESOURCES", ResourcesDir()}};
        std::string errorsFile;   // the child's standard error goes there when set
        bool readErrors = false;  // else the test reads it: WaitForErrors, Errors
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
    // Reads one answer without sending anything (a discarded value when none comes).
    Json Read();
    // Steps `step` frames at a time (of `dt` seconds when given) until the start-up has ended and
    // touches are accepted, at most `maxFrames`: the frames it took, or -1 when it never did. The daily
    // calendar, when it opens on the way, is closed without a claim.
    int StepUntilPlayable(int maxFrames = 1800, int step = 30, double dt = 0);
    void CloseInput();
    // Stops reading the game's answers (as a client that went away).
    void CloseOutput();
    // Waits for the process to end; its exit code, or -1 when it did not exit normally.
    int Wait();
    // Waits, with its input still open, for the process to end by itself; its exit code,
    // -1 when it did not exit normally, TIMED_OUT (and killed) when it was still there at `limit`.
    int WaitForExit(std::chrono::seconds limit);
    static constexpr int TIMED_OUT = -2;
    bool Signal(int number);
    // With readErrors: reads the child's standard error until `text` shows (true) or it ends or
    // `limit` passes (false). Errors() is all of it read so far.
    bool WaitForErrors(const std::string& text, std::chrono::seconds limit);
    const std::string& Errors() const { return m_errors; }

    // For a game on the real clock, which no test can step through the daily calendar: writes
    // claims at this moment and a minute on into `dataDir`'s "si.bin", so that the game day the
    // game starts in is claimed even when 05:00 passes while it starts.
    static void ClaimDailyReward(const std::string& dataDir);

    static std::string Binary();
    static std::string ResourcesDir();
    // The text of a file the game wrote (a save, its log); empty when there is none.
    static std::string ReadText(const std::string& path);
    // Writes into `dataDir` the default board with every item a flat gold coin, so that no special
    // item starts a bonus and no prize or experience coin jumps the player's level. False when the
    // default board cannot be read.
    static bool WriteGoldCoinBoard(const std::string& dataDir);
    // An inventory file ("inventory.bin") that holds every puzzle piece: every episode is
    // complete and no piece drops, for a test that counts what lies on the table.
    static void WriteEveryPuzzlePiece(const std::string& dataDir);

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
    int m_errorsFd = -1;
    std::string m_errors;
    bool m_reaped = false;

    // Reads what the child wrote to standard error, waiting until `deadline`; false once it ended.
    bool ReadErrors(std::chrono::steady_clock::time_point deadline);
};

}  // namespace testing_support
