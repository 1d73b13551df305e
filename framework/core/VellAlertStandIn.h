#pragma once
/// Stands in for the native dialogs this platform lacks: the alert manager hands it each alert
/// it puts on screen, and it keeps the most recent ones so tests and debug screens can see what
/// was asked and answer through the manager's entry points. Owned by nobody: static, like the
/// manager's state, and emptied with it.
#include <cstddef>
#include <deque>

#include "framework/core/VellAlertManager.h"

namespace vellora {

class VellAlertStandIn {
public:
    static constexpr std::size_t kMaxRecorded = 32;

    static void Show(const VellAlertManager::Alert& alert);
    /// Alerts put on screen, oldest first (the newest kMaxRecorded).
    static const std::deque<VellAlertManager::Alert>& Shown() { return s_shown; }
    static void Clear() { s_shown.clear(); }

private:
    static std::deque<VellAlertManager::Alert> s_shown;
};

} // namespace vellora
