#pragma once
// The HTTP exchange of the online-services client, over libcurl. Server
// certificates are always verified (the system's trusted authorities, or
// the file named by the setting "Ticket\CaFile"); HTTP redirects are not
// followed: the portal redirects by its ticket text, which the ticket reads.
#include <string>

namespace ticket {

struct HttpRequest {
    std::string url;          // scheme, host and object (path and query)
    std::string headerBlock;  // "Name: Value\r\n" lines
    std::string body;         // sent with POST when not empty, else GET
};

struct HttpResult {
    bool sent = false;
    int error = 0;        // the transport's error number when not sent
    std::string failure;  // why the transport could not start (German), else empty
    long status = 0;
    std::string body;
};

HttpResult HttpExchange(const HttpRequest& request);

// Process-wide HTTP credentials, answered when a server or proxy asks for
// them; they count as set when both are not empty.
void SetHttpCredentials(std::string user, std::string password);
const std::string& HttpUserName();
const std::string& HttpPassword();

}  // namespace ticket
