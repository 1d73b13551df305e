#pragma once
/// A fresh folder under the system temp dir for one test, removed with everything in it after.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fd-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return std::filesystem::path(m_path) / name; }

private:
    std::string m_path;
};

} // namespace engine::test
