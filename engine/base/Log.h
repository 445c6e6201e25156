// The engine's log: free-form lines to standard error, and a sink that tests can read.
#pragma once

#include <string>
#include <vector>

namespace eng {

// printf-style; the format is always a literal of the caller, never outside text.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes a line as it is.
void logLine(const std::string& line);

class LogSink {
public:
    static LogSink& instance();
    // While capturing, lines are kept (and still written to standard error unless quiet).
    void capture(bool on, bool quiet = false);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }
    void write(const std::string& line);

private:
    bool capturing_ = false;
    bool quiet_ = false;
    std::vector<std::string> lines_;
};

}  // namespace eng
