/*
 * Writes, reads and deletes save files in the persistent data folder. saveData, loadData and
 * deleteData get their path from GetPath and stop when it is empty, while deleteAllData walks the
 * folder and picks files by extension. A save is a four-byte count followed by the record's raw
 * bytes, and loadData checks that count against the file's real size before it allocates.
 */
#include "framework/core/Vell_SaveSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Check.h"

namespace Vellora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".bin";

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is given because the literal contains a NUL, where a view built from the
    // pointer alone would end. A NUL inside a name would cut the path short at c_str().
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace

std::string Vell_SaveSystem::GetPath(std::string_view fileName) {
    FAIL_IF_V(!IsPlainFileName(fileName), std::string(),
              "ERROR: Vell_SaveSystem: a save name must be a plain file name, without folders");
    const std::string folder = engine::Application::PersistentDataPath();
    if (folder.empty()) return {}; // no data folder: said once by the call above
    return folder + "/" + std::string(fileName) + std::string(kExtension);
}

std::vector<std::uint8_t> Vell_SaveSystem::getBytes(const DataToBeSaved& data) {
    std::vector<std::uint8_t> bytes(sizeof(DataToBeSaved));
    std::memcpy(bytes.data(), &data, sizeof(DataToBeSaved));
    return bytes;
}

DataToBeSaved Vell_SaveSystem::fromBytes(const std::vector<std::uint8_t>& bytes) {
    DataToBeSaved data{};
    if (bytes.size() >= sizeof(DataToBeSaved)) std::memcpy(&data, bytes.data(), sizeof(DataToBeSaved));
    return data;
}

bool Vell_SaveSystem::saveData(const DataToBeSaved& data, std::string_view fileName) {
    const std::string path = GetPath(fileName);
    if (path.empty()) return false;
    const std::vector<std::uint8_t> bytes = getBytes(data);
    const auto n = static_cast<std::uint32_t>(bytes.size());
    // The shifts fix the byte order whatever the host uses: a count of 1 is written as 01 00 00
    // 00.
    const unsigned char count[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                    static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
    std::vector<unsigned char> file(count, count + 4);
    file.insert(file.end(), bytes.begin(), bytes.end());
    // For the player only, like everything in the data folder; a link in its place is not followed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The mode passed to open applies only to a file it creates; fchmod sets it on one that
    // already existed.
    bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0;
    for (size_t done = 0; ok && done < file.size();) {
        // A write may take only part of the buffer, so done advances by what was accepted. An
        // interrupted call is retried; a result of 0 counts as failure, or the loop could spin
        // forever.
        const ssize_t n = ::write(fd, file.data() + done, file.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    // The descriptor is closed after a failed write too, and close itself can report a delayed
    // write error.
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    FAIL_IF_V(!ok, false, "ERROR: Vell_SaveSystem: could not write the save \"" + std::string(fileName) + "\"");
    return true;
}

bool Vell_SaveSystem::loadData(DataToBeSaved& data, std::string_view fileName) {
    data = DataToBeSaved{};
    const std::string path = GetPath(fileName);
    if (path.empty()) return false;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    unsigned char count[4] = {};
    // A file shorter than four bytes fails this read, and the check below tests !in before it
    // computes size - 4, which would wrap around. A five-byte file with a count of 1 passes, as 5
    // - 4 = 1.
    in.read(reinterpret_cast<char*>(count), 4);
    const auto n = static_cast<std::int32_t>(std::uint32_t(count[0]) | std::uint32_t(count[1]) << 8 |
                                             std::uint32_t(count[2]) << 16 | std::uint32_t(count[3]) << 24);
    // A count the file cannot back, or one too small for the record, would read past what was
    // written: both are damage, like a count of 0 or less.
    WARN_FAIL_IF_V(ec || !in || n <= 0 || std::uintmax_t(n) > size - 4 || std::size_t(n) < sizeof(DataToBeSaved),
                   false, "Corrupt Data");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
    in.read(reinterpret_cast<char*>(bytes.data()), n);
    WARN_FAIL_IF_V(!in, false, "Corrupt Data");
    data = fromBytes(bytes);
    return true;
}

bool Vell_SaveSystem::deleteData(std::string_view fileName) {
    const std::string path = GetPath(fileName);
    if (path.empty()) return false;
    std::error_code ec;
    // A missing file is reported by the return value, not by ec, so deleting the same name twice
    // succeeds.
    fs::remove(path, ec);
    FAIL_IF_V(ec, false, "ERROR: Vell_SaveSystem: could not delete the save \"" + std::string(fileName) + "\"");
    return true;
}

void Vell_SaveSystem::deleteAllData() {
    std::error_code ec;
    // If the folder cannot be opened, the constructor sets ec and yields the end iterator, so the
    // body does not run.
    for (const fs::directory_entry& entry : fs::directory_iterator(engine::Application::PersistentDataPath(), ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != kExtension) continue;
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
        WARN_FAIL_IF(removeError, "ERROR: Vell_SaveSystem: could not delete " + entry.path().filename().string());
    }
}

} // namespace Vellora
