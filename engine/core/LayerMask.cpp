/*
 * Looks up layer names in a table that is filled on demand: the first look-up after a reset runs
 * the reader, and later ones use what it stored. The static calls pass on to the current world's
 * table and answer -1 or "" without a world.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/World.h"

namespace engine {

void LayerNames::ReadIfNeeded() {
    if (m_read) return;
    m_read = true; // a reader that fails is not asked again until the next reset
    if (m_reader) m_reader(*this);
}

int LayerNames::NameToLayer(std::string_view name) {
    // Unnamed layers hold "", so an empty name would otherwise match the first of them. Of
    // duplicate names, the lowest layer wins.
    if (name.empty()) return -1;
    ReadIfNeeded();
    for (int i = 0; i < kLayerCount; ++i)
        if (m_names[size_t(i)] == name) return i;
    return -1;
}

std::string LayerNames::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    ReadIfNeeded();
    return m_names[size_t(layer)];
}

void LayerNames::Set(const Table& names) {
    m_names = names;
    // Names set directly count as read, so the reader does not replace them until a reset.
    m_read = true;
}

void LayerNames::SetReader(std::function<void(LayerNames&)> reader) {
    m_reader = std::move(reader);
    Reset();
}

void LayerNames::Reset() {
    m_names = Table{};
    m_read = false;
}

int LayerMask::NameToLayer(std::string_view name) {
    World* w = World::Current();
    return w ? w->GetLayerNames().NameToLayer(name) : -1;
}

std::string LayerMask::LayerToName(int layer) {
    World* w = World::Current();
    return w ? w->GetLayerNames().LayerToName(layer) : "";
}

} // namespace engine
