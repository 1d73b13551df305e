/*
 * Builds a template from its path and JSON, falling back on the path for a name.
 */
#include "engine/scene/Template.h"

namespace engine {

Template::Template(std::string path, Json root)
    : m_path(std::move(path)), m_display(ContentDisplayName(m_path + ".json")), m_root(std::move(root)) {
    if (m_root.is_object()) {
        auto it = m_root.find("name");
        if (it != m_root.end() && it->is_string()) m_name = it->get<std::string>();
    }
    // A missing, non-string or empty "name" ends here: "tests/templates/ball" gives "ball".
    if (m_name.empty()) {
        size_t slash = m_path.rfind('/');
        m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    }
}

} // namespace engine
