// The one test with a display: the game in a real window on a virtual X server, so the window
// path (SDL's window, the copy of the frame to it, the debug interface's window back ends) runs
// as a player's would. A scene of its own under content/tests/window keeps it apart from the
// boot scene's changes. Needs Xvfb, xdotool and xwd (tools/setup.sh installs them).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::test::ReadFile;
using engine::test::TempFolder;

// The scene's camera background, as 8-bit red, green and blue.
constexpr int kBackground[3] = {230, 115, 26};

// A child process with its output in a file, killed if the test ends before it does.
class Child {
public:
    /// `keepFd` stays open in the child (a pipe's write end it reports through).
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& output,
          int keepFd = -1) {
        m_pid = ::fork();
        if (m_pid != 0) return;
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str())); // over the test's own
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd) ::close(fd);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ~Child() {
        if (m_pid > 0 && !m_done) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_pid > 0; }
    /// True with the wait status once the child has ended within `limit`.
    bool Wait(std::chrono::milliseconds limit, int& status) {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) return m_done = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    void Stop() {
        if (m_pid > 0 && !m_done) ::kill(m_pid, SIGTERM);
        int status = 0;
        if (!Wait(std::chrono::seconds(5), status)) ::kill(m_pid, SIGKILL);
    }

private:
    pid_t m_pid = -1;
    bool m_done = false;
};

/// Runs a shell command and answers what it printed.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB
};

std::uint32_t Field(const std::string& file, size_t index) {
    const auto* b = reinterpret_cast<const unsigned char*>(file.data()) + index * 4;
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

int Shift(std::uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

/// An xwd picture of a true-colour window, 32 bits a pixel; empty when it is not one.
Picture ReadXwd(const std::string& file) {
    Picture p;
    if (file.size() < 100) return p;
    const std::uint32_t headerSize = Field(file, 0), depthBits = Field(file, 11), bytesPerLine = Field(file, 12);
    const std::uint32_t masks[3] = {Field(file, 14), Field(file, 15), Field(file, 16)};
    const size_t pixels = size_t(headerSize) + size_t(Field(file, 19)) * 12;
    const int w = int(Field(file, 4)), h = int(Field(file, 5));
    const bool lsbFirst = Field(file, 7) == 0;
    if (depthBits != 32 || pixels + size_t(bytesPerLine) * size_t(h) > file.size()) return p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto* b = reinterpret_cast<const unsigned char*>(file.data()) + pixels + size_t(y) * bytesPerLine +
                            size_t(x) * 4;
            std::uint32_t v = 0;
            for (int i = 0; i < 4; ++i) v |= std::uint32_t(b[lsbFirst ? i : 3 - i]) << (8 * i);
            std::uint32_t rgb = 0;
            for (std::uint32_t m : masks) rgb = rgb << 8 | ((v & m) >> Shift(m) & 0xff);
            p.rgb.push_back(rgb);
        }
    }
    return p;
}

bool IsBackground(std::uint32_t rgb) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(rgb >> (16 - 8 * c) & 0xff) - kBackground[c]) > 3) return false;
    return true;
}

} // namespace

TEST(RealWindow, TheGameDrawsIntoAWindowTakesAClickAndQuitsOnEscape) {
    TempFolder dir;
    // The server picks a free display and names it through the pipe once it takes connections.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    Child server({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "640x480x24", "-nolisten", "tcp"},
                 {}, (dir / "xvfb.log").string(), ready[1]);
    ::close(ready[1]);
    ASSERT_TRUE(server.Started());
    std::string display;
    pollfd pf{ready[0], POLLIN, 0};
    char c = 0;
    while (::poll(&pf, 1, 10000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n') display += c;
    ::close(ready[0]);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start (tools/setup.sh installs it): " << ReadFile(dir / "xvfb.log");
    const std::string x = "DISPLAY=:" + display + " ";

    const char* content = std::getenv("FD_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    Child game({FD_GAME_PROGRAM, "--scene", "WindowTest", "--width", "320", "--height", "240"},
               {"DISPLAY=:" + display, "SDL_VIDEODRIVER=x11",
                std::string("FD_CONTENT_DIR=") + content + "/tests/window",
                "FRUIT_DERBY_DATA_DIR=" + (dir / "data").string(),
                // The X and GL libraries unload at the end and leave blocks LeakSanitizer cannot
                // name; every other test checks the engine's own leaks.
                "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"},
               (dir / "game.log").string());
    ASSERT_TRUE(game.Started());
    auto gameLog = [&] { return "game log:\n" + ReadFile(dir / "game.log"); };

    const std::string window = Output(x + "timeout 30 xdotool search --sync --onlyvisible --name 'Fruit Derby'");
    ASSERT_FALSE(window.empty()) << "no window appeared; " << gameLog();

    // Its first frames: the camera's background shows in the window, with the text over it.
    Picture shot;
    int background = 0;
    const std::string xwd = (dir / "window.xwd").string();
    for (const Clock::time_point end = Clock::now() + std::chrono::seconds(30); Clock::now() < end;) {
        Output(x + "xwd -silent -id " + window + " -out " + xwd);
        shot = ReadXwd(ReadFile(xwd));
        background = 0;
        for (std::uint32_t p : shot.rgb) background += IsBackground(p);
        if (background > int(shot.rgb.size()) / 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(shot.width, 320) << gameLog();
    ASSERT_EQ(shot.height, 240);
    EXPECT_GT(background, int(shot.rgb.size()) / 2) << "the frame never reached the window; " << gameLog();
    EXPECT_GT(int(shot.rgb.size()) - background, 100) << "nothing drawn over the background";

    Output(x + "xdotool mousemove --window " + window + " 160 120 click 1");
    Output(x + "timeout 10 xdotool windowfocus --sync " + window + " key Escape");
    int status = 0;
    ASSERT_TRUE(game.Wait(std::chrono::seconds(30), status)) << "still running after Escape; " << gameLog();
    EXPECT_TRUE(WIFEXITED(status)) << gameLog();
    EXPECT_EQ(WEXITSTATUS(status), 0) << gameLog();
    server.Stop();
}
