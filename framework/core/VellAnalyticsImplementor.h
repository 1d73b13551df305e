#pragma once
/// The analytics back end as the analytics facade reaches it: the platform layer's
/// engine::AnalyticsBackend (plain, parametered and timed events by name). This platform has
/// none; a platform that has one (or a test that records events) installs it with
/// `VellAnalyticsManager::SetImplementation`.
#include "engine/services/AnalyticsBackend.h"

namespace Vellora {

using AnalyticsParameters = engine::AnalyticsParameters;
using VellAnalyticsImplementor = engine::AnalyticsBackend;

} // namespace Vellora
