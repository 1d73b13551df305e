#pragma once
/// The scene's font manager: parses every bitmap-font description on its list once, at the first
/// request for one, and hands the parsed data to every text that asks (texts keep what they got).
/// Adding a font parses every listed font again. A refused description stays refused: asking for
/// it again answers none without parsing it again.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "framework/ui/VellFontData.h"

namespace Vellora {

class VellFontManager : public engine::Behaviour {
public:
    using FontDataMap = std::unordered_map<const engine::TextAsset*, std::shared_ptr<const VellFontData>>;

    /// The stored manager, else the first active one in the world (then stored); none without one.
    static VellFontManager* Instance();

    const std::vector<std::shared_ptr<engine::TextAsset>>& FontList() const { return _fontList; }
    /// Replaces the list (a scene's); parses nothing.
    void SetFontList(std::vector<std::shared_ptr<engine::TextAsset>> fonts) { _fontList = std::move(fonts); }
    const FontDataMap& FontData() const { return _fontData; }

    /// Becomes the instance; parses nothing.
    void Awake() override;
    /// Empties the map and parses each listed font into it, in list order.
    virtual void ParseData();
    /// Lists the font once, then parses every listed font again.
    void AddFont(const std::shared_ptr<engine::TextAsset>& textAsset);
    /// The parsed data of the font, parsing first when it has none; none for no font (with
    /// "Cant provide data for null asset") and for a refused one.
    std::shared_ptr<const VellFontData> DataForFont(const std::shared_ptr<engine::TextAsset>& textAsset);

private:
    friend struct UiRegistration;
    static engine::Ref<VellFontManager> _instance;
    std::vector<std::shared_ptr<engine::TextAsset>> _fontList;
    FontDataMap _fontData;
};

} // namespace Vellora
