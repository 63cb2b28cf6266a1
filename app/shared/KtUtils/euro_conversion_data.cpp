// The master data and statistics of the company converted to the euro:
// person accounts with their suppliers' prices, house banks, the
// order-processing constants, articles, price lists and the statistics
// tables. Fields are named by their dictionary names, so that a table or
// field the suite's dictionary does not hold is passed over.
#include <set>

#include "KtUtils/context.h"
#include "KtUtils/euro_conversion.h"
#include "KtUtils/euro_conversion_run.h"
#include "db/db.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/record.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// Price groups of articles and of the order-processing constants.
constexpr int kPriceGroups = 3;
// Key type of the price lists in the key descriptions.
constexpr LONG kPriceListType = 20;

WORD idOf(const tagWUXRECORD* record, const char* name)
{
    const int index = record->def->fieldIndexByName(name);
    return index < 0 ? 0 : record->def->fields()[static_cast<std::size_t>(index)].id;
}

// The money fields of the row named, each converted when the table has it.
void convertNamed(tagWUXRECORD* record, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (const WORD id = idOf(record, name)) EuroConvertField(record, id);
}

// A statistics table: every listed amount of every row.
struct StatisticsTable {
    const char* table;
    UINT status;
    std::initializer_list<const char*> amounts;
    const char* currencyIndex;  // set to the euro, or null
};

const StatisticsTable kStatistics[] = {
    {"*ArtStat", u::sEuroStArtStat, {"ArtStatUmsatz", "ArtStatRohErloes", "ArtStatDBR", "ArtStatProvision"}, nullptr},
    {"*artbeweg", u::sEuroStArtBeweg, {"ArtBewegBetrag"}, nullptr},
    {"*ABFProj",
     u::sEuroStAbfProj,
     {"ABFProjBudget", "ABFProjBestellt", "ABFProjGeliefert", "ABFProjBerechnet", "ABFProjRoherloes", "ABFProjDBR",
      "ABFProjRappKosten"},
     "ABFProjWaehrungIdx"},
    {"*AbfStat",
     u::sEuroStAbfStat,
     {"ABFStatUmsatz", "ABFStatRoherloes", "ABFStatDBR", "ABFStatEK", "ABFStatProvision"},
     nullptr},
    {"*ABFPStat", u::sEuroStAbfPStat, {"ABFPSWertBestellt", "ABFPSWertGeliefert", "ABFPSWertBerechnet"}, nullptr},
    {"*BestStat", u::sEuroStBestStat, {"BestStatUmsatz"}, nullptr},
};

// Purchase prices of the articles a supplier delivers.
bool convertSupplierPrices(EuroRun& run, const std::string& supplier)
{
    qvx::RecordPtr lief(dbCreateOpenRecord(run.mainWindow, nullptr, "*ArtLief", kOpenReadWrite));
    if (!lief) return true;
    for (BOOL ok = dbGetFirst(lief.get(), k::ArtLiefLiefArt); ok; ok = dbGetNext(lief.get(), k::ArtLiefLiefArt)) {
        if (qvx::TextField(lief.get(), k::ArtLiefLiefNr) != supplier) continue;
        EuroConvertField(lief.get(), k::ArtLiefEKPreis);
        if (!dbUpdate(lief.get(), k::ArtLiefLiefArt) && EuroStoreFailedCancels(run)) return false;
    }
    return true;
}

bool convertPersons(EuroRun& run)
{
    EuroStatus(run, LoadText(u::sEuroStPersonen));
    return EuroTablePass(run, "*sPersKto", k::PersKtoNummer, [&](tagWUXRECORD* r) {
        if (LongField(r, k::PersKtoDefWaehrungIdx) != kNational) return true;
        EuroConvertField(r, k::PersKtoKreditlimit);
        qvx::SetLongField(r, k::PersKtoDefWaehrungIdx, kEuro);
        const std::string number = qvx::TextField(r, k::PersKtoNummer);
        return number.empty() || number[0] != 'K' || convertSupplierPrices(run, number);
    });
}

bool convertHouseBanks(EuroRun& run)
{
    EuroStatus(run, LoadText(u::sEuroStHausbanken));
    return EuroTablePass(run, "*sHBank", k::hbNummer, [](tagWUXRECORD* r) {
        if (LongField(r, k::HBWhrgNr) != kNational) return true;
        EuroConvertField(r, k::HBDispo);
        qvx::SetLongField(r, k::HBWhrgNr, kEuro);
        return true;
    });
}

// The order-processing constants; nationalGroups gets, per price group,
// whether its prices were held in the national currency.
bool convertOrderConstants(EuroRun& run, bool prices, bool nationalGroups[kPriceGroups])
{
    tagWUXRECORD* abf = nullptr;
    if (!KtGetFKAbf(run.mainWindow, &abf, TRUE) || !abf) return true;
    for (int g = 0; g < kPriceGroups; ++g) {
        LONG index = 0;
        GetVectorFieldValue(abf, k::FKAbfCurrencyIdx, g, &index);
        nationalGroups[g] = index == kNational;
        if (prices) SetVectorFieldValue(abf, k::FKAbfCurrencyIdx, g, &kEuro);
    }
    EuroConvertField(abf, k::FKAbfLohnErlFaktor);
    qvx::SetLongField(abf, k::FKAbfStatistikIdx, kEuro);
    if (KtUpdateFKAbf(run.mainWindow)) return true;
    DLLMsgBox(Instance(), kInfoBox, run.mainWindow, u::sEuroSchreibFehler);
    return false;
}

// Articles: the purchase average and metal notations always; with the
// prices, the sales and base prices of the groups held in the national
// currency.
bool convertArticles(EuroRun& run, bool prices, const bool nationalGroups[kPriceGroups])
{
    return EuroTablePass(run, "*sArtikel", k::ArtNr, [&](tagWUXRECORD* r) {
        convertNamed(r, {"ArtEkQuer", "ArtNENotierung"});
        if (!prices) return true;
        for (int g = 0; g < kPriceGroups; ++g) {
            if (!nationalGroups[g]) continue;
            for (WORD field : {k::ArtVkPreis, k::ArtGPreis}) {
                tagCY value{};
                GetVectorFieldValue(r, field, g, &value);
                Currency amount(value);
                EuroConvert(amount);
                SetVectorFieldValue(r, field, g, &amount.Cy());
            }
        }
        return true;
    });
}

// Price lists held in the national currency: their prices converted and
// the lists set to the euro.
bool convertPriceLists(EuroRun& run)
{
    EuroStatus(run, LoadText(u::sEuroStPreislisten));
    std::set<LONG> lists;
    const bool ok = EuroTablePass(run, "*sSchlbez", 0, [&](tagWUXRECORD* r) {
        if (LongField(r, k::SchlbezTyp) != kPriceListType || LongField(r, k::SchlbezPrsLstWaehrungIdx) != kNational)
            return true;
        lists.insert(LongField(r, k::SchlbezNr));
        qvx::SetLongField(r, k::SchlbezPrsLstWaehrungIdx, kEuro);
        return true;
    });
    return ok && EuroTablePass(run, "*ArtPreis", 0, [&](tagWUXRECORD* r) {
               const WORD list = idOf(r, "ArtPreisListe");
               if (list && lists.count(LongField(r, list))) convertNamed(r, {"ArtPreisPreis"});
               return true;
           });
}

// The documents of order processing lose their links to postings of the
// old ledger.
bool unlinkDocuments(EuroRun& run)
{
    EuroStatus(run, LoadText(u::sEuroStAbfDok));
    return EuroTablePass(run, "*ABFDok", 0, [](tagWUXRECORD* r) {
        for (const char* name : {"ABFDocBuchNrScheck", "ABFDocBuchNrBar", "ABFDocBuchungsNr"})
            if (const WORD id = idOf(r, name)) FieldValueSetNull(r, id);
        return true;
    });
}

}  // namespace

bool EuroTablePass(EuroRun& run, const char* table, WORD key, const std::function<bool(tagWUXRECORD*)>& convert,
                   HINSTANCE instance)
{
    qvx::RecordPtr record(dbCreateOpenRecord(run.mainWindow, instance, table, kOpenReadWrite));
    if (!record) return true;
    tagWUXRECORD* r = record.get();
    EuroRange(run, dbGetRecordCount(r));
    long position = 0;
    for (BOOL ok = dbGetFirst(r, key); ok; ok = dbGetNext(r, key)) {
        if (!convert(r)) return false;
        if (!dbUpdate(r, key) && EuroStoreFailedCancels(run)) return false;
        if (EuroCancelRequested(run)) return false;
        EuroStep(run, ++position);
    }
    return true;
}

bool ConvertEuroMasterData(EuroRun& run)
{
    if (run.convPersons && !convertPersons(run)) return false;
    if (run.convHouseBanks && !convertHouseBanks(run)) return false;

    bool nationalGroups[kPriceGroups] = {};
    EuroStatus(run, LoadText(run.convPrices ? u::sEuroStArtikelpreise : u::sEuroStAbfKonstanten));
    if (!convertOrderConstants(run, run.convPrices, nationalGroups)) return false;
    if (!run.convPrices) EuroStatus(run, LoadText(u::sEuroStArtikelstamm));
    if (!convertArticles(run, run.convPrices, nationalGroups)) return false;
    if (run.convPrices && !convertPriceLists(run)) return false;

    for (const StatisticsTable& s : kStatistics) {
        EuroStatus(run, LoadText(s.status));
        const bool ok = EuroTablePass(run, s.table, 0, [&](tagWUXRECORD* r) {
            convertNamed(r, s.amounts);
            if (s.currencyIndex)
                if (const WORD id = idOf(r, s.currencyIndex)) qvx::SetLongField(r, id, kEuro);
            return true;
        });
        if (!ok) return false;
    }
    return run.variant != 1 || unlinkDocuments(run);
}

}  // namespace ktutils
