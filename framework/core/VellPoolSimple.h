#pragma once
/// Recycles plain objects of one type, so a part that needs many short-lived records each frame
/// does not make and drop them. `Get` hands out a spare (oldest first) or a new one; `Put` keeps
/// what comes back while fewer than `size()` objects exist and gives up the rest (calling their
/// `Dispose()` when they have one). Objects are shared: the pool holds its spares, a user holds
/// what it got.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Vellora {

template <class T>
class VellPoolSimple {
public:
    explicit VellPoolSimple(int size) : m_size(size) {
        // The bound counts objects in use too, so a pool of 0 can keep nothing.
        if (size <= 0) engine::LogError("ERROR: Trying to create a pool with size < 0");
    }

    std::shared_ptr<T> Get() {
        if (m_spares > 0) {
            std::shared_ptr<T> item = std::move(m_ring[m_head]);
            m_head = (m_head + 1) % m_ring.size();
            --m_spares;
            return item;
        }
        ++m_count;
        return std::make_shared<T>();
    }

    /// A second `Put` of an object still waiting as a spare is ignored, so one object never
    /// goes to two users.
    void Put(std::shared_ptr<T> item) {
        if (!item) {
            engine::LogWarning("WARNING: (VellPoolSimple) nothing to put back");
            return;
        }
        for (size_t i = 0; i < m_spares; ++i)
            if (m_ring[(m_head + i) % m_ring.size()] == item) {
                engine::LogWarning("WARNING: (VellPoolSimple) an object was put back twice; the second is ignored");
                return;
            }
        if (m_count < m_size) {
            Push(std::move(item));
            return;
        }
        --m_count;
        DisposeOf(*item);
    }

    /// Forgets every object in use and disposes of the spares; the pool can be used again.
    void Dispose() {
        m_count = 0;
        while (m_spares > 0) {
            std::shared_ptr<T> item = std::move(m_ring[m_head]);
            m_head = (m_head + 1) % m_ring.size();
            --m_spares;
            DisposeOf(*item);
        }
    }

    int size() const { return m_size; }
    /// Objects made by `Get` and not yet given up.
    int count() const { return m_count; }
    int spareCount() const { return int(m_spares); }

private:
    static void DisposeOf(T& item) {
        if constexpr (requires { item.Dispose(); }) item.Dispose();
    }
    // A ring over a vector: once it has grown to its working size, Get and Put allocate nothing.
    void Push(std::shared_ptr<T> item) {
        if (m_spares == m_ring.size()) {
            std::vector<std::shared_ptr<T>> grown(std::max<size_t>(4, m_ring.size() * 2));
            for (size_t i = 0; i < m_spares; ++i) grown[i] = std::move(m_ring[(m_head + i) % m_ring.size()]);
            m_ring = std::move(grown);
            m_head = 0;
        }
        m_ring[(m_head + m_spares) % m_ring.size()] = std::move(item);
        ++m_spares;
    }

    int m_size;
    int m_count = 0;
    std::vector<std::shared_ptr<T>> m_ring;
    size_t m_head = 0;
    size_t m_spares = 0;
};

} // namespace Vellora
