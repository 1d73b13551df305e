/*
 * Decides which account the game runs under by weighing the active game-service id, the user id
 * remembered on the device and the server's answers, asking the player where they disagree. Awake
 * starts one UserFlow coroutine, which issues a request or a question and then polls a shared
 * field: serverCommunicationComplete for requests, alertChoice for questions. Requests pass
 * through Send, AwaitReply and Complete; a user read back lands in serverResponseUser, which the
 * flow copies before its next request. Listeners are told to load or create that user, then the
 * push token is registered and the device remembers the id.
 */
#include "framework/core/VellUserAccountManager.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/HttpSystem.h"
#include "engine/services/JsonLimited.h"
#include "engine/services/SecureKeyStore.h"
#include "framework/core/VellAlertManager.h"

namespace Vellora {

// Static, so the chosen user outlives the component and stays until a new flow resets it.
VellUserAccountManager::User VellUserAccountManager::_currentUser;
engine::Ref<VellUserAccountManager> VellUserAccountManager::s_Instance;

namespace {

constexpr std::string_view kLogPrefix = "VellUserAccountManager: ";

// The text is picked by the numeric value of the Op, so this list has to follow the order of that
// enum.
const char* OpName(int op) {
    static const char* const names[] = {"create user", "get user", "register device", "update game-service id",
                                        "update handle"};
    return names[op];
}

// Covers the alerts that Ask puts up. The current-user notice is left out because no coroutine
// waits for its button.
bool IsQuestionAlert(std::string_view id) {
    using M = VellUserAccountManager;
    return id == M::kNoInternetAlert || id == M::kLoadGameAlert || id == M::kOverwriteGameAlert ||
           id == M::kNewGameAlert || id == M::kLinkAccountAlert;
}

// A user id as the server writes it: plain decimal digits, within the 32-bit range. -1 is the
// client's "none", so the server never hands it out.
std::optional<int> ParseDecimalID(std::string_view text) {
    // Parsed in 64 bits so that 2147483648 is read correctly and then refused by the range test.
    // "12a" stops short of the end and "-1" parses but is negative; both give none.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return int(value);
}

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    // For " 42\n" the first kept index is 1 and the last is 2, so two characters are taken and
    // "42" remains. The last search cannot fail, because a kept character was already found.
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

} // namespace

// ---- configuration ------------------------------------------------------------------------

bool VellUserAccountManager::SetAccountServerHost(const std::string& host) {
    // Emptiness is tested first, since front() must not be called on an empty string.
    bool ok = !host.empty() && host.size() <= 253 && host.front() != '-' && host.front() != '.';
    // A colon, slash or at-sign fails this test, so "example.com:8080" is refused and a host
    // cannot bring its own port, path or credentials.
    for (char c : host)
        ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-');
    if (!ok) {
        // The host is configuration, but a bad one must not turn into another address or path.
        UserAccountSystemBaseURL.clear();
        engine::LogError(std::string(kLogPrefix) + "the account server host is not a plain host name", this);
        return false;
    }
    UserAccountSystemBaseURL = "https://" + host + std::string(kBasePathAndPort);
    return true;
}

bool VellUserAccountManager::BaseUrlUsable() const {
    // A host refused by SetAccountServerHost leaves the address empty, and this test is what then
    // stops each request.
    FAIL_IF_V(UserAccountSystemBaseURL.empty(), false, std::string(kLogPrefix) + "the account server address is not set",
              this);
    // User ids and tokens travel in these requests: only over TLS, and the address may not carry
    // a query, fragment or credentials of its own.
    FAIL_IF_V(UserAccountSystemBaseURL.rfind("https://", 0) != 0 ||
                  UserAccountSystemBaseURL.find_first_of("?#@ \t\r\n") != std::string::npos,
              false, std::string(kLogPrefix) + "the account server address is not a plain https address", this);
    return true;
}

// ---- lifecycle ----------------------------------------------------------------------------

void VellUserAccountManager::Awake() {
    if (s_Instance && s_Instance != this) {
        // Two flows would race on the one current user and the one outstanding request.
        m_idle = true;
        engine::LogWarning(std::string(kLogPrefix) + "one already exists; this copy stays idle", this);
        return;
    }
    s_Instance = this;
    if (keychainServiceName.empty() || DeviceTokenKeychainIdentifier.empty() || UserIDKeychainIdentifier.empty() ||
        gcAuthenticationCompete)
        engine::Log("iOS instance variables no set to correct values for initialization", this);
    GetGameObject().SetName("VellUserAccountManager");
    GetWorld().DontDestroyOnLoad(&GetGameObject());
    StartUserFlow();
}

void VellUserAccountManager::OnDestroy() {
    // The alert event is static and outlives this component, so the handler that captured `this`
    // has to be removed before the object goes.
    DisableListeners();
    // An idle copy leaves the reference alone, so its end does not open the way for a second flow
    // beside the first.
    if (s_Instance == this) s_Instance = nullptr;
}

void VellUserAccountManager::EnableListeners() {
    // One subscription at a time: a second would overwrite m_alertToken, and the first could then
    // no longer be removed.
    if (m_listening) return;
    m_alertToken = VellAlertManager::AlertButtonPressed.Subscribe(
        [this](const std::string& id, const std::string& button) { AlertButtonClicked(id, button); });
    m_listening = true;
}

void VellUserAccountManager::DisableListeners() {
    if (!m_listening) return;
    VellAlertManager::AlertButtonPressed.Unsubscribe(m_alertToken);
    m_listening = false;
}

void VellUserAccountManager::AlertButtonClicked(const std::string& id, const std::string& button) {
    // A late answer to an earlier question must not answer the one being asked now.
    if (!IsQuestionAlert(id) || id != m_askedAlert) return;
    // UserFlow polls this string, and any text in it ends the current wait.
    alertChoice = button;
}

// ---- requests -----------------------------------------------------------------------------

engine::HttpService* VellUserAccountManager::Http() const {
    engine::World* w = engine::World::Current();
    engine::HttpSystem* http = w ? w->GetSystem<engine::HttpSystem>() : nullptr;
    FAIL_IF_V(!http, nullptr, std::string(kLogPrefix) + "no HTTP system in the world", this);
    return &http->Service();
}

void VellUserAccountManager::Send(Op op, engine::HttpMethod method, std::string_view path,
                                  std::vector<engine::FormField> fields) {
    // The refusal comes before the flag is touched, so the outstanding request keeps its own
    // completion.
    WARN_FAIL_IF(!serverCommunicationComplete,
                 std::string(kLogPrefix) + "a request is still outstanding; " + OpName(int(op)) + " is not sent", this);
    // Lowered before the coroutine starts, so a caller that polls straight after Send sees the
    // request as outstanding unless it has already failed.
    serverCommunicationComplete = false;
    engine::HttpService* http = Http();
    // A request that cannot be sent still ends through Complete. Returning without it would leave
    // the flag down and the flow waiting forever.
    if (!http || !BaseUrlUsable()) return Complete(op, false, "");
    engine::HttpRequest request = method == engine::HttpMethod::Get
                                      ? engine::HttpRequest::Get(UserAccountSystemBaseURL + std::string(path), std::move(fields))
                                      : engine::HttpRequest::Post(UserAccountSystemBaseURL + std::string(path), std::move(fields));
    StartCoroutine(AwaitReply(op, http->Send(request)));
}

// The response is taken by value so that the coroutine's own frame keeps it alive while it is
// suspended between checks.
engine::Routine VellUserAccountManager::AwaitReply(Op op, std::shared_ptr<engine::HttpResponse> response) {
    while (!response->IsDone()) co_await engine::WaitForNextFrame();
    // Only the status or transport reason is logged: bodies and addresses carry identifiers.
    if (!response->Succeeded())
        engine::LogWarning(std::string(kLogPrefix) + OpName(int(op)) + " failed: " + response->Error(), this);
    Complete(op, response->Succeeded(), response->Text());
}

void VellUserAccountManager::Complete(Op op, bool ok, const std::string& text) {
    switch (op) {
    case Op::CreateUser: {
        std::optional<int> id = ok ? ParseCreatedUserID(text) : std::nullopt;
        if (ok && !id) engine::LogWarning(std::string(kLogPrefix) + "create user reply is not a user id", this);
        // Send refuses while the flag is down, so it goes up just before the follow-up read, which
        // lowers it again within the same call. A reply of "42" thus leads straight to a getUser
        // for 42, and the polling flow does not run between the two. Without an id the flag stays
        // up and the create ends as failed.
        serverCommunicationComplete = true;
        // The create ends only when the new user has been read back.
        if (id) GetUserForUserID(*id);
        return;
    }
    case Op::GetUser: {
        std::optional<User> user = ok ? ParseUser(text) : std::nullopt;
        if (ok && !user) engine::LogWarning(std::string(kLogPrefix) + "get user reply is not a user", this);
        // On failure the blank user set by the caller stays here, and the flow recognises it by
        // its id, kNoUser.
        if (user) serverResponseUser = *user;
        break;
    }
    case Op::RegisterDevice:
        // The device's record changes only once the server has accepted the token, so after a
        // failed registration the earlier token is still the one sent as oldDeviceToken next time.
        if (ok && !m_tokenBeingRegistered.empty()) {
            if (CheckDeviceForDeviceToken()) UpdateDeviceTokenEntry(m_tokenBeingRegistered);
            else CreateDeviceTokenEntry(m_tokenBeingRegistered);
        }
        // A token that arrived while this one was in flight still waits its turn.
        if (DeviceToken == m_tokenBeingRegistered) DeviceToken.clear();
        m_tokenBeingRegistered.clear();
        break;
    case Op::UpdateGCID:
    case Op::UpdateHandle: break;
    }
    // Raised after the switch, so that results are in place before a polling coroutine reads them.
    serverCommunicationComplete = true;
}

void VellUserAccountManager::CreateNewUser() { SendCreate(std::nullopt, "Noob"); }

void VellUserAccountManager::CreateNewUser(const std::string& gcID) { SendCreate(gcID, "Noob"); }

void VellUserAccountManager::CreateNewUser(const std::string& gcID, const std::string& handle) { SendCreate(gcID, handle); }

void VellUserAccountManager::SendCreate(const std::optional<std::string>& gcID, const std::string& handle) {
    // A failed read must not leave an earlier user in place to be taken for this one.
    if (serverCommunicationComplete) serverResponseUser = User();
    std::vector<engine::FormField> form;
    // An absent id leaves the field out of the form altogether, whereas an empty string would be
    // sent as an empty value.
    if (gcID) form.push_back({"gameCenterID", *gcID});
    form.push_back({"handle", handle});
    Send(Op::CreateUser, engine::HttpMethod::Post, "/createUser", std::move(form));
}

void VellUserAccountManager::GetUserForUserID(int userID) {
    // Cleared only when this request can go out. With another outstanding, Send refuses this one,
    // and the result slot is left to the reply still due.
    if (serverCommunicationComplete) serverResponseUser = User();
    Send(Op::GetUser, engine::HttpMethod::Get, "/getUser", {{"userID", std::to_string(userID)}});
}

void VellUserAccountManager::GetUserForGCID(const std::string& GC_ID) {
    if (serverCommunicationComplete) serverResponseUser = User();
    Send(Op::GetUser, engine::HttpMethod::Get, "/getUser", {{"gameCenterID", GC_ID}});
}

void VellUserAccountManager::AddDevice(int userID, const std::string& APNsToken) {
    std::vector<engine::FormField> form{{"userID", std::to_string(userID)}, {"deviceToken", APNsToken}};
    // The check also loads oldToken from the key store when it is not yet known, so it has to run
    // before oldToken is read.
    if (CheckDeviceForDeviceToken()) form.push_back({"oldDeviceToken", oldToken});
    // Guarded by the same condition as Send: overwriting this during a registration would make
    // Complete record a token the server was never given.
    if (serverCommunicationComplete) m_tokenBeingRegistered = APNsToken;
    Send(Op::RegisterDevice, engine::HttpMethod::Post, "/registerUserForPushNotifications", std::move(form));
}

void VellUserAccountManager::UpdateUserGCID(int userID, const std::string& gcID) {
    Send(Op::UpdateGCID, engine::HttpMethod::Post, "/updateUserGameCenterID",
         {{"userID", std::to_string(userID)}, {"gameCenterID", gcID}});
}

void VellUserAccountManager::UpdateUserHandle(int userID, const std::string& handle) {
    Send(Op::UpdateHandle, engine::HttpMethod::Post, "/updateUserHandle",
         {{"userID", std::to_string(userID)}, {"handle", handle}});
}

// ---- replies ------------------------------------------------------------------------------

std::optional<int> VellUserAccountManager::ParseCreatedUserID(std::string_view body) {
    // White space round the number is tolerated, so "42\n" gives 42, while a body such as
    // {"id":42} gives none.
    return ParseDecimalID(Trim(body));
}

std::optional<VellUserAccountManager::User> VellUserAccountManager::ParseUser(std::string_view body) {
    const nlohmann::json j = engine::ParseJsonLimited(body, kMaxReplyDepth);
    // A discarded value marks a failed parse. Arrays and bare numbers are refused as well, because
    // the lookups below need an object's keys.
    if (j.is_discarded() || !j.is_object()) return std::nullopt;

    const auto id = j.find("id");
    const auto handle = j.find("handle");
    // Both fields must be present, though an empty handle is accepted.
    if (id == j.end() || handle == j.end() || !handle->is_string()) return std::nullopt;
    std::optional<int> userID;
    // The id may be written as 42 or as "42". A fractional number such as 42.5 is neither an
    // integer nor a string, so it leaves userID unset and the user is refused.
    if (id->is_number_integer()) {
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        // Unsigned first: a value past the signed 64-bit range would read back negative.
        if (id->is_number_unsigned()) {
            if (id->get<std::uint64_t>() <= std::uint64_t(kMax)) userID = int(id->get<std::uint64_t>());
        } else if (const auto v = id->get<std::int64_t>(); v >= 0 && v <= kMax) {
            userID = int(v);
        }
    } else if (id->is_string()) {
        userID = ParseDecimalID(id->get_ref<const std::string&>());
    }
    if (!userID) return std::nullopt;

    std::string gcID;
    // A missing or null field means no linked game-service id and becomes empty text, which the
    // flow tests with gcID.empty(). A value of another type refuses the whole user.
    if (const auto gc = j.find("gameCenterID"); gc != j.end() && !gc->is_null()) {
        if (!gc->is_string()) return std::nullopt;
        gcID = gc->get<std::string>();
    }
    return User(*userID, std::move(gcID), handle->get<std::string>());
}

// ---- device store -------------------------------------------------------------------------

bool VellUserAccountManager::CheckDeviceForUserID() {
    // Once an id is known it is kept in memory, and the key store is read only while there is
    // none.
    if (deviceUserID != kNoUser) return true;
    if (!m_keyStore) return false;
    std::optional<std::string> stored = m_keyStore->Read(keychainServiceName, UserIDKeychainIdentifier);
    if (!stored) return false;
    std::optional<int> id = ParseDecimalID(*stored);
    WARN_FAIL_IF_V(!id, false, std::string(kLogPrefix) + "the remembered user id is unreadable; ignored", this);
    deviceUserID = *id;
    return true;
}

void VellUserAccountManager::CreateDeviceUserID(int userID) { UpdateDeviceUserID(userID); }

void VellUserAccountManager::UpdateDeviceUserID(int userID) {
    // kNoUser is kept out of the store, because a written "-1" would be refused by ParseDecimalID
    // on the next read.
    if (!m_keyStore || userID == kNoUser) return;
    // The store creates or replaces alike; the device remembers only what the store took.
    if (m_keyStore->Write(keychainServiceName, UserIDKeychainIdentifier, std::to_string(userID))) deviceUserID = userID;
}

bool VellUserAccountManager::CheckDeviceForDeviceToken() {
    if (!oldToken.empty()) return true;
    if (!m_keyStore) return false;
    // A missing entry and an empty one both become empty text, which stands for no token.
    oldToken = m_keyStore->Read(keychainServiceName, DeviceTokenKeychainIdentifier).value_or("");
    return !oldToken.empty();
}

void VellUserAccountManager::CreateDeviceTokenEntry(const std::string& deviceToken) { UpdateDeviceTokenEntry(deviceToken); }

void VellUserAccountManager::UpdateDeviceTokenEntry(const std::string& deviceToken) {
    // An empty token is not written, since it could not be told from having none.
    if (!m_keyStore || deviceToken.empty()) return;
    if (m_keyStore->Write(keychainServiceName, DeviceTokenKeychainIdentifier, deviceToken)) oldToken = deviceToken;
}

// ---- the user flow ------------------------------------------------------------------------

void VellUserAccountManager::StartUserFlow() {
    WARN_FAIL_IF(m_idle, std::string(kLogPrefix) + "this copy is idle; the first one runs the flow", this);
    // Two flows would share alertChoice and the single request slot, so a second start is refused
    // until the first has finished. A finished flow may be started again.
    WARN_FAIL_IF(m_flow && !m_flow.IsDone(), std::string(kLogPrefix) + "the user flow is already running", this);
    EnableListeners();
    // Only the results of the last run are cleared; the remembered device id and token stay in
    // memory for the new one.
    _currentUser = User();
    serverResponseUser = User();
    // Left true, this would make UserFlow show the notice and return on its first pass without
    // choosing a user.
    _isUserFlowComplete = false;
    m_flow = StartCoroutine(UserFlow());
}

void VellUserAccountManager::Ask(std::string_view id) {
    struct Question {
        std::string_view id, title, message;
    };
    // The load question has no message here because it is built below from activeGCHandle.
    static constexpr Question kQuestions[] = {
        {kNoInternetAlert, "No Internet Connection!", "This game requires an internet connection."},
        {kLoadGameAlert, "Load Game?", ""},
        {kOverwriteGameAlert, "Overwrite Game?", "This will delete the game currently on the device forever. Ok?"},
        {kNewGameAlert, "New Game?", "Do you want to start a new game?"},
        {kLinkAccountAlert, "Link Account?", "Do you want to link your Game Center account with the game on this device?"},
    };
    // Both fields are set before the alert goes up: an old answer would end the new wait at once,
    // and a press counts only when its id matches m_askedAlert.
    alertChoice.clear();
    m_askedAlert = std::string(id);
    for (const Question& q : kQuestions) {
        if (q.id != id) continue;
        const std::string message =
            id == kLoadGameAlert ? "Do you want to load " + activeGCHandle + "'s game?" : std::string(q.message);
        const std::vector<std::string> buttons =
            id == kNoInternetAlert ? std::vector<std::string>{"Retry", "Exit"} : std::vector<std::string>{"Yes", "No"};
        VellAlertManager::ShowAlertWithTitleMessageAndButtons(m_askedAlert, std::string(q.title), message, buttons);
    }
}

void VellUserAccountManager::ShowCurrentUserAlert() const {
    VellAlertManager::ShowAlertWithTitleMessageAndButtons(
        std::string(kCurrentUserAlert), "Current User",
        "UserID: " + std::to_string(_currentUser.userID) + "\nGCID: " + _currentUser.gcID + "\nHandle: " +
            _currentUser.handle,
        {"OK"});
}

// After a failed request the events still come, with user -1: their listeners wait on them and
// tell -1 apart themselves. Nothing else is done for that user (no push token, no device entry).
void VellUserAccountManager::Load() {
    if (LoadGameDataForUser.HasHandlers()) LoadGameDataForUser.Raise(_currentUser.userID);
}

void VellUserAccountManager::Create() {
    if (CreateNewGameDataForUser.HasHandlers()) CreateNewGameDataForUser.Raise(_currentUser.userID);
}

void VellUserAccountManager::RememberCurrentUser() {
    const int id = _currentUser.userID;
    // A failed user is not remembered, and an unchanged id is not written again, so a run that
    // ends on the device's own user leaves the store alone.
    if (id == kNoUser || id == deviceUserID) return;
    if (deviceUserID == kNoUser) CreateDeviceUserID(id);
    else UpdateDeviceUserID(id);
}

engine::Routine VellUserAccountManager::UserFlow() {
    using engine::WaitForEndOfFrame;
    // Each pass starts the decision afresh from the connection test. A pass that gets through it
    // settles on one user, and the next pass only reports that user.
    for (;;) {
        if (_isUserFlowComplete) {
            ShowCurrentUserAlert();
            co_return;
        }
        engine::HttpService* http = Http();
        if (!http || !http->InternetReachability()) {
            Ask(kNoInternetAlert);
            while (alertChoice.empty()) co_await WaitForEndOfFrame();
            // Any answer other than "Exit" counts as a retry.
            if (alertChoice == "Exit") {
                DisableListeners();
                engine::Application::Quit();
                co_return;
            }
            continue;
        }

        if (activeGCID.empty()) {
            // Without an active game-service id the device decides alone and no question is asked:
            // a remembered id is read and loaded, and only a device with none gets a new user.
            if (CheckDeviceForUserID()) {
                GetUserForUserID(deviceUserID);
                while (!serverCommunicationComplete) co_await WaitForEndOfFrame();
                _currentUser = serverResponseUser;
                Load();
            } else {
                CreateNewUser();
                while (!serverCommunicationComplete) co_await WaitForEndOfFrame();
                _currentUser = serverResponseUser;
                Create();
            }
        } else {
            GetUserForGCID(activeGCID);
            while (!serverCommunicationComplete) co_await WaitForEndOfFrame();
            // Copied at once, because the device lookup below blanks serverResponseUser and fills
            // it with the other user.
            _currentUser = serverResponseUser;
            const bool found = _currentUser.userID != kNoUser;
            bool device = CheckDeviceForUserID();
            User deviceUser;
            if (device) {
                GetUserForUserID(deviceUserID);
                while (!serverCommunicationComplete) co_await WaitForEndOfFrame();
                deviceUser = serverResponseUser;
                // A device user the server cannot read back is no user to link, load or compare.
                device = deviceUser.userID != kNoUser;
            }

            // The cases are told apart by which users could be read: both, only the game-service
            // one, only the device one (linked or not), or neither.
            if (found && device) {
                // If both lookups give user 7 there is nothing to choose and it loads without a
                // question; 7 on the device against 9 from the game service leads to the questions
                // below.
                if (deviceUser.userID == _currentUser.userID) {
                    Load();
                } else {
                    bool takeGameServiceUser = false;
                    // Declining the overwrite settles nothing and returns to the load question.
                    // The loop ends with No to loading, with Yes when the device user is linked,
                    // or with Yes to both questions.
                    for (;;) {
                        Ask(kLoadGameAlert);
                        while (alertChoice.empty()) co_await WaitForEndOfFrame();
                        if (alertChoice != "Yes") break;
                        // A linked device user can be found again through its game-service id, so
                        // no warning is needed. An unlinked one is reached only through the id
                        // remembered here, which RememberCurrentUser is about to replace.
                        if (!deviceUser.gcID.empty()) {
                            takeGameServiceUser = true;
                            break;
                        }
                        Ask(kOverwriteGameAlert);
                        while (alertChoice.empty()) co_await WaitForEndOfFrame();
                        if (alertChoice == "Yes") {
                            takeGameServiceUser = true;
                            break;
                        }
                    }
                    // _currentUser already holds the game-service user, so only a refusal needs an
                    // assignment.
                    if (!takeGameServiceUser) _currentUser = deviceUser;
                    Load();
                }
            } else if (found) {
                // With no usable user on the device nothing can be overwritten, so the
                // game-service user loads unasked and is remembered below.
                Load();
            } else if (device && !deviceUser.gcID.empty()) {
                // The device's user is already linked, yet none was read for the active id. Yes
                // creates a user for the active id; No plays on with the device's user and leaves
                // its link as it is.
                Ask(kNewGameAlert);
                while (alertChoice.empty()) co_await WaitForEndOfFrame();
                if (alertChoice == "Yes") {
                    CreateNewUser(activeGCID, activeGCHandle);
                    while (!serverCommunicationComplete) co_await WaitForEndOfFrame();
                    _currentUser = serverResponseUser;
                    Create();
                } else {
                    _currentUser = deviceUser;
                    Load();
                }
            } else if (device) {
                // The device's user has no link yet. Yes attaches the active id and handle to it,
                // No keeps it unlinked, and either way the same user is loaded and none is
                // created.
                Ask(kLinkAccountAlert);
                while (alertChoice.empty()) co_await WaitForEndOfFrame();
                _currentUser = deviceUser;
                if (alertChoice == "Yes") {
                    // The updates go out one at a time, each awaited, because Send refuses a
                    // request while another is outstanding.
                    UpdateUserGCID(_currentUser.userID, activeGCID);
                    while (!serverCommunicationComplete) co_await WaitForEndOfFrame();
                    UpdateUserHandle(_currentUser.userID, activeGCHandle);
                    while (!serverCommunicationComplete) co_await WaitForEndOfFrame();
                    // Replies to the two updates are not parsed, so this read is what brings the
                    // new id and handle into _currentUser.
                    GetUserForUserID(_currentUser.userID);
                    while (!serverCommunicationComplete) co_await WaitForEndOfFrame();
                    // The user is known to exist; a failed re-read keeps the one we had.
                    if (serverResponseUser.userID != kNoUser) _currentUser = serverResponseUser;
                }
                Load();
            } else {
                // No user was read on either side, so one is created under the active id and
                // handle without a question.
                CreateNewUser(activeGCID, activeGCHandle);
                while (!serverCommunicationComplete) co_await WaitForEndOfFrame();
                _currentUser = serverResponseUser;
                Create();
            }
        }

        // Register the push token, then finish.
        if (!DeviceToken.empty() && _currentUser.userID != kNoUser) {
            // Waits until the user is settled because the registration carries its id. A failed
            // registration does not hold up the rest of the flow.
            AddDevice(_currentUser.userID, DeviceToken);
            while (!serverCommunicationComplete) co_await WaitForEndOfFrame();
        }
        // Left until the choice is final, because it replaces the id by which the device's earlier
        // user is found.
        RememberCurrentUser();
        DisableListeners();
        // Sends the loop round once more, where the current-user notice is shown and the coroutine
        // returns.
        _isUserFlowComplete = true;
    }
}

} // namespace Vellora
