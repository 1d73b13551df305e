#pragma once
/// Client of the account and push-notification server. When it wakes it runs the user flow:
/// make sure the device is online, find or create the player's server user (by the user id the
/// device remembers, by the game-service player id, or a new one), ask the player through the
/// alert facade when the two disagree, tell the game which user's data to load or create, and
/// register the device's push token for that user. A persistent singleton: the first one that
/// wakes owns the process-wide current user; later copies stay idle.
///
/// Requests go through the world's `engine::HttpSystem`; replies are outside input and are
/// parsed with a depth limit and checked for type. The server address is configuration: set
/// `UserAccountSystemBaseURL` (https only) or call `SetAccountServerHost`. Identifiers and push
/// tokens never reach the log. The remembered user id and push token belong in a secure key
/// store, which the caller owns and hands in with `SetKeyStore` (none by default: this platform
/// has no such store).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/services/HttpRequest.h"

namespace engine {
class HttpResponse;
class HttpService;
class SecureKeyStore;
} // namespace engine

namespace Vellora {

class VellUserAccountManager : public engine::Behaviour {
public:
    /// One server user, as a value.
    class User {
    public:
        User() = default;
        User(int uID, std::string gID, std::string nickname)
            : userID(uID), gcID(std::move(gID)), handle(std::move(nickname)) {}
        int GetUserID() const { return userID; }
        const std::string& GetGCID() const { return gcID; }
        const std::string& GetHandle() const { return handle; }
        bool operator==(const User&) const = default;

        int userID = -1;    // -1: none
        std::string gcID;   // game-service player id; empty for none
        std::string handle; // display name
    };

    static constexpr int kNoUser = -1;
    // Server paths below the base address; the port and base path are the server's.
    static constexpr std::string_view kBasePathAndPort = ":8080/KVPNS/gameCenter";
    // Replies are small flat objects; anything nested deeper is not a user.
    static constexpr int kMaxReplyDepth = 4;

    // Alert ids; the question alerts are all but the current-user one.
    static constexpr std::string_view kNoInternetAlert = "VellUserAccountManagerNoInternet";
    static constexpr std::string_view kLoadGameAlert = "VellUserAccountManagerLoadGame";
    static constexpr std::string_view kOverwriteGameAlert = "VellUserAccountManagerOverwriteGame";
    static constexpr std::string_view kNewGameAlert = "VellUserAccountManagerNewGame";
    static constexpr std::string_view kLinkAccountAlert = "VellUserAccountManagerLinkAccount";
    static constexpr std::string_view kCurrentUserAlert = "VellUserAccountManagerCurrentUser";

    // Raised with the user id whose game data to load or create; never with the none id.
    engine::Event<int> LoadGameDataForUser;
    engine::Event<int> CreateNewGameDataForUser;

    // ---- settings and state (public so the scene format can register them later) ----------
    bool _isUserFlowComplete = false;
    std::string keychainServiceName = "org.vellora.framework.useraccount";
    std::string UserIDKeychainIdentifier = "VelloraSampleUserID";
    std::string DeviceTokenKeychainIdentifier = "VelloraSampleDeviceToken";
    /// "https://<host>:8080/KVPNS/gameCenter"; empty until configured, and then every request fails.
    std::string UserAccountSystemBaseURL;
    std::string DeviceToken;        // push token waiting to be registered (secret: never logged)
    int deviceUserID = kNoUser;     // the user id the device remembers
    bool gcAuthenticationCompete = false;
    bool serverCommunicationComplete = true; // no request outstanding
    std::string activeGCID;         // signed-in game-service player
    std::string activeGCHandle;
    std::string alertChoice;        // last button pressed on the question alert being asked
    std::string oldToken;           // a push token registered earlier from this device (secret)
    User serverResponseUser;        // the user read by the last user request; none when it failed

    static VellUserAccountManager* instance() { return s_Instance.Get(); }
    static User CurrentUser() { return _currentUser; }
    bool IsUserFlowComplete() const { return _isUserFlowComplete; }

    /// Builds the base address for a bare host name or address (letters, digits, '.', '-');
    /// anything else is refused with an error and leaves the address empty.
    bool SetAccountServerHost(const std::string& host);
    /// The store that remembers the user id and push token; not owned, may be null (no store).
    void SetKeyStore(engine::SecureKeyStore* store) { m_keyStore = store; }

    void StartUserFlow();

    // Platform callbacks.
    void PlayerAuthenticated() { gcAuthenticationCompete = true; }
    void PlayerNotAuthenticated(const std::string& /*error*/) { gcAuthenticationCompete = true; }
    void DeviceTokenRegistrationSucceeded(const std::string& status) { DeviceToken = status; }
    void DeviceTokenRegistrationFailed(const std::string& /*status*/) {}
    /// Joined to VellAlertManager::AlertButtonPressed while the flow runs; only an answer to the
    /// question being asked counts.
    void AlertButtonClicked(const std::string& id, const std::string& button);

    // ---- requests: each clears serverCommunicationComplete until its reply is handled ----
    void CreateNewUser();
    void CreateNewUser(const std::string& gcID);
    void CreateNewUser(const std::string& gcID, const std::string& handle);
    void GetUserForUserID(int userID);
    void GetUserForGCID(const std::string& GC_ID);
    void AddDevice(int userID, const std::string& APNsToken);
    void UpdateUserGCID(int userID, const std::string& gcID);
    void UpdateUserHandle(int userID, const std::string& handle);

    // ---- device store --------------------------------------------------------------------
    /// Whether the device remembers a user id (reading the key store when one is set).
    bool CheckDeviceForUserID();
    void CreateDeviceUserID(int userID);
    void UpdateDeviceUserID(int userID);
    bool CheckDeviceForDeviceToken();
    void CreateDeviceTokenEntry(const std::string& deviceToken);
    void UpdateDeviceTokenEntry(const std::string& deviceToken);

    /// Reply parsers, exposed for tests: nullopt when the reply is not a user.
    static std::optional<int> ParseCreatedUserID(std::string_view body);
    static std::optional<User> ParseUser(std::string_view body);

    void Awake() override;
    void OnDestroy() override;

private:
    enum class Op { CreateUser, GetUser, RegisterDevice, UpdateGCID, UpdateHandle };

    void EnableListeners();
    void DisableListeners();
    engine::HttpService* Http() const;
    bool BaseUrlUsable() const;
    void Send(Op op, engine::HttpMethod method, std::string_view path, std::vector<engine::FormField> fields);
    void Complete(Op op, bool ok, const std::string& text);
    void SendCreate(const std::optional<std::string>& gcID, const std::string& handle);
    void Ask(std::string_view id);
    void ShowCurrentUserAlert() const;
    void Load();
    void Create();
    void RememberCurrentUser();
    engine::Routine AwaitReply(Op op, std::shared_ptr<engine::HttpResponse> response);
    engine::Routine UserFlow();

    engine::Coroutine m_flow;
    std::string m_tokenBeingRegistered;
    bool m_idle = false; // a later copy: the first one owns the flow
    engine::EventToken m_alertToken = 0;
    bool m_listening = false;
    std::string m_askedAlert;
    engine::SecureKeyStore* m_keyStore = nullptr;

    static User _currentUser;
    static engine::Ref<VellUserAccountManager> s_Instance;
};

} // namespace Vellora
