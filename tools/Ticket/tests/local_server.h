/*
 * Runs a server in the test process so that client code can be checked against real sockets. The
 * constructor binds the listener and starts a thread that takes one connection at a time: it reads
 * the request, records it, asks the handler and writes the reply. A request is recorded before its
 * reply goes out, so a client that has its answer will find it in requests(). The handler runs on
 * the server's thread, while the record is shared with the test's thread under a mutex.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the tests: it answers each
// connection through a handler on its own thread and closes it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SeenRequest {
    std::string method;
    std::string target;
    std::string head;  // request line and headers
    std::string body;
};

struct Answer {
    Answer(int s = 200, std::string b = {}, std::string h = {}) : status(s), body(std::move(b)), headers(std::move(h)) {}
    int status;
    std::string body;
    std::string headers;  // extra "Name: Value\r\n" lines
};

class LocalServer {
public:
    using Handler = std::function<Answer(const SeenRequest&)>;

    explicit LocalServer(Handler handler) : handler_(std::move(handler))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        // addr{} left the port at zero, so the system chose a free one at bind; reading the
        // address back is how url() learns it.
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalServer()
    {
        // Shutting the listener down wakes a blocked accept() on Linux; its failure ends serve(),
        // so that join() can return.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<SeenRequest> requests() const
    {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void serve()
    {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            SeenRequest request = read(client);
            {
                std::lock_guard lock(mutex_);
                seen_.push_back(request);
            }
            const Answer answer = handler_(request);
            std::string out = "HTTP/1.0 " + std::to_string(answer.status) + " X\r\nContent-Length: " +
                              std::to_string(answer.body.size()) + "\r\nConnection: close\r\n" + answer.headers +
                              "\r\n" + answer.body;
            for (std::size_t sent = 0; sent < out.size();) {
                // send() may take only part of the data, hence the loop; MSG_NOSIGNAL keeps a
                // client that hung up from ending the test process with SIGPIPE.
                const auto n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(client);
        }
    }

    static SeenRequest read(int client)
    {
        std::string data;
        char buffer[4096];
        std::size_t headEnd = std::string::npos;
        std::size_t want = 0;
        for (;;) {
            // Without a Content-Length header want stays 0, so a GET is complete at the blank
            // line.
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + want) break;
            const auto n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                const auto cl = data.find("Content-Length: ");
                if (cl != std::string::npos && cl < headEnd) want = std::stoul(data.substr(cl + 16));
            }
        }
        SeenRequest r;
        r.head = data.substr(0, headEnd);
        if (headEnd != std::string::npos) r.body = data.substr(headEnd + 4);
        const auto sp1 = r.head.find(' ');
        const auto sp2 = r.head.find(' ', sp1 + 1);
        r.method = r.head.substr(0, sp1);
        // For "GET /x HTTP/1.1" the blanks are at 3 and 6, so the target is the 2 characters from
        // position 4.
        r.target = r.head.substr(sp1 + 1, sp2 - sp1 - 1);
        return r;
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
};
