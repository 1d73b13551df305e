/*
 * Exposes one message that takes an address from a button and passes it unchanged to the link
 * opener.
 */
#include "game/frontend/LoadURL.h"

#include "engine/services/LinkOpenerSystem.h"

namespace game {

const engine::MessageTable& LoadURL::Messages() {
    static const auto table =
        engine::MessageTable::For<LoadURL>().On("LoadURLWithString", &LoadURL::LoadURLWithString).Build();
    return table;
}

void LoadURL::LoadURLWithString(std::string url) { engine::LinkOpenerSystem::OpenURL(url); }

} // namespace game
