#include "db/queries.h"

namespace qvx {
namespace {

// Filled by the initializers of the queries files, before main: a function
// local keeps it independent of the order in which files are initialized.
std::vector<SqlQuery>& queryRegistry()
{
    static std::vector<SqlQuery> queries;
    return queries;
}

}  // namespace

bool RegisterSqlQuery(const SqlQuery& query)
{
    queryRegistry().push_back(query);
    return true;
}

std::vector<SqlQuery> RegisteredSqlQueries(std::string_view module)
{
    std::vector<SqlQuery> out;
    for (const SqlQuery& q : queryRegistry())
        if (module.empty() || module == q.module) out.push_back(q);
    return out;
}

}  // namespace qvx
