#pragma once
/// Copies of templates and of live objects, made by the live world's scene system (see
/// SceneSystem::Instantiate). The copy's root is named "<name>(Clone)" and the whole copy wakes
/// inside the call. None, after an error line, when the template is none or broken.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/Template.h"

namespace engine {

GameObject* Instantiate(const TemplateRef& t, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& t, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

} // namespace engine
