/*
 * Checks that ParseJsonLimited returns a value for good JSON and a discarded one, with an error
 * text and a warning, for JSON that is malformed or nested too deeply. Depth counts open arrays
 * and objects, and a text exactly at the limit is accepted.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/JsonLimited.h"

using namespace engine;

namespace {

// Wraps the number 1 in the given number of brackets, so Nested(2) is [[1]].
std::string Nested(int depth, const char* open = "[", const char* close = "]") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += "1";
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(ParseJsonLimited, ReadsValuesUpToTheDepthLimit) {
    // Starts with text in it to show that a successful parse clears the error.
    std::string error = "stale";
    const nlohmann::json user =
        ParseJsonLimited(R"({"id": 42, "handle": "Noob", "gameCenterID": null, "tags": ["a"]})", 2, &error);
    ASSERT_TRUE(user.is_object());
    EXPECT_EQ(user["id"], 42);
    EXPECT_EQ(user["handle"], "Noob");
    EXPECT_TRUE(user["gameCenterID"].is_null());
    EXPECT_EQ(user["tags"][0], "a");
    EXPECT_EQ(error, "");

    EXPECT_EQ(ParseJsonLimited(Nested(5), 5, nullptr)[0][0][0][0][0], 1);
    // A bare value opens no array or object, so it passes even with a limit of 0.
    EXPECT_EQ(ParseJsonLimited("17", 0, nullptr), 17);
    // A parsed null is a valid result and differs from the discarded value that marks a failure.
    EXPECT_TRUE(ParseJsonLimited("null", 0, nullptr).is_null());
}

TEST(ParseJsonLimited, RefusesNestingBeyondTheLimit) {
    struct Case { std::string text; int maxDepth; };
    const Case cases[] = {
        {Nested(6), 5},
        {R"({"a":{"b":{"c":1}}})", 2},
        {R"({"ok":[1,2], "deep":[[[]]]})", 2},
        {"[]", 0},
        {"{}", -3}, // a negative limit counts as 0
        {Nested(100000), 64}, // far past any stack: must be refused, not crash
    };
    for (const Case& c : cases) {
        // Cut to 40 characters because one case is 200001 characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        LogCapture log;
        std::string error;
        const nlohmann::json j = ParseJsonLimited(c.text, c.maxDepth, &error);
        EXPECT_TRUE(j.is_discarded());
        // The message names the limit in force, so -3 is reported as 0 levels.
        const std::string expected =
            "JSON nested deeper than " + std::to_string(std::max(c.maxDepth, 0)) + " levels";
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(log.Has(LogLevel::Warning, "ParseJsonLimited: " + expected));
    }
}

TEST(ParseJsonLimited, RefusesInvalidJsonWithoutThrowing) {
    const char* cases[] = {"", "{", "{\"id\": }", "[1,2,]", "{'a':1}", "42 43", "\"unterminated", "nul"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        LogCapture log;
        std::string error;
        nlohmann::json j;
        EXPECT_NO_THROW(j = ParseJsonLimited(text, 8, &error));
        EXPECT_TRUE(j.is_discarded());
        EXPECT_EQ(error.rfind("invalid JSON: ", 0), 0u) << error;
        EXPECT_TRUE(log.Has(LogLevel::Warning, "ParseJsonLimited: invalid JSON: "));
    }
}

} // namespace
