/*
 * Works in a fixed order each Update: touches are read into records and fed to the recognisers,
 * the start event is raised, the recognisers evaluate, the end event is raised, and queued list
 * changes come last. The hit stored when a touch begins is what later drag and release messages
 * are measured against. Derived classes supply the records and the limit on them, while
 * G::kFramework selects the message set and camera rules at compile time.
 */
#pragma once
/// The per-scene touch dispatcher of either generation. Once per frame it reads the touches (or,
/// with no touch on a desktop, simulates up to six from the three mouse buttons), keeps a record
/// per finger, hit-tests it through its cameras, sends the generation's named touch messages to
/// the touched objects, feeds every record to its recognisers in weight order and evaluates them.
/// The generation's manager owns the records; the hit tester (cameras and physics unless another
/// is set) is shared with whoever made it.
#include <algorithm>
#include <any>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "engine/gui/Gui.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/input/BasicGestureRecognizer.h"
#include "framework/input/VellHitTester.h"
#include "framework/input/VellSceneHitTester.h"

namespace Vellora {

template <class G>
class BasicGestureManager : public engine::Behaviour {
public:
    using Touch = typename G::Touch;
    using Recognizer = BasicGestureRecognizer<G>;

    // A change to the list waiting for the end of Update. The Ref lets a recogniser destroyed in
    // the meantime be noticed and skipped.
    struct GestureNotice {
        bool manage = true; // true adds, false removes
        engine::Ref<Recognizer> recognizer;
    };

    static engine::Event<BasicGestureManager&>& TouchesStarted() { return GestureEvents<G>::TouchesStarted(); }
    static engine::Event<BasicGestureManager&>& TouchesEnded() { return GestureEvents<G>::TouchesEnded(); }

    // When false no record gets a hit, so no touch messages start, but recognisers are still fed.
    bool handleRayCasts = true;
    /// Paired by index with `layerMasks`; tried in order.
    std::vector<engine::Ref<engine::Component>> raycastCameras;
    // A camera without an entry here is tested against every layer.
    std::vector<std::uint32_t> layerMasks;
    std::vector<engine::Ref<Recognizer>> recognizers; // heaviest first
    /// The debug GUI's "holds a hot control" query; while it answers true no touch hits anything
    /// (recognisers are still fed).
    std::function<bool()> guiHoldsHotControl = [] { return engine::Gui::HasHotControl(); };

    // A null tester is accepted: hit tests then find nothing, and Start adds no camera.
    void SetHitTester(std::shared_ptr<VellHitTester> tester) { m_hitTester = std::move(tester); }
    const std::shared_ptr<VellHitTester>& GetHitTester() const { return m_hitTester; }

    void OnEnable() override {
        // The search finds recognisers that exist already; the subscriptions below report later
        // changes. The Listed check prevents double entries.
        for (Recognizer* r : GetWorld().template FindObjectsOfType<Recognizer>())
            if (!Listed(r)) recognizers.push_back(r);
        SortRecognizers();
        // Queued, not applied at once, because the event may be raised while Update is walking the
        // list.
        m_enabledToken = Recognizer::gestureEnabled().Subscribe([this](Recognizer& r) { notices.push_back({true, &r}); });
        m_disabledToken = Recognizer::gestureDisabled().Subscribe([this](Recognizer& r) { notices.push_back({false, &r}); });
    }
    void OnDisable() override {
        // The handlers capture this manager, so they must not stay subscribed once it is disabled
        // or gone.
        Recognizer::gestureEnabled().Unsubscribe(m_enabledToken);
        Recognizer::gestureDisabled().Unsubscribe(m_disabledToken);
        recognizers.clear();
    }
    void Start() override {
        if (raycastCameras.empty() && m_hitTester) {
            if (engine::Component* cam = m_hitTester->MainCamera()) {
                raycastCameras.push_back(cam);
                // Pushed together with the camera so that both lists share an index. The framework
                // respects the camera's culling mask; the game copy tests all layers.
                layerMasks.push_back(G::kFramework ? m_hitTester->CullingMask(*cam) : 0xFFFFFFFFu);
            }
        }
        CreateRecords();
    }
    void Update() override {
        BeforeTouches();
        thisFrameTouchCount = 0;
        // Any reported finger takes the device path; the mouse simulates touches only without them.
        if (engine::Application::IsMobilePlatform() || engine::Input::TouchCount() > 0) HandleTouches();
        else HandleInput();
        // With counts 0, 2, 1, 0 over four frames the start event comes in the second and the end
        // event in the fourth; the drop from 2 to 1 raises nothing.
        if (lastFrameTouchCount == 0 && thisFrameTouchCount > 0) TouchesStarted().Raise(*this);
        // Walked by index with the size read anew, so a callback that grows the list does not
        // invalidate the loop.
        for (size_t i = 0; i < recognizers.size(); ++i)
            if (Recognizer* r = recognizers[i].Get()) r->Evaluate();
        // A held mouse button stops counting when it is released, but a device touch reported as
        // Ended still counts, so its end event comes one frame later.
        if (lastFrameTouchCount > 0 && thisFrameTouchCount == 0) {
            TouchesEnded().Raise(*this);
            AllTouchesEnded();
        }
        // Must follow both comparisons above, which need the previous frame's count.
        lastFrameTouchCount = thisFrameTouchCount;
        ApplyNotices();
    }

protected:
    // Runs before the frame's count is reset and the touches are read.
    virtual void BeforeTouches() {}
    // Called from Start, so the records exist before the first Update asks for them.
    virtual void CreateRecords() = 0;
    /// The record for a finger id or mouse index; none when the id has no record.
    virtual Touch* RecordFor(int fingerId) = 0;
    /// How many device touches and simulated touches are served.
    virtual int TrackLimit() const = 0;
    virtual void AllTouchesEnded() {}

    // Applied in the order they were queued, so a recogniser disabled and re-enabled within one
    // frame stays listed.
    void ApplyNotices() {
        if (notices.empty()) return;
        for (const GestureNotice& n : notices) {
            Recognizer* r = n.recognizer.Get();
            // The recogniser was destroyed after the notice was queued; SortRecognizers drops its
            // list entry.
            if (!r) continue;
            auto it = std::find_if(recognizers.begin(), recognizers.end(), [r](const auto& x) { return x.Get() == r; });
            if (n.manage && it == recognizers.end()) recognizers.push_back(r);
            if (!n.manage && it != recognizers.end()) recognizers.erase(it);
        }
        notices.clear();
        SortRecognizers();
    }
    void SortRecognizers() {
        // Must come before the sort, whose comparison dereferences both entries.
        std::erase_if(recognizers, [](const auto& r) { return !r; });
        // Stable, so recognisers of equal weight keep their order when the list is sorted again.
        std::stable_sort(recognizers.begin(), recognizers.end(),
                         [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    }
    bool Listed(const Recognizer* r) const {
        return std::any_of(recognizers.begin(), recognizers.end(), [r](const auto& x) { return x.Get() == r; });
    }

    void HandleTouches() {
        const int count = engine::Input::TouchCount();
        if (count == 0) return;
        // Counts every reported finger, even those past the limit: with 7 touches and a limit of 5
        // the count is 7 and five are served.
        thisFrameTouchCount = count;
        const int n = std::min(count, TrackLimit());
        for (int i = 0; i < n; ++i) {
            const engine::Touch dt = engine::Input::GetTouch(i);
            if (dt.fingerId < 0) continue;
            Touch* rec = RecordFor(dt.fingerId);
            if (!rec) continue;
            rec->phase = dt.phase;
            rec->position = dt.position;
            // Taken before HitTest, which overwrites the hit; DragMessages needs the object of the
            // previous frame.
            engine::GameObject* prev = rec->hit.GetObject();
            HitTest(*rec, rec->position);
            rec->deltaTime = dt.deltaTime;
            if (dt.phase == engine::TouchPhase::Began) {
                Begin(*rec, dt.fingerId, rec->position);
            } else {
                rec->lifeSpan += engine::Time::DeltaTime();
                rec->deltaPosition = dt.deltaPosition;
                DragMessages(*rec, prev);
            }
            // Comes before Feed, so recognisers see a finished touch with fingerId already -1 and
            // must go by its phase.
            if (dt.phase == engine::TouchPhase::Ended || dt.phase == engine::TouchPhase::Canceled) End(*rec);
            Feed(*rec);
        }
    }

    void HandleInput() {
        using engine::Input;
        using engine::KeyCode;
        secondTouch = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
        const bool altDown = Input::GetKeyDown(KeyCode::LeftAlt) || Input::GetKeyDown(KeyCode::RightAlt);
        const engine::Vector2 mouse = Input::MousePosition();
        if (altDown) {
            // Without a first camera the pivot stays where it was.
            engine::Component* cam = raycastCameras.empty() ? nullptr : raycastCameras[0].Get();
            if (cam && m_hitTester) simulatedTouchPivot = m_hitTester->PixelRect(*cam).center();
            // Makes the movement zero in the frame Alt goes down, so Shift held at the same time
            // does not shift the new pivot.
            lastMousePoint = mouse;
        }
        if (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift))
            simulatedTouchPivot += mouse - lastMousePoint;
        // Mirrors the mouse through the pivot: pivot (400, 300) and mouse (500, 350) give (300,
        // 250). With Shift held the pivot moves along with the mouse, so both touches travel by
        // the same amount and keep their distance.
        if (secondTouch) simulatedTouchPoint = simulatedTouchPivot + (simulatedTouchPivot - mouse);
        lastMousePoint = mouse;
        // Each button's own touch is followed by its mirrored partner: 0 with 3, 1 with 4, 2 with
        // 5.
        for (int index : {0, 3, 1, 4, 2, 5}) ProcessInput(index);
    }

    void ProcessInput(int index) {
        using engine::Input;
        using engine::KeyCode;
        using engine::TouchPhase;
        if (index >= TrackLimit()) return;
        Touch* rec = RecordFor(index);
        if (!rec) return;
        const int button = index < 3 ? index : index - 3;
        const bool first = index < 3;
        const bool altDown = Input::GetKeyDown(KeyCode::LeftAlt) || Input::GetKeyDown(KeyCode::RightAlt);
        const bool altUp = Input::GetKeyUp(KeyCode::LeftAlt) || Input::GetKeyUp(KeyCode::RightAlt);
        // Serves as the mark for "nothing happened": if no case below replaces it, the record is
        // left untouched and not fed.
        rec->phase = TouchPhase::Canceled;
        if (Input::GetMouseButtonDown(button) && (first || secondTouch)) {
            rec->phase = TouchPhase::Began;
            ++thisFrameTouchCount;
        } else if (Input::GetMouseButton(button) && (first || secondTouch)) {
            // Pressing Alt while a button is held restarts the touch, so it and its mirrored
            // partner begin in the same frame with fresh start points.
            rec->phase = altDown ? TouchPhase::Began : TouchPhase::Moved;
            ++thisFrameTouchCount;
        }
        if (Input::GetMouseButtonUp(button)) rec->phase = TouchPhase::Ended;
        // Letting go of Alt ends the mirrored touch even if the button stays down. While the other
        // Alt key is held secondTouch remains true and the touch goes on.
        if (!first && altUp && !secondTouch) rec->phase = TouchPhase::Ended;
        if (rec->phase == TouchPhase::Canceled) return;

        const engine::Vector2 mouse = Input::MousePosition();
        engine::GameObject* prev = rec->hit.GetObject();
        HitTest(*rec, mouse);
        rec->deltaTime = engine::Time::DeltaTime();
        const engine::Vector2 point = first ? mouse : simulatedTouchPoint;
        if (rec->phase == TouchPhase::Began) {
            rec->startPosition = rec->position = point;
            Begin(*rec, index, point);
        } else if (rec->phase == TouchPhase::Ended) {
            End(*rec);
        } else {
            // Needs the old position, so it must run before the assignment below: moving from x
            // 100 to 104 gives 4.
            rec->deltaPosition = point - rec->position;
            DragMessages(*rec, prev);
        }
        rec->position = point;
        // Runs after Begin has reset the value, so a simulated touch includes its first frame.
        rec->lifeSpan += engine::Time::DeltaTime();
        Feed(*rec);
    }

    void HitTest(Touch& rec, engine::Vector2 point) {
        // Cleared first, so that each early return leaves the record without a hit instead of with
        // last frame's object.
        rec.hitSuccess = false;
        rec.hit = VellRaycastHit{};
        if (!handleRayCasts || (guiHoldsHotControl && guiHoldsHotControl()) || !m_hitTester) return;
        for (size_t i = 0; i < raycastCameras.size(); ++i) {
            engine::Component* cam = raycastCameras[i].Get();
            if (!cam) continue;
            // The game copy tries every camera whatever its rectangle.
            if (G::kFramework && !m_hitTester->PixelRect(*cam).Contains(point)) continue;
            const std::uint32_t mask = i < layerMasks.size() ? layerMasks[i] : 0xFFFFFFFFu;
            VellRaycastHit hit;
            if (m_hitTester->Raycast(*cam, point, mask, hit)) {
                // The first camera that hits wins and later ones are not tried, which makes the
                // order of raycastCameras the order of precedence.
                rec.hit = hit;
                rec.hitSuccess = true;
                return;
            }
        }
    }

    void Begin(Touch& rec, int fingerId, engine::Vector2 position) {
        rec.fingerId = fingerId;
        rec.startPosition = position;
        // Relies on HitTest having run for this frame; the copy stays fixed until the finger's
        // next Began.
        rec.startHit = rec.hit;
        rec.startHitSuccess = rec.hitSuccess;
        rec.lifeSpan = 0;
        rec.deltaPosition = engine::Vector2(0);
        rec.ResetClaim();
        if (rec.hitSuccess) Send(rec.hit.GetObject(), "OnPress", rec);
    }

    void End(Touch& rec) {
        rec.fingerId = -1;
        // A touch that began over nothing sends no release message, wherever it ends.
        if (!rec.startHitSuccess) return;
        engine::GameObject* start = rec.startHit.GetObject();
        // The message goes to the object the touch started on, not the one under the finger. A
        // destroyed start object counts as outside, and Send then drops the message.
        Send(start, start && start == rec.hit.GetObject() ? "OnRelease" : "OnReleaseOutside", rec);
    }

    void DragMessages(Touch& rec, engine::GameObject* prev) {
        engine::GameObject* cur = rec.hit.GetObject();
        if constexpr (G::kFramework) {
            const char* name = "OnDragOver";
            // Sliding from A, where the touch began, to B sends OnDragExit to A, OnDragEnter to B
            // and OnDragOutside to A. While the finger stays on B, each further frame sends
            // OnDragOver to B and OnDragOutside to A.
            if (prev != cur) {
                if (prev) Send(prev, "OnDragExit", rec);
                name = "OnDragEnter";
            }
            if (rec.hitSuccess) Send(cur, name, rec);
            engine::GameObject* start = rec.startHit.GetObject();
            if (rec.startHitSuccess && start != cur) Send(start, "OnDragOutside", rec);
        } else {
            // The game copy reports changes only: the same slide sends OnDragOut to A and
            // OnDragOver to B once, then nothing while the finger stays there.
            if (prev == cur) return;
            if (prev) Send(prev, "OnDragOut", rec);
            if (rec.hitSuccess) Send(cur, "OnDragOver", rec);
        }
    }

    void Feed(Touch& rec) {
        // Reset once per pass, so a value set by one recogniser is visible to those after it but
        // does not carry over to the next feed.
        if constexpr (!G::kFramework) rec.consumed = false;
        for (size_t i = 0; i < recognizers.size(); ++i)
            if (Recognizer* r = recognizers[i].Get()) r->TouchEvent(rec);
    }

    /// The framework passes the record along; the game copy sends its messages bare.
    static void Send(engine::GameObject* target, const char* name, Touch& rec) {
        // An earlier message in the same frame may have destroyed the target.
        if (!target || !target->IsAlive()) return;
        // The argument holds a pointer to G::Touch, and receivers must cast to exactly that type.
        // The record is rewritten as touches go on, so copy what has to be kept.
        if constexpr (G::kFramework) target->SendMessage(name, std::any(&rec));
        else target->SendMessage(name);
    }

    std::vector<GestureNotice> notices;
    int lastFrameTouchCount = 0;
    int thisFrameTouchCount = 0;

public:
    bool secondTouch = false;
    engine::Vector2 simulatedTouchPivot{0};
    engine::Vector2 simulatedTouchPoint{0};
    engine::Vector2 lastMousePoint{0};

private:
    std::shared_ptr<VellHitTester> m_hitTester = std::make_shared<VellSceneHitTester>();
    engine::EventToken m_enabledToken = 0;
    engine::EventToken m_disabledToken = 0;
};

} // namespace Vellora
