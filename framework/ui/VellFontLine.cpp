/*
 * Cuts a line into views of its fields and reads values from them on request. The fields point
 * into the caller's text, which must outlive the object.
 */
#include "framework/ui/VellFontLine.h"

#include <charconv>

namespace Vellora {

VellFontLine::VellFontLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        // Runs of spaces give empty pieces, which are dropped.
        if (end > start) m_fields.push_back(line.substr(start, end - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
}

std::optional<std::string_view> VellFontLine::Value(std::string_view key) const {
    const bool wholeField = key == "letter";
    // Searched from the back so that the later of two equal keys is found first.
    for (auto it = m_fields.rbegin(); it != m_fields.rend(); ++it) {
        std::string_view f = *it;
        // The length test guards the index after it. Requiring "=" right behind the key keeps "x"
        // from matching "xoffset=3".
        if (f.size() <= key.size() || !f.starts_with(key) || f[key.size()] != '=') continue;
        f.remove_prefix(key.size() + 1);
        if (wholeField) return f;
        return f.substr(0, f.find('='));
    }
    return std::nullopt;
}

bool VellFontLine::Int(std::string_view key, std::int32_t& out) {
    const std::optional<std::string_view> v = Value(key);
    if (!v) return true;
    std::string_view digits = *v;
    // from_chars takes no plus sign, so one is removed by hand: "+5" reads as 5.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole value must be used up: "12a", an empty value and 2147483648 are all refused, and
    // out keeps what it had.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || digits.front() == '+') {
        if (m_badKey.empty()) m_badKey = std::string(key);
        return false;
    }
    out = n;
    return true;
}

std::optional<std::string> VellFontLine::Letter(std::optional<std::string_view> value) {
    if (!value) return std::nullopt;
    std::string_view v = *value;
    // The length of 2 keeps a lone quote from counting as both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v == "space") return std::string(" ");
    return std::string(v);
}

} // namespace Vellora
