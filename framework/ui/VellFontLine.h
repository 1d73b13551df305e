#pragma once
/// One line of a bitmap-font description cut into its `key=value` fields: cut at every single
/// space, one trailing carriage return dropped first (descriptions saved with CRLF line ends).
/// A field counts for a key when it begins with the key and its equals sign; the value runs to
/// the next equals sign, except for `letter=`, whose value is the rest of its field. When a key
/// occurs twice the later field wins. Keys and prefixes are case-sensitive.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vellora {

class VellFontLine {
public:
    explicit VellFontLine(std::string_view line);

    /// The value of the last field for `key` ("id", "letter", ...); none when no field has it.
    std::optional<std::string_view> Value(std::string_view key) const;
    /// Reads `key` as a decimal 32-bit signed number into `out`; an absent key leaves `out` and
    /// answers true, a value that is no such number answers false and names the key in `badKey`.
    bool Int(std::string_view key, std::int32_t& out);
    /// The first key whose value was refused, for the caller's error line.
    const std::string& BadKey() const { return m_badKey; }

    /// The letter a glyph line names: the value without its enclosing pair of double quotes, and
    /// the word "space" for a single space. None when the line has no letter field.
    static std::optional<std::string> Letter(std::optional<std::string_view> value);

private:
    std::vector<std::string_view> m_fields;
    std::string m_badKey;
};

} // namespace Vellora
