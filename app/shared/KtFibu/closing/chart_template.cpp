#include "KtFibu/closing/chart_template.h"

#include <filesystem>

#include "KtFibu/postings/charts_of_accounts.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "utils/files.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu {

std::string ChartTemplateFile(HWND mainWindow, char chart, std::string* shown)
{
    const ktutils::CountryCharts country = ktutils::ChartsOfCountry(mainWindow, KtGetLand(mainWindow));
    std::string file;
    for (const ktutils::ChartOfAccounts& c : country.charts)
        if (c.id == chart) file = c.file;
    const std::string path = (std::filesystem::path(country.folder) / file).string();
    if (shown) *shown = path;
    if (country.folder.empty() || !IsPlainFileName(file)) return "";
    return path;
}

bool ReplaceFromTemplate(HWND mainWindow, const std::string& templateFile, HINSTANCE library, const char* table)
{
    qvx::RecordPtr target(dbCreateOpenRecord(mainWindow, library, table, ktutils::kOpenReadWrite));
    qvx::RecordPtr source(CreateRecord(mainWindow, library, table));
    if (!target || !source || !dbOpenRecordEx(source.get(), templateFile.c_str(), ktutils::kOpenRead)) return false;
    if (!dbReset(target.get())) return false;
    for (BOOL more = dbGetFirst(source.get(), 0); more; more = dbGetNext(source.get(), 0)) {
        ClearRecord(target.get());
        CopyRecordFields(target.get(), source.get());
        if (!dbStore(target.get(), 0)) return false;
    }
    return true;
}

}  // namespace ktfibu
