#pragma once
/// A template: a reusable object tree with one root, read from a JSON file under content/ (or
/// made in code from JSON). It is plain data; the scene system builds copies of it with
/// Instantiate. Templates are shared and never change once made.
#include <memory>
#include <string>

#include "engine/scene/ContentFile.h"

namespace engine {

class Template {
public:
    /// `path` is the content path without extension ("tests/templates/ball"); `root` is the root
    /// object's JSON. The name is the root's "name", else the last segment of the path.
    Template(std::string path, Json root);

    const std::string& GetName() const { return m_name; }
    const std::string& GetPath() const { return m_path; }
    /// How the file is named in errors ("content/tests/templates/ball.json").
    const std::string& GetDisplayName() const { return m_display; }
    const Json& GetRoot() const { return m_root; }

private:
    std::string m_path;
    std::string m_display;
    std::string m_name;
    Json m_root;
};

/// Shared handle to a template (fields of this type hold template references).
using TemplateRef = std::shared_ptr<const Template>;

} // namespace engine
