// Loading the positions of a stored document into the window, numbering a
// new document, and storing the document with its positions, statistics
// and stock in one transaction of the company.
//
// Positions are stored numbered 1..n in the order of the table (ABFPosId =
// row + 1, ABFPosSortId = row), the numbering every reader of the
// documents relies on. A save therefore backs every stored position of the
// document out of statistics and stock and deletes it, then stores the
// rows anew and books them in: the statistics move by the difference
// between the stored document and the one in the window, whoever stored
// the document last.
#include <string>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "AuftragLib/order_completion.h"
#include "KtAbf/rounding.h"
#include "KtAbf2/copy_conversion.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/statistics.h"
#include "KtAbf2/stock_movements.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace k = ids::KtrWin;
namespace s = ids::AuftragDialog;
namespace kind = ktabf2::doc_kind;
namespace flag = ktabf2::doc_flag;
namespace pos = ktabf2::pos_type;
using qvx::LongField;
using qvx::MoneyField;
using qvx::SetLongField;
using qvx::SetMoneyField;
using qvx::TextField;

void copyText(tagWUXRECORD* r, WORD to, WORD from)
{
    const std::string text = TextField(r, from);
    const char* value = text.c_str();
    SetFieldValue(r, to, &value);
}

// What a row held when it came into the window: the base of the next
// save's differences.
void keepLoadedState(tagWUXRECORD* r, bool asNew)
{
    SetFieldValue(r, s::ABFPosArtNrAlt, TextField(r, k::ABFPosArtNr).c_str());
    SetLongField(r, s::ABFPosTypeAlt, LongField(r, k::ABFPosType));
    SetMoneyField(r, s::ABFPosSummeAlt, Currency());
    if (asNew) {
        ClearField(r, s::ABFPosOrgDimText);
        ClearField(r, s::ABFPosOrgLangText);
        SetLongField(r, k::ABFPosDocId, 0);
        SetLongField(r, k::ABFPosId, 0);
        SetMoneyField(r, s::ABFPosMengeAlt, Currency());
        SetMoneyField(r, s::ABFPosNettoAlt, Currency());
    } else {
        copyText(r, s::ABFPosOrgDimText, k::ABFPosDimText);
        copyText(r, s::ABFPosOrgLangText, k::ABFPosLangText);
        SetMoneyField(r, s::ABFPosMengeAlt, MoneyField(r, k::ABFPosMenge));
        SetMoneyField(r, s::ABFPosNettoAlt, MoneyField(r, k::ABFPosBuchNetto));
    }
}

// The quantity of an article row from its text, and its value as unit
// price times quantity over the price-unit divisor. A row without a
// quantity text keeps its quantity and gets the text.
void articleRowValue(tagWUXRECORD* r)
{
    const std::string text = TextField(r, k::ABFPosMengeStr);
    tagCY quantity = MoneyField(r, k::ABFPosMenge).Cy();
    if (text.empty())
        SetFieldValue(r, k::ABFPosMengeStr, Currency(quantity).ToStr(static_cast<int>(LongField(r, k::ABFPosNKS)), 0).c_str());
    else if (atocurr(text.c_str(), &quantity, 0))
        SetMoneyField(r, k::ABFPosMenge, Currency(quantity));
    tagWUXRECORD* constants = nullptr;
    const HWND mainWindow = Win().mainWnd;
    if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return;
    Currency total = MoneyField(r, k::ABFPosEPreis) * Currency(quantity);
    const Currency divisor = ktabf2::PriceUnitDivisor(constants, LongField(r, k::ABFPosPreisEinheit));
    if (divisor != Currency()) total /= divisor;
    tagCY rounded = total.Cy();
    ABFRoundSumme(mainWindow, &rounded, TRUE);
    SetMoneyField(r, k::ABFPosGPreis, Currency(rounded));
}

void setCellState(HWND table, int row, WORD field, BYTE state)
{
    DlgTableItemSetState(table, 0, static_cast<WORD>(row), field, state);
}

// The kind and article of a stored row stay as stored.
void lockStoredRow(HWND table, int row)
{
    setCellState(table, row, k::ABFPosType, qvx::TCS_VISIBLE);
    setCellState(table, row, k::ABFPosArtNr, qvx::TCS_VISIBLE);
}

class StatusText {
public:
    explicit StatusText(UINT id) { StatusSetText(Win().mainWnd, 0, Text(id).c_str()); }
    ~StatusText() { StatusSetText(Win().mainWnd, 0, ""); }
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;
};

}  // namespace

// ------------------------------------------------------------ table rows

qvx::RecordPtr NewPosRecord()
{
    const DocWindow& w = Win();
    return qvx::RecordPtr(w.posWorkRec ? CreateDuplicateRecord(w.posWorkRec.get()) : nullptr);
}

int Box(UINT style, UINT id) { return DLLMsgBox(Instance(), style, Win().mainWnd, id); }

int Box(UINT style, const std::string& text) { return DLLMsgBox(Instance(), style, Win().mainWnd, "%s", text.c_str()); }

// ------------------------------------------------------------ loading

LONG AddPositionRow(HWND dialog, HWND table, int row, tagWUXRECORD* doc, tagWUXRECORD* position, tagWUXRECORD* work,
                    bool textRow, bool asNew)
{
    if (!work || !table) return 0;
    if (position && position != work) {
        ClearRecord(work);
        CopyRecordFields(work, position);
    }
    if (textRow) SetLongField(work, k::ABFPosType, pos::kText);
    keepLoadedState(work, asNew);
    const LONG type = LongField(work, k::ABFPosType);
    switch (type) {
    case pos::kNormal:
    case pos::kManuell:
        SetMoneyField(work, s::ABFPosSummeAlt, MoneyField(work, k::ABFPosGPreisEnd));
        articleRowValue(work);
        break;
    case pos::kAlternativ: articleRowValue(work); break;
    case pos::kZwischensumme: SetMoneyField(work, s::ABFPosSummeAlt, MoneyField(work, k::ABFPosGPreis)); break;
    default: break;
    }
    const int at = DlgTableAddRecord(table, 0, work, row < 0 || row >= DlgTableGetSize(table, 0) ? -1 : row);
    if (at < 0) return 0;
    // A row taken over may take another article; a stored one keeps its own.
    if (IsPricedRow(type)) SetupArticleRow(dialog, at, work, asNew ? 1 : 0);
    if (!DlgTableSetRecord(table, 0, work, at)) return 0;
    // The set-ups of the other kinds read the row as it stands in the table;
    // surcharge rows have none yet.
    switch (type) {
    case pos::kText: SetupTextRow(dialog, at); break;
    case pos::kZwischensumme: SetupSubtotalRow(dialog, at); break;
    case pos::kSeitenwechsel: SetupPageBreakRow(dialog, at); break;
    case pos::kStueckliste: SetupComponentRow(dialog, at, asNew); break;
    case pos::kBerechnet: SetupBilledRow(dialog, at); break;
    default: break;
    }
    const LONG flags = doc ? LongField(doc, k::ABFDocType) : 0;
    if (flags & (flag::kStorno | flag::kRueckrechnung)) {
        setCellState(table, at, k::ABFPosUStIdx, qvx::TCS_VISIBLE);
        setCellState(table, at, k::ABFPosErlGrp, qvx::TCS_VISIBLE);
    }
    SetPosRowLayout(table, at, type);
    return 1;
}

LONG LoadPositions(HWND dialog, tagWUXRECORD* doc)
{
    const DocWindow& w = Win();
    qvx::RecordPtr work = NewPosRecord();
    qvx::RecordPtr positions = ktabf2::OpenPositions(w.mainWnd, ktutils::kOpenRead);
    if (!doc || !work || !positions) return 0;
    const LONG count = LongField(doc, k::ABFDocPosCount);
    StatusText status(s::sVorgangLaden);
    int row = 0;
    ktabf2::VisitPositionsSorted(positions.get(), LongField(doc, k::ABFDocId), [&](tagWUXRECORD* p) {
        if (row >= count || !AddPositionRow(dialog, w.posTable, row, doc, p, work.get(), false, false)) return false;
        lockStoredRow(w.posTable, row);
        ++row;
        return true;
    });
    if (row > 0) DlgTableItemSetFocus(w.posTable, 0, row - 1, k::ABFPosNr);
    return row > 0 ? 1 : 0;
}

// ----------------------------------------------------------- numbering

LONG AssignRecordNumber(tagWUXRECORD* constants, tagWUXRECORD* doc)
{
    if (!constants || !doc) return 0;
    const WORD counter = ktabf2::DocKindCounter(LongField(doc, k::ABFDocVisType));
    if (!counter) return 1;
    qvx::RecordPtr others = ktabf2::OpenDocuments(doc->mainWindow, ktutils::kOpenRead);
    if (!others) return 0;
    // A counter without a number at its end cannot be raised.
    const std::string number = ktabf2::DrawFreeEntryNumber(others.get(), constants, counter);
    if (number.empty()) return 0;
    SetFieldValue(doc, k::ABFDocErfNr, number.c_str());
    if ((LongField(doc, k::ABFDocType) & flag::kAuftrag) && LongField(doc, k::ABFDocAuftragId) == 0 &&
        counter == k::FKAbfNrAuftrag)
        SetFieldValue(doc, k::ABFDocAuftragNr, number.c_str());
    return 1;
}

LONG TypeToKind(LONG f)
{
    const bool order = f & flag::kAuftrag, invoice = f & flag::kRechnung, delivery = f & flag::kLieferschein,
               reversal = f & flag::kStorno, quantities = f & flag::kMitMengen, external = f & flag::kExtern;
    if (f & flag::kAngebot) return kind::kAngebot;
    if (order) {
        if (!invoice) return delivery ? kind::kLieferschein : kind::kAuftrag;
        if (reversal) return delivery ? kind::kStornorechnung : kind::kGutschrift;
        return quantities ? kind::kRechnungLief : kind::kProformarechnung;
    }
    if (!invoice) return delivery ? kind::kLieferschein : kind::kNachtragsauftrag;
    if (delivery) return reversal ? kind::kStornorechnung : kind::kRechnungLief;
    if (external) return kind::kSchlussrechnung;
    if (reversal) return kind::kGutschrift;
    return quantities ? kind::kRechnung : kind::kProformarechnung;
}

// -------------------------------------------------------------- storing

namespace {

// The tables of one save, opened for writing.
struct StoreTables {
    qvx::RecordPtr documents, positions, stats, quantities, movements, articles;
    bool open(HWND mainWindow)
    {
        auto table = [&](const char* name) {
            return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, name, ktutils::kOpenReadWrite));
        };
        documents = ktabf2::OpenDocuments(mainWindow, ktutils::kOpenReadWrite);
        positions = ktabf2::OpenPositions(mainWindow, ktutils::kOpenReadWrite);
        stats = table("*ABFPStat");
        quantities = table("*ArtMenge");
        movements = table("*artbeweg");
        articles = table("*sArtikel");
        return documents && positions && stats && quantities && movements && articles;
    }
};

// Why a save failed: the step's text, or a text of its own.
struct Failure {
    UINT step = s::sFehlerAbspeichern;
    std::string text;
};

// Removes the rows that hold nothing, from the last to the first, and
// checks what remains: alternative positions only in an offer, at least
// one row, a customer. The message is shown here.
bool checkRows(tagWUXRECORD* doc)
{
    const LONG flags = LongField(doc, k::ABFDocType);
    qvx::RecordPtr row = NewPosRecord();
    if (!row) return false;
    bool alternatives = false;
    for (int i = PosRowCount() - 1; i >= 0; --i) {
        if (IsPosRowEmpty(i)) {
            DeletePosRow(i);
            continue;
        }
        if (!ReadPosRow(i, row.get()) || LongField(row.get(), k::ABFPosType) != pos::kAlternativ) continue;
        if (!(flags & flag::kAngebot)) {
            Box(ktutils::kInfoBox, s::sAlternativNichtSpeichern);
            return false;
        }
        alternatives = true;
    }
    if (PosRowCount() == 0) {
        Box(ktutils::kInfoBox, s::sVorgangLeer);
        return false;
    }
    if (TextField(doc, k::ABFDocKundenNr).empty()) {
        Box(ktutils::kInfoBox, s::sKeinKunde);
        return false;
    }
    SetLongField(doc, k::ABFDocHasAlterPos, alternatives ? 1 : 0);
    return true;
}

// Backs every stored position of the stored document out of statistics and
// stock (a component with its quantity times its main row's) and deletes
// it. With bookAll the positions count as never booked.
bool removeStoredPositions(StoreTables& t, tagWUXRECORD* stored, bool bookAll, Failure& failure)
{
    tagWUXRECORD* p = t.positions.get();
    const LONG id = LongField(stored, k::ABFDocId);
    ktabf2::ComponentParents parents;
    for (;;) {
        ClearRecord(p);
        SetLongField(p, k::ABFPosDocId, id);
        if (!dbFindGreaterEq(p, k::ABFPosIdKey) || LongField(p, k::ABFPosDocId) != id) return true;
        if (!bookAll) {
            try {
                const Currency counted = parents.quantityOf(p);
                if (LongField(p, k::ABFPosType) == pos::kStueckliste) SetMoneyField(p, k::ABFPosMenge, counted);
            } catch (const qvx::CurrencyError&) {
                return false;
            }
            if (!ABFDocDoPosStat(stored, p, t.stats.get(), nullptr, t.quantities.get(), t.movements.get(),
                                 t.articles.get(), Currency(), 0, &failure.text))
                return false;
        }
        if (!dbDeleteCurr(p)) return false;
    }
}

// A deducted invoice or down payment (a paid row names its entry number)
// is done with the document that deducts it.
bool markDeductedDone(StoreTables& t, tagWUXRECORD* row, const tagKDATE& date)
{
    tagWUXRECORD* d = t.documents.get();
    if (!ktabf2::FindDocumentByErfNr(d, TextField(row, k::ABFPosName1))) return true;
    if (!FieldValueIsNull(d, k::ABFDocOptFertig) && !FieldValueIsNull(d, k::ABFDocFertigDatum)) return true;
    const BOOL done = TRUE;
    SetFieldValue(d, k::ABFDocOptFertig, &done);
    SetFieldValue(d, k::ABFDocFertigDatum, &date);
    return dbUpdate(d, k::ABFDocId) != 0;
}

// Stores the rows as positions 1..n of the document and sums commission
// and gross profit into the header.
bool storeRows(StoreTables& t, tagWUXRECORD* doc)
{
    const LONG id = LongField(doc, k::ABFDocId);
    const LONG order = LongField(doc, k::ABFDocAuftragId);
    const tagKDATE date = qvx::FieldValue<tagKDATE>(doc, k::ABFDocDatum);
    qvx::RecordPtr row = NewPosRecord();
    if (!row) return false;
    tagWUXRECORD* p = t.positions.get();
    Currency commission, profit;
    const int n = PosRowCount();
    for (int i = 0; i < n; ++i) {
        if (!ReadPosRow(i, row.get())) return false;
        const LONG type = LongField(row.get(), k::ABFPosType);
        SetLongField(row.get(), k::ABFPosDocId, id);
        // Rows of a collective invoice keep the order they came from.
        if (type != pos::kBerechnet || LongField(row.get(), k::ABFPosAuftragId) == 0)
            SetLongField(row.get(), k::ABFPosAuftragId, order);
        SetLongField(row.get(), k::ABFPosSortId, i);
        SetLongField(row.get(), k::ABFPosId, i + 1);
        if (type == pos::kNormal || type == pos::kManuell) {
            commission += MoneyField(row.get(), k::ABFPosProvision);
            profit += MoneyField(row.get(), k::ABFPosRoherloes);
        }
        ClearRecord(p);
        CopyRecordFields(p, row.get());
        if (!ktabf2::StorePosition(p)) return false;
        if (type == pos::kBerechnet && !markDeductedDone(t, row.get(), date)) return false;
    }
    SetLongField(doc, k::ABFDocPosCount, n);
    SetMoneyField(doc, k::ABFDocProvision, commission);
    SetMoneyField(doc, k::ABFDocRoherloes, profit);
    return true;
}

// A new document's row: stored first as a placeholder, so that its id is
// drawn in this transaction and the statistics find no sums of it yet.
bool storePlaceholder(HWND mainWindow, tagWUXRECORD* doc)
{
    qvx::RecordPtr row(CreateDuplicateRecord(doc));
    if (!row || !dbOpenRecord(row.get(), ktutils::kOpenReadWrite)) return false;
    ClearRecord(row.get());
    SetLongField(row.get(), k::ABFDocAuftragId, LongField(doc, k::ABFDocAuftragId));
    SetFieldValue(row.get(), k::ABFDocAuftragNr, TextField(doc, k::ABFDocAuftragNr).c_str());
    SetLongField(row.get(), k::ABFDocType, LongField(doc, k::ABFDocType));
    SetLongField(row.get(), k::ABFDocVisType, LongField(doc, k::ABFDocVisType));
    SetFieldValue(row.get(), k::ABFDocErfNr, ktabf2::kErfNrTemp);
    if (!ktabf2::StoreNewDocument(mainWindow, row.get())) return false;
    SetLongField(doc, k::ABFDocId, LongField(row.get(), k::ABFDocId));
    SetLongField(doc, k::ABFDocAuftragId, LongField(row.get(), k::ABFDocAuftragId));
    SetLongField(doc, k::ABFDocUsageCount, LongField(row.get(), k::ABFDocUsageCount));
    return true;
}

// The entry number of a new document and its order number.
bool numberNewDocument(tagWUXRECORD* constants, tagWUXRECORD* doc)
{
    const LONG docKind = LongField(doc, k::ABFDocVisType);
    if (constants) {
        if (!AssignRecordNumber(constants, doc)) return false;
    } else if (ktabf2::DocKindIsInvoice(docKind) || docKind == kind::kSchlussrechnung) {
        // Invoices are numbered by their final print.
        SetFieldValue(doc, k::ABFDocErfNr, ktabf2::kErfNrNeu);
    }
    const LONG flags = LongField(doc, k::ABFDocType);
    if (flags & flag::kAuftrag) {
        SetLongField(doc, k::ABFDocAuftragId, LongField(doc, k::ABFDocId));
        const bool own = !(flags & (flag::kRechnung | flag::kLieferschein));
        SetFieldValue(doc, k::ABFDocAuftragNr, own ? TextField(doc, k::ABFDocErfNr).c_str() : "");
    }
    return true;
}

// The header as this save leaves it, rewritten through the table's record
// row: the change counter is checked and raised by the rewrite.
bool storeHeader(HWND mainWindow, tagWUXRECORD* doc, tagWUXRECORD* row, Failure& failure)
{
    tagKDATE today{};
    GetCurDate(&today);
    SetFieldValue(doc, k::ABFDocAenderDatum, &today);
    ClearField(doc, k::ABFDocOptGebucht);
    ClearField(doc, k::ABFDocBuchungsNr);
    ClearField(doc, k::ABFDocBuchPeriode);
    // Statistics and stock of the rows stored, and the project's sums.
    if (!ktabf2::UpdateDocumentStatistics(mainWindow, doc, true, {}, &failure.text)) return false;
    CopyRecord(row, doc);
    const ktabf2::DocWrite written = ktabf2::UpdateDocument(mainWindow, row);
    if (written != ktabf2::DocWrite::kOk) {
        failure.text = ktabf2::DocWriteMessage(written, doc);
        return false;
    }
    SetLongField(doc, k::ABFDocUsageCount, LongField(row, k::ABFDocUsageCount));
    return true;
}

// The message of a failed save: the database's account when the database
// refused, else the step that failed.
std::string failureText(const Failure& failure)
{
    const HWND mainWindow = Win().mainWnd;
    const std::string step = failure.text.empty() ? Text(failure.step) : failure.text;
    char function[64] = "";
    const int error = dbErrorState(mainWindow, function, sizeof function);
    if (error != 0)
        return qvx::LoadFormatted(Instance(), s::sDatenbankfehler, step.c_str(), dbErrorMessage(mainWindow).c_str(),
                                  error, function);
    return qvx::LoadFormatted(Instance(), s::sSchrittFehler, step.c_str());
}

// After the save: what the rows now hold as stored (the statistics give an
// order position its number) becomes the base of the next save.
void takeStoredRows(StoreTables& t, LONG id)
{
    qvx::RecordPtr row = NewPosRecord();
    if (!row) return;
    const HWND table = Win().posTable;
    for (int i = 0; i < PosRowCount(); ++i) {
        if (!ReadPosRow(i, row.get()) || !ktabf2::FindPosition(t.positions.get(), id, i + 1)) continue;
        CopyRecordFields(row.get(), t.positions.get());
        keepLoadedState(row.get(), false);
        const LONG type = LongField(row.get(), k::ABFPosType);
        if (type == pos::kNormal || type == pos::kManuell)
            SetMoneyField(row.get(), s::ABFPosSummeAlt, MoneyField(row.get(), k::ABFPosGPreisEnd));
        else if (type == pos::kZwischensumme)
            SetMoneyField(row.get(), s::ABFPosSummeAlt, MoneyField(row.get(), k::ABFPosGPreis));
        WritePosRow(i, row.get());
        lockStoredRow(table, i);
    }
}

// When the document settles the last of its order, the user may mark the
// order done (in a transaction of its own, after the save).
void offerOrderDone(tagWUXRECORD* doc)
{
    const LONG order = LongField(doc, k::ABFDocAuftragId);
    if (order == 0 || order == LongField(doc, k::ABFDocId)) return;
    const HWND mainWindow = Win().mainWnd;
    StoreTables t;
    if (!t.open(mainWindow) || IsAuftragReady(doc, t.stats.get()) != 1) return;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, s::sAuftragFertigsetzen,
                  TextField(doc, k::ABFDocAuftragNr).c_str()) != IDYES)
        return;
    if (!dbBeginTrans(mainWindow)) return;
    if (!SetAuftragReady(doc, t.stats.get(), t.quantities.get(), FALSE, TRUE) || !dbEndTrans(mainWindow)) {
        dbAbortTrans(mainWindow);
        return;
    }
    // The window's header takes the done state the order's documents got.
    if (ktabf2::FindDocument(t.documents.get(), LongField(doc, k::ABFDocId))) {
        CopyField(doc, k::ABFDocOptFertig, t.documents.get(), k::ABFDocOptFertig);
        CopyField(doc, k::ABFDocFertigDatum, t.documents.get(), k::ABFDocFertigDatum);
    }
}

}  // namespace

LONG StoreDocument(HWND dialog, bool bookAll)
{
    (void)dialog;
    DocWindow& w = Win();
    const HWND mainWindow = w.mainWnd;
    tagWUXRECORD* doc = w.docRec.get();
    if (!doc) return 0;
    PullDocument();
    if (!checkRows(doc)) return 0;
    if (!RecalcDocument(true, false)) return 0;
    StatusText status(s::sVorgangSpeichern);

    // The questions come before the transaction: no other workstation
    // waits on this one while the user answers.
    Failure failure;
    bool isNew = LongField(doc, k::ABFDocId) == 0;
    qvx::RecordPtr stored = ktabf2::OpenDocuments(mainWindow, ktutils::kOpenRead);
    if (!stored) {
        Box(ktutils::kInfoBox, s::sZuWenigSpeicher);
        return 0;
    }
    if (!isNew) {
        if (!ktabf2::FindDocument(stored.get(), LongField(doc, k::ABFDocId))) {
            if (Box(ktutils::kYesNoBox, s::sVorgangGeloescht) != IDYES) {
                Box(ktutils::kWarningBox, s::sDokumentGeloescht);
                return 0;
            }
            // Stored again as a new document; a document that was its own
            // order becomes its own order again.
            if (LongField(doc, k::ABFDocAuftragId) == LongField(doc, k::ABFDocId)) SetLongField(doc, k::ABFDocAuftragId, 0);
            SetLongField(doc, k::ABFDocId, 0);
            isNew = true;
        } else if (LongField(stored.get(), k::ABFDocUsageCount) != LongField(doc, k::ABFDocUsageCount)) {
            if (Box(ktutils::kYesNoBox, s::sVorgangFremdGeaendert) != IDYES) return 0;
            // Overwriting what the other workstation stored; a third change
            // in between is still refused by the rewrite.
            SetLongField(doc, k::ABFDocUsageCount, LongField(stored.get(), k::ABFDocUsageCount));
            failure.step = s::sNetzwerkKonflikt;
        }
    }
    // A failed save gives the header back as it was (its id, number and
    // change counter are drawn inside the transaction).
    qvx::RecordPtr before(CreateDuplicateRecord(doc));
    if (before) CopyRecord(before.get(), doc);

    // The constants stay locked while a new entry number is drawn.
    tagWUXRECORD* constants = nullptr;
    const bool numbering = isNew && ktabf2::DocKindCounter(LongField(doc, k::ABFDocVisType)) != 0;
    while (numbering && (!KtGetFKAbf(mainWindow, &constants, TRUE) || !constants))
        if (Box(ktutils::kYesNoBox, s::sDateiGesperrt) != IDYES) return 0;
    auto unlock = [&] {
        if (numbering) KtUnlockFKAbf(mainWindow);
    };
    StoreTables t;
    if (!t.open(mainWindow)) {
        Box(ktutils::kInfoBox, s::sZuWenigSpeicher);
        unlock();
        return 0;
    }
    dbError(mainWindow);
    if (!before || !dbBeginTrans(mainWindow)) {
        dbDisplayErrorState(mainWindow);
        unlock();
        return 0;
    }
    auto step = [&](UINT id) {
        if (failure.step != s::sNetzwerkKonflikt) failure.step = id;
    };
    bool ok = true;
    if (!isNew) {
        step(s::sFehlerAltePositionen);
        ok = ktabf2::FindDocument(stored.get(), LongField(doc, k::ABFDocId)) &&
             removeStoredPositions(t, stored.get(), bookAll, failure);
    } else {
        step(s::sErfassungsnummerFehlt);
        ok = storePlaceholder(mainWindow, doc) && numberNewDocument(numbering ? constants : nullptr, doc);
    }
    if (ok) {
        step(s::sFehlerPositionen);
        ok = storeRows(t, doc);
    }
    if (ok) {
        step(s::sFehlerAbspeichern);
        ok = storeHeader(mainWindow, doc, t.documents.get(), failure) && (!numbering || KtUpdateFKAbf(mainWindow)) &&
             dbEndTrans(mainWindow);
    }
    if (!ok) {
        const std::string text = failureText(failure);
        dbAbortTrans(mainWindow);
        DLLMsgBox(Instance(), ktutils::kWarningBox, mainWindow, "%s", text.c_str());
        CopyRecord(doc, before.get());
        // The constants are read again: the counter drawn went back with
        // the transaction.
        unlock();
        PushDocument();
        return 0;
    }
    takeStoredRows(t, LongField(doc, k::ABFDocId));
    offerOrderDone(doc);
    PushDocument();
    return 1;
}

}  // namespace auftragdlg
