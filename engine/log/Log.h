#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    double realTime = 0;  // seconds since start-up, as the frame clock saw it
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The latest entries the log was told, in order, numbered from 0 at start-up;
// tests and the automation protocol read it.
class MemoryLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries(size_t since = 0) const;
    size_t Count() const;  // entries written so far, including those that dropped out
    bool Contains(std::string_view message) const;
    size_t CountOf(LogLevel level, std::string_view message) const;
    void Clear();

private:
    static constexpr size_t CAPACITY = 20000;  // oldest entries drop out; indices stay absolute
    mutable std::mutex m_mutex;
    std::deque<LogEntry> m_entries;
    size_t m_first = 0;
};

// Standard error, coloured by level when it is a terminal.
class ConsoleLogSink : public LogSink {
public:
    ConsoleLogSink();
    void Write(const LogEntry& entry) override;

private:
    bool m_colour = false;
};

// Appends lines to a file; opened once, flushed per line so a crash keeps the tail.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(const LogEntry& entry) override;
    bool IsOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};

// The process-wide log. Safe to call from any thread; sinks are called under one lock.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
    // The capture every process has from its first line on.
    static MemoryLogSink& Memory();
    // Clock used to stamp entries; the engine points it at real time since start-up.
    static void SetClock(double (*clock)());
};

// Builds a message from pieces: Str("found ", n, " coins").
template <typename... Args>
std::string Str(const Args&... args) {
    std::ostringstream s;
    (s << ... << args);
    return s.str();
}

}  // namespace engine
