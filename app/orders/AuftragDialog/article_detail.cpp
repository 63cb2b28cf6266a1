// The article detail dialog: one article row of the position table edited
// in full on two pages, the article data and the pricing. The dialog works
// on the caller's record of the row; OK leaves the record priced anew and
// writes it into the row, Cancel reads the row back into the record.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "AuftragDialog/article_detail_p.h"
#include "AuftragDialog/article_detail_rules.h"
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/module_window_p.h"
#include "KtAbf/article_browse.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/rounding.h"
#include "KtAbf2/copy_conversion.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/position_pricing.h"
#include "KtMain1/order_combos.h"
#include "KtMain1/text_blocks.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/text_services.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace artdetail {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace ptype = ktabf2::pos_type;
namespace dflag = ktabf2::doc_flag;

// The pages open in this order, and the third only when the row has a calculation page.
constexpr const char* kPageNames[] = {"ARTDETAIL", "ARTDLGPREIS", "ARTKALK"};

// Frames of the pages and the toolbar's commands.
constexpr WORD kFrameSettings = t::itDetailEinstellungen, kFrameQuantity = t::itDetailMengenberechnung;
constexpr WORD kCmdLongText = 2290, kCmdDimText = 2291;
constexpr int kEvents = DLGEVENT_CLICK | DLGEVENT_EXIT | DLGEVENT_LOOKUP | DLGEVENT_SELPAGE | DLGEVENT_OK |
                        DLGEVENT_CANCEL;

// The event handler gets no pointer to the state and finds it here. Null outside the dialog's
// loop, where onEvent does nothing.
DetailCtx* running = nullptr;  // the dialog is modal: one at a time

// The text is trimmed, so an item that holds only blanks counts as empty.
std::string itemText(HWND page, WORD item)
{
    char text[256] = "";
    DlgGetItemValue(page, item, QVT_TEXT, text, sizeof text);
    return std::string(qvx::trim(text));
}

// An item that cannot be read as money counts as zero, so callers cannot tell it from a typed 0.
Currency itemMoney(HWND page, WORD item)
{
    tagCY value{};
    if (!DlgGetItemValue(page, item, QVT_CURRENCY, &value)) return Currency();
    return Currency(value);
}

void setItemMoney(HWND page, WORD item, const Currency& value)
{
    const tagCY cy = value.Cy();
    DlgSetItemValue(page, item, QVT_CURRENCY, &cy);
}

LONG itemLong(HWND page, WORD item, LONG none)
{
    LONG value = none;
    // Returns the caller's default on failure and not the variable, which the failed read may have
    // touched.
    if (!DlgGetItemValue(page, item, QVT_LONG, &value)) return none;
    return value;
}

void show(HWND page, std::initializer_list<WORD> items, bool visible)
{
    for (WORD item : items) DlgItemShow(page, item, visible ? TRUE : FALSE);
}

// Text that is not a number gives the quantity zero.
Currency quantityOfText(const std::string& text)
{
    tagCY value{};
    return atocurr(text.c_str(), &value, 0) ? Currency(value) : Currency();
}

// Rounds its own copy of the amount. It is handed to the rules as their rounding step, which keeps
// them free of the main window.
Currency priceStep(Currency amount)
{
    ABFRoundSumme(MainWnd(), amount.CyPtr(), TRUE);
    return amount;
}

// Keeps the decimals between 0 and 4 whatever the row holds: 7 becomes 4 and -1 becomes 0.
int decimalsOf(const tagWUXRECORD* row) { return std::clamp(int(qvx::LongField(row, k::ABFPosNKS)), 0, 4); }

bool inclusive(const DetailCtx& c) { return qvx::LongField(c.doc(), k::ABFDocOptInclusive) != 0; }

Currency netPrice(const DetailCtx& c, const Currency& price)
{
    return NetPrice(price, qvx::MoneyField(c.row, k::ABFPosUStSatz), inclusive(c));
}

// The divisor follows the price unit in the record, so it has to be taken again whenever another
// article may have changed that unit.
void takeDivisor(DetailCtx& c)
{
    c.divisor = ktabf2::PriceUnitDivisor(c.constants, qvx::LongField(c.row, k::ABFPosPreisEinheit));
}

// ------------------------------------------------------------ refresh

// The record into both pages and the state.
void refresh(DetailCtx& c)
{
    c.manual = qvx::LongField(c.row, k::ABFPosManuell);
    DlgMultiSetRecord(c.frame, -1, c.row);
    // The price writeBack compares with. Each refresh moves it, so a price calculated by the
    // program does not count as typed later on.
    c.shownPrice = qvx::MoneyField(c.row, k::ABFPosEPreis);
    LONG basis = qvx::LongField(c.row, k::ABFPosPreisBasis);
    // Gets the basis as the record has it, before a manual row or -1 is turned into the list entry
    // for a price by hand.
    ShowTierItems(c, basis);
    if (c.manualRow || basis == -1) basis = kBasisByHand;
    if (c.hasCalcPage)
        ShowCalcBasis(c, basis);
    else
        DlgSetItemValue(c.page(kDetailPricePage), k::ABFPosPreisBasis, QVT_LONG, &basis);
    c.basis = basis;
}

// The items of both pages into the record: a unit price that differs from
// the one shown counts as typed.
void writeBack(DetailCtx& c)
{
    HWND prices = c.page(kDetailPricePage);
    const Currency price = itemMoney(prices, k::ABFPosEPreis);
    // A typed price is marked as manual, its net price is worked out again and the internal
    // discount rate goes to zero. All this is put into the items and has to happen before they are
    // read into the record below.
    if (price != c.shownPrice) {
        c.manual |= ktabf2::pos_manual::kEPreis;
        setItemMoney(prices, k::ABFPosEPreisInt, netPrice(c, price));
        setItemMoney(prices, k::ABFPosRabattSatzInt, Currency());
    }
    // An article number the master does not know stays in its item only; a
    // list that shows no entry of the row's value leaves the value.
    qvx::RecordPtr before = CopyOfRecord(c.row);
    DlgMultiGetRecord(c.frame, -1, c.row);
    if (before) {
        // Puts the old number back after the items were read. A new number gets into the record
        // through takeArticle, once the master has confirmed it.
        SetFieldValue(c.row, k::ABFPosArtNr, qvx::TextField(before.get(), k::ABFPosArtNr).c_str());
        const struct {
            int page;
            WORD field;
        } lists[] = {{kDetailArticlePage, k::ABFPosUStIdx},
                     {kDetailArticlePage, k::ABFPosErlGrp},
                     {kDetailPricePage, k::ABFPosPreisEinheit},
                     {kDetailPricePage, k::ABFPosRabattStaffel}};
        // A list without a current entry would otherwise replace a value it cannot show, such as a
        // group that has been deleted since.
        for (const auto& l : lists)
            if (DlgListGetCurIndex(c.page(l.page), l.field) < 0)
                qvx::SetLongField(c.row, l.field, qvx::LongField(before.get(), l.field));
    }
    // The reverse of refresh: a price by hand is stored as -1 and shown as its own list entry.
    // Written after the items are read, so that the state of the dialog wins.
    qvx::SetLongField(c.row, k::ABFPosPreisBasis, c.basis == kBasisByHand ? -1 : c.basis);
    qvx::SetLongField(c.row, k::ABFPosManuell, c.manual);
    if (c.hasCalcPage && c.calcChanged) CalcPageWriteBack(c);
}

// Prices the record, not the items. Callers run writeBack first, otherwise the refresh would
// overwrite what the user has typed.
void reprice(DetailCtx& c)
{
    ABFPosCalcEPreis(c.mainWindow, c.doc(), c.row);
    refresh(c);
}

// ------------------------------------------------------------ set-up

void setUpPages(DetailCtx& c)
{
    HWND article = c.page(kDetailArticlePage), prices = c.page(kDetailPricePage);
    // The lists are filled before the first refresh, which then selects the row's values in them.
    FillComboSchlbez(c.mainWindow, article, k::ABFPosUStIdx, ktmain2::kSteuerSachkonten, FALSE, nullptr);
    FillComboSchlbez(c.mainWindow, article, k::ABFPosErlGrp, ktmain2::kErloesGruppen, FALSE, nullptr);
    c.groups.Init(c.mainWindow);
    c.groups.Attach(DlgGetItem(article, k::ABFPosArtGrp));
    c.groups.Fill();
    c.units.Init(c.mainWindow);
    c.units.Attach(DlgGetItem(prices, k::ABFPosEinheit));
    c.units.Fill();

    // These items show results of the calculation, so they cannot be typed into.
    for (WORD item : {k::ABFPosEPreisInt, k::ABFPosRabattSatzInt, k::ABFPosStaffelRabatt, k::ABFPosGPreisEnd})
        DlgItemEnable(prices, item, FALSE);
    char code[ktutils::kWaehrungCodeSize] = {};
    const LONG currency = qvx::LongField(c.doc(), k::ABFDocWaehrungIdx);
    KtGetWaehrungCode(int(currency), code, sizeof code);
    DlgSetItemValue(prices, t::itDetailEndpreisTitel, QVT_TEXT, (Text(t::sDetailEndpreis) + " [" + code + "]").c_str());
    KtSetDlgWaehrung(c.frame, int(currency));
    FillComboPreiseinheit(c.mainWindow, prices, k::ABFPosPreisEinheit);
    FillComboRabattStaffeln(c.mainWindow, prices, k::ABFPosRabattStaffel);
    FillComboPreisArt(c.mainWindow, prices, k::ABFPosPreisBasis, 0, FALSE);
    DlgItemSetFormat(prices, k::ABFPosMengeStr, "$SN$SR$FC$L[8]");

    if (!c.hasCalcPage) {
        // The command for the dimension text goes together with the items for the quantity
        // calculation, as both are offered only with the calculation page.
        DlgToolbarDeleteItem(c.frame, kCmdDimText);
        show(prices, {k::ABFPosVerschnitt, kFrameQuantity, k::ABFPosAltMengeStr, k::ABFPosAltEinheit}, false);
    } else {
        // The basis is chosen on the calculation page.
        show(prices, {k::ABFPosPreisBasis, kFrameSettings}, false);
        SetUpCalcPage(c);
    }
    // A manual row has no article behind it, so alternative units, price basis and article group
    // are hidden. The return skips the rest, which is about articles from the master.
    if (c.manualRow) {
        show(prices,
             {k::ABFPosAltMengeStr, k::ABFPosAltEinheit, k::ABFPosAltFaktor, k::ABFPosVerschnitt, k::ABFPosPreisBasis,
              kFrameSettings},
             false);
        show(article, {k::ABFPosArtGrp}, false);
        DlgItemSetFormat(article, k::ABFPosArtNr, "$SN");
        return;
    }
    DlgItemSetFormat(article, k::ABFPosArtNr, "$SN$SB");
    // Unit, price unit and article group belong to the article and cannot be changed in its row.
    for (WORD item : {k::ABFPosEinheit, k::ABFPosPreisEinheit}) DlgItemEnable(prices, item, FALSE);
    DlgItemEnable(article, k::ABFPosArtGrp, FALSE);
    // A factor of zero means that the article has no alternative unit, and its items are hidden.
    // Otherwise only the alternative quantity can be typed, while unit and factor are fixed.
    const bool alternative = qvx::MoneyField(c.row, k::ABFPosAltFaktor) != Currency();
    if (alternative) {
        DlgItemEnable(prices, k::ABFPosAltEinheit, FALSE);
        DlgItemEnable(prices, k::ABFPosAltFaktor, FALSE);
    } else {
        show(prices, {k::ABFPosAltMengeStr, k::ABFPosAltEinheit, k::ABFPosAltFaktor}, false);
    }
    // Without bit 2 in the article's option the row offers neither discount rate nor discount
    // amount.
    if (!(qvx::LongField(c.row, k::ABFPosArtOption) & 2)) show(prices, {k::ABFPosRabattSatz, k::ABFPosRabatt}, false);
}

// ------------------------------------------------------------ events

// The article of the row becomes the one found in the master.
void takeArticle(DetailCtx& c, tagWUXRECORD* article)
{
    // Saves what was typed so far, such as the quantity, before the article's data go into the
    // record. It also puts the old article number back, so the new one is set after it.
    writeBack(c);
    SetFieldValue(c.row, k::ABFPosArtNr, qvx::TextField(article, k::ArtNr).c_str());
    SetArticle(c.row, article);
    refresh(c);
    // Comes after SetArticle, because the new article can have another price unit.
    takeDivisor(c);
}

void articleTyped(DetailCtx& c)
{
    const std::string typed = itemText(c.page(kDetailArticlePage), k::ABFPosArtNr);
    // Leaving the item with the number the row already has does nothing, so the prices stay as
    // they are.
    if (c.manualRow || typed == qvx::TextField(c.row, k::ABFPosArtNr)) return;
    qvx::RecordPtr article(dbCreateOpenRecord(c.mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
    if (!article) return;
    // The number is set in the record as the key for dbFind, which on success leaves the article
    // there for takeArticle.
    SetFieldValue(article.get(), k::ArtNr, typed.c_str());
    if (!typed.empty() && dbFind(article.get(), k::ArtNr)) {
        takeArticle(c, article.get());
        return;
    }
    // The row keeps its old article. The unknown number stays visible in the item, but writeBack
    // does not let it into the record.
    DLLMsgBox(Instance(), ktutils::kInfoBox, c.frame, t::sDetailArtikelFehlt, typed.c_str());
}

void lookupArticle(DetailCtx& c)
{
    if (c.manualRow) return;
    qvx::RecordPtr article(dbCreateOpenRecord(c.mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
    if (!article) return;
    const std::string start = itemText(c.page(kDetailArticlePage), k::ABFPosArtNr);
    // An empty item opens the list without a start value. Closing the list without a choice
    // changes nothing.
    if (BrowseArtikel(c.mainWindow, article.get(), k::ArtNr, start.empty() ? nullptr : start.c_str(), FALSE, FALSE,
                      FALSE))
        takeArticle(c, article.get());
}

// The price items as they stand, and back after a change.
DetailPrices readPrices(const DetailCtx& c)
{
    HWND p = c.page(kDetailPricePage);
    DetailPrices v;
    v.price = itemMoney(p, k::ABFPosEPreis);
    // The quantity is a text item and is converted here, while the others are read as money.
    v.quantity = quantityOfText(itemText(p, k::ABFPosMengeStr));
    v.total = itemMoney(p, k::ABFPosGPreis);
    v.rate = itemMoney(p, k::ABFPosRabattSatz);
    v.amount = itemMoney(p, k::ABFPosRabatt);
    v.end = itemMoney(p, k::ABFPosGPreisEnd);
    v.manual = c.manual;
    return v;
}

// The quantity is not written back, so it stays as the user typed it. shownPrice is left alone
// too, which lets a later writeBack see that the price has changed.
void showPrices(DetailCtx& c, const DetailPrices& v)
{
    HWND p = c.page(kDetailPricePage);
    setItemMoney(p, k::ABFPosEPreis, v.price);
    setItemMoney(p, k::ABFPosGPreis, v.total);
    setItemMoney(p, k::ABFPosRabattSatz, v.rate);
    setItemMoney(p, k::ABFPosRabatt, v.amount);
    setItemMoney(p, k::ABFPosGPreisEnd, v.end);
    c.manual = v.manual;
}

void quantityTyped(DetailCtx& c)
{
    DetailPrices v = readPrices(c);
    // The changed copy of the prices is dropped in either case: when the row is priced again, the
    // refresh fills the items from the record.
    if (DetailItemTyped(k::ABFPosMengeStr, v, c.divisor, decimalsOf(c.row), priceStep) != DetailChange::kReprice)
        return;
    // Must come before the quantity is set, as it reads the items over the record.
    writeBack(c);
    qvx::SetMoneyField(c.row, k::ABFPosMenge, v.quantity);
    reprice(c);
}

void priceItemTyped(DetailCtx& c, WORD field)
{
    DetailPrices v = readPrices(c);
    const DetailChange change = DetailItemTyped(field, v, c.divisor, decimalsOf(c.row), priceStep);
    if (change == DetailChange::kNothing) return;
    showPrices(c, v);
    // Only a price set by hand changes the two internal items. They get the same values as in
    // writeBack, so the user sees at once what will be stored.
    if (change != DetailChange::kPriceByHand) return;
    HWND p = c.page(kDetailPricePage);
    setItemMoney(p, k::ABFPosEPreisInt, netPrice(c, v.price));
    setItemMoney(p, k::ABFPosRabattSatzInt, Currency());
}

void fieldChanged(DetailCtx& c, WORD item)
{
    HWND prices = c.page(kDetailPricePage);
    switch (item) {
    case k::ABFPosArtNr: articleTyped(c); break;
    case k::ABFPosEinheit: {
        const std::string unit = itemText(prices, item);
        if (!unit.empty()) c.units.Check(unit.c_str());
        break;
    }
    case k::ABFPosNKS: {
        // Goes into the item and into the record at once, because decimalsOf reads the record. A
        // typed 7 becomes 4, and a quantity typed next is already worked out with four decimals.
        const LONG decimals = std::clamp(itemLong(c.page(kDetailArticlePage), item, 0), LONG(0), LONG(4));
        DlgSetItemValue(c.page(kDetailArticlePage), item, QVT_LONG, &decimals);
        qvx::SetLongField(c.row, k::ABFPosNKS, decimals);
        break;
    }
    case k::ABFPosAltMengeStr: {
        // The alternative quantity is turned into the main one and put into its item as text. From
        // there it takes the same way as a quantity typed by hand.
        const Currency quantity = QuantityOfAlternative(quantityOfText(itemText(prices, item)),
                                                        qvx::MoneyField(c.row, k::ABFPosAltFaktor), decimalsOf(c.row));
        DlgSetItemValue(prices, k::ABFPosMengeStr, QVT_TEXT, quantity.ToStr(decimalsOf(c.row), 0).c_str());
        quantityTyped(c);
        break;
    }
    case k::ABFPosMengeStr: quantityTyped(c); break;
    case k::ABFPosEPreis:
    case k::ABFPosGPreis:
    case k::ABFPosRabattSatz:
    case k::ABFPosRabatt: priceItemTyped(c, item); break;
    default: break;
    }
}

void choiceMade(DetailCtx& c, WORD item)
{
    HWND prices = c.page(kDetailPricePage);
    switch (item) {
    case k::ABFPosPreisEinheit: {
        LONG unit = itemLong(prices, item, 0);
        // Only the price units 0 to 9 are accepted; anything else becomes 0 and is shown as such.
        if (unit < 0 || unit > 9) {
            unit = 0;
            DlgSetItemValue(prices, item, QVT_LONG, &unit);
        }
        // Taken from the item, since the record gets the new unit only with the next writeBack.
        c.divisor = ktabf2::PriceUnitDivisor(c.constants, unit);
        DetailPrices v = readPrices(c);
        DetailTail(v, c.divisor, priceStep);
        showPrices(c, v);
        break;
    }
    case k::ABFPosPreisBasis: {
        const LONG basis = itemLong(prices, item, -1);
        // Valid are 0 to 3 and the price lists from 500 on: 502 is taken, 7 and an empty choice
        // are ignored. Choosing the same basis again does nothing, so a price by hand survives it.
        if (basis < 0 || (basis >= 4 && basis < 500) || basis == c.basis) return;
        // Set first, because writeBack stores this value and not the one in the list.
        c.basis = basis;
        writeBack(c);
        // Choosing a basis gives up a price or discount by hand. The bits are cleared after
        // writeBack, which may just have set one of them, and stored again so that the pricing
        // sees them gone.
        c.manual &= ~(ktabf2::pos_manual::kEPreis | ktabf2::pos_manual::kRabatt);
        qvx::SetLongField(c.row, k::ABFPosManuell, c.manual);
        reprice(c);
        break;
    }
    case k::ABFPosUStIdx:
        // A tax key that differs from the row's marks the row as manual with bit 4. Going back to
        // the old key does not clear it here.
        if (itemLong(c.page(kDetailArticlePage), item, -1) != qvx::LongField(c.row, k::ABFPosUStIdx)) c.manual |= 4;
        break;
    case k::ABFPosRabattStaffel: {
        const LONG tier = itemLong(prices, item, -1);
        if (tier < 0 || tier == qvx::LongField(c.row, k::ABFPosRabattStaffel)) return;
        // Takes the chosen tier from the list into the record, where the pricing looks for it.
        writeBack(c);
        reprice(c);
        break;
    }
    default: break;
    }
}

BOOL insertTextBlock(HWND owner, char** insert, void*) { return BrowseTbs(owner, insert, nullptr) != 0; }

void editText(DetailCtx& c, WORD field, UINT caption)
{
    // The editor works on the record and not on the items, so the record is brought up to date
    // first.
    writeBack(c);
    const std::string title = Text(caption) + qvx::TextField(c.row, k::ABFPosArtNr);
    // While this is set, onEvent answers OK and Cancel with 1, so the dialog and its record
    // outlast the editor.
    c.editorOpen = true;
    MemoEditEx(c.row, field, title.c_str(), Text(t::sEdTextbausteine).c_str(), insertTextBlock, nullptr);
    c.editorOpen = false;
}

int onEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    if (!running) return 0;
    DetailCtx& c = *running;
    switch (event) {
    case DLGEVENT_OK:
        if (c.editorOpen) return 1;
        writeBack(c);
        return 0;
    case DLGEVENT_CANCEL: return c.editorOpen ? 1 : 0;
    case DLGEVENT_SELPAGE:
        // Remembered beyond this dialog: run opens the next one on the calculation page again.
        SetHeaderOnCalcPage(c.hasCalcPage && p->nPage == kDetailCalcPage);
        // Computed on each change to the page, as quantity or price may have been altered on the
        // other pages meanwhile.
        if (p->nPage == kDetailCalcPage) ComputeCalcPage(c);
        return 0;
    case DLGEVENT_LOOKUP:
        // The article list, or the learning lists of groups and units: when
        // nothing is chosen the focus goes back to the item.
        if (p->nItemID == k::ABFPosArtNr)
            lookupArticle(c);
        else if (p->nItemID == k::ABFPosArtGrp && c.groups.Choose() != IDOK)
            DlgItemSetFocus(p->hDlg, p->nItemID);
        else if (p->nItemID == k::ABFPosEinheit && c.units.Choose() != IDOK)
            DlgItemSetFocus(p->hDlg, p->nItemID);
        else
            return 0;
        return 1;
    case DLGEVENT_CLICK:
        // The two toolbar commands are handled before the page is looked at, so they work from
        // each of the pages.
        switch (p->nItemID) {
        case kCmdLongText: editText(c, k::ABFPosLangText, t::sEdLangtextZu); return 1;
        case kCmdDimText: editText(c, k::ABFPosDimText, t::sEdDimtextZu); return 1;
        default:
            if (p->nPage == kDetailCalcPage)
                CalcPageEvent(c, event, *p);
            else
                choiceMade(c, p->nItemID);
            return 0;
        }
    case DLGEVENT_EXIT:
        // Just passing through an item does nothing. Otherwise a visit to the price would go
        // through the same steps as a typed one.
        if (!p->bChanged) return 0;
        if (p->nPage == kDetailCalcPage)
            CalcPageEvent(c, event, *p);
        else
            fieldChanged(c, p->nItemID);
        return 0;
    default: return 0;
    }
}

// Clears the module's pointer to the dialog state on every way out.
class Running {
public:
    explicit Running(DetailCtx* c) { running = c; }
    ~Running() { running = nullptr; }
    // A copy would clear the pointer at its own end, while the dialog is still running.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

LONG run(HWND mainWindow, tagWUXRECORD* record, int row)
{
    // A second dialog is refused while one runs, because there is only one state pointer.
    if (!record || running) return 0;
    DetailCtx c;
    c.mainWindow = mainWindow;
    c.row = record;
    c.rowIndex = row;
    c.kind = qvx::LongField(record, k::ABFPosType);
    c.manualRow = c.kind == ptype::kManuell;
    const LONG flags = qvx::LongField(c.doc(), k::ABFDocType);
    // The calculation page needs a document with the quote or order flag, or one whose flags are
    // exactly kMitMengen. The position's flag must also be zero and the row must not be manual.
    c.hasCalcPage = ((flags & (dflag::kAngebot | dflag::kAuftrag)) || flags == dflag::kMitMengen) &&
                    qvx::LongField(record, k::ABFPosFlag) == 0 && !c.manualRow;
    c.frame = DlgMultiOpen(mainWindow, Instance(), Text(t::sDetailTitel).c_str(), DLGMULTI_PAGES, nullptr,
                           "ABFARTTOOLBAR", nullptr);
    if (!c.frame) return 0;
    for (int i = 0; i < (c.hasCalcPage ? 3 : 2); ++i)
        if (!DlgMultiSubOpen(c.frame, Instance(), kPageNames[i])) {
            // One missing page gives up the whole dialog. The frame is closed here, and the record
            // is still as the caller passed it.
            DlgMultiClose(c.frame);
            return 0;
        }
    // The constants come first, since the divisor is derived from them and hasTiers reads its
    // switches there.
    KtGetFKAbf(mainWindow, &c.constants, FALSE);
    takeDivisor(c);
    setUpPages(c);
    refresh(c);
    if (HeaderOnCalcPage()) {
        // The calculation page was the last one used, but this row may not have it; the price page
        // then takes its place.
        DlgMultiSelect(c.frame, c.hasCalcPage ? kDetailCalcPage : kDetailPricePage);
        if (c.hasCalcPage) ComputeCalcPage(c);
    }

    // Set before the handler is registered, so that its first event already finds the state.
    Running guard(&c);
    DlgMultiOnEvent(c.frame, -1, 0, kEvents, onEvent);
    const int code = DlgMultiDo(c.frame);
    DlgMultiClose(c.frame);
    if (code != IDOK) {
        // The record may have been changed many times by then, as each repricing writes into it.
        // The row was not touched and gives the old values back.
        ReadPosRow(row, record);
        return 0;
    }
    // The record is complete here, as the handler of OK has already run writeBack.
    WritePosRow(row, record);
    ABFPosCalcEPreisEx(mainWindow, c.doc(), record, 0);
    return 1;
}

bool hasTiers(const DetailCtx& c, LONG basis)
{
    // The document's own basis can be a price group or a price list, so it goes through the same
    // checks below.
    if (basis == 0) basis = qvx::LongField(c.doc(), k::ABFDocPreis);
    if (basis >= 1 && basis <= 3) {
        BOOL tiers = FALSE;
        // The switches count from 0, the price groups from 1: group 2 reads element 1. Without
        // constants or without the field there are no tiers.
        return c.constants && GetVectorFieldValue(c.constants, k::FKAbfVKStaffel, int(basis - 1), &tiers) && tiers;
    }
    // What is left below 500 is neither a price group nor a price list, for example -1 for a price
    // by hand.
    if (basis < 500) return false;
    qvx::RecordPtr keys(dbCreateOpenRecord(c.mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    if (!keys) return false;
    qvx::SetLongField(keys.get(), k::SchlbezTyp, ktmain2::kPreisListen);
    // The number of the price list is the basis less 500, so 503 looks for list 3. Type and number
    // together form the key.
    qvx::SetLongField(keys.get(), k::SchlbezNr, basis - 500);
    return dbFind(keys.get(), k::SchlbezTypNr) && qvx::LongField(keys.get(), k::SchlbezFlag1) != 0;
}

void showTiers(DetailCtx& c, LONG basis)
{
    for (WORD item : {k::ABFPosRabattStaffel, k::ABFPosStaffelRabatt})
        DlgItemShow(c.page(kDetailPricePage), item, DetailBasisHasTiers(c, basis) ? TRUE : FALSE);
}
}  // namespace artdetail

// Whether the price basis offers discount tiers: the document's basis for
// 0, the constants' tier switches of the price groups 1 to 3, the key
// description of a price list from 500 on.

LONG ArticleDetailDlg(HWND mainWindow, tagWUXRECORD* record, int row)
{
    // Returns 1 after OK. A cancelled dialog, a missing record, a dialog already running and a
    // page that does not open all give 0.
    return artdetail::run(mainWindow, record, row);
}

bool DetailBasisHasTiers(const DetailCtx& c, LONG basis) { return artdetail::hasTiers(c, basis); }

void ShowTierItems(DetailCtx& c, LONG basis) { artdetail::showTiers(c, basis); }

}  // namespace auftragdlg
