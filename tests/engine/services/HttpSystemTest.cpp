/*
 * Checks that requests made through an HttpSystem finish inside the world's frame loop, where a
 * coroutine can wait for them. The Poller starts a GET and yields each frame until its response is
 * done; the test withholds the scripted answer for three frames, then gives it and expects the
 * routine to end.
 */
#include <gtest/gtest.h>

#include "engine/services/HttpSystem.h"
#include "engine/services/ScriptedHttp.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

class HttpSystemTest : public test::WorldFixture {};

class Poller : public Behaviour {
public:
    std::shared_ptr<HttpResponse> response;
    int framesWaited = 0;
    Routine Fetch(HttpService& http) {
        response = http.Get("https://example.invalid/version");
        while (!response->IsDone()) {
            ++framesWaited;
            co_await WaitForNextFrame();
        }
    }
};

TEST_F(HttpSystemTest, ResponsesCompleteInTheFrameLoopWhereRoutinesPollThem) {
    auto scripted = std::make_unique<ScriptedHttp>();
    // Taken before the pointer is moved into the system, so the test can still supply answers.
    ScriptedHttp& http = *scripted;
    HttpSystem& system = world().AddSystem<HttpSystem>(std::move(scripted));
    Poller* p = Make("Poller")->AddComponent<Poller>();
    p->StartCoroutine(p->Fetch(system.Service()));
    StepFrames(3);
    EXPECT_FALSE(p->response->IsDone());
    ASSERT_TRUE(http.Answer(200, "1.0"));
    StepFrames(2);
    ASSERT_TRUE(p->response->IsDone());
    EXPECT_TRUE(p->response->Succeeded());
    EXPECT_EQ(p->response->Text(), "1.0");
    EXPECT_EQ(world().RunningRoutineCount(), 0);
}

} // namespace
