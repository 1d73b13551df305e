#pragma once
/// The size of the drawing surface in pixels (the window's drawable area, or the offscreen
/// target). The runner sets it when the window opens or is resized; tests set it directly.
/// Static like the platform's own screen: there is one surface per process.
namespace engine {

struct Screen {
    static int Width();
    static int Height();
    /// Sizes below one pixel are refused (logged) and leave the size as it was.
    static void SetResolution(int width, int height);
};

} // namespace engine
