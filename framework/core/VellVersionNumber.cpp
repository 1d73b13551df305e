/*
 * Keeps the application's version text and the two parts parsed from it in process-wide optionals.
 * A getter that finds its own value unset runs UpdateVersionNumber, which fills the values from a
 * single read of the resource; a value once set is reused until that method runs again. The
 * parsers depend only on their argument, so they also work on text that did not come from the
 * resource.
 */
#include "framework/core/VellVersionNumber.h"

#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace Vellora {

std::optional<std::string> VellVersionNumber::_version;
std::optional<std::string> VellVersionNumber::_majorVersion;
std::optional<std::string> VellVersionNumber::_revision;

namespace {

// Every "."-separated part, empty ones included.
std::vector<std::string> SplitAtDots(const std::string& text) {
    // Yields one part more than there are dots: "1..3" gives "1", "" and "3", which the parsers
    // count as three.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

} // namespace

void VellVersionNumber::UpdateVersionNumber() {
    std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>("AppVersion");
    if (!asset) {
        engine::LogWarning("File 'AppVersion.txt' not found in the Resources directory");
        _version = "Not Found";
        _revision = "";
        // Left unset, unlike the other two, so each MajorVersion() call tries the load again; a
        // load that succeeds then replaces all three values.
        _majorVersion.reset();
        return;
    }
    std::string text = asset->text;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    _version = text;
    // Parsed from the trimmed text, so a revision at the end does not carry the line feed.
    _majorVersion = ParseMajorVersion(text);
    _revision = ParseVersionRevision(text);
}

std::string VellVersionNumber::Version() {
    if (!_version) UpdateVersionNumber();
    return _version.value_or("");
}

std::string VellVersionNumber::MajorVersion() {
    if (!_majorVersion) UpdateVersionNumber();
    return _majorVersion.value_or("");
}

std::string VellVersionNumber::Revision() {
    if (!_revision) UpdateVersionNumber();
    return _revision.value_or("");
}

std::string VellVersionNumber::ParseMajorVersion(const std::string& versionString) {
    if (versionString.empty()) {
        engine::LogWarning("WARNING: Unable to parse major revision (VellVersionNumber). version string is null or empty.");
        return {};
    }
    const std::vector<std::string> parts = SplitAtDots(versionString);
    if (parts.size() == 3) return parts[0];
    if (parts.size() == 4) return parts[0] + "." + parts[1];
    // Other counts, such as the two parts of "1.2", end here. UpdateVersionNumber stores the empty
    // result as a set value, so MajorVersion() does not reload for it.
    engine::LogWarning("WARNING: Unable to parse major revision (VellVersionNumber) from " + versionString);
    return {};
}

std::string VellVersionNumber::ParseVersionRevision(const std::string& versionString) {
    const std::vector<std::string> parts = versionString.empty() ? std::vector<std::string>{} : SplitAtDots(versionString);
    if (parts.size() < 3) {
        engine::LogWarning("WARNING: Unable to parse revision number (VellVersionNumber)");
        return {};
    }
    return parts.size() == 3 ? parts[2] : parts[3];
}

} // namespace Vellora
