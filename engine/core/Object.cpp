/*
 * Gives each new object the next instance id and an anchor that its destructor clears.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> s_nextInstanceId{1};
}

Object::Object() : m_anchor(std::make_shared<detail::Anchor>(detail::Anchor{this})), m_instanceId(s_nextInstanceId++) {}

Object::~Object() { ClearAnchor(); }

} // namespace engine
