#include "framework/ui/VellCaption.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellSpriteMeshGenerator.h"
#include "framework/ui/VellSpriteView.h"

namespace Vellora {

VellBitmapFontText* VellCaption::FindOrCreate(engine::Component& owner, const char* childName) {
    engine::Transform& parent = owner.GetTransform();
    engine::Transform* child = parent.Find(childName);
    if (!child) {
        engine::GameObject* go = owner.GetWorld().CreateGameObject(childName);
        go->SetLayer(owner.GetGameObject().GetLayer()); // drawn by whichever camera draws the owner
        go->GetTransform().SetPosition(parent.GetPosition());
        go->GetTransform().SetParent(&parent, true);
        child = &go->GetTransform();
    }
    return VellExtensions::FindOrAddComponent<VellBitmapFontText>(child->GetGameObject());
}

engine::Bounds VellCaption::Inset(const engine::Bounds& frame, float xPadding, float yPadding) {
    return engine::Bounds(frame.center, frame.size() - engine::Vector3(2 * xPadding, 2 * yPadding, 0));
}

void VellCaption::Fit(VellBitmapFontText* caption, const VellSpriteMeshGenerator* generator, float xPadding, float yPadding) {
    if (!caption || !generator) return;
    caption->SetFrame(Inset(generator->Frame(), xPadding, yPadding));
    // A caption that has not woken yet (a child built with its owner) draws itself when it is
    // enabled; drawn now, a clamped one would find no clamp modifier held.
    if (caption->HasAwoken()) caption->UpdateMesh();
}

void VellCaption::HoldClampModifier(VellSpriteView& owner) {
    owner.SetClampMeshModifier(VellExtensions::FindOrAddComponent<VellClampMeshModifier>(owner.GetGameObject()));
    if (!owner.ClampMeshModifier())
        engine::LogError("ERROR: (" + owner.GetName() + ") couldn't find VellClampMeshModifier", &owner);
}

} // namespace Vellora
