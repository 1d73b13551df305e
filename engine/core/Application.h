#pragma once
/// What the program knows of its surroundings: where its data and content live, which platform
/// it is, and how to quit.
#include <string>

namespace engine {

/// Desktop is this build (a Linux standalone player); the others are what other builds report.
enum class RuntimePlatform { Desktop, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer, TvOS };

struct Application {
    /// The persistent data folder: $FRUIT_DERBY_DATA_DIR when set (tests always set it to a fresh
    /// folder), else $XDG_DATA_HOME/fruit-derby, else ~/.local/share/fruit-derby. Created on first
    /// use for its owner only. Empty, after an error line, when none of the three is set.
    static std::string PersistentDataPath();
    /// The content folder (scenes, templates, resources): $FD_CONTENT_DIR when set, else the
    /// `content` folder beside the executable, else the source tree's.
    static std::string ContentPath();
    /// This build is the desktop/standalone platform.
    static RuntimePlatform Platform() { return RuntimePlatform::Desktop; }
    static bool IsMobilePlatform() { return false; }
    static bool IsEditor() { return false; }
    /// Asks the live world's runner to end after this frame.
    static void Quit();
};

} // namespace engine
