#pragma once
/// The enabled components of one class, kept by the world for whoever serves them (the render
/// system's renderers and cameras, the debug interface's screen texts, the kit's buttons), so
/// that a per-frame pass reads a list instead of searching the world. A component joins in its
/// OnEnlist and leaves in its OnDelist (see Component.h), holding its place in `slot`; joining
/// and leaving cost O(1), and the list is put back in creation order (the order
/// World::FindObjectsOfType reports) once, the next time it is read.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// Where a component stands in the world's creation order: its object's, then its own among
/// the object's components.
struct CreationKey {
    std::uint64_t object = 0;
    std::uint64_t attached = 0;
    bool operator<(const CreationKey& o) const { return object != o.object ? object < o.object : attached < o.attached; }
};
CreationKey CreationKeyOf(const Component& c);

class ComponentListBase {
public:
    virtual ~ComponentListBase() = default;
};

template <class T>
class ComponentList final : public ComponentListBase {
public:
    /// `slot` lives in the component and is -1 while it is not listed.
    void Add(T& c, int& slot) {
        if (slot >= 0) return;
        const CreationKey key = CreationKeyOf(c);
        if (!m_entries.empty() && key < m_entries.back().key) m_unsorted = true;
        slot = int(m_entries.size());
        m_entries.push_back({&c, &slot, key});
        m_changed = true;
    }
    void Remove(int& slot) {
        if (slot < 0) return;
        m_entries[size_t(slot)].item = nullptr;
        slot = -1;
        m_changed = true;
    }
    /// Every listed component, in creation order. Valid until the next Items() after a change:
    /// a pass that calls out to other code while it walks copies it first.
    const std::vector<T*>& Items() {
        if (m_changed) Rebuild();
        return m_items;
    }
    /// Counts each change to the list (a reader that derives something from it redoes it then).
    unsigned Generation() {
        if (m_changed) Rebuild();
        return m_generation;
    }

private:
    struct Entry {
        T* item;
        int* slot;
        CreationKey key;
    };
    void Rebuild() {
        std::erase_if(m_entries, [](const Entry& e) { return e.item == nullptr; });
        if (m_unsorted)
            std::stable_sort(m_entries.begin(), m_entries.end(),
                             [](const Entry& a, const Entry& b) { return a.key < b.key; });
        m_items.clear();
        for (size_t i = 0; i < m_entries.size(); ++i) {
            *m_entries[i].slot = int(i);
            m_items.push_back(m_entries[i].item);
        }
        m_unsorted = false;
        m_changed = false;
        ++m_generation;
    }

    std::vector<Entry> m_entries;
    std::vector<T*> m_items;
    bool m_changed = false;
    bool m_unsorted = false;
    unsigned m_generation = 0;
};

} // namespace engine
