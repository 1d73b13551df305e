#pragma once
/// The eases a tween can move with, named as callers pass them ("linear", "easeInOutSine", ...).
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
};

/// The eased fraction for a fraction of the way t (0..1); every ease starts at 0 and ends at 1.
float Evaluate(Ease ease, float t);
/// "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", the same for Cubic and Sine; the case
/// of the letters does not matter. An unknown name logs a warning and answers Linear.
Ease EaseFromName(std::string_view name);
const char* NameOf(Ease ease);

} // namespace engine
