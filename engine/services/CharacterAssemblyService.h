#pragma once
/// The character-assembly service: the element database (base characters, each with its
/// categories and their elements) and the loading of parts, a few parts per frame at each frame
/// begin, as a download would. The world owns the service; CharacterAssembler objects reach it
/// through the live world and share its loaded parts.
///
/// Database text, one statement per line ('#' starts a comment):
///     character <base name>
///     <category> <element> [<element> ...]   (categories of the last character named)
/// Names are lower case, without spaces or '|'. Elements are usually "<base>__<part>".
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class GameObject;

struct CharacterCategory {
    std::string name;
    std::vector<std::string> elements;
};
struct CharacterBase {
    std::string name;
    std::vector<CharacterCategory> categories;
    const CharacterCategory* Find(std::string_view category) const;
};

/// What the service and its assemblers share; assemblers keep only a weak hold on it.
struct CharacterAssemblyState {
    std::vector<CharacterBase> bases;
    std::set<std::string, std::less<>> loaded;
    std::deque<std::string> queue;
    bool ready = false;
    /// Gives a built or rebuilt character its look; none leaves the bare object tree.
    std::function<void(GameObject& character)> dress;
    const CharacterBase* Find(std::string_view base) const;
    /// Queues a part that is neither loaded nor queued.
    void Request(const std::string& part);
};

class CharacterAssemblyService : public WorldSystem {
public:
    /// Reads the database at once; the service is ready from the next frame begin.
    explicit CharacterAssemblyService(std::string_view database = DefaultDatabase(), int partsPerFrame = 1);

    bool IsReady() const { return m_state->ready; }
    const std::vector<CharacterBase>& GetBases() const { return m_state->bases; }
    bool IsLoaded(std::string_view part) const { return m_state->loaded.count(part) > 0; }
    int GetQueuedCount() const { return int(m_state->queue.size()); }
    const std::shared_ptr<CharacterAssemblyState>& GetState() const { return m_state; }
    /// Called on every character an assembler builds, and again after each rebuild, once its
    /// parts are in place. The service knows no renderer: the engine's set-up gives the look.
    void SetDresser(std::function<void(GameObject& character)> dress) { m_state->dress = std::move(dress); }

    void OnFrameBegin(World& world) override;

    /// The placeholder characters the game ships with.
    static std::string_view DefaultDatabase();
    /// The live world's service; logs an error and answers none when it has none.
    static CharacterAssemblyService* Find();

private:
    std::shared_ptr<CharacterAssemblyState> m_state;
    int m_partsPerFrame;
};

} // namespace engine
