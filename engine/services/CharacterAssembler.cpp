/*
 * Turns a configuration text, or random picks, into a list of choices and then into an object tree
 * with one child per part. The static creators resolve names against the service's shared
 * database, settle the choices and queue their parts, and the change calls do the same for an
 * existing assembler. Loading happens elsewhere, over later frames, so a caller watches the
 * progress until the configuration is ready and only then generates. The assembler holds the
 * shared state weakly: once the service has gone, progress reads 0 and nothing more can be built.
 */
#include "engine/services/CharacterAssembler.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/CharacterPart.h"

namespace engine {

namespace {
// Empty pieces are kept, so n separators give n + 1 pieces and even an empty text gives one.
// Create relies on that when it reads the first piece unchecked.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// Gate for all the creators: a non-null result means a live world, a service in it and at least
// one base, since the service turns ready only with a non-empty database.
std::shared_ptr<CharacterAssemblyState> ReadyState() {
    CharacterAssemblyService* s = CharacterAssemblyService::Find();
    if (!s) return nullptr;
    FAIL_IF_V(!s->IsReady(), nullptr, "CharacterAssembler: the service is not ready yet");
    return s->GetState();
}

// Where each kind of part sits on the placeholder body (metres, body origin at the feet).
Vector3 PartOffset(std::string_view category) {
    if (category == "hair") return {0, 1.8f, 0};
    if (category == "gloves") return {0, 1.0f, 0.3f};
    if (category == "shorts") return {0, 0.9f, 0};
    // The body carries the empty category and is placed by its middle, at the height of the
    // shorts.
    if (category.empty()) return {0, 0.9f, 0};
    // Categories the database adds beyond these sit at the feet.
    return {0, 0, 0};
}
} // namespace

CharacterAssembler::CharacterAssembler(std::shared_ptr<CharacterAssemblyState> state, const CharacterBase& base)
    : m_state(state), m_base(base.name) {
    // Only chooses, without queueing: the creators may still replace these elements, and a
    // replaced one should not be loaded for nothing.
    ChooseFirstElements(base);
}

// Asks the world directly instead of through the service's Find, so asking while there is no
// service logs no error.
bool CharacterAssembler::ReadyToUse() {
    World* w = World::Current();
    CharacterAssemblyService* s = w ? w->GetSystem<CharacterAssemblyService>() : nullptr;
    return s && s->IsReady();
}

std::shared_ptr<CharacterAssembler> CharacterAssembler::Create(std::string_view config) {
    auto state = ReadyState();
    if (!state) return nullptr;
    const std::vector<std::string> pieces = Split(config, '|');
    const CharacterBase* base = state->Find(pieces[0]);
    if (!base) {
        LogWarning("CharacterAssembler: unknown character \"" + pieces[0] + "\"; using " + state->bases[0].name);
        base = &state->bases[0];
    }
    auto a = std::make_shared<CharacterAssembler>(state, *base);
    // Pieces after the base go in pairs. "brawler|hair|brawler__buzz" has 3 pieces, so only i = 1
    // runs; the bound i + 1 < size keeps a lone trailing category from reading past the end. If a
    // category is repeated, the last valid element wins.
    for (size_t i = 1; i + 1 < pieces.size(); i += 2) {
        const CharacterCategory* cat = base->Find(pieces[i]);
        if (!cat) {
            LogWarning("CharacterAssembler: " + base->name + " has no category \"" + pieces[i] + "\"");
            continue;
        }
        if (std::find(cat->elements.begin(), cat->elements.end(), pieces[i + 1]) == cat->elements.end()) {
            LogWarning("CharacterAssembler: unknown " + cat->name + " \"" + pieces[i + 1] + "\"; using " +
                       cat->elements[0]);
            // The choice keeps the first element given by the constructor, which is the one the
            // warning names.
            continue;
        }
        for (Choice& c : a->m_choices)
            if (c.category == cat->name) c.element = pieces[i + 1];
    }
    // One base plus whole pairs is an odd count, so an even count means a category was left over.
    if (pieces.size() % 2 == 0) LogWarning("CharacterAssembler: a category without an element was ignored");
    a->RequestParts();
    return a;
}

std::shared_ptr<CharacterAssembler> CharacterAssembler::CreateRandom() {
    auto state = ReadyState();
    if (!state) return nullptr;
    RandomSource& rng = World::Current()->GetRandom();
    const CharacterBase& base = state->bases[size_t(rng.Range(0, int(state->bases.size())))];
    // The name is a view into the shared database, which the local state keeps alive during this
    // call.
    return CreateRandom(base.name);
}

std::shared_ptr<CharacterAssembler> CharacterAssembler::CreateRandom(std::string_view baseCharacter) {
    auto state = ReadyState();
    if (!state) return nullptr;
    const CharacterBase* base = state->Find(baseCharacter);
    if (!base) {
        LogWarning("CharacterAssembler: unknown character \"" + std::string(baseCharacter) + "\"; using " +
                   state->bases[0].name);
        base = &state->bases[0];
    }
    auto a = std::make_shared<CharacterAssembler>(state, *base);
    RandomSource& rng = World::Current()->GetRandom();
    for (size_t i = 0; i < a->m_choices.size(); ++i) {
        // Choices were made from the same base in category order, so index i means the same
        // category in both lists.
        const std::vector<std::string>& els = base->categories[i].elements;
        a->m_choices[i].element = els[size_t(rng.Range(0, int(els.size())))];
    }
    a->RequestParts();
    return a;
}

// Works before the service is ready, because the database is already read when the service is
// constructed.
bool CharacterAssembler::HasCategory(std::string_view baseCharacter, std::string_view category) {
    CharacterAssemblyService* s = CharacterAssemblyService::Find();
    if (!s) return false;
    const CharacterBase* base = s->GetState()->Find(baseCharacter);
    return base && base->Find(category);
}

void CharacterAssembler::ChooseFirstElements(const CharacterBase& base) {
    m_choices.clear();
    // front() needs a non-empty list; the database reader refuses categories without elements.
    for (const CharacterCategory& c : base.categories) m_choices.push_back({c.name, c.elements.front()});
}

// Create accepts this text back and, with the same database, arrives at the same choices.
std::string CharacterAssembler::GetConfig() const {
    std::string out = m_base;
    for (const Choice& c : m_choices) out += "|" + c.category + "|" + c.element;
    return out;
}

std::string CharacterAssembler::GetElement(std::string_view category) const {
    for (const Choice& c : m_choices)
        if (c.category == category) return c.element;
    return "";
}

void CharacterAssembler::ChangeCharacter(bool next) {
    auto state = m_state.lock();
    FAIL_IF(!state, "CharacterAssembler: the service has gone");
    auto it = std::find_if(state->bases.begin(), state->bases.end(),
                           [&](const CharacterBase& b) { return b.name == m_base; });
    const int n = int(state->bases.size());
    const int at = it == state->bases.end() ? 0 : int(it - state->bases.begin());
    // Steps with wrap-around. The added n is needed because % keeps the sign in C++: with 2 bases,
    // going back from 0 gives -1 % 2 = -1, then (-1 + 2) % 2 = 1, the last base.
    const CharacterBase& base = state->bases[size_t(((at + (next ? 1 : -1)) % n + n) % n)];
    m_base = base.name;
    ChooseFirstElements(base);
    RequestParts();
}

void CharacterAssembler::ChangeElement(std::string_view category, bool next) {
    auto state = m_state.lock();
    FAIL_IF(!state, "CharacterAssembler: the service has gone");
    const CharacterBase* base = state->Find(m_base);
    const CharacterCategory* cat = base ? base->Find(category) : nullptr;
    WARN_FAIL_IF(!cat, "CharacterAssembler: " + m_base + " has no category \"" + std::string(category) + "\"");
    for (Choice& c : m_choices) {
        if (c.category != cat->name) continue;
        const auto& els = cat->elements;
        const int n = int(els.size());
        const int at = int(std::find(els.begin(), els.end(), c.element) - els.begin());
        // Same wrap as for characters: with 3 elements, next from index 2 gives 3 % 3 = 0.
        c.element = els[size_t(((at + (next ? 1 : -1)) % n + n) % n)];
    }
    RequestParts();
}

// The body counts as a part under the base's own name, so the list is never empty and the progress
// division is safe from zero.
std::vector<std::string> CharacterAssembler::Parts() const {
    std::vector<std::string> parts{m_base};
    for (const Choice& c : m_choices) parts.push_back(c.element);
    return parts;
}

// Can be repeated freely, since loaded or queued parts are not queued again. Parts of an earlier
// choice stay in the queue.
void CharacterAssembler::RequestParts() const {
    if (auto state = m_state.lock())
        for (const std::string& p : Parts()) state->Request(p);
}

bool CharacterAssembler::ConfigReady() const { return GetConfigProgress() >= 1.0f; }

float CharacterAssembler::GetConfigProgress() const {
    auto state = m_state.lock();
    if (!state) return 0;
    const std::vector<std::string> parts = Parts();
    const auto loaded = std::count_if(parts.begin(), parts.end(), [&](const std::string& p) { return state->loaded.count(p) > 0; });
    // With a body and three categories, 3 loaded parts give 0.75. All of them give exactly 1,
    // which is what ConfigReady compares with.
    return float(loaded) / float(parts.size());
}

GameObject* CharacterAssembler::Generate() const {
    World* w = World::Current();
    FAIL_IF_V(!w, nullptr, "CharacterAssembler: no world to build in");
    FAIL_IF_V(!ConfigReady(), nullptr, "CharacterAssembler: " + GetConfig() + " is not loaded yet");
    GameObject* root = w->CreateGameObject(m_base);
    BuildParts(*root);
    return root;
}

GameObject* CharacterAssembler::Generate(GameObject* existing) const {
    if (!existing) return Generate();
    // When not ready, the object is handed back with its old parts untouched.
    FAIL_IF_V(!ConfigReady(), existing, "CharacterAssembler: " + GetConfig() + " is not loaded yet");
    Transform& t = existing->GetTransform();
    // Parts are gathered first and destroyed afterwards, as removing children while walking them
    // by index would shift the rest. Only direct children marked as parts are taken; anything else
    // attached to the character stays.
    std::vector<GameObject*> old;
    for (int i = 0; i < t.GetChildCount(); ++i)
        if (t.GetChild(i)->GetGameObject().GetComponent<CharacterPart>()) old.push_back(&t.GetChild(i)->GetGameObject());
    for (GameObject* go : old) existing->GetWorld().DestroyImmediate(go);
    existing->SetName(m_base);
    BuildParts(*existing);
    return existing;
}

void CharacterAssembler::BuildParts(GameObject& root) const {
    World& w = root.GetWorld();
    auto add = [&](const std::string& category, const std::string& element, const std::string& name) {
        GameObject* go = w.CreateGameObject(name);
        go->GetTransform().SetParent(&root.GetTransform(), false);
        go->GetTransform().SetLocalPosition(PartOffset(category));
        auto* part = go->AddComponent<CharacterPart>();
        part->category = category;
        part->element = element;
    };
    add("", m_base, "body");
    for (const Choice& c : m_choices) add(c.category, c.element, c.category);
    // The dresser is optional, and calling an empty std::function would throw.
    if (auto state = m_state.lock(); state && state->dress) state->dress(root);
}

} // namespace engine
