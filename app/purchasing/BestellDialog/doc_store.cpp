// Loading the positions of a stored purchasing document into the window
// (also to derive a new document from it: a purchase order from a price
// inquiry, a goods receipt from a purchase order), and storing the window's
// document with its positions, their quantities, stock and movements in one
// transaction of the company.
//
// A save either writes everything or nothing: the header with its number,
// every position, what each moves (position_statistics.h) and the delivered
// mark of the order a receipt was taken from. A failed save leaves the rows
// of the window as they were before it, so that saving again computes the
// same changes.
#include <string>
#include <vector>

#include "BestellDialog/doc_window.h"
#include "BestellLib/position_statistics.h"
#include "BestellLib/purchase_records.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BestellDialog.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace k = ids::KtrWin;
namespace l = ids::BestellLib;
namespace s = ids::BestellDialog;
namespace kind = bestelllib::doc_kind;
namespace ptype = bestelllib::pos_type;
using qvx::LongField;
using qvx::MoneyField;
using qvx::SetLongField;
using qvx::SetMoneyField;
using qvx::TextField;

namespace {

// Shows a status text for as long as the object lives. The destructor blanks it again, so an early
// return from a load or save leaves no stale message behind.
class SaveStatus {
public:
    explicit SaveStatus(UINT id) { StatusSetText(MainWnd(), 0, Text(id).c_str()); }
    ~SaveStatus() { StatusSetText(MainWnd(), 0, ""); }
    // Not copyable, because the destructor of a copy would clear the text while the work is still
    // running.
    SaveStatus(const SaveStatus&) = delete;
    SaveStatus& operator=(const SaveStatus&) = delete;
};

// The number of decimals a quantity is shown with. A value from 0 to 4 is used as it stands,
// another one counts as 0: 3 gives 3, while 7 or -1 gives 0. Four is also the most a currency
// value can hold.
int quantityDecimals(const tagWUXRECORD* r)
{
    const LONG nks = LongField(r, k::BestPosNKS);
    return nks >= 0 && nks <= 4 ? static_cast<int>(nks) : 0;
}

// Rebuilds the two display texts from the numeric fields, so it has to run after each change to
// the quantity or the outstanding quantity. An outstanding quantity of zero becomes an empty text,
// which storeRow reads back as zero.
void formatQuantities(tagWUXRECORD* r)
{
    SetFieldValue(r, k::BestPosMengeStr, MoneyField(r, k::BestPosMenge).ToStr(quantityDecimals(r), 0).c_str());
    const Currency outstanding = MoneyField(r, k::BestPosAusstand);
    SetFieldValue(r, l::BestPosAusstandStr,
                  outstanding == Currency() ? "" : outstanding.ToStr(quantityDecimals(r), 0).c_str());
}

// Sets one cell's state in the position table of the main dialog held in the window state.
void setCell(int row, WORD field, BYTE state)
{
    DlgTableItemSetState(Win().mainDlg, kItemPositions, static_cast<WORD>(row), field, state);
}

// The rows of the table as they stand, to be put back after a failed save.
std::vector<qvx::RecordPtr> snapshotRows()
{
    std::vector<qvx::RecordPtr> rows;
    for (int i = 0; i < RowCount(); ++i) {
        // Every row gets a record of its own, since one shared record would be overwritten by the
        // next read.
        qvx::RecordPtr r = NewPosRecord();
        if (r && ReadRow(i, r.get())) rows.push_back(std::move(r));
    }
    return rows;
}

// The place in the vector serves as the row index. Between snapshotRows and this call the table
// must therefore keep its rows in the same order, with none added or removed; the store loop of
// StoreDoc changes contents only.
void restoreRows(const std::vector<qvx::RecordPtr>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) WriteRow(static_cast<int>(i), rows[i].get());
}

// The name of the document's project, "" without one; false
// when the project table cannot be read (the name then stays).
bool projectName(tagWUXRECORD* d, std::string* name)
{
    const std::string project = TextField(d, k::BestDocProjektNr);
    name->clear();
    // A document without a project succeeds with an empty name, so the caller clears an old
    // project name instead of keeping it.
    if (project.empty()) return true;
    qvx::RecordPtr projects(dbCreateOpenRecord(MainWnd(), nullptr, "*ABFProj", 3));
    if (!projects) return false;
    SetFieldValue(projects.get(), k::ABFProjNr, project.c_str());
    // A project number that is not in the table also ends with an empty name and true. Only a
    // table that cannot be opened gives false.
    if (dbFind(projects.get(), k::ABFProjNr)) *name = TextField(projects.get(), k::ABFProjName);
    return true;
}

// The records one save works on.
struct SaveRecords {
    qvx::RecordPtr position, quantities, movements, articles;
    qvx::RecordPtr probe;  // looks up stored positions without touching `position`
    // A save needs all five records; StoreDoc asks this before it begins the transaction.
    bool open() const { return position && quantities && movements && articles && probe; }
};

}  // namespace

// ------------------------------------------------------------------ load

LONG LoadDocPositions(HWND dialog, tagWUXRECORD* d, LONG targetKind, bool derive)
{
    // Copies each stored position into a work record, adjusts it when a new document is derived,
    // adds it as a row and then fills in stock and amounts. When deriving, the header `d` is
    // turned into that of a new document at the end.
    DocWindow& w = Win();
    qvx::RecordPtr stored = bestelllib::OpenPositions(w.mainWnd, 3);
    qvx::RecordPtr quantities(dbCreateOpenRecord(w.mainWnd, nullptr, "*ArtMenge", 3));
    // Leaves before the table is cleared, so a failed open keeps the rows that were shown.
    if (!stored || !quantities) return 0;
    SaveStatus status(s::sVorgangLaden);
    DlgTableClear(dialog, kItemPositions);
    w.currentRow = -1;
    const bool deriveOrder = derive && (targetKind == kind::kBestellung || targetKind == kind::kPreisanfrage);
    // A receipt counts as taken from an order only if the source has a real number, neither empty
    // nor the placeholder of a document not yet numbered. Otherwise its rows start without a link
    // to an order.
    const bool receiptFromOrder = derive && targetKind == kind::kWareneingang &&
                                  !TextField(d, k::BestDocErfNr).empty() &&
                                  TextField(d, k::BestDocErfNr) != bestelllib::kNewNumber;
    // Id and kind of the source are read now because the derive step further down sets the id in
    // `d` to 0.
    const LONG sourceId = LongField(d, k::BestDocID);
    const LONG sourceKind = LongField(d, k::BestDocType);
    const bool storedReceipt = !derive && sourceKind == kind::kWareneingang;
    qvx::RecordPtr work = NewPosRecord();
    // A second record on the positions, used to look up the order while `stored` is walking the
    // source. If it cannot be opened, loading goes on and stored receipts show an outstanding
    // quantity of zero.
    qvx::RecordPtr orderPos = bestelllib::OpenPositions(w.mainWnd, 3);
    bestelllib::VisitPositionsSorted(stored.get(), sourceId, [&](tagWUXRECORD* p) {
        const LONG type = LongField(p, k::BestPosType);
        // The record is reused for every position. The window's own fields do not exist in the
        // stored position, so without clearing they would keep the values of the row before.
        ClearRecord(work.get());
        CopyRecordFields(work.get(), p);
        if (derive) {
            if (receiptFromOrder) {
                // Only article positions that still await goods go into the receipt. With 10
                // ordered and 4 delivered, 6 are outstanding and the new row proposes 6; a
                // position with 0 or less is left out.
                if (!IsArticleType(type) || MoneyField(p, k::BestPosAusstand) <= Currency()) return true;
                // The row keeps the position id of the order and gets the order's document id.
                // This pair leads back to the order position, here on a later load as well as in
                // receiptOrder.
                SetLongField(work.get(), k::BestPosBestDocId, sourceId);
                SetMoneyField(work.get(), k::BestPosMenge, MoneyField(p, k::BestPosAusstand));
            } else {
                // Id 0 marks a position that has not been numbered yet; storeRow gives it the next
                // free id.
                SetLongField(work.get(), k::BestPosId, 0);
                SetMoneyField(work.get(), k::BestPosAusstand, Currency());
            }
            SetLongField(work.get(), k::BestPosDocId, 0);
        }
        SetFieldValue(work.get(), l::BestPosBestNrAlt, TextField(p, k::BestPosBestNr).c_str());
        // A derived row has no stored text behind it, so its old text starts empty.
        const std::string text = derive ? std::string() : TextField(p, k::BestPosText);
        const char* oldText = text.c_str();
        // This field is given the address of a char pointer, unlike the plain text fields, which
        // are given the characters.
        SetFieldValue(work.get(), l::BestPosOldText, &oldText);
        if (IsArticleType(type)) {
            SetFieldValue(work.get(), l::BestPosEinheit2, TextField(p, k::BestPosEinheit).c_str());
            // The discount is carried in a field of the window; storeRow writes it back to the
            // stored field.
            SetMoneyField(work.get(), l::BestPosTmpRabatt, MoneyField(p, k::BestPosRabattSatz));
            SetLongField(work.get(), l::BestPosTypeAlt, type);
            SetLongField(work.get(), l::BestPosUStIdxAlt, LongField(p, k::BestPosUStIdx));
            // In a derived row the loaded and stored figures stay zero. storeRow then takes the
            // whole quantity as the change: 6 pieces in a new receipt move 6, while a loaded row
            // moves just the difference.
            if (!derive) {
                SetMoneyField(work.get(), l::BestPosMengeAlt, MoneyField(p, k::BestPosMenge));
                SetMoneyField(work.get(), l::BestPosMengeDisk, MoneyField(p, k::BestPosMenge));
                SetMoneyField(work.get(), l::BestPosEPreisAlt, MoneyField(p, k::BestPosEPreis));
                SetMoneyField(work.get(), l::BestPosEPreisDisk, MoneyField(p, k::BestPosEPreis));
                // A stored receipt shows what its order still awaits.
                if (storedReceipt) {
                    // The receipt position has the same position id as the order position it came
                    // from, so the order's document id and this id find it. A row without an
                    // order, or whose order position is gone, shows zero.
                    const LONG order = LongField(p, k::BestPosBestDocId);
                    const bool found = order != 0 && orderPos &&
                                       bestelllib::FindPosition(orderPos.get(), order, LongField(p, k::BestPosId));
                    SetMoneyField(work.get(), k::BestPosAusstand,
                                  found ? MoneyField(orderPos.get(), k::BestPosAusstand) : Currency());
                }
            }
            formatQuantities(work.get());
            const int row = DlgTableAddRecord(dialog, kItemPositions, work.get(), -1);
            if (row < 0) return true;
            SetRowCellStates(dialog, row, work.get(), targetKind, derive ? 1 : 0,
                             derive && targetKind == kind::kBestellung ? 1 : 0);
            LoadPosStock(work.get(), quantities.get());
            if (!deriveOrder) setCell(row, k::BestPosBestNr, kStateShown);
            // The stock was loaded after the row had been added, so the record is written back. It
            // must be in the table before RecalcRow, which is given only the row index.
            WriteRow(row, work.get());
            if (targetKind != kind::kPreisanfrage) RecalcRow(dialog, row, k::BestPosMengeStr, 1);
            return true;
        }
        // Text and page-break positions become rows in orders and price inquiries only; other
        // kinds skip them.
        if (targetKind != kind::kBestellung && targetKind != kind::kPreisanfrage) return true;
        const int row = DlgTableAddRecord(dialog, kItemPositions, work.get(), -1);
        if (row < 0) return true;
        if (type == ptype::kText)
            SetTextPosState(dialog, row);
        else
            SetSeitenwechselState(dialog, row);
        return true;
    });
    // The positions have been read, so the header can now be turned into a new document.
    if (derive) {
        // A new order or inquiry shows the text for "new" in place of a number until storeHeader
        // draws one. For other kinds the number of the source is kept as the open-item number.
        if (targetKind == kind::kBestellung || targetKind == kind::kPreisanfrage)
            SetFieldValue(d, k::BestDocErfNr, Text(s::sNeu).c_str());
        else
            SetFieldValue(d, k::BestDocOPNr, TextField(d, k::BestDocErfNr).c_str());
        // Id 0 is what makes StoreDoc treat the document as new. The usage count and the printed,
        // posted and delivered marks belong to the source and start again at zero.
        SetLongField(d, k::BestDocID, 0);
        SetLongField(d, k::BestDocUsageCount, 0);
        SetLongField(d, k::BestDocOptGedruckt, 0);
        SetLongField(d, k::BestDocOptGebucht, 0);
        SetLongField(d, k::BestDocOptGeliefert, 0);
        tagKDATE today{};
        GetCurDate(&today);
        SetFieldValue(d, k::BestDocDatum, &today);
    }
    if (storedReceipt) DlgTableItemSetState(dialog, kItemDeliveryNote, 0, k::BestDocLSNr, kStateShown);
    const bool typeFree = targetKind == kind::kBestellung || targetKind == kind::kPreisanfrage;
    const int rows = RowCount();
    // The index is one past the last loaded row. The type is read-only there unless the document
    // is an order or inquiry, the kinds that take text and page-break rows.
    DlgTableItemSetState(dialog, kItemPositions, static_cast<WORD>(rows), k::BestPosType,
                         typeFree ? kStateStop : kStateReadOnly);
    DlgTableItemSetState(dialog, kItemPositions, static_cast<WORD>(rows), k::BestPosBestNr, kStateStop);
    return 1;
}

// ---------------------------------------------------------------- store

LONG CheckBestellungGeliefert(LONG orderId, tagWUXRECORD* position)
{
    // Starts at delivered and is disproved by the first article position with something
    // outstanding, so an order without article positions counts as delivered.
    LONG delivered = 1;
    bestelllib::VisitPositionsSorted(position, orderId, [&](tagWUXRECORD* p) {
        const LONG type = LongField(p, k::BestPosType);
        if (!IsArticleType(type)) return true;
        const Currency outstanding = MoneyField(p, k::BestPosAusstand);
        if (outstanding > Currency()) {
            delivered = 0;
            // Returning false ends the visit, since one open position settles the answer.
            return false;
        }
        if (outstanding < Currency()) {
            // A negative outstanding quantity means more came than was ordered: -3 is reported as
            // 3 too many. The position still counts as delivered.
            const Currency excess = Currency() - outstanding;
            DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), s::sZuvielGeliefert,
                      TextField(p, k::BestPosBestNr).c_str(), excess.ToStr(quantityDecimals(p), 0).c_str(),
                      TextField(p, k::BestPosEinheit).c_str());
        }
        return true;
    });
    return delivered;
}

namespace {

// The checks before anything is written; 0 with the message shown.
LONG checkBeforeStore()
{
    DocWindow& w = Win();
    tagWUXRECORD* d = w.docRec.get();
    const LONG docKind = LongField(d, k::BestDocType);
    // StoreDoc has removed the empty rows by now, so a document made up of empty rows ends here
    // too. The user gets a new row to go on with.
    if (RowCount() == 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sOhnePositionen);
        InsertPosition(-1);
        return 0;
    }
    // Orders and inquiries need a supplier, a receipt needs its delivery-note number. Each failed
    // check puts the focus on the field to be filled in.
    if ((docKind == kind::kBestellung || docKind == kind::kPreisanfrage) && TextField(d, k::BestDocLiefNr).empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sOhneLieferant);
        DlgTableItemSetFocus(w.mainDlg, kItemHeader, 0, k::BestDocLiefNr);
        return 0;
    }
    if (docKind == kind::kWareneingang && TextField(d, k::BestDocLSNr).empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sOhneLieferschein);
        DlgTableItemSetFocus(w.mainDlg, kItemDeliveryNote, 0, k::BestDocLSNr);
        return 0;
    }
    return 1;
}

// Takes the stored positions out that are no longer rows of the window
// (same id and article number), each after its quantities were taken back.
bool removeGonePositions(tagWUXRECORD* constants, tagWUXRECORD* d, SaveRecords& rec, LONG* outstandingFlag)
{
    DocWindow& w = Win();
    struct Key {
        LONG id;
        std::string article;
    };
    std::vector<Key> rows;
    qvx::RecordPtr r = NewPosRecord();
    for (int i = 0; i < RowCount(); ++i)
        if (ReadRow(i, r.get()))
            rows.push_back({LongField(r.get(), k::BestPosId), TextField(r.get(), k::BestPosArtNr)});
    const LONG docKind = LongField(d, k::BestDocType);
    const LONG docId = LongField(d, k::BestDocID);
    // The ids are gathered first and deleted afterwards, because rec.position itself carries the
    // visit and must not be moved or deleted from while it runs.
    std::vector<LONG> gone;
    bestelllib::VisitPositions(rec.position.get(), docId, [&](tagWUXRECORD* p) {
        const LONG id = LongField(p, k::BestPosId);
        const std::string article = TextField(p, k::BestPosArtNr);
        // Both id and article must match. If row 3 now holds another article, the stored position
        // 3 counts as gone: its quantity is taken back, and storeRow later stores the row as a new
        // position under the same id.
        for (const Key& key : rows)
            if (key.id == id && key.article == article) return true;
        gone.push_back(id);
        return true;
    });
    for (LONG id : gone) {
        if (!bestelllib::FindPosition(rec.position.get(), docId, id)) return false;
        // The quantity to take back is the stored one, read from the position found again, not a
        // figure from the window.
        Currency quantity = MoneyField(rec.position.get(), k::BestPosMenge);
        // Runs before the deletion, while the record still holds the position whose quantities are
        // to be reversed. A failure makes StoreDoc abort the transaction, so positions already
        // removed come back.
        if (!bestelllib::DoPosStat(constants, d, rec.position.get(), rec.quantities.get(), rec.movements.get(),
                                   rec.articles.get(), nullptr, docKind, &quantity, outstandingFlag, 1))
            return false;
        if (!bestelllib::DeletePosition(rec.position.get())) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sAltePositionen);
            return false;
        }
    }
    return true;
}

// The order a goods receipt was taken from: named by its rows.
LONG receiptOrder()
{
    // The first row that names an order decides for the whole receipt. Returns 0 when no row does,
    // and StoreDoc then leaves out the delivered mark.
    qvx::RecordPtr r = NewPosRecord();
    for (int i = 0; i < RowCount(); ++i)
        if (ReadRow(i, r.get()) && LongField(r.get(), k::BestPosBestDocId) != 0)
            return LongField(r.get(), k::BestPosBestDocId);
    return 0;
}

// The header with its id, number and figures, stored; false when it was
// not (the other workstation's change kept, a failed write).
bool storeHeader(tagWUXRECORD* constants, tagWUXRECORD* d, bool existing)
{
    DocWindow& w = Win();
    const LONG docKind = LongField(d, k::BestDocType);
    tagKDATE today{};
    GetCurDate(&today);
    // These fields change in the window's own record before anything is written; StoreDoc puts its
    // copy of the header back if the save fails.
    SetLongField(d, k::BestDocPosCount, RowCount());
    SetFieldValue(d, k::BestDocAenderDatum, &today);
    SetLongField(d, k::BestDocOptGedruckt, 0);
    std::string name;
    if (projectName(d, &name)) SetFieldValue(d, k::BestDocProjName, name.c_str());
    if (!existing) {
        // Kinds without a number counter keep the number the document already has.
        if (bestelllib::NumberCounter(docKind) != 0) {
            qvx::RecordPtr lookup = bestelllib::OpenDocuments(w.mainWnd, 3);
            if (!lookup) return false;
            // The counter is advanced in `constants` and goes to disk only with KtUpdateFKAbf at
            // the end of StoreDoc.
            const std::string number = bestelllib::DrawDocumentNumber(lookup.get(), constants, docKind);
            if (number.empty()) return false;
            SetFieldValue(d, k::BestDocErfNr, number.c_str());
        }
        return bestelllib::StoreNewDocument(w.mainWnd, d);
    }
    // The stored header is read into a separate record so that the user's entries in `d` are not
    // overwritten.
    qvx::RecordPtr stored = bestelllib::OpenDocuments(w.mainWnd, 3);
    if (!stored || !bestelllib::FindDocument(stored.get(), LongField(d, k::BestDocID))) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sNichtGefunden);
        return false;
    }
    const LONG storedCount = LongField(stored.get(), k::BestDocUsageCount);
    // The usage count shows whether someone else stored the document meanwhile. If it was loaded
    // with 3 and the table now holds 4, the user is asked: No keeps the other change and fails the
    // save, Yes takes over the 4 so that the window's version replaces it.
    if (storedCount != LongField(d, k::BestDocUsageCount)) {
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, w.mainWnd, s::sAndererTeilnehmer) != IDYES) return false;
        SetLongField(d, k::BestDocUsageCount, storedCount);
    }
    return bestelllib::UpdateDocument(w.mainWnd, d) == bestelllib::DocWrite::kOk;
}

// One row: its quantities moved and the position stored.
bool storeRow(int row, tagWUXRECORD* constants, tagWUXRECORD* d, SaveRecords& rec, tagWUXRECORD* supplierArticles,
              LONG* nextId, bool existing, LONG* outstandingFlag)
{
    DocWindow& w = Win();
    tagWUXRECORD* work = w.posWorkRec.get();
    if (!ReadRow(row, work)) return false;
    const LONG docKind = LongField(d, k::BestDocType);
    const LONG docId = LongField(d, k::BestDocID);
    SetLongField(work, k::BestPosDocId, docId);
    // The row index becomes the sort id, so the stored order follows the order in the table.
    SetLongField(work, k::BestPosSortId, row);
    // Only rows without an id use up a number. Rows taken from an order or loaded from the
    // document keep theirs, as the links to stored positions depend on it.
    if (LongField(work, k::BestPosId) == 0) SetLongField(work, k::BestPosId, (*nextId)++);
    tagCY outstandingText{};
    Currency outstanding;
    // The starting value is the displayed text, not the numeric field. Text that does not convert
    // leaves it at zero.
    if (atocurr(TextField(work, l::BestPosAusstandStr).c_str(), &outstandingText, 0))
        outstanding = Currency(outstandingText);
    SetMoneyField(work, k::BestPosRabattSatz, MoneyField(work, l::BestPosTmpRabatt));
    const Currency quantity = MoneyField(work, k::BestPosMenge);
    // Only the difference from the last stored quantity is moved. A row stored with 10 and changed
    // to 12 gives 2, one reduced to 7 gives -3, and a new row gives its full quantity.
    Currency change = quantity - MoneyField(work, l::BestPosMengeDisk);
    // Ordering more raises what is outstanding: 6 open and a change of 2 give 8. A receipt lowers
    // it: 6 open and 4 received leave 2, and receiving 8 stops at 0 instead of going negative.
    if (docKind == kind::kBestellung) outstanding = outstanding + change;
    if (docKind == kind::kWareneingang && LongField(work, k::BestPosBestDocId) != 0) {
        outstanding = outstanding - change;
        if (outstanding < Currency()) outstanding = Currency();
    }
    SetMoneyField(work, k::BestPosAusstand, outstanding);
    formatQuantities(work);
    if (docKind == kind::kWareneingang)
        SetMoneyField(work, l::BestPosBestand, MoneyField(work, l::BestPosBestand) + change);
    tagCY previous{};
    // The unit price last stored, less the document's discount rate, is handed over as the
    // previous price. It must be worked out before BestPosEPreisDisk is overwritten below.
    CurrSubPercent(&previous, MoneyField(work, l::BestPosEPreisDisk).Cy(), MoneyField(d, k::BestDocRabattSatz).Cy(), 1);
    const Currency previousPrice(previous);
    // Text and page-break rows move no quantities and go straight to being stored.
    if (IsArticleType(LongField(work, k::BestPosType)) &&
        !bestelllib::DoPosStatEx(constants, d, work, rec.quantities.get(), rec.movements.get(), rec.articles.get(),
                                 supplierArticles, docKind, &change, &quantity, &previousPrice, outstandingFlag, 0,
                                 existing ? 1 : 0))
        return false;
    tagWUXRECORD* p = rec.position.get();
    ClearRecord(p);
    CopyRecordFields(p, work);
    // Only a document stored before has positions stored already.
    const bool present = existing && bestelllib::FindPosition(rec.probe.get(), docId, LongField(work, k::BestPosId));
    if (!(present ? bestelllib::UpdatePosition(p) : bestelllib::StorePosition(p))) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sPositionenFehler);
        return false;
    }
    // What was just written becomes the new basis of the row, so saving again without an edit
    // gives a change of 0 and moves nothing twice. If a later row fails, restoreRows brings the
    // old basis back.
    const std::string text = TextField(work, k::BestPosText);
    const char* stored = text.c_str();
    SetFieldValue(work, l::BestPosOldText, &stored);
    SetMoneyField(work, l::BestPosMengeDisk, quantity);
    SetMoneyField(work, l::BestPosEPreisDisk, MoneyField(work, k::BestPosEPreis));
    // Read again after the quantities were moved, so that the row shows the stock as it is now.
    if (LongField(work, k::BestPosType) == ptype::kNormal) LoadPosStock(work, rec.quantities.get());
    return WriteRow(row, work);
}

// The delivered mark of the order the receipt was taken from.
bool markOrderDelivered(LONG orderId, tagWUXRECORD* position)
{
    qvx::RecordPtr order = bestelllib::OpenDocuments(MainWnd(), 1);
    // An order that can no longer be found does not stop the receipt from being saved.
    if (!order || !bestelllib::FindDocument(order.get(), orderId)) return true;
    // Called after every row has been stored, so the check sees the order's positions as this save
    // leaves them.
    SetLongField(order.get(), k::BestDocOptGeliefert, CheckBestellungGeliefert(orderId, position));
    return bestelllib::UpdateDocument(MainWnd(), order.get()) == bestelllib::DocWrite::kOk;
}

}  // namespace

LONG StoreDoc()
{
    // Completes and checks the input, opens the records, and then in one transaction removes
    // dropped positions, stores the header, the rows and the order's mark, and writes the
    // constants with the number counter. Each step runs only if the one before succeeded.
    DocWindow& w = Win();
    tagWUXRECORD* d = w.docRec.get();
    if (!d || !w.mainDlg) return 0;
    // Takes in a quantity, price or discount still being edited before the rows are read.
    OnCellChanged(k::BestPosMengeStr);
    PullDocument();
    tagKDATE date = qvx::FieldValue<tagKDATE>(d, k::BestDocDatum);
    if (date.year == 0) {
        GetCurDate(&date);
        SetFieldValue(d, k::BestDocDatum, &date);
    }
    // Runs from the last row to the first, since deleting a row shifts the index of those after
    // it.
    for (int row = RowCount() - 1; row >= 0; --row)
        if (IsRowEmpty(row)) DlgTableDelIndex(w.mainDlg, kItemPositions, row);
    RecalcDoc(w.mainDlg, 0);
    if (!checkBeforeStore()) return 0;

    const LONG docKind = LongField(d, k::BestDocType);
    tagWUXRECORD* constants = nullptr;
    // From here on the constants are held. The failing exits below release them with
    // KtUnlockFKAbf, while a good save writes them with KtUpdateFKAbf.
    if (!KtGetFKAbf(w.mainWnd, &constants, TRUE) || !constants) {
        DLLErrBox(Instance(), __LINE__, "io", "BestellDialog", kErrorBox, w.mainWnd, s::sDateiInit);
        return 0;
    }
    tagWUXRECORD* supplierArticles = nullptr;
    SaveRecords rec;
    rec.position = bestelllib::OpenPositions(w.mainWnd, 1);
    rec.quantities.reset(dbCreateOpenRecord(w.mainWnd, nullptr, "*ArtMenge", 1));
    rec.movements.reset(dbCreateOpenRecord(w.mainWnd, nullptr, "*artbeweg", 1));
    rec.articles.reset(dbCreateOpenRecord(w.mainWnd, nullptr, "*sArtikel", 1));
    rec.probe = bestelllib::OpenPositions(w.mainWnd, 3);
    bool supplierOpen = false;
    // Supplier prices are touched only by a receipt and only when the option is set. If the table
    // does not open, the save goes on with a null record instead of failing.
    if (docKind == kind::kWareneingang && LongField(constants, k::FKAbfOptLiefEKNeu) && w.supplierArticles) {
        supplierOpen = dbOpenRecord(w.supplierArticles.get(), 1) != FALSE;
        if (supplierOpen) supplierArticles = w.supplierArticles.get();
    }
    const auto closeSupplier = [&] {
        if (supplierOpen) dbCloseRecord(w.supplierArticles.get());
    };
    // The window's document record is written through directly.
    const bool docOpen = dbOpenRecord(d, 1) != FALSE;
    // Closes the document record on every return below, but only if it was opened here.
    struct CloseDoc {
        tagWUXRECORD* d;
        bool open;
        ~CloseDoc()
        {
            if (open) dbCloseRecord(d);
        }
    } closeDoc{d, docOpen};
    // The transaction is begun last, after everything is open, so this exit has none to abort.
    if (!docOpen || !rec.open() || !dbBeginTrans(w.mainWnd)) {
        closeSupplier();
        KtUnlockFKAbf(w.mainWnd);
        DLLErrBox(Instance(), __LINE__, "io", "BestellDialog", kErrorBox, w.mainWnd, s::sDateiInit);
        return 0;
    }

    SaveStatus status(s::sVorgangSpeichern);
    // Taken after empty rows were removed and the document was recalculated; a failed save returns
    // to this state, not to the one before those steps.
    const std::vector<qvx::RecordPtr> before = snapshotRows();
    qvx::RecordPtr header(CreateRecord(w.mainWnd, nullptr, "*BestDok"));
    CopyRecord(header.get(), d);
    // Must be settled before storeHeader, because a new document has its id once it is stored and
    // would then look like an existing one.
    const bool existing = LongField(d, k::BestDocID) != 0;
    LONG outstandingFlag = 1;
    bool ok = true;
    // Dropped positions go first, so a row whose article was changed finds its id free when it is
    // stored.
    if (existing) ok = removeGonePositions(constants, d, rec, &outstandingFlag);
    ok = ok && storeHeader(constants, d, existing);
    // Read again after storeHeader, as a new document had id 0 until then.
    const LONG docId = LongField(d, k::BestDocID);
    LONG nextId = ok ? bestelllib::NextPositionId(w.mainWnd, docId) : 1;
    const LONG orderId = docKind == kind::kWareneingang ? receiptOrder() : 0;
    // Rows of a receipt carry the ids of order positions. With a next id of 1 in the receipt and 8
    // in the order, an added row gets 8 and cannot be mistaken for one of the order's positions.
    if (ok && orderId != 0) nextId = std::max(nextId, bestelllib::NextPositionId(w.mainWnd, orderId));
    for (int row = 0; ok && row < RowCount(); ++row)
        ok = storeRow(row, constants, d, rec, supplierArticles, &nextId, existing, &outstandingFlag);
    if (ok && orderId != 0) ok = markOrderDelivered(orderId, rec.position.get());
    // The advanced number counter is written with the document, in the
    // same transaction: a save that fails gives it back.
    if (ok) ok = KtUpdateFKAbf(w.mainWnd) != FALSE;
    if (ok) ok = dbEndTrans(w.mainWnd, 0) != FALSE;
    closeSupplier();
    if (!ok) {
        dbAbortTrans(w.mainWnd);
        KtUnlockFKAbf(w.mainWnd);
        // Puts back number, id, usage count and marks. A new document has id 0 again, so the next
        // attempt stores it as new.
        CopyRecord(d, header.get());
        restoreRows(before);
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sNichtGespeichert);
        return 0;
    }
    for (int row = 0; row < RowCount(); ++row) {
        // Once stored, the type and order number of a row are no longer open for entry.
        setCell(row, k::BestPosType, kStateReadOnly);
        setCell(row, k::BestPosBestNr, kStateShown);
    }
    if (RowCount() > 0) DlgTableItemSetFocus(w.mainDlg, kItemPositions, RowCount() - 1, k::BestPosNr);
    return 1;
}

// ------------------------------------------------------------ inventory

LONG StoreInventur()
{
    // Writes the counted quantities into the inventory list in one transaction. It returns the
    // result of the commit, or 0 when it stopped before.
    DocWindow& w = Win();
    tagWUXRECORD* list = w.inventoryRec.get();
    if (!list || !dbOpenRecord(list, 1)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sInventurNichtLesbar);
        return 0;
    }
    if (!dbBeginTrans(w.mainWnd)) {
        dbCloseRecord(list);
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sTransaktionsfehler);
        return 0;
    }
    OnCellChanged(k::BestPosMengeStr);
    SaveStatus status(s::sInventurSpeichern);
    qvx::RecordPtr r = NewPosRecord();
    for (int row = 0; row < RowCount(); ++row) {
        // Rows without an order number hold no article and are passed over.
        if (!ReadRow(row, r.get()) || TextField(r.get(), k::BestPosBestNr).empty()) continue;
        // In an inventory count the document id of a row holds the number of its list entry, which
        // is the key for finding it.
        SetLongField(list, l::InvNr, LongField(r.get(), k::BestPosDocId));
        if (!dbFind(list, l::InvNr)) {
            DLLErrBox(Instance(), __LINE__, "io", "BestellDialog", kErrorBox, w.mainWnd, s::sNichtInInventur,
                      TextField(r.get(), k::BestPosBestNr).c_str(), row + 1);
            // A row missing from the list is reported by its number counted from 1 and skipped;
            // the other rows are still saved.
            continue;
        }
        SetFieldValue(list, l::InvMengeNeuStr, TextField(r.get(), k::BestPosMengeStr).c_str());
        SetMoneyField(list, l::InvMengeNeu, MoneyField(r.get(), k::BestPosMenge));
        SetLongField(list, l::InvErfasst, 1);
        if (!dbUpdate(list, l::InvNr)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sInventurFehler, row + 1);
            // A failed write takes back the rows already updated, so the list is never left half
            // written.
            dbAbortTrans(w.mainWnd);
            dbCloseRecord(list);
            return 0;
        }
    }
    const LONG result = dbEndTrans(w.mainWnd, 0);
    dbCloseRecord(list);
    return result;
}

LONG StoreInvSeite(LONG pageNo)
{
    // Replaces the lines of one inventory page with the rows of the window and then updates the
    // page's own record, all in one transaction.
    DocWindow& w = Win();
    tagWUXRECORD* lines = w.pageLineRec.get();
    tagWUXRECORD* pages = w.pageRec.get();
    if (!lines || !pages || !dbOpenRecord(lines, 1)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sInventurNichtLesbar);
        return 0;
    }
    if (!dbBeginTrans(w.mainWnd)) {
        dbCloseRecord(lines);
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sTransaktionsfehler);
        return 0;
    }
    SaveStatus status(s::sSeiteSpeichern);
    // Date and delivery-note field are read from the header record at the end, so the dialog's
    // contents are fetched first.
    PullDocument();
    int row = 0;
    bool ok = true;
    // The page's stored lines go; the rows are its lines now.
    std::vector<std::string> numbers;
    // With the number cleared, the search starts at the first line of the page, and the walk ends
    // at the first line of another page.
    ClearRecord(lines);
    SetLongField(lines, l::SPInvSeitNr, pageNo);
    for (BOOL on = dbFindGreaterEq(lines, l::Read); on && LongField(lines, l::SPInvSeitNr) == pageNo;
         on = dbGetNext(lines, l::Read))
        numbers.push_back(TextField(lines, l::SPInvNr));
    // Deleting is kept apart from the walk because removing the current line would disturb
    // stepping to the next. The key is set anew each time, as the record still holds another line.
    for (const std::string& number : numbers) {
        SetLongField(lines, l::SPInvSeitNr, pageNo);
        SetFieldValue(lines, l::SPInvNr, number.c_str());
        ok = ok && dbFind(lines, l::Read) && dbDeleteCurr(lines, l::Read);
    }
    qvx::RecordPtr r = NewPosRecord();
    for (; ok && row < RowCount(); ++row) {
        if (!ReadRow(row, r.get()) || TextField(r.get(), k::BestPosBestNr).empty()) continue;
        // The record is used again for each line and is cleared so that nothing from the line
        // before is stored with it.
        ClearRecord(lines);
        SetFieldValue(lines, l::SPInvArtNr, TextField(r.get(), k::BestPosBestNr).c_str());
        SetLongField(lines, l::SPInvSeitNr, pageNo);
        SetFieldValue(lines, l::SPInvMengeNeuStr, TextField(r.get(), k::BestPosMengeStr).c_str());
        SetMoneyField(lines, l::SPInvMengeNeu, MoneyField(r.get(), k::BestPosMenge));
        SetFieldValue(lines, l::SPInvME, TextField(r.get(), k::BestPosEinheit).c_str());
        SetFieldValue(lines, l::SPInvNr, TextField(r.get(), k::BestPosNr).c_str());
        SetFieldValue(lines, l::SPInvArtBez, TextField(r.get(), k::BestPosName1).c_str());
        SetLongField(lines, l::SPInvNKS, LongField(r.get(), k::BestPosNKS));
        ok = dbStore(lines, l::Read) != FALSE;
    }
    if (ok && dbOpenRecord(pages, 1)) {
        SetLongField(pages, l::SInvSeitNr, pageNo);
        // The page must already exist; it is updated here, not created, and a missing one fails
        // the whole save.
        ok = dbFind(pages, l::SInvSeitNr) != FALSE;
        if (ok) {
            tagKDATE date = qvx::FieldValue<tagKDATE>(w.docRec.get(), k::BestDocDatum);
            SetFieldValue(pages, l::SInvDatum, &date);
            // For an inventory page the delivery-note field of the header supplies the value of
            // SInvDurch.
            SetFieldValue(pages, l::SInvDurch, TextField(w.docRec.get(), k::BestDocLSNr).c_str());
            ok = dbUpdate(pages, l::SInvSeitNr) != FALSE;
        }
        dbCloseRecord(pages);
    } else {
        ok = false;
    }
    LONG result = 0;
    if (ok) {
        // The commit decides the result; if it fails, 0 is returned as for any other failure.
        result = dbEndTrans(w.mainWnd, 0);
    } else {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sInventurFehler, row + 1);
        dbAbortTrans(w.mainWnd);
    }
    dbCloseRecord(lines);
    return result;
}

}  // namespace bestelldlg
