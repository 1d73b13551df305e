/*
 * Writes single values as self-describing bytes and reads them back strictly. Every value starts
 * with a format byte and a type tag, followed by its payload, with numbers stored low byte first.
 * Each Deserialize walks the bytes with a Reader that checks the header, the lengths and the exact
 * end, and assigns the caller's output only once all of that has passed, so a failed read leaves
 * it unchanged.
 */
#include "engine/services/BinarySerializer.h"

#include <bit>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::uint8_t kFormat = 0xB1;

// These numbers are part of the saved bytes: renumbering one makes values already stored under it
// unreadable.
enum Tag : std::uint8_t { TagText = 1, TagBool = 2, TagInt32 = 3, TagFloat = 4, TagTextList = 5 };

// Takes a raw byte rather than a Tag, because the tag found in the data may be none of the known
// ones.
const char* TagName(std::uint8_t tag) {
    switch (tag) {
    case TagText: return "text";
    case TagBool: return "bool";
    case TagInt32: return "integer";
    case TagFloat: return "float";
    case TagTextList: return "text list";
    default: return "an unknown type";
    }
}

void PutU32(BinarySerializer::Bytes& out, std::uint32_t v) {
    // Shifting fixes the byte order whatever the machine's own: 258 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// The length goes first, so the text may hold any byte, zero included. With its header, "Hi"
// becomes B1 01 02 00 00 00 48 69.
void PutText(BinarySerializer::Bytes& out, std::string_view text) {
    PutU32(out, std::uint32_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

BinarySerializer::Bytes Header(Tag tag) { return {kFormat, tag}; }

// Walks the bytes of one value; the first problem is logged and every later read fails.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // Must come before the other reads: it checks the two header bytes and moves the position past
    // them to the payload.
    bool Begin(Tag expected) {
        if (m_bytes.size() < 2 || m_bytes[0] != kFormat)
            return Fail("bytes are not a saved value");
        if (m_bytes[1] != expected)
            return Fail(std::string("expected ") + TagName(expected) + " but found " + TagName(m_bytes[1]));
        m_pos = 2;
        return true;
    }

    bool U8(std::uint8_t& v) {
        if (!Need(1)) return false;
        v = m_bytes[m_pos++];
        return true;
    }

    bool U32(std::uint32_t& v) {
        if (!Need(4)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(m_bytes[m_pos++]) << (8 * i);
        return true;
    }

    bool Text(std::string& out) {
        std::uint32_t n = 0;
        // Length must pass before the bytes are touched, since n comes from the data and may claim
        // more than is there.
        if (!U32(n) || !Length(n, 1)) return false;
        out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), n);
        m_pos += n;
        return true;
    }

    // A count of items each at least `itemSize` bytes long must fit in what is left.
    bool Length(std::uint64_t count, std::uint64_t itemSize) {
        if (m_failed) return false;
        if (count * itemSize > Left())
            return Fail("length " + std::to_string(count) + " is longer than the " +
                        std::to_string(Left()) + " bytes left");
        return true;
    }

    // Leftover bytes are an error, so a value followed by anything else is refused rather than
    // half read.
    bool End() {
        if (m_failed) return false;
        if (Left() != 0) return Fail(std::to_string(Left()) + " bytes left over after the value");
        return true;
    }

    bool Fail(const std::string& reason) {
        // Just the first failure is logged. The flag then makes later reads return false quietly,
        // giving one warning per refused value.
        if (!m_failed) LogWarning("BinarySerializer: " + reason);
        m_failed = true;
        return false;
    }

private:
    // Cannot wrap below zero, because the position advances only after a check that enough bytes
    // remain.
    std::size_t Left() const { return m_bytes.size() - m_pos; }
    bool Need(std::size_t n) {
        if (m_failed) return false;
        return Left() >= n || Fail("value is cut short");
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

} // namespace

BinarySerializer::Bytes BinarySerializer::Serialize(std::string_view text) {
    Bytes out = Header(TagText);
    PutText(out, text);
    return out;
}

BinarySerializer::Bytes BinarySerializer::Serialize(bool value) {
    Bytes out = Header(TagBool);
    out.push_back(value ? 1 : 0);
    return out;
}

BinarySerializer::Bytes BinarySerializer::Serialize(std::int32_t value) {
    Bytes out = Header(TagInt32);
    PutU32(out, std::uint32_t(value));
    return out;
}

BinarySerializer::Bytes BinarySerializer::Serialize(float value) {
    Bytes out = Header(TagFloat);
    // Stores the bit pattern rather than a rounded number, so the float comes back exactly; 1.0f
    // is written as 00 00 80 3F.
    PutU32(out, std::bit_cast<std::uint32_t>(value));
    return out;
}

// Each item carries its own length, so empty items survive: {"a", ""} takes 2 header bytes, 4 for
// the count, 5 and 4, 15 in all. An empty list is the header and a zero count.
BinarySerializer::Bytes BinarySerializer::Serialize(const TextList& list) {
    Bytes out = Header(TagTextList);
    PutU32(out, std::uint32_t(list.size()));
    for (const std::string& item : list) PutText(out, item);
    return out;
}

bool BinarySerializer::Deserialize(std::span<const std::uint8_t> bytes, std::string& out) {
    Reader r(bytes);
    std::string value;
    if (!r.Begin(TagText) || !r.Text(value) || !r.End()) return false;
    out = std::move(value);
    return true;
}

bool BinarySerializer::Deserialize(std::span<const std::uint8_t> bytes, bool& out) {
    Reader r(bytes);
    std::uint8_t v = 0;
    if (!r.Begin(TagBool) || !r.U8(v)) return false;
    // Any other byte is refused instead of being read as true, so each bool has a single stored
    // form.
    if (v > 1) return r.Fail("bool byte is neither 0 nor 1");
    if (!r.End()) return false;
    out = v == 1;
    return true;
}

bool BinarySerializer::Deserialize(std::span<const std::uint8_t> bytes, std::int32_t& out) {
    Reader r(bytes);
    std::uint32_t v = 0;
    if (!r.Begin(TagInt32) || !r.U32(v) || !r.End()) return false;
    // The conversion restores the sign: FF FF FF FF reads back as -1.
    out = std::int32_t(v);
    return true;
}

bool BinarySerializer::Deserialize(std::span<const std::uint8_t> bytes, float& out) {
    Reader r(bytes);
    std::uint32_t v = 0;
    if (!r.Begin(TagFloat) || !r.U32(v) || !r.End()) return false;
    out = std::bit_cast<float>(v);
    return true;
}

bool BinarySerializer::Deserialize(std::span<const std::uint8_t> bytes, TextList& out) {
    Reader r(bytes);
    std::uint32_t count = 0;
    // Each item carries at least its 4-byte length, which bounds the count before any allocation.
    if (!r.Begin(TagTextList) || !r.U32(count) || !r.Length(count, 4)) return false;
    TextList list;
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string item;
        // The count check covered the length fields alone, so an item's text can still run past
        // the end. Items gathered so far are then dropped with the local list.
        if (!r.Text(item)) return false;
        list.push_back(std::move(item));
    }
    if (!r.End()) return false;
    out = std::move(list);
    return true;
}

} // namespace engine
