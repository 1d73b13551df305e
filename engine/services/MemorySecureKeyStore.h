#pragma once
/// Secure key store test double: entries live in memory for the life of the object.
#include <map>
#include <utility>

#include "engine/services/SecureKeyStore.h"

namespace engine {

class MemorySecureKeyStore : public SecureKeyStore {
public:
    std::optional<std::string> Read(const std::string& service, const std::string& entry) const override {
        auto it = m_entries.find({service, entry});
        if (it == m_entries.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& service, const std::string& entry, const std::string& value) override {
        m_entries[{service, entry}] = value;
        return true;
    }
    bool Remove(const std::string& service, const std::string& entry) override {
        return m_entries.erase({service, entry}) > 0;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_entries;
};

} // namespace engine
