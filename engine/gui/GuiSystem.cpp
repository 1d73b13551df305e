/*
 * Runs the debug interface on a Dear ImGui context of its own, with a window's SDL2 and OpenGL
 * back ends or, without them, input taken from InputSystem. OnInterfacePass opens a full-screen
 * ImGui window, draws screen texts, OnGUI handlers and then overlays, and renders when it has a
 * window. Open areas, rows and scroll views are kept on m_frames, which has to mirror ImGui's own
 * nesting. The pass also records the rectangles of enabled controls in m_pressable; the next
 * OnInput tests a new press against them, so that m_hot is set before that frame's handlers run.
 */
#include "engine/gui/GuiSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/Check.h"
#include "engine/gui/ScreenText.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Makes our context current for a scope and puts the caller's back after it.
struct ContextScope {
    explicit ContextScope(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
    ~ContextScope() { ImGui::SetCurrentContext(previous); }
    ImGuiContext* previous;
};

// The first option of the kind wins: {Width(100), Width(200)} gives 100. The fallback serves when
// there is none.
float OptionOr(GuiOptions options, GuiOption::Kind kind, float fallback) {
    for (const GuiOption& o : options)
        if (o.kind == kind) return o.value;
    return fallback;
}

// An absolute rectangle overrides the options. A missing option becomes 0, which ImGui's button
// takes as "fit the content" and a child window as "fill the space left"; Box works out its own
// size for it.
ImVec2 SizeOf(const Rect* rect, GuiOptions options) {
    if (rect) return {rect->width, rect->height};
    return {OptionOr(options, GuiOption::Kind::Width, 0), OptionOr(options, GuiOption::Kind::Height, 0)};
}

// Rectangles of the absolute calls are relative to the current window (the screen or an area).
ImVec2 Origin(const Rect& r) {
    // With an area at (50, 40), a rectangle at (10, 20) lands on screen at (60, 60).
    const ImVec2 w = ImGui::GetWindowPos();
    return {w.x + r.x, w.y + r.y};
}

} // namespace

GuiSystem::GuiSystem(bool useWindow) {
    // Read before CreateContext, which makes the new context current when there was none; the
    // caller's context, even a null one, is put back at the end.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing written beside the program
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(float(Screen::Width()), float(Screen::Height()));
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h); // built now: a frame without it aborts
    SDL_Window* window = useWindow ? SDL_GL_GetCurrentWindow() : nullptr;
    // A hidden window counts as none: m_window stays null, and input is then fed from InputSystem
    // and no draw data is rendered.
    if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) {
        if (ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext()) && ImGui_ImplOpenGL3_Init("#version 330")) {
            m_window = window;
            SDL_AddEventWatch(&GuiSystem::Watch, this);
        } else {
            LogError("GuiSystem: the SDL2 and OpenGL 3 back ends did not start; drawing nothing");
        }
    }
    ImGui::SetCurrentContext(previous);
}

GuiSystem::~GuiSystem() {
    ContextScope scope(m_context);
    if (m_window) {
        SDL_DelEventWatch(&GuiSystem::Watch, this);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    // If our context was the current one, the scope must not put it back after it is destroyed, so
    // the scope restores null instead.
    scope.previous = scope.previous == m_context ? nullptr : scope.previous;
    ImGui::DestroyContext(m_context);
}

int GuiSystem::Watch(void* self, SDL_Event* event) {
    auto* gui = static_cast<GuiSystem*>(self);
    // SDL calls a watch as events are queued, at moments when another context may be current, so
    // ours is set just for this call.
    ContextScope scope(gui->m_context);
    ImGui_ImplSDL2_ProcessEvent(event);
    // SDL ignores what an event watch returns; the event still reaches the queue.
    return 0;
}

GuiSystem* GuiSystem::InPass(const char* call) {
    World* w = World::Current();
    GuiSystem* g = w ? w->GetSystem<GuiSystem>() : nullptr;
    FAIL_IF_V(!g || !g->m_inPass, nullptr,
              std::string("ERROR: (Gui) ") + call + " is only drawn in OnGUI, during the interface pass");
    return g;
}

// Works on the current ImGui context, so the caller must have set it, and must call this before
// NewFrame, which turns position and button state into presses and releases.
void GuiSystem::FeedHeadlessInput(World& world) {
    ImGuiIO& io = ImGui::GetIO();
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input) return;
    const float h = float(Screen::Height());
    Vector2 p = input->GetMousePosition();
    bool down = input->GetMouseButton(0);
    if (input->GetTouchCount() > 0) {
        const Touch t = input->GetTouch(0);
        p = t.position;
        // A touch that ended keeps its last position with the button up, so ImGui sees the release
        // over the control and can report the click. A first touch takes precedence over the
        // mouse.
        down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    io.MousePos = ImVec2(p.x, h - p.y); // the interface's y grows downwards
    io.MouseDown[0] = down;
}

// Claims a press before the pass has seen it, using the rectangles of the last pass. Without this
// m_hot would turn true only after the frame's handlers had already reacted to the press. It only
// ever sets m_hot; OnInterfacePass works it out afresh.
void GuiSystem::OnInput(World& world) {
    InputSystem* input = world.GetSystem<InputSystem>();
    if (m_hot || m_pressable.empty() || !input) return;
    // The press as the pass will read it: the first touch, else the left mouse button.
    Vector2 p;
    if (input->GetTouchCount() > 0) {
        const Touch t = input->GetTouch(0);
        if (t.phase != TouchPhase::Began) return;
        p = t.position;
    } else if (input->GetMouseButtonDown(0)) {
        p = input->GetMousePosition();
    } else {
        return;
    }
    // The interface's y grows downwards; a window's mouse counts from the window's last row.
    const float y = (m_window ? float(input->GetScreenHeight()) - 1.0f : float(Screen::Height())) - p.y;
    for (const Rect& r : m_pressable)
        if (p.x >= r.x && p.x < r.x + r.width && y >= r.y && y < r.y + r.height) m_hot = true;
}

void GuiSystem::NotePressable() {
    // Reads ImGui's last item, so it has to follow directly on the control it notes. Disabled
    // controls are left out and claim no press, which includes the game's controls while an
    // overlay dims them.
    if (!m_enabled) return;
    const ImGuiContext& g = *m_context;
    ImRect r = g.LastItemData.Rect;
    r.ClipWith(g.CurrentWindow->ClipRect); // the part an area or scroll view shows
    if (r.GetWidth() > 0 && r.GetHeight() > 0)
        m_pressable.emplace_back(r.Min.x, r.Min.y, r.GetWidth(), r.GetHeight());
}

void GuiSystem::OnInterfacePass(World& world) {
    // ImGui frames cannot nest, so a call made from inside a handler or overlay returns at once.
    if (m_inPass) return;
    // Nothing to draw, or nowhere to show it: no interface frame at all (headless runs, and
    // scenes without OnGUI). Nothing is held then, and typed text has no field to go to.
    const bool texts = m_window && !world.Enlisted<ScreenText>().Items().empty();
    std::vector<const Overlay*> overlays;
    // Each overlay is asked once per pass, and the answers decide both whether the game's controls
    // are disabled and which overlays are drawn below.
    for (const Overlay& o : m_overlays)
        if (o.wanted()) overlays.push_back(&o);
    if (!texts && overlays.empty() && !world.HasInterfaceHandlers()) {
        m_hot = false;
        m_lastScreenTexts = 0;
        m_typed.clear();
        m_pressable.clear(); // no layout drawn: nothing left to claim a press
        if (m_window) { // what the window's events queued for a frame that will not come
            ContextScope scope(m_context);
            ImGuiIO& io = ImGui::GetIO();
            io.InputQueueCharacters.resize(0);
            io.MouseWheel = io.MouseWheelH = 0;
        }
        return;
    }
    ContextScope scope(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(Screen::Width()), float(Screen::Height()));
    // ImGui asserts that time moves forward after its first frame, so a step of zero length is
    // raised to 0.0001 seconds.
    io.DeltaTime = std::max(world.GetTime().unscaledDeltaTime, 1e-4f);
    if (m_window) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        FeedHeadlessInput(world);
    }
    // Queued before NewFrame so that the text reaches a focused field in this very frame, then
    // cleared so that it is entered once.
    if (!m_typed.empty()) {
        io.AddInputCharactersUTF8(m_typed.c_str());
        m_typed.clear();
    }
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    // No padding or border, so the window's content starts at pixel (0, 0) and absolute rectangles
    // match the screen. Begin reads both values, and they are popped right after it so that child
    // windows keep the normal style.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::PopStyleVar(2);

    m_inPass = true;
    m_modal = !overlays.empty();
    m_enabled = !m_modal;
    // Numbers restart at 0 each pass, so the third numbered control is 2 in every frame and ImGui
    // can follow a press over several frames. Drawing one more control ahead of it shifts the
    // identities of those after it.
    m_controlIndex = 0;
    m_pressable.clear();
    // The root frame stays at the bottom for the whole pass, so m_frames.back() is valid in every
    // control.
    m_frames.assign(1, Frame{FrameKind::Root});
    DrawScreenTexts(world);
    world.DispatchOnGUI();
    // Has to come before End: a child window or group still open here would break ImGui's Begin
    // and End pairing.
    CloseOpenFrames();
    ImGui::End();
    m_modal = false;
    if (!overlays.empty()) {
        // A window of its own above the screen's: the game's controls under it are not hovered,
        // so none of them takes a press meant for the sheet, and the game shows dimmed.
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0.4f));
        ImGui::Begin("##sheet", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        ImGui::PopStyleColor();
        ImGui::PopStyleVar(2);
        ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0.12f, 0.14f, 0.2f, 1)); // sheets hide what they cover
        for (const Overlay* o : overlays) {
            // Set for each overlay, so one that switched its controls off does not leave the next
            // one disabled. Open frames are closed one overlay at a time for the same reason.
            m_enabled = true;
            o->draw();
            CloseOpenFrames();
        }
        ImGui::PopStyleColor();
        ImGui::End();
    }
    m_enabled = true;
    m_inPass = false;

    ImGui::Render();
    // Pressing a window's empty background makes its move handle active: that holds no control.
    const ImGuiContext& g = *m_context;
    const bool onBackground = g.ActiveIdWindow && g.ActiveId == g.ActiveIdWindow->MoveId;
    // Needs the button held as well as an active item: a text field stays active while it has the
    // focus, but that alone must not keep touches from the scene.
    m_hot = ImGui::IsAnyItemActive() && !onBackground && io.MouseDown[0];
    if (m_window) {
        // The renderer has already copied its frame to the window: draw over the back buffer.
        GLint fbo = 0;
        // The renderer's framebuffer binding is remembered and put back, so drawing to the window
        // does not change its target.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(fbo));
    }
}

void GuiSystem::AddOverlay(std::function<bool()> wanted, std::function<void()> draw) {
    FAIL_IF(!wanted || !draw, "ERROR: (Gui) an overlay needs both its wanted and its draw function");
    m_overlays.push_back({std::move(wanted), std::move(draw)});
}

// Texts go to the foreground list, above the windows of the interface, and take no input.
void GuiSystem::DrawScreenTexts(World& world) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float w = float(Screen::Width()), h = float(Screen::Height());
    m_lastScreenTexts = 0;
    for (ScreenText* t : world.Enlisted<ScreenText>().Items()) {
        if (!t->IsEnabled() || t->text.empty()) continue;
        ++m_lastScreenTexts;
        ImFont* font = ImGui::GetFont();
        const float size = t->fontSize > 0 ? t->fontSize : ImGui::GetFontSize();
        const ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, 0.0f, t->text.c_str());
        // The anchor's value splits into a column and a row from 0 to 2, each step shifting by
        // half the text's size. A value of 5 gives column 2 and row 1: left by the full width, up
        // by half the height.
        const int col = int(t->anchor) % 3, row = int(t->anchor) / 3;
        const float x = t->position.x * w + t->pixelOffset.x - ts.x * 0.5f * float(col);
        // Position is a fraction of the screen counted from the bottom, and a positive offset
        // moves up: 0.25 on a height of 720 with offset 10 gives 540 - 10 = 530, before the
        // anchor's shift.
        const float y = (1.0f - t->position.y) * h - t->pixelOffset.y - ts.y * 0.5f * float(row);
        dl->AddText(font, size, ImVec2(x, y), ImGui::ColorConvertFloat4ToU32(ImVec4(t->color.r, t->color.g, t->color.b, t->color.a)),
                    t->text.c_str());
    }
}

void GuiSystem::CloseOpenFrames() {
    if (m_frames.size() > 1) LogError("ERROR: (Gui) an area, row or scroll view was left open at the end of OnGUI");
    // Closes from the innermost outwards. Each End call matches the kind on top and so pops
    // exactly one frame, which ends the loop at the root.
    while (m_frames.size() > 1) {
        const FrameKind k = m_frames.back().kind;
        if (k == FrameKind::Row) EndHorizontal();
        else if (k == FrameKind::Area) EndArea();
        else EndScrollView();
    }
}

void GuiSystem::BeforeLaidOutItem() {
    Frame& f = m_frames.back();
    // ImGui moves to a new line after each item; inside a row this is undone from the second item
    // on, with 4 pixels between. The first item stays where the row began.
    if (f.kind == FrameKind::Row && f.items > 0) ImGui::SameLine(0.0f, 4.0f);
    ++f.items;
}

bool GuiSystem::Pop(FrameKind kind, const char* call, Frame* out) {
    // On a mismatch the stack is left as it was, and callers return before touching ImGui, so a
    // stray End call cannot close something else. The size test keeps the root frame from being
    // popped.
    FAIL_IF_V(m_frames.size() < 2 || m_frames.back().kind != kind, false,
              std::string("ERROR: (Gui) ") + call + " without its Begin");
    if (out) *out = m_frames.back();
    m_frames.pop_back();
    return true;
}

bool GuiSystem::Button(const Rect* rect, std::string_view text, GuiOptions options) {
    ImGui::PushID(m_controlIndex++);
    ImGui::BeginDisabled(!m_enabled);
    // An absolute control borrows the cursor and gives it back, so it takes no room in the layout
    // around it.
    const ImVec2 saved = ImGui::GetCursorScreenPos();
    if (rect) ImGui::SetCursorScreenPos(Origin(*rect));
    else BeforeLaidOutItem();
    // A string_view need not end in a zero byte, which ImGui's label does.
    const std::string label(text);
    const bool pressed = ImGui::Button(label.c_str(), SizeOf(rect, options));
    NotePressable();
    if (rect) ImGui::SetCursorScreenPos(saved);
    ImGui::EndDisabled();
    ImGui::PopID();
    return pressed && m_enabled;
}

void GuiSystem::Box(const Rect* rect, std::string_view text, GuiOptions options) {
    ImGui::PushID(m_controlIndex++);
    const ImVec2 saved = ImGui::GetCursorScreenPos();
    if (rect) ImGui::SetCursorScreenPos(Origin(*rect));
    else BeforeLaidOutItem();
    const std::string s(text);
    const ImVec2 ts = ImGui::CalcTextSize(s.c_str());
    const ImGuiStyle& style = ImGui::GetStyle();
    ImVec2 size = SizeOf(rect, options);
    // A text 60 wide with a horizontal padding of 4 gives a box 68 wide.
    if (size.x <= 0) size.x = ts.x + style.FramePadding.x * 2;
    if (size.y <= 0) size.y = ts.y + style.FramePadding.y * 2;
    const ImVec2 mn = ImGui::GetCursorScreenPos(), mx(mn.x + size.x, mn.y + size.y);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float alpha = m_enabled ? 1.0f : style.DisabledAlpha;
    dl->AddRectFilled(mn, mx, ImGui::GetColorU32(ImGuiCol_FrameBg, alpha), style.FrameRounding);
    dl->AddRect(mn, mx, ImGui::GetColorU32(ImGuiCol_Border, alpha), style.FrameRounding);
    dl->AddText(ImVec2(mn.x + (size.x - ts.x) * 0.5f, mn.y + (size.y - ts.y) * 0.5f), ImGui::GetColorU32(ImGuiCol_Text, alpha),
                s.c_str());
    // Shapes added to the draw list take no room; the dummy item of the same size moves the layout
    // past the box.
    ImGui::Dummy(size);
    if (rect) ImGui::SetCursorScreenPos(saved);
    ImGui::PopID();
}

// Takes no control number, so a label that comes and goes does not shift the identities of the
// controls after it.
void GuiSystem::Label(const Rect* rect, std::string_view text, GuiOptions options) {
    const ImVec2 saved = ImGui::GetCursorScreenPos();
    if (rect) ImGui::SetCursorScreenPos(Origin(*rect));
    else BeforeLaidOutItem();
    const float wrap = rect ? rect->width : OptionOr(options, GuiOption::Kind::Width, 0);
    // The wrap position counts from the window's left edge, not the screen's: a cursor at 30 with
    // a width of 200 wraps at 230.
    if (wrap > 0) ImGui::PushTextWrapPos(ImGui::GetCursorPos().x + wrap);
    if (!m_enabled) ImGui::BeginDisabled();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    if (!m_enabled) ImGui::EndDisabled();
    if (wrap > 0) ImGui::PopTextWrapPos();
    if (rect) ImGui::SetCursorScreenPos(saved);
}

std::string GuiSystem::TextField(const Rect* rect, const std::string& text, GuiOptions options) {
    ImGui::PushID(m_controlIndex++);
    ImGui::BeginDisabled(!m_enabled);
    const ImVec2 saved = ImGui::GetCursorScreenPos();
    if (rect) ImGui::SetCursorScreenPos(Origin(*rect));
    else BeforeLaidOutItem();
    const ImVec2 size = SizeOf(rect, options);
    if (size.x > 0) ImGui::SetNextItemWidth(size.x);
    std::string edited = text;
    // The string overload grows the buffer as the user types. The fixed label is enough, since the
    // control number pushed above tells fields apart.
    ImGui::InputText("##field", &edited);
    NotePressable();
    if (rect) ImGui::SetCursorScreenPos(saved);
    ImGui::EndDisabled();
    ImGui::PopID();
    return m_enabled ? edited : text;
}

void GuiSystem::BeginArea(const Rect& rect) {
    Frame f{FrameKind::Area};
    // Saved before the cursor moves; EndArea puts it back from the frame.
    const ImVec2 saved = ImGui::GetCursorScreenPos();
    f.cursorX = saved.x;
    f.cursorY = saved.y;
    ImGui::SetCursorScreenPos(Origin(rect));
    // Pushed in the outer window before the child begins, so EndArea must end the child first and
    // pop this afterwards.
    ImGui::PushID(m_controlIndex++);
    ImGui::BeginChild("##area", ImVec2(rect.width, rect.height), false,
                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    m_frames.push_back(f);
}

void GuiSystem::EndArea() {
    Frame closed{FrameKind::Area};
    if (!Pop(FrameKind::Area, "EndArea", &closed)) return;
    ImGui::EndChild();
    ImGui::PopID();
    // Areas lie outside the layout around them: it goes on where it was.
    ImGui::SetCursorScreenPos(ImVec2(closed.cursorX, closed.cursorY));
}

void GuiSystem::BeginHorizontal() {
    // Counts the row as one item of its surroundings before the row's own frame is pushed, so a
    // row inside a row is placed beside its neighbours.
    BeforeLaidOutItem();
    ImGui::BeginGroup();
    m_frames.push_back(Frame{FrameKind::Row});
}

void GuiSystem::EndHorizontal() {
    if (!Pop(FrameKind::Row, "EndHorizontal")) return;
    // The group makes the whole row a single item, so the layout goes on below its tallest
    // control.
    ImGui::EndGroup();
}

Vector2 GuiSystem::BeginScrollView(Vector2 position, GuiOptions options) {
    BeforeLaidOutItem();
    ImGui::PushID(m_controlIndex++);
    ImGui::BeginChild("##scroll", SizeOf(nullptr, options), false, ImGuiWindowFlags_HorizontalScrollbar);
    const unsigned id = ImGui::GetID("##offset");
    auto it = m_scrollShown.find(id);
    Vector2 shown(ImGui::GetScrollX(), ImGui::GetScrollY());
    // If the caller passes back what was returned last time, the user's scrolling wins: returned
    // (0, 40), wheel moved to 60, passed (0, 40), so (0, 60) comes back. Any other value is a
    // request to move: passing (0, 0) scrolls to the top.
    if (it == m_scrollShown.end() || it->second != position) {
        // The caller moved it (or it is new): take the caller's offset.
        ImGui::SetScrollX(position.x);
        ImGui::SetScrollY(position.y);
        shown = position;
    }
    // Remembered as returned, so the next frame can tell an untouched offset from a changed one.
    m_scrollShown[id] = shown;
    m_frames.push_back(Frame{FrameKind::Scroll});
    return shown;
}

void GuiSystem::EndScrollView() {
    if (!Pop(FrameKind::Scroll, "EndScrollView")) return;
    ImGui::EndChild();
    ImGui::PopID();
}

} // namespace engine
