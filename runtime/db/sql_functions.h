#pragma once
// The collation and the functions that translated Jet texts call (jet_like,
// jet_first, jet_year, ...), registered on every connection.
#include <string>

struct sqlite3;

namespace qvx::db {

// False (with the reason) when SQLite refuses a registration.
bool registerSqlFunctions(sqlite3* db, std::string& error);

// Jet's Format for a number or a day number: the named formats
// "Short Date", "Fixed", "Standard", "General Number", date patterns of
// d/dd/m/mm/mmm/mmmm/yy/yyyy, and number patterns of 0 # , . (written with
// German separators). Empty text for a pattern it cannot read.
std::string jetFormat(double value, bool integral, const std::string& pattern);

}  // namespace qvx::db
