#pragma once
/// Base64 text for bytes that must travel as text (saved values in the preferences): the
/// standard alphabet with '=' padding. Decoding is strict, because the text comes back from
/// storage that may have been damaged or edited.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // True and `out` filled for canonical Base64 (length a multiple of 4, padding only at the
    // end, unused bits zero, no white space). Otherwise false, `out` emptied, a warning logged.
    static bool Decode(std::string_view text, std::vector<std::uint8_t>& out);
    /// Decode without the warning, for callers that report the refusal in their own words.
    static bool TryDecode(std::string_view text, std::vector<std::uint8_t>& out);
};

} // namespace engine
