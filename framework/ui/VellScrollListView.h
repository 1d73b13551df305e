#pragma once
/// A scroll area that stacks the items of `ObjectContents` in a row or a column under its
/// scroller, sizes the content from them, and shows them through a camera of its own whose pixel
/// rectangle is the list's frame, so the content is clipped to it. While a pan scrolls the list
/// the items' touch colliders are off, so the pan presses none of them.
///
/// The frame camera draws the layer named "ScrollList" and the layer `GuiLayerMask`; the scene
/// puts the items on one of them and leaves both out of its interface camera. The list's screen
/// rectangle takes world units as pixels, which holds under an interface camera that makes one
/// unit a pixel with the origin at the screen's bottom-left corner.
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/IVellScrollViewItem.h"
#include "framework/ui/VellScrollArea.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace Vellora {

class VellScrollListView : public VellScrollArea {
public:
    /// One item of a population: the component that implements the item interface; none once it is gone.
    struct Item {
        engine::Ref<engine::Component> component;
        IVellScrollViewItem* item = nullptr;
        IVellScrollViewItem* Get() const { return component ? item : nullptr; }
    };

    /// A layer number the frame camera also draws (taken modulo 32).
    int GuiLayerMask = 0;
    /// The objects to show, in order.
    std::vector<engine::Ref<engine::GameObject>> ObjectContents;

    /// The items the last population found, in order.
    const std::vector<Item>& Contents() const { return _contents; }
    void SetContents(std::vector<Item> contents) { _contents = std::move(contents); }
    /// Found or made (`FindOrAddFrameCamera`) on first read.
    engine::Camera* FrameCamera();
    void SetFrameCamera(engine::Camera* camera);
    bool AutoGenerateScrollSize() const { return _autoGenerateScrollSize; }
    void SetAutoGenerateScrollSize(bool generate) { _autoGenerateScrollSize = generate; }
    float XPadding() const { return _xPadding; }
    void SetXPadding(float padding) { _xPadding = padding; }
    float YPadding() const { return _yPadding; }
    void SetYPadding(float padding) { _yPadding = padding; }
    engine::Vector3 ScrollerOrigin() const { return _scrollerOrigin; }
    void SetScrollerOrigin(const engine::Vector3& origin) { _scrollerOrigin = origin; }

    /// Finds the items, parents and lays them out, then the origin, the range and the top.
    void PopulateScrollArea();

    void Start() override;
    /// The frame's rectangle in world units, taken as pixels.
    void SetScreenRect() override;
    using VellScrollArea::SetScreenRect;
    /// The first item at the frame's top-left corner (a horizontal list at its right end of range).
    void ScrollToTop() override;
    /// The view, the list, and the items found so far.
    void DisconnectComponents() override;
    void UpdateRange() override;
    void OnScrollBegan() override;
    void OnScrollEnded() override;

    /// A camera on the object or beneath it, else a new orthographic "ScrollListFrameCamera" that
    /// clears depth only, drawn after every camera present, and registered with the gesture manager.
    virtual engine::Camera* FindOrAddFrameCamera();
    /// Places and sizes the frame camera on the frame and the screen rectangle.
    virtual void SetFrameCameraSize();
    /// The scroller's origin from the frame and the content size.
    virtual void ConnectScrollList();
    virtual void DisconnectScrollList() {}

protected:
    friend struct UiRegistration;
    /// Refills `Contents` from `ObjectContents`, parents the items to the scroller and sizes the content.
    void PopulateContents();
    /// The view's world scale with a zero axis read as 1, for the formulas that divide by it.
    engine::Vector3 DivisorScale();

    std::vector<Item> _contents;
    engine::Ref<engine::Camera> _frameCamera;
    bool _autoGenerateScrollSize = true;
    float _xPadding = 0, _yPadding = 0;
    engine::Vector3 _scrollerOrigin{0};
    engine::Vector3 _lastPosition{0};
};

} // namespace Vellora
