#pragma once
/// Messages by name: each component class lists, in one explicit table, the handlers that a named
/// message (with an optional single argument) reaches and the routines that can be started by
/// name. There is no reflection and no symbol look-up: a name absent from the table does nothing.
///
///     // in the class:   FD_MESSAGES(MyButton)
///     // in the .cpp:
///     const engine::MessageTable& MyButton::Messages() {
///         static const auto table = engine::MessageTable::For<MyButton>()
///             .Inherit(engine::Behaviour::Messages())
///             .On("OnPress", &MyButton::OnPress)
///             .Routine("FadeOut", &MyButton::FadeOut)
///             .Build();
///         return table;
///     }
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class MessageTable {
public:
    /// Answers false when the message's argument is not of the type the handler takes.
    using Handler = std::function<bool(Component&, const std::any&)>;
    using RoutineFactory = std::function<engine::Routine(Component&, const std::any&)>;

    const Handler* FindHandler(std::string_view name) const {
        auto it = m_handlers.find(name);
        return it == m_handlers.end() ? nullptr : &it->second;
    }
    const RoutineFactory* FindRoutine(std::string_view name) const {
        auto it = m_routines.find(name);
        return it == m_routines.end() ? nullptr : &it->second;
    }
    static const MessageTable& Empty() {
        static const MessageTable empty;
        return empty;
    }

    template <class T>
    class Builder;
    template <class T>
    static Builder<T> For() { return Builder<T>(); }

private:
    std::map<std::string, Handler, std::less<>> m_handlers;
    std::map<std::string, RoutineFactory, std::less<>> m_routines;
};

namespace detail {
/// Reads the message argument as the handler's parameter type; an absent or mismatched argument
/// is logged and the handler is not called.
template <class A>
bool ReadArg(const std::any& arg, std::string_view name, std::decay_t<A>*& out) {
    using D = std::decay_t<A>;
    out = const_cast<D*>(std::any_cast<D>(&arg));
    if (!out) LogError("ERROR: (SendMessage) message " + std::string(name) + " has no argument of the type its handler takes");
    return out != nullptr;
}
} // namespace detail

template <class T>
class MessageTable::Builder {
public:
    Builder& Inherit(const MessageTable& base) {
        for (auto& [k, v] : base.m_handlers) m_table.m_handlers.insert_or_assign(k, v);
        for (auto& [k, v] : base.m_routines) m_table.m_routines.insert_or_assign(k, v);
        return *this;
    }
    template <class C>
    Builder& On(std::string name, void (C::*fn)()) {
        m_table.m_handlers.insert_or_assign(std::move(name), [fn](Component& c, const std::any&) {
            (static_cast<T&>(c).*fn)();
            return true;
        });
        return *this;
    }
    template <class C, class A>
    Builder& On(std::string name, void (C::*fn)(A)) {
        // The sender logs a mismatch: another component on the object may take this argument.
        m_table.m_handlers.insert_or_assign(std::move(name), [fn](Component& c, const std::any& arg) {
            auto* v = const_cast<std::decay_t<A>*>(std::any_cast<std::decay_t<A>>(&arg));
            if (v) (static_cast<T&>(c).*fn)(*v);
            return v != nullptr;
        });
        return *this;
    }
    template <class C>
    Builder& Routine(std::string name, engine::Routine (C::*fn)()) {
        m_table.m_routines.insert_or_assign(std::move(name), [fn](Component& c, const std::any&) { return (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    template <class C, class A>
    Builder& Routine(std::string name, engine::Routine (C::*fn)(A)) {
        std::string n = name;
        m_table.m_routines.insert_or_assign(std::move(name), [fn, n](Component& c, const std::any& arg) {
            std::decay_t<A>* v = nullptr;
            if (!detail::ReadArg<A>(arg, n, v)) return engine::Routine();
            return (static_cast<T&>(c).*fn)(*v);
        });
        return *this;
    }
    MessageTable Build() { return std::move(m_table); }

private:
    MessageTable m_table;
};

} // namespace engine

/// Declares a class's message table; define `const engine::MessageTable& Class::Messages()`.
#define FD_MESSAGES(Class)                                                                      \
public:                                                                                         \
    static const ::engine::MessageTable& Messages();                                            \
    const ::engine::MessageTable& GetMessageTable() const override { return Class::Messages(); } \
                                                                                                \
private:
