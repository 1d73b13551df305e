#pragma once
/// libcurl, loaded the first time a request is made: a run that never goes online neither loads
/// it nor the thirty-odd libraries it brings (a second TLS stack, Kerberos, LDAP among them), which
/// would otherwise cost every start. Only the calls the HTTP client makes are looked up.
#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
    /// The loaded library, set up (curl_global_init) once for the process; none, after one
    /// logged error, when it cannot be loaded. The process keeps it until it ends.
    static const CurlLibrary* Get();

    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
};

} // namespace engine
