// The header dialog "DocKopf" of the purchasing window: supplier and
// address, tax key and tax mode, end discount, subjects, project, document
// currency, payment terms with their cash-discount rows, delivery date and
// week, the long-text option, note, header text and closing text. The
// handlers write into the document record while the dialog runs; cancel
// puts the record back as it was.
#include <string>

#include "BestellDialog/doc_window.h"
#include "BestellDialog/header_dialog.h"
#include "KtAbf2/project_browse.h"
#include "KtMain1/code_tables.h"
#include "KtMain1/payment_terms.h"
#include "KtMain1/text_blocks.h"
#include "KtMain2/comm_rows.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/text_services.h"
#include "host/window_services.h"
#include "ids/BestellDialog.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "utils/week_date.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace k = ids::KtrWin;
namespace s = ids::BestellDialog;
using qvx::LongField;
using qvx::MoneyField;
using qvx::SetLongField;
using qvx::SetMoneyField;
using qvx::TextField;

namespace {

constexpr WORD kButtonNote = 3002, kButtonComm = 3003, kHeaderText = 2050, kFooterText = 2051;
constexpr int kCellReadOnly = 4;
constexpr int kStatusPane = 3;

// No text editor opened from the dialog is active.
bool editorIdle = true;

// Lives on the stack of EditDocKopf for one run of the dialog and reaches the event handler as its
// user value. The record in doc belongs to the caller and is changed in place while the dialog is
// open.
struct HeaderCtx {
    HWND dialog = nullptr;
    HWND mainWindow = nullptr;
    tagWUXRECORD* doc = nullptr;
    std::string supplier;  // the supplier number last accepted
    std::string landPlz;   // the postcode last seen
};

// The buffer starts zeroed, so a read that delivers nothing gives an empty string. The size passed
// limits the text to the 128 bytes of the buffer.
std::string itemText(HWND dialog, WORD item)
{
    char text[128] = {};
    DlgGetItemValue(dialog, item, QVT_TEXT, text, sizeof text);
    return text;
}

void setItemText(HWND dialog, WORD item, const std::string& text)
{
    DlgSetItemValue(dialog, item, QVT_TEXT, text.c_str());
}

// The two cash-discount rows of the table.
void showDiscountRows(HWND dialog, const LONG days[2], const Currency rates[2])
{
    for (int row = 0; row < 2; ++row) {
        DlgTableItemSetValue(dialog, s::itSkontoZeilen, row, s::SktTage, QVT_LONG, &days[row]);
        DlgTableItemSetValue(dialog, s::itSkontoZeilen, row, s::SktSatz, QVT_CURRENCY, &rates[row].Cy());
    }
}

void readDiscountRows(HWND dialog, LONG days[2], Currency rates[2])
{
    // Both values are reset for each row before the read, so a cell that delivers nothing counts
    // as 0 instead of keeping the previous row's value.
    for (int row = 0; row < 2; ++row) {
        tagCY rate{};
        days[row] = 0;
        DlgTableItemGetValue(dialog, s::itSkontoZeilen, row, s::SktTage, QVT_LONG, &days[row]);
        DlgTableItemGetValue(dialog, s::itSkontoZeilen, row, s::SktSatz, QVT_CURRENCY, &rate);
        rates[row] = Currency(rate);
    }
}

void fillDiscountRows(HWND dialog, const tagWUXRECORD* d)
{
    // Clearing first lets the function build the table from scratch. The two rows get their fixed
    // texts first, and the numbers follow cell by cell through showDiscountRows, which needs the
    // rows to exist.
    DlgTableClear(dialog, s::itSkontoZeilen);
    qvx::RecordPtr row(CreateRecord(MainWnd(), Instance(), "#5010"));
    for (int i = 0; i < 2 && row; ++i) {
        // One record serves both rows, so it is emptied before each use.
        ClearRecord(row.get());
        SetFieldValue(row.get(), s::SktText1, Text(s::sTageMit).c_str());
        SetFieldValue(row.get(), s::SktText2, Text(s::sProzentSkonto).c_str());
        DlgTableAddRecord(dialog, s::itSkontoZeilen, row.get(), -1);
    }
    const LONG days[2] = {LongField(d, k::BestDocSktTage1), LongField(d, k::BestDocSktTage2)};
    const Currency rates[2] = {MoneyField(d, k::BestDocSktSatz1), MoneyField(d, k::BestDocSktSatz2)};
    showDiscountRows(dialog, days, rates);
    // Only the days cell of the first row is locked. Its rate and both cells of the second row
    // stay as they are.
    DlgTableItemSetState(dialog, s::itSkontoZeilen, 0, s::SktTage, kCellReadOnly);
}

// A supplier chosen or typed: the dialog's values into the record, the
// supplier's data over them, the record shown again.
void takeSupplier(HeaderCtx* c, tagWUXRECORD* supplier)
{
    // The order matters: what the user has typed so far must be in the record before the
    // supplier's data goes over it, because DlgSetRecord then shows the whole record again and
    // would otherwise replace unsaved input with old values.
    DlgGetRecord(c->dialog, c->doc);
    SetDocLieferant(c->doc, supplier);
    DlgSetRecord(c->dialog, c->doc);
    // Remembering the accepted number makes supplierTyped return early when the item is left with
    // the same number.
    c->supplier = TextField(supplier, k::PersKtoNummer);
    // The supplier may have brought a new address, so the remembered postcode follows the record.
    // Otherwise postcodeTyped would take the supplier's postcode for a typed one and search for
    // it.
    c->landPlz = TextField(c->doc, k::BestDocLandPlz);
    DlgItemEnable(c->dialog, kButtonComm, TRUE);
}

void supplierTyped(HeaderCtx* c)
{
    const std::string typed = itemText(c->dialog, k::BestDocLiefNr);
    // Leaving early on an unchanged number, whatever its case, keeps address changes made by hand,
    // since takeSupplier would put the supplier's data over them.
    if (qvx::compareNoCase(typed, c->supplier) == 0) return;
    qvx::RecordPtr account(dbCreateOpenRecord(c->mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (account) {
        SetFieldValue(account.get(), k::PersKtoNummer, typed.c_str());
        // An empty number is not searched for. It falls through to the message like an unknown
        // one, so a supplier once accepted can be replaced here but not removed.
        if (!typed.empty() && dbFind(account.get(), k::PersKtoNummer)) {
            takeSupplier(c, account.get());
            return;
        }
    }
    DLLMsgBox(Instance(), ktutils::kInfoBox, c->dialog, s::sLieferantFehlt);
    // The last accepted number returns to the item, so the item and the supplier data in the
    // record keep belonging together.
    setItemText(c->dialog, k::BestDocLiefNr, c->supplier);
}

void projectTyped(HeaderCtx* c)
{
    // An empty project is allowed and stays empty. Any other input is replaced by the number as
    // stored in the table, or by an empty text if the table cannot be opened or has no such
    // project.
    const std::string typed = itemText(c->dialog, k::BestDocProjektNr);
    if (typed.empty()) return;
    qvx::RecordPtr project(dbCreateOpenRecord(c->mainWindow, nullptr, "*ABFProj", ktutils::kOpenRead));
    std::string stored;
    if (project) {
        SetFieldValue(project.get(), k::ABFProjNr, typed.c_str());
        if (dbFind(project.get(), k::ABFProjNr)) stored = TextField(project.get(), k::ABFProjNr);
    }
    setItemText(c->dialog, k::BestDocProjektNr, stored);
}

void dateEmptied(HeaderCtx* c)
{
    tagKDATE date{};
    DlgGetItemValue(c->dialog, k::BestDocDatum, QVT_DATE, &date);
    // A document always gets a date here: an emptied item is filled with the default date, any
    // other date stays untouched.
    if (!ValueIsNull(&date, QVT_DATE)) return;
    date = DefaultDocDate();
    DlgSetItemValue(c->dialog, k::BestDocDatum, QVT_DATE, &date);
}

void postcodeTyped(HeaderCtx* c)
{
    const std::string typed = itemText(c->dialog, k::BestDocLandPlz);
    if (typed != c->landPlz) {
        char plz[12] = {}, ort[36] = {};
        // std::string::copy adds no terminator. Taking at most 11 of the 12 bytes leaves the last
        // zero of the initialised buffer in place to end the text.
        typed.copy(plz, sizeof plz - 1);
        PlzFindBuffers buffers;
        buffers.plz = plz;
        buffers.plzSize = sizeof plz;
        buffers.ort = ort;
        buffers.ortSize = sizeof ort;
        // Postcode and town are replaced together when the search succeeds. Otherwise both items
        // keep what the user typed.
        if (PlzFind(c->mainWindow, buffers, FALSE)) {
            setItemText(c->dialog, k::BestDocLandPlz, plz);
            setItemText(c->dialog, k::BestDocOrt, ort);
        }
    }
    // The item is read again because the search may have changed it. Remembering the final text
    // keeps the same postcode from being searched for at the next exit.
    c->landPlz = itemText(c->dialog, k::BestDocLandPlz);
    SetFieldValue(c->doc, k::BestDocLandPlz, c->landPlz.c_str());
}

void deliveryDateChanged(HeaderCtx* c)
{
    tagKDATE date{};
    DlgGetItemValue(c->dialog, k::BestDocLiefDatum, QVT_DATE, &date);
    // Date and week are two views of one delivery date. Here the week follows the date, while
    // deliveryWeekChanged goes the other way and moves the date only if it does not fit the week.
    const KALWOCHE week = DateToKW(&date);
    DlgSetItemValue(c->dialog, k::BestDocLiefKW, QVT_KW, &week);
}

void deliveryWeekChanged(HeaderCtx* c)
{
    KALWOCHE week = 0;
    DlgGetItemValue(c->dialog, k::BestDocLiefKW, QVT_KW, &week);
    tagKDATE date{};
    DlgGetItemValue(c->dialog, k::BestDocLiefDatum, QVT_DATE, &date);
    const tagKDATE monday = KWToDate(week);
    // The same variable is input and result. That works because DeliveryDateForWeek writes the
    // result only after its last read of the date.
    if (DeliveryDateForWeek(date, monday, &date)) DlgSetItemValue(c->dialog, k::BestDocLiefDatum, QVT_DATE, &date);
}

// The payment terms of the id into the rows (with the rows) and the days net.
void takePaymentTerms(HeaderCtx* c, LONG id, bool rows)
{
    // The first two entries belong to the discount rows, the third is the days net. If GetZKD
    // fails, the dialog keeps its present values.
    LONG days[3] = {0, 0, 0};
    Currency rates[2];
    char name[64] = {};
    if (!GetZKD(c->mainWindow, id, days, rates, name)) return;
    if (rows) showDiscountRows(c->dialog, days, rates);
    DlgSetItemValue(c->dialog, k::BestDocSktTage3, QVT_LONG, &days[2]);
}

// Runs a text editor of the dialog with the title suffix and the status
// pane showing that a text is open.
template <typename Edit>
void whileEditing(HeaderCtx* c, Edit edit)
{
    // The plain title is kept so that exactly this text can be put back after editing, without
    // having to strip the suffix.
    const std::string title = GetWindowText(c->dialog);
    const std::string memo = Text(s::sMemoMarke);
    DlgSetCaption(c->dialog, qvx::FormatText(Text(s::sTitelMitMemo).c_str(), title.c_str()).c_str());
    StatusSetText(c->mainWindow, kStatusPane, memo.c_str());
    // While this is false, OK and cancel are swallowed in onClick and in DocKopfEvent, so the
    // dialog cannot end under an open text. The edit call must therefore not return before the
    // editing is over.
    editorIdle = false;
    edit();
    editorIdle = true;
    DlgSetCaption(c->dialog, title.c_str());
    StatusSetText(c->mainWindow, kStatusPane, "");
}

BOOL insertTextBlock(HWND owner, char** insert, void*)
{
    char name[32] = {};
    return BrowseTbs(owner, insert, name) ? TRUE : FALSE;
}

int onClick(HeaderCtx* c, WORD item)
{
    // A result of 1 means the click has been dealt with here, 0 leaves it to the dialog.
    switch (item) {
    case IDOK:
    case IDCANCEL: return editorIdle ? 0 : 1;  // swallowed while an editor is open
    case kButtonNote:
        whileEditing(c, [c] {
            // The typed values go into the record before the note is edited, so the note editor
            // works on the current state of the document.
            DlgGetRecord(c->dialog, c->doc);
            BearbeitenNotiz(0);
        });
        ShowNoteState(c->dialog, kButtonNote, !TextField(c->doc, k::BestDocNotiz).empty());
        return 1;
    case kHeaderText:
    case kFooterText:
        whileEditing(c, [c, item] {
            // Both texts are edited directly in the document record, without an item in between. A
            // later cancel takes them back through the copy made in EditDocKopf.
            if (item == kHeaderText)
                EditDocText(c->doc, k::BestDocKopf, Text(s::sKopftext).c_str());
            else
                EditDocText(c->doc, k::BestDocSchluss, Text(s::sSchlusstext).c_str());
        });
        return 1;
    // This uses the last accepted supplier, not the text in the item, which may not have been
    // checked yet.
    case kButtonComm: PromptPersKomm(c->mainWindow, c->supplier.c_str()); return 1;
    case k::BestDocZKD: {
        LONG id = -1;
        DlgGetItemValue(c->dialog, k::BestDocZKD, QVT_LONG, &id);
        takePaymentTerms(c, id, true);
        return 1;
    }
    default: return 0;
    }
}

int onBrowse(HeaderCtx* c, WORD item)
{
    switch (item) {
    case k::BestDocProjektNr: {
        qvx::RecordPtr project(dbCreateOpenRecord(c->mainWindow, nullptr, "*ABFProj", ktutils::kOpenRead));
        const std::string start = itemText(c->dialog, item);
        if (project && BrowseProjekt(c->mainWindow, project.get(), k::ABFProjNr, start.c_str()))
            setItemText(c->dialog, item, TextField(project.get(), k::ABFProjNr));
        return 1;
    }
    case k::BestDocLiefNr: {
        qvx::RecordPtr account(dbCreateOpenRecord(c->mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
        const std::string start = itemText(c->dialog, item);
        // A chosen supplier takes the same path as a typed one, so record, items and remembered
        // values are updated alike.
        if (account && BrowsePersKto(c->mainWindow, account.get(), start.c_str(), 'K')) takeSupplier(c, account.get());
        return 1;
    }
    case k::BestDocZKD: {
        LONG id = -1;
        // Leaving the list without a choice still counts as handled, and the item keeps its value.
        if (!BrowseZKD(c->mainWindow, &id)) return 1;
        DlgSetItemValue(c->dialog, k::BestDocZKD, QVT_LONG, &id);
        takePaymentTerms(c, id, false);
        return 1;
    }
    default: return 0;
    }
}

int onChange(HeaderCtx* c, WORD item)
{
    // Reached when an item is left after a change, so the handlers see complete input and not
    // single keystrokes.
    switch (item) {
    case k::BestDocProjektNr: projectTyped(c); return 1;
    case k::BestDocDatum: dateEmptied(c); return 1;
    case k::BestDocLiefNr: supplierTyped(c); return 1;
    case k::BestDocLandPlz: postcodeTyped(c); return 1;
    case k::BestDocLiefDatum: deliveryDateChanged(c); return 1;
    case k::BestDocLiefKW: deliveryWeekChanged(c); return 1;
    default: return 0;
    }
}

int DocKopfEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* c = reinterpret_cast<HeaderCtx*>(user ? user : p->lUser);
    if (!c || !p) return 0;
    switch (event) {
    case DLGEVENT_CLICK: return onClick(c, p->nItemID);
    case DLGEVENT_OK:
    case DLGEVENT_CANCEL: return editorIdle ? 0 : 1;
    case DLGEVENT_LOOKUP: return onBrowse(c, p->nItemID);
    case DLGEVENT_EXIT: return p->bChanged ? onChange(c, p->nItemID) : 0;
    default: return 0;
    }
}

void DocKopfInit(HeaderCtx* c)
{
    HWND dialog = c->dialog;
    tagWUXRECORD* d = c->doc;
    // The combo boxes are filled before DlgSetRecord further down, so their entries exist when the
    // record's values arrive.
    FillComboSchlbez(c->mainWindow, dialog, k::BestDocUStArt, ktmain2::kSteuerLieferanten, FALSE, nullptr);
    FillComboZKD(c->mainWindow, dialog, k::BestDocZKD, FALSE);
    FillComboWaehrung(c->mainWindow, dialog, k::BestDocWaehrungIdx, int(LongField(d, k::BestDocWaehrungIdx)), FALSE,
                      nullptr);
    // The currency is fixed once the document has been stored.
    if (LongField(d, k::BestDocUsageCount) != 0) DlgItemEnable(dialog, k::BestDocWaehrungIdx, FALSE);
    fillDiscountRows(dialog, d);
    setItemText(dialog, s::itReinNetto, Text(s::sReinNetto));
    c->supplier = TextField(d, k::BestDocLiefNr);
    c->landPlz = TextField(d, k::BestDocLandPlz);
    // The option has an item of its own that is not named after the record field, so it is set
    // separately after DlgSetRecord. Any value other than 0 becomes 1.
    const LONG longTexts = LongField(d, k::BestDocOptMitLangtext) ? 1 : 0;
    DlgSetRecord(dialog, d);
    DlgSetItemValue(dialog, s::itMitLangtext, QVT_LONG, &longTexts);
    ShowNoteState(dialog, kButtonNote, !TextField(d, k::BestDocNotiz).empty());
    // The button needs a supplier number to work with. Without one it stays disabled until
    // takeSupplier enables it.
    DlgItemEnable(dialog, kButtonComm, c->supplier.empty() ? FALSE : TRUE);
}

void DocKopfOnOk(HeaderCtx* c)
{
    tagWUXRECORD* d = c->doc;
    // The record transfer comes first, then the discount rows and the long-text option, which sit
    // in items of their own and are read one by one. All of this needs the dialog window to be
    // still open.
    DlgGetRecord(c->dialog, d);
    LONG days[2];
    Currency rates[2];
    readDiscountRows(c->dialog, days, rates);
    SetLongField(d, k::BestDocSktTage1, days[0]);
    SetMoneyField(d, k::BestDocSktSatz1, rates[0]);
    SetLongField(d, k::BestDocSktTage2, days[1]);
    SetMoneyField(d, k::BestDocSktSatz2, rates[1]);
    LONG longTexts = 0;
    DlgGetItemValue(c->dialog, s::itMitLangtext, QVT_LONG, &longTexts);
    SetLongField(d, k::BestDocOptMitLangtext, longTexts ? 1 : 0);
}

}  // namespace

bool DeliveryDateForWeek(const tagKDATE& date, const tagKDATE& monday, tagKDATE* result)
{
    // Without a valid Monday there is nothing to move to, so the date stays.
    if (ValueIsNull(&monday, QVT_DATE)) return false;
    const long from = long(DateToJulian(&monday));
    // An empty date becomes -1, which lies before every Monday and so takes the Monday. With a
    // Monday of 1000, days 1000 to 1007 stay, while 999 and 1008 both become 1000.
    const long day = ValueIsNull(&date, QVT_DATE) ? -1 : long(DateToJulian(&date));
    if (day >= from && day - from <= 7) return false;
    *result = monday;
    return true;
}

LONG EditDocText(tagWUXRECORD* record, WORD field, const char* title)
{
    const std::string before = TextField(record, field);
    // TextEdit gets the address of the pointer and may exchange the text behind it, so it works on
    // a separately allocated copy. The result is copied out before StringFree releases whatever
    // the pointer then holds.
    char* text = StringNew(before.c_str());
    const BOOL ok = TextEdit(MainWnd(), &text, title, Text(s::sTextbausteinKnopf).c_str(), insertTextBlock, nullptr);
    const std::string after = text ? text : "";
    StringFree(&text);
    // A cancelled edit and an unchanged text both leave the field untouched and report 0.
    if (!ok || after == before) return 0;
    const char* value = after.c_str();
    // A memo field takes the address of the character pointer, unlike the text fields above, which
    // take the characters themselves.
    SetFieldValue(record, field, &value);
    return 1;
}

LONG EditDocKopf(HWND mainWindow, tagWUXRECORD* doc)
{
    HeaderCtx c;
    c.mainWindow = mainWindow;
    c.doc = doc;
    // The address of the local context goes to the dialog, so each way out after a successful open
    // must close the dialog before returning.
    c.dialog = DlgOpen(mainWindow, Instance(), "DocKopf", reinterpret_cast<LPARAM>(&c));
    if (!c.dialog) return 0;
    DlgSetCaption(c.dialog, Text(s::sKopfdatenBearbeiten).c_str());
    DocKopfInit(&c);
    // The handler is attached after DocKopfInit, so filling the items does not set off the change
    // handlers.
    DlgOnEvent(c.dialog, 0, -1, DocKopfEvent);
    DlgItemSetFocus(c.dialog, k::BestDocDatum);
    // The copy is taken before the dialog runs, because choosing a supplier, typing a postcode or
    // editing a text writes to the document at once. Cancel restores the document from it.
    qvx::RecordPtr before(CreateDuplicateRecord(doc));
    if (before) CopyRecord(before.get(), doc);
    const int code = DlgDo(c.dialog);
    if (code != IDOK) {
        if (before) CopyRecord(doc, before.get());
        DlgClose(c.dialog);
        return 0;
    }
    // The last values are read from the items, so this has to come before DlgClose.
    DocKopfOnOk(&c);
    DlgClose(c.dialog);
    return code;
}

}  // namespace bestelldlg
