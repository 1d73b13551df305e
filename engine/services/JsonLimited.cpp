#include "engine/services/JsonLimited.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
nlohmann::json Refuse(std::string reason, std::string* error) {
    LogWarning("ParseJsonLimited: " + reason);
    if (error) *error = std::move(reason);
    return nlohmann::json(nlohmann::json::value_t::discarded);
}
} // namespace

nlohmann::json ParseJsonLimited(std::string_view text, int maxDepth, std::string* error) {
    using json = nlohmann::json;
    if (error) error->clear();
    if (maxDepth < 0) maxDepth = 0;

    bool tooDeep = false;
    // The callback sees each container open at the depth of its parent; discarding the deep ones
    // keeps memory flat while the (iterative) parser walks to the end of the text.
    auto limit = [&](int depth, json::parse_event_t event, json&) {
        if (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) {
            if (depth + 1 > maxDepth) {
                tooDeep = true;
                return false;
            }
        }
        return !tooDeep;
    };

    json result;
    try {
        result = json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true);
    } catch (const std::exception& e) {
        return Refuse(std::string("invalid JSON: ") + e.what(), error);
    }
    if (tooDeep)
        return Refuse("JSON nested deeper than " + std::to_string(maxDepth) + " levels", error);
    return result;
}

} // namespace engine
