#pragma once
/// Opens a web address in the system browser. Only plain http:// and https:// addresses pass;
/// anything else (files, scripts, options in disguise) is refused with a warning. The desktop
/// launcher runs `xdg-open <address>` as an argument vector, never through a shell; tests inject
/// a launcher that records instead. The opener reaps the children it started.
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

class LinkOpener {
public:
    // Starts argv[0] with the rest as its arguments; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    LinkOpener(); // desktop: xdg-open
    explicit LinkOpener(Launcher launcher);
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // True when the address was handed to the launcher and it started.
    bool Open(std::string_view address);

    // http:// or https:// (any letter case), something after it, and no spaces or control bytes.
    static bool IsOpenableLink(std::string_view address);

private:
    bool Spawn(const std::vector<std::string>& argv);
    void ReapFinished();

    Launcher m_launcher;
    std::vector<pid_t> m_children;
};

} // namespace engine
