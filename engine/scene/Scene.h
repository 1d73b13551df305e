#pragma once
/// A loaded scene as the game sees it: a value naming one of the world's scene handles. Objects
/// belong to a scene by handle (GameObject::GetScene); the scene system keeps the list.
#include <string>

namespace engine {

enum class LoadSceneMode {
    Single,   // every object not kept across loads is disabled, then destroyed
    Additive, // the scene joins those already loaded
};

struct Scene {
    int handle = -2; // never a world scene handle: an invalid scene
    std::string name;
    int buildIndex = -1;
    std::string path; // "scenes/<name>.json", empty for the scene the world starts in
    bool isLoaded = false;

    bool IsValid() const { return isLoaded; }
    friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

} // namespace engine
