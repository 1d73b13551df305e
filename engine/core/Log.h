#pragma once
/// The one log of the program: plain lines, warnings and errors, optionally naming the object
/// they concern. Lines go to stderr unless a LogCapture is listening (tests assert exact texts).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    const Object* context;
};

void Log(std::string_view text, const Object* context = nullptr);
void LogWarning(std::string_view text, const Object* context = nullptr);
void LogError(std::string_view text, const Object* context = nullptr);
void LogAt(LogLevel level, std::string_view text, const Object* context = nullptr);

/// Collects every line logged while it lives (the newest capture wins); lines are not printed
/// unless `echo` is set. Captures nest.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(std::string_view text) const;            // some line contains the text
    bool Has(LogLevel level, std::string_view text) const; // some line of that level contains it
    int Count(LogLevel level) const;
    int CountContaining(std::string_view text) const;
    void Clear() { m_lines.clear(); }

private:
    friend void LogAt(LogLevel, std::string_view, const Object*);
    std::vector<LogLine> m_lines;
    LogCapture* m_previous;
    bool m_echo;
};

} // namespace engine
