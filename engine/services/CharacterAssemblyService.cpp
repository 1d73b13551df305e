/*
 * Reads the character database into shared state once, at construction, then moves requested part
 * names from a queue to the loaded set at each frame begin. Bad lines are logged and skipped, so
 * the rest of the database still counts. Assemblers add to the queue through the shared state and
 * watch the loaded set. Names are checked on reading, which lets assemblers join them with '|' and
 * split them again without escaping.
 */
#include "engine/services/CharacterAssemblyService.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Check.h"

namespace engine {

namespace {
bool ValidName(std::string_view n) {
    return !n.empty() && std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    });
}
} // namespace

const CharacterCategory* CharacterBase::Find(std::string_view category) const {
    for (const CharacterCategory& c : categories)
        if (c.name == category) return &c;
    return nullptr;
}

const CharacterBase* CharacterAssemblyState::Find(std::string_view base) const {
    for (const CharacterBase& b : bases)
        if (b.name == base) return &b;
    return nullptr;
}

void CharacterAssemblyState::Request(const std::string& part) {
    // Keeps a part in at most one of the two places and queued only once, so a repeated request
    // costs no extra frame.
    if (loaded.count(part) || std::find(queue.begin(), queue.end(), part) != queue.end()) return;
    queue.push_back(part);
}

std::string_view CharacterAssemblyService::DefaultDatabase() {
    return "# placeholder characters: a body and three kinds of part each\n"
           "character brawler\n"
           "hair brawler__mohawk brawler__buzz brawler__bald\n"
           "gloves brawler__red brawler__blue\n"
           "shorts brawler__striped brawler__plain\n"
           "character slugger\n"
           "hair slugger__cap slugger__curls\n"
           "gloves slugger__leather slugger__white\n"
           "shorts slugger__green slugger__grey\n";
}

// At least one part per frame, since zero or less would leave the queue waiting forever.
CharacterAssemblyService::CharacterAssemblyService(std::string_view database, int partsPerFrame)
    : m_state(std::make_shared<CharacterAssemblyState>()), m_partsPerFrame(std::max(1, partsPerFrame)) {
    std::istringstream in{std::string(database)};
    std::string line;
    int lineNo = 0;
    CharacterBase* current = nullptr;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so warnings match the text's own numbering.
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        const std::string where = "CharacterAssemblyService: line " + std::to_string(lineNo) + ": ";
        if (!std::all_of(w.begin(), w.end(), [](const std::string& s) { return ValidName(s); })) {
            LogWarning(where + "names are lower-case letters, digits, '_', '-' or '.'; line skipped");
            continue;
        }
        if (w[0] == "character") {
            // Cleared before the checks below, so that categories following a malformed or
            // repeated character are skipped and not added to the previous one.
            current = nullptr;
            if (w.size() != 2) {
                LogWarning(where + "\"character\" takes one name; line skipped");
            } else if (m_state->Find(w[1])) {
                LogWarning(where + "character " + w[1] + " appears twice; the second is skipped");
            } else {
                m_state->bases.push_back({w[1], {}});
                // Points into the vector, which may move its items as it grows; it is taken afresh
                // after each push_back.
                current = &m_state->bases.back();
            }
            continue;
        }
        if (!current) {
            LogWarning(where + "a category outside a character; line skipped");
            continue;
        }
        // This is what guarantees every stored category has a first element. For a repeated
        // category the first line stands.
        if (w.size() < 2 || current->Find(w[0])) {
            LogWarning(where + "category " + w[0] + " needs elements and may appear once; line skipped");
            continue;
        }
        current->categories.push_back({w[0], {w.begin() + 1, w.end()}});
    }
    if (m_state->bases.empty()) LogError("CharacterAssemblyService: the database holds no character");
}

void CharacterAssemblyService::OnFrameBegin(World&) {
    // Ready from the first frame, like a service that comes up after start-up.
    if (!m_state->ready) {
        m_state->ready = !m_state->bases.empty();
        // The frame that turns the service ready loads nothing. With an empty database it never
        // turns ready.
        return;
    }
    // At one part per frame, a brawler's body and three parts take four frames from an empty
    // queue.
    for (int i = 0; i < m_partsPerFrame && !m_state->queue.empty(); ++i) {
        m_state->loaded.insert(m_state->queue.front());
        m_state->queue.pop_front();
    }
}

CharacterAssemblyService* CharacterAssemblyService::Find() {
    World* w = World::Current();
    CharacterAssemblyService* s = w ? w->GetSystem<CharacterAssemblyService>() : nullptr;
    FAIL_IF_V(!s, nullptr, "CharacterAssembler: the world has no character-assembly service");
    return s;
}

} // namespace engine
