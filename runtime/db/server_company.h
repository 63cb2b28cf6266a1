#pragma once
// A company file that names a database on a server instead of holding the
// data: a small UTF-8 text file beside the suite's other company files,
//
//     KONTORA-DATENBANKSERVER 1
//     host=db.firma.local        (or the folder of the server's Unix socket)
//     port=5432                  (optional)
//     database=firma
//     user=anna                  (optional: the login name)
//
// It never holds a password: libpq reads it from the user's ~/.pgpass, or
// the user is asked when opening. A file with a password line is refused, so
// that a password written there by hand is noticed and removed, not used.
// Failures leave the file as it was and give a German reason.
#include <optional>
#include <string>

#include "db/pg_connection.h"

namespace qvx::db {

// Whether the file begins as a server company file (a SQLite company file
// does not).
bool isServerCompanyFile(const std::string& path);
// The server database the file names; nullopt with *error set when the file
// cannot be read or is not sound.
std::optional<ServerDatabase> readServerCompanyFile(const std::string& path, std::string* error);
// Writes the file (all or nothing); false with *error set when a value is
// not sound (no database, a line break in a value) or the file cannot be
// written.
bool writeServerCompanyFile(const std::string& path, const ServerDatabase& db, std::string* error);

}  // namespace qvx::db
