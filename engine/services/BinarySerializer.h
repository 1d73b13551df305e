#pragma once
/// Turns the handful of value types the framework saves into bytes and back. The bytes are our
/// own small format: a format byte (0xB1), a type tag, then the value, integers little-endian:
///   text       tag 1, u32 byte count, the UTF-8 bytes
///   bool       tag 2, one byte 0 or 1
///   int32      tag 3, four bytes
///   float      tag 4, the four bytes of its IEEE-754 bit pattern
///   text list  tag 5, u32 item count, then each item as a u32 byte count and its bytes
/// A reader accepts only bytes that are exactly one value of the asked type: a wrong tag, a cut
/// or over-long length, or bytes left over are refused with a warning, since saved data may be
/// damaged or edited by hand.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BinarySerializer {
public:
    using Bytes = std::vector<std::uint8_t>;
    using TextList = std::vector<std::string>;

    static Bytes Serialize(std::string_view text);
    static Bytes Serialize(const std::string& text) { return Serialize(std::string_view(text)); }
    static Bytes Serialize(const char* text) { return Serialize(std::string_view(text)); }
    static Bytes Serialize(bool value);
    static Bytes Serialize(std::int32_t value);
    static Bytes Serialize(float value);
    static Bytes Serialize(const TextList& list);
    // Anything else (double, int64, unsigned...) would silently convert: refuse it at compile time.
    template <class T> static Bytes Serialize(const T&) = delete;

    // True and `out` set when `bytes` hold exactly one value of that type; else false, `out`
    // untouched and a warning logged.
    static bool Deserialize(std::span<const std::uint8_t> bytes, std::string& out);
    static bool Deserialize(std::span<const std::uint8_t> bytes, bool& out);
    static bool Deserialize(std::span<const std::uint8_t> bytes, std::int32_t& out);
    static bool Deserialize(std::span<const std::uint8_t> bytes, float& out);
    static bool Deserialize(std::span<const std::uint8_t> bytes, TextList& out);

    // The value, or `fallback` when the bytes are not exactly a T.
    template <class T>
    static T DeserializeOr(std::span<const std::uint8_t> bytes, T fallback = T{}) {
        T value{};
        return Deserialize(bytes, value) ? value : fallback;
    }
};

} // namespace engine
