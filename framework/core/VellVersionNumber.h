#pragma once
/// The application's version text, read once from the text resource "AppVersion", with its
/// major version and revision parsed from it ("1.2.3": major 1, revision 3; "1.2.3.4": major
/// 1.2, revision 4). Static for the process, like the resource it mirrors.
#include <optional>
#include <string>

namespace Vellora {

class VellVersionNumber {
public:
    /// "Not Found" when the resource is missing.
    static std::string Version();
    /// Empty when the text does not parse or the resource is missing; a missing resource is
    /// looked for again (and warned about) on every call.
    static std::string MajorVersion();
    static std::string Revision();

    static void Init() { UpdateVersionNumber(); }
    /// Loads the resource and parses it, replacing what was read before.
    static void UpdateVersionNumber();
    static std::string ParseMajorVersion(const std::string& versionString);
    static std::string ParseVersionRevision(const std::string& versionString);

private:
    static std::optional<std::string> _version;
    static std::optional<std::string> _majorVersion;
    static std::optional<std::string> _revision;
};

} // namespace Vellora
