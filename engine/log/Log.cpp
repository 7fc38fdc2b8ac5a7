/*
 * Stamps each message with a level and a time, then passes it to a bounded memory capture and to
 * the added sinks in order. Log::Write holds the state mutex while calling them, so a sink must
 * not log or change the sink list from its own Write. The memory capture has a second mutex
 * because readers reach it without the first.
 */
#include "engine/log/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    // Kept apart from the sink list, so ClearSinks does not stop the capture.
    std::shared_ptr<MemoryLogSink> memory = std::make_shared<MemoryLogSink>();
    // Until a clock is set, entries are stamped 0.
    double (*clock)() = nullptr;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging works during static teardown
    return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void MemoryLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back(entry);
    if (m_entries.size() > CAPACITY) {
        m_entries.pop_front();
        // Advances with each dropped entry, so it is the absolute number of the oldest one kept:
        // after 20001 writes it is 1.
        ++m_first;
    }
}

std::vector<LogEntry> MemoryLogSink::Entries(size_t since) const {
    std::lock_guard lock(m_mutex);
    // Turns an absolute number into a position. With m_first at 100, since 130 starts at position
    // 30, while since 40 starts at the oldest entry left.
    size_t from = since > m_first ? since - m_first : 0;
    if (from >= m_entries.size()) return {};
    return {m_entries.begin() + static_cast<std::ptrdiff_t>(from), m_entries.end()};
}

size_t MemoryLogSink::Count() const {
    std::lock_guard lock(m_mutex);
    return m_first + m_entries.size();
}

// Matches the whole message, not a part of it.
bool MemoryLogSink::Contains(std::string_view message) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.message == message; });
}

size_t MemoryLogSink::CountOf(LogLevel level, std::string_view message) const {
    std::lock_guard lock(m_mutex);
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message == message;
    }));
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(m_mutex);
    // Numbering goes on after a clear, so a reader can pass an earlier Count() as `since` and get
    // only newer entries.
    m_first += m_entries.size();
    m_entries.clear();
}

// Decided once, so output redirected to a file carries no escape codes.
ConsoleLogSink::ConsoleLogSink() : m_colour(isatty(STDERR_FILENO) != 0) {}

void ConsoleLogSink::Write(const LogEntry& entry) {
    const char* colour = "";
    const char* reset = "";
    if (m_colour) {
        colour = entry.level == LogLevel::Error ? "\x1b[31m"
                                                : (entry.level == LogLevel::Warning ? "\x1b[33m" : "");
        reset = entry.level == LogLevel::Info ? "" : "\x1b[0m";
    }
    std::fprintf(stderr, "%s[%8.3f] %-7s %s%s\n", colour, entry.realTime, LogLevelName(entry.level),
                 entry.message.c_str(), reset);
}

// Append mode keeps earlier lines. If the open fails the handle is null and Write does nothing.
FileLogSink::FileLogSink(const std::string& path) : m_file(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (m_file) std::fclose(m_file);
}

void FileLogSink::Write(const LogEntry& entry) {
    if (!m_file) return;
    std::fprintf(m_file, "[%.3f] %s %s\n", entry.realTime, LogLevelName(entry.level), entry.message.c_str());
    std::fflush(m_file);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogEntry entry{level, std::string(message), s.clock ? s.clock() : 0.0};
    s.memory->Write(entry);
    for (auto& sink : s.sinks)
        sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Removes every registration of the sink, even if it was added twice.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::ClearSinks() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
}

MemoryLogSink& Log::Memory() {
    // Needs no lock because the pointer is set with the state and never replaced.
    return *State().memory;
}

void Log::SetClock(double (*clock)()) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.clock = clock;
}

}  // namespace engine
