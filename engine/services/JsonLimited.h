#pragma once
/// Reads JSON that came from outside (a server, a file a player can edit) without letting it
/// throw or nest without bound. The answer is a plain nlohmann value the caller owns.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses `text`. Objects and arrays may nest at most `maxDepth` levels ("[[1]]" is 2; 0 allows
// only a bare value). Bad JSON or deeper nesting answers a discarded value (`is_discarded()`),
// logs a warning and, when `error` is given, sets it to the reason; on success it is cleared.
nlohmann::json ParseJsonLimited(std::string_view text, int maxDepth, std::string* error = nullptr);

} // namespace engine
