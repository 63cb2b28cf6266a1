#pragma once
// Named SQL texts. Every SQL text of a module's subsystem is one constant of
// that subsystem's queries file, written with KONTORA_SQL in a namespace
// that names the module:
//
//   namespace ktutils::sql {
//   inline constexpr char kModule[] = "KtUtils";
//   KONTORA_SQL(kTeilnehmerNachName, "SELECT TlnNr FROM sTln WHERE TlnName = ?");
//   }
//
// The texts are in the Jet dialect of dbOpenQuerySQL, dbCommandSQL and
// dbGetNumberFromSQL, and every value from outside is a `?` parameter bound
// at the call, never text pasted into the query. A query converts to the
// const char* those calls take. Each constant also enters a registry when
// the program starts, so that the module's tests translate and prepare every
// text on a company made from the module's dictionary (dbCheckSQL): a wrong
// table or column name fails the tests, not the user.
#include <string_view>
#include <vector>

namespace qvx {

struct SqlQuery {
    const char* module = "";
    const char* name = "";
    const char* text = "";

    constexpr operator const char*() const { return text; }
};

// Enters the query in the registry; returns true.
bool RegisterSqlQuery(const SqlQuery& query);
// The registered queries of a module (all when module is empty), in the
// order they were registered.
std::vector<SqlQuery> RegisteredSqlQueries(std::string_view module = {});

}  // namespace qvx

// The query itself is a constant, set before any code runs, so that tables
// of queries at namespace scope in other files read its text whatever the
// order in which the files' initializers run; only its registration runs
// as an initializer.
#define KONTORA_SQL(name, text)                                  \
    inline constexpr ::qvx::SqlQuery name{kModule, #name, text}; \
    inline const bool name##Registered = ::qvx::RegisterSqlQuery(name)
