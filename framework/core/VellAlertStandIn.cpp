/*
 * Records a copy of each alert shown and drops the oldest once a 33rd arrives.
 */
#include "framework/core/VellAlertStandIn.h"

namespace vellora {

std::deque<VellAlertManager::Alert> VellAlertStandIn::s_shown;

void VellAlertStandIn::Show(const VellAlertManager::Alert& alert) {
    s_shown.push_back(alert);
    if (s_shown.size() > kMaxRecorded) s_shown.pop_front();
}

} // namespace vellora
