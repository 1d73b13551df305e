#include "engine/render/Screen.h"

#include <string>

#include "engine/core/Check.h"

namespace engine {

namespace {
// The one surface of the process (see Screen.h).
int s_width = 1280;
int s_height = 720;
} // namespace

int Screen::Width() { return s_width; }
int Screen::Height() { return s_height; }

void Screen::SetResolution(int width, int height) {
    FAIL_IF(width < 1 || height < 1,
            "Screen: refused size " + std::to_string(width) + "x" + std::to_string(height));
    s_width = width;
    s_height = height;
}

} // namespace engine
