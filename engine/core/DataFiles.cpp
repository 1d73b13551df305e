/*
 * Tests, reads and replaces whole files in one folder, working directly on POSIX descriptors. Each
 * file operation first turns the name into a full path; an empty path means there is nothing to
 * open, and the call returns false. Reading gathers the bytes in a local string and hands them
 * over only at end of file. Writing fills a temporary file, flushes it and renames it over the
 * target.
 */
#include "engine/core/DataFiles.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Closes its descriptor on every way out of a scope; a negative one, from a failed open, is left
// alone.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string Errno(int e) { return std::strerror(e); }

// The name as a log line can show it (a NUL would end the line).
std::string Printable(std::string_view name) {
    std::string out;
    for (char c : name) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

// The file's path in the data folder; empty after an error line for a refused name or no folder.
std::string PathOf(std::string_view name, const char* call) {
    if (!DataFiles::IsPlainName(name)) {
        LogError(std::string("ERROR: (DataFiles) ") + call + " refused the file name \"" + Printable(name) +
                 "\": only a plain file name in the data folder is allowed");
        return {};
    }
    const std::string folder = Application::PersistentDataPath(); // logs when there is none
    if (folder.empty()) return {};
    return folder + "/" + std::string(name);
}

// A write may take fewer bytes than asked, so the loop moves on by what was taken: 10 bytes with 4
// accepted leaves 6 for the next call. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= size_t(n);
    }
    return true;
}

} // namespace

bool DataFiles::IsPlainName(std::string_view name) {
    // The length 3 is spelled out because the literal holds a NUL, where a view without a length
    // would end. Two dots are refused anywhere, so "a..b" fails too.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool DataFiles::Exists(std::string_view name) {
    const std::string path = PathOf(name, "Exists");
    if (path.empty()) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DataFiles::ReadAllText(std::string_view name, std::string& text) {
    const std::string path = PathOf(name, "ReadAllText");
    if (path.empty()) return false;
    auto fail = [&](int e) {
        LogError("ERROR: (DataFiles) cannot read " + path + ": " + Errno(e));
        return false;
    };
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before the regular-file test
    // below could refuse it.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) return fail(errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return fail(errno);
    if (!S_ISREG(st.st_mode)) {
        LogError("ERROR: (DataFiles) cannot read " + path + ": not a regular file");
        return false;
    }
    std::string out;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        if (n == 0) break;
        out.append(buffer, size_t(n));
    }
    text = std::move(out);
    return true;
}

bool DataFiles::WriteAllText(std::string_view name, std::string_view text) {
    const std::string path = PathOf(name, "WriteAllText");
    if (path.empty()) return false;
    const std::string folder = path.substr(0, path.rfind('/'));
    // The temporary sits in the same folder because rename cannot cross file systems; mkostemp
    // replaces the X's in place.
    std::string temp = folder + "/." + std::string(name) + ".XXXXXX";
    auto fail = [&](int e, bool made) {
        if (made) ::unlink(temp.c_str());
        LogError("ERROR: (DataFiles) cannot write " + path + ": " + Errno(e));
        return false;
    };
    Fd f{::mkostemp(temp.data(), O_CLOEXEC)}; // made 0600
    if (f.fd < 0) return fail(errno, false);
    // The data is flushed before the rename, so that after a crash the name does not lead to text
    // that never reached the disk.
    if (!WriteAll(f.fd, text) || ::fsync(f.fd) != 0) return fail(errno ? errno : EIO, true);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno, true);
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd); // the rename itself survives a power cut
    return true;
}

} // namespace engine
