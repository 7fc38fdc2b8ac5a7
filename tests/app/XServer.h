#pragma once
#include <sys/types.h>

#include <string>

namespace testing_support {

// An X server (Xvfb) on a display it picks itself, for as long as the object lives: a landscape laptop
// screen, with no window manager (so no decorations) and no panel.
class XServer {
public:
    static constexpr const char* XVFB = "/usr/bin/Xvfb";
    static constexpr int SCREEN_WIDTH = 1280;
    static constexpr int SCREEN_HEIGHT = 720;

    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", or empty when there is no Xvfb or it did not start.
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

}  // namespace testing_support
