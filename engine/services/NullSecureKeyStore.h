#pragma once
/// This platform's secure key store: holds nothing, takes nothing.
#include "engine/services/SecureKeyStore.h"

namespace engine {

class NullSecureKeyStore : public SecureKeyStore {
public:
    std::optional<std::string> Read(const std::string&, const std::string&) const override { return std::nullopt; }
    bool Write(const std::string&, const std::string&, const std::string&) override { return false; }
    bool Remove(const std::string&, const std::string&) override { return false; }
};

} // namespace engine
