#include "tests/app/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace testing_support {

namespace {

// This process's environment with the changes applied, as "NAME=value" strings.
std::vector<std::string> ChildEnvironment(const std::vector<GameProcess::EnvironmentChange>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool changed = false;
        for (const auto& [name, value] : changes)
            changed =
                changed || (std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=');
        if (!changed) env.emplace_back(*e);
    }
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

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

GameProcess::GameProcess(const std::string& dataDir, std::vector<std::string> extraArgs)
    : GameProcess(Launch{.dataDir = dataDir, .args = std::move(extraArgs)}) {}

GameProcess::GameProcess(const Launch& launch) {
    // A game that has ended answers nothing; writing to it must not end the test.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    std::vector<std::string> args = {launch.binary, "--automation", "--data-dir", launch.dataDir};
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    std::vector<std::string> env = ChildEnvironment(launch.environment);
    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    int errors = -1;
    if (!launch.errorsFile.empty())
        errors = open(launch.errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    m_pid = fork();
    if (m_pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        if (errors >= 0) dup2(errors, STDERR_FILENO);
        close(in[1]);
        close(out[0]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (errors >= 0) close(errors);
    close(in[0]);
    close(out[1]);
    m_in = fdopen(in[1], "w");
    m_out = fdopen(out[0], "r");
}

GameProcess::~GameProcess() {
    if (m_in) fclose(m_in);
    if (m_out) fclose(m_out);
    if (m_pid > 0 && !m_reaped) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

GameProcess::Json GameProcess::Send(const std::string& line) {
    if (!m_in || !m_out) return Json::value_t::discarded;
    std::fputs((line + "\n").c_str(), m_in);
    std::fflush(m_in);
    char* buf = nullptr;
    size_t cap = 0;
    ssize_t n = getline(&buf, &cap, m_out);
    std::string answer = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    std::free(buf);
    return Json::parse(answer, nullptr, false);
}

void GameProcess::CloseInput() {
    if (m_in) fclose(m_in);
    m_in = nullptr;
}

int GameProcess::Wait() {
    CloseInput();
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_reaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
