#pragma once
/// Pan: adopts a touch once it has moved more than 10 pixels and reports its translation from
/// the start and its movement since the last frame (zero in the frame the pan begins).
#include "framework/input/BasicGestureRecognizer.h"

namespace Vellora {

template <class G>
class BasicPanGestureRecognizer : public BasicGestureRecognizer<G> {
    using Base = BasicGestureRecognizer<G>;

public:
    engine::Vector2 translation{0};
    engine::Vector2 deltaTranslation{0};

protected:
    void ConfigureGestureRecognizer() override {
        this->touchTrackCount = 1;
        this->translationTrigger = 10;
        this->timeTrigger = 0.5f;
    }
    bool TouchCandidate(const typename Base::Touch& t) override {
        return Base::TouchCandidate(t) && Base::Moved(t) > float(this->translationTrigger);
    }
    void GestureBegan() override {
        if constexpr (!G::kFramework) translation = engine::Vector2(0);
        deltaTranslation = engine::Vector2(0);
        lastTranslation = this->Slot(0).position;
    }
    void GestureUpdate() override {
        const auto& t = this->Slot(0);
        translation = t.position - t.startPosition;
        deltaTranslation = t.position - lastTranslation;
        lastTranslation = t.position;
    }

    engine::Vector2 lastTranslation{0};
};

using VellPanGestureRecognizer = BasicPanGestureRecognizer<FrameworkGestures>;
using Vell_PanGestureRecognizer = BasicPanGestureRecognizer<GameGestures>;

} // namespace Vellora
