#pragma once
/// Moves a damaged file out of the way without losing it: renames it to the first free
/// "<name>.damaged-<n>" beside it, never replacing an earlier one.
#include <filesystem>
#include <system_error>

namespace engine {

/// Answers the new path, or an empty path with `ec` set when the file could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& file, std::error_code& ec);

} // namespace engine
