#pragma once
/// The results template's loader: the result state and the results interface.
#include "samples/templates/TemplateSceneLoader.h"

namespace samples {

class LoaderResultsScene : public TemplateSceneLoader {
public:
    engine::TemplateRef pGUIResults;

protected:
    void EnterState() override;
    const engine::TemplateRef& InterfaceTemplate() const override { return pGUIResults; }
};

} // namespace samples
