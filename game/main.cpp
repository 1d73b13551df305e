#include "engine/app/DemoScene.h"
#include "engine/app/Runner.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    if (!engine::ParseRunOptions(argc, argv, options)) return 2;
    engine::Runner runner(options);
    runner.SetSetup(engine::BuildDemoScene);
    return runner.Run();
}
