// The template scenes' loaders: each member's game state, the gesture manager with the interface
// camera and mask 256 tracking one touch, the font manager before the atlas manager, and the
// interface at (0, 0, 5) framed to the screen and laid out; a gesture-manager template without
// its component.
#include <functional>

#include <gtest/gtest.h>

#include "../SampleSceneFixture.h"
#include "framework/core/GamePlayState.h"
#include "framework/core/ResultState.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/input/VellGestureManager.h"
#include "framework/ui/VellView.h"
#include "samples/templates/LoaderGamePlayScene.h"
#include "samples/templates/LoaderResultsScene.h"

using namespace samplestest;
using samples::TemplateSceneLoader;

namespace {

// An interface whose one child lines its top-right corner up with the root's: it moves only
// when the root is laid out.
const Json kInterface = Json::parse(R"({
  "name": "Interface",
  "components": [{"type": "VellView"}],
  "children": [{
    "name": "Corner",
    "components": [
      {"type": "VellView", "frame": {"center": [0, 0, 0], "extents": [10, 10, 0]}, "layoutComponents": [{"ref": "corner"}]},
      {"type": "VellPositionLayout", "id": "corner", "viewAxis": 3, "viewPoint": "Max", "targetPoint": "Max"}
    ]
  }]
})");

class TemplateLoaderTest : public SampleSceneFixture {
protected:
    TemplateLoaderTest() { states = Make("States")->AddComponent<Vellora::VellGameStateManager>(); }

    /// A loader of kind L made the way a scene makes one: its fields set, then woken.
    template <class L>
    L* MakeLoader(const std::function<void(L&)>& fields) {
        World::BuildScope scope(world());
        GameObject* camera = Make("GUICamera");
        L* loader = Make("Loader")->AddComponent<L>();
        loader->GuiCamera = camera->AddComponent<Camera>();
        loader->pGestureManager = scenes().LoadTemplate("samples/GestureManager");
        loader->pFontManager = scenes().LoadTemplate("templates/FontManager");
        loader->pAtlasManager = scenes().LoadTemplate("samples/AtlasManager");
        fields(*loader);
        return loader;
    }
    /// Index of the first object of that name among the world's objects (-1 when none).
    int PlaceOf(const std::string& name) {
        std::vector<GameObject*> all = world().GetAllObjects();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->GetName() == name) return int(i);
        return -1;
    }

    Vellora::VellGameStateManager* states = nullptr;
};

TEST_F(TemplateLoaderTest, EachMemberEntersItsStateAndBuildsTheSceneManagersAndTheInterface) {
    const TemplateRef ui = std::make_shared<Template>("tests/samples/Interface", kInterface);
    struct Member {
        const char* name;
        std::function<TemplateSceneLoader*()> make;
        std::function<bool()> inState;
    };
    const Member members[] = {
        {"LoaderGamePlayScene",
         [&] { return MakeLoader<samples::LoaderGamePlayScene>([&](auto& l) { l.pGUIGamePlay = ui; }); },
         [&] { return dynamic_cast<Vellora::GamePlayState*>(states->CurrentState()) != nullptr; }},
        {"LoaderResultsScene",
         [&] { return MakeLoader<samples::LoaderResultsScene>([&](auto& l) { l.pGUIResults = ui; }); },
         [&] { return dynamic_cast<Vellora::ResultState*>(states->CurrentState()) != nullptr; }},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        TemplateSceneLoader* loader = m.make();
        EXPECT_TRUE(m.inState());

        auto& gestures = Only<Vellora::VellGestureManager>();
        ASSERT_EQ(gestures.raycastCameras.size(), 1u);
        EXPECT_EQ(gestures.raycastCameras[0].Get(), loader->GuiCamera.Get());
        EXPECT_EQ(gestures.layerMasks, std::vector<std::uint32_t>{256});
        EXPECT_EQ(gestures.TouchTrackCount(), 1);
        ASSERT_GE(PlaceOf("FontManager(Clone)"), 0);
        EXPECT_LT(PlaceOf("FontManager(Clone)"), PlaceOf("AtlasManager(Clone)"));

        GameObject& root = Object("Interface(Clone)");
        EXPECT_EQ(root.GetTransform().GetPosition(), Vector3(0, 0, 5));
        const Bounds frame = root.GetComponent<Vellora::VellView>()->Frame();
        EXPECT_EQ(frame.center, Vector3(640, 360, 0));
        EXPECT_EQ(frame.size(), Vector3(1280, 720, 0));
        EXPECT_EQ(Object("Corner").GetTransform().GetLocalPosition(), Vector3(1270, 710, 0)) << "laid out";
        EXPECT_EQ(ProblemLines(), Lines{});

        for (GameObject* go : world().GetAllObjects())
            if (!go->GetTransform().GetParent() && go != &states->GetGameObject()) world().DestroyImmediate(go);
    }
}

TEST_F(TemplateLoaderTest, AGestureTemplateWithoutItsManagerLeavesTouchesUnsetAndTheRestIsBuilt) {
    const TemplateRef bare = std::make_shared<Template>("tests/samples/Bare", Json::parse(R"({"name": "Bare"})"));
    const TemplateRef noView = std::make_shared<Template>("tests/samples/NoView", Json::parse(R"({"name": "NoView"})"));
    MakeLoader<samples::LoaderGamePlayScene>([&](auto& l) {
        l.pGestureManager = bare;
        l.pGUIGamePlay = noView;
    });
    EXPECT_EQ(ProblemLines(),
              Lines{"ERROR: (Loader) the gesture-manager template has no VellGestureManager component"});
    EXPECT_TRUE(dynamic_cast<Vellora::GamePlayState*>(states->CurrentState()));
    EXPECT_NE(FindAnywhere("AtlasManager(Clone)"), nullptr);
    EXPECT_NE(FindAnywhere("NoView(Clone)"), nullptr) << "made, not framed";
}

} // namespace
