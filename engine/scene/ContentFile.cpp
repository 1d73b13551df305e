/*
 * Checks content paths and turns content files into JSON, with one log line for a failed load.
 * LoadContentJson passes the text from ReadWholeFile to ParseContentJson, which logs its own
 * errors, so callers only test the result. No state is kept between calls.
 */
#include "engine/scene/ContentFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

bool IsSafeContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The "<=" catches a trailing slash: for "a/" the second pass starts at 2, the size, and finds
    // an empty segment.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed and
        // count as control characters.
        for (char c : seg)
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
        start = end + 1;
    }
    return true;
}

std::string ContentDisplayName(std::string_view path) { return "content/" + std::string(path); }

std::string JsonPointerKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

bool ReadWholeFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets failbit on `ss`, not on `in`, so it reads as success with empty text.
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

bool ParseContentJson(const std::string& text, const std::string& display, Json& out) {
    bool tooDeep = false;
    // The parser itself is iterative; the limit protects the recursive readers behind it.
    Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        // The outermost bracket has depth 0, so 64 levels pass and the 65th does not.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxContentDepth) {
            tooDeep = true;
            // This drops only the one value and parsing goes on, hence the flag.
            return false;
        }
        return true;
    };
    try {
        out = Json::parse(text, limit, /*allow_exceptions=*/true, /*ignore_comments=*/false);
    } catch (const Json::parse_error& e) {
        size_t line = 1, column = 1;
        const size_t end = e.byte > 0 ? std::min<size_t>(e.byte - 1, text.size()) : 0;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        LogContentError(display, "", "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
        return false;
    } catch (const std::exception&) {
        LogContentError(display, "", "not valid JSON");
        return false;
    }
    if (tooDeep) {
        // Clears the document, which lacks the dropped parts.
        out = Json();
        LogContentError(display, "", "nested deeper than " + std::to_string(kMaxContentDepth) + " levels");
        return false;
    }
    return true;
}

bool LoadContentJson(const std::string& file, const std::string& display, Json& out) {
    std::string text;
    if (!ReadWholeFile(file, text)) {
        LogContentError(display, "", "cannot read the file");
        return false;
    }
    return ParseContentJson(text, display, out);
}

void LogContentError(const std::string& display, const std::string& jsonPath, const std::string& message) {
    std::string line = "ERROR: (" + display + ") ";
    if (!jsonPath.empty()) line += jsonPath + ": ";
    LogError(line + message);
}

} // namespace engine
