/*
 * TempFolder ties a uniquely named directory to an object's lifetime, and two free helpers read
 * and write whole files as raw bytes.
 */
#pragma once
/// A fresh folder under the system temp dir for one test, removed with everything in it after.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fd-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern then holds the real name. On
        // failure the path stays empty.
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return std::filesystem::path(m_path) / name; }

private:
    std::string m_path;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace engine::test
