#pragma once
/// The data folder holds the player's own values: it and every folder made for it are readable
/// by their owner only (0700), as is every file kept in it (0600, made so by whoever writes it).
#include <filesystem>
#include <system_error>

namespace engine {

/// Makes `folder`, and any missing folder above it, for its owner only; an existing folder of
/// ours that is open to others is narrowed. False, with `ec` set, when it cannot be had.
bool MakePrivateFolder(const std::filesystem::path& folder, std::error_code& ec);

} // namespace engine
