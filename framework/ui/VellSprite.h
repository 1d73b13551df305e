#pragma once
/// Which atlas picture an interface object shows: a list of full sprite names (one per frame or
/// control state), an index into it and the anchor point that sits at the object's origin. The
/// sprite view answers the index and anchor callbacks by rebuilding the mesh.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/ui/VellAtlasItem.h"

namespace Vellora {

class VellAtlasManager;

enum class VellAnchorPoint : std::int32_t {
    TopLeft = 0, TopMiddle = 1, TopRight = 2,
    MiddleLeft = 3, MiddleMiddle = 4, MiddleRight = 5,
    BottomLeft = 6, BottomMiddle = 7, BottomRight = 8,
};

class VellSprite : public engine::Behaviour {
public:
    using Callback = engine::Slot<void(VellSprite&)>;
    Callback indexChanged;        ///< after Index changed
    Callback anchorPointChanged;  ///< after AnchorPoint changed
    Callback currentAtlasChanged; ///< when the name at the current index is set, before it is stored

    VellAtlasManager* Manager() const;
    VellAnchorPoint AnchorPoint() const { return _anchorPoint; }
    void SetAnchorPoint(VellAnchorPoint anchor);
    /// Not range-checked: an index without a name shows no picture.
    std::int32_t Index() const { return _index; }
    void SetIndex(std::int32_t index);
    const std::vector<std::string>& AtlasNames() const { return _atlasNames; }
    void SetAtlasNames(std::vector<std::string> names) { _atlasNames = std::move(names); }
    /// The atlas item of the current index; none without a manager, a name at the index, or an item of that name.
    std::optional<VellAtlasItem> Atlas() const;

    /// The object's mesh generator, if any, rebuilds its mesh.
    virtual void UpdateMesh();
    /// Appends empty names until the list holds at least `count`.
    virtual void PadAtlasNames(int count);
    /// The empty text outside the list.
    virtual std::string GetAtlasNameAtIndex(int atlasIndex) const;
    /// Below 0 does nothing; past the end pads the list first.
    virtual void SetAtlasNameAtIndex(const std::string& atlasName, int atlasIndex);

    /// An object without any renderer gets a mesh renderer.
    void Start() override;

protected:
    friend struct UiRegistration;
    VellAnchorPoint _anchorPoint = VellAnchorPoint::MiddleMiddle;
    std::vector<std::string> _atlasNames;
    std::int32_t _index = 0;
};

} // namespace Vellora
