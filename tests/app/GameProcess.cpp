#include "tests/app/GameProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_support {

std::string GameProcess::Binary() { return std::string(COINPUSHER_BIN_DIR) + "/coinpusher"; }

GameProcess::GameProcess(const std::string& dataDir, std::vector<std::string> extraArgs) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    std::string bin = Binary();
    std::vector<std::string> args = {bin, "--automation", "--data-dir", dataDir};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    m_pid = fork();
    if (m_pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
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
