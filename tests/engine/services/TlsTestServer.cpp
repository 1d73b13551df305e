/*
 * Makes a short-lived self-signed certificate in memory and runs an HTTPS server on a free
 * loopback port. Certificate::Make comes first, then Server takes the identity, Start binds and
 * serves on a background thread, and Url builds addresses from the bound port.
 */
#include "TlsTestServer.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <csignal>

namespace testing_tls {

Certificate Certificate::Make(const std::string& san) {
    Certificate c;
    c.key.reset(EVP_EC_gen("P-256"));
    c.cert.reset(X509_new());
    // On failure the caller gets a certificate with an empty pem and a null key or cert.
    if (!c.key || !c.cert) return c;
    X509* x = c.cert.get();
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, c.key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("test server"), -1, -1, 0);
    // Issuer and subject are the same name because the certificate signs itself.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, san.c_str())) {
        X509_add_ext(x, ext, -1);
        // X509_add_ext stores a copy, so the original must be freed here.
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers every field set above.
    X509_sign(x, c.key.get(), EVP_sha256());

    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, x);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO, so it is copied before the BIO is freed.
    c.pem.assign(data, std::size_t(n));
    BIO_free(bio);
    return c;
}

Server::Server(const Certificate& identity) : m_server(identity.cert.get(), identity.key.get()) {
    // A reply written after the client hung up must not kill the test program.
    std::signal(SIGPIPE, SIG_IGN);
}

Server::~Server() {
    // A thread exists only if Start got past binding. It must be joined, since destroying a
    // joinable std::thread ends the program.
    if (m_thread.joinable()) {
        m_server.stop();
        m_thread.join();
    }
}

bool Server::Start() {
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port < 0) return false;
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // stop() before the accept loop runs would never return, so wait until it does.
    for (int i = 0; i < 5000 && !m_server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_server.is_running();
}

std::string Server::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(m_port) + path;
}

} // namespace testing_tls
