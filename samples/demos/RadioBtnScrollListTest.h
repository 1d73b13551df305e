#pragma once
/// Builds a radio-button scroll list in code: a scene object "RadioButtonScrollList" (where the
/// tester stands, on its layer) filled with six radio buttons from one table of sprite names,
/// materials and font, then a vertical list 200 by 200 centred on it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"
#include "framework/ui/VellRadioButtonScrollList.h"

namespace samples {

class RadioBtnScrollListTest : public engine::Behaviour {
public:
    static constexpr const char* kListName = "RadioButtonScrollList";
    static constexpr const char* kTexts[] = {"These are", "not the", "droids you", "are looking", "for *wave*", "Move on"};

    std::string ActiveStateAtlasName = "Glowthread/Gem_Blue_Unlit";
    std::string InActiveStateAtlasName = "Glowthread/Gem_Green_Unlit";
    std::shared_ptr<engine::Material> ToggleSpriteMaterial;
    std::string LabelSpriteAtlasName = "VellRadioBtnTest/white";
    std::shared_ptr<engine::Material> LabelSpriteMaterial;
    std::shared_ptr<engine::TextAsset> FontAsset;
    std::shared_ptr<engine::Material> TextMaterial;
    engine::Ref<Vellora::VellRadioButtonScrollList> radionBtnList;

    void Start() override;
};

} // namespace samples
