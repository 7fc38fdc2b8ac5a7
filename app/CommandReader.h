#pragma once
#include <string>

// Reads the automation's commands a line at a time from a file descriptor
// (standard input or the script), and stops waiting for one as soon as a
// second descriptor, the stop signal's wake-up pipe, becomes readable.
class CommandReader {
public:
    enum class Result { Line, End, Stopped };

    CommandReader(int fd, int wakeFd) : m_fd(fd), m_wakeFd(wakeFd) {}

    // The next line without its newline; End at the end of the input (or a
    // read error, logged), Stopped once the wake-up descriptor is readable.
    Result Next(std::string& line);

private:
    int m_fd;
    int m_wakeFd;
    std::string m_buffer;
    bool m_end = false;
};
