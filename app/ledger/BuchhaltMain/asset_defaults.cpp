// The fixed assets' defaults of a new company: the asset accounts of the
// ledger constants and the asset groups, by the shipped chart the company
// is made from.
#include "BuchhaltMain/asset_defaults.h"

#include <filesystem>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/company_defaults.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace buchhaltmain {

namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

// Accounts are written as stored: "S" and the chart's number filled to six
// digits ("4830" is "S483000").
struct GroupDefault {
    LONG number;
    const char* name;
    const char* asset;         // balance-sheet account of the group's assets
    const char* depreciation;  // their depreciation expense
};

struct ChartDefaults {
    std::vector<const char*> templates;  // the company templates of the charts served
    const char* accrual;                 // depreciation during the year (empty: none fits)
    const char* special;                 // special depreciation
    const char* loss;                    // loss on disposal
    const char* gain;                    // gain on disposal
    std::vector<GroupDefault> groups;
};

// The wizard puts a low-value asset into the group named "GwG".
const ChartDefaults kCharts[] = {
    {{"SKR03.ktr", "SKR03KAP.ktr"},
     "S483000",
     "S483000",
     "S232000",
     "S270000",
     {{1, "Maschinen", "S021000", "S483000"},
      {2, "Fahrzeuge", "S032000", "S483000"},
      {3, "Geschäftsausstattung", "S041000", "S483000"},
      {4, "Büroeinrichtung", "S042000", "S483000"},
      {5, "EDV-Software", "S002700", "S482200"},
      {6, "GwG", "S048000", "S486000"},
      {7, "Sammelposten", "S048500", "S486000"}}},
    {{"SKR04.ktr", "SKR04KAP.ktr"},
     "S622000",
     "S622000",
     "S690000",
     "S483000",
     {{1, "Maschinen", "S044000", "S622000"},
      {2, "Fahrzeuge", "S052000", "S622000"},
      {3, "Geschäftsausstattung", "S069000", "S622000"},
      {4, "Büroeinrichtung", "S065000", "S622000"},
      {5, "EDV-Software", "S013500", "S620000"},
      {6, "GwG", "S067000", "S626200"},
      {7, "Sammelposten", "S067500", "S626200"}}},
    // Income-surplus charts have no account of the accruals' kind.
    {{"FREIDE.ktr"},
     "",
     "S483000",
     "S483000",
     "S880000",
     {{2, "Fahrzeuge", "S032000", "S483000"},
      {4, "Büroeinrichtung", "S042000", "S483000"},
      {5, "EDV-Software", "S002700", "S482200"},
      {6, "GwG", "S048000", "S485500"},
      {7, "Sammelposten", "S048500", "S485500"}}},
    {{"RLG.ktr"},
     "S700000",
     "S700000",
     "S782000",
     "S480000",
     {{1, "Maschinen", "S040000", "S700000"},
      {2, "Fahrzeuge", "S063000", "S700000"},
      {3, "Geschäftsausstattung", "S060000", "S700000"},
      {4, "Büromaschinen, EDV", "S062000", "S700000"},
      {5, "EDV-Software", "S015000", "S701000"},
      {6, "GwG", "S066000", "S700000"}}},
    {{"FREIAT.ktr"},
     "",
     "S700000",
     "S700000",
     "S480000",
     {{2, "Fahrzeuge", "S063000", "S700000"},
      {3, "Geschäftsausstattung", "S060000", "S700000"},
      {4, "Büromaschinen, EDV", "S062000", "S700000"},
      {5, "EDV-Software", "S015000", "S700000"},
      {6, "GwG", "S066000", "S700000"}}},
    // Swiss law knows no low-value assets.
    {{"KMU.ktr", "KMUAG.ktr"},
     "S680000",
     "S680000",
     "S850000",
     "S851000",
     {{1, "Maschinen, Apparate", "S150000", "S680000"},
      {2, "Fahrzeuge", "S153000", "S680000"},
      {3, "Mobiliar, Einrichtung", "S151000", "S680000"},
      {4, "Informatik", "S152000", "S680000"}}},
};

// The memo value a fully depreciated asset keeps and the limit of a
// low-value asset, in the country's ledger currency.
struct CountryValues {
    Currency memo, lowValueLimit;
};

CountryValues countryValues(LONG country)
{
    switch (country) {
    case ktutils::kOesterreich: return {Currency(1), Currency(1000)};
    case ktutils::kSchweiz: return {Currency(1), Currency()};
    default: return {Currency(1), Currency(800)};
    }
}

const ChartDefaults* chartDefaults(const ktutils::NewCompany& company)
{
    if (!company.chart) return nullptr;
    const std::string file = std::filesystem::path(company.chart->file).filename().string();
    for (const ChartDefaults& c : kCharts)
        for (const char* name : c.templates)
            if (qvx::equalNoCaseAscii(file, name)) return &c;
    return nullptr;
}

// The account when the file's chart holds it with the kind, else empty.
std::string accountOfKind(tagWUXRECORD* accounts, const char* account, char kind)
{
    if (!account || !*account) return {};
    SetFieldValue(accounts, k::SachKtoNummer, account);
    if (!dbFind(accounts, k::SachKtoNummer) || qvx::CharField(accounts, k::SachKtoKontenArt) != kind) return {};
    return account;
}

bool writeConstants(HWND mainWindow, const std::string& file, const ktutils::NewCompany& company,
                    const ChartDefaults* chart, tagWUXRECORD* accounts)
{
    qvx::RecordPtr constants = ktutils::OpenInCompanyFile(mainWindow, file, "$sFibuK", ktfibu::Instance());
    if (!constants) return false;
    const bool exists = dbGetFirst(constants.get(), f::FKFibuMandantenNr) != FALSE;
    if (!exists) ClearRecord(constants.get());
    const CountryValues values = countryValues(company.country);
    qvx::SetMoneyField(constants.get(), f::FKAnbuRem, values.memo);
    qvx::SetMoneyField(constants.get(), f::FKAnbuGwG, values.lowValueLimit);
    // Monthly accruals can be switched off later, never on again.
    qvx::SetLongField(constants.get(), f::FKAnbuAbgr, 1);
    if (chart) {
        SetFieldValue(constants.get(), f::AbgrKto, accountOfKind(accounts, chart->accrual, 'A').c_str());
        SetFieldValue(constants.get(), f::SAfAKto, accountOfKind(accounts, chart->special, 'A').c_str());
        SetFieldValue(constants.get(), f::AufwKto, accountOfKind(accounts, chart->loss, 'A').c_str());
        SetFieldValue(constants.get(), f::ErtrKto, accountOfKind(accounts, chart->gain, 'E').c_str());
    }
    return (exists ? dbUpdate(constants.get(), f::FKFibuMandantenNr)
                   : dbStore(constants.get(), f::FKFibuMandantenNr)) != FALSE;
}

bool writeGroups(HWND mainWindow, const std::string& file, const ChartDefaults& chart, tagWUXRECORD* accounts)
{
    qvx::RecordPtr groups = ktutils::OpenInCompanyFile(mainWindow, file, "*sSchlbez");
    if (!groups) return false;
    for (const GroupDefault& g : chart.groups) {
        const std::string asset = accountOfKind(accounts, g.asset, 'B');
        const std::string expense = accountOfKind(accounts, g.depreciation, 'A');
        if (asset.empty() || expense.empty()) continue;
        const auto key = [&] {
            ClearRecord(groups.get());
            qvx::SetLongField(groups.get(), k::SchlbezTyp, ktmain2::kAnlagenGruppen);
            qvx::SetLongField(groups.get(), k::SchlbezNr, g.number);
        };
        key();
        if (dbFind(groups.get(), k::SchlbezTypNr)) continue;
        key();
        SetFieldValue(groups.get(), k::SchlbezBez, g.name);
        SetFieldValue(groups.get(), k::SchlbezSammelKonto, asset.c_str());
        SetFieldValue(groups.get(), k::SchlbezSammelKonto2, expense.c_str());
        if (!dbStore(groups.get(), k::SchlbezTypNr)) return false;
    }
    return true;
}

}  // namespace

bool WriteAssetDefaults(HWND mainWindow, const std::string& file, const ktutils::NewCompany& company)
{
    const ChartDefaults* chart = chartDefaults(company);
    qvx::RecordPtr accounts = ktutils::OpenInCompanyFile(mainWindow, file, "*sSachKto");
    if (!accounts) return false;
    return writeConstants(mainWindow, file, company, chart, accounts.get()) &&
           (!chart || writeGroups(mainWindow, file, *chart, accounts.get()));
}

namespace {
const ktutils::CompanyDefaultsRegistration kAssetDefaults("anlagen", WriteAssetDefaults);
}

}  // namespace buchhaltmain
