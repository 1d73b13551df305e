/*
 * Pins down the byte layout of saved values, the Base64 text they can be stored as, and how both
 * readers treat bad input. A read succeeds only when the bytes hold exactly one value of the asked
 * type. On failure the serialiser leaves its target alone, while Base64::Decode empties it. Both
 * report a failure as a logged warning, so most tests capture the log as well as checking the
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/services/Base64.h"
#include "engine/services/BinarySerializer.h"

using namespace engine;
using Bytes = BinarySerializer::Bytes;
using TextList = BinarySerializer::TextList;

namespace {

template <class T>
T RoundTrip(const T& value) {
    // A capture of its own for each value means that a read which succeeds but still warns fails
    // the test.
    LogCapture log;
    const Bytes bytes = BinarySerializer::Serialize(value);
    T out{};
    EXPECT_TRUE(BinarySerializer::Deserialize(bytes, out));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    return out;
}

TEST(BinarySerializer, EveryTypeRoundTrips) {
    // The explicit length 5 keeps the NUL inside the string, where a plain literal would stop
    // after "n". 70000 characters do not fit a 16-bit length, so the length field has to be wider.
    for (const std::string& s : {std::string(), std::string("AdsEnabled"), std::string("n\0ul\xff", 5),
                                std::string(70000, 'z')})
        EXPECT_EQ(RoundTrip(s), s);
    EXPECT_EQ(RoundTrip(true), true);
    EXPECT_EQ(RoundTrip(false), false);
    for (std::int32_t v : {0, 1, -1, 123456789, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max()})
        EXPECT_EQ(RoundTrip(v), v);
    // Floats are compared by their bits because -0.0f == 0.0f is true, and a lost sign would go
    // unnoticed.
    for (float v : {0.0f, -0.0f, 3.25f, -1e-38f, std::numeric_limits<float>::denorm_min(),
                    std::numeric_limits<float>::infinity()})
        EXPECT_EQ(std::bit_cast<std::uint32_t>(RoundTrip(v)), std::bit_cast<std::uint32_t>(v));
    // NaN is not equal to itself, so this checks only that a NaN comes back, not which bits it
    // has.
    EXPECT_TRUE(std::isnan(RoundTrip(std::numeric_limits<float>::quiet_NaN())));
    // An empty list and a list holding one empty string must stay different: the first has count
    // 0, the second count 1 and an item of length 0.
    for (const TextList& l : {TextList{}, TextList{""}, TextList{"AdsEnabled", "VolumeLevel", "", "ActivatedButtons"}})
        EXPECT_EQ(RoundTrip(l), l);
}

TEST(BinarySerializer, LayoutIsFormatByteTagThenLittleEndianValue) {
    // The literal also checks the choice of overload: a const char* converts to bool in preference
    // to std::string, which would write tag 2 instead of 1. The text's length, 2, takes four bytes
    // before the characters.
    EXPECT_EQ(BinarySerializer::Serialize("ab"), (Bytes{0xB1, 1, 2, 0, 0, 0, 'a', 'b'}));
    EXPECT_EQ(BinarySerializer::Serialize(true), (Bytes{0xB1, 2, 1}));
    // -2 is 0xFFFFFFFE in two's complement, written low byte first.
    EXPECT_EQ(BinarySerializer::Serialize(std::int32_t(-2)), (Bytes{0xB1, 3, 0xFE, 0xFF, 0xFF, 0xFF}));
    // 1.0f has the bits 0x3F800000, so its two zero bytes come first.
    EXPECT_EQ(BinarySerializer::Serialize(1.0f), (Bytes{0xB1, 4, 0x00, 0x00, 0x80, 0x3F}));
    // A list is its item count followed by each item as a length and its characters, with no tag
    // for the items.
    EXPECT_EQ(BinarySerializer::Serialize(TextList{"x"}), (Bytes{0xB1, 5, 1, 0, 0, 0, 1, 0, 0, 0, 'x'}));
}

// Bytes that are not exactly one value of the asked type read as the default, with the reason.
TEST(BinarySerializer, DamagedOrForeignBytesReadAsTheDefault) {
    const Bytes text = BinarySerializer::Serialize("hello");
    const Bytes list = BinarySerializer::Serialize(TextList{"a", "bc"});
    const Bytes number = BinarySerializer::Serialize(std::int32_t(7));
    // Drops the last n bytes; n must not be larger than the size of b.
    auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.end() - std::ptrdiff_t(n)); };
    // Takes b by value, so the shared samples above stay whole for the other cases.
    auto plus = [](Bytes b, Bytes extra) { b.insert(b.end(), extra.begin(), extra.end()); return b; };

    enum Kind { Text, Bool, Int, Float, List };
    // The kind is the type asked for, which in several cases differs from the tag in the bytes.
    struct Case { const char* name; Bytes bytes; Kind kind; const char* warning; };
    // The header is judged first, then the tag, the payload and last any leftover bytes. A list
    // count is checked against the least room its items need, four bytes of length each: two items
    // cannot fit in 4 bytes, though 2 is less than 4. One list takes 2 + 4 + 5 + 6 = 17 bytes,
    // which is what the second of two values leaves over.
    const Case cases[] = {
        {"empty", {}, Text, "bytes are not a saved value"},
        {"format byte only", {0xB1}, Bool, "bytes are not a saved value"},
        {"other format byte", {0xB2, 3, 7, 0, 0, 0}, Int, "bytes are not a saved value"},
        {"text read as int", text, Int, "expected integer but found text"},
        {"int read as float", number, Float, "expected float but found integer"},
        {"list read as text", list, Text, "expected text but found text list"},
        {"unknown tag", {0xB1, 9, 0}, Bool, "expected bool but found an unknown type"},
        {"text missing a byte", cut(text, 1), Text, "length 5 is longer than the 4 bytes left"},
        {"text length cut", {0xB1, 1, 5, 0}, Text, "value is cut short"},
        {"int missing a byte", cut(number, 1), Int, "value is cut short"},
        {"float with no value", {0xB1, 4}, Float, "value is cut short"},
        {"bool with no value", {0xB1, 2}, Bool, "value is cut short"},
        {"bool neither 0 nor 1", {0xB1, 2, 2}, Bool, "bool byte is neither 0 nor 1"},
        {"text length far too long", {0xB1, 1, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, Text,
         "length 4294967295 is longer than the 1 bytes left"},
        {"list count far too long", {0xB1, 5, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, List,
         "length 2147483647 is longer than the 4 bytes left"},
        {"list item cut", cut(list, 1), List, "length 2 is longer than the 1 bytes left"},
        {"list missing an item", {0xB1, 5, 2, 0, 0, 0, 0, 0, 0, 0}, List, "length 2 is longer than the 4 bytes left"},
        {"text then garbage", plus(text, {0}), Text, "1 bytes left over after the value"},
        {"bool then garbage", {0xB1, 2, 1, 1}, Bool, "1 bytes left over after the value"},
        {"int then garbage", plus(number, {1, 2}), Int, "2 bytes left over after the value"},
        {"two values", plus(list, list), List, "17 bytes left over after the value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Apart from the list, the fallbacks differ from a zeroed value, so a read that returned a
        // default-built value instead of the fallback would fail.
        switch (c.kind) {
        case Text: EXPECT_EQ(BinarySerializer::DeserializeOr<std::string>(c.bytes, "fallback"), "fallback"); break;
        case Bool: EXPECT_EQ(BinarySerializer::DeserializeOr<bool>(c.bytes, true), true); break;
        case Int: EXPECT_EQ(BinarySerializer::DeserializeOr<std::int32_t>(c.bytes, -9), -9); break;
        case Float: EXPECT_EQ(BinarySerializer::DeserializeOr<float>(c.bytes, 2.5f), 2.5f); break;
        case List: EXPECT_EQ(BinarySerializer::DeserializeOr<TextList>(c.bytes), TextList{}); break;
        }
        // Exactly one warning for a bad input, even when the fault lies in an item inside a list.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Has(LogLevel::Warning, std::string("BinarySerializer: ") + c.warning));
    }
}

TEST(BinarySerializer, AFailedReadLeavesTheTargetAlone) {
    LogCapture log;
    std::string out = "kept";
    EXPECT_FALSE(BinarySerializer::Deserialize(BinarySerializer::Serialize(true), out));
    EXPECT_EQ(out, "kept");
    TextList items{"kept"};
    // The count promises two items but only "a" follows; the target must not be left holding part
    // of a list.
    EXPECT_FALSE(BinarySerializer::Deserialize(Bytes{0xB1, 5, 2, 0, 0, 0, 1, 0, 0, 0, 'a'}, items));
    EXPECT_EQ(items, TextList{"kept"});
}

TEST(Base64, RoundTripsAndMatchesTheStandardAlphabet) {
    struct Case { Bytes bytes; const char* text; };
    // One, two and three bytes cover the three padding lengths. The last two rows reach the
    // letters + and /, the values 62 and 63: FB FF splits into 62, 63 and 60, hence "+/8=".
    const Case cases[] = {
        {{}, ""},
        {{'f'}, "Zg=="},
        {{'f', 'o'}, "Zm8="},
        {{'f', 'o', 'o'}, "Zm9v"},
        {{'f', 'o', 'o', 'b', 'a', 'r'}, "Zm9vYmFy"},
        {{0x00, 0xFF, 0xFE, 0x3E, 0x3F}, "AP/+Pj8="},
        {{0xFB, 0xFF}, "+/8="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        // The old content shows whether Decode replaces the target or appends to it, also when the
        // text is empty.
        Bytes out{1, 2, 3};
        EXPECT_TRUE(Base64::Decode(c.text, out));
        EXPECT_EQ(out, c.bytes);
    }
    // 769 bytes is one more than a multiple of three, so the text ends in two padding signs. As 7
    // is odd, i * 7 passes through all 256 byte values.
    Bytes all(256 * 3 + 1);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = std::uint8_t(i * 7);
    Bytes back;
    EXPECT_TRUE(Base64::Decode(Base64::Encode(all), back));
    EXPECT_EQ(back, all);

    // The stored form of a saved value: serialised bytes as Base64 text, and back.
    const Bytes saved = BinarySerializer::Serialize(TextList{"AdsEnabled", "VolumeLevel"});
    Bytes loaded;
    ASSERT_TRUE(Base64::Decode(Base64::Encode(saved), loaded));
    EXPECT_EQ(BinarySerializer::DeserializeOr<TextList>(loaded), (TextList{"AdsEnabled", "VolumeLevel"}));
}

TEST(Base64, RefusesTextThatIsNotCanonicalBase64) {
    // For the unused bits, "Zh==" carries the same eight data bits as "Zg==", the byte 'f'.
    // Accepting it would give one value two spellings.
    const char* cases[] = {
        "Zg=",       // length not a multiple of 4
        "Zg",        // padding left off
        "Zm9v\n",    // white space
        "Zm 9",      // white space inside
        "Zm9-",      // URL-safe alphabet
        "Z===",      // too much padding
        "=Zm9",      // padding first
        "Zg==Zm9v",  // padding in the middle
        "Zm=v",      // padding before data
        "Zh==",      // unused bits set
        "Zm9=",      // unused bits set
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        LogCapture log;
        Bytes out{9};
        EXPECT_FALSE(Base64::Decode(text, out));
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Base64: refused text that is not valid Base64"));
    }
    LogCapture log;
    Bytes out{9};
    // The view needs its explicit length of 8; built from the pointer alone it would end at the
    // first NUL and be the valid text "Zm9v".
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm9v\0\0\0\0", 8), out)); // a NUL is no letter
    EXPECT_TRUE(out.empty());
}

} // namespace
