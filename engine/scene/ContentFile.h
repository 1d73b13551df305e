#pragma once
/// Reading content files (scenes, templates, resources, the build list): path checks, whole-file
/// reads and JSON parsing that never throws and refuses documents nested too deeply. Content
/// errors are logged as one line naming the file and the JSON path inside it.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

/// Deeper documents are refused: readers recurse over objects, children and lists.
inline constexpr int kMaxContentDepth = 64;

/// True for a relative path of plain segments ("scenes/Boot", "tests/a.json"): no "." or ".."
/// segments, nothing absolute, no empty segments, no backslashes. Paths found in content never
/// leave the content folder.
bool IsSafeContentPath(std::string_view path);
/// "content/<path>": how files are named in log lines, wherever the content folder really is.
std::string ContentDisplayName(std::string_view path);
/// Escapes one key for a JSON pointer ("~" -> "~0", "/" -> "~1").
std::string JsonPointerKey(std::string_view key);

bool ReadWholeFile(const std::string& file, std::string& out);
/// Parses `text`; on failure logs one error naming `display` and answers false.
bool ParseContentJson(const std::string& text, const std::string& display, Json& out);
/// Reads and parses a file; a missing or unreadable file is one error too.
bool LoadContentJson(const std::string& file, const std::string& display, Json& out);

/// The one format of content errors: "ERROR: (file) /json/path: message" (no path: "ERROR: (file) message").
void LogContentError(const std::string& display, const std::string& jsonPath, const std::string& message);

} // namespace engine
