/*
 * Runs the game as a child process over pipes: the constructor builds arguments and environment,
 * then forks; Send writes one line and blocks in Read for one JSON answer, and StepUntilPlayable
 * is a loop of such exchanges. Wait and WaitForExit collect the exit status and set m_reaped,
 * which the destructor and Signal check before using the process id again. Standard error gathers
 * in m_errors through ReadErrors. The static writers prepare files in a data folder and need no
 * running game.
 */
#include "tests/app/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {

namespace {

// This process's environment with the changes applied, as "NAME=value" strings.
std::vector<std::string> ChildEnvironment(const std::vector<GameProcess::EnvironmentChange>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool changed = false;
        // The '=' must follow the name directly, so a change to "HOME" leaves "HOMEPAGE=x" alone.
        // The prefix match comes first and keeps the index within the string.
        for (const auto& [name, value] : changes)
            changed =
                changed || (std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=');
        if (!changed) env.emplace_back(*e);
    }
    // The inherited entry is already left out above, so a new value does not stand beside the old
    // one.
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

// The pointers lead into the strings' own buffers: the vector must outlive them and stay
// unchanged. execve needs the null at the end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::string GameProcess::Binary() {
    return std::string(COINPUSHER_BIN_DIR) + "/coinpusher";
}
std::string GameProcess::ResourcesDir() {
    return COINPUSHER_RESOURCES_DIR;
}

std::string GameProcess::ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool GameProcess::WriteGoldCoinBoard(const std::string& dataDir) {
    std::string text = ReadText(ResourcesDir() + "/Scene_Machine3");
    // Without exceptions, a missing or malformed file gives a discarded value, which is no object.
    // A missing list reads as null, which is no array. Both end in false.
    Json board = Json::parse(text, nullptr, false);
    if (!board.is_object() || !board["m_itemDataList"].is_array()) return false;
    Json items = Json::array();
    for (const Json& item : board["m_itemDataList"])
        items.push_back({{"position", item["position"]},
                         {"rotation", {{"x", 0}, {"y", 0}, {"z", 0}}},
                         {"name", "GoldCoin"},
                         {"prefabName", 1}});
    board["m_itemDataList"] = items;
    board["fromResource"] = false;
    // The temporary stream closes at the end of the statement, so the file is written out before a
    // game is started on it.
    std::ofstream(dataDir + "/Scene_Machine3") << board.dump();
    return true;
}

void GameProcess::WriteEveryPuzzlePiece(const std::string& dataDir) {
    // Three episodes of ten pieces make 30 keys, from PuzzleItem_1_1 to PuzzleItem_3_10.
    Json pieces = Json::object();
    for (int episode = 1; episode <= 3; ++episode)
        for (int piece = 1; piece <= 10; ++piece)
            pieces["PuzzleItem_" + std::to_string(episode) + "_" + std::to_string(piece)] = 1;
    std::ofstream(dataDir + "/inventory.bin") << pieces.dump();
}

GameProcess::GameProcess(const std::string& dataDir, std::vector<std::string> extraArgs)
    : GameProcess(Launch{.dataDir = dataDir, .args = std::move(extraArgs)}) {}

GameProcess::GameProcess(const Launch& launch) {
    // A game that has ended answers nothing; writing to it must not end the test.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2] = {-1, -1};
    if (pipe(in) != 0 || pipe(out) != 0) return;
    if (launch.readErrors && pipe(err) != 0) return;
    std::vector<std::string> args = {launch.binary};
    if (launch.automation) args.push_back("--automation");
    if (launch.dataDir) args.insert(args.end(), {"--data-dir", *launch.dataDir});
    // A seed without the automation is left off the command line.
    if (launch.automation && launch.seed) args.insert(args.end(), {"--seed", std::to_string(*launch.seed)});
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    std::vector<std::string> env = ChildEnvironment(launch.environment);
    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    // The pipe takes precedence over the file. With neither, or when the file cannot be opened,
    // this stays -1 and the child shares the test's own standard error.
    int errors = err[1];
    if (!launch.readErrors && !launch.errorsFile.empty())
        errors = open(launch.errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    m_pid = fork();
    if (m_pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        if (errors >= 0) dup2(errors, STDERR_FILENO);
        // If the child kept its copy of this write end, it would never see its input end when the
        // test closes it.
        close(in[1]);
        close(out[0]);
        if (err[0] >= 0) close(err[0]);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit leaves the stdio buffers copied from the test
        // unflushed; Started() is still true then, and Wait gives 127.
        _exit(127);
    }
    // The test must give up its copies of the write ends, or its reads would not see the end of
    // the output once the child is gone.
    if (errors >= 0) close(errors);
    close(in[0]);
    close(out[1]);
    m_in = fdopen(in[1], "w");
    m_out = fdopen(out[0], "r");
    m_errorsFd = err[0];
}

GameProcess::~GameProcess() {
    if (m_in) fclose(m_in);
    if (m_out) fclose(m_out);
    if (m_errorsFd >= 0) close(m_errorsFd);
    if (m_pid > 0 && !m_reaped) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

GameProcess::Json GameProcess::Send(const std::string& line) {
    if (!m_in) return Json::value_t::discarded;
    std::fputs((line + "\n").c_str(), m_in);
    // The stream to a pipe is buffered: unflushed, the command would stay here while Read waits
    // for its answer.
    std::fflush(m_in);
    return Read();
}

void GameProcess::ClaimDailyReward(const std::string& dataDir) {
    // The packed local time of the save files: ticks of 100 ns since 0001-01-01 UTC, the bits 10 on top.
    auto packed = [](std::chrono::system_clock::time_point t) {
        // One second after 1970 is 1,000,000 microseconds, so 10,000,000 ticks on top of the
        // offset. Setting bit 63 makes the stored signed number negative.
        int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
        uint64_t ticks = static_cast<uint64_t>(micros) * 10 + 621'355'968'000'000'000ULL;
        return static_cast<int64_t>(ticks | (uint64_t(2) << 62));
    };
    auto now = std::chrono::system_clock::now();
    std::ofstream out(dataDir + "/si.bin");
    out << Json::array({packed(now), packed(now + std::chrono::minutes(1))}).dump();
}

int GameProcess::StepUntilPlayable(int maxFrames, int step, double dt) {
    Json command{{"cmd", "step"}, {"frames", step}};
    if (dt > 0) command["dt"] = dt;
    // The state is looked at before each step, so the result is 0 or a multiple of `step`, which
    // must be positive. With the defaults there are at most 60 rounds, the last look coming after
    // 1770 frames.
    for (int frames = 0; frames < maxFrames; frames += step) {
        Json state = Send(R"({"cmd":"state"})");
        if (state.is_object() && state["interactionEnable"] == true) return frames;
        // A new player's first start shows the daily calendar, which waits for a tap: it is closed
        // unclaimed, so that the wallet stays as the test left it.
        if (state.is_object() && state.contains("daily") && state["daily"].value("open", false))
            Send(R"({"cmd":"click","path":"DailyRewardPopup/Panel/Close"})");
        // So is the free gift box that the plugin may offer: it is closed unopened.
        if (state.is_object() && state.contains("freeAd") && state["freeAd"].contains("gift") &&
            state["freeAd"]["gift"].value("open", false))
            Send(R"({"cmd":"click","path":"FreeGiftPopup/Panel/Close"})");
        SendJson(command);
    }
    return -1;
}

GameProcess::Json GameProcess::Read() {
    if (!m_out) return Json::value_t::discarded;
    char* buf = nullptr;
    size_t cap = 0;
    // Blocks with no time limit until a line or the end of the output. At the end the answer is
    // empty, which parses to a discarded value; the buffer is freed either way.
    ssize_t n = getline(&buf, &cap, m_out);
    std::string answer = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    std::free(buf);
    return Json::parse(answer, nullptr, false);
}

void GameProcess::CloseInput() {
    if (m_in) fclose(m_in);
    // Null makes a second call harmless, keeps the destructor from closing twice and lets Send
    // return at once.
    m_in = nullptr;
}

void GameProcess::CloseOutput() {
    if (m_out) fclose(m_out);
    m_out = nullptr;
}

int GameProcess::Wait() {
    // A game waiting for its next command sees the end of its input.
    CloseInput();
    // A child writing to a full pipe of errors would never end.
    while (ReadErrors(std::chrono::steady_clock::time_point::max())) {
    }
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_reaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int GameProcess::WaitForExit(std::chrono::seconds limit) {
    if (m_pid <= 0 || m_reaped) return -1;
    auto deadline = std::chrono::steady_clock::now() + limit;
    // Its output ends when it does: what it still writes is read and left.
    int outFd = m_out ? fileno(m_out) : -1;
    while (outFd >= 0 || m_errorsFd >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // The cast drops fractions, so less than a millisecond left counts as expired. The timeout
        // given to poll is thus above zero; a negative one would wait forever.
        if (left.count() <= 0) break;
        // poll skips negative descriptors, so a pipe that is done or was never there needs no
        // special case.
        pollfd fds[2] = {{outFd, POLLIN, 0}, {m_errorsFd, POLLIN, 0}};
        int ready = poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        if (fds[0].revents) {
            char chunk[4096];
            // Reads past m_out's buffer, straight from the descriptor. Setting outFd to -1 only
            // ends the polling; m_out still owns the descriptor.
            if (read(outFd, chunk, sizeof chunk) <= 0) outFd = -1;
        }
        if (fds[1].revents && !ReadErrors(deadline)) {
            close(m_errorsFd);
            m_errorsFd = -1;
        }
    }
    if (outFd >= 0 || m_errorsFd >= 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_reaped = true;
        return TIMED_OUT;
    }
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_reaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool GameProcess::Signal(int number) {
    // Once reaped, the process id may belong to another process.
    return m_pid > 0 && !m_reaped && kill(m_pid, number) == 0;
}

bool GameProcess::WaitForErrors(const std::string& text, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The search covers everything read so far: text from an earlier call matches at once, and
    // text split over two chunks is still found.
    while (m_errors.find(text) == std::string::npos)
        if (!ReadErrors(deadline)) return false;
    return true;
}

bool GameProcess::ReadErrors(std::chrono::steady_clock::time_point deadline) {
    if (m_errorsFd < 0) return false;
    for (;;) {
        int timeout = -1;
        // The farthest time point stands for no deadline and keeps poll's -1, as its distance in
        // milliseconds would not fit an int.
        if (deadline != std::chrono::steady_clock::time_point::max()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            timeout = static_cast<int>(left.count());
        }
        pollfd fd = {m_errorsFd, POLLIN, 0};
        int ready = poll(&fd, 1, timeout);
        // An interrupted wait starts over with the time left worked out anew, so signals do not
        // extend the deadline.
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char chunk[4096];
        ssize_t n = read(m_errorsFd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes mean that no write end is open any more.
        if (n <= 0) return false;
        m_errors.append(chunk, static_cast<size_t>(n));
        return true;
    }
}

}  // namespace testing_support
