#pragma once
/// The platform's secure key store: small secrets (a remembered user id, a push token) under a
/// service name and an entry name. This platform has none: NullSecureKeyStore does nothing, and
/// MemorySecureKeyStore keeps entries in memory for tests. No store logs a value.
#include <optional>
#include <string>

namespace engine {

class SecureKeyStore {
public:
    virtual ~SecureKeyStore() = default;
    virtual std::optional<std::string> Read(const std::string& service, const std::string& entry) const = 0;
    /// Creates or replaces; false when the store took nothing.
    virtual bool Write(const std::string& service, const std::string& entry, const std::string& value) = 0;
    virtual bool Remove(const std::string& service, const std::string& entry) = 0;
};

} // namespace engine
