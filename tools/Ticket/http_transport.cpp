#include "Ticket/http_transport.h"

#include <curl/curl.h>

#include <memory>
#include <sstream>

#include "utils/registry.h"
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

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Slist = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

Slist headerList(const std::string& block)
{
    curl_slist* list = nullptr;
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) list = curl_slist_append(list, line.c_str());
    }
    // libcurl would otherwise announce a body as a form.
    list = curl_slist_append(list, "Expect:");
    return Slist(list, curl_slist_free_all);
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
    static CurlGlobal global;
    HttpResult result;
    Easy curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = CURLE_FAILED_INIT;
        return result;
    }
    CURL* h = curl.get();
    const Slist headers = headerList(request.headerBlock);
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_USERAGENT, "VelkaTicket");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    char caFile[REGISTRY_TEXT_SIZE] = {};
    if (RegistryGetValue(nullptr, "Ticket", "CaFile", caFile, QVT_TEXT, 1) && caFile[0])
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile);
    if (!request.body.empty()) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    const Credentials& c = credentials();
    if (!c.user.empty() && !c.password.empty()) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
        curl_easy_setopt(h, CURLOPT_USERNAME, c.user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, c.password.c_str());
        curl_easy_setopt(h, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, c.user.c_str());
        curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, c.password.c_str());
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &result.body);
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        result.error = static_cast<int>(code);
        return result;
    }
    result.sent = true;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}

}  // namespace ticket
