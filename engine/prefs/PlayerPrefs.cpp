/*
 * Forwards static preference calls to the store or its encrypted layer, both owned by one system
 * in the current world. Each call looks that system up again, so no pointer outlives its world.
 * The first call in a world adds the system, which opens the store. With no world running, reads
 * answer the caller's default and writes do nothing.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Check.h"

namespace engine {

// The encrypted layer borrows the store, so m_stored must stay declared before m_encrypted: it is
// then built first and destroyed last.
PrefsSystem::PrefsSystem(std::string folder)
    : m_stored(std::make_unique<StoredPrefs>(folder.empty() ? Application::PersistentDataPath() : std::move(folder))),
      m_encrypted(std::make_unique<EncryptedPrefs>(*m_stored)) {}

// Adds the system with an empty folder, so a world that needs another folder must add its own
// PrefsSystem before the first preference call.
PrefsSystem& PrefsSystem::Of(World& world) {
    if (PrefsSystem* p = world.GetSystem<PrefsSystem>()) return *p;
    return world.AddSystem<PrefsSystem>();
}

namespace {
PrefsSystem* Live() {
    World* w = World::Current();
    FAIL_IF_V(!w, nullptr, "ERROR: (PlayerPrefs) no world is running");
    return &PrefsSystem::Of(*w);
}
} // namespace

// Expands to two statements, so it must be the whole body of a function. With no world,
// GetInt("level", 3) skips the store and returns 3.
#define FD_PLAIN(expr, def) \
    if (PrefsSystem* p = Live()) return p->Stored().expr; \
    return def
#define FD_PLAIN_DO(expr) \
    if (PrefsSystem* p = Live()) p->Stored().expr
#define FD_SECURE(expr, def) \
    if (PrefsSystem* p = Live()) return p->Encrypted().expr; \
    return def
#define FD_SECURE_DO(expr) \
    if (PrefsSystem* p = Live()) p->Encrypted().expr

int PlayerPrefs::GetInt(std::string_view key, int def) { FD_PLAIN(GetInt(key, def), def); }
void PlayerPrefs::SetInt(std::string_view key, int value) { FD_PLAIN_DO(SetInt(key, value)); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { FD_PLAIN(GetFloat(key, def), def); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { FD_PLAIN_DO(SetFloat(key, value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) { FD_PLAIN(GetString(key, def), std::string(def)); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { FD_PLAIN_DO(SetString(key, value)); }
bool PlayerPrefs::HasKey(std::string_view key) { FD_PLAIN(HasKey(key), false); }
void PlayerPrefs::DeleteKey(std::string_view key) { FD_PLAIN_DO(DeleteKey(key)); }
// Also erases what SecurePrefs wrote, since its values and digests are rows of the same store.
void PlayerPrefs::DeleteAll() { FD_PLAIN_DO(DeleteAll()); }
// Covers SecurePrefs values too, for the same reason.
void PlayerPrefs::Save() { FD_PLAIN_DO(Save()); }

int SecurePrefs::GetInt(std::string_view key, int def) { FD_SECURE(GetInt(key, def), def); }
void SecurePrefs::SetInt(std::string_view key, int value) { FD_SECURE_DO(SetInt(key, value)); }
float SecurePrefs::GetFloat(std::string_view key, float def) { FD_SECURE(GetFloat(key, def), def); }
void SecurePrefs::SetFloat(std::string_view key, float value) { FD_SECURE_DO(SetFloat(key, value)); }
std::string SecurePrefs::GetString(std::string_view key, std::string_view def) { FD_SECURE(GetString(key, def), std::string(def)); }
void SecurePrefs::SetString(std::string_view key, std::string_view value) { FD_SECURE_DO(SetString(key, value)); }
int64_t SecurePrefs::GetLong(std::string_view key, int64_t def) { FD_SECURE(GetLong(key, def), def); }
void SecurePrefs::SetLong(std::string_view key, int64_t value) { FD_SECURE_DO(SetLong(key, value)); }
bool SecurePrefs::HasKey(std::string_view key) { FD_SECURE(HasKey(key), false); }
void SecurePrefs::DeleteKey(std::string_view key) { FD_SECURE_DO(DeleteKey(key)); }

} // namespace engine
