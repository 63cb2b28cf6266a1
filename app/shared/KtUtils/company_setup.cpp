/*
 * Creates the database file of a new company and supplies the choices for it: countries, charts of
 * accounts and tax number formats. CreateCompanyFile builds the company in a scratch file beside
 * the target, from a chart's template or from empty tables, and puts it in place or hands it to
 * the server only when every step has succeeded. The steps share the user's choices in NewCompany,
 * and the first failure stops the rest. Countries and charts are read from the settings, which is
 * why CreateCompanyFromChart registers the shipped charts before it looks for one.
 */
#include "KtUtils/company_setup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "KtUtils/company_defaults.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/upgrade.h"
#include "db/db.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/intl.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// Data version of a newly created company.
constexpr LONG kNewCompanyVersion = 9;

// A missing setting comes back as an empty text, which callers take as the sign to use their own
// default.
std::string settingText(HWND mainWindow, const std::string& key, const std::string& name)
{
    std::string value;
    RegistryGetString(mainWindow, key.c_str(), name.c_str(), value, 1);
    return value;
}

LONG settingLong(HWND mainWindow, const std::string& key, const std::string& name)
{
    LONG value = 0;
    RegistryGetValue(mainWindow, key.c_str(), name.c_str(), &value, QVT_LONG, 1);
    return value;
}

// The company tables of the suite made in the scratch file.
bool createTables(HWND mainWindow, const std::string& scratch)
{
    for (const ListedTable& table : CompanyTables()) {
        qvx::RecordPtr record(CreateRecord(mainWindow, table.library, table.name.c_str()));
        if (!record) continue;  // listed, but not yet defined
        // Opening the record for writing makes its table in the file; the record closes again at
        // the end of each turn.
        if (!dbOpenRecordEx(record.get(), scratch.c_str(), kOpenReadWrite)) return false;
    }
    return true;
}

qvx::RecordPtr openIn(HWND mainWindow, const std::string& scratch, const char* table)
{
    return OpenInCompanyFile(mainWindow, scratch, table);
}

// Updates the row found by the key, else stores the record as a new row.
bool storeByKey(tagWUXRECORD* record, WORD key, const std::function<void(tagWUXRECORD*)>& fill)
{
    // The caller must have set the key field. A row that is found, for instance one from a
    // template, is loaded into the record, so fields that fill leaves alone keep their old values.
    const bool exists = dbFind(record, key);
    fill(record);
    return exists ? dbUpdate(record, key) != 0 : dbStore(record, key) != 0;
}

bool writeConstants(HWND mainWindow, const std::string& scratch, const tagWUXRECORD* constants, const NewCompany& c,
                    bool fromTemplate)
{
    qvx::RecordPtr konst = openIn(mainWindow, scratch, "*sFKonst");
    if (!konst) return false;
    qvx::SetLongField(konst.get(), k::FKonstID, kCompanyFileMark);
    return storeByKey(konst.get(), k::FKonstID, [&](tagWUXRECORD* r) {
        // Copying replaces the whole row, key included. The company mark and the values that
        // follow from the user's choices must therefore be set after it.
        CopyRecord(r, constants);
        qvx::SetLongField(r, k::FKonstID, kCompanyFileMark);
        // The fiscal year starts on the first of the month: start month 4 and first year 2024 give
        // 1 April 2024.
        tagKDATE start{1, static_cast<BYTE>(c.startMonth), static_cast<WORD>(c.firstYear)};
        SetFieldValue(r, k::FKonstAnfBuchJahr, &start);
        SetFieldValue(r, k::FKonstKontenrahmen, c.chart ? c.chart->name.c_str() : "");
        qvx::SetLongField(r, k::FKonstIstVersteuerung, c.cashBasis ? CashBasisMethod(c.country) : 0);
        qvx::SetLongField(r, k::FKonstFibuWaehrung, c.currency);
        qvx::SetLongField(r, k::FKonstLaendercode, c.country);
        qvx::SetLongField(r, k::FKonstVersion, kNewCompanyVersion);
        qvx::SetLongField(r, k::FKonstUpdate, 1);
        // A file made from the suite's own tables has the program's structure;
        // a template is upgraded when the company is first opened.
        qvx::SetLongField(r, k::FKonstTabUpdMPlatz, fromTemplate ? 0 : ProgramVersionNumber(mainWindow));
    });
}

bool writeOrderConstants(HWND mainWindow, const std::string& scratch, LONG currency)
{
    qvx::RecordPtr abf = openIn(mainWindow, scratch, "*sABFKons");
    if (!abf) return false;
    qvx::SetLongField(abf.get(), k::FKAbfKey, 0);
    return storeByKey(abf.get(), k::FKAbfKey, [&](tagWUXRECORD* r) {
        qvx::SetLongField(r, k::FKAbfKey, 0);
        // All three currency entries start with the company's own currency.
        for (int i = 0; i < 3; ++i) SetVectorFieldValue(r, k::FKAbfCurrencyIdx, i, &currency);
        qvx::SetLongField(r, k::FKAbfStatistikIdx, currency);
    });
}

bool writeInstallDate(HWND mainWindow, const std::string& scratch)
{
    tagKDATE installed{};
    // An unknown installation date is no failure; the company is then made without this row.
    if (!KtGetInstDate(mainWindow, &installed)) return true;
    qvx::RecordPtr dob = openIn(mainWindow, scratch, "*DOB");
    if (!dob) return false;
    qvx::SetLongField(dob.get(), k::DOBNr, 0);
    return storeByKey(dob.get(), k::DOBNr, [&](tagWUXRECORD* r) {
        qvx::SetLongField(r, k::DOBNr, 0);
        SetFieldValue(r, k::DOB, &installed);
    });
}

bool writeFirstYear(HWND mainWindow, const std::string& scratch, const NewCompany& c)
{
    qvx::RecordPtr header = openIn(mainWindow, scratch, "*bFibuHd");
    if (!header) return false;
    qvx::SetLongField(header.get(), k::FKopfBuchJahr, c.firstYear);
    // Only a year that is not marked as deleted stands in the way. A deleted one, as a template
    // may contain, is taken over by the store below.
    if (dbFind(header.get(), k::FKopfBuchJahr)) {
        DWORD deleted = 0;
        GetFieldValue(header.get(), k::FKopfIsDeleted, &deleted);
        if (!deleted) {
            DLLMsgBox(Instance(), kInfoBox, mainWindow, u::sBuJahrExistiert);
            return false;
        }
    }
    return storeByKey(header.get(), k::FKopfBuchJahr, [&](tagWUXRECORD* r) {
        // Empties what a deleted year left in the row, so that only the values set below are
        // stored.
        ClearRecord(r);
        qvx::SetLongField(r, k::FKopfBuchJahr, c.firstYear);
        qvx::SetLongField(r, k::FKopfIstVersteuerung, c.cashBasis ? CashBasisMethod(c.country) : 0);
        qvx::SetLongField(r, k::FKopfEUR, c.incomeSurplus ? 1 : 0);
        qvx::SetLongField(r, k::FKopfBuchWaehrung, c.currency);
    });
}

// A copy of the file in the folder "Backup" of the data folder, named with
// the time of the copy: true when made.
bool backUp(HWND mainWindow, const std::string& path)
{
    char data[260] = "";
    // Without a data folder there is no backup, and the caller then leaves the existing company
    // file as it is.
    if (!GetDataPath(mainWindow, data, sizeof data) || !data[0]) return false;
    const fs::path folder = fs::path(data) / "Backup";
    std::error_code ec;
    // The error code is not looked at here: if the folder could not be made, the copy below fails
    // and reports it.
    fs::create_directories(folder, ec);
    tagKDATE d{};
    tagKTIME t{};
    GetCurDate(&d);
    GetCurTime(&t);
    char stamp[40];
    // A copy of "firma.ktr" made on 5 March 2024 at 14:07:09 is named "firma_20240305-140709.ktr",
    // so backups made at different seconds do not collide.
    snprintf(stamp, sizeof stamp, "_%04u%02u%02u-%02u%02u%02u", unsigned(d.year), unsigned(d.month), unsigned(d.day),
             unsigned(t.hour), unsigned(t.minute), unsigned(t.second));
    const fs::path target = folder / (fs::path(path).stem().string() + stamp + ".ktr");
    return CopyFileEx(path.c_str(), target.string().c_str()) >= 0;
}

bool fillScratch(HWND mainWindow, const std::string& scratch, const tagWUXRECORD* constants, const NewCompany& c)
{
    // A chart always means that the scratch file began as a copy of its template.
    const bool fromTemplate = c.chart != nullptr;
    // The tables come first, because the steps after it open their records in them.
    if (!createTables(mainWindow, scratch)) return false;
    if (!writeConstants(mainWindow, scratch, constants, c, fromTemplate)) return false;
    if (!writeOrderConstants(mainWindow, scratch, c.currency)) return false;
    if (!writeInstallDate(mainWindow, scratch)) return false;
    // The national currency and the euro (the franc alone in Switzerland),
    // which every currency list of the company offers.
    if (!KtInitWaehrungsTabelle(mainWindow, c.country, scratch.c_str())) return false;
    if (!writeFirstYear(mainWindow, scratch, c)) return false;
    // What the applications need at once: their own steps.
    return WriteCompanyDefaults(mainWindow, scratch, c);
}

// The scratch file filled in one transaction: a commit per table would
// write the file through to the disk several hundred times. Inside a
// transaction of the caller the scratch file's commit would wait for the
// caller's, after the rename; there it is filled as before.
bool fillScratchAtOnce(HWND mainWindow, const std::string& scratch, const tagWUXRECORD* constants, const NewCompany& c)
{
    if (dbTransLevel(mainWindow) != 0) return fillScratch(mainWindow, scratch, constants, c);
    if (!dbBeginTrans(mainWindow)) return false;
    // Every failure inside the steps has to pass through the abort, or the transaction would stay
    // open for the caller.
    if (!fillScratch(mainWindow, scratch, constants, c)) {
        dbAbortTrans(mainWindow);
        return false;
    }
    // A commit that fails counts as a failed fill, so the file is not put in place.
    return dbEndTrans(mainWindow) != 0;
}

}  // namespace

void RemoveCompanyFile(const std::string& path)
{
    // The database's journal files and the lock file go together with the main file; left behind,
    // they could be taken for those of a later file of the same name.
    for (const char* suffix : {"", "-wal", "-shm", ".lck"}) DosDelete((path + suffix).c_str());
}

std::string NormaliseCompanyFileName(std::string_view path)
{
    const fs::path p{std::string(path)};
    std::string name = p.filename().string();
    // Only the last extension is cut; blanks then become underscores and remaining dots vanish.
    // "Neue Firma.v2.ktr" goes through "Neue Firma.v2" and "Neue_Firma.v2" to "Neue_Firmav2.ktr".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    name = std::string(qvx::trim(name));
    std::replace(name.begin(), name.end(), ' ', '_');
    name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
    const fs::path folder = p.parent_path();
    return (folder.empty() ? fs::path(name) : folder / name).string() + ".ktr";
}

std::string CompanyPathInDataFolder(HWND mainWindow, const std::string& path)
{
    fs::path p(path);
    // Only a bare file name is moved into the data folder; a path with a folder keeps it. The
    // setting "DataDir" goes before the folder the host names.
    if (!p.has_parent_path()) {
        std::string folder = settingText(mainWindow, "Directory", "DataDir");
        char data[260] = "";
        if (folder.empty() && GetDataPath(mainWindow, data, sizeof data)) folder = data;
        p = fs::path(folder) / p;
    }
    // The extension is added, not exchanged: "firma.txt" becomes "firma.txt.ktr".
    if (p.extension() != ".ktr") p += ".ktr";
    return p.string();
}

// Maps a state's number, 0 to 15, to the digit counts it allows and the texts that describe them.
// Any other number gives an empty list, which CheckTaxNumber reports as NoState.
std::vector<TaxNumberFormat> TaxNumberFormatsOf(LONG state)
{
    const TaxNumberFormat ten{10, u::sStNrFormat10}, eleven{11, u::sStNrFormat11};
    switch (state) {
    case 0:   // Baden-Württemberg
    case 4:   // Bremen
    case 5:   // Hamburg
    case 8:   // Niedersachsen
    case 10:  // Rheinland-Pfalz
    case 14:  // Schleswig-Holstein
        return {ten};
    case 1:   // Bayern
    case 3:   // Brandenburg
    case 7:   // Mecklenburg-Vorpommern
    case 11:  // Saarland
    case 12:  // Sachsen
    case 13:  // Sachsen-Anhalt
    case 15:  // Thüringen
        return {eleven};
    // With two entries either length is accepted, here 10 or 8 digits. Their order matters only
    // for the text shown to the user.
    case 2: return {ten, {8, u::sStNrFormatBerlin}};   // Berlin: the tax office's two digits came in later
    case 6: return {{11, u::sStNrFormatHessen}, ten};  // Hessen: a leading 0 came in later
    case 9: return {{11, u::sStNrFormatNrw}};          // Nordrhein-Westfalen
    default: return {};
    }
}

std::string TaxNumberFormatsText(LONG state)
{
    std::string text;
    // The joining word goes in front of every format but the first, so a single format stands
    // alone.
    for (const TaxNumberFormat& f : TaxNumberFormatsOf(state))
        text += (text.empty() ? "" : LoadText(u::sStNrFormatOder)) + LoadText(f.text);
    return text;
}

TaxNumberCheck CheckTaxNumber(LONG country, LONG state, std::string_view number)
{
    // Numbers of other countries are not checked, and an empty number passes even when no state
    // has been chosen.
    if (country != 49 || number.empty()) return TaxNumberCheck::Ok;
    const std::vector<TaxNumberFormat> formats = TaxNumberFormatsOf(state);
    if (formats.empty()) return TaxNumberCheck::NoState;
    // Digits in groups: a separator stands between two digits only.
    int digits = 0;
    // "12/345/67890" has 10 digits and passes for state 0. "12//34567890" fails at the first
    // slash, since its right neighbour is no digit; a separator at either end fails as well.
    for (std::size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            continue;
        }
        const bool between = i > 0 && i + 1 < number.size() &&
                             std::isdigit(static_cast<unsigned char>(number[i - 1])) &&
                             std::isdigit(static_cast<unsigned char>(number[i + 1]));
        if ((c != '/' && c != ' ') || !between) return TaxNumberCheck::Invalid;
    }
    // Only the count of digits is compared, so the places of the separators need not match the
    // format's text.
    for (const TaxNumberFormat& f : formats)
        if (digits == f.digits) return TaxNumberCheck::Ok;
    return TaxNumberCheck::Invalid;
}

bool CountryCharts::offersIncomeSurplus() const
{
    return std::any_of(charts.begin(), charts.end(), [](const ChartOfAccounts& c) { return c.incomeSurplus; });
}

// A chart serves either the balance sheet or the income surplus, so this is no mere opposite of
// offersIncomeSurplus: both can be true, and both are false without charts.
bool CountryCharts::offersBalanceSheet() const
{
    return std::any_of(charts.begin(), charts.end(), [](const ChartOfAccounts& c) { return !c.incomeSurplus; });
}

bool CountryCharts::offersCashBasis() const
{
    return std::any_of(charts.begin(), charts.end(), [](const ChartOfAccounts& c) { return c.cashBasis; });
}

CountryCharts ChartsOfCountry(HWND mainWindow, LONG country)
{
    CountryCharts result;
    const std::string key = CountryChartsKey(country);
    result.folder = settingText(mainWindow, key, "Directory");
    // Each character of "Kontenrahmen" stands for one chart and ends the names of its settings:
    // "ab" reads "Name a", "Datei a" and so on, then the same for b. The order of the characters
    // is the order of the charts.
    for (char id : settingText(mainWindow, key, "Kontenrahmen")) {
        const std::string suffix(1, id);
        ChartOfAccounts chart;
        chart.id = id;
        chart.name = settingText(mainWindow, key, "Name " + suffix);
        chart.file = settingText(mainWindow, key, "Datei " + suffix);
        chart.cashBasis = settingLong(mainWindow, key, "IstVersteuerung " + suffix) != 0;
        chart.incomeSurplus = settingLong(mainWindow, key, "EÜR " + suffix) != 0;
        chart.corporation = qvx::startsWithNoCase(settingText(mainWindow, key, "Rechtsform " + suffix), "Kapital");
        result.charts.push_back(std::move(chart));
    }
    return result;
}

std::vector<ChartOfAccounts> ChartsFor(const CountryCharts& country, bool cashBasis, bool incomeSurplus)
{
    std::vector<ChartOfAccounts> charts;
    // The two switches work differently. Cash basis only demands a chart that allows it and
    // excludes nothing when off, while income surplus must match exactly. Charts for corporations
    // are dropped when income surplus is wanted.
    for (const ChartOfAccounts& c : country.charts)
        if ((!cashBasis || c.cashBasis) && c.incomeSurplus == incomeSurplus && !(incomeSurplus && c.corporation))
            charts.push_back(c);
    return charts;
}

std::vector<Country> SetupCountries(HWND mainWindow)
{
    std::vector<Country> countries;
    std::string codes = settingText(mainWindow, kChartsKey, "Laender");
    if (codes.empty()) codes = "49 43 41";
    LONG code = 0;
    // Ends the number read so far. A code of 0 is ignored, so several separators in a row add no
    // country, and the reset lets the next number start afresh.
    auto flush = [&] {
        if (code <= 0) return;
        std::string name = code == kOesterreich ? "Österreich"
                                                : settingText(mainWindow, kChartsKey, std::to_string(code));
        // A country without a name in the settings gets a built-in one, or its code as text, so no
        // entry is ever blank.
        if (name.empty()) name = code == 49 ? "Deutschland" : code == kSchweiz ? "Schweiz" : std::to_string(code);
        countries.push_back({code, name});
        code = 0;
    };
    // In "49 43 41" the digits 4 and 9 build 49, and the blank passes it on.
    for (char ch : codes) {
        if (std::isdigit(static_cast<unsigned char>(ch)))
            code = code * 10 + (ch - '0');
        else
            flush();
    }
    // The last number has no separator after it and would be lost without this call.
    flush();
    return countries;
}

LONG DefaultCountry(HWND mainWindow)
{
    LONG country = 0;
    // The country in the settings wins if it is above 0, then the system's; 49 is the last resort.
    if (RegistryGetValue(mainWindow, "Profile", "Country", &country, QVT_LONG, 0) && country > 0) return country;
    const tagINTL* intl = GetIntl();
    country = intl && intl->iCountry > 0 ? intl->iCountry : 49;
    return country > 100 ? country / 10 : country;
}

bool CreateCompanyFile(HWND mainWindow, const tagWUXRECORD* constants, const NewCompany& c, bool askOverwrite)
{
    MouseWait();
    // Its destructor brings the normal cursor back on every way out, the early returns included.
    struct Cursor {
        ~Cursor() { MouseNormal(); }
    } cursor;
    const std::string target = CompanyPathInDataFolder(mainWindow, c.path);
    std::string templ;
    if (c.chart) {
        templ =
            (fs::path(c.chart->file.empty() || c.chartFolder.empty() ? "" : c.chartFolder) / c.chart->file).string();
        // The template is checked before anything is created, so a missing one leaves no scratch
        // file behind.
        if (c.chart->file.empty() || c.chartFolder.empty() || !FileExist(templ.c_str())) {
            DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow, u::sVorlageFehlt, c.chartFolder.c_str());
            return false;
        }
    }
    // Remembered for later: an existing file is backed up even when askOverwrite is false and the
    // user was not asked.
    const bool overwrite = FileExist(target.c_str()) != 0;
    if (overwrite && askOverwrite &&
        DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION, mainWindow, u::sDateiUeberschreiben, target.c_str()) != IDYES)
        return false;

    // Lying beside the target, the scratch file can be renamed into place without crossing to
    // another volume.
    const std::string scratch = qvx::CreateFileBeside(target);
    bool ok = !scratch.empty();
    if (ok && c.chart) ok = CopyFileEx(templ.c_str(), scratch.c_str()) >= 0;
    // The records close before the file is renamed, so that the database
    // has folded its journal into the file.
    if (ok) ok = fillScratchAtOnce(mainWindow, scratch, constants, c);
    // If the backup fails, ok turns false and the existing company file is not replaced.
    if (ok && overwrite) ok = backUp(mainWindow, target);
    std::string serverFailure;
    if (ok && c.server) {
        ok = qvx::dbCreateServerMandant(mainWindow, target.c_str(), *c.server, scratch.c_str());
        // The database's message is fetched at once, before the clean-up can change it.
        if (!ok) serverFailure = dbErrorMessage(mainWindow);
    } else if (ok) {
        std::error_code ec;
        // Until this step the target is untouched; the rename then replaces an existing file in
        // one go.
        fs::rename(scratch, target, ec);
        ok = !ec;
    }
    // Runs after success and failure alike. After a rename only side files can remain under the
    // scratch name; after a server creation the scratch file itself goes too.
    if (!scratch.empty()) RemoveCompanyFile(scratch);
    // Should the database give no message, ok is still false and the general one below appears
    // instead.
    if (!serverFailure.empty()) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow, u::sServerMandantNichtAngelegt,
                  serverFailure.c_str());
        return false;
    }
    if (!ok) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, mainWindow, u::sMandantNichtAngelegt, target.c_str());
        return false;
    }
    const LONG yes = 1;
    // Reached only once the company exists; the result of this write does not affect the return
    // value.
    RegistrySetValue(mainWindow, "Globals\\Zavi", "FibuBelegNrAuto", &yes, QVT_LONG, 1);
    return true;
}

bool CreateCompanyFromChart(HWND mainWindow, const ChartCompany& company)
{
    RegisterShippedCharts(mainWindow);
    const CountryCharts charts = ChartsOfCountry(mainWindow, company.country);
    const auto chart = std::find_if(charts.charts.begin(), charts.charts.end(),
                                    [&](const ChartOfAccounts& c) { return c.name == company.chart; });
    // The chart's name must match exactly, upper and lower case included. An unknown name gives
    // false without a message.
    if (chart == charts.charts.end()) return false;
    // This record is never opened on a file; it only carries the two names into writeConstants,
    // which copies it.
    qvx::RecordPtr constants(CreateRecord(mainWindow, nullptr, "*sFKonst"));
    if (!constants) return false;
    SetFieldValue(constants.get(), k::FKonstKurzbez, company.shortName.c_str());
    SetFieldValue(constants.get(), k::FKonstName1, company.name.c_str());
    NewCompany c;
    c.path = company.path;
    c.country = company.country;
    // Currency 0 is the national one, so a Swiss company books in francs and any other in euro.
    c.currency = company.country == kSchweiz ? 0 : kEuro;
    c.firstYear = company.firstYear;
    c.incomeSurplus = chart->incomeSurplus;
    // Points into the local chart list, which must therefore live until CreateCompanyFile has
    // returned.
    c.chart = &*chart;
    c.chartFolder = charts.folder;
    // An existing file at the path is replaced without a question, though only after its backup.
    return CreateCompanyFile(mainWindow, constants.get(), c, false);
}

}  // namespace ktutils
