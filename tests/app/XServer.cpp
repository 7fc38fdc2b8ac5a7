/*
 * Starts the server in a forked child, learns its display number through a pipe and ends the child
 * when the object goes.
 */
#include "tests/app/XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

XServer::XServer() {
    if (access(XVFB, X_OK) != 0) return;
    int ready[2];
    if (pipe(ready) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
        close(ready[0]);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        std::string fd = std::to_string(ready[1]);
        std::string screen = std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + "x24";
        execl(XVFB, XVFB, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, a child that exits without writing makes the read below
    // return 0 instead of blocking.
    close(ready[1]);
    // The server writes its display number once it accepts clients.
    char buffer[16] = {};
    ssize_t n = read(ready[0], buffer, sizeof buffer - 1);
    close(ready[0]);
    // The trailing newline is cut off: "99\n" is three bytes and becomes ":99".
    if (n > 0) m_display = ":" + std::string(buffer, static_cast<size_t>(n - (buffer[n - 1] == '\n')));
}

XServer::~XServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Reaps the child, so no zombie is left behind.
        waitpid(m_pid, nullptr, 0);
    }
}

}  // namespace testing_support
