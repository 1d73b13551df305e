#pragma once
// An HTTPS server on 127.0.0.1 for the HTTP client's tests, with a certificate made on the spot
// (nothing secret is ever stored). Register routes on Http() before Start().
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace testing_tls {

struct Certificate {
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key{nullptr, EVP_PKEY_free};
    std::unique_ptr<X509, void (*)(X509*)> cert{nullptr, X509_free};
    std::string pem; // the certificate alone, for a client to trust

    // A self-signed P-256 certificate whose subject alternative names are `san`.
    static Certificate Make(const std::string& san = "IP:127.0.0.1,DNS:localhost");
};

class Server {
public:
    explicit Server(const Certificate& identity);
    ~Server(); // stops and joins
    httplib::SSLServer& Http() { return m_server; }
    bool Start(); // binds a free port, serves on a thread, returns once it runs
    std::string Url(const std::string& path) const;

private:
    httplib::SSLServer m_server;
    std::thread m_thread;
    int m_port = -1;
};

} // namespace testing_tls
