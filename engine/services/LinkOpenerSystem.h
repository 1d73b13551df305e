#pragma once
/// Opening a web address from components: the world's system that owns the LinkOpener. A window
/// run hands each address to the system browser; a headless run (and a test) starts nothing and
/// only keeps the address. Either way the addresses the opener accepted are listed in order, and
/// anything but an http or https address is refused with the opener's warning.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/LinkOpener.h"

namespace engine {

class LinkOpenerSystem final : public WorldSystem {
public:
    explicit LinkOpenerSystem(bool headless);

    /// True when the address was accepted (and, in a window run, the browser started).
    bool Open(std::string_view address);
    /// The accepted addresses, oldest first.
    const std::vector<std::string>& GetOpenedLinks() const { return m_opened; }

    /// Through the live world's system; false, after an error line, when it has none.
    static bool OpenURL(std::string_view address);

private:
    LinkOpener m_opener;
    std::vector<std::string> m_opened;
};

} // namespace engine
