#pragma once
/// Whole text files kept by name in the persistent data folder (Application::PersistentDataPath).
/// A name is one plain file name: an empty or absolute name, or one holding "/", "\", ".." or a
/// NUL, is refused with an error, so that no caller's text can reach outside the folder. A
/// replacement is written beside the file and renamed over it: a crash leaves the old text or
/// the new, never half of one. Files are readable by their owner only, as the folder is.
#include <string>
#include <string_view>

namespace engine {

struct DataFiles {
    /// A regular file of that name is in the data folder; false (with an error) for a refused name.
    static bool Exists(std::string_view name);
    /// The whole file into `text`; false, with an error saying why, when it cannot be read
    /// (`text` is then left as it was).
    static bool ReadAllText(std::string_view name, std::string& text);
    /// Replaces the whole file (or makes it) with `text`; false, with an error, when it could not
    /// be written (the old file, if any, is then untouched).
    static bool WriteAllText(std::string_view name, std::string_view text);
    /// Whether the name is a plain file name the data folder accepts.
    static bool IsPlainName(std::string_view name);
};

} // namespace engine
