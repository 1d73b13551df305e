#include "engine/prefs/SetAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxSetAside = 1000;
}

fs::path SetAside(const fs::path& file, std::error_code& ec) {
    for (int n = 1; n <= kMaxSetAside; ++n) {
        fs::path to = file;
        to += ".damaged-" + std::to_string(n);
        // No-replace rename, so two processes setting aside at once never overwrite each other.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            ec.clear();
            return to;
        }
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) {
            ec = std::error_code(errno, std::generic_category());
            return {};
        }
        // The file system cannot refuse to replace: check first, then rename.
        if (fs::exists(fs::symlink_status(to, ec))) continue;
        fs::rename(file, to, ec);
        return ec ? fs::path() : to;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return {};
}

} // namespace engine
