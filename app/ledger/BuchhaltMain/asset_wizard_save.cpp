// The new-asset wizard's record completion and its saving.
#include "BuchhaltMain/asset_wizard_save.h"

#include <string>

#include "KtFibu3/asset_postings.h"
#include "KtFibu3/stored_rows.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace buchhaltmain {

namespace {

// Turns the data collected by the wizard into a completed asset record and database rows.
// CompleteWizardAsset and FillWizardHistoryRow only fill records in memory; SaveNewAsset then
// writes the rows inside one transaction. A takeover stores its listed movements and past
// depreciation, while a new asset gets one acquisition row and, with a supplier, a purchase
// posting. These steps share one history record: a movement refills it, the posting changes it,
// and its last contents are written again before the asset row is stored.
constexpr LONG kWizZugang = 2, kWizUebernahme = 11, kWizAssetGroups = 19, kHistoryMethod = 3;

// The result of DateToPeriode is not passed on; p starts at 0, so a date for which it writes
// nothing gives period 0.
PERIODE wizardPeriod(HWND mainWindow, const tagKDATE& date)
{
    PERIODE p = 0;
    DateToPeriode(mainWindow, &date, &p);
    return p;
}

void setPeriod(tagWUXRECORD* record, WORD field, PERIODE p) { qvx::SetLongField(record, field, static_cast<LONG>(p)); }

// The group's asset and depreciation accounts into the asset.
void takeGroupAccounts(HWND mainWindow, tagWUXRECORD* asset)
{
    // The lookup is optional: if the table does not open or the group is not found, the asset
    // keeps the accounts it already has and saving goes on.
    qvx::RecordPtr group(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    if (!group) return;
    qvx::SetLongField(group.get(), k::SchlbezTyp, kWizAssetGroups);
    qvx::SetLongField(group.get(), k::SchlbezNr, qvx::LongField(asset, k::AnlGruppe));
    if (!dbFind(group.get(), k::SchlbezTypNr)) return;
    SetFieldValue(asset, k::AnlKonto, qvx::TextField(group.get(), k::SchlbezSammelKonto).c_str());
    SetFieldValue(asset, k::AnlAfAKto, qvx::TextField(group.get(), k::SchlbezSammelKonto2).c_str());
}

// The past years' depreciation as history-method year rows: the running
// value falls by each amount, the last row closes on the residual value.
bool storePast(HWND mainWindow, const tagWUXRECORD* asset, const std::vector<PastDepreciation>& past)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*sAusw", ktutils::kOpenReadWrite));
    if (!rows) return false;
    char methodText[32] = "";
    GetAbschreibungsartText(AbschrHistorie, methodText);
    const Currency cost = qvx::MoneyField(asset, k::AnlKosten);
    const Currency residual = qvx::MoneyField(asset, k::AnlEffKosten);
    Currency running = cost, accumulated;
    for (std::size_t i = 0; i < past.size(); ++i) {
        const PastDepreciation& p = past[i];
        // A year without depreciation gets no row and leaves the running value as it is.
        if (p.amount == Currency()) continue;
        const bool last = i + 1 == past.size();
        tagWUXRECORD* r = rows.get();
        // The same record serves all years, so it is cleared first to keep values of the previous
        // year out of the new row.
        ClearRecord(r);
        qvx::SetLongField(r, k::tAnlID, qvx::LongField(asset, k::AnlNummer));
        setPeriod(r, k::sAuswPer, ktfibu3::YearRow(static_cast<unsigned>(p.year)));
        qvx::SetLongField(r, k::sAuswAbschrArt, kHistoryMethod);
        SetFieldValue(r, k::sAuswAbschrArtT, methodText);
        qvx::SetMoneyField(r, k::sAuswAfA, p.amount);
        if (last) {
            Currency closing = running;
            closing -= residual;
            Currency total = cost;
            total -= residual;
            qvx::SetMoneyField(r, k::sAuswAfAGes, closing);
            qvx::SetMoneyField(r, k::sAuswRest, residual);
            qvx::SetMoneyField(r, k::sAuswKAfA, total);
        } else {
            running -= p.amount;
            accumulated += p.amount;
            qvx::SetMoneyField(r, k::sAuswAfAGes, p.amount);
            qvx::SetMoneyField(r, k::sAuswRest, running);
            qvx::SetMoneyField(r, k::sAuswKAfA, accumulated);
        }
        if (!dbStore(r, k::AuswIdPer)) return false;
    }
    return true;
}

// Account and useful life come from the asset, so the group's accounts must have been taken over
// before this runs. The record stays filled after the store, and postPurchase and the later update
// build on that.
bool storeMovement(HWND mainWindow, const tagWUXRECORD* asset, tagWUXRECORD* hist, const WizardMovement& m)
{
    ClearRecord(hist);
    qvx::SetLongField(hist, k::wAnlID, qvx::LongField(asset, k::AnlNummer));
    SetFieldValue(hist, k::sHistDatum, &m.date);
    setPeriod(hist, k::sHistPer, wizardPeriod(mainWindow, m.date));
    qvx::SetLongField(hist, k::sHistVorgang, m.kind);
    qvx::SetMoneyField(hist, k::sHistWert, m.amount);
    qvx::SetMoneyField(hist, k::sHistMenge, m.quantity);
    SetFieldValue(hist, k::sHistKonto, qvx::TextField(asset, k::AnlKonto).c_str());
    qvx::SetLongField(hist, k::sHistND, qvx::LongField(asset, k::AnlDauer));
    qvx::SetMoneyField(hist, k::sHistBelegWert, qvx::MoneyField(asset, k::AnlKosten));
    return dbStore(hist, k::HistIdDatumVor) != 0;
}

// The purchase posting in its own level of the transaction.
bool postPurchase(HWND mainWindow, const tagWUXRECORD* asset, tagWUXRECORD* hist, const Currency& tax)
{
    if (!dbBeginTrans(mainWindow)) return false;
    qvx::SetLongField(hist, k::sHistUSt, qvx::LongField(asset, k::AnlKostenVSt));
    qvx::SetMoneyField(hist, k::sHistSteuer, tax);
    SetFieldValue(hist, k::sHistKonto, qvx::TextField(asset, k::AnlLief).c_str());
    qvx::SetMoneyField(hist, k::sHistWert, qvx::MoneyField(asset, k::AnlKosten));
    const std::string text = qvx::TextField(asset, k::AnlBuchText), voucher = qvx::TextField(asset, k::AnlBelegNrEink);
    if (!BuchungEinkauf(mainWindow, asset, static_cast<PERIODE>(qvx::LongField(asset, k::AnlBuchPerEink)),
                        text.c_str(), voucher.c_str(), hist)) {
        dbAbortTrans(mainWindow);
        return false;
    }
    return dbEndTrans(mainWindow) != 0;
}

// The first failing step returns false at once and leaves the abort to SaveNewAsset, which opened
// the transaction.
bool saveInTransaction(HWND mainWindow, const NewAsset& data, tagWUXRECORD* hist, tagWUXRECORD* assets)
{
    const tagWUXRECORD* asset = data.asset;
    if (data.plan && !SaveAuswListe(mainWindow, asset, data.plan)) return false;
    if (data.takeover) {
        for (const WizardMovement& m : data.movements)
            if (!storeMovement(mainWindow, asset, hist, m)) return false;
        if (!storePast(mainWindow, asset, data.past)) return false;
    } else {
        // The quantity is left at zero for the acquisition of a new asset.
        WizardMovement acquisition{qvx::FieldValue<tagKDATE>(asset, k::AnlDate), kWizZugang,
                                   qvx::MoneyField(asset, k::AnlKosten), Currency()};
        if (!storeMovement(mainWindow, asset, hist, acquisition)) return false;
        if (!qvx::TextField(asset, k::AnlLief).empty() && !postPurchase(mainWindow, asset, hist, data.purchaseTax))
            return false;
    }
    // Writes the history record back to the row with the same asset, date and kind. After a
    // purchase posting this carries the fields set there; otherwise it repeats the row stored
    // last.
    if (!dbUpdate(hist, k::HistIdDatumVor)) return false;
    ClearRecord(assets);
    CopyRecordFields(assets, asset);
    return dbStore(assets, k::AnlNummer) != 0;
}

}  // namespace

PERIODE CompleteWizardAsset(HWND mainWindow, tagWUXRECORD* asset, bool takeover, const tagKDATE& firstOpenDay)
{
    qvx::SetLongField(asset, k::AnlAlt, takeover ? 1 : 0);
    // The start of depreciation moves to the first open day for a takeover, but the end is still
    // counted from the purchase, so the useful life does not begin anew.
    const tagKDATE bought = qvx::FieldValue<tagKDATE>(asset, k::AnlDate);
    const tagKDATE start = takeover ? firstOpenDay : bought;
    SetFieldValue(asset, k::AnlEffDate, &start);
    PERIODE end = wizardPeriod(mainWindow, bought);
    if (qvx::LongField(asset, k::AnlGering)) {
        end = MakePeriode(12, PeriodeGetJahr(end));
    } else {
        // Bought in period 5 of 2020 with a life of 4 years, the asset is finished in the period
        // before 5/2024, which is 4/2024.
        end = ktfibu3::PrevPeriode(
            MakePeriode(PeriodeGetPeriode(end), PeriodeGetJahr(end) + static_cast<unsigned>(qvx::LongField(asset, k::AnlDauer))));
        // When the step back from period 1 lands in period 13 of the year before, the end is moved
        // to period 12 of that year.
        if (PeriodeGetPeriode(end) == 13) end = MakePeriode(12, PeriodeGetJahr(end));
    }
    setPeriod(asset, k::AnlPerFertig, end);
    qvx::SetLongField(asset, k::AnlJahrFertig, static_cast<LONG>(PeriodeGetJahr(end)));
    return wizardPeriod(mainWindow, start);
}

// Fills the record without storing it. The takeover row is valued at the residual value, the
// acquisition row at full cost.
void FillWizardHistoryRow(HWND mainWindow, const tagWUXRECORD* asset, tagWUXRECORD* hist, bool takeover)
{
    ClearRecord(hist);
    const tagKDATE date = qvx::FieldValue<tagKDATE>(asset, takeover ? k::AnlEffDate : k::AnlDate);
    qvx::SetLongField(hist, k::wAnlID, qvx::LongField(asset, k::AnlNummer));
    SetFieldValue(hist, k::sHistKonto, qvx::TextField(asset, k::AnlKonto).c_str());
    qvx::SetLongField(hist, k::sHistND, qvx::LongField(asset, k::AnlDauer));
    SetFieldValue(hist, k::sHistDatum, &date);
    setPeriod(hist, k::sHistPer, wizardPeriod(mainWindow, date));
    qvx::SetMoneyField(hist, k::sHistWert, qvx::MoneyField(asset, takeover ? k::AnlEffKosten : k::AnlKosten));
    qvx::SetLongField(hist, k::sHistVorgang, takeover ? kWizUebernahme : kWizZugang);
}

// With cost 1000 and residual value 700, sums of 0 and 300 pass and 250 does not; the comparison
// is exact. An empty list sums to zero and passes.
bool PastDepreciationFits(const std::vector<PastDepreciation>& past, const Currency& cost, const Currency& residual)
{
    Currency sum;
    for (const PastDepreciation& p : past) sum += p.amount;
    Currency difference = cost;
    difference -= residual;
    return sum == Currency() || sum == difference;
}

bool SaveNewAsset(HWND mainWindow, const NewAsset& data)
{
    qvx::RecordPtr hist(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlHist", ktutils::kOpenReadWrite));
    qvx::RecordPtr assets(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlagen", ktutils::kOpenReadWrite));
    if (!hist || !assets || !data.asset) return false;
    // Must come before the history rows are written, since they copy the asset account. It changes
    // the caller's record, and that change remains even if the save fails.
    takeGroupAccounts(mainWindow, data.asset);
    if (!dbBeginTrans(mainWindow)) return false;
    if (!saveInTransaction(mainWindow, data, hist.get(), assets.get())) {
        dbAbortTrans(mainWindow);
        return false;
    }
    return dbEndTrans(mainWindow) != 0;
}

}  // namespace buchhaltmain
