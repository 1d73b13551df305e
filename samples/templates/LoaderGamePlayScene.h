#pragma once
/// The gameplay template's loader: the game-play state and the gameplay interface.
#include "samples/templates/TemplateSceneLoader.h"

namespace samples {

class LoaderGamePlayScene : public TemplateSceneLoader {
public:
    engine::TemplateRef pGUIGamePlay;

protected:
    void EnterState() override;
    const engine::TemplateRef& InterfaceTemplate() const override { return pGUIGamePlay; }
};

} // namespace samples
