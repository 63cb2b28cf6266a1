#include "Ticket/http_transport.h"

// The calls go through the loaded library's pointers, which the header's
// checking macros of the same names would otherwise replace.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <memory>
#include <sstream>

#include "utils/registry.h"
#include "utils/shared_library.h"
#include "utils/values.h"

namespace ticket {

namespace {

struct Credentials {
    std::string user;
    std::string password;
};

Credentials& credentials()
{
    static Credentials c;
    return c;
}

size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// libcurl is loaded on the first exchange, not at every start of the suite:
// it brings some twenty-five libraries (TLS, Kerberos, LDAP, HTTP/2) that a
// session without online services never calls.
#define KONTORA_CURL_FUNCTIONS(X) \
    X(curl_easy_cleanup)          \
    X(curl_easy_getinfo)          \
    X(curl_easy_init)             \
    X(curl_easy_perform)          \
    X(curl_easy_setopt)           \
    X(curl_global_cleanup)        \
    X(curl_global_init)           \
    X(curl_slist_append)          \
    X(curl_slist_free_all)

struct CurlLibrary : qvx::SharedLibrary {
    KONTORA_CURL_FUNCTIONS(KONTORA_SHARED_MEMBER)
    CurlLibrary() : SharedLibrary("libcurl.so.4")
    {
        KONTORA_CURL_FUNCTIONS(KONTORA_SHARED_BIND)
        if (error().empty()) curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    ~CurlLibrary()
    {
        if (error().empty()) curl_global_cleanup();
    }
};

// The process's one libcurl, opened on the first exchange.
const CurlLibrary& curlLibrary()
{
    static const CurlLibrary library;
    return library;
}

struct EasyCleanup {
    const CurlLibrary* curl;
    void operator()(CURL* h) const { curl->curl_easy_cleanup(h); }
};
struct SlistFree {
    const CurlLibrary* curl;
    void operator()(curl_slist* list) const { curl->curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;
using Slist = std::unique_ptr<curl_slist, SlistFree>;

Slist headerList(const CurlLibrary& curl, const std::string& block)
{
    curl_slist* list = nullptr;
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) list = curl.curl_slist_append(list, line.c_str());
    }
    // libcurl would otherwise announce a body as a form.
    list = curl.curl_slist_append(list, "Expect:");
    return Slist(list, SlistFree{&curl});
}

}  // namespace

void SetHttpCredentials(std::string user, std::string password)
{
    credentials() = {std::move(user), std::move(password)};
}

const std::string& HttpUserName() { return credentials().user; }
const std::string& HttpPassword() { return credentials().password; }

HttpResult HttpExchange(const HttpRequest& request)
{
    HttpResult result;
    const CurlLibrary& curl = curlLibrary();
    if (!curl.error().empty()) {
        result.error = CURLE_FAILED_INIT;
        result.failure = curl.failure();
        return result;
    }
    Easy easy(curl.curl_easy_init(), EasyCleanup{&curl});
    if (!easy) {
        result.error = CURLE_FAILED_INIT;
        return result;
    }
    CURL* h = easy.get();
    const Slist headers = headerList(curl, request.headerBlock);
    curl.curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl.curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.curl_easy_setopt(h, CURLOPT_USERAGENT, "VelkaTicket");
    curl.curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl.curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl.curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl.curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    char caFile[REGISTRY_TEXT_SIZE] = {};
    if (RegistryGetValue(nullptr, "Ticket", "CaFile", caFile, QVT_TEXT, 1) && caFile[0])
        curl.curl_easy_setopt(h, CURLOPT_CAINFO, caFile);
    if (!request.body.empty()) {
        curl.curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl.curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl.curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    const Credentials& c = credentials();
    if (!c.user.empty() && !c.password.empty()) {
        curl.curl_easy_setopt(h, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
        curl.curl_easy_setopt(h, CURLOPT_USERNAME, c.user.c_str());
        curl.curl_easy_setopt(h, CURLOPT_PASSWORD, c.password.c_str());
        curl.curl_easy_setopt(h, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        curl.curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, c.user.c_str());
        curl.curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, c.password.c_str());
    }
    curl.curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl.curl_easy_setopt(h, CURLOPT_WRITEDATA, &result.body);
    const CURLcode code = curl.curl_easy_perform(h);
    if (code != CURLE_OK) {
        result.error = static_cast<int>(code);
        return result;
    }
    result.sent = true;
    curl.curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}

}  // namespace ticket
