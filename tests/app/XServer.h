#pragma once
#include <sys/types.h>

#include <string>

namespace testing_support {

// An X server (Xvfb) on a display it picks itself, for as long as the object lives.
class XServer {
public:
    static constexpr const char* XVFB = "/usr/bin/Xvfb";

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
