#pragma once
/// Builds a button scroll list in code: a scene object "ButtonScrollList" (where the tester
/// stands, on its layer) with seven sprite buttons that each call this tester's ButtonTest, in a
/// vertical list 500 by 300 whose lower-left corner is the tester's place.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "framework/ui/VellButtonScrollList.h"

namespace samples {

class ButtonSpriteScrollListTest : public engine::Behaviour {
    FD_MESSAGES(ButtonSpriteScrollListTest)
public:
    static constexpr const char* kListName = "ButtonScrollList";
    static constexpr int kButtons = 7;

    std::string NormalStateAtlasName = "Tutorial/btn_generic@2x";
    std::string ActiveStateAtlasName = "Tutorial/btn_generic_selected@2x";
    std::shared_ptr<engine::Material> ButtonMaterial;
    engine::Ref<Vellora::VellButtonScrollList> buttonList;

    /// Logs "ButtonTest".
    void ButtonTest();

    void Start() override;
};

} // namespace samples
