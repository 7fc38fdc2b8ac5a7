/*
 * Runs Xvfb as a child process and keeps it only once a client can open its display. The
 * constructor makes up to STARTS attempts: Start forks the server and waits for its display
 * number, Answers sends xdotool to that display, and a refusal is noted in m_history before Stop
 * ends the attempt. Stop also empties m_display, so after the last failed attempt an empty name
 * tells the caller there is no server.
 */
#include "tests/app/XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/app/ToolProcess.h"

namespace testing_support {

bool XServer::Available() {
    return access(XVFB, X_OK) == 0;
}

XServer::XServer() {
    if (!Available()) return;
    m_log = m_dir.Path() + "/xvfb.log";
    for (int start = 0; start < STARTS; ++start) {
        if (!Start()) continue;
        const int answer = Answers();
        // Without xdotool (-2) no client can be tried, so the display number alone has to do.
        if (answer == 0 || answer == -2) return;
        m_history += "start " + std::to_string(start + 1) + ": display " + m_display +
                     " did not take a client (xdotool exit " + std::to_string(answer) + ")\n";
        Stop();
    }
}

XServer::~XServer() {
    Stop();
}

bool XServer::Start() {
    m_display.clear();
    int ready[2];
    if (pipe(ready) != 0) return false;
    m_pid = fork();
    if (m_pid < 0) {
        close(ready[0]);
        close(ready[1]);
        return false;
    }
    if (m_pid == 0) {
        close(ready[0]);
        int out = open(m_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) dup2(out, STDERR_FILENO);
        std::string fd = std::to_string(ready[1]);
        std::string screen = std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + "x24";
        execl(XVFB, XVFB, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        // Reached only when the exec fails; _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent held this write end open, the read below could not see end of file if the
    // server died without a word, and would block.
    close(ready[1]);
    // The server writes its display number once it accepts clients.
    char buffer[16] = {};
    ssize_t n = read(ready[0], buffer, sizeof buffer - 1);
    close(ready[0]);
    // A server that writes 99 and a newline gives n = 3; dropping the newline leaves ":99".
    if (n > 0) m_display = ":" + std::string(buffer, static_cast<size_t>(n - (buffer[n - 1] == '\n')));
    if (m_display.empty()) {
        m_history += "a start gave no display number\n";
        Stop();
        return false;
    }
    return true;
}

void XServer::Stop() {
    // The guard matters: kill with pid -1 signals every process it may reach. It also lets Stop
    // run again after a failed start.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    m_display.clear();
}

int XServer::Answers() const {
    if (access(XDOTOOL, X_OK) != 0) return -2;
    return ToolProcess::Run({"/usr/bin/env", "DISPLAY=" + m_display, XDOTOOL, "getdisplaygeometry"});
}

std::string XServer::Describe() {
    std::ostringstream out;
    out << "X server on " << (m_display.empty() ? "no display" : m_display);
    if (m_pid > 0) {
        int status = 0;
        out << (waitpid(m_pid, &status, WNOHANG) == 0 ? ", running" : ", no longer running");
        if (!m_display.empty()) out << ", xdotool opening it: exit " << Answers();
    }
    out << "\n" << m_history;
    std::ifstream log(m_log);
    std::stringstream text;
    text << log.rdbuf();
    const std::string said = text.str();
    if (!said.empty()) out << "its log:\n" << said;
    return out.str();
}

}  // namespace testing_support
