/*
 * Creates a folder path one level at a time with mode 0700, then checks the last folder and
 * narrows it if needed. System failures reach the caller through ec, read from errno right after
 * the failing call. Folders already present above the last one keep their modes.
 */
#include "engine/core/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::error_code Errno() { return std::error_code(errno, std::generic_category()); }
} // namespace

bool MakePrivateFolder(const fs::path& folder, std::error_code& ec) {
    ec.clear();
    if (folder.empty()) {
        ec = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    fs::path at;
    for (const fs::path& part : folder) {
        at /= part;
        // An empty part comes from a trailing slash.
        if (part.empty() || ::mkdir(at.c_str(), 0700) == 0 || errno == EEXIST) continue;
        ec = Errno();
        return false;
    }
    // EEXIST also covers a plain file, so the kind of the last entry is checked here.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        ec = Errno();
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    // Folders made by earlier versions were open to everyone; another user's folder is left alone.
    if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        ec = Errno();
        return false;
    }
    return true;
}

} // namespace engine
