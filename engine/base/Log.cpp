// Log lines and the test-readable sink.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {
// Formats log lines and sends them through one shared sink, which keeps them, prints them to
// standard error, or both. The sink's capture, contains and write take this mutex, which is not
// recursive, so none of them may call another or log while holding it.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Formatting happens twice, first to measure and then to write, and a va_list cannot be read
    // again once used, so the measuring pass gets a copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    // vsnprintf counts without the terminator but writes one, hence the size + 1; it lands on the
    // string's own terminating null. An empty result or a formatting error gives an empty line.
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);
    LogSink::instance().write(line);
}

void logLine(const std::string& line) { LogSink::instance().write(line); }

LogSink& LogSink::instance() {
    static LogSink sink;
    return sink;
}

void LogSink::capture(bool on, bool quiet) {
    std::lock_guard lock(logMutex());
    capturing_ = on;
    quiet_ = quiet;
    // Turning capture off discards the kept lines, so read them first; turning it on again while
    // capturing keeps them.
    if (!on) lines_.clear();
}

bool LogSink::contains(const std::string& fragment) const {
    std::lock_guard lock(logMutex());
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void LogSink::write(const std::string& line) {
    std::lock_guard lock(logMutex());
    if (capturing_) lines_.push_back(line);
    // quiet_ counts only while capturing, so a line is never both unkept and unprinted.
    if (!capturing_ || !quiet_) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace eng
