#include "engine/prefs/EncryptedPrefs.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SetAside.h"
#include "engine/prefs/StoredPrefs.h"
#include "engine/services/Base64.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kInt = 'i';
constexpr char kFloat = 'f';
constexpr char kText = 's';
constexpr unsigned char kFormat = 1; // bumps if the sealed layout ever changes
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using Bytes = std::vector<unsigned char>;
using Key = std::array<unsigned char, EncryptedPrefs::KeySize>;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const unsigned char* Data(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data() ? s.data() : "");
}

std::string ToBase64(const unsigned char* data, size_t size) { return Base64::Encode({data, size}); }

// Only canonical text: a lenient decoder reads some edited texts (an '=' inside, padding bits
// set, white space before) as the original bytes, and the edit would go unnoticed.
std::optional<Bytes> FromBase64(std::string_view text) {
    Bytes out;
    if (!Base64::TryDecode(text, out)) return std::nullopt;
    return out;
}

// What the tag vouches for besides the ciphertext: the name and the type, so a value moved to
// another name or read back as another type fails its check.
std::string AdditionalData(char type, std::string_view key) {
    std::string aad;
    aad.reserve(2 + key.size());
    aad += char(kFormat);
    aad += type;
    aad += key;
    return aad;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    T v{};
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

template <class T>
std::string ToText(T v) {
    char buf[64];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string();
}

std::string Errno(int e) { return std::strerror(e); }

enum class KeyFile { Ok, Missing, Damaged, Failed };

KeyFile ReadKeyFile(const fs::path& path, Key& key, std::string& reason) {
    // No links (a planted link could point at a key someone else knows), and no waiting on a
    // pipe put where the file should be.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT) return KeyFile::Missing;
        reason = e == ELOOP ? "a link" : Errno(e);
        return e == ELOOP ? KeyFile::Damaged : KeyFile::Failed;
    }
    struct stat st {};
    KeyFile result = KeyFile::Ok;
    if (::fstat(fd, &st) != 0) {
        reason = Errno(errno);
        result = KeyFile::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        result = KeyFile::Damaged;
    } else if (st.st_uid != ::geteuid()) {
        reason = "owned by another user";
        result = KeyFile::Damaged;
    } else if (st.st_size != off_t(key.size())) {
        reason = "wrong size";
        result = KeyFile::Damaged;
    } else {
        size_t got = 0;
        while (got < key.size()) {
            const ssize_t n = ::read(fd, key.data() + got, key.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += size_t(n);
        }
        if (got != key.size()) {
            reason = "wrong size";
            result = KeyFile::Damaged;
        } else if ((st.st_mode & 077) != 0) {
            LogWarning("WARNING: (EncryptedPrefs) key file was open to other users; narrowed to its owner");
            if (::fchmod(fd, 0600) != 0)
                LogError("ERROR: (EncryptedPrefs) could not narrow the key file: " + Errno(errno));
        }
    }
    ::close(fd);
    if (result != KeyFile::Ok) OPENSSL_cleanse(key.data(), key.size());
    return result;
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The key is written whole to a private temporary file and then linked into place, which
// fails if the name exists: a reader never sees half a key, and two processes starting at
// once agree on one key. Answers Missing when another process won the race.
KeyFile MakeKeyFile(const fs::path& path, Key& key, std::string& reason) {
    if (RAND_bytes(key.data(), int(key.size())) != 1) {
        reason = "no random bytes";
        return KeyFile::Failed;
    }
    std::string temp = path.string() + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC); // O_CREAT | O_EXCL, owner only
    if (fd < 0) {
        reason = Errno(errno);
        OPENSSL_cleanse(key.data(), key.size());
        return KeyFile::Failed;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    int e = errno;
    ::close(fd);
    KeyFile result = KeyFile::Ok;
    if (!ok) {
        reason = Errno(e);
        result = KeyFile::Failed;
    } else if (::link(temp.c_str(), path.c_str()) != 0) {
        e = errno;
        reason = Errno(e);
        result = e == EEXIST ? KeyFile::Missing : KeyFile::Failed;
    }
    ::unlink(temp.c_str());
    if (result != KeyFile::Ok) {
        OPENSSL_cleanse(key.data(), key.size());
        return result;
    }
    // The new name must be on disk before any value is sealed under the key.
    const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return KeyFile::Ok;
}

} // namespace

EncryptedPrefs::EncryptedPrefs(StoredPrefs& store) : m_store(store) { LoadOrMakeKey(); }

EncryptedPrefs::~EncryptedPrefs() { OPENSSL_cleanse(m_key.data(), m_key.size()); }

void EncryptedPrefs::LoadOrMakeKey() {
    // No data folder at all: whoever named none has said so; without a key nothing is kept.
    if (m_store.Folder().empty()) return;
    const fs::path path = fs::path(m_store.Folder()) / KeyFileName;
    std::string reason;
    // A damaged file is set aside and replaced; losing a creation race re-reads the winner's key.
    for (int round = 0; round < 3; ++round) {
        KeyFile r = ReadKeyFile(path, m_key, reason);
        if (r == KeyFile::Damaged) {
            std::error_code ec;
            const fs::path aside = SetAside(path, ec);
            if (ec) {
                LogError("ERROR: (EncryptedPrefs) key file damaged (" + reason +
                         ") and could not be set aside: " + ec.message() + "; encrypted values are not kept");
                return;
            }
            LogError("ERROR: (EncryptedPrefs) key file damaged (" + reason + "), set aside as " +
                     aside.filename().string() + "; making a new key");
            r = KeyFile::Missing;
        }
        if (r == KeyFile::Missing) r = MakeKeyFile(path, m_key, reason);
        if (r == KeyFile::Ok) {
            m_hasKey = true;
            return;
        }
        if (r == KeyFile::Failed) {
            LogError("ERROR: (EncryptedPrefs) no key file could be read or made: " + reason +
                     "; encrypted values are not kept");
            return;
        }
    }
    LogError("ERROR: (EncryptedPrefs) the key file keeps changing; encrypted values are not kept");
}

std::string EncryptedPrefs::ValueKey(std::string_view key) { return "enc.v:" + std::string(key); }
std::string EncryptedPrefs::DigestKey(std::string_view key) { return "enc.d:" + std::string(key); }

void EncryptedPrefs::Seal(std::string_view key, char type, std::string_view plain) {
    if (!m_hasKey) {
        LogError("ERROR: (EncryptedPrefs) no key; value not stored: " + std::string(key));
        return;
    }
    auto fail = [&] {
        LogError("ERROR: (EncryptedPrefs) could not encrypt the value of " + std::string(key));
    };
    if (plain.size() > size_t(INT32_MAX) / 2 || key.size() > size_t(INT32_MAX) / 2) return fail();

    // Nonce first, then the ciphertext (GCM's is as long as the text).
    Bytes sealed(kNonceSize + plain.size());
    unsigned char tag[kTagSize];
    if (RAND_bytes(sealed.data(), int(kNonceSize)) != 1) return fail();
    const std::string aad = AdditionalData(type, key);
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0, fin = 0;
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, m_key.data(), sealed.data()) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, Data(aad), int(aad.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), sealed.data() + kNonceSize, &len, Data(plain), int(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), sealed.data() + kNonceSize + len, &fin) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), tag) == 1;
    if (!ok) return fail();

    const std::string value = type + ToBase64(sealed.data(), sealed.size());
    const std::string digest = ToBase64(tag, kTagSize);
    m_store.SetStrings({{ValueKey(key), value}, {DigestKey(key), digest}});
}

std::optional<std::string> EncryptedPrefs::Open(std::string_view key, char type) const {
    if (!m_hasKey) return std::nullopt;
    const std::string valueKey = ValueKey(key);
    const std::string value = m_store.GetString(valueKey);
    // Sealed values are never empty text: empty means absent, or stored as another type.
    if (value.empty() && !m_store.HasKey(valueKey)) return std::nullopt;
    const std::string digest = m_store.GetString(DigestKey(key));

    auto failed = [&] {
        LogWarning("WARNING: (EncryptedPrefs) stored value failed its check: " + std::string(key));
        return std::nullopt;
    };
    if (value.empty()) return failed();
    const char storedType = value[0];
    const std::optional<Bytes> sealed = FromBase64(std::string_view(value).substr(1));
    std::optional<Bytes> tag = FromBase64(digest);
    if (!sealed || sealed->size() < kNonceSize || !tag || tag->size() != kTagSize) return failed();

    // Checked under the type the record claims, so a retyped record fails as well.
    const std::string aad = AdditionalData(storedType, key);
    const size_t textSize = sealed->size() - kNonceSize;
    std::string plain(textSize, '\0');
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0, fin = 0;
    unsigned char scratch[16];
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, m_key.data(), sealed->data()) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, Data(aad), int(aad.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), textSize ? reinterpret_cast<unsigned char*>(plain.data()) : scratch,
                          &len, sealed->data() + kNonceSize, int(textSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag->data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), scratch, &fin) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return failed();
    }
    if (storedType != type) return std::nullopt;
    return plain;
}

int EncryptedPrefs::GetInt(std::string_view key, int def) const {
    const std::optional<std::string> t = Open(key, kInt);
    return t ? Parse<int>(*t).value_or(def) : def;
}

void EncryptedPrefs::SetInt(std::string_view key, int value) { Seal(key, kInt, ToText(value)); }

float EncryptedPrefs::GetFloat(std::string_view key, float def) const {
    const std::optional<std::string> t = Open(key, kFloat);
    return t ? Parse<float>(*t).value_or(def) : def;
}

// Shortest text that reads back as the same float (NaN and infinities included).
void EncryptedPrefs::SetFloat(std::string_view key, float value) { Seal(key, kFloat, ToText(value)); }

std::string EncryptedPrefs::GetString(std::string_view key, std::string_view def) const {
    std::optional<std::string> t = Open(key, kText);
    return t ? std::move(*t) : std::string(def);
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) { Seal(key, kText, value); }

int64_t EncryptedPrefs::GetLong(std::string_view key, int64_t def) const {
    const std::optional<std::string> t = Open(key, kText);
    return t ? Parse<int64_t>(*t).value_or(def) : def;
}

void EncryptedPrefs::SetLong(std::string_view key, int64_t value) { Seal(key, kText, ToText(value)); }

bool EncryptedPrefs::HasKey(std::string_view key) const { return m_store.HasKey(ValueKey(key)); }

void EncryptedPrefs::DeleteKey(std::string_view key) { m_store.DeleteKeys({ValueKey(key), DigestKey(key)}); }

} // namespace engine
