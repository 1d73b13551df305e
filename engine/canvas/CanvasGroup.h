#pragma once
/// Settings for a whole branch of a canvas: an alpha multiplied into every element beneath, an
/// interactable switch (off, no button beneath reacts) and whether the branch blocks touches at
/// all (off, touches fall through it to what lies behind). Groups nest: a branch is
/// interactable only while every group above it is, unless a group ignores its parents.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
