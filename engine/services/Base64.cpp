/*
 * Converts between bytes and Base64 by packing three bytes into a 24-bit number and cutting it
 * into four 6-bit digits, or the reverse. Decoding accepts just the text that Encode would produce
 * for the same bytes, and leaves the output empty on refusal.
 */
#include "engine/services/Base64.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: 'a' gives 26 and '/' gives 63. '=' gives -1 like any foreign character,
// which is how misplaced padding is refused.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool Refuse(std::vector<std::uint8_t>& out) {
    out.clear();
    return false;
}
} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t left = bytes.size() - i;
    // One byte fills two digits, the second padded with four zero bits: 0x4D becomes "TQ==".
    if (left == 1) {
        const std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += "==";
    } else if (left == 2) {
        const std::uint32_t v = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += '=';
    }
    return out;
}

bool Base64::Decode(std::string_view text, std::vector<std::uint8_t>& out) {
    if (TryDecode(text, out)) return true;
    LogWarning("Base64: refused text that is not valid Base64");
    return false;
}

bool Base64::TryDecode(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    if (text.size() % 4 != 0) return Refuse(out);
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        // Padding counts in the last group alone. Empty text never enters the loop and decodes to
        // no bytes.
        if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
        int s[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4 - pad; ++k)
            if ((s[k] = Sextet(text[i + k])) < 0) return Refuse(out);
        const std::uint32_t v = std::uint32_t(s[0]) << 18 | std::uint32_t(s[1]) << 12 |
                                std::uint32_t(s[2]) << 6 | std::uint32_t(s[3]);
        // Bits the padding leaves unused must be zero, or two texts would decode the same.
        if ((pad == 1 && (v & 0xFF)) || (pad == 2 && (v & 0xFFFF))) return Refuse(out);
        out.push_back(std::uint8_t(v >> 16));
        if (pad < 2) out.push_back(std::uint8_t(v >> 8));
        if (pad < 1) out.push_back(std::uint8_t(v));
    }
    return true;
}

} // namespace engine
