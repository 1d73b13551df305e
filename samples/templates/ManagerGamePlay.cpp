/*
 * Restores the name and the button states on start, turns the model each frame, and writes name,
 * states and a new score when the game ends. Start must run first: it finds the model and resolves
 * profilePath, on which both reading and storing the name depend. The joystick's callback only
 * records a speed, which stays in force until the next callback, and Update applies it.
 * ActivatedButtonsText and ParseActivatedButtons are the two directions of one text format.
 */
#include "samples/templates/ManagerGamePlay.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/DataFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/VellSaveSystem.h"
#include "framework/core/VellUniversalSavingManager.h"
#include "game/profile/GameCenterOptions.h"
#include "samples/templates/SceneExit.h"

namespace samples {

using Vellora::VellSaveSystem;
using Vellora::VellUniversalSavingManager;

const engine::MessageTable& ManagerGamePlay::Messages() {
    static const auto table = engine::MessageTable::For<ManagerGamePlay>()
                                  .On("Button_EndGame", &ManagerGamePlay::Button_EndGame)
                                  .On("Button_GiveAchievements", &ManagerGamePlay::Button_GiveAchievements)
                                  .Build();
    return table;
}

void ManagerGamePlay::Start() {
    model = GetWorld().Find(kModelName);
    profilePath = VellUniversalSavingManager::GetSyncedFilePath(kProfileFile);
    const std::string name = ReadProfileName();
    if (Vellora::VellBitmapFontText* label = nameLabel.Get()) label->SetText(name);
    if (Vellora::VellTextField* field = nameField.Get()) field->SetText(name);
    if (Vellora::VellSpriteJoyStick* stick = joystick.Get())
        stick->valueChanged = [this](Vellora::VellSpriteJoyStick& sender) { JoyStickValueChanged(sender); };

    const std::string stored = VellSaveSystem::LoadData<std::string>(kActivatedButtonsKey);
    // An empty text holds no ids. Parsing it would yield one empty piece and a needless warning.
    if (stored.empty()) return;
    for (int id : ParseActivatedButtons(stored))
        if (Vellora::VellRadioButtonScrollList* list = radioButtonList.Get()) list->ToggleRadioButton(id);
}

std::string ManagerGamePlay::ReadProfileName() const {
    if (!profilePath.empty()) {
        std::ifstream in(profilePath, std::ios::binary);
        std::ostringstream text;
        // Streaming an empty file inserts no characters and sets the fail bit, so an empty
        // synchronised copy falls through to the data folder's file just as an unreadable one
        // does.
        if (in && (text << in.rdbuf())) return text.str();
    }
    if (!engine::DataFiles::Exists(kProfileFile)) return kDefaultName;
    std::string text;
    if (engine::DataFiles::ReadAllText(kProfileFile, text)) return text;
    engine::LogWarning("WARNING: (" + GetName() + ") the profile file " + kProfileFile + " cannot be read; the name is " +
                           kDefaultName,
                       this);
    return kDefaultName;
}

void ManagerGamePlay::JoyStickValueChanged(Vellora::VellSpriteJoyStick& sender) { rotationSpeed = sender.Value(); }

void ManagerGamePlay::Update() {
    engine::GameObject* turned = model.Get();
    if (!turned || rotationSpeed == engine::Vector2(0)) return;
    // The new turn multiplies on the left, so it acts about fixed axes rather than the model's own
    // turned ones. A stick value of (2, 1) adds 1 degree about x and -2 about y each frame.
    engine::Transform& t = turned->GetTransform();
    // Degrees per frame, as the stick reads: not scaled by the frame time.
    t.SetRotation(engine::math::Euler(rotationSpeed.y, -rotationSpeed.x, 0) * t.GetRotation());
}

std::string ManagerGamePlay::ActivatedButtonsText(const Vellora::RadioButtonStates& states) {
    std::string text;
    for (const auto& [id, state] : states) {
        if (state != Vellora::ToggleButtonState::Active) continue;
        // The comma goes before each id but the first: with 0 and 2 on and 1 off the text is
        // "0,2", and with none on it stays empty.
        if (!text.empty()) text += ",";
        text += std::to_string(id);
    }
    return text;
}

std::vector<int> ManagerGamePlay::ParseActivatedButtons(const std::string& text) const {
    std::vector<int> ids;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int id = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // The number must fill the whole piece: "3a" stops early, " 2" and "+2" do not parse, and
        // a value beyond int reports an error, so each is skipped. "0,x,5" gives 0 and 5.
        if (!piece.empty() && error == std::errc() && end == piece.data() + piece.size()) {
            ids.push_back(id);
        } else {
            engine::LogWarning("WARNING: (" + GetName() + ") ActivatedButtons piece \"" + piece +
                                   "\" is not a button id; it is skipped",
                               this);
        }
        if (comma == std::string::npos) return ids;
        start = comma + 1;
    }
}

void ManagerGamePlay::Button_EndGame() {
    if (buttonPressed) return;
    game::Vell_ScreenFader* fader = FaderForSceneChange(*this, kResultsScene);
    // The latch follows the fader: a refused press leaves it clear, yet the score, states and name
    // below are still stored, and a later press stores them anew.
    buttonPressed = fader != nullptr;

    engine::PlayerPrefs::SetInt(kScoreKey, engine::Random::Range(kLowestScore, kHighestScore + 1));
    if (Vellora::VellRadioButtonScrollList* list = radioButtonList.Get())
        VellSaveSystem::SaveData(ActivatedButtonsText(list->ButtonStates()), kActivatedButtonsKey);
    if (Vellora::VellTextField* field = nameField.Get()) {
        Vellora::VellBitmapFontText* text = field->Text();
        StoreProfileName(text ? text->Text().value_or("") : "");
    }
    if (fader) StartSceneChange(*this, *fader, kResultsScene);
}

// Writes the data folder's file whatever the storage state, then sees to the synchronised copy.
// ReadProfileName prefers that copy, so leaving it old would bring back the previous name.
void ManagerGamePlay::StoreProfileName(const std::string& name) const {
    engine::DataFiles::WriteAllText(kProfileFile, name);
    if (!VellUniversalSavingManager::IsConnectedToStorage()) return;
    // With no known path the local file is registered instead, so it has to be written before this
    // point.
    if (profilePath.empty()) {
        VellUniversalSavingManager::AddFileToStorage(kProfileFile);
        return;
    }
    std::ofstream out(profilePath, std::ios::binary | std::ios::trunc);
    out << name;
}

void ManagerGamePlay::Button_GiveAchievements() {
    game::GameCenterOptions::SubmitAchievement("VKRD_ACH_1", 1);
    game::GameCenterOptions::SubmitAchievement("VKRD_ACH_2", 0.75f);
    game::GameCenterOptions::SubmitAchievement("VKRD_ACH_3", 1);
    game::GameCenterOptions::SubmitAchievement("VKRD_ACH_4", 1);
}

} // namespace samples
