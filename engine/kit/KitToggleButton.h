#pragma once
/// A kit button with named states ("On"/"Off", "Selected"/"Unselected"): a tap moves it to the
/// next state before its handlers run, so they read the new one. Setting a state plays the
/// packed-sprite animation of that name on the same object when it has one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/kit/KitButton.h"

namespace engine {

class KitToggleButton final : public KitButton {
public:
    std::vector<std::string> states{"On", "Off"};

    /// False (logged) for a name or index the button lacks; the state then stays.
    bool SetToggleState(std::string_view name);
    bool SetToggleState(int index);
    int GetStateIndex() const { return m_state; }
    /// Empty when the button has no states.
    std::string GetStateName() const;
    /// Index of a state's name; -1 when absent.
    int FindState(std::string_view name) const;

    /// The state content starts in (read and written by the registry).
    int GetInitialState() const { return m_state; }
    void SetInitialState(int index) { m_state = index; }

    void Start() override;

protected:
    void OnKitEvent(const KitInputEvent& e) override;

private:
    void ShowState();
    int m_state = 0;
};

} // namespace engine
