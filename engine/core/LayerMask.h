#pragma once
/// Names of the 32 object layers. A world holds one table; whoever knows where the names come
/// from (the scene system reads them from the content's build file) gives it a reader, which runs
/// at the first look-up after the table was reset. `LayerMask` answers for the live world.
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class LayerNames {
public:
    static constexpr int kLayerCount = 32;
    using Table = std::array<std::string, kLayerCount>;

    /// -1 for an unknown or empty name.
    int NameToLayer(std::string_view name);
    /// "" for a layer without a name or a number outside 0 to 31.
    std::string LayerToName(int layer);

    /// Replaces every name (an empty one leaves its layer unnamed).
    void Set(const Table& names);
    /// Called once at the next look-up, to fill the table with `Set`; the table is emptied now.
    void SetReader(std::function<void(LayerNames&)> reader);
    /// Forgets the names; the reader, if any, runs again at the next look-up.
    void Reset();

private:
    void ReadIfNeeded();

    Table m_names;
    std::function<void(LayerNames&)> m_reader;
    bool m_read = false;
};

/// The layer names of the live world (none without one).
struct LayerMask {
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
};

} // namespace engine
