#include "engine/services/LinkOpenerSystem.h"

#include "engine/core/Check.h"

namespace engine {

namespace {
// Nobody is there to look at a browser: the address is only kept.
bool KeepOnly(const std::vector<std::string>&) { return true; }
} // namespace

// An empty launcher is the desktop's own (xdg-open).
LinkOpenerSystem::LinkOpenerSystem(bool headless)
    : m_opener(headless ? LinkOpener::Launcher(KeepOnly) : LinkOpener::Launcher()) {}

bool LinkOpenerSystem::Open(std::string_view address) {
    if (!m_opener.Open(address)) return false;
    m_opened.emplace_back(address);
    return true;
}

bool LinkOpenerSystem::OpenURL(std::string_view address) {
    World* world = World::Current();
    LinkOpenerSystem* links = world ? world->GetSystem<LinkOpenerSystem>() : nullptr;
    FAIL_IF_V(!links, false, "ERROR: (LinkOpenerSystem) the world has no link opener to open " + std::string(address));
    return links->Open(address);
}

} // namespace engine
