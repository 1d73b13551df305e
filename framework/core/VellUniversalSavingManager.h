#pragma once
/// The facade for copying save files to a cross-device storage service. This platform has no
/// such service, so every storage call is inert and the manager only records, in the encrypted
/// preferences, that the application has run. Persistent, created at boot; its state is static.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "framework/core/VellUniversalSavingImplementor.h"

namespace Vellora {

class VellUniversalSavingManager : public engine::Behaviour {
public:
    static constexpr std::string_view HasRunBeforePrefKey = "VellUniversalSavingManagerHasRun";

    static bool IsInit() { return _isInit; }
    /// Always none here: the platform has no storage back end.
    static VellUniversalSavingImplementor* Implementation() { return _implementation; }
    /// The first call marks the manager initialised and stores HasRunBefore = true; later calls
    /// do nothing.
    static void Init();

    /// The has-run flag, stored as "True" or "False" under HasRunBeforePrefKey (not indexed by
    /// VellSaveSystem); reads true only when "True" is stored.
    static bool HasRunBefore();
    static void SetHasRunBefore(bool value);

    // Storage calls: inert on this platform.
    static bool IsConnectedToStorage() { return false; }
    static void AddFileToStorage(const std::string&) {}
    static void SynchronizeGameData(bool) {}
    static void RevertGameData() {}
    /// None: there is no list of synced files.
    static std::optional<std::vector<std::string>> ListAllSyncedFiles() { return std::nullopt; }
    /// Empty: no synced copy exists, so callers use the local file.
    static std::string GetSyncedFilePath(const std::string&) { return {}; }
    static void DeleteAllSyncedFiles() {}

    void Awake() override;

    /// Back to a fresh process's state (not initialised), for runs that start over in one
    /// process, as tests do.
    static void ResetStatics() { _isInit = false; }

private:
    static bool _isInit;
    static VellUniversalSavingImplementor* _implementation;
};

} // namespace Vellora
