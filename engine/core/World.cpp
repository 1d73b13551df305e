/*
 * Owns the game objects and drives their life: creation, waking, per-frame handlers, routines and
 * destruction. Step runs one frame in a fixed order: input, pending starts, fixed steps, updates,
 * routines, rendering, deferred destruction and finally Compact. Handlers may create, disable or
 * destroy things at nearly any point, so loops go by index or over snapshots of Refs, and removed
 * entries become null slots. Destroyed objects and components lie in graveyards until Compact,
 * which keeps raw pointers further up the call stack valid for the rest of the step.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Check.h"
#include "engine/core/Transform.h"

namespace engine {

World* World::s_current = nullptr;

// Worlds stack: a new one becomes current and remembers the one before, which the destructor puts
// back.
World::World() : m_previous(s_current) { s_current = this; }

World::~World() {
    // Objects go first, while the systems they talk to in their last handlers still exist.
    std::vector<GameObject*> roots;
    // Only roots are collected, since their children go with them. The raw pointers hold while
    // handlers run because destroyed objects move to the graveyard instead of being freed.
    for (const auto& go : m_objects)
        if (go && !go->m_destroying && !go->GetTransform().GetParent()) roots.push_back(go.get());
    // The whole world is disabled before the first object is destroyed, so disable handlers can
    // still reach objects in other trees.
    for (GameObject* go : roots)
        if (go->IsAlive() && go->IsActiveInHierarchy()) DeactivateTree(*go);
    for (GameObject* go : roots)
        if (go->IsAlive()) DestroyObjectNow(*go);
    // Ends what is still unfinished while components are in memory, because destroying a coroutine
    // frame runs the destructors of its locals.
    for (auto& s : m_routines) Kill(s);
    m_routines.clear();
    m_graveyard.clear();
    m_componentGraveyard.clear();
    m_objects.clear();
    m_systems.clear();
    m_systemCache.clear();
    // A world that is not the current one leaves the pointer alone.
    if (s_current == this) s_current = m_previous;
}

// ---- objects ---------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = go.get();
    raw->m_scene = m_activeScene;
    // The object's slot in m_objects, which lets DestroyObjectNow lift it out without a search.
    // Compact renumbers the slots.
    raw->m_worldIndex = int(m_objects.size());
    // Set before anything is attached, so EnableComponent turns the components away until the
    // build scope closes.
    raw->m_constructing = m_buildScope != nullptr;
    m_objects.push_back(std::move(go));
    auto t = std::unique_ptr<Transform>(new Transform());
    raw->m_transform = t.get();
    raw->Attach(std::move(t), 0, false);
    if (m_buildScope) m_buildScope->m_objects.push_back(raw);
    return raw;
}

// Scopes nest by remembering the outer one, so they must close in reverse order of opening.
World::BuildScope::BuildScope(World& w) : m_world(w), m_outer(w.m_buildScope) { w.m_buildScope = this; }

World::BuildScope::~BuildScope() {
    m_world.m_buildScope = m_outer;
    if (m_outer && !m_abandoned) { // an inner scope's objects wake with the outer one
        m_outer->m_objects.insert(m_outer->m_objects.end(), m_objects.begin(), m_objects.end());
        return;
    }
    // Held as Refs, since the handlers run below may destroy objects that are still waiting their
    // turn. The constructing flag is cleared on the whole set before the first one wakes, so a
    // handler that activates a sibling from the same scope takes effect.
    std::vector<Ref<GameObject>> built(m_objects.begin(), m_objects.end());
    for (const Ref<GameObject>& go : built)
        if (go) go->m_constructing = false;
    if (m_abandoned) { // the top of each built tree goes, even one already put under a live parent
        const std::unordered_set<const GameObject*> inScope(m_objects.begin(), m_objects.end());
        std::vector<GameObject*> tops;
        for (const Ref<GameObject>& go : built) {
            if (!go) continue;
            Transform* parent = go->GetTransform().GetParent();
            // With A and B built, B under A and A under a live parent, only A is a top: its parent
            // lies outside the scope, and B goes with A.
            if (!parent || !inScope.contains(&parent->GetGameObject())) tops.push_back(go.Get());
        }
        std::vector<Ref<GameObject>> topRefs(tops.begin(), tops.end());
        for (const Ref<GameObject>& go : topRefs)
            if (go) m_world.DestroyObjectNow(*go);
        return;
    }
    for (const Ref<GameObject>& go : built)
        if (go) m_world.WakeObject(*go);
}

void World::BuildScope::Abandon() { m_abandoned = true; }

void World::Destroy(Object* target, float delaySeconds) {
    if (!target || !target->IsAlive()) return;
    // Keeps the anchor rather than the pointer, so a target that is gone by then is noticed. The
    // time is scaled game time: a delay does not run down at time scale 0, and a delay of zero
    // falls due at the end of the running step.
    m_pendingDestroy.push_back({target->GetAnchor(), m_time.time + std::max(0.0f, delaySeconds)});
}

void World::DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(*go);
        return;
    }
    auto* c = dynamic_cast<Component*>(target);
    if (!c) return;
    FAIL_IF(dynamic_cast<Transform*>(c), "ERROR: (" + c->GetName() + ") a transform goes only with its object", c);
    DestroyComponentNow(*c);
}

void World::DontDestroyOnLoad(GameObject* go) {
    FAIL_IF(!go || !go->IsAlive(), "ERROR: (World) cannot keep an object that does not exist");
    // Marks the root, because GetRootObjects picks what a scene unload removes by the root's
    // scene; keeping a child therefore keeps its whole tree.
    go->GetTransform().GetRoot().GetGameObject().m_scene = kPersistentScene;
}

GameObject* World::Find(std::string_view name) const {
    // Null slots are objects destroyed since the last Compact. Inactive objects are passed over;
    // with equal names the earliest created one wins.
    for (const auto& go : m_objects)
        if (go && !go->m_destroying && go->GetName() == name && go->IsActiveInHierarchy()) return go.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& go : m_objects)
        if (go && !go->m_destroying && go->CompareTag(tag) && go->IsActiveInHierarchy()) return go.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : m_objects)
        if (go && !go->m_destroying && go->CompareTag(tag) && go->IsActiveInHierarchy()) out.push_back(go.get());
    return out;
}

std::vector<GameObject*> World::GetAllObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : m_objects)
        if (go && !go->m_destroying) out.push_back(go.get());
    return out;
}

std::vector<GameObject*> World::GetRootObjects(int scene) const {
    std::vector<GameObject*> out;
    for (const auto& go : m_objects)
        if (go && !go->m_destroying && !go->GetTransform().GetParent() && go->m_scene == scene) out.push_back(go.get());
    return out;
}

void World::DestroySceneObjects(int scene) {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : GetRootObjects(scene)) roots.emplace_back(go);
    for (const Ref<GameObject>& go : roots) // every object is disabled before any is destroyed
        if (go && go->IsActiveInHierarchy()) DeactivateTree(*go);
    for (const Ref<GameObject>& go : roots)
        if (go) DestroyObjectNow(*go);
}

// ---- lifecycle -------------------------------------------------------------------------------

void World::WakeComponent(Component& c) {
    if (c.m_awoken || c.m_destroying) return;
    // Set before the call, so a nested activation from inside Awake cannot run it twice.
    c.m_awoken = true;
    c.Awake();
}

void World::EnableComponent(Component& c) {
    if (c.m_enabledCalled || c.m_destroying || !c.m_awoken || !c.IsEnabled()) return;
    if (!c.m_gameObject->IsActiveInHierarchy() || c.m_gameObject->m_constructing) return;
    // State, lists and start queue are settled before the handlers run, so an OnEnable that
    // disables its own component finds everything in place to undo.
    c.m_enabledCalled = true;
    AddToLists(c);
    // A component disabled before its Start keeps its queue entry; the flag stops a second entry
    // when it is enabled again before the pass.
    if (!c.m_started && !c.m_startQueued) {
        c.m_startQueued = true;
        m_pendingStart.emplace_back(&c);
    }
    c.OnEnlist();
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    if (!c.m_enabledCalled) return;
    c.m_enabledCalled = false;
    RemoveFromLists(c);
    c.OnDelist();
    c.OnDisable();
}

void World::WakeObject(GameObject& go) {
    if (go.m_destroying || !go.IsActiveInHierarchy()) return;
    Ref<GameObject> self(&go);
    // By index, since handlers may add components. One component's Awake and OnEnable both run
    // before the next one's Awake.
    for (size_t i = 0; self && i < go.m_components.size(); ++i) {
        Ref<Component> c(go.m_components[i].get());
        WakeComponent(*c);
        // Awake may have destroyed the component or its object, or switched the object off, so
        // this is checked again.
        if (c && self && go.IsActiveInHierarchy()) EnableComponent(*c);
    }
}

void World::ActivateTree(GameObject& go) {
    Ref<GameObject> self(&go);
    WakeObject(go);
    if (!self || !go.IsActiveInHierarchy()) return;
    // A snapshot, because the handlers run for one child may reparent or destroy another.
    std::vector<Ref<GameObject>> children;
    for (Transform* t : go.GetTransform().m_children) children.emplace_back(&t->GetGameObject());
    for (const Ref<GameObject>& child : children)
        if (child && child->IsActiveInHierarchy()) ActivateTree(*child);
}

void World::DeactivateTree(GameObject& go) {
    Ref<GameObject> self(&go);
    for (size_t i = 0; self && i < go.m_components.size(); ++i) {
        Component* c = go.m_components[i].get();
        DisableComponent(*c);
        StopAllRoutines(*c);
    }
    if (!self) return;
    std::vector<Ref<GameObject>> children;
    for (Transform* t : go.GetTransform().m_children) children.emplace_back(&t->GetGameObject());
    // Tests the child's own flag, not the hierarchy: after a reparent the hierarchy already reads
    // inactive, yet the children still have to be disabled. A child that was off by itself was
    // disabled earlier.
    for (const Ref<GameObject>& child : children)
        if (child && child->m_activeSelf) DeactivateTree(*child);
}

void World::AddToLists(Component& c) {
    for (int l = 0; l < kCallbackListCount; ++l) {
        // Bit l of m_callbacks asks for list l: 0 Update, 1 FixedUpdate, 2 LateUpdate, 3 OnGUI. An
        // index of -1 means not listed.
        if (!(c.m_callbacks & (1u << l)) || c.m_listIndex[l] >= 0) continue;
        c.m_listIndex[l] = int(m_lists[l].size());
        m_lists[l].push_back(&c);
    }
}

void World::RemoveFromLists(Component& c) {
    for (int l = 0; l < kCallbackListCount; ++l) {
        if (c.m_listIndex[l] < 0) continue;
        // The slot is emptied rather than erased, so a Dispatch in progress over the same list
        // neither skips nor repeats a neighbour.
        m_lists[l][size_t(c.m_listIndex[l])] = nullptr;
        c.m_listIndex[l] = -1;
        m_listsDirty = true;
    }
}

void World::RunStartPass() {
    size_t i = 0;
    for (; i < m_pendingStart.size(); ++i) { // Start may enable more; they start in this pass
        Component* c = m_pendingStart[i].Get();
        if (!c || !c->m_startQueued) continue;
        c->m_startQueued = false;
        // Not active at this moment means no Start now. The queued flag is already cleared, so
        // enabling it later queues it afresh.
        if (c->m_started || !c->IsActiveAndEnabled()) continue;
        c->m_started = true;
        c->Start();
    }
    m_pendingStart.clear();
}

template <class F>
void World::Dispatch(int list, F&& call) {
    // The size is read again on each turn, so a component enabled during the pass is reached, but
    // it is skipped until a start pass has run its Start.
    std::vector<Component*>& l = m_lists[list];
    for (size_t i = 0; i < l.size(); ++i) {
        Component* c = l[i];
        if (c && c->m_started) call(*c);
    }
}

void World::DispatchOnGUI() {
    Dispatch(3, [](Component& c) { c.OnGUI(); });
}

bool World::HasInterfaceHandlers() const {
    for (const Component* c : m_lists[3])
        if (c && c->m_started) return true;
    return false;
}

void World::DestroyObjectNow(GameObject& go) {
    if (go.m_destroying) return;
    if (go.IsActiveInHierarchy()) DeactivateTree(go);
    // Disable handlers may have destroyed this very object, so its state is checked again after
    // they ran.
    if (!go.IsAlive() || go.m_destroying) return;

    std::vector<GameObject*> tree; // parent before children
    tree.push_back(&go);
    // The vector grows while it is walked, which lists the tree level by level without recursion.
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* t : tree[i]->GetTransform().m_children) tree.push_back(&t->GetGameObject());
    // The whole tree is marked before the first OnDestroy, so a handler that destroys another part
    // of it returns at once.
    for (GameObject* o : tree) o->m_destroying = true;

    for (GameObject* o : tree)
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            c.m_destroying = true;
            StopAllRoutines(c);
            // A component that was never woken gets no OnDestroy. Links and anchors are still
            // whole here, so handlers can look around the dying tree.
            if (c.m_awoken) c.OnDestroy();
        }

    // Only the top is unlinked from what lives on. Its listeners must leave the ancestors' counts
    // too, or later notifications would keep walking for them.
    if (Transform* p = go.GetTransform().m_parent) {
        p->CountListenersBelow(-go.GetTransform().m_listenersBelow);
        std::erase(p->m_children, &go.GetTransform());
        go.GetTransform().m_parent = nullptr;
        go.RefreshActiveInHierarchy();
    }
    for (GameObject* o : tree) {
        for (auto& c : o->m_components) {
            // Systems are told while the anchor still leads to the component, so they can drop
            // what they keep for it. After ClearAnchor, references read as gone.
            for (auto& s : m_systems) s->OnComponentDestroyed(*this, *c);
            RemoveFromLists(*c);
            c->ClearAnchor();
        }
        o->ClearAnchor();
        // Moving the owner out leaves a null slot and the other indices stay true; the memory is
        // freed in Compact.
        m_graveyard.push_back(std::move(m_objects[size_t(o->m_worldIndex)]));
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.m_destroying) return;
    DisableComponent(c);
    if (!c.IsAlive() || c.m_destroying) return;
    c.m_destroying = true;
    StopAllRoutines(c);
    if (c.m_awoken) c.OnDestroy();
    for (auto& s : m_systems) s->OnComponentDestroyed(*this, c);
    RemoveFromLists(c);
    c.ClearAnchor();
    auto& cs = c.m_gameObject->m_components;
    auto it = std::find_if(cs.begin(), cs.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != cs.end()) {
        m_componentGraveyard.push_back(std::move(*it));
        cs.erase(it);
    }
}

void World::ProcessDeferredDestroys() {
    // Due entries are taken out first, because destroy handlers may append to the pending list.
    // What they add waits for the next step's pass.
    std::vector<PendingDestroy> due;
    std::erase_if(m_pendingDestroy, [&](const PendingDestroy& p) {
        if (p.at > m_time.time) return false;
        due.push_back(p);
        return true;
    });
    for (const PendingDestroy& p : due)
        if (p.target->object) DestroyImmediate(p.target->object);
}

void World::Compact() {
    if (m_listsDirty) {
        for (auto& l : m_lists) {
            // Closing the gaps moves entries, so the indices are rewritten right after: in A,
            // null, B the component B goes from 2 to 1. This is for the end of a step, when no
            // Dispatch is walking the lists.
            std::erase(l, nullptr);
        }
        for (int li = 0; li < kCallbackListCount; ++li)
            for (size_t i = 0; i < m_lists[li].size(); ++i) m_lists[li][i]->m_listIndex[li] = int(i);
        m_listsDirty = false;
    }
    // Finished records are swept here rather than when they end, since the routine loops walk this
    // vector by index.
    std::erase_if(m_routines, [](const auto& s) { return s->finished; });
    m_componentGraveyard.clear();
    if (!m_graveyard.empty()) {
        m_graveyard.clear();
        // With the empty slots gone no entry is null, which the renumbering below relies on.
        std::erase(m_objects, nullptr);
        for (size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->m_worldIndex = int(i);
    }
}

// ---- frame -------------------------------------------------------------------------------

void World::Step(float realDeltaSeconds) {
    // Making this world current for the step points the static clocks and lookups at it even when
    // another world was created later.
    World* outer = s_current;
    s_current = this;
    TimeState& t = m_time;
    const float real = std::max(0.0f, realDeltaSeconds);
    t.frameCount++;
    t.unscaledDeltaTime = real;
    t.unscaledTime += real;
    t.realtimeSinceStartup += real;
    // The cap applies before the scale, and the unscaled clocks ignore it. A one-second hitch with
    // the default cap and scale 1 advances game time by a third of a second and real time by a
    // whole one.
    t.deltaTime = std::min(real, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.timeSinceLevelLoad += t.deltaTime;

    // By index: a handler may add a system (a first use of the stored preferences does), which
    // moves the list; the new system joins the pass it was added in.
    auto each = [this](auto&& call) {
        for (size_t i = 0; i < m_systems.size(); ++i) call(*m_systems[i]);
    };
    each([this](WorldSystem& s) { s.OnInput(*this); });
    each([this](WorldSystem& s) { s.OnFrameBegin(*this); });
    RunStartPass();

    m_fixedAccumulator += t.deltaTime;
    // A scaled frame of 0.05 s with a 0.02 step runs two steps and carries 0.01 over. The small
    // tolerance keeps rounding from putting off a step that is due; it can leave a tiny negative
    // rest, which is set to zero after the loop.
    while (t.fixedDeltaTime > 0 && m_fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        m_fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        // While this is set, Time::DeltaTime answers with the fixed step, so shared movement code
        // works in both kinds of handler.
        t.inFixedTimeStep = true;
        Dispatch(1, [](Component& c) { c.FixedUpdate(); });
        each([this, &t](WorldSystem& s) { s.OnFixedStep(*this, t.fixedDeltaTime); });
        each([this](WorldSystem& s) { s.OnContacts(*this); });
        ResumeWaiting(WaitKind::FixedStep);
        t.inFixedTimeStep = false;
    }
    if (m_fixedAccumulator < 0) m_fixedAccumulator = 0;
    // Runs again for components enabled during the fixed steps, so their Start comes before their
    // first Update.
    RunStartPass();

    Dispatch(0, [](Component& c) { c.Update(); });
    ResumeWaiting(WaitKind::NextFrame); // and every other per-frame wait
    Dispatch(2, [](Component& c) { c.LateUpdate(); });

    each([this](WorldSystem& s) { s.OnRender(*this); });
    each([this](WorldSystem& s) { s.OnInterfacePass(*this); });
    ResumeWaiting(WaitKind::EndOfFrame);
    // Deferred destruction comes after rendering and the last routine phase, so an object
    // destroyed during the frame is still there for both. Compact follows and frees it.
    ProcessDeferredDestroys();
    Compact();
    s_current = outer ? outer : this;
}

void World::SendApplicationPause(bool paused) {
    // Goes to components of inactive objects and to disabled ones too, unlike the per-frame
    // handlers.
    for (GameObject* go : GetAllObjects())
        for (const auto& c : go->m_components) c->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
    for (GameObject* go : GetAllObjects())
        for (const auto& c : go->m_components) c->OnApplicationFocus(focused);
}

void World::SendApplicationQuit() {
    for (GameObject* go : GetAllObjects())
        for (const auto& c : go->m_components) c->OnApplicationQuit();
}

// ---- routines ----------------------------------------------------------------------------

Coroutine World::StartRoutine(Component& host, Routine routine, std::string name) {
    // Until Release below, the frame belongs to the `routine` parameter, so a refused start
    // destroys it on return.
    FAIL_IF_V(!host.IsAlive() || host.m_destroying || !host.GetGameObject().IsActiveInHierarchy(), {},
              "ERROR: (" + host.GetName() + ") routine could not be started because the object is inactive", &host);
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->hostAnchor = host.GetAnchor();
    s->host = &host;
    s->name = std::move(name);
    // Set before the first Resume, which runs the body up to its first wait. The raw pointer holds
    // because m_routines keeps the record until it is finished and swept.
    h.promise().state = s.get();
    // Listed and counted before it runs, so a first step that stops its host's routines finds this
    // one. Retire takes the count back.
    m_routines.push_back(s);
    ++host.m_hostedRoutines;
    Resume(s);
    return Coroutine(s);
}

void World::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->finished || s->running) return;
    auto anchor = std::static_pointer_cast<detail::Anchor>(s->hostAnchor.lock());
    // The anchor is tested first, since s->host may no longer be read once the component is gone.
    // A routine whose host has died or gone inactive ends here instead of running.
    if (!anchor || !anchor->object || s->host->m_destroying || !s->host->GetGameObject().IsActiveInHierarchy()) {
        Kill(s);
        return;
    }
    // The old wait is cleared before resuming because the body's next co_await writes a new one
    // into the same fields; clearing afterwards would lose it.
    s->wait = WaitKind::None;
    s->awaited.reset();
    s->condition = nullptr;
    s->running = true;
    World* outer = s_current;
    s_current = this;
    s->handle.resume();
    s_current = outer;
    s->running = false;
    // A stop requested from inside the body was put off while the frame was running. It takes
    // priority over normal completion, so Finish and its waking of waiters are skipped.
    if (s->stopRequested) Kill(s);
    else if (s->handle.done()) Finish(s);
}

void World::Retire(RoutineState& s) {
    auto anchor = std::static_pointer_cast<detail::Anchor>(s.hostAnchor.lock());
    if (anchor && anchor->object) --s.host->m_hostedRoutines;
}

void World::Finish(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    // Set before the frame is destroyed, so a local's destructor that stops this routine again
    // finds nothing to do.
    s->finished = true;
    Retire(*s);
    if (s->handle) s->handle.destroy();
    s->handle = {};
    // Whoever waits on this routine goes on now, in the same moment it ended.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        // Resuming a waiter may start routines and move the vector, hence the index loop and the
        // copied pointer.
        std::shared_ptr<RoutineState> r = m_routines[i];
        if (!r->finished && r->wait == WaitKind::Routine && r->awaited == s) Resume(r);
    }
}

void World::Kill(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    if (s->running) { // stopping itself: the frame is destroyed once it suspends
        s->stopRequested = true;
        return;
    }
    // Waiters are not resumed from here. They see the finished flag in the next NextFrame phase,
    // through IsWaitSatisfied.
    s->finished = true;
    Retire(*s);
    if (s->handle) s->handle.destroy();
    s->handle = {};
    s->condition = nullptr;
    s->awaited.reset();
}

void World::StopRoutines(const Component& host, std::string_view name) {
    if (host.m_hostedRoutines == 0) return;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        std::shared_ptr<RoutineState> s = m_routines[i];
        // Routines started without a name are left out, so stopping an empty name does not end
        // them.
        if (s->host == &host && !s->name.empty() && s->name == name) Kill(s);
    }
}

void World::StopRoutine(const Coroutine& routine) {
    if (routine.State()) Kill(routine.State());
}

void World::StopAllRoutines(const Component& host) {
    if (host.m_hostedRoutines == 0) return; // most components host none: no search of every routine
    for (size_t i = 0; i < m_routines.size(); ++i) {
        std::shared_ptr<RoutineState> s = m_routines[i];
        if (s->host == &host) Kill(s);
    }
}

int World::RunningRoutineCount() const {
    return int(std::count_if(m_routines.begin(), m_routines.end(), [](const auto& s) { return !s->finished; }));
}

bool World::IsWaitSatisfied(const RoutineState& s) const {
    // Keeps a wait from ending in the frame that asked for it: with frameRequested 10, a wait of
    // zero seconds goes on in frame 11.
    const bool later = m_time.frameCount > s.frameRequested;
    switch (s.wait) {
    case WaitKind::NextFrame: return later;
    case WaitKind::Seconds: return later && m_time.time >= s.until;
    case WaitKind::RealSeconds: return later && m_time.realtimeSinceStartup >= s.until;
    case WaitKind::Until: return later && s.condition && s.condition();
    // With no condition set, While ends on the next frame, whereas Until above does not end by
    // itself.
    case WaitKind::While: return later && !(s.condition && s.condition());
    case WaitKind::Routine: return !s.awaited || s.awaited->finished;
    default: return false;
    }
}

void World::ResumeWaiting(WaitKind phase) {
    // Only what waits at the start of the phase resumes in it; what starts waiting during the
    // phase waits for the next one.
    std::vector<std::shared_ptr<RoutineState>>& due = m_dueScratch; // kept: this runs several times a frame
    due.clear();
    for (const auto& s : m_routines) {
        if (s->finished || s->running) continue;
        // The NextFrame phase also serves the timed, conditional and routine waits; other phases
        // match their own kind exactly.
        if (phase == WaitKind::NextFrame ? IsWaitSatisfied(*s) : s->wait == phase) due.push_back(s);
    }
    for (const auto& s : due) {
        if (s->finished) continue;
        // Tested again, because a routine resumed earlier in this loop may have stopped this one
        // or moved it on to a new wait. A condition can therefore be called twice in one frame and
        // should have no side effects.
        if (phase == WaitKind::NextFrame ? IsWaitSatisfied(*s) : s->wait == phase) Resume(s);
    }
    // Lets go of the records while keeping the capacity, so Compact can free those that have
    // finished.
    due.clear();
}

} // namespace engine
