/*
 * Hands out buffered input one line per call and reads more only when no line is ready. Every pass
 * polls the wake-up descriptor first, and text past the returned line waits in m_buffer for the
 * next call.
 */
#include "CommandReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

CommandReader::Result CommandReader::Next(std::string& line) {
    for (;;) {
        size_t newline = m_buffer.find('\n');
        // At the end of input an unterminated last line still counts: "a\nb" gives "a", then "b".
        bool haveLine = newline != std::string::npos || (m_end && !m_buffer.empty());
        bool needInput = !haveLine && !m_end;
        // A stop wins over lines already read: a script does not run on after a signal.
        pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {needInput ? m_fd : -1, POLLIN, 0}};
        int ready = poll(fds, 2, needInput ? -1 : 0);
        if (ready < 0) {
            if (errno == EINTR) continue;
            engine::Log::Error(engine::Str("cannot wait for commands: ", std::strerror(errno)));
            return Result::End;
        }
        if (fds[0].revents & POLLIN) return Result::Stopped;
        if (haveLine) {
            size_t take = newline == std::string::npos ? m_buffer.size() : newline;
            line.assign(m_buffer, 0, take);
            m_buffer.erase(0, newline == std::string::npos ? take : take + 1);
            return Result::Line;
        }
        if (m_end) return Result::End;
        // Any event leads to read, not just POLLIN: a closed pipe may report only a hang-up, and
        // read then returns 0.
        if (fds[1].revents == 0) continue;
        char chunk[4096];
        ssize_t n = read(m_fd, chunk, sizeof chunk);
        if (n > 0) {
            m_buffer.append(chunk, static_cast<size_t>(n));
        } else if (n == 0) {
            // Loops once more instead of returning End, so buffered text is delivered first.
            m_end = true;
        } else if (errno != EINTR && errno != EAGAIN) {
            engine::Log::Error(engine::Str("cannot read commands: ", std::strerror(errno)));
            m_end = true;
        }
    }
}
