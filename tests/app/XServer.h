#pragma once
#include <sys/types.h>

#include <string>

#include "tests/support/EngineTest.h"

namespace testing_support {

// An X server (Xvfb) on a display it picks itself, for as long as the object lives: a landscape laptop
// screen, with no window manager (so no decorations) and no panel. A server that has said its display
// number but does not take a client there (xdotool opening the display) is stopped and another
// started, a few times.
class XServer {
public:
    static constexpr const char* XVFB = "/usr/bin/Xvfb";
    static constexpr const char* XDOTOOL = "/usr/bin/xdotool";
    static constexpr int SCREEN_WIDTH = 1280;
    static constexpr int SCREEN_HEIGHT = 720;
    static constexpr int STARTS = 3;

    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether this machine has Xvfb at all.
    static bool Available();
    // ":N", or empty when there is no Xvfb or it did not start.
    const std::string& Display() const { return m_display; }
    // For a failure message: the display, whether the server still runs and
    // takes a client, what the earlier starts met, and the server's own log.
    std::string Describe();

private:
    bool Start();
    void Stop();
    // xdotool opening the display: 0 when it did, its exit code otherwise (-2 without xdotool).
    int Answers() const;

    pid_t m_pid = -1;
    std::string m_display;
    TempDir m_dir;      // holds the server's log
    std::string m_log;  // the server's standard error, in m_dir
    std::string m_history;
};

}  // namespace testing_support
