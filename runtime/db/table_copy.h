#pragma once
// Copies a database's tables from one backend to another (a company file to
// a server database and back): every table, the layer's own too, with its
// columns, its indexes (unique ones stay unique) and its rows, rowids kept,
// so that a company moves between the backends without loss. Views are not
// copied. Column types become the target's for the kind of value they hold
// (whole number, real, binary, text with the collation of text keys).
// Internal to runtime/db; throws DbError.
#include "db/backend.h"

namespace qvx::db {

// Creates every table of `from` in `to` (which holds none of those names)
// and copies its rows; the server's rowids continue after the highest copied.
// Runs inside the transactions the caller holds on both.
void copyTables(SqlBackend& from, SqlBackend& to);

// Whether the database holds any table (the layer's own too).
bool holdsTables(SqlBackend& c);

// Drops every table of the database (the layer's own too); on the server
// views on them go with them.
void dropTables(SqlBackend& c);

}  // namespace qvx::db
