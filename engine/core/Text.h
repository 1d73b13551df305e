#pragma once
/// Small text helpers shared by the layers.
#include <cstddef>
#include <string_view>

namespace engine {

/// ASCII case-insensitive prefix test (`prefix` must be lower case), for schemes and markers.
inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace engine
