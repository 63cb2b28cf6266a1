/*
 * Turns a printed form into a mail and either sends it over SMTP or stores it as an .eml file.
 * MailJob writes the form's PDF into a temporary folder and passes it to MailFile, which fills a
 * MailMessage from the form's attributes and calls SendMail. SendMail checks addresses and
 * attachment first; without a configured host it writes the file, otherwise smtpSend leads the
 * dialog over an SmtpConnection. Both ways get their text from BuildMimeMessage. Errors travel
 * back as text in MailResult, and MailFile or MailJob shows them.
 */
#include "forms/mail.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>

#include "forms/attributes.h"
#include "forms/debug_log.h"
#include "forms/job_folder.h"
#include "forms/output.h"
#include "utils/crypto_library.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/shared_library.h"
#include "utils/strings.h"

namespace qvx::forms {
namespace {

// Two hex digits for each random byte, so 12 bytes give 24 characters.
std::string randomHex(int bytes)
{
    std::random_device rd;
    std::string out;
    char digits[3];
    for (int i = 0; i < bytes; ++i) {
        // The mask keeps the value to two digits; with the terminating zero they fill the buffer
        // exactly.
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(rd() & 0xFF));
        out += digits;
    }
    return out;
}

// Commas count as semicolons and empty parts are dropped: "a, b;;c" gives three entries. A value
// longer than kMaxAttribute gives an empty list. The addresses themselves are checked later, in
// SendMail.
std::vector<std::string> addressList(HFORM form, const char* name)
{
    std::string value = AttributeValue(form, name);
    std::vector<std::string> out;
    if (value.size() > kMaxAttribute) return out;
    for (char& c : value)
        if (c == ',') c = ';';
    for (const std::string& part : split(value, ';')) {
        std::string_view a = trim(part);
        if (!a.empty()) out.emplace_back(a);
    }
    return out;
}

bool isAscii(std::string_view text)
{
    // unsigned char matters: where plain char is signed, bytes from 0x80 up would be negative and
    // pass the test.
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// Header values never carry line breaks of their own (header injection).
std::string oneLine(std::string_view text)
{
    std::string out;
    for (char c : text) out += (c == '\r' || c == '\n') ? ' ' : c;
    return out;
}

// Puts each further address on a continuation line (CRLF and a space), so a long list does not
// become one overlong header line. Line breaks inside an address are not replaced here;
// CheckMailAddress refuses such addresses before SendMail builds the message.
std::string joinAddresses(const std::vector<std::string>& list)
{
    std::string out;
    for (const std::string& a : list) out += (out.empty() ? "" : ",\r\n ") + a;
    return out;
}

// The text with every line break as CRLF.
std::string crlf(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a pair is skipped and its LF then writes the CRLF, so a pair is not doubled. A
        // lone CR or LF also becomes one CRLF.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\r' || text[i] == '\n') out += "\r\n";
        else out += text[i];
    }
    return out;
}

std::string rfc5322Date()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // Fixed English names, because those of strftime follow the locale while the mail header
    // demands English ones.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Minutes east of UTC. 19800 seconds give 330 and print as +0530; -12600 give -210 and print
    // as -0330, the sign written separately and both parts taken from the absolute value.
    long offset = tm.tm_gmtoff / 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, offset < 0 ? '-' : '+',
                  std::labs(offset) / 60, std::labs(offset) % 60);
    return buffer;
}

// filename parameter: quoted ASCII, else RFC 2231 UTF-8 percent form.
std::string fileNameParameter(const char* key, const std::string& name)
{
    std::string clean = oneLine(name);
    if (isAscii(clean)) {
        std::string quoted;
        for (char c : clean) {
            // Quote and backslash would end or alter the quoted string, so each gets a backslash
            // in front.
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        return std::string(key) + "=\"" + quoted + "\"";
    }
    // The key gets a "*" to mark the encoded form. Each byte outside letters, digits and ". - _"
    // is written as percent and two hex digits: "ä.pdf" in UTF-8 becomes "%C3%A4.pdf".
    std::string out = std::string(key) + "*=UTF-8''";
    char hex[4];
    for (unsigned char c : clean) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// ------------------------------------------------------------------ SMTP

// libssl is loaded at the first STARTTLS, not at every start of the suite.
#define KONTORA_SSL_FUNCTIONS(X)        \
    X(SSL_CTX_ctrl)                     \
    X(SSL_CTX_free)                     \
    X(SSL_CTX_load_verify_locations)    \
    X(SSL_CTX_new)                      \
    X(SSL_CTX_set_default_verify_paths) \
    X(SSL_CTX_set_verify)               \
    X(SSL_connect)                      \
    X(SSL_ctrl)                         \
    X(SSL_free)                         \
    X(SSL_new)                          \
    X(SSL_read)                         \
    X(SSL_set1_host)                    \
    X(SSL_set_fd)                       \
    X(SSL_shutdown)                     \
    X(SSL_write)                        \
    X(TLS_client_method)

// The function list is expanded twice, for the members and for binding them in the constructor, so
// a further libssl function needs just one new line in the list.
struct SslLibrary : SharedLibrary {
    KONTORA_SSL_FUNCTIONS(KONTORA_SHARED_MEMBER)
    SslLibrary() : SharedLibrary("libssl.so.3") { KONTORA_SSL_FUNCTIONS(KONTORA_SHARED_BIND) }
};

// The static is constructed at the first call, which loads the library; a mail sent without
// STARTTLS never gets here.
const SslLibrary& tls()
{
    static const SslLibrary library;
    return library;
}

// One SMTP connection, used in this order: connect, readReply for the greeting, then commands,
// with startTls in between if the server offers it. send and readLine choose between socket and
// TLS by whether ssl_ is set, so the callers need not distinguish.
class SmtpConnection {
public:
    ~SmtpConnection()
    {
        // The order matters: SSL_shutdown still writes to the socket, so the descriptor is closed
        // last. The tests for null cover a connection that failed half way.
        if (ssl_) {
            tls().SSL_shutdown(ssl_);
            tls().SSL_free(ssl_);
        }
        if (ctx_) tls().SSL_CTX_free(ctx_);
        if (fd_ >= 0) ::close(fd_);
    }

    // Switches the connection to TLS after the server agreed to STARTTLS:
    // the server's certificate must be valid for the host, checked against
    // the system's authorities or those of caFile.
    bool startTls(const std::string& host, const std::string& caFile, std::string& error)
    {
        const SslLibrary& t = tls();
        // If the library or one of its functions is not there, the members must not be called.
        if (!t.error().empty()) {
            error = t.failure();
            return false;
        }
        // SSL_CTX_set_min_proto_version and SSL_set_tlsext_host_name are
        // macros over these controls.
        ctx_ = t.SSL_CTX_new(t.TLS_client_method());
        // The chain stops at the first step that fails. ctx_ is a member, so the destructor frees
        // it in that case too.
        bool ok = ctx_ && t.SSL_CTX_ctrl(ctx_, SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr) == 1 &&
                  (caFile.empty() ? t.SSL_CTX_set_default_verify_paths(ctx_) == 1
                                  : t.SSL_CTX_load_verify_locations(ctx_, caFile.c_str(), nullptr) == 1);
        if (ok) {
            // SSL_VERIFY_PEER makes the handshake fail on a certificate that does not verify, and
            // SSL_set1_host below adds the comparison with the host name. Both have to be set
            // before SSL_connect.
            t.SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
            ssl_ = t.SSL_new(ctx_);
            ok = ssl_ && t.SSL_set_fd(ssl_, fd_) == 1 &&
                 t.SSL_ctrl(ssl_, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                            const_cast<char*>(host.c_str())) == 1 &&
                 t.SSL_set1_host(ssl_, host.c_str()) == 1 && t.SSL_connect(ssl_) == 1;
        }
        if (!ok) {
            char reason[256] = "";
            // libssl brought libcrypto in, so its error queue is there.
            const CryptoLibrary& c = Crypto();
            // Takes the earliest error of the queue; without one the reason says so in OpenSSL's
            // own words, and without the library it stays empty.
            if (c.error().empty()) c.ERR_error_string_n(c.ERR_get_error(), reason, sizeof reason);
            error = "Die verschlüsselte Verbindung zum Mailserver \"" + host + "\" ist fehlgeschlagen: " + reason;
        }
        // Bytes that came in unencrypted must not be read as replies of the encrypted session.
        buffer_.clear();
        return ok;
    }
    // The SSL object exists even after a failed handshake, so the answer counts only once startTls
    // has returned true; smtpSend gives up otherwise.
    bool secure() const { return ssl_ != nullptr; }

    // Tries the addresses of the host in the resolver's order, IPv4 and IPv6 alike, and keeps the
    // first that accepts. Called once per object: with fd_ already set the loop would try nothing.
    bool connect(const MailSettings& s, std::string& error)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        std::string port = std::to_string(s.port);
        if (getaddrinfo(s.host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
            error = "Der Mailserver \"" + s.host + "\" ist nicht bekannt.";
            return false;
        }
        timeval tv{s.timeoutSeconds, 0};
        for (addrinfo* a = found; a && fd_ < 0; a = a->ai_next) {
            int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0) continue;
            // Set before connecting, since on Linux the send timeout also limits connect; later
            // both keep a silent server from blocking the program for good.
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
            if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
                fd_ = fd;
                // Judged by the address really connected, not by the host name, because smtpSend
                // decides from it whether a password may go out unencrypted.
                loopback_ = isLoopback(a->ai_addr);
            } else {
                ::close(fd);
            }
        }
        freeaddrinfo(found);
        if (fd_ < 0) error = "Keine Verbindung zum Mailserver \"" + s.host + ":" + port + "\".";
        return fd_ >= 0;
    }

    bool loopback() const { return loopback_; }

    // Sends a command (without CRLF) and reads the reply; its code, 0 when
    // the connection failed.
    int command(const std::string& line, std::string* reply = nullptr)
    {
        if (!send(line + "\r\n")) return 0;
        return readReply(reply);
    }

    bool send(std::string_view bytes)
    {
        if (!ssl_) return writeAll(fd_, bytes);
        // SSL_write takes an int length and may write less than asked, so the data goes out in
        // pieces of at most 1 MiB (1 << 20) until nothing is left.
        while (!bytes.empty()) {
            int n = tls().SSL_write(ssl_, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)));
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // Collects a reply of one or more lines and returns its code from the first line. "250-SIZE"
    // has a hyphen after the code and announces more; "250 OK" with a space, or a bare "250", is
    // the last line. A lost connection or a line too short for a code gives 0, which matches none
    // of the codes the callers expect.
    int readReply(std::string* reply = nullptr)
    {
        std::string text;
        for (;;) {
            std::string line;
            if (!readLine(line) || line.size() < 3) return 0;
            text += line + "\n";
            if (line.size() == 3 || line[3] == ' ') break;
        }
        if (reply) *reply = text;
        return std::atoi(text.substr(0, 3).c_str());
    }

private:
    static bool isLoopback(const sockaddr* a)
    {
        // The address is in network byte order; after ntohl the top byte is the first number, and
        // the whole 127 block is loopback.
        if (a->sa_family == AF_INET)
            return (ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr) >> 24) == 127;
        if (a->sa_family == AF_INET6)
            return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr);
        return false;
    }

    // Hands out one line without its CRLF. A single read may bring several lines or half of one,
    // so the rest stays in buffer_ for the next call.
    bool readLine(std::string& line)
    {
        for (;;) {
            std::size_t end = buffer_.find("\r\n");
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 2);
                return true;
            }
            if (buffer_.size() > 64 * 1024) return false;  // no server sends lines that long
            char chunk[4096];
            ssize_t n = ssl_ ? tls().SSL_read(ssl_, chunk, sizeof chunk) : ::recv(fd_, chunk, sizeof chunk, 0);
            // 0 means that the other side closed; negative covers errors and the receive timeout.
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    int fd_ = -1;
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    bool loopback_ = false;
    // Received bytes that readLine has not handed out yet.
    std::string buffer_;
};

// The message body for DATA: lines beginning with "." get a second one.
std::string dotStuffed(const std::string& message)
{
    // The first line has no line feed before it, so it is tested on its own. An empty message is
    // allowed: index 0 then gives the terminating zero.
    std::string out = message[0] == '.' ? "." : "";
    for (std::size_t i = 0; i < message.size(); ++i) {
        out += message[i];
        // "a\r\n.b" goes out as "a\r\n..b" and the server removes the added dot. Without it, a
        // line holding a single dot would end the message early.
        if (message[i] == '\n' && i + 1 < message.size() && message[i + 1] == '.') out += '.';
    }
    return out;
}

// A configured password file decides alone: if it cannot be used the login fails, and the
// environment variable is not tried instead. The variable serves only when no file is set.
bool readPassword(const MailSettings& s, std::string& password, std::string& error)
{
    if (!s.passwordFile.empty()) {
        // O_NOFOLLOW makes the open fail if the last part of the path is a symbolic link.
        int fd = ::open(s.passwordFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        struct stat st{};
        if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0) ::close(fd);
            error = "Die Kennwortdatei \"" + s.passwordFile + "\" kann nicht gelesen werden.";
            return false;
        }
        ::close(fd);
        // The file must belong to the effective user and give group and others no rights: 0600 and
        // 0400 pass, 0640 does not, as 0640 & 077 leaves 040.
        if (st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
            error = "Die Kennwortdatei \"" + s.passwordFile +
                    "\" darf nur für ihren Eigentümer lesbar sein (chmod 600). Die Mail wurde nicht gesendet.";
            return false;
        }
        std::optional<std::string> content = ReadWholeFile(s.passwordFile);
        if (!content) {
            error = "Die Kennwortdatei \"" + s.passwordFile + "\" kann nicht gelesen werden.";
            return false;
        }
        // Only line ends at the end of the file are cut, as editors add them; blanks remain part
        // of the password.
        password = *content;
        while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
        return true;
    }
    if (const char* env = std::getenv("KONTORA_SMTP_PASSWORD")) {
        password = env;
        return true;
    }
    error = "Für die Anmeldung am Mailserver ist kein Kennwort eingerichtet.";
    return false;
}

// Leads the whole dialog: greeting, EHLO, TLS if offered, login if a user is set, sender,
// recipients, message. Each step needs the expected code before the next is sent, and returning
// early closes the connection through the destructor of c.
bool smtpSend(const MailMessage& m, const MailSettings& s, std::string& error)
{
    // The envelope names all three groups. Bcc recipients appear only here, as BuildMimeMessage
    // writes no header for them.
    std::vector<std::string> recipients = m.to;
    recipients.insert(recipients.end(), m.cc.begin(), m.cc.end());
    recipients.insert(recipients.end(), m.bcc.begin(), m.bcc.end());
    if (recipients.empty()) {
        error = "Die Mail hat keinen Empfänger (EMAIL:To, EMAIL:Cc oder EMAIL:Bcc).";
        return false;
    }
    SmtpConnection c;
    if (!c.connect(s, error)) return false;
    std::string reply;
    // Reads reply by reference, so the error text carries what the server answered last.
    auto fail = [&](const char* step) {
        error = std::string("Der Mailserver hat die Mail abgelehnt (") + step + "): " + std::string(trim(reply, " \r\n"));
        return false;
    };
    if (c.readReply(&reply) != 220) return fail("Begrüßung");
    // HELO is for servers that refuse EHLO. The search for STARTTLS below looks at whichever reply
    // came last.
    if (c.command("EHLO localhost", &reply) != 250 && c.command("HELO localhost", &reply) != 250) return fail("EHLO");
    if (reply.find("STARTTLS") != std::string::npos) {
        if (c.command("STARTTLS", &reply) != 220) return fail("STARTTLS");
        // Once STARTTLS was offered there is no way back to plain text: a failed handshake ends
        // the sending.
        if (!c.startTls(s.host, s.caFile, error)) return false;
        // After the handshake the session starts anew, so the server has to be greeted again.
        if (c.command("EHLO localhost", &reply) != 250) return fail("EHLO");
    }
    if (!s.user.empty()) {
        // Without encryption the password would cross the network readable:
        // only a server on this machine gets it then.
        if (!c.secure() && !c.loopback()) {
            error = "Der Mailserver verlangt eine Anmeldung; ohne Verschlüsselung wird das Kennwort nur an "
                    "einen Server auf diesem Rechner gesendet. Die Mail wurde nicht gesendet.";
            return false;
        }
        std::string password;
        if (!readPassword(s, password, error)) return false;
        // AUTH PLAIN wants an empty authorization identity, a zero byte, the user, a zero byte and
        // the password. The zero bytes are built with a count because a literal "\0" would convert
        // to an empty string.
        std::string token = std::string(1, '\0') + s.user + std::string(1, '\0') + password;
        if (c.command("AUTH PLAIN " + Base64(token, false), &reply) != 235) return fail("Anmeldung");
    }
    if (c.command("MAIL FROM:<" + m.from + ">", &reply) != 250) return fail("Absender");
    // One refused recipient ends the whole mail before DATA, so none of them gets it. 251 also
    // counts as accepted: the server forwards to another place.
    for (const std::string& r : recipients) {
        int code = c.command("RCPT TO:<" + r + ">", &reply);
        if (code != 250 && code != 251) return fail("Empfänger");
    }
    if (c.command("DATA", &reply) != 354) return fail("DATA");
    std::string body = dotStuffed(BuildMimeMessage(m));
    // The final dot must stand on a line of its own. A body that ends in CRLF, as BuildMimeMessage
    // delivers it, needs just the dot and CRLF; any other gets a CRLF in front.
    if (!c.send(body) || !c.send(body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0 ? ".\r\n"
                                                                                                   : "\r\n.\r\n"))
        return fail("DATA");
    if (c.readReply(&reply) != 250) return fail("Nachricht");
    // The server has already accepted the message with 250, so the answer to QUIT changes nothing.
    c.command("QUIT");
    return true;
}

// Without a configured folder the mail goes below the user's data folder; if that cannot be found
// either, folder stays empty and the test below reports it.
bool writeEml(const std::string& message, const MailSettings& s, std::string& path, std::string& error)
{
    std::string folder = s.emlFolder;
    if (folder.empty()) {
        std::string data = UserFolder("XDG_DATA_HOME", ".local/share");
        if (!data.empty()) folder = data + "/kontora/Mail";
    }
    std::error_code ec;
    // The comma expression tests ec, not the return value: create_directories also returns false
    // when the folder is already there, which is no error.
    if (folder.empty() || (std::filesystem::create_directories(folder, ec), ec)) {
        error = "Der Ordner für die Mails \"" + folder + "\" kann nicht angelegt werden.";
        return false;
    }
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    // Two mails in the same second share a stamp, so the second file gets "-2" and so on up to
    // "-999". A taken name moves on to the next number, while a failed write ends the search.
    for (int n = 1; n < 1000; ++n) {
        path = folder + "/Mail-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".eml";
        if (std::filesystem::exists(path, ec)) continue;
        // Mode 0600: the mail is readable only for its owner.
        if (WriteFileAtomically(path, message, 0600)) return true;
        break;
    }
    error = "Die Mail konnte nicht in den Ordner \"" + folder + "\" geschrieben werden.";
    // The caller's result must not name a file that was not written.
    path.clear();
    return false;
}

}  // namespace

MailSettings LoadMailSettings()
{
    MailSettings s;
    const char* key = "Formular\\Mail";
    RegistryGetString(nullptr, key, "Host", s.host, 1);
    std::string port;
    // A port that atoi reads as 0 or less, such as "abc", leaves the default of MailSettings in
    // place.
    if (RegistryGetString(nullptr, key, "Port", port, 1) && std::atoi(port.c_str()) > 0) s.port = std::atoi(port.c_str());
    RegistryGetString(nullptr, key, "User", s.user, 1);
    RegistryGetString(nullptr, key, "From", s.from, 1);
    RegistryGetString(nullptr, key, "PasswordFile", s.passwordFile, 1);
    RegistryGetString(nullptr, key, "EmlFolder", s.emlFolder, 1);
    RegistryGetString(nullptr, key, "CaFile", s.caFile, 1);
    return s;
}

// Sender and attachment stay empty here; MailFile fills them in.
MailMessage MailFromAttributes(HFORM form)
{
    MailMessage m;
    m.to = addressList(form, "EMAIL:To");
    m.cc = addressList(form, "EMAIL:Cc");
    m.bcc = addressList(form, "EMAIL:Bcc");
    m.subject = AttributeValue(form, "EMAIL:Subject");
    // An overlong subject is dropped whole, not cut, like an overlong address list. The text has
    // no such limit here.
    if (m.subject.size() > kMaxAttribute) m.subject.clear();
    m.text = AttributeValue(form, "EMAIL:Text");
    return m;
}

// Returns an empty string for a usable address, else the message for the user. There must be
// something on both sides of the last "@" and at most 254 bytes in all. The refused characters
// would break out of the angle brackets in MAIL FROM and RCPT TO or split an address list; bytes
// from 0x80 up pass.
std::string CheckMailAddress(const std::string& address)
{
    std::size_t at = address.rfind('@');
    bool ok = at != std::string::npos && at > 0 && at + 1 < address.size() && address.size() <= 254;
    for (unsigned char c : address)
        if (c <= ' ' || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '(' || c == ')' || c == 0x7F)
            ok = false;
    return ok ? "" : "Die Mailadresse \"" + oneLine(address) + "\" ist ungültig.";
}

std::string Base64(std::string_view bytes, bool lineBreaks)
{
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t column = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form a 24-bit number that is cut into four 6-bit indexes. "Ma" gives
        // 0x4D6100 and so "TWE=": the missing third byte counts as zero and its character becomes
        // "=".
        std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[v & 63] : '=';
        column += 4;
        // 76 characters are 19 groups, or 57 bytes. The break is written only if more input
        // follows, so the result never ends in one and the caller adds its own.
        if (lineBreaks && column >= 76 && i + 3 < bytes.size()) {
            out += "\r\n";
            column = 0;
        }
    }
    return out;
}

// ASCII text goes out unchanged apart from line breaks. Otherwise the whole text is encoded, its
// ASCII parts included.
std::string EncodeHeaderText(const std::string& text)
{
    std::string clean = oneLine(text);
    if (isAscii(clean)) return clean;
    // Encoded words of at most 75 characters, never splitting a character.
    std::string out;
    std::size_t i = 0;
    while (i < clean.size()) {
        std::size_t end = i;
        while (end < clean.size()) {
            char32_t cp = 0;
            // At least one byte is taken, so the loop advances even where utf8Next reports none.
            std::size_t next = end + std::max<std::size_t>(1, utf8Next(clean, end, cp));
            // 45 bytes become 60 Base64 characters and, with the 12 of the frame, a word of 72.
            // With 48 bytes it would be 76 and over the limit.
            if (next - i > 45) break;
            end = next;
        }
        // Further words go on continuation lines; mail readers drop the white space between
        // adjacent encoded words, so the text joins up again.
        out += (out.empty() ? "" : "\r\n ") + std::string("=?UTF-8?B?") +
               Base64(std::string_view(clean).substr(i, end - i), false) + "?=";
        i = end;
    }
    return out;
}

// Builds the headers, the text part and, if there is a path, one attachment. A given boundary
// makes the part borders predictable, but date and Message-ID still change with each call.
std::string BuildMimeMessage(const MailMessage& m, const std::string& boundaryIn)
{
    // The "=_" cannot occur in the parts' contents: both are Base64, whose alphabet has no
    // underscore.
    std::string boundary = boundaryIn.empty() ? "=_kontora_" + randomHex(12) : boundaryIn;
    std::string h;
    h += "From: " + oneLine(m.from) + "\r\n";
    if (!m.to.empty()) h += "To: " + joinAddresses(m.to) + "\r\n";
    if (!m.cc.empty()) h += "Cc: " + joinAddresses(m.cc) + "\r\n";
    h += "Subject: " + EncodeHeaderText(m.subject) + "\r\n";
    h += "Date: " + rfc5322Date() + "\r\n";
    h += "Message-ID: <" + randomHex(16) + "@kontora.invalid>\r\n";
    h += "MIME-Version: 1.0\r\n";
    h += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    // Stands before the first boundary, where readers that know MIME ignore it.
    h += "This is a message in MIME format.\r\n";
    h += "--" + boundary + "\r\n";
    h += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    // Base64 carries UTF-8 and lines of any length through servers that take only short 7-bit
    // lines.
    h += Base64(crlf(m.text), true) + "\r\n";
    if (!m.attachmentPath.empty()) {
        std::optional<std::string> data = ReadWholeFile(m.attachmentPath);
        std::string name = m.attachmentName.empty() ? std::filesystem::path(m.attachmentPath).filename().string()
                                                    : m.attachmentName;
        h += "--" + boundary + "\r\n";
        h += "Content-Type: " + m.attachmentType + "; " + fileNameParameter("name", name) + "\r\n";
        h += "Content-Disposition: attachment; " + fileNameParameter("filename", name) + "\r\n";
        h += "Content-Transfer-Encoding: base64\r\n\r\n";
        // An unreadable file would give an empty attachment here, which is why SendMail tries to
        // read it beforehand.
        h += Base64(data ? *data : std::string(), true) + "\r\n";
    }
    // The two hyphens after the boundary mark the end of the last part.
    h += "--" + boundary + "--\r\n";
    return h;
}

// Checks everything it can before a file or connection is touched. With settings.host empty the
// mail is stored, and emlPath then tells where.
MailResult SendMail(const MailMessage& message, const MailSettings& settings)
{
    MailResult r;
    // The first invalid address sets the error and the rest are no longer checked.
    for (const auto* list : {&message.to, &message.cc, &message.bcc})
        for (const std::string& a : *list)
            if (r.error.empty()) r.error = CheckMailAddress(a);
    // The sender matters only for SMTP, where it goes into MAIL FROM; a stored mail may carry any.
    if (r.error.empty() && !settings.host.empty()) r.error = CheckMailAddress(message.from);
    if (!r.error.empty()) return r;
    if (!message.attachmentPath.empty() && !ReadWholeFile(message.attachmentPath)) {
        r.error = "Der Anhang \"" + message.attachmentPath + "\" kann nicht gelesen werden.";
        return r;
    }
    if (settings.host.empty())
        r.ok = writeEml(BuildMimeMessage(message), settings, r.emlPath, r.error);
    else
        r.ok = smtpSend(message, settings, r.error);
    DebugLogResult("SendMail", r.ok);
    return r;
}

// Shows a failure to the user and returns 0, but fills out in either case. Only a null form leaves
// out untouched.
int MailFile(HFORM form, const MailSettings& settings, const std::string& path, const std::string& name,
             const std::string& type, MailResult* out)
{
    if (!form) return 0;
    MailMessage m = MailFromAttributes(form);
    m.from = settings.from.empty() ? "kontora@localhost" : settings.from;
    m.attachmentPath = path;
    m.attachmentName = name;
    m.attachmentType = type;
    MailResult r = SendMail(m, settings);
    if (!r.ok) DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, form->hWndMain, "%s", r.error.c_str());
    if (out) *out = r;
    return r.ok ? 1 : 0;
}

int MailJob(HFORM form, const MailSettings& settings, int copies, MailResult* out)
{
    if (!form) return 0;
    std::string error;
    PdfOutput* pdf = CurrentPdfOutput();
    // Removed with the PDF when this function returns. That is late enough, because MailFile reads
    // the attachment into the message before it comes back.
    JobFolder folder;
    std::string path = folder.file("job.pdf");
    if (!pdf)
        error = "Die PDF-Ausgabe steht nicht zur Verfügung. Die Mail wurde nicht erstellt.";
    else if (!folder.ok() || !pdf->writePdf(form, path, copies))
        error = "Das PDF für die Mail konnte nicht geschrieben werden.";
    if (!error.empty()) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, form->hWndMain, "%s", error.c_str());
        if (out) *out = MailResult{false, {}, error};
        return 0;
    }
    std::string stem = form->FormName.empty() ? "Formular" : form->FormName;
    // Path separators and control characters cannot stay in a file name: a form named "a/b" is
    // attached as "a_b.pdf". The cast keeps UTF-8 bytes from counting as negative and being
    // replaced.
    for (char& c : stem)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' ') c = '_';
    return MailFile(form, settings, path, stem + ".pdf", "application/pdf", out);
}

}  // namespace qvx::forms
