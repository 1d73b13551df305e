/*
 * Stores the picture names and the current index, and looks the atlas item up by name on each
 * request. The index and anchor setters raise their slots only on a real change, and do not
 * rebuild the mesh themselves. Replacing the whole list raises no slot.
 */
#include "framework/ui/VellSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ui/SafeCall.h"
#include "framework/ui/VellAtlasManager.h"
#include "framework/ui/VellMeshGenerator.h"

namespace Vellora {

VellAtlasManager* VellSprite::Manager() const { return VellAtlasManager::Instance(); }

void VellSprite::SetAnchorPoint(VellAnchorPoint anchor) {
    if (anchor == _anchorPoint) return;
    _anchorPoint = anchor;
    CallSlot(anchorPointChanged, *this);
}

// The index is stored first, so a handler that calls Atlas gets the new picture.
void VellSprite::SetIndex(std::int32_t index) {
    if (index == _index) return;
    _index = index;
    CallSlot(indexChanged, *this);
}

std::optional<VellAtlasItem> VellSprite::Atlas() const {
    VellAtlasManager* manager = Manager();
    if (!manager || _index < 0 || std::size_t(_index) >= _atlasNames.size()) return std::nullopt;
    return manager->GetAtlasItem(_atlasNames[std::size_t(_index)]);
}

void VellSprite::UpdateMesh() {
    if (VellMeshGenerator* generator = GetComponent<VellMeshGenerator>()) generator->GenerateMesh();
}

void VellSprite::PadAtlasNames(int count) {
    // The sign is tested before the cast, since a negative count would become a huge size. The
    // list never shrinks here.
    if (count > 0 && _atlasNames.size() < std::size_t(count)) _atlasNames.resize(std::size_t(count));
}

std::string VellSprite::GetAtlasNameAtIndex(int atlasIndex) const {
    if (atlasIndex < 0 || std::size_t(atlasIndex) >= _atlasNames.size()) return {};
    return _atlasNames[std::size_t(atlasIndex)];
}

void VellSprite::SetAtlasNameAtIndex(const std::string& atlasName, int atlasIndex) {
    if (atlasIndex < 0) return;
    // Setting index 4 in a list of two pads it to five, leaving 2 and 3 empty.
    if (std::size_t(atlasIndex) >= _atlasNames.size()) PadAtlasNames(atlasIndex + 1);
    // Raised before the name is stored: a handler still reads the old one.
    if (atlasIndex == _index) CallSlot(currentAtlasChanged, *this);
    // The range is tested again because the handler may have replaced the list with a shorter one.
    if (std::size_t(atlasIndex) < _atlasNames.size()) _atlasNames[std::size_t(atlasIndex)] = atlasName;
}

void VellSprite::Start() {
    if (!GetComponent<engine::Renderer>()) GetGameObject().AddComponent<engine::MeshRenderer>();
}

} // namespace Vellora
