/*
 * Decides whether a scene object survives on the given targets and, if so, swaps in its platform's
 * overrides. The restriction tests all end in `Keep`, the one place that asks the world to destroy
 * the object. The override methods look up the first matching entry and write it to the transform
 * or to a component on the same object, skipping components that are absent. The longest
 * `ApplySpecifics` taking a vector does the work and the other overloads forward to it; the
 * aspect-ratio methods stand outside that path.
 */
#include "framework/core/PlatformSpecifics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

namespace Vellora {

namespace {

template <class T>
bool Allows(const std::vector<T>& list, T value) {
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

// The result points into `list`, so it is valid only until that vector changes; null means no
// entry matched.
template <class Entry, class Key, class KeyOf>
const Entry* FirstFor(const std::vector<Entry>& list, Key key, KeyOf keyOf) {
    for (const Entry& e : list)
        if (keyOf(e) == key) return &e;
    return nullptr;
}

template <class Entry>
const Entry* FirstForPlatform(const std::vector<Entry>& list, Platform p) {
    return FirstFor(list, p, [](const Entry& e) { return e.platform; });
}

template <class Entry>
const Entry* FirstForAspect(const std::vector<Entry>& list, AspectRatio a) {
    return FirstFor(list, a, [](const Entry& e) { return e.aspectRatio; });
}

} // namespace

// Returns its argument so that a caller can test and leave in one step. The public restriction
// methods pass through here, so calling one on its own is not a mere query: a failed test destroys
// the object.
bool PlatformSpecifics::Keep(bool stays) {
    // The scene's object goes at frame end, like any run-time removal; callers in the same
    // frame still see it, but it gets no override.
    if (!stays) GetWorld().Destroy(&GetGameObject());
    return stays;
}

bool PlatformSpecifics::ApplyRestrictOS(OperatingSystem operatingSystem) {
    return Keep(Allows(restrictOperatingSystem, operatingSystem));
}

// Starting from the empty-list test matters when `platform` is empty too: an unrestricted object
// stays, while a restricted one is removed. With restrictions {Android, NookTablet} and platforms
// {Standalone, Android}, the second platform lets it stay.
bool PlatformSpecifics::ApplyRestrictPlatform(const std::vector<Platform>& platform) {
    bool stays = restrictPlatform.empty();
    for (Platform p : platform) stays = stays || Allows(restrictPlatform, p);
    return Keep(stays);
}

bool PlatformSpecifics::ApplyRestrictMarket(Market market) { return Keep(Allows(restrictMarket, market)); }

bool PlatformSpecifics::ApplyRestrictBuild(Build build) { return Keep(Allows(restrictBuild, build)); }

void PlatformSpecifics::ApplySpecifics(const std::vector<Platform>& platform, bool applyPlatformRestriction,
                                       Build build, bool applyBuildRestriction, OperatingSystem operatingSystem,
                                       bool applyOSRestriction, Market market, bool applyMarketRestriction) {
    // Each early return keeps later tests and overrides off an object already given up for
    // destruction.
    if (applyOSRestriction && !ApplyRestrictOS(operatingSystem)) return;
    if (applyPlatformRestriction && !ApplyRestrictPlatform(platform)) return;
    if (applyMarketRestriction && !ApplyRestrictMarket(market)) return;
    if (applyBuildRestriction && !ApplyRestrictBuild(build)) return;
    // `front()` on an empty vector is undefined, so this guard must precede it.
    if (platform.empty()) return;
    // Restrictions consider all given platforms, overrides just this one: for {Android,
    // NookTablet}, a NookTablet entry is not used even if Android has none.
    const Platform first = platform.front();
    ApplyMesh(first);
    ApplyMaterial(first);
    ApplyLocalScale(first);
    ApplyLocalPosition(first);
    // Must follow ApplyMaterial: both set the renderer's material, and a matching font entry's
    // material has to win, because the glyphs are drawn with it.
    ApplyFont(first);
    ApplyTextMeshText(first);
}

// The one-element vector is never empty, so overrides are looked up even for platform 0, which
// matches entries whose platform was left at its default.
void PlatformSpecifics::ApplySpecifics(Platform platform, bool applyPlatformRestriction, Build build,
                                       bool applyBuildRestriction, OperatingSystem operatingSystem,
                                       bool applyOSRestriction, Market market, bool applyMarketRestriction) {
    ApplySpecifics(std::vector<Platform>{platform}, applyPlatformRestriction, build, applyBuildRestriction,
                   operatingSystem, applyOSRestriction, market, applyMarketRestriction);
}

void PlatformSpecifics::ApplySpecifics(const std::vector<Platform>& platform, Build build,
                                       OperatingSystem operatingSystem, Market market) {
    ApplySpecifics(platform, true, build, true, operatingSystem, true, market, true);
}

void PlatformSpecifics::ApplySpecifics(Platform platform, Build build, OperatingSystem operatingSystem,
                                       Market market) {
    ApplySpecifics(std::vector<Platform>{platform}, true, build, true, operatingSystem, true, market, true);
}

void PlatformSpecifics::ApplyMesh(Platform platform) {
    const MeshPerPlatform* e = FirstForPlatform(meshPerPlatform, platform);
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (e && filter) filter->SetSharedMesh(e->mesh);
}

void PlatformSpecifics::ApplyMaterial(Platform platform) {
    const MaterialPerPlatform* e = FirstForPlatform(materialPerPlatform, platform);
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (e && renderer) renderer->SetSharedMaterial(e->mat);
}

// Replaces the whole local scale rather than multiplying it, so repeating the call gives the same
// result.
void PlatformSpecifics::ApplyLocalScale(Platform platform) {
    if (const LocalScalePerPlatform* e = FirstForPlatform(localScalePerPlatform, platform))
        GetTransform().SetLocalScale(e->localScale);
}

void PlatformSpecifics::ApplyLocalPosition(Platform platform) {
    if (const LocalPositionPerPlatform* e = FirstForPlatform(localPositionPerPlatform, platform))
        GetTransform().SetLocalPosition(e->localPosition);
}

// The text and the renderer are handled separately: if one is absent, the other still gets its
// half of the entry.
void PlatformSpecifics::ApplyFont(Platform platform) {
    const FontPerPlatform* e = FirstForPlatform(fontPerPlatform, platform);
    if (!e) return;
    if (engine::TextMesh* text = GetComponent<engine::TextMesh>()) text->font = e->font;
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(e->mat);
}

// A matching entry with an empty string blanks the text; only a missing entry keeps the scene's
// string.
void PlatformSpecifics::ApplyTextMeshText(Platform platform) {
    const TextMeshTextPerPlatform* e = FirstForPlatform(textMeshTextPerPlatform, platform);
    engine::TextMesh* text = GetComponent<engine::TextMesh>();
    if (e && text) text->text = e->text;
}

// Matches the exact class, with no fallback to a similar shape: an 800x480 screen classifies as
// AspectCustom800x480 and ignores an Aspect16by10 entry. An entry left at its default applies to
// AspectOthers.
void PlatformSpecifics::ApplyLocalScale(AspectRatio aspectRatio) {
    if (const LocalScalePerAspectRatio* e = FirstForAspect(localScalePerAspectRatio, aspectRatio))
        GetTransform().SetLocalScale(e->localScale);
}

void PlatformSpecifics::ApplyLocalPosition(AspectRatio aspectRatio) {
    if (const LocalPositionPerAspectRatio* e = FirstForAspect(localPositionPerAspectRatio, aspectRatio))
        GetTransform().SetLocalPosition(e->localPosition);
}

} // namespace Vellora
