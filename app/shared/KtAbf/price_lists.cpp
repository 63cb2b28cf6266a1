/*
 * Maintains, looks up and prints price lists and the article prices in them. A list is a *sSchlbez
 * row of the kind kPreisListen; its prices are *ArtPreis rows found by list number and article
 * number. BrowsePreisListen runs the browser of the lists, whose articles button leads to
 * BrowsePreisListe for the prices of one list. A list takes its tax kind and currency from a flat
 * price of the constants, and a changed currency of a stored list converts its prices while the
 * dialog is read. Printing goes through OpenListForm and must end in FinishListPrint, which
 * releases the form.
 */
#include "KtAbf/price_lists.h"

#include <string>

#include "KtAbf/article_browse.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/price_groups.h"
#include "KtAbf/queries.h"
#include "KtMain1/order_combos.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/list_support.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/date.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;
using ktmain2::kOpenRead;
using ktmain2::kOpenReadWrite;
using ktmain2::kPreisListen;

namespace ktabf {
namespace {

constexpr WORD kArticlesButton = 3000;
// Used both for the column's title and for filling its text, so the two stay on the same column.
constexpr WORD kCurrencyColumn = 1;
// Flat prices are numbered 1 to 3, while the vector fields that hold their values are indexed 0 to
// 2.
constexpr int kFlatPrices = 3;

// What a flat price (1 to 3) of the order-processing constants sets: its
// name, whether it is gross and its currency.
struct FlatPrice {
    std::string name;
    LONG gross = 0;
    LONG currency = 0;
};
// Returns false for a number outside 1 to 3 or when the constants cannot be read, and then leaves
// *price unchanged.
bool flatPrice(HWND mainWindow, LONG number, FlatPrice* price)
{
    tagWUXRECORD* constants = nullptr;
    if (number < 1 || number > kFlatPrices || !KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return false;
    // The names are separate fields with consecutive ids, the tax kind and currency are vector
    // slots: number 3 reads field FKAbfPreisGrp1 + 2 and slot 2. The three name ids must therefore
    // stay consecutive.
    price->name = qvx::TextField(constants, WORD(k::FKAbfPreisGrp1 + number - 1));
    GetVectorFieldValue(constants, k::FKAbfUSTPauschal, int(number - 1), &price->gross);
    GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, int(number - 1), &price->currency);
    return true;
}

constexpr WORD kPrintFrom = 3010, kPrintTo = 3011, kPrintArticles = 3012, kPrintCurrency = 3013;

// "Preislisten": the range, the articles and the currency, then the print.
void printPriceListDialog(HWND mainWindow)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "PrsListenPrint", 0);
    if (!dialog) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, a::sDruckFehler);
        return;
    }
    PriceListPrint what;
    // The articles box starts ticked; the range starts with the defaults of PriceListPrint.
    const BOOL articles = TRUE;
    DlgSetItemValue(dialog, kPrintFrom, QVT_LONG, &what.from);
    DlgSetItemValue(dialog, kPrintTo, QVT_LONG, &what.to);
    DlgSetItemValue(dialog, kPrintArticles, QVT_BOOL, &articles);
    FillComboWaehrungEx(mainWindow, dialog, kPrintCurrency, true, -1, TRUE, nullptr);
    if (DlgDo(dialog) == IDOK) {
        BOOL withArticles = FALSE;
        DlgGetItemValue(dialog, kPrintFrom, QVT_LONG, &what.from);
        DlgGetItemValue(dialog, kPrintTo, QVT_LONG, &what.to);
        DlgGetItemValue(dialog, kPrintArticles, QVT_BOOL, &withArticles);
        what.articles = withArticles != FALSE;
        what.currency = ktutils::SelectedData(dialog, kPrintCurrency, 0);
        // The input has been copied into `what` by now, so the dialog can be closed before the
        // print starts with the main window as its owner.
        DlgClose(dialog);
        PrintPriceLists(mainWindow, what);
        return;
    }
    DlgClose(dialog);
}

// The browser of the lists with their edit dialog. The events share three pieces of state: the
// open frame, whether the row is new, and the standard price it was loaded with.
class PriceListsList : public CBrowser {
public:
    explicit PriceListsList(HWND mainWindow) : mainWindow_(mainWindow) {}
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    // Needs frame_, so editOpened has to run before anything that touches the page.
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    void editOpened(HWND frame);
    void newList(tagWUXRECORD* row);
    void followStandardPrice(LONG chosen);
    void readPage(tagWUXRECORD* row);
    void clicked(WORD item);

    HWND mainWindow_;
    HWND frame_ = nullptr;
    // Set by a new or copied row and cleared when a row is loaded. While it is set, no prices are
    // converted and the articles cannot be opened.
    bool isNew_ = false;
    // Stands in when the standard price combo yields no selection.
    LONG storedStandardPrice_ = 0;
};

int PriceListsList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: printPriceListDialog(mainWindow_); return 1;
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_NEWRECORD: newList(p->pRecord); return 0;
    case BREVENT_COPYRECORD: isNew_ = true; return 0;
    case BREVENT_LOADRECORD:
        isNew_ = false;
        storedStandardPrice_ = qvx::LongField(p->pRecord, k::SchlbezDefPreis);
        return 0;
    case BREVENT_READDIALOG: readPage(p->pRecord); return 0;
    case BREVENT_DELETED:
        // Prices are tied to their list only by its number, so rows left behind would turn up in a
        // later list that gets the same number.
        dbCommandSQL(mainWindow_, sql::kPreiseDerListeLoeschen,
                     {qvx::SqlValue(qvx::LongField(p->pRecord, k::SchlbezNr))});
        return 1;
    case BREVENT_COLUMNTEXT:
        // The record holds only the currency's index; the column shows its code instead.
        if (p->nID == kCurrencyColumn)
            qvx::copyText(p->pszText, p->nTextSize,
                          CurrencyCode(qvx::LongField(p->pRecord, k::SchlbezPrsLstWaehrungIdx)));
        return 1;
    case BREVENT_CLICK:
    case BREVENT_CHANGED: clicked(p->nID); return 1;
    case BREVENT_CHECKSTORE:
        // A list needs a number above 0, since the number is part of its key and links its prices
        // to it.
        if (qvx::LongField(p->pRecord, k::SchlbezNr) > 0) return 0;
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, a::sDatensatznummerFehlt);
        return 1;
    default: return CBrowser::OnEvent(event, p);
    }
}

// The tax kind and the currency follow the standard price, so the user
// cannot set them.
void PriceListsList::editOpened(HWND frame)
{
    // Must be kept first, because page() reads it on the next line.
    frame_ = frame;
    HWND edit = page();
    FillComboPreisArtPauschal(mainWindow_, edit, k::SchlbezDefPreis);
    FillComboWaehrungEx(mainWindow_, edit, k::SchlbezPrsLstWaehrungIdx, true, -1, TRUE, nullptr);
    DlgItemEnable(edit, k::SchlbezFlag2, FALSE);
    DlgItemEnable(edit, k::SchlbezPrsLstWaehrungIdx, FALSE);
}

// A new list starts with standard price 1 and takes over that price's tax kind and currency. If
// the constants cannot be read, those two fields are not set here.
void PriceListsList::newList(tagWUXRECORD* row)
{
    isNew_ = true;
    qvx::SetLongField(row, k::SchlbezTyp, kPreisListen);
    qvx::SetLongField(row, k::SchlbezDefPreis, 1);
    FlatPrice first;
    if (flatPrice(mainWindow_, 1, &first)) {
        SetFieldValue(row, k::SchlbezFlag2, &first.gross);
        qvx::SetLongField(row, k::SchlbezPrsLstWaehrungIdx, first.currency);
    }
    storedStandardPrice_ = 1;
}

// Updates the two locked controls, not the record. With no valid choice the loaded standard price
// counts: chosen 0 and stored 2 show the values of flat price 2. A number outside 1 to 3 changes
// nothing.
void PriceListsList::followStandardPrice(LONG chosen)
{
    FlatPrice price;
    if (!flatPrice(mainWindow_, chosen > 0 ? chosen : storedStandardPrice_, &price)) return;
    HWND edit = page();
    DlgSetItemValue(edit, k::SchlbezFlag2, QVT_LONG, &price.gross);
    DlgSetItemValue(edit, k::SchlbezPrsLstWaehrungIdx, QVT_LONG, &price.currency);
}

void PriceListsList::clicked(WORD item)
{
    HWND edit = page();
    if (item == k::SchlbezDefPreis) {
        followStandardPrice(ktutils::SelectedData(edit, k::SchlbezDefPreis, 0));
        return;
    }
    if (item != kArticlesButton) return;
    LONG number = 0;
    DlgGetItemValue(edit, k::SchlbezNr, QVT_LONG, &number);
    // The number alone is not enough, because a number typed for a new row has no stored list
    // behind it yet, and BrowsePreisListe has to find the list by that number.
    if (isNew_ || number <= 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, a::sPreislisteErstSpeichern);
        return;
    }
    BrowsePreisListe(mainWindow_, number, nullptr);
}

// A stored list whose currency changed has its prices converted; when that
// is declined or fails, the old currency and standard price are kept.
void PriceListsList::readPage(tagWUXRECORD* row)
{
    // Set for new rows as well, since the browser selects by this kind and would not show a row of
    // another one.
    qvx::SetLongField(row, k::SchlbezTyp, kPreisListen);
    if (isNew_) return;
    HWND edit = page();
    const LONG stored = qvx::LongField(row, k::SchlbezPrsLstWaehrungIdx);
    // The row still holds the old currency here and the control the new one. Without a selection
    // the stored value is returned, so nothing is converted.
    const LONG chosen = ktutils::SelectedData(edit, k::SchlbezPrsLstWaehrungIdx, stored);
    if (chosen == stored) return;
    const LONG number = qvx::LongField(row, k::SchlbezNr);
    LONG confirmed = 0;
    // Asks the user and commits the converted prices itself. On success the controls keep the new
    // currency; the row's own field is not set here.
    if (PreislistePreiseUmrechnen(mainWindow_, frame_, number, stored, chosen, &confirmed)) return;
    // A refusal needs no message, as the user has just answered the question; only a failure or a
    // cancelled run is reported.
    if (confirmed) DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, a::sPreislistePreiseFehler, number);
    // The currency follows the standard price, so both controls go back to the row's values
    // together. Putting back the currency alone would leave it beside a standard price it does not
    // belong to.
    const LONG standard = qvx::LongField(row, k::SchlbezDefPreis);
    DlgSetItemValue(edit, k::SchlbezPrsLstWaehrungIdx, QVT_LONG, &stored);
    DlgSetItemValue(edit, k::SchlbezDefPreis, QVT_LONG, &standard);
}

// The browser of the article prices in one list. It works on its own copy of the list's data,
// which supplies the titles, the flat price to compare with and the number written into the rows.
class ArticlePricesList : public CBrowser {
public:
    ArticlePricesList(HWND mainWindow, const PriceList& list) : mainWindow_(mainWindow), list_(list) {}
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    void editOpened(HWND frame);
    void showArticle(const std::string& number, bool takeNames);
    void chooseArticle();

    HWND mainWindow_;
    PriceList list_;
    HWND frame_ = nullptr;
};

int ArticlePricesList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_NEWRECORD:
        DlgItemSetFormat(page(), k::ArtPreisArtNr, "$SN$SB");
        // An empty number clears what an earlier article left in the display fields.
        showArticle(std::string(), false);
        return 0;
    case BREVENT_LOADRECORD:
        DlgItemSetFormat(page(), k::ArtPreisArtNr, "$SN");
        // takeNames is false so that a stored entry keeps its own names, which may differ from the
        // article's.
        showArticle(qvx::TextField(p->pRecord, k::ArtPreisArtNr), false);
        return 0;
    case BREVENT_READDIALOG:
        // The dialog is read here and not by the default handling, so that the list number can be
        // set afterwards without being overwritten by the controls.
        DlgMultiGetRecord(frame_, -1, p->pRecord);
        qvx::SetLongField(p->pRecord, k::ArtPreisListe, list_.number);
        return 1;
    case BREVENT_LOOKUP:
        if (p->nID == k::ArtPreisArtNr) chooseArticle();
        return 1;
    case BREVENT_CHECKSTORE:
        // The article number is part of the key, so an entry without one is refused.
        if (!qvx::TextField(p->pRecord, k::ArtPreisArtNr).empty()) return 0;
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, a::sDatensatznummerFehlt);
        return 1;
    default: return CBrowser::OnEvent(event, p);
    }
}

void ArticlePricesList::editOpened(HWND frame)
{
    frame_ = frame;
    HWND edit = page();
    // The title joins name and currency code: a list "Export" in USD reads "Export [USD]".
    const std::string title = list_.name + " [" + CurrencyCode(list_.currency) + "]";
    DlgSetItemValue(edit, a::itArtPreisListeTitel, QVT_TEXT, title.c_str());
    KtSetDlgWaehrung(edit, int(list_.currency));
    FlatPrice price;
    // A list whose standard price is not 1 to 3 has no flat price to compare with, and this second
    // title is not set.
    if (flatPrice(mainWindow_, list_.standardPrice, &price)) {
        const std::string flat = price.name + " [" + CurrencyCode(price.currency) + "]";
        DlgSetItemValue(edit, a::itArtPreisArtikelTitel, QVT_TEXT, flat.c_str());
    }
}

// The article's own names and, with a standard price, its flat price and
// discount beside the list's entry; with takeNames the names also become the
// entry's.
void ArticlePricesList::showArticle(const std::string& number, bool takeNames)
{
    HWND edit = page();
    std::string name1, name2, price, discount;
    if (!number.empty()) {
        qvx::RecordPtr article(dbCreateOpenRecord(mainWindow_, nullptr, "*sArtikel", kOpenRead));
        if (article) SetFieldValue(article.get(), k::ArtNr, number.c_str());
        // The find needs the number set in the line above. If the table cannot be opened or the
        // number is not found, the text for a deleted article takes the place of the name.
        if (article && dbFind(article.get(), k::ArtNr)) {
            name1 = qvx::TextField(article.get(), k::ArtName1);
            name2 = qvx::TextField(article.get(), k::ArtName2);
            // Checked before it is used as an index: standard price 3 reads slot 2 of the
            // article's price and discount vectors.
            if (list_.standardPrice >= 1 && list_.standardPrice <= kFlatPrices) {
                const int slot = int(list_.standardPrice - 1);
                Currency value, rate;
                GetVectorFieldValue(article.get(), k::ArtVkPreis, slot, value.CyPtr());
                GetVectorFieldValue(article.get(), k::ArtVkRabatt, slot, rate.CyPtr());
                price = value.ToStr(2, 1);
                discount = rate.ToStr(2, 1);
            }
        } else {
            name1 = Text(a::sArtikelGeloeschtKurz);
        }
    }
    if (takeNames) {
        DlgSetItemValue(edit, k::ArtPreisName1, QVT_TEXT, name1.c_str());
        DlgSetItemValue(edit, k::ArtPreisName2, QVT_TEXT, name2.c_str());
    }
    // These controls are written in every case, also with empty strings, so that values of the
    // previous article do not stay visible.
    DlgSetItemValue(edit, a::itArtPreisArtName1, QVT_TEXT, name1.c_str());
    DlgSetItemValue(edit, a::itArtPreisArtName2, QVT_TEXT, name2.c_str());
    DlgSetItemValue(edit, a::itArtPreisArtPreis, QVT_TEXT, price.c_str());
    DlgSetItemValue(edit, a::itArtPreisArtRabatt, QVT_TEXT, discount.c_str());
}

void ArticlePricesList::chooseArticle()
{
    qvx::RecordPtr article(dbCreateOpenRecord(mainWindow_, nullptr, "*sArtikel", kOpenRead));
    if (!article) return;
    char typed[64] = "";
    DlgGetItemValue(page(), k::ArtPreisArtNr, QVT_TEXT, typed, sizeof typed);
    // What was typed so far is handed to the article browser. The chosen article is then read from
    // the same record; a return of 0 leaves the entry as it was.
    if (!BrowseArtikel(mainWindow_, article.get(), k::ArtNr, typed, FALSE, FALSE, FALSE)) return;
    const std::string number = qvx::TextField(article.get(), k::ArtNr);
    DlgSetItemValue(page(), k::ArtPreisArtNr, QVT_TEXT, number.c_str());
    showArticle(number, true);
}

}  // namespace

// Finds the list by kind and number together, because *sSchlbez also holds rows of other kinds.
// When it returns false, *list is unchanged.
bool ReadPriceList(HWND mainWindow, LONG number, PriceList* list)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", kOpenRead));
    if (!r) return false;
    const LONG kind = kPreisListen;
    SetFieldValue(r.get(), k::SchlbezTyp, &kind);
    SetFieldValue(r.get(), k::SchlbezNr, &number);
    if (!dbFind(r.get(), k::SchlbezTypNr)) return false;
    list->number = number;
    list->name = qvx::TextField(r.get(), k::SchlbezBez);
    list->standardPrice = qvx::LongField(r.get(), k::SchlbezDefPreis);
    list->currency = qvx::LongField(r.get(), k::SchlbezPrsLstWaehrungIdx);
    list->tiers = qvx::LongField(r.get(), k::SchlbezFlag1) != 0;
    list->gross = qvx::LongField(r.get(), k::SchlbezFlag2) != 0;
    return true;
}

// Looks for exactly this list and article. The price is returned as stored, in the currency of the
// list, and *price is unchanged when there is no entry.
bool FindListPrice(HWND mainWindow, LONG list, const std::string& article, ListPrice* price)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*ArtPreis", kOpenRead));
    if (!r) return false;
    SetFieldValue(r.get(), k::ArtPreisListe, &list);
    SetFieldValue(r.get(), k::ArtPreisArtNr, article.c_str());
    if (!dbFind(r.get(), k::ArtPreisKey)) return false;
    price->price = qvx::MoneyField(r.get(), k::ArtPreisPreis);
    price->discount = qvx::MoneyField(r.get(), k::ArtPreisRabatt);
    price->name1 = qvx::TextField(r.get(), k::ArtPreisName1);
    price->name2 = qvx::TextField(r.get(), k::ArtPreisName2);
    return true;
}

LONG BrowsePriceLists(HWND mainWindow) { return BrowsePreisListen(mainWindow, nullptr); }

LONG PrintPriceLists(HWND mainWindow, const PriceListPrint& what)
{
    qvx::RecordPtr lists(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", kOpenRead));
    qvx::RecordPtr prices(dbCreateOpenRecord(mainWindow, nullptr, "*ArtPreis", kOpenRead));
    // The form prints from this duplicate. The converted price goes into it, so `prices` keeps its
    // stored values and its place in the walk.
    qvx::RecordPtr shown(prices ? CreateDuplicateRecord(prices.get()) : nullptr);
    // With any of the three records missing the form is not created, and one message covers that
    // as well as a failing FormInit.
    HFORM form = lists && shown ? FormInit(mainWindow, Text(a::sPreislistenDruck).c_str()) : nullptr;
    if (!form) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, a::sDruckFehler);
        return 0;
    }
    // The currency the printed prices are converted to; lists in different currencies thus come
    // out in the same one.
    int amounts = 0;
    KtGetAbfStatWaehrung(mainWindow, &amounts);
    tagKDATE today;
    GetCurDate(&today);
    bool started = false, ok = true;
    const LONG kind = kPreisListen;
    SetFieldValue(lists.get(), k::SchlbezTyp, &kind);
    qvx::SetLongField(lists.get(), k::SchlbezNr, what.from);
    for (bool on = dbFindGreaterEq(lists.get(), k::SchlbezTypNr); on && ok; on = dbGetNext(lists.get(), k::SchlbezTypNr)) {
        const LONG number = qvx::LongField(lists.get(), k::SchlbezNr);
        // Rows are sorted by kind and then number, so the first one past the range ends the walk.
        // A `to` of 0 sets no upper limit: from 3 to 7 prints lists 4 and 7 out of 2, 4, 7 and 9,
        // while from 3 to 0 prints 9 as well.
        if (qvx::LongField(lists.get(), k::SchlbezTyp) != kind || (what.to > 0 && number > what.to)) break;
        // The form is opened only at the first list in the range, so an empty range prints no page
        // and FinishListPrint can report that there is no data.
        if (!started) {
            ok = OpenListForm(form, "Preislisten", lists.get(), shown.get());
            if (!ok) break;
            FormSetSysFields(mainWindow, form, Text(a::sPreislistenDruck).c_str(), amounts, int(what.currency), TRUE, -1);
            ok = FormPrintHeader(form) != 0;
            // Set even when the header failed, because the form is open from here on and
            // FinishListPrint has to close it.
            started = true;
        }
        ok = FormPrintBlock(form, 2) && ok;
        if (!what.articles) continue;
        const LONG currency = qvx::LongField(lists.get(), k::SchlbezPrsLstWaehrungIdx);
        qvx::SetLongField(prices.get(), k::ArtPreisListe, number);
        SetFieldValue(prices.get(), k::ArtPreisArtNr, "");
        // The key runs by list and then article, so the prices of a list lie together and the
        // first row of another list ends the loop.
        for (bool row = dbFindGreaterEq(prices.get(), k::ArtPreisKey) &&
                        qvx::LongField(prices.get(), k::ArtPreisListe) == number;
             row && ok;
             row = dbGetNext(prices.get(), k::ArtPreisKey) && qvx::LongField(prices.get(), k::ArtPreisListe) == number) {
            CopyRecordFields(shown.get(), prices.get());
            Currency price = qvx::MoneyField(prices.get(), k::ArtPreisPreis);
            // Converts from the list's currency at today's rate, after the whole row has been
            // copied; copying later would put the stored price back.
            price.DoConvert(int(currency), amounts, &today);
            qvx::SetMoneyField(shown.get(), k::ArtPreisPreis, price);
            ok = FormPrintBlock(form, 3) != 0;
        }
    }
    return FinishListPrint(mainWindow, form, started, ok);
}

// Ties the records to the blocks that the print calls by number: block 2 for the outer row, block
// 3 for the detail row. On false the form is not released; that stays with the caller.
bool OpenListForm(HFORM form, const char* name, tagWUXRECORD* second, tagWUXRECORD* third)
{
    if (!FormOpen(form, "KtAbf", name, 6)) return false;
    FormSetRecord(form, SETFIRSTHEADER, 1, nullptr);
    FormSetRecord(form, SETHEADER, 1, nullptr);
    FormSetRecord(form, SETBLOCK, 2, second);
    FormSetRecord(form, SETBLOCK, 3, third);
    FormSetRecord(form, SETFOOTER, 4, nullptr);
    FormSetRecord(form, SETLASTFOOTER, 4, nullptr);
    return true;
}

// Takes over the form and releases it in every case, so the caller must not use it afterwards. An
// opened form goes through footer, close and print in this order before it is released.
LONG FinishListPrint(HWND mainWindow, HFORM form, bool started, bool ok)
{
    if (started) {
        // The call stands before `&& ok`, so the footer is attempted even after an error, while
        // the earlier error still counts.
        ok = FormPrintFooter(form) && ok;
        FormClose(form);
        ok = FormPrint(form) && ok;
    }
    FormExit(form);
    // Nothing started and no error means an empty range. If opening the form failed, ok is false
    // and only the print error below is shown.
    if (!started && ok) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, a::sKeineDaten);
    if (!ok) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, a::sDruckFehler);
    return started && ok ? 1 : 0;
}

}  // namespace ktabf

LONG BrowsePreisListen(HWND mainWindow, LONG* list)
{
    using namespace ktabf;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", kOpenReadWrite));
    if (!record) return 0;
    PriceListsList browser(mainWindow);
    const DWORD flags = ktmain2::ListFlags(mainWindow, ktmain2::kEditListFlags, BRF_SEARCH | BRF_PRINT | BRF_CHOOSE);
    if (!browser.Open(mainWindow, Instance(), "PreisListen", record.get(), flags)) return 0;
    // *sSchlbez holds several kinds of rows; this limits the browser to price lists.
    BrowserSetSelectionField(browser.GetSafeHwnd(), k::SchlbezTyp, std::to_string(kPreisListen).c_str());
    BrowserSetFieldTitle(browser.GetSafeHwnd(), kCurrencyColumn, Text(a::sWaehrung).c_str(), 10);
    browser.AddEditDlg(Instance(), "PreisListe");
    const int result = browser.Run(k::SchlbezTypNr, nullptr);
    // The chosen row is in the record after the run. *list is written only for a nonzero result,
    // so a cancelled choice keeps the caller's value.
    if (result && list) *list = qvx::LongField(record.get(), k::SchlbezNr);
    browser.Close();
    return result;
}

LONG BrowsePreisListe(HWND mainWindow, LONG list, tagWUXRECORD* price)
{
    using namespace ktabf;
    PriceList priceList;
    if (!ReadPriceList(mainWindow, list, &priceList)) return 0;
    // Owns the record only when the caller passed none. A record from the caller is used directly
    // and is not released here.
    qvx::RecordPtr own;
    if (!price) {
        own.reset(dbCreateOpenRecord(mainWindow, nullptr, "*ArtPreis", kOpenReadWrite));
        price = own.get();
    }
    // Reached with null when the own record could not be opened.
    if (!price) return 0;
    ArticlePricesList browser(mainWindow, priceList);
    // Printing is taken out of the edit flags, as ArticlePricesList does not handle the print
    // event.
    const DWORD flags = ktmain2::ListFlags(mainWindow, ktmain2::kEditListFlags & ~DWORD(BRF_PRINT),
                                           BRF_SEARCH | BRF_CHOOSE);
    if (!browser.Open(mainWindow, Instance(), "BrArtPreis", price, flags)) return 0;
    // Shows only the prices of this list; the same number is written into new entries when their
    // dialog is read.
    BrowserSetSelectionField(browser.GetSafeHwnd(), k::ArtPreisListe, std::to_string(list).c_str());
    browser.AddEditDlg(Instance(), "tArtPreis");
    const int result = browser.Run(k::ArtPreisKey, nullptr);
    browser.Close();
    return result;
}

LONG FillComboPreisListen(HWND mainWindow, HWND dialog, WORD item)
{
    qvx::RecordPtr lists(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", kOpenRead));
    DlgListClear(dialog, item);
    // Added before the check of the record, so the combo offers "none" with the value 0 even when
    // the lists cannot be read and 0 is returned.
    DlgListAddString(dialog, item, ktabf::Text(a::sKeine).c_str(), 0);
    if (!lists) return 0;
    const LONG kind = kPreisListen;
    SetFieldValue(lists.get(), k::SchlbezTyp, &kind);
    qvx::SetLongField(lists.get(), k::SchlbezNr, 0);
    // Starts at the first list of the kind and stops at the first row of another kind. The list
    // number goes along as the entry's data, so a selection gives the number and not the position.
    for (bool on = dbFindGreaterEq(lists.get(), k::SchlbezTypNr) && qvx::LongField(lists.get(), k::SchlbezTyp) == kind;
         on; on = dbGetNext(lists.get(), k::SchlbezTypNr) && qvx::LongField(lists.get(), k::SchlbezTyp) == kind)
        DlgListAddString(dialog, item, qvx::TextField(lists.get(), k::SchlbezBez).c_str(),
                         qvx::LongField(lists.get(), k::SchlbezNr));
    return 1;
}
