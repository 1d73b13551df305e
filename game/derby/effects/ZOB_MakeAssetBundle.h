#pragma once
/// An effects-framework component kept for scene objects that carry it; it does nothing.
#include "engine/core/Component.h"

namespace game {

class ZOB_MakeAssetBundle : public engine::Behaviour {};

} // namespace game
