#pragma once
// The rules of a new company and its constants, apart from the dialogs that
// ask for them: the company file name, the German tax-number formats, the
// charts of accounts configured per country, and the creation of the
// company file itself.
//
// A company file is made as a scratch file beside its target (the chosen
// chart's template, else an empty database with the suite's company
// tables), filled in one transaction with the constants, the currency list
// of the country and the first fiscal-year header, and renamed over the
// target only when everything was written: a failed creation leaves no file
// behind, and a file that is replaced is first copied into the folder
// "Backup" of the data folder. A company on a database server is made the
// same way and then moved into the server database, which must be empty;
// the target is the file that names it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktutils {

// The file name of a new company: in the name part only, the extension is
// dropped (from its last "."), blanks at both ends trimmed, inner blanks
// replaced by "_" and the remaining points removed; ".ktr" is appended. The
// folder stays as given. "Meine Firma.Test.alt" gives "Meine_FirmaTest.ktr".
std::string NormaliseCompanyFileName(std::string_view path);
// A name without folder goes into the folder "DataDir" of the settings key
// "Directory", else into the data folder; ".ktr" is added when missing.
std::string CompanyPathInDataFolder(HWND mainWindow, const std::string& path);
// Deletes a company file with what SQLite and the lock left beside it.
void RemoveCompanyFile(const std::string& path);

// German tax numbers (country 49) by federal state (index of
// FKonstBundeslandD): each state's format today and the formats it used
// before (Berlin's eight and Hesse's ten digits), any of which a company may
// still hold.
struct TaxNumberFormat {
    int digits = 0;    // F + B + U digits (the check digit P among U)
    UINT text = 0;     // string with the format text ("FFBBBUUUUP")
};
// Today's format first; empty for an index outside 0 to 15.
std::vector<TaxNumberFormat> TaxNumberFormatsOf(LONG state);
// The state's format texts for a message, "FFBBBUUUUP oder BBBUUUUP".
std::string TaxNumberFormatsText(LONG state);
enum class TaxNumberCheck { Ok, NoState, Invalid };
// Digits, as many as one of the state's formats holds; the groups may be
// parted by "/" or blanks as the number is written ("27/123/45678"). The
// number is taken as typed. An empty number and countries other than 49 are
// always Ok.
TaxNumberCheck CheckTaxNumber(LONG country, LONG state, std::string_view number);

// A chart of accounts of the settings "Kontenrahmen\<country>".
struct ChartOfAccounts {
    char id = 0;
    std::string name;
    std::string file;            // template database in the folder of the country key
    bool cashBasis = false;      // "IstVersteuerung <id>" nonzero
    bool incomeSurplus = false;  // "EÜR <id>" nonzero
    bool corporation = false;    // "Rechtsform <id>" names a corporation ("Kapitalgesellschaft")
};
struct CountryCharts {
    std::string folder;  // "Directory" of the country key
    std::vector<ChartOfAccounts> charts;
    bool offersIncomeSurplus() const;
    bool offersBalanceSheet() const;
    bool offersCashBasis() const;
};
CountryCharts ChartsOfCountry(HWND mainWindow, LONG country);
// The charts a choice may use: with cash basis only those that allow it;
// income-surplus charts for income-surplus accounting, the others else. A
// chart made for corporations is never one for income-surplus accounting:
// a corporation keeps books.
std::vector<ChartOfAccounts> ChartsFor(const CountryCharts& country, bool cashBasis, bool incomeSurplus);

// Countries offered by the set-up: the settings' "Kontenrahmen\Laender",
// else Germany, Austria and Switzerland; each with its name.
struct Country {
    LONG code = 0;
    std::string name;
};
std::vector<Country> SetupCountries(HWND mainWindow);
// The country a new company starts with: the user option "Country" of the
// key "Profile", else the regional setting's country (codes above 100, such
// as 490, divided by 10).
LONG DefaultCountry(HWND mainWindow);

// What the set-up wizard chose besides the constants on its pages.
struct NewCompany {
    std::string path;  // the company file (completed by CompanyPathInDataFolder)
    LONG country = 49;
    LONG currency = 1;  // 0 national, 1 euro
    LONG firstYear = 0;
    LONG startMonth = 1;
    bool cashBasis = false;  // taxation of the first year
    bool incomeSurplus = false;
    const ChartOfAccounts* chart = nullptr;  // none while the country has no charts
    std::string chartFolder;
    // The data on a database server: path is then the small company file
    // that names it.
    std::optional<qvx::DbServerName> server;
};

// Creates the company file from the constants record (the wizard's pages
// read into a *sFKonst record) and the choices; true when the file exists
// complete. Every refusal and failure is shown (9377, 9321, the overwrite
// question 9320 when askOverwrite).
bool CreateCompanyFile(HWND mainWindow, const tagWUXRECORD* constants, const NewCompany& company, bool askOverwrite);

// A company made from a chart of the data folder's catalogue without the
// wizard's pages (the sample company, scripted set-ups): accrual taxation,
// the fiscal year from January, the euro (francs in Switzerland); the chart
// found by its name among the charts of the country.
struct ChartCompany {
    std::string path;
    std::string shortName;
    std::string name;
    LONG country = 49;
    std::string chart;
    LONG firstYear = 0;
};
// Registers the shipped charts and creates the file as the wizard does (an
// existing file is replaced); false after the set-up's message, or without
// one when the country has no chart of that name.
bool CreateCompanyFromChart(HWND mainWindow, const ChartCompany& company);

}  // namespace ktutils
