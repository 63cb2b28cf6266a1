// Saving and deleting an asset of the edit dialog: the checks of the master
// data, the purchase data of a copy and the movements, the new plan, and the
// transaction that stores the plan, the movements and their postings with
// the asset record.
#include <string>

#include "BuchhaltMain/asset_editor.h"
#include "BuchhaltMain/asset_master_checks.h"
#include "BuchhaltMain/asset_register.h"
#include "BuchhaltMain/asset_support.h"
#include "BuchhaltMain/closing_right.h"
#include "BuchhaltMain/module_instance.h"
#include "BuchhaltMain/special_depreciation_choice.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu3/driver.h"
#include "KtFibu3/stored_rows.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "br/br.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

constexpr UINT kYesNoQuestion = 35;
constexpr int kSheetPrints = 0, kJournalPrints = 1;

// The closing period of the last completely closed fiscal year.
PERIODE lastClosedYearEnd(HWND mainWindow)
{
    PERIODE closed = 0;
    return FibuGetLastAbgBuchJahr(mainWindow, &closed) ? closed : 0;
}

// The last closed period: in the year after the last completely closed
// one, its last closed period, else the end of that closed year.
PERIODE lastClosedPeriod(HWND mainWindow)
{
    const PERIODE yearEnd = lastClosedYearEnd(mainWindow);
    const LONG next = YearOf(yearEnd) + 1;
    PERIODE first = 0, last = 0;
    if (FibuGetFirstLastAbgPeriode(mainWindow, &next, &first, &last) && last) return last;
    return yearEnd;
}

// Postings up to this period stay when their asset is deleted: the closed
// periods and those whose account sheets or journal were printed finally.
PERIODE frozenThrough(HWND mainWindow)
{
    PERIODE frozen = lastClosedPeriod(mainWindow);
    LONG year = YearOf(frozen);
    for (int kind : {kSheetPrints, kJournalPrints}) {
        LONG period = 0;
        if (GetLastDruckPeriode(mainWindow, kind, &year, &period) && period) {
            const PERIODE printed = MakePeriode(static_cast<unsigned>(period), static_cast<unsigned>(year));
            if (printed > frozen) frozen = printed;
        }
    }
    return frozen;
}

}  // namespace

void AssetEditor::focus(int pageNumber, WORD item)
{
    DlgMultiSelect(frame_, pageNumber);
    DlgItemSetFocus(page(pageNumber), item);
}

// The pages into the working record; what the handlers keep in the list's
// record (memo, method, end of life) and what the loaded asset fixes comes
// along.
void AssetEditor::collect(tagWUXRECORD* browsed)
{
    tagWUXRECORD* w = working_.get();
    DlgMultiGetRecord(frame_, -1, w);
    qvx::SetLongField(w, k::AnlNummer, qvx::LongField(browsed, k::AnlNummer));
    if (qvx::LongField(w, k::AnlNummer) && !copy_) {
        for (WORD id : {k::AnlBeweglich, k::AnlLastBuchJahr, k::AnlJahrFertig, k::AnlPerFertig, k::AnlAlt,
                        k::AnlJahrAfAChanged, k::AnlEffDate, k::AnlNotiz, k::AnlAbschrArt})
            CopyField(w, id, browsed, id);
    }
    const int chosen = DlgListGetCurIndex(page(kMoves), m::itSonderTyp);
    qvx::SetLongField(w, k::AnlSonderTyp, chosen < 0 ? 0 : DlgListGetItemData(page(kMoves), m::itSonderTyp, chosen));
    if (qvx::LongField(w, k::AnlLastBuchJahr)) {
        qvx::SetLongField(w, k::AnlAbschrArt, loaded_.method);
        qvx::SetLongField(w, k::AnlGering, loaded_.lowValue);
        qvx::SetLongField(w, k::AnlVereinfachung, loaded_.simplified);
    }
    qvx::SetLongField(w, k::AnlNAbnutzbar, loaded_.notDepreciable);
    qvx::SetLongField(w, k::AnlBeweglich, loaded_.movable);
    if (!qvx::LongField(w, k::AnlAlt)) {
        qvx::SetMoneyField(w, k::AnlEffKosten, qvx::MoneyField(w, k::AnlKosten));
        const tagKDATE acquired = DateField(w, k::AnlDate);
        SetFieldValue(w, k::AnlEffDate, &acquired);
    }
}

// An empty field is named to the user and its cell takes the focus.
bool AssetEditor::checkEmpty(WORD field)
{
    if (!FieldValueIsNull(working_.get(), field)) return false;
    DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sFeldLeer, GetFieldTitle(working_.get(), field));
    const bool base = field == k::AnlKurzBez || field == k::AnlLief || field == k::AnlBelegNrEink ||
                      field == k::AnlBuchPerEink || field == k::AnlBuchText;
    focus(base ? kBase : kKeys, field);
    return true;
}

// The purchase data of a copy: all empty, or complete with a period that
// can still be posted and an existing supplier.
bool AssetEditor::purchaseDataOk()
{
    tagWUXRECORD* w = working_.get();
    if (FieldValueIsNull(w, k::AnlLief) && FieldValueIsNull(w, k::AnlBelegNrEink) &&
        FieldValueIsNull(w, k::AnlBuchPerEink)) {
        ClearField(w, k::AnlBuchText);
        return true;
    }
    for (WORD field : {k::AnlLief, k::AnlBelegNrEink, k::AnlBuchPerEink, k::AnlBuchText})
        if (checkEmpty(field)) return false;
    const PERIODE period = static_cast<PERIODE>(qvx::LongField(w, k::AnlBuchPerEink));
    const PERIODE closedYearEnd = lastClosedYearEnd(mainWindow_);
    const LONG next = YearOf(closedYearEnd) + 1;
    PERIODE first = 0, last = 0;
    const bool boundByClosing = FibuGetFirstLastAbgPeriode(mainWindow_, &next, &first, &last) && last;
    LONG firstYear = 0, lastYear = 0;
    FibuGetFirstLastJahr(mainWindow_, &firstYear, &lastYear);
    if ((boundByClosing && period <= last) || YearOf(period) < firstYear || YearOf(period) > lastYear) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sPeriodeGesperrt);
        focus(kBase, k::AnlBuchPerEink);
        return false;
    }
    std::string name;
    if (!FindKontoKurzBez(mainWindow_, TRUE, qvx::TextField(w, k::AnlLief).c_str(), &name)) {
        ClearField(w, k::AnlLief);
        DlgSetItemValue(page(kBase), k::AnlLief, QVT_TEXT, "");
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sLieferantFehlt);
        focus(kBase, k::AnlLief);
        return false;
    }
    return true;
}

bool AssetEditor::masterDataOk()
{
    const tagWUXRECORD* w = working_.get();
    AssetMaster a;
    a.shortName = qvx::TextField(w, k::AnlKurzBez);
    a.acquired = DateField(w, k::AnlDate);
    a.acquiredPeriod = PeriodOf(mainWindow_, a.acquired);
    a.cost = qvx::MoneyField(w, k::AnlKosten);
    a.life = qvx::LongField(w, k::AnlDauer);
    a.method = qvx::LongField(w, k::AnlAbschrArt);
    a.takenOver = qvx::LongField(w, k::AnlAlt) != 0;
    a.lowValue = qvx::LongField(w, k::AnlGering) != 0;
    char group[32] = "";
    a.groupExists = GetSchlBez(mainWindow_, ktmain2::kAnlagenGruppen, qvx::LongField(w, k::AnlGruppe), group) != 0;
    a.decliningRate = qvx::MoneyField(w, k::AnlDegrP);
    a.expectedUnits = qvx::MoneyField(w, k::AnlLeiEh);
    a.monthlyUnits = qvx::MoneyField(w, k::AnlLeiGuessMtl);
    AssetMasterLimits limits;
    limits.lastClosedPeriod = lastClosedYearEnd(mainWindow_);
    limits.lowValueLimit = LedgerAmount(mainWindow_, kInfoLowValueLimit);
    limits.recordingThreshold = LedgerAmount(mainWindow_, kInfoRecordingThreshold);
    limits.legalDecliningRate = LegalDecliningRate(mainWindow_, a.acquired);
    const auto refusal = CheckAssetMaster(a, limits);
    if (!refusal) return true;
    if (refusal->message == m::sFeldLeer) return !checkEmpty(refusal->field);
    if (refusal->message) {
        const bool titled = refusal->message == m::sGwGAktiviert || refusal->message == m::sSatzZuHoch;
        const WORD titleField = refusal->message == m::sGwGAktiviert ? WORD(k::AnlGering) : refusal->field;
        if (titled)
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, refusal->message, GetFieldTitle(w, titleField));
        else
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, refusal->message);
        focus(refusal->field == k::AnlKurzBez || refusal->field == k::AnlGruppe ? kBase : kKeys, refusal->field);
    }
    return false;
}

bool AssetEditor::historyOk()
{
    const int chosen = DlgListGetCurIndex(page(kMoves), m::itSonderTyp);
    const auto refusal = CheckHistory(HistoryRowsOf(mainWindow_, page(kMoves), m::itHistorie),
                                      HistoryAssetOf(mainWindow_, working_.get(), chosen > 0 ? chosen : 0));
    if (!refusal) return true;
    DlgMultiSelect(frame_, kMoves);
    // The empty field is one of the movement's: its title comes from there.
    const bool titled = refusal->message == m::sFeldLeer;
    qvx::RecordPtr movement(titled ? CreateRecord(mainWindow_, nullptr, "*sAnlHist") : nullptr);
    if (titled)
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, refusal->message,
                  movement ? GetFieldTitle(movement.get(), refusal->field) : "");
    else
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, refusal->message, refusal->row + 1);
    DlgTableItemSetFocus(page(kMoves), m::itHistorie, refusal->row, refusal->field ? refusal->field : k::sHistDatum);
    return false;
}

// The acquisition of a copy as row 0 of its movements.
bool AssetEditor::addAcquisitionRow()
{
    qvx::RecordPtr row(CreateRecord(mainWindow_, nullptr, "*sAnlHist"));
    if (!row) return false;
    const tagWUXRECORD* w = working_.get();
    const tagKDATE acquired = DateField(w, k::AnlDate);
    qvx::SetLongField(row.get(), k::wAnlID, qvx::LongField(w, k::AnlNummer));
    SetFieldValue(row.get(), k::sHistDatum, &acquired);
    SetFieldValue(row.get(), k::sHistKonto, qvx::TextField(w, k::AnlKonto).c_str());
    qvx::SetMoneyField(row.get(), k::sHistWert, qvx::MoneyField(w, k::AnlKosten));
    qvx::SetLongField(row.get(), k::sHistND, qvx::LongField(w, k::AnlDauer));
    qvx::SetLongField(row.get(), k::sHistPer, static_cast<LONG>(PeriodOf(mainWindow_, acquired)));
    qvx::SetLongField(row.get(), k::sHistVorgang, kAddition);
    DlgTableClear(page(kMoves), m::itHistorie);
    return DlgTableAddRecord(page(kMoves), m::itHistorie, row.get(), -1) == 0;
}

// OK: 0 when saved (the transaction stays open until the list has stored
// the record), 1 to keep the dialog open.
int AssetEditor::save(tagWUXRECORD* browsed)
{
    collect(browsed);
    tagWUXRECORD* w = working_.get();
    if (!qvx::LongField(w, k::AnlLastBuchJahr)) {
        if (copy_) {
            if (!purchaseDataOk()) return 1;
            effPeriode_ = PeriodOf(mainWindow_, DateField(w, k::AnlEffDate));
            qvx::SetLongField(w, k::AnlNummer, copyNumber_);
            if (!addAcquisitionRow()) return 1;
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sKopieHinweis);
        }
        if (!masterDataOk()) return 1;
    }
    if (!historyOk()) return 1;
    const LONG changedYear = qvx::LongField(w, k::AnlJahrAfAChanged);
    if (!planComputed_ && changedYear && changedYear >= YearOf(effPeriode_)) {
        const int answer = DLLMsgBox(Instance(), kYesNoQuestion, frame_, m::sJahresAfAUeberschreiben, changedYear);
        if (answer == IDCANCEL) return 1;
        if (answer == IDNO) return 0;
        qvx::SetLongField(w, k::AnlJahrAfAChanged, 0);
    }
    planComputed_ = true;
    ktfibu3::DialogHistoryTable history(page(kMoves), m::itHistorie);
    Auswertung(mainWindow_, w, effPeriode_, &history, &plan_);
    if (!dbBeginTrans(mainWindow_)) return 1;
    inTransaction_ = true;
    if (!write(browsed)) {
        finishTransaction(false);
        return 1;
    }
    return 0;
}

// Inside the transaction: a copy takes the next free number now, then the
// postings of removed movements go, the plan and the movements are stored
// (new additions and sales posted), and the record for the list to store.
bool AssetEditor::write(tagWUXRECORD* browsed)
{
    tagWUXRECORD* w = working_.get();
    if (copy_) FindNextFreeNumber(mainWindow_, w);
    if (!DeletePostings(mainWindow_, removed_)) return false;
    if (!SaveAuswListe(mainWindow_, w, &plan_)) return false;
    if (!HistoryToDB(mainWindow_, w, page(kMoves), m::itHistorie)) return false;
    CopyRecordFields(browsed, w);
    return true;
}

void AssetEditor::finishTransaction(bool commit)
{
    if (!inTransaction_) return;
    inTransaction_ = false;
    if (commit && dbEndTrans(mainWindow_)) {
        removed_.clear();
        return;
    }
    dbAbortTrans(mainWindow_);
}

// Deleting an asset deletes its postings: it needs the closing right.
// Before an asset is deleted the user learns which of its postings stay
// (those of closed or finally printed periods) and that the others go.
int AssetEditor::askDeletion(const tagWUXRECORD* asset)
{
    if (!MayDoClosingWork(mainWindow_)) return 1;
    const PERIODE frozen = frozenThrough(mainWindow_);
    bool staying = false;
    for (const PostingToDelete& p : AssetPostings(mainWindow_, asset)) staying = staying || p.period <= frozen;
    if (!staying && !qvx::TextField(asset, k::AnlLief).empty()) {
        const PERIODE bought = static_cast<PERIODE>(qvx::LongField(asset, k::AnlBuchPerEink));
        staying = bought && bought <= frozen;
    }
    if (staying) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sBuchungenAbgeschlossen);
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sBuchungenWerdenGeloescht);
    return 0;
}

// Inside the list's deletion: the asset's open postings, depreciation rows
// and movements go with the record. When one cannot be deleted, everything
// the deletion did so far is rolled back and an empty level is left for the
// list to end, so that the asset stays whole.
void AssetEditor::deleted(tagWUXRECORD* asset)
{
    const PERIODE frozen = frozenThrough(mainWindow_);
    std::vector<PostingToDelete> open;
    for (const PostingToDelete& p : AssetPostings(mainWindow_, asset))
        if (p.period > frozen) open.push_back(p);
    if (DeletePostings(mainWindow_, open) && DeleteAuswRecDB(mainWindow_, asset) &&
        DeleteAnlHistorie(mainWindow_, asset))
        return;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sLoeschenFehlgeschlagen);
    dbAbortTrans(mainWindow_);
    dbBeginTrans(mainWindow_);
}

}  // namespace buchhaltmain
