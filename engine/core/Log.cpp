/*
 * Sends each line to the innermost capture on the calling thread, or to stderr when there is none.
 * Captures chain through m_previous into a stack per thread, so they must be destroyed in the
 * reverse order of their making, on the thread that made them. Outer captures do not see lines
 * taken by an inner one.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
// The innermost live capture. The log is process-wide infrastructure, like stderr itself.
thread_local LogCapture* t_capture = nullptr;
}

LogCapture::LogCapture(bool echo) : m_previous(t_capture), m_echo(echo) { t_capture = this; }
LogCapture::~LogCapture() { t_capture = m_previous; }

bool LogCapture::Contains(std::string_view text) const {
    for (const LogLine& l : m_lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    for (const LogLine& l : m_lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const LogLine& l : m_lines) n += l.level == level;
    return n;
}

int LogCapture::CountContaining(std::string_view text) const {
    int n = 0;
    for (const LogLine& l : m_lines) n += l.text.find(text) != std::string::npos;
    return n;
}

void LogAt(LogLevel level, std::string_view text, const Object* context) {
    if (t_capture) {
        // The text is copied, but the context stays a plain pointer that may outlast its object.
        t_capture->m_lines.push_back({level, std::string(text), context});
        if (!t_capture->m_echo) return;
    }
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
}

void Log(std::string_view text, const Object* context) { LogAt(LogLevel::Info, text, context); }
void LogWarning(std::string_view text, const Object* context) { LogAt(LogLevel::Warning, text, context); }
void LogError(std::string_view text, const Object* context) { LogAt(LogLevel::Error, text, context); }

} // namespace engine
