#pragma once
/// Multicast events with subscription tokens, and single-handler slots. Subscribing and
/// unsubscribing while the event is being raised is safe: a handler removed mid-raise is not
/// called afterwards, one added mid-raise is first called on the next raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler h) {
        EventToken t = ++m_nextToken;
        m_handlers.push_back({t, std::move(h)});
        return t;
    }
    void Unsubscribe(EventToken t) {
        auto it = std::find_if(m_handlers.begin(), m_handlers.end(), [t](const Entry& e) { return e.token == t; });
        if (it == m_handlers.end()) return;
        if (m_raising) it->removed = true;
        else m_handlers.erase(it);
    }
    /// Replaces every handler with this one and returns its token, for owners that take the
    /// event over. During a raise the replaced handlers are not called afterwards and the new
    /// one is first called on the next raise.
    EventToken Assign(Handler h) {
        Clear();
        return Subscribe(std::move(h));
    }
    void Clear() {
        if (m_raising) for (Entry& e : m_handlers) e.removed = true;
        else m_handlers.clear();
    }
    bool HasHandlers() const {
        return std::any_of(m_handlers.begin(), m_handlers.end(), [](const Entry& e) { return !e.removed; });
    }
    int HandlerCount() const {
        return int(std::count_if(m_handlers.begin(), m_handlers.end(), [](const Entry& e) { return !e.removed; }));
    }

    void Raise(Args... args) {
        const bool outer = !m_raising;
        m_raising = true;
        const size_t n = m_handlers.size();
        for (size_t i = 0; i < n && i < m_handlers.size(); ++i) {
            if (m_handlers[i].removed) continue;
            Handler h = m_handlers[i].handler; // a copy: the handler may unsubscribe itself
            h(args...);
        }
        if (outer) {
            m_raising = false;
            std::erase_if(m_handlers, [](const Entry& e) { return e.removed; });
        }
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool removed = false;
    };
    std::vector<Entry> m_handlers;
    EventToken m_nextToken = 0;
    bool m_raising = false;
};

/// A callback field that its owner assigns; invoking an empty slot does nothing.
template <class Sig>
class Slot;

template <class R, class... Args>
class Slot<R(Args...)> {
public:
    Slot() = default;
    template <class F>
    Slot(F f) : m_fn(std::move(f)) {}
    template <class F>
    Slot& operator=(F f) {
        m_fn = std::move(f);
        return *this;
    }
    Slot& operator=(std::nullptr_t) {
        m_fn = nullptr;
        return *this;
    }
    explicit operator bool() const { return bool(m_fn); }
    R operator()(Args... args) const {
        if (!m_fn) return R();
        return m_fn(args...);
    }

private:
    std::function<R(Args...)> m_fn;
};

} // namespace engine
