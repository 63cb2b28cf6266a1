/*
 * Reads and writes the text file that names a database on a server: a fixed first line, then one
 * key=value entry a line. The reader fills a ServerDatabase through fieldOf and stops at the first
 * line it can't place; the writer fetches its values through the same lookup. Both insist on a
 * database name, and both hand a German reason to the caller through fail.
 */
#include "db/server_company.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "db/connection.h"
#include "utils/files.h"
#include "utils/strings.h"

namespace qvx::db {

namespace {

constexpr std::string_view kHeader = "KONTORA-DATENBANKSERVER 1";

// The field of a key of the file (const or not with the database).
template <typename Db>
auto fieldOf(Db& db, std::string_view key) -> decltype(&db.host)
{
    // Deduced as const for the writer and not const for the reader, so one lookup serves both.
    // Null means the key is unknown.
    if (key == "host") return &db.host;
    if (key == "port") return &db.port;
    if (key == "database") return &db.database;
    if (key == "user") return &db.user;
    return nullptr;
}

bool fail(std::string* error, std::string text)
{
    if (error) *error = std::move(text);
    return false;
}

// Gives nullopt so that a reader can set the reason and return in one statement.
std::nullopt_t refuse(std::string* error, std::string text)
{
    fail(error, std::move(text));
    return std::nullopt;
}

}  // namespace

bool isServerCompanyFile(const std::string& path)
{
    // Only the head: a company file on this machine may be large (and may
    // be open here).
    const std::optional<std::string> head = readFileHead(path, static_cast<int>(kHeader.size()));
    return head && *head == kHeader;
}

std::optional<ServerDatabase> readServerCompanyFile(const std::string& path, std::string* error)
{
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return refuse(error, "Die Firmendatei " + path + " ist nicht lesbar");
    std::vector<std::string> lines = split(*text, '\n');
    // Trimming \r lets a file with CRLF line ends pass.
    if (lines.empty() || trim(lines[0], " \t\r") != kHeader)
        return refuse(error, "Die Datei " + path + " nennt keine Datenbank auf einem Server");
    ServerDatabase db;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = trim(lines[i], " \t\r");
        if (line.empty()) continue;
        const std::string where = " (" + path + ", Zeile " + std::to_string(i + 1) + ")";
        size_t eq = line.find('=');
        // A line without "=" counts as a key as a whole, so a bare "password" gets the refusal
        // below too. Its message names the line number but doesn't repeat the text.
        std::string_view key = eq == std::string_view::npos ? line : trim(line.substr(0, eq));
        if (key == "password")
            return refuse(error, "Die Firmendatei enthält ein Kennwort; es gehört nicht hinein, sondern in ~/.pgpass "
                                 "oder wird beim Öffnen erfragt. Bitte die Zeile entfernen" + where);
        std::string* field = eq == std::string_view::npos ? nullptr : fieldOf(db, key);
        if (!field) return refuse(error, "Unbekannte Zeile „" + std::string(line) + "“" + where);
        *field = std::string(trim(line.substr(eq + 1)));
    }
    if (db.database.empty()) return refuse(error, "Die Firmendatei nennt keine Datenbank (" + path + ")");
    return db;
}

bool writeServerCompanyFile(const std::string& path, const ServerDatabase& db, std::string* error)
{
    if (db.database.empty()) return fail(error, "Bitte den Namen der Datenbank angeben");
    std::string text = std::string(kHeader) + "\n";
    // Each key listed here must be known to fieldOf, whose result is dereferenced unchecked.
    for (const char* key : {"host", "port", "database", "user"}) {
        const std::string& value = *fieldOf(db, key);
        // A line break would make the rest of the value a line of its own when read back.
        if (value.find_first_of("\r\n") != std::string::npos)
            return fail(error, std::string("Der Eintrag ") + key + " darf keinen Zeilenumbruch enthalten");
        if (!value.empty()) text += std::string(key) + "=" + value + "\n";
    }
    if (!WriteFileAtomically(path, text))
        return fail(error, "Die Firmendatei " + path + " kann nicht geschrieben werden: " + std::strerror(errno));
    return true;
}

}  // namespace qvx::db
