/*
 * Shows postings in a modeless list and runs the modal dialogs for a preview, a tax total and a
 * tax difference. A posting comes in as a number only: its header is read back from the database,
 * turned into texts and joined by tabs into one list line that carries the number as item data. A
 * double click takes the number from the line again and opens the preview, which fills its fields
 * from the same header texts. The list's operations have no effect before create() or after
 * close(), because they test the dialog handle first.
 */
#include "BuchhaltDialog/posting_list.h"

#include <cstdio>

#include "BuchhaltDialog/module_instance.h"
#include "BuchhaltDialog/queries.h"
#include "KtFibu/module_instance.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BuchhaltDialog.h"
#include "ids/KtFibu.h"
#include "ids/Zavi.h"
#include "utils/date.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace buchhalt {
namespace {

namespace f = ids::BuchhaltDialog;
namespace k = ids::KtFibu;

// Zero becomes an empty text, so an unused debit or credit side leaves its column blank.
std::string amountText(const Currency& value) { return value == Currency() ? std::string() : value.ToStr(2, 1); }

std::string periodText(PERIODE periode)
{
    char text[16];
    // Period 3 of 2024 gives "03/2024".
    std::snprintf(text, sizeof text, "%02u/%04u", PeriodeGetPeriode(periode), PeriodeGetJahr(periode));
    return text;
}

std::string dateText(const tagKDATE& date)
{
    char text[16] = "";
    // Year 0 marks a date that is not set; the buffer then keeps its empty start value.
    if (date.year) DateToStr(&date, text);
    return text;
}

// A posting header read by the list's query into a record of the ledger's
// posting table; null when it cannot be read.
qvx::RecordPtr readHeader(HWND mainWindow, DWORD number)
{
    qvx::RecordPtr r(CreateRecord(mainWindow, ktfibu::Instance(), "$bBuchung"));
    // A missing record, a failed query and an unknown posting number all end in null, so callers
    // need only one test.
    if (!r || !dbOpenQuerySQL(r.get(), 3, sql::kBuchungFuerListe, {static_cast<long long>(number)}) ||
        !dbGetFirst(r.get(), 0))
        return nullptr;
    return r;
}

// The header's columns: period, voucher number, account, contra account,
// debit, credit, tax total, tax kind, posting number, voucher date.
std::vector<std::string> headerTexts(const tagWUXRECORD* r)
{
    tagKDATE date{};
    GetFieldValue(r, k::BuchBelegDatum, &date);
    const char taxKind = qvx::CharField(r, k::BuchStArt);
    // The order is fixed by two users: add() puts the texts into the list columns, and
    // ShowPostingPreview pairs them by index with its item ids. A text added or moved here must be
    // matched there.
    return {periodText(static_cast<PERIODE>(qvx::LongField(r, k::BuchPeriode))),
            qvx::TextField(r, k::BuchBelegNr),
            qvx::TextField(r, k::BuchKonto),
            qvx::TextField(r, k::BuchGegenKonto),
            amountText(qvx::MoneyField(r, k::BuchSollBetrag)),
            amountText(qvx::MoneyField(r, k::BuchHabenBetrag)),
            amountText(qvx::MoneyField(r, k::BuchStSumme)),
            taxKind ? std::string(1, taxKind) : std::string(),
            std::to_string(static_cast<DWORD>(qvx::LongField(r, k::BuchBuchungsNr))),
            dateText(date)};
}

std::string joined(const std::vector<std::string>& texts)
{
    std::string line;
    // An empty text still gets its tab, so later columns do not shift: "A", "" and "B" become A,
    // two tabs, B.
    for (std::size_t i = 0; i < texts.size(); ++i) line += (i ? "\t" : "") + texts[i];
    return line;
}

}  // namespace

PostingListWindow& PostingList()
{
    static PostingListWindow list;
    return list;
}

int PostingListWindow::create(HWND mainWindow)
{
    // A second create() first unregisters and closes the earlier dialog, which would otherwise
    // stay open without an owner.
    close();
    mainWindow_ = mainWindow;
    // The object's own address travels with the dialog and comes back as user in onEvent, so the
    // object must outlive the dialog.
    dialog_ = DlgOpen(mainWindow, Instance(), "LBUCHLST", reinterpret_cast<LPARAM>(this));
    if (dialog_) DlgOnEvent(dialog_, 0, DLGEVENT_CLICK | DLGEVENT_DBLCLICK | DLGEVENT_CANCEL, onEvent);
    visible_ = false;
    place_ = {};
    return 1;
}

void PostingListWindow::close()
{
    if (dialog_) {
        // Only a shown list is registered with the host, and it has to be unregistered while the
        // handle is still valid.
        if (visible_) RemoveModelessDialog(mainWindow_, dialog_);
        DlgClose(dialog_);
    }
    // The null handle turns later calls into no-ops and makes a repeated close() harmless.
    dialog_ = nullptr;
    visible_ = false;
}

void PostingListWindow::toggle()
{
    if (isVisible())
        hide();
    else
        show();
}

void PostingListWindow::show()
{
    // A list already shown must not be registered a second time.
    if (!dialog_ || visible_) return;
    visible_ = true;
    SetModelessDialog(mainWindow_, dialog_);
}

void PostingListWindow::hide()
{
    if (!dialog_) return;
    // The check mark goes even when the list is hidden already; only the unregistering depends on
    // visible_.
    MenuCheckItem(mainWindow_, ids::Zavi::mnuLetzteBuchung, FALSE);
    if (visible_) RemoveModelessDialog(mainWindow_, dialog_);
    visible_ = false;
}

bool PostingListWindow::place(WindowPlace* out) const
{
    if (!dialog_) return false;
    // A null out is allowed and merely asks whether the list exists.
    if (out) *out = place_;
    return true;
}

void PostingListWindow::move(const WindowPlace& place)
{
    // A left or right edge of 0 counts as no place, and the one kept so far stays.
    if (!dialog_ || place.left == 0 || place.right == 0) return;
    place_ = place;
}

void PostingListWindow::add(DWORD postingNumber)
{
    if (!dialog_) return;
    qvx::RecordPtr r = readHeader(mainWindow_, postingNumber);
    if (!r) return;
    // Index 0 puts the newest posting on top. The number kept as item data is what postings() and
    // the double click read back.
    ListViewInsertItem(DlgGetItem(dialog_, f::itLetzteBuchungen), 0, joined(headerTexts(r.get())).c_str(),
                       static_cast<LPARAM>(postingNumber));
}

std::vector<DWORD> PostingListWindow::postings() const
{
    // The numbers come newest first. Since add() inserts at the top, rebuilding the same list
    // through it means going from the last number to the first.
    std::vector<DWORD> numbers;
    if (!dialog_) return numbers;
    HWND view = DlgGetItem(dialog_, f::itLetzteBuchungen);
    for (LONG i = 0, n = ListViewGetItemCount(view); i < n; ++i)
        numbers.push_back(static_cast<DWORD>(ListViewGetItemData(view, i)));
    return numbers;
}

int PostingListWindow::onEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* self = reinterpret_cast<PostingListWindow*>(user);
    // Closing the window only hides it, so its lines are still there when it is shown again.
    if (event == DLGEVENT_CANCEL || (event == DLGEVENT_CLICK && p->nItemID == 2)) {
        self->hide();
        return 1;
    }
    if (event == DLGEVENT_DBLCLICK && p->nItemID == f::itLetzteBuchungen) {
        HWND view = DlgGetItem(self->dialog_, f::itLetzteBuchungen);
        const LONG row = ListViewGetCurSel(view);
        // Without a selected row the number is 0, which opens no preview; the event still counts
        // as handled.
        const auto number = row >= 0 ? static_cast<DWORD>(ListViewGetItemData(view, row)) : 0;
        if (number) ShowPostingPreview(self->mainWindow_, number);
        return 1;
    }
    return 0;
}

void ShowPostingPreview(HWND mainWindow, DWORD postingNumber)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "LBUCHPRP", 0);
    if (!dialog) return;
    qvx::RecordPtr lines(CreateRecord(mainWindow, ktfibu::Instance(), "$bBuchSub"));
    HWND view = DlgGetItem(dialog, f::itPrpZeilen);
    // Lines and header are read independently, so the preview opens with whichever of them could
    // be read.
    if (lines && dbOpenQuerySQL(lines.get(), 3, sql::kZeilenFuerVorschau, {static_cast<long long>(postingNumber)})) {
        for (BOOL more = dbGetFirst(lines.get(), 0); more; more = dbGetNext(lines.get(), 0)) {
            const tagWUXRECORD* l = lines.get();
            // Fields are fetched by id, so the column order here (tax before tax key) may differ
            // from the order in the query.
            const std::vector<std::string> texts = {std::to_string(qvx::LongField(l, k::BSubLfdNr)),
                                                    qvx::TextField(l, k::BSubKonto),
                                                    qvx::TextField(l, k::BSubGegenKonto),
                                                    amountText(qvx::MoneyField(l, k::BSubSollBetrag)),
                                                    amountText(qvx::MoneyField(l, k::BSubHabenBetrag)),
                                                    amountText(qvx::MoneyField(l, k::BSubStBetrag)),
                                                    std::to_string(qvx::LongField(l, k::BSubStSchl))};
            // Index -1 appends, which keeps the query's order by line number.
            ListViewInsertItem(view, -1, joined(texts).c_str(), 0);
        }
    }
    if (qvx::RecordPtr header = readHeader(mainWindow, postingNumber)) {
        const auto texts = headerTexts(header.get());
        // Item i takes text i of headerTexts, so both must keep the same order and length.
        const WORD items[] = {f::itPrpPeriode, f::itPrpBelegNr, f::itPrpKonto, f::itPrpGegenKonto, f::itPrpSoll,
                              f::itPrpHaben,   f::itPrpStSumme, f::itPrpStArt, f::itPrpBuchungsNr, f::itPrpBelegDatum};
        for (std::size_t i = 0; i < texts.size(); ++i) DlgSetItemValue(dialog, items[i], QVT_TEXT, texts[i].c_str());
    }
    DlgDo(dialog);
    DlgClose(dialog);
}

int EditTaxAmount(HWND mainWindow, Currency* amount)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "NOSTEUER", 0);
    if (!dialog || !amount) return 0;
    DlgSetItemValue(dialog, f::itNoSteuerBetrag, QVT_CURRENCY, &amount->Cy());
    int confirmed = 0;
    // The caller's amount changes only when the dialog is confirmed and the field can be read;
    // otherwise the result is 0 and the amount stays.
    if (DlgDo(dialog)) {
        tagCY value{};
        confirmed = DlgGetItemValue(dialog, f::itNoSteuerBetrag, QVT_CURRENCY, &value) ? 1 : 0;
        if (confirmed) *amount = Currency(value);
    }
    DlgClose(dialog);
    return confirmed;
}

int ShowTaxDifference(HWND mainWindow, const Currency& difference, bool large)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "STEUERDIFF", 0);
    if (!dialog) return 0;
    // The dialog holds the controls of both cases, and those of the other case are hidden: a large
    // difference loses the distribute button, the question and cancel, a small one the hint and
    // "Ok".
    const std::vector<WORD> hidden = large ? std::vector<WORD>{f::itDiffVerteilen, f::itDiffFrage, kTaxDiffCancel}
                                           : std::vector<WORD>{f::itDiffHinweis, f::itDiffOk};
    for (WORD item : hidden) DlgItemShow(dialog, item, FALSE);
    DlgSetItemValue(dialog, f::itDiffBetrag, QVT_CURRENCY, &difference.Cy());
    // The id of the clicked button becomes the end code, so the kTaxDiff constants must equal the
    // item ids. Other clicks are left unhandled.
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, [](int, tagDLGEVENTPARAMS* p, LPARAM) -> int {
        if (p->nItemID != kTaxDiffOk && p->nItemID != kTaxDiffCancel && p->nItemID != kTaxDiffDistribute) return 0;
        DlgEnd(p->hDlg, p->nItemID);
        return 1;
    });
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code;
}

}  // namespace buchhalt
