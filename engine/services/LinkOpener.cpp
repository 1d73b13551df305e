/*
 * Checks an address, then hands it as one argument to the injected launcher or, without one, to a
 * spawned xdg-open. Spawned children are remembered by pid and collected without waiting, at the
 * next Open or on destruction.
 */
#include "engine/core/Text.h"
#include "engine/services/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/Check.h"

extern char** environ;

namespace engine {

LinkOpener::LinkOpener() = default;

LinkOpener::LinkOpener(Launcher launcher) : m_launcher(std::move(launcher)) {}

LinkOpener::~LinkOpener() { ReapFinished(); }

bool LinkOpener::IsOpenableLink(std::string_view address) {
    std::size_t rest = 0;
    if (StartsWithNoCase(address, "https://")) rest = 8;
    else if (StartsWithNoCase(address, "http://")) rest = 7;
    else return false;
    if (address.size() == rest) return false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass; where char is signed they would be
    // negative and count as control bytes.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool LinkOpener::Open(std::string_view address) {
    ReapFinished();
    WARN_FAIL_IF_V(!IsOpenableLink(address), false,
                   "LinkOpener: refused to open a link that is not an http or https address");
    const std::vector<std::string> argv{"xdg-open", std::string(address)};
    return m_launcher ? m_launcher(argv) : Spawn(argv);
}

bool LinkOpener::Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // These pointers borrow from argv, which must outlive the spawn call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the result, not through errno.
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    FAIL_IF_V(rc != 0, false,
              "LinkOpener: could not start " + argv[0] + ": " + std::strerror(rc));
    m_children.push_back(pid);
    return true;
}

void LinkOpener::ReapFinished() {
    std::erase_if(m_children, [](pid_t pid) {
        int status = 0;
        // Zero means still running, so that pid stays listed.
        return waitpid(pid, &status, WNOHANG) != 0; // finished, or no longer ours to wait for
    });
}

} // namespace engine
