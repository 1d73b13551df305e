#pragma once
/// The back end a platform would give `VellUniversalSavingManager` for copying save files to a
/// cross-device storage service. None exists on this platform; the manager keeps none.
#include <string>
#include <vector>

namespace Vellora {

class VellUniversalSavingImplementor {
public:
    virtual ~VellUniversalSavingImplementor() = default;
    virtual std::string GameDataStorageLocation() const = 0;
    virtual void Init(bool firstRun) = 0;
    virtual bool IsConnectedToCloudStorage() = 0;
    virtual void SynchronizeGameData(bool ignoreConflicts) = 0;
    virtual void RevertGameData() = 0;
    virtual void AddFileToCloudStorage(const std::string& fileName) = 0;
    virtual std::vector<std::string> ListAllSyncedFiles() = 0;
    virtual std::string GetSyncedFilePath(const std::string& fileName) = 0;
    virtual void DeleteAllSyncedFiles(const std::string& extensionFilter) = 0;
};

} // namespace Vellora
