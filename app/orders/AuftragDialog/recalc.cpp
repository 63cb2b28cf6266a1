// Recalculating the document in the window through the document
// calculation, prices inclusive or exclusive of tax, and what the window
// checks when a customer or project is put into a document.
#include <string>
#include <vector>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "KtAbf2/doc_calc.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/position_pricing.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "host/text_services.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace k = ids::KtrWin;
namespace s = ids::AuftragDialog;
namespace kind = ktabf2::doc_kind;
namespace pos = ktabf2::pos_type;
using qvx::LongField;
using qvx::MoneyField;
using qvx::SetMoneyField;
using qvx::TextField;

// The rows of the table, read once for a recalculation and held while the
// passes run (each pass sees what the one before wrote into them), then
// written back once.
class HeldRows {
public:
    // The index in rows_ must equal the row number in the table, as write and the calculation go
    // by it. A row that cannot be read therefore ends the read with false instead of being
    // skipped, and the caller gives up before anything is written.
    bool read()
    {
        const int n = PosRowCount();
        for (int i = 0; i < n; ++i) {
            qvx::RecordPtr row = NewPosRecord();
            if (!row || !ReadPosRow(i, row.get())) return false;
            rows_.push_back(std::move(row));
        }
        return true;
    }
    // Goes by position alone, so no row may be inserted, removed or moved in the table between
    // read and write.
    void write()
    {
        for (std::size_t i = 0; i < rows_.size(); ++i) WritePosRow(static_cast<int>(i), rows_[i].get());
    }
    int count() const { return static_cast<int>(rows_.size()); }
    tagWUXRECORD* operator[](int i) { return rows_[static_cast<std::size_t>(i)].get(); }

private:
    std::vector<qvx::RecordPtr> rows_;
};

// The three passes of the calculation over the rows; pass 1 prices the
// article rows and gives them their tax rates, pass 3 closes subtotals and
// deducts the documents the paid rows of a final invoice name (read
// through deducted).
bool runPasses(DocCalcState* calc, tagWUXRECORD* doc, HeldRows& rows, tagWUXRECORD* deducted, bool force,
               LONG priceArg1, LONG priceArg2)
{
    const HWND mainWindow = Win().mainWnd;
    const int n = rows.count();
    // The prices, tax keys and rates the rows share are read once for the
    // run, anew with the next one.
    ktabf2::PricingLookups lookups(mainWindow);
    // priceArg2 is only passed on as a yes or no: 0 gives false, any other value true.
    const ktabf2::PricingRun run{force, priceArg1, priceArg2 != 0, &lookups};
    const tagKDATE date = qvx::FieldValue<tagKDATE>(doc, k::ABFDocDatum);
    for (int i = 0; i < n; ++i) {
        tagWUXRECORD* row = rows[i];
        if (IsPricedRow(LongField(row, k::ABFPosType))) {
            ktabf2::PricePosition(mainWindow, doc, row, run);
            // The rate goes by the tax index the row holds after pricing and by the document date,
            // not today's. It must be in the row before DocCalc_NextPosition takes the row into
            // the calculation.
            SetMoneyField(row, k::ABFPosUStSatz, lookups.taxRate(LongField(row, k::ABFPosUStIdx), date));
        }
        if (!DocCalc_NextPosition(row, i, calc)) return false;
    }
    DocCalc_NextPass(calc);
    for (int i = 0; i < n; ++i)
        if (!DocCalc_NextPosition(rows[i], i, calc)) return false;
    DocCalc_NextPass(calc);
    bool finished = false;
    for (int i = 0; i < n; ++i) {
        tagWUXRECORD* row = rows[i];
        const LONG type = LongField(row, k::ABFPosType);
        if (type == pos::kBerechnet) {
            // The calculation is finished once before the first deduction. With three kBerechnet
            // rows the first one triggers it and the other two find finished already set.
            if (!finished) DocCalc_Finish(doc, calc);
            finished = true;
            // deducted is null unless the document is a kSchlussrechnung, so a kBerechnet row in
            // another kind of document makes the pass fail, as does a number that is not found.
            // The one record is reused, each search replacing the document found before.
            if (!deducted || !ktabf2::FindDocumentByErfNr(deducted, TextField(row, k::ABFPosName1)) ||
                !DocCalc_NextRechnung(row, deducted, calc))
                return false;
        } else {
            if (!DocCalc_NextPosition(row, i, calc)) return false;
            if (type == pos::kZwischensumme) {
                tagCY rest{};
                // Read only after DocCalc_NextPosition has closed the subtotal row; rest starts at
                // zero.
                GetVectorFieldValue(row, k::ABFPosVkRabatt, 2, &rest);
                SetMoneyField(row, s::ABFPosSummeAlt, Currency(rest));
            }
        }
    }
    return true;
}

// The posting amounts from the last row to the first, then the rounding
// rests on the rows the calculation names.
bool postingAmounts(DocCalcState* calc, HeldRows& rows)
{
    const int n = rows.count();
    for (int i = n - 1; i >= 0; --i)
        if (!DocCalc_SetBuchBetrag(rows[i], i, calc)) return false;
    LONG at = 0;
    tagCY net{}, tax{};
    while (DocCalc_RundungsRest(&at, &net, &tax, calc)) {
        // The row number comes from the calculation, so it is checked before it indexes the held
        // rows.
        if (at < 0 || at >= n) return false;
        tagWUXRECORD* row = rows[static_cast<int>(at)];
        // The net rest goes into two fields and the tax rest into one. With a net rest of 0.01, a
        // row holding 10.00 in ABFPosBuchNetto and 4.00 in ABFPosRoherloes ends with 10.01 and
        // 4.01.
        SetMoneyField(row, k::ABFPosBuchNetto, MoneyField(row, k::ABFPosBuchNetto) + Currency(net));
        SetMoneyField(row, k::ABFPosRoherloes, MoneyField(row, k::ABFPosRoherloes) + Currency(net));
        SetMoneyField(row, k::ABFPosBuchSteuer, MoneyField(row, k::ABFPosBuchSteuer) + Currency(tax));
    }
    return true;
}

// The sum of the open remainders of the account's items, in the ledger
// currency; 0 when the items cannot be read.
Currency openRemainder(HWND mainWindow, const std::string& account)
{
    Currency sum;
    HOPOREAD cursor = nullptr;
    if (!OpoReadOpen(mainWindow, account.c_str(), &cursor) || !cursor) return sum;
    ktfibu::OpoItem item;
    for (int ok = OpoReadFirst(cursor, &item); ok; ok = OpoReadNext(cursor, &item)) sum += item.rest;
    OpoReadClose(cursor);
    return sum;
}

std::string amountText(const Currency& amount, LONG currency)
{
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(static_cast<int>(currency), code);
    return amount.ToStr(2, 1) + " " + code;
}

}  // namespace

LONG RecalcDocument(bool posting, bool force, LONG priceArg1, LONG priceArg2)
{
    DocWindow& w = Win();
    // After a plain run recalcPending is clear and postingRecalcPending still set: another plain
    // call returns here, while a posting call goes on. After a posting run both are clear and only
    // force gets past. Nothing to do counts as success, hence 1.
    if (!force && ((!posting && !w.recalcPending) || !w.postingRecalcPending)) return 1;
    tagWUXRECORD* doc = w.docRec.get();
    if (!doc) return 0;
    PullDocument();
    qvx::RecordPtr deducted;
    if (LongField(doc, k::ABFDocVisType) == kind::kSchlussrechnung) {
        deducted = ktabf2::OpenDocuments(w.mainWnd, ktutils::kOpenRead);
        if (!deducted) return 0;
    }
    HeldRows rows;
    // Everything that can fail early comes before DocCalc_New, so these returns have no
    // calculation to release. From there on each path must reach DocCalc_Delete.
    if (!rows.read()) return 0;
    DocCalcState* calc = DocCalc_New(w.mainWnd, doc);
    if (!calc) return 0;
    StatusSetText(w.mainWnd, 0, Text(s::sVorgangDurchrechnen).c_str());
    bool ok = runPasses(calc, doc, rows, deducted.get(), force, priceArg1, priceArg2);
    if (ok) {
        // For a final invoice with kBerechnet rows this is the second call, now with the
        // deductions taken in; the first came in pass 3.
        DocCalc_Finish(doc, calc);
        PushDocument();
        if (posting) ok = postingAmounts(calc, rows);
    }
    DocCalc_Delete(calc);
    // Rows already calculated keep their new values, also after a failure.
    rows.write();
    for (WORD total : {k::ABFDocRabatt, k::ABFDocSteuer, k::ABFDocSumme}) ClearTotalMark(w.mainDlg, total);
    w.recalcPending = false;
    if (posting) w.postingRecalcPending = false;
    StatusSetText(w.mainWnd, 0, "");
    return ok ? 1 : 0;
}

// Runs whatever the pending flags say, but without posting amounts, so postingRecalcPending stays
// as it was.
LONG ForcedRecalc(UINT) { return RecalcDocument(false, true, -1, 0); }

// Both flags are needed: with postingRecalcPending clear, RecalcDocument returns early even if
// recalcPending is set.
void MarkChanged()
{
    DocWindow& w = Win();
    w.recalcPending = true;
    w.postingRecalcPending = true;
}

// Converts the four price fields of each priced row by that row's own tax rate. No row depends on
// another, so one record serves for all of them. It neither recalculates totals nor sets the
// pending flags, and returns 1 in every case.
LONG ConvertPricesInclusive(bool toGross)
{
    qvx::RecordPtr row = NewPosRecord();
    if (!row) return 1;
    const int n = PosRowCount();
    for (int i = 0; i < n; ++i) {
        // A row that cannot be read is left as it is, and the loop goes on with the next.
        if (!ReadPosRow(i, row.get()) || !IsPricedRow(LongField(row.get(), k::ABFPosType))) continue;
        const tagCY rate = MoneyField(row.get(), k::ABFPosUStSatz).Cy();
        for (WORD field : {k::ABFPosGPreis, k::ABFPosEPreis, k::ABFPosGPreisEnd, k::ABFPosRabatt}) {
            tagCY value = MoneyField(row.get(), field).Cy();
            if (toGross)
                CurrAddPercent(&value, rate, 1);
            else
                CurrSubPercent(&value, MoneyField(row.get(), field).Cy(), rate, 0);
            SetMoneyField(row.get(), field, Currency(value));
        }
        WritePosRow(i, row.get());
    }
    return 1;
}

// Only informs: the result is 1 whether or not the limit is exceeded. The check is left out when
// the constants cannot be read or the option is off. The sum covers the open items, not the amount
// of this document.
LONG CheckCreditLimit(tagWUXRECORD* doc, tagWUXRECORD* customer)
{
    const HWND mainWindow = Win().mainWnd;
    tagWUXRECORD* constants = nullptr;
    if (!doc || !customer || !KtGetFKAbf(mainWindow, &constants, FALSE) || !constants ||
        !LongField(constants, k::FKAbfOptCheckKredit))
        return 1;
    std::string account = TextField(doc, k::ABFDocAbwRgEmpf);
    // An account in ABFDocAbwRgEmpf takes precedence over the document's customer.
    if (account.empty()) account = TextField(doc, k::ABFDocKundenNr);
    Currency sum = openRemainder(mainWindow, account);
    LONG ledgerCurrency = 0;
    FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &ledgerCurrency);
    const LONG currency = LongField(customer, k::PersKtoDefWaehrungIdx);
    // The remainders are in ledger currency, so they are converted to the customer's currency
    // before being compared with the limit.
    if (currency != ledgerCurrency) sum.DoConvert(static_cast<int>(ledgerCurrency), static_cast<int>(currency));
    const Currency limit = MoneyField(customer, k::PersKtoKreditlimit);
    // Reaching the limit exactly gives no message: with a limit of 5000, a sum of 5000 passes and
    // 5200 is reported as 200 over. A limit of 0 is compared like any other.
    if (sum > limit)
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, s::sKreditlimitUeberschritten, account.c_str(),
                  amountText(limit, currency).c_str(), amountText(sum - limit, currency).c_str());
    return 1;
}

LONG ShowCustomerNote(tagWUXRECORD* customer)
{
    const HWND mainWindow = Win().mainWnd;
    tagWUXRECORD* constants = nullptr;
    if (!customer) return 1;
    // Unlike the credit check, unreadable constants do not stop this; only an option that was read
    // and is off does.
    if (KtGetFKAbf(mainWindow, &constants, FALSE) && constants && !LongField(constants, k::FKAbfOptKdMemo)) return 1;
    const std::string number = TextField(customer, k::PersKtoNummer);
    // The note is edited in a record of its own opened for writing, as the caller's may be open
    // for reading only, as in SetDocFromProject.
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
    if (!person) return 1;
    SetFieldValue(person.get(), k::PersKtoNummer, number.c_str());
    if (!dbFind(person.get(), k::PersKtoNummer) || TextField(person.get(), k::PersKtoNotiz).empty()) return 1;
    // The lock comes before the editor opens; if it is not obtained, the note is not shown at all.
    if (!dbLock(person.get(), 100)) return 1;
    const std::string title = Text(s::sNotizZuKunde) + number;
    if (MemoEdit(person.get(), k::PersKtoNotiz, title.c_str()) && dbUpdate(person.get(), k::PersKtoNummer)) {
        // Brings the edited note into the caller's record, so that what follows there does not
        // work with the old text.
        CopyField(customer, k::PersKtoNotiz, person.get(), k::PersKtoNotiz);
        return 1;
    }
    // Reached when the edit returns false or the update fails.
    dbUnlock(person.get());
    return 1;
}

LONG SetDocFromProject(tagWUXRECORD* doc, tagWUXRECORD* project)
{
    const HWND mainWindow = Win().mainWnd;
    if (!doc || !project) return 1;
    // A customer already in the document stays, even if the project names another. If the
    // project's customer cannot be found, the project data is still taken over.
    if (TextField(doc, k::ABFDocKundenNr).empty()) {
        qvx::RecordPtr customer(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
        if (customer) {
            SetFieldValue(customer.get(), k::PersKtoNummer, TextField(project, k::ABFProjKundenNr).c_str());
            if (dbFind(customer.get(), k::PersKtoNummer)) {
                ShowCustomerNote(customer.get());
                ABFDocSetKunde(mainWindow, doc, customer.get());
            }
        }
    }
    // Written after ABFDocSetKunde, so the project's values stand whatever that call put into
    // these fields.
    CopyField(doc, k::ABFDocProjektNr, project, k::ABFProjNr);
    CopyField(doc, k::ABFDocVersand, project, k::ABFProjVersand);
    // The street decides for the whole delivery address, so the three fields are not mixed from
    // two sources. A project with only a town leaves the document's address untouched.
    if (!TextField(project, k::ABFProjLiefStrasse).empty()) {
        CopyField(doc, k::ABFDocLiefStrasse, project, k::ABFProjLiefStrasse);
        CopyField(doc, k::ABFDocLiefLandPlz, project, k::ABFProjLiefLandPlz);
        CopyField(doc, k::ABFDocLiefOrt, project, k::ABFProjLiefOrt);
    }
    return 1;
}

}  // namespace auftragdlg
