#pragma once
// The SQL dialects the database layer writes: the one of the file database
// (SQLite) and the one of the database server (PostgreSQL). One syntax tree
// of a Jet text and one table definition from the dictionary are written out
// per dialect; nothing else of the layer depends on the dialect.
namespace qvx {

enum class SqlDialect { SQLite, PostgreSQL };

}  // namespace qvx
