/*
 * Checks which addresses LinkOpener accepts and how it starts xdg-open with them. The first tests
 * inject a launcher that records its argument list; the DesktopLauncher tests run the real one
 * against a script placed first on PATH, which writes its arguments to a file. LinkOpenerSystem is
 * tested on top of that, both headless and launching, as is a world that has none.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/LinkOpenerSystem.h"

using namespace engine;

namespace {

// The refusal text is fixed and does not repeat the rejected address.
const char kRefused[] = "LinkOpener: refused to open a link that is not an http or https address";

TEST(LinkOpener, RefusesAnythingButPlainWebAddresses) {
    // Strings rather than character pointers, because one case contains a zero byte. Its length of
    // 22 covers the 20 characters of the address, the zero and the x; without it the text would
    // end at the zero.
    const std::string cases[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript://%0aalert(1)",
        "mailto:a@b.c",
        "ftp://example.com/",
        "--help",
        "-https://example.com",
        "https://",
        "http:/example.com",
        "https:example.com",
        "https://example.com/a b",
        "https://example.com/\tx",
        "https://example.com/\nrm -rf",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\x7f",
        " https://example.com",
        "",
    };
    for (const std::string& address : cases) {
        SCOPED_TRACE(address);
        std::vector<std::vector<std::string>> launched;
        LinkOpener opener([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            // Reports success, so a false result from Open can only come from the address check.
            return true;
        });
        LogCapture log;
        EXPECT_FALSE(opener.Open(address));
        EXPECT_TRUE(launched.empty());
        EXPECT_TRUE(log.Has(LogLevel::Warning, kRefused));
    }
}

TEST(LinkOpener, HandsWebAddressesToXdgOpenAsOneArgument) {
    const char* cases[] = {
        "https://example.com/derby?score=1&name=$(id);x",
        "HTTP://Example.com",
        "hTtPs://example.com/#frag",
    };
    for (const char* address : cases) {
        SCOPED_TRACE(address);
        std::vector<std::vector<std::string>> launched;
        LinkOpener opener([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        LogCapture log;
        EXPECT_TRUE(opener.Open(address));
        ASSERT_EQ(launched.size(), 1u);
        // Two elements exactly: the address is one argument with its case and punctuation
        // unchanged, even when the scheme is in capitals.
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", address}));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
    // A launcher that cannot start is reported back.
    LinkOpener failing([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(failing.Open("https://example.com"));
}

// The desktop launcher, run against a stand-in xdg-open on PATH that records its arguments:
// shell characters in the address must arrive as text, never as commands.
class DesktopLauncher : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        dir = std::filesystem::temp_directory_path() / ("linkopener-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        const std::filesystem::path fake = dir / "xdg-open";
        // The script prints the argument count and then each argument, every item followed by a
        // bar, so one address gives 1|address|. It writes to args.tmp and renames it, so a reader
        // that finds args sees it complete.
        std::ofstream(fake) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << (dir / "args.tmp").string()
                            << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string()
                            << "\"\n";
        chmod(fake.c_str(), 0755);
        const char* old = std::getenv("PATH");
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        oldPath = old ? old : "";
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1); // ours is found first
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    // The launched program may still be running when Open returns, so its file is polled for, for
    // five seconds or more. The fallback text matches no expected result and makes the failure
    // readable.
    std::string WaitForArgs() {
        for (int i = 0; i < 5000; ++i) {
            std::ifstream in(dir / "args");
            if (in) {
                std::stringstream s;
                s << in.rdbuf();
                return s.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return "(never ran)";
    }
    std::filesystem::path dir;
    std::string oldPath;
};

TEST_F(DesktopLauncher, RunsXdgOpenWithoutAShell) {
    // ${IFS} would expand to whitespace in a shell, which lets the address hold a working command
    // without the literal space that Open refuses.
    const std::string address = "https://example.com/?a=1&b=`touch${IFS}pwned`;$(touch${IFS}pwned2)|x>y";
    LinkOpener opener;
    ASSERT_TRUE(opener.Open(address));
    EXPECT_EQ(WaitForArgs(), "1|" + address + "|");
    // A shell running either embedded touch would have left these files in the working directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST_F(DesktopLauncher, TheWorldsSystemStartsTheBrowserInAWindowRunAndOnlyKeepsTheAddressHeadless) {
    World world;
    // The headless system keeps the links it accepts and starts nothing. The static OpenURL
    // reaches it through the world, and the refused ftp link does not appear in its list.
    LinkOpenerSystem& headless = world.AddSystem<LinkOpenerSystem>(true);
    LogCapture log;
    EXPECT_TRUE(LinkOpenerSystem::OpenURL("https://example.com/a"));
    EXPECT_FALSE(LinkOpenerSystem::OpenURL("ftp://example.com/b"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, kRefused));
    EXPECT_EQ(headless.GetOpenedLinks(), std::vector<std::string>{"https://example.com/a"});

    LinkOpenerSystem window(false);
    ASSERT_TRUE(window.Open("https://example.com/c"));
    EXPECT_EQ(WaitForArgs(), "1|https://example.com/c|") << "the only address that reached a program";
    EXPECT_EQ(window.GetOpenedLinks(), std::vector<std::string>{"https://example.com/c"});
}

// With no system to handle the call, OpenURL returns false and logs an error instead of failing
// silently.
TEST(LinkOpenerSystem, AWorldWithoutOneSaysSo) {
    World world;
    LogCapture log;
    EXPECT_FALSE(LinkOpenerSystem::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "ERROR: (LinkOpenerSystem) the world has no link opener to open https://example.com"));
}

TEST_F(DesktopLauncher, AMissingProgramIsAnErrorNotACrash) {
    std::filesystem::remove(dir / "xdg-open");
    // PATH now names only the emptied directory, so the lookup must fail. TearDown puts the old
    // value back.
    setenv("PATH", dir.c_str(), 1); // nothing else that could start a real browser
    LogCapture log;
    LinkOpener opener;
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "LinkOpener: could not start xdg-open: "));
}

} // namespace
