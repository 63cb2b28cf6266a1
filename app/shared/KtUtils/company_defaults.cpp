/*
 * Keeps a table of named steps that registration objects fill, runs them over a new company file
 * in the order of their names until one refuses, and opens that file's records for them.
 */
#include "KtUtils/company_defaults.h"

#include <map>

#include "KtUtils/context.h"
#include "db/db.h"
#include "wux/wux.h"

namespace ktutils {

namespace {

std::map<std::string, CompanyDefaultsProc>& steps()
{
    // Built at the first call, so registrations in other sources find it whatever the order of
    // static initialisation.
    static std::map<std::string, CompanyDefaultsProc> registered;
    return registered;
}

}  // namespace

CompanyDefaultsRegistration::CompanyDefaultsRegistration(const char* name, CompanyDefaultsProc step)
{
    // A second registration under the same name replaces the first.
    steps()[name] = step;
}

bool WriteCompanyDefaults(HWND mainWindow, const std::string& file, const NewCompany& company)
{
    for (const auto& [name, step] : steps())
        if (!step(mainWindow, file, company)) return false;
    return true;
}

qvx::RecordPtr OpenInCompanyFile(HWND mainWindow, const std::string& file, const char* table, HINSTANCE library)
{
    qvx::RecordPtr record(CreateRecord(mainWindow, library, table));
    if (record && !dbOpenRecordEx(record.get(), file.c_str(), kOpenReadWrite)) record.reset();
    return record;
}

}  // namespace ktutils
