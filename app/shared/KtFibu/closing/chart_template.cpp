/*
 * Finds the company file that serves as template for a chart of accounts and copies rows of its
 * tables into the current company. LocateCompanyTemplate settles on a chart id, ChartTemplateFile
 * turns the id into a path, and the copy functions take such a path as templateFile. They work
 * with two records of the same table, one opened on the company for writing and one opened on the
 * template file for reading. No transaction is opened here, so a caller that must undo a
 * half-finished copy has to bring its own.
 */
#include "KtFibu/closing/chart_template.h"

#include <filesystem>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/module_instance.h"

#include "KtFibu/postings/charts_of_accounts.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {
// The lower number is where the search in the template starts; the upper one limits only the
// number a row receives when nextFree is set.
constexpr LONG kFirstTemplateBookingType = 1000;
constexpr LONG kLastTemplateBookingType = 9000;
}  // namespace

std::string ChartTemplateFile(HWND mainWindow, char chart, std::string* shown)
{
    const ktutils::CountryCharts country = ktutils::ChartsOfCountry(mainWindow, KtGetLand(mainWindow));
    std::string file;
    for (const ktutils::ChartOfAccounts& c : country.charts)
        if (c.id == chart) file = c.file;
    const std::string path = (std::filesystem::path(country.folder) / file).string();
    if (shown) *shown = path;
    // Without a folder the path would be relative and resolve against the current directory, so it
    // is refused although `shown` has already received it.
    if (country.folder.empty() || !IsPlainFileName(file)) return "";
    return path;
}

namespace {

bool copyRows(HWND mainWindow, const std::string& templateFile, HINSTANCE library, const char* table, bool replace)
{
    qvx::RecordPtr target(dbCreateOpenRecord(mainWindow, library, table, ktutils::kOpenReadWrite));
    qvx::RecordPtr source(CreateRecord(mainWindow, library, table));
    if (!target || !source || !dbOpenRecordEx(source.get(), templateFile.c_str(), ktutils::kOpenRead)) return false;
    // The table is emptied only after both records are open, so a template that cannot be opened
    // leaves the company's rows untouched.
    if (replace && !dbReset(target.get())) return false;
    for (BOOL more = dbGetFirst(source.get(), 0); more; more = dbGetNext(source.get(), 0)) {
        ClearRecord(target.get());
        CopyRecordFields(target.get(), source.get());
        if (!dbStore(target.get(), 0) && replace) return false;
    }
    return true;
}

// The default chart of the country for the first year's accounting.
std::string defaultChart(LONG country, bool cashBasis)
{
    // The result is compared for equality with the registered chart names, so the spelling must
    // match them exactly. An empty result means that the country has no default.
    switch (country) {
    case 41: return "Kontenplan für KMU (Personengesellschaften)";
    case 43: return cashBasis ? "Kontenrahmen für Freiberufler" : "RLG-Kontenrahmen (Stat. wahlweise)";
    case 49:
        return cashBasis ? "Kontenrahmen für Freiberufler" : "SKR03 für Personengesellschaften und Einzelunternehmen";
    default: return "";
    }
}

}  // namespace

bool ReplaceFromTemplate(HWND mainWindow, const std::string& templateFile, HINSTANCE library, const char* table)
{
    return copyRows(mainWindow, templateFile, library, table, true);
}

bool AppendFromTemplate(HWND mainWindow, const std::string& templateFile, HINSTANCE library, const char* table)
{
    return copyRows(mainWindow, templateFile, library, table, false);
}

std::string LocateCompanyTemplate(HWND mainWindow)
{
    tagWUXRECORD* constants = nullptr;
    const std::string own = KtGetFKonst(mainWindow, &constants, FALSE)
                                ? qvx::TextField(constants, k::FKonstKontenrahmen)
                                : "";
    // The zeros matter: TestFirstBJ leaves all three untouched when the first year is missing or
    // deleted, and FibuGetInfo is then asked about year 0.
    LONG firstYear = 0, closed = 0, printed = 0, cashBasis = 0;
    TestFirstBJ(mainWindow, &firstYear, &closed, &printed);
    FibuGetInfo(mainWindow, firstYear, ktutils::kInfoIncomeSurplus, &cashBasis);
    const std::string fallback = defaultChart(KtGetLand(mainWindow), cashBasis != 0);
    char chosen = 0;
    for (const ktutils::ChartOfAccounts& c : ktutils::ChartsOfCountry(mainWindow, KtGetLand(mainWindow)).charts) {
        // The company's own chart ends the search, while a fallback match is only remembered. An
        // own chart listed after the fallback therefore still wins.
        if (!own.empty() && c.name == own) {
            chosen = c.id;
            break;
        }
        if (!fallback.empty() && c.name == fallback) chosen = c.id;
    }
    std::string shown;
    const std::string file = chosen ? ChartTemplateFile(mainWindow, chosen, &shown) : "";
    if (!file.empty() && FileExist(file.c_str())) return file;
    MouseNormal();
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sMandantenvorlageFehlt, shown.c_str());
    return "";
}

void CopyTemplateBookingTypes(HWND mainWindow, const std::string& templateFile, bool nextFree)
{
    qvx::RecordPtr target(dbCreateOpenRecord(mainWindow, Instance(), "$sBuchArt", ktutils::kOpenReadWrite));
    qvx::RecordPtr taken(dbCreateOpenRecord(mainWindow, Instance(), "$sBuchArt", ktutils::kOpenRead));
    qvx::RecordPtr source(CreateRecord(mainWindow, Instance(), "$sBuchArt"));
    if (!target || !taken || !source || !dbOpenRecordEx(source.get(), templateFile.c_str(), ktutils::kOpenRead)) return;
    qvx::SetLongField(source.get(), f::BuchArtNr, kFirstTemplateBookingType);
    for (BOOL more = dbFindGreaterEq(source.get(), f::BuchArtNr); more; more = dbGetNext(source.get(), f::BuchArtNr)) {
        LONG number = qvx::LongField(source.get(), f::BuchArtNr);
        if (nextFree) {
            // Counts up until the key is free: with 1000 and 1001 taken, template row 1000 is
            // stored as 1002. The separate record `taken` does the probing, so target is not moved
            // by it.
            for (qvx::SetLongField(taken.get(), f::BuchArtNr, number); dbKeyFind(taken.get(), f::BuchArtNr);
                 qvx::SetLongField(taken.get(), f::BuchArtNr, ++number)) {
            }
            // Ending here loses no row. The template is read in ascending order, so if everything
            // from this row's number to 9000 is taken, later rows find nothing free either.
            if (number > kLastTemplateBookingType) return;
        }
        ClearRecord(target.get());
        CopyRecordFields(target.get(), source.get());
        // Has to follow CopyRecordFields, which brings along the template's own number.
        qvx::SetLongField(target.get(), f::BuchArtNr, number);
        if (!dbStore(target.get(), f::BuchArtNr) && nextFree) return;
    }
}

}  // namespace ktfibu
