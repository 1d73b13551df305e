#pragma once
/// The debug interface's platform system, over Dear ImGui: it owns one ImGui context and, in
/// the world's interface pass, runs a frame of it in which every component's OnGUI draws with
/// the calls of Gui.h, then draws the screen texts. With a visible OpenGL window current when it
/// is made (and `useWindow`), it takes its input from SDL and draws over the window with ImGui's
/// SDL2 and OpenGL 3 back ends; otherwise it reads the mouse and the first touch from the
/// world's InputSystem and draws nothing (headless runs and tests). Added with
/// world.AddSystem<GuiSystem>().
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"

struct ImGuiContext;
union SDL_Event;

namespace engine {

class GuiSystem final : public WorldSystem {
public:
    explicit GuiSystem(bool useWindow = true);
    ~GuiSystem() override;
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    /// Claims a press that lands on a control of the last pass's layout, so that the frame's
    /// handlers already see a hot control (the pass that follows takes the press itself).
    void OnInput(World& world) override;
    void OnInterfacePass(World& world) override;

    /// A control was held at the end of the last pass, or a press on one began this frame.
    bool HasHotControl() const { return m_hot; }
    /// Screen texts the last pass drew (none when no pass ran: nothing drew interface).
    int GetLastScreenTextCount() const { return m_lastScreenTexts; }
    bool UsesWindow() const { return m_window != nullptr; }
    /// Text typed into the focused text field in the next pass (headless runs have no keyboard
    /// text of their own).
    void AddInputText(std::string_view utf8) { m_typed += utf8; }

    /// A platform sheet drawn over the game (the desktop store's confirmation): while `wanted`
    /// answers true the pass runs, every component's controls are disabled, and `draw` draws last
    /// with the calls of Gui.h.
    void AddOverlay(std::function<bool()> wanted, std::function<void()> draw);

    /// The system whose pass is running; none, after an error naming `call`, outside a pass.
    static GuiSystem* InPass(const char* call);

    // ---- what the static faces call --------------------------------------------------------------
    bool Button(const Rect* rect, std::string_view text, GuiOptions options);
    void Box(const Rect* rect, std::string_view text, GuiOptions options);
    void Label(const Rect* rect, std::string_view text, GuiOptions options);
    std::string TextField(const Rect* rect, const std::string& text, GuiOptions options);
    void BeginArea(const Rect& rect);
    void EndArea();
    void BeginHorizontal();
    void EndHorizontal();
    Vector2 BeginScrollView(Vector2 position, GuiOptions options);
    void EndScrollView();
    void SetEnabled(bool enabled) { m_enabled = enabled && !m_modal; }
    bool IsEnabled() const { return m_enabled; }

private:
    enum class FrameKind { Root, Area, Row, Scroll };
    struct Frame {
        FrameKind kind;
        int items = 0;
        float cursorX = 0, cursorY = 0; // where the outer layout was, restored after an area
    };
    void FeedHeadlessInput(World& world);
    void DrawScreenTexts(World& world);
    void CloseOpenFrames();
    bool Pop(FrameKind kind, const char* call, Frame* out = nullptr);
    void BeforeLaidOutItem();
    void NotePressable();
    static int Watch(void* self, SDL_Event* event);

    ImGuiContext* m_context = nullptr;
    void* m_window = nullptr; // SDL_Window* when drawing through the back ends
    bool m_inPass = false;
    bool m_enabled = true;
    bool m_hot = false;
    int m_controlIndex = 0;
    int m_lastScreenTexts = 0;
    std::string m_typed;
    std::vector<Frame> m_frames;
    std::unordered_map<unsigned, Vector2> m_scrollShown; // scroll view id -> offset last returned
    struct Overlay {
        std::function<bool()> wanted;
        std::function<void()> draw;
    };
    std::vector<Overlay> m_overlays;
    bool m_modal = false; // an overlay is up: the components' controls take no input
    std::vector<Rect> m_pressable; // enabled buttons and fields of the last pass, as shown (y down)
};

} // namespace engine
