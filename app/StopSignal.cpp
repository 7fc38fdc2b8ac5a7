#include "StopSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "engine/log/Log.h"

namespace {

volatile std::sig_atomic_t g_signal = 0;
int g_wake[2] = {-1, -1};

void OnSignal(int number) {
    int savedErrno = errno;
    g_signal = number;
    if (g_wake[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t n = write(g_wake[1], &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

void StopSignal::Install() {
    if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        engine::Log::Warning(engine::Str("no wake-up pipe for signals: ", std::strerror(errno)));
        g_wake[0] = g_wake[1] = -1;
    }
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls resume (a save in progress must not fail); waits use the pipe.
    action.sa_flags = SA_RESTART;
    for (int number : {SIGINT, SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
    // A reader that went away must not kill the game before it saves: the write fails instead.
    std::signal(SIGPIPE, SIG_IGN);
}

bool StopSignal::Raised() {
    return g_signal != 0;
}

const char* StopSignal::Name() {
    switch (g_signal) {
        case 0:
            return "";
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
    }
    return "a signal";
}

int StopSignal::WakeFd() {
    return g_wake[0];
}
