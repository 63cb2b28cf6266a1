// The list of a supplier's articles (ArtikelLief) with its edit page
// ArtLieferant2: the supplier's currency and the metal names on the page,
// the minimum quantity with the article's decimals, the metal grid, the
// discount-group look-up, the checks before storing, and adding articles
// chosen from the article list.
#include <cstdint>
#include <string>

#include "KtMain1/code_tables.h"
#include "KtMain1/module_instance.h"
#include "KtMain2/article_suppliers.h"
#include "KtMain2/fields.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/module_exports.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/text.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

constexpr WORD kAddArticles = 1345;
// The article's name is not taken from the supplier row; columnText looks it up for each row
// through FindArticle.
constexpr WORD kNameColumn = 3;
constexpr WORD kPriceTitle = 3012;
constexpr int kMetals = 4;
constexpr int kMetalGridRecord = 5097;
constexpr BYTE kReadOnlyCell = 6;  // grey, not editable
constexpr DWORD kSupplierEditFlags = BRF_EDIT | BRF_DELETE | BRF_SEARCH;
constexpr DWORD kSupplierViewFlags = BRF_SEARCH;
// Short titles and widths in characters of the columns, so that all fit.
struct ColumnTitle {
    WORD column;
    const char* title;  // null: the field's caption
    int width;
};
constexpr ColumnTitle kColumns[] = {{k::ArtLiefArtNr, "Artikel-Nr.", 12}, {k::ArtLiefBestellNr, "Bestell-Nr.", 12},
                                    {k::ArtLiefEKPreis, nullptr, 9},      {k::ArtEKDatum, "Datum", 11},
                                    {k::ArtBestellMinStr, nullptr, 11},   {k::ArtLiefRabatt, nullptr, 7}};

// The grid's columns and the vectors of the row they show, one grid row per
// metal.
struct MetalColumn {
    WORD grid;
    WORD row;
};
// showMetals and readMetals both walk this table, so each pair is shown and written back the same
// way. A vector left out here would be neither visible nor changed by the page.
constexpr MetalColumn kMetalColumns[] = {
    {m::NEZeileBasis, k::ArtLiefNEBasis},         {m::NEZeileZuschlArt, k::ArtLiefNEZuschlArt},
    {m::NEZeileZuschl, k::ArtLiefNEZuschl},       {m::NEZeileSprungGr, k::ArtLiefNESprungGr},
    {m::NEZeileSprungBer, k::ArtLiefNESprungBer}, {m::NEZeileGutschrift, k::ArtLiefNEGutschrift},
};

std::string loadText(UINT id, const char* value)
{
    // The pointer owns the loaded text; the returned string is a copy made before that text is
    // released. A text that cannot be loaded gives an empty string.
    qvx::StringPtr text(StringLoadf(nullptr, Instance(), id, FALSE, value));
    return text ? text.get() : "";
}

// The names of the four metals of the order-processing constants.
void metalNames(HWND mainWindow, std::string (&names)[kMetals])
{
    tagWUXRECORD* constants = nullptr;
    // Without the constants all four names start empty and take the numbered replacement below.
    const bool known = KtGetFKAbf(mainWindow, &constants, FALSE) && constants;
    const WORD fields[kMetals] = {k::FKAbfNEMaterial1, k::FKAbfNEMaterial2, k::FKAbfNEMaterial3, k::FKAbfNEMaterial4};
    for (int i = 0; i < kMetals; ++i) {
        names[i] = known ? TextField(constants, fields[i]) : "";
        if (names[i].empty()) {
            // A metal without a name is labelled by its position counted from 1, so the entry at
            // index 2 gets the text with the number 3.
            qvx::StringPtr text(StringLoadf(nullptr, Instance(), m::sArtLiefMetall, FALSE, i + 1));
            names[i] = text ? text.get() : "";
        }
    }
}

// The metal grid of the page from the row's vectors and back.
void showMetals(HWND mainWindow, HWND page, const tagWUXRECORD* row)
{
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), kMetalGridRecord));
    if (!line) return;
    std::string names[kMetals];
    metalNames(mainWindow, names);
    // Clearing first keeps grid row and metal index equal: row 0 is the first metal, row 3 the
    // fourth. The cell state set below and readMetals both rely on this.
    DlgTableClear(page, m::NEZeileMetall);
    for (int i = 0; i < kMetals; ++i) {
        // The same record is reused for all four rows, so it is emptied before each metal.
        ClearRecord(line.get());
        SetFieldValue(line.get(), m::NEZeileMetall, names[i].c_str());
        for (const MetalColumn& c : kMetalColumns) {
            std::uint64_t value = 0;  // room for a value of any of the columns' types
            GetVectorFieldValue(row, c.row, i, &value);
            SetFieldValue(line.get(), c.grid, &value);
        }
        DlgTableAddRecord(page, m::NEZeileMetall, line.get(), -1);
        // The name only labels the row: it comes from the constants, and readMetals never takes it
        // back.
        DlgTableItemSetState(page, m::NEZeileMetall, i, m::NEZeileMetall, kReadOnlyCell);
    }
}

void readMetals(HWND mainWindow, HWND page, tagWUXRECORD* row)
{
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), kMetalGridRecord));
    if (!line) return;
    // The grid may hold fewer rows than there are metals. Metals without a grid row, or whose row
    // cannot be read, keep the values already in the record.
    for (int i = 0; i < kMetals && i < DlgTableGetSize(page, m::NEZeileMetall); ++i)
        if (DlgTableGetRecord(page, m::NEZeileMetall, line.get(), i) >= 0)
            for (const MetalColumn& c : kMetalColumns) {
                std::uint64_t value = 0;
                GetFieldValue(line.get(), c.grid, &value);
                // This changes the record in memory only; storing it is left to the caller.
                SetVectorFieldValue(row, c.row, i, &value);
            }
}

// The purchase price is kept in the supplier's currency: its code after the
// price's title, and the page's display currency.
void showSupplierCurrency(HWND page, LONG currency)
{
    // Starts empty so that a currency for which no code is filled in shows as "XXX".
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(int(currency), code, sizeof code);
    // The code is put before the title's colon: "Preis:" with the code EUR becomes "Preis [EUR]:".
    // The title is read from the page itself, so this must run once per opened page; a second call
    // would append a second code.
    std::string title = GetWindowText(DlgGetItem(page, kPriceTitle));
    if (!title.empty() && title.back() == ':') title.pop_back();
    DlgSetItemValue(page, kPriceTitle, QVT_TEXT, (title + " [" + (code[0] ? code : "XXX") + "]:").c_str());
    KtSetDlgWaehrung(page, int(currency));
}

// The article library's multi-select list, reached through the module
// registry (that library stands above this one).
using BrowseLeistungOpenProc = LONG (*)(HWND);
using BrowseLeistungNextRecordProc = LONG (*)(tagWUXRECORD**);
using BrowseLeistungCloseProc = LONG (*)();

// Lets the user mark articles of the article list and puts their numbers
// into the temporary table; false when none was chosen or the article
// library is missing (the user is told).
bool ChooseArticlesToAdd(HWND mainWindow, tagWUXRECORD* chosen)
{
    // All three functions are fetched before the first is called, so the article list is never
    // opened without a way to step through it and close it again.
    const auto open = qvx::GetModuleProc<BrowseLeistungOpenProc>("KtAbf", "BrowseLeistungOpen");
    const auto next = qvx::GetModuleProc<BrowseLeistungNextRecordProc>("KtAbf", "BrowseLeistungNextRecord");
    const auto close = qvx::GetModuleProc<BrowseLeistungCloseProc>("KtAbf", "BrowseLeistungClose");
    if (!open || !next || !close) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sArtLiefAuswahlFehlt);
        return false;
    }
    // A list that does not open ends the selection without a message and without calling close.
    if (!open(mainWindow)) return false;
    int count = 0;
    tagWUXRECORD* row = nullptr;
    while (next(&row)) {
        SetFieldValue(chosen, m::TmpArtNrNummer, TextField(row, k::ArtNr).c_str());
        // Only numbers the temporary table accepted are counted, so the result is false when rows
        // were marked but none could be stored.
        if (dbStore(chosen, 0)) ++count;
    }
    // The list is closed before the result is looked at, so it does not stay open when nothing was
    // chosen.
    close();
    return count > 0;
}

// The browser for one supplier's rows. open() has to succeed before Run, and events then arrive in
// OnEvent. The edit page is reached through frame_, which editOpened sets, so the handlers that
// use page() depend on BREVENT_EDITOPEN having come first. The supplier's record is borrowed and
// must outlive the list, while its number is kept as a copy.
class ArticleSupplierList : public CBrowser {
public:
    ArticleSupplierList(HWND mainWindow, tagWUXRECORD* supplier)
        : mainWindow_(mainWindow), supplierRecord_(supplier), supplier_(TextField(supplier, k::PersKtoNummer))
    {
    }
    bool open();

    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    void editOpened(HWND frame);
    void loaded(const tagWUXRECORD* row);
    void readPage(tagWUXRECORD* row);
    void lookUpDiscountGroup();
    void columnText(tagBROWSEREVENTPARAMS* p);
    // Returns 1 when the row must not be stored, after telling the user why, and 0 when it may be.
    int refuseStore(const tagWUXRECORD* row);
    void addArticles();

    HWND mainWindow_;
    const tagWUXRECORD* supplierRecord_;
    std::string supplier_;
    bool editable_ = false;
    HWND frame_ = nullptr;
};

bool ArticleSupplierList::open()
{
    // The right to edit master data decides both the browser flags and whether the command for
    // adding articles is shown. Without it the list can only be searched.
    editable_ = ktmain1::MayEditMasterData(mainWindow_);
    const DWORD flags = editable_ ? kSupplierEditFlags : kSupplierViewFlags;
    if (!Open(mainWindow_, Instance(), "ArtikelLief", nullptr, flags)) return false;
    HBROWSER list = GetSafeHwnd();
    const std::string title = "den;Lieferantenartikel;" + loadText(m::sArtLiefTitel, supplier_.c_str());
    BrowserSetTitle(list, title.c_str());
    BrowserSetFieldTitle(list, kNameColumn, Text(m::sArtLiefArtikelname).c_str(), 20);
    // A null title leaves the field's own caption in place and sets just the width.
    for (const ColumnTitle& c : kColumns) BrowserSetFieldTitle(list, c.column, c.title, c.width);
    // Ties the list to the rows whose supplier number is this supplier's.
    BrowserSetSelectionField(list, k::ArtLiefLiefNr, supplier_.c_str());
    BrowserShowCommand(list, kAddArticles, editable_);
    AddEditDlg(Instance(), "ArtLieferant2");
    return true;
}

// Most handlers answer 1 for an event dealt with here. BREVENT_LOADRECORD answers 0 although
// loaded() has run, and BREVENT_CHECKSTORE passes on the verdict of refuseStore, where 1 means
// refused. The events grouped before the default are answered with 1 and have no action of their
// own.
int ArticleSupplierList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_COMMAND:
        if (p->nID != kAddArticles) return 0;
        addArticles();
        return 1;
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_LOADRECORD: loaded(p->pRecord); return 0;
    case BREVENT_READDIALOG: readPage(p->pRecord); return 1;
    case BREVENT_LOOKUP:
        // The discount group is the only look-up offered; one on another field is answered with 1
        // as well, but does nothing.
        if (p->nID == k::ArtRabattGrp) lookUpDiscountGroup();
        return 1;
    case BREVENT_COLUMNTEXT: columnText(p); return 1;
    case BREVENT_CHECKSTORE: return refuseStore(p->pRecord);
    case BREVENT_EDITCANCEL:
    case BREVENT_DELETED:
    case BREVENT_TABLE:
    case BREVENT_CHANGED:
    case BREVENT_PAGE:
    case BREVENT_TABLENEWROW: return 1;
    default: return 0;
    }
}

// The purchase price in the supplier's currency, the minimum quantity
// entered as a number.
void ArticleSupplierList::editOpened(HWND frame)
{
    // Has to be set before page() is called, which finds the edit page through this frame.
    frame_ = frame;
    HWND edit = page();
    // The page has its own OK and cancel buttons for EditOrderData, which opens it as a dialog by
    // itself. Inside the list's frame they are hidden.
    for (WORD button : {m::itArtLiefOk, m::itArtLiefAbbrechen}) DlgItemShow(edit, button, FALSE);
    // A first format for the field; loaded() replaces it with one that has the decimals of the
    // row's article.
    DlgItemSetFormat(edit, k::ArtBestellMinStr, "$SN$FC$K[2]$L[8]");
    showSupplierCurrency(edit, qvx::LongField(supplierRecord_, k::PersKtoDefWaehrungIdx));
}

// Runs for each row loaded into the page and sets what depends on its article: the caption, the
// decimals of the minimum quantity and the metal grid.
void ArticleSupplierList::loaded(const tagWUXRECORD* row)
{
    const std::string article = TextField(row, k::ArtLiefArtNr);
    DlgSetCaption(frame_, (TextField(supplierRecord_, k::PersKtoKurzbez) + " - " + article).c_str());
    ArticleInfo info;
    // When the article is not found, the page is still set up, with the mask for whatever decimals
    // info holds. The message waits until the end, so the page is complete when the user sees it.
    const bool exists = FindArticle(mainWindow_, article, &info);
    DlgItemSetFormat(page(), k::ArtBestellMinStr, MinQuantityMask(info.quantityDecimals).c_str());
    showMetals(mainWindow_, page(), row);
    if (!exists) DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sArtLiefArtikelFehlt, article.c_str());
}

// The order is fixed: the page's fields go into the row first, because the minimum quantity is
// then worked out from the text just fetched. The metal grid comes last, through readMetals, which
// writes its cells into the row's vectors.
void ArticleSupplierList::readPage(tagWUXRECORD* row)
{
    DlgMultiGetRecord(frame_, -1, row);
    const tagCY minimum = MinQuantityValue(TextField(row, k::ArtBestellMinStr));
    // The minimum quantity is kept twice, as the entered text and as a number. Both must be set
    // together, as OrderDataDialog::store does too.
    SetFieldValue(row, k::ArtBestellMinimum, &minimum);
    readMetals(mainWindow_, page(), row);
}

void ArticleSupplierList::lookUpDiscountGroup()
{
    qvx::RecordPtr group(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFRabat", kOpenRead));
    // The supplier's number is handed to the selection. If the user chooses nothing, the field on
    // the page keeps its value.
    if (group && BrowseRabattGr(mainWindow_, group.get(), supplier_.c_str()))
        DlgSetItemValue(page(), k::ArtRabattGrp, QVT_TEXT, TextField(group.get(), k::RGrNr).c_str());
}

void ArticleSupplierList::columnText(tagBROWSEREVENTPARAMS* p)
{
    ArticleInfo info;
    // For other columns, and for an article that is not found, the text is left as the browser
    // passed it. The copy is given the size of the browser's buffer.
    if (p->nID == kNameColumn && FindArticle(mainWindow_, TextField(p->pRecord, k::ArtLiefArtNr), &info))
        qvx::copyText(p->pszText, p->nTextSize, info.name);
}

int ArticleSupplierList::refuseStore(const tagWUXRECORD* row)
{
    const ArtLiefRefusal refusal = ArtLiefStoreRefusal(mainWindow_, row);
    // No message number means that nothing speaks against storing the row.
    if (!refusal.message) return 0;
    // Every refusal gets the same three values in the same order: article, supplier, order number.
    // The message texts have to keep to this order, here and in OrderDataDialog::store.
    DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, refusal.message, refusal.article.c_str(), refusal.supplier.c_str(),
              refusal.orderNumber.c_str());
    return 1;
}

void ArticleSupplierList::addArticles()
{
    qvx::RecordPtr chosen(CreateRecord(mainWindow_, Instance(), "TmpArtNr"));
    // The conditions build on each other: the record must exist before its temporary table can be
    // opened, and the table must be open before numbers are stored in it. Ending here shows no
    // message; ChooseArticlesToAdd has already told the user if the article library is missing.
    if (!chosen || !dbOpenTempRecord(chosen.get()) || !ChooseArticlesToAdd(mainWindow_, chosen.get())) return;
    MouseWait();
    // The record with the chosen numbers has to stay alive until this call is done. A negative
    // result means failure, otherwise it is the number of articles added.
    const int added = ArtLiefAddArticles(mainWindow_, supplier_.c_str(), chosen.get());
    // The list is filled again after a failure too, and before the message, so the user reads the
    // result beside the current rows.
    Fill();
    MouseNormal();
    if (added < 0)
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sArtLiefHinzufuegenFehler);
    else
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sArtLiefHinzugefuegt, added);
}

// The order data of one stored row of an article's supplier, on the page
// of the supplier's list.
struct OrderDataDialog {
    // EditOrderData fills these members by position, so their order must not change. The row
    // belongs to the caller and is changed in place.
    HWND mainWindow;
    tagWUXRECORD* row;
    std::string supplier;

    // OK: the page into the row, checked as the list checks it, and stored.
    bool store(HWND dialog)
    {
        // The page is written into the row before the check, so after a refusal the row in memory
        // already holds the entered values while the database is unchanged. The next OK reads the
        // page afresh.
        DlgGetRecord(dialog, row);
        const tagCY minimum = MinQuantityValue(TextField(row, k::ArtBestellMinStr));
        SetFieldValue(row, k::ArtBestellMinimum, &minimum);
        readMetals(mainWindow, dialog, row);
        const ArtLiefRefusal refusal = ArtLiefStoreRefusal(mainWindow, row);
        if (refusal.message) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, refusal.message, refusal.article.c_str(),
                      refusal.supplier.c_str(), refusal.orderNumber.c_str());
            return false;
        }
        // A failed update also counts as not stored and keeps the dialog open, but no message is
        // shown here.
        return dbUpdate(row, k::ArtLiefArtLief) != 0;
    }
};

int orderDataEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    // The address given to DlgOpen comes back as the user value. It points to a local variable of
    // EditOrderData, which stays valid because DlgDo runs inside that function.
    auto& d = *reinterpret_cast<OrderDataDialog*>(user);
    if (event == DLGEVENT_LOOKUP && p->nItemID == k::ArtRabattGrp) {
        qvx::RecordPtr group(dbCreateOpenRecord(d.mainWindow, nullptr, "*ABFRabat", kOpenRead));
        if (group && BrowseRabattGr(d.mainWindow, group.get(), d.supplier.c_str()))
            DlgSetItemValue(p->hDlg, k::ArtRabattGrp, QVT_TEXT, TextField(group.get(), k::RGrNr).c_str());
        return 1;
    }
    // 0 lets OK go on and end the dialog; 1 holds it open after a refusal or a failed update.
    if (event == DLGEVENT_OK) return d.store(p->hDlg) ? 0 : 1;
    return 0;
}

// Ends the dialog with the same result for OK and cancel, and stores nothing.
int endDialog(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    DlgEnd(p->hDlg, 1);
    return 1;
}

}  // namespace
}  // namespace ktmain2

using namespace ktmain2;

LONG BrowserLiefArt(HWND mainWindow, tagWUXRECORD* supplier)
{
    if (!supplier) return 0;
    // Only the supplier's number is used; the account is read again from the database, so other
    // fields of the passed record have no effect on the list.
    return BrowseSupplierArticles(mainWindow, TextField(supplier, k::PersKtoNummer).c_str(), k::ArtLiefLiefArt);
}

LONG ktmain2::BrowseSupplierArticles(HWND mainWindow, const char* supplier, WORD key)
{
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", kOpenRead));
    if (!account || !supplier) return 0;
    SetFieldValue(account.get(), k::PersKtoNummer, supplier);
    if (!dbFind(account.get(), k::PersKtoNummer)) return 0;
    // The list keeps a pointer to this account. Being declared after it, the list is destroyed
    // first.
    ArticleSupplierList list(mainWindow, account.get());
    if (!list.open()) return 0;
    // The key is passed on to the browser's run; BrowserLiefArt, for one, passes
    // k::ArtLiefLiefArt.
    const LONG result = list.Run(key);
    list.Close();
    return result;
}

LONG ktmain2::EditOrderData(HWND mainWindow, HWND owner, tagWUXRECORD* row)
{
    if (!row) return 0;
    // Number and article are copied out before the dialog starts, since OK writes the page back
    // into the same row.
    OrderDataDialog d{mainWindow, row, TextField(row, k::ArtLiefLiefNr)};
    const std::string article = TextField(row, k::ArtLiefArtNr);
    HWND dialog = DlgOpen(owner, Instance(), "ArtLieferant2", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    DlgSetCaption(dialog, (Text(m::sBestelldaten) + d.supplier + " - " + article).c_str());
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", kOpenRead));
    // Stays -1 when the supplier's account cannot be opened or found; the page is shown all the
    // same.
    LONG currency = -1;
    if (account) {
        SetFieldValue(account.get(), k::PersKtoNummer, d.supplier.c_str());
        if (dbFind(account.get(), k::PersKtoNummer)) currency = qvx::LongField(account.get(), k::PersKtoDefWaehrungIdx);
    }
    showSupplierCurrency(dialog, currency);
    ArticleInfo info;
    // The result is not looked at: for a missing article the mask uses the decimals info starts
    // with, and unlike in the list no message appears.
    FindArticle(mainWindow, article, &info);
    // The mask is set before the record goes to the page, so the minimum quantity is shown with
    // the article's decimals from the start.
    DlgItemSetFormat(dialog, k::ArtBestellMinStr, MinQuantityMask(info.quantityDecimals).c_str());
    DlgSetRecord(dialog, row);
    // The row is updated under its article and supplier key, so the article number can be seen but
    // not edited.
    DlgItemEnable(dialog, k::ArtLiefArtNr, FALSE);
    // DlgSetRecord does not replace this step: the grid is built from the row's vectors, one line
    // per metal.
    showMetals(mainWindow, dialog, row);
    DlgOnEvent(dialog, 0, DLGEVENT_LOOKUP | DLGEVENT_OK, orderDataEvent);
    const int result = DlgDo(dialog);
    DlgClose(dialog);
    // 1 means that OK was accepted, which orderDataEvent allows only after the row has been
    // stored.
    return result == IDOK ? 1 : 0;
}

LONG InitLiefArtDlg(HWND parent)
{
    HWND dialog = DlgOpen(parent, Instance(), "ArtLieferant2", 0);
    if (!dialog) return 0;
    // The record is opened but no row is looked up, so the grid shows the metal names beside the
    // values of an unfilled record. If it cannot be opened, the page appears without the metal
    // rows.
    if (qvx::RecordPtr empty{dbCreateOpenRecord(parent, nullptr, "*ArtLief", kOpenRead)})
        showMetals(parent, dialog, empty.get());
    DlgOnEvent(dialog, 0, DLGEVENT_OK | DLGEVENT_CANCEL, endDialog);
    DlgDo(dialog);
    DlgClose(dialog);
    // Says only that the page was shown, whichever button closed it.
    return 1;
}
