/*
 * Runs the four-page article editor, either as the edit pages of a browser list or as a dialog of
 * its own. Both ways share one State, which holds the open records, the texts, the search code and
 * the picture that have no plain dialog item. The frame comes first, then setUp fills combos and
 * titles, then show loads an article; changed, clicked and lookup answer the user. On storing,
 * readBack moves the pages into the article row, checkAndStore writes the dependent tables, and
 * FinishPicture closes the picture's part once the outcome is known. In the list the events arrive
 * through onEvent; on its own, runAlone and storeAlone supply the loading and the transaction.
 */
#include "KtAbf/article_dialog.h"

#include <cstring>

#include "KtAbf/article_pictures.h"
#include "KtAbf/article_record.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/bill_of_materials_editor.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/quantities.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/order_combos.h"
#include "KtMain1/search_trees.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/list_support.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "controls/picture_control.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/text_services.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf {

// ------------------------------------------------------------- prices

Currency BasePriceOf(const Currency& sales, const Currency& factor, bool netGroup, const Currency* rate)
{
    // A zero price or factor gives a zero base price. Otherwise sales 10.00 with factor 2 gives
    // 20.00, and a net group with a rate of 19 percent gets the tax on top: 23.80. A null rate
    // means no tax is added.
    if (factor == Currency() || sales == Currency()) return Currency();
    Currency base = sales * factor;
    if (netGroup && rate) CurrAddPercent(base.CyPtr(), rate->Cy(), 1);
    base.Round(2, 0);
    return base;
}

// The way back from base price to sales price. No value means that the factor is zero and nothing
// can be divided; the caller must then leave the sales price alone. This differs from a returned
// zero, which is the real result for a zero base price.
std::optional<Currency> SalesPriceOf(const Currency& base, const Currency& factor, bool netGroup, const Currency* rate)
{
    if (factor == Currency()) return std::nullopt;
    if (base == Currency()) return Currency();
    Currency net = base;
    if (netGroup && rate) CurrSubPercent(net.CyPtr(), base.Cy(), rate->Cy(), 0);
    // Rounding to two places makes this way back inexact: base 10.00 with factor 3 and no tax
    // gives 3.33, from which BasePriceOf makes 9.99.
    Currency sales = net / factor;
    sales.Round(2, 0);
    return sales;
}

// Names the nodes from the root down to the code, joined by backslashes. The top level sits in the
// last word, so leading zero words are unused depth. With only level[9] = 3 and level[8] = 7 set,
// first is 8 and two nodes are looked up: {9} alone, then {8, 9}. An all-zero code gives an empty
// path.
std::string SearchTreePath(HWND mainWindow, const tagTREEVAL& code)
{
    constexpr int kLevels = 10;
    int first = 0;
    while (first < kLevels && code.level[first] == 0) ++first;
    const int depthCount = kLevels - first;
    std::string path;
    for (int depth = 1; depth <= depthCount; ++depth) {
        // Each ancestor's code is the same code with the deeper words left at zero, so every depth
        // needs a freshly cleared value.
        tagTREEVAL partial{};
        for (int i = kLevels - depth; i < kLevels; ++i) partial.level[i] = code.level[i];
        const std::string name = ktmain1::TreeNodeName(mainWindow, ktmain1::ArticleTree(), partial);
        // A node without a name is left out of the path rather than leaving an empty step between
        // two backslashes.
        if (!name.empty()) path += name + "\\";
    }
    if (!path.empty()) path.pop_back();
    return path;
}

// ------------------------------------------------------------- the pages

namespace {

// The values are the indexes passed to DlgMultiGetDlg and DlgMultiSelect, so they must keep the
// order in which kPageNames opens the pages.
enum Page { kMainPage = 0, kCalcPage = 1, kStatPage = 2, kPicturePage = 3 };
constexpr WORD kRabattfaehig = 7802, kProvisionierbar = 7803;
constexpr WORD kLangtext = 1247, kDimText = 1248, kStueckliste = 1249, kMemo = 1250;
// The toolbar of the dialog on its own: memo, long text, dimension text.
constexpr WORD kToolMemo = 1250, kToolLangtext = 1251, kToolDimText = 1252;
constexpr WORD kSuchbaum = 3015, kSuchPfad = 3004, kEkTitel = 3020, kGrundpreisTitel = 3024;
// This array and the next are indexed by price group, in step with the name and time fields listed
// in setUp.
constexpr WORD kVkGruppe[kPriceGroups] = {3021, 3022, 3023};
constexpr WORD kZeitTitel[kPriceGroups] = {3025, 3026, 3027};
constexpr WORD kFrameMengen = 3007, kFrameNE = 3008, kBewertTitel = 3125, kProvTitel = 3126;
constexpr WORD kMengenTitel[] = {3130, 3131, 3132, 3133, 3134, 3135, 3136};
constexpr WORD kNETitel[4] = {3040, 3041, 3042, 3043}, kNEPro = 3044, kKursbasis[4] = {3046, 3047, 3048, 3049};
constexpr WORD kKursbasisTitel = 3138;
constexpr WORD kStatWaehrung = 3010, kStatTabelle = 15105;
constexpr WORD kBildDatei = 3014, kBildHinzu = 3012, kBildEntfernen = 3013;
constexpr int kStatRecord = 5014;
constexpr int kMonths = 12;
// The items that share the article's number of decimals and that disappear together when the
// article is not kept in stock.
const WORD kQuantityItems[] = {k::ArtMinBestand, k::ArtMeldeBestand, k::ArtBestand,   k::ArtReserviert,
                               k::ArtBestellt,   k::ArtVerfuegbar,   k::ArtMaxBestand};

std::string code(LONG index)
{
    // Starts out empty, so that a call that writes nothing yields an empty code instead of stray
    // bytes.
    char text[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(int(index), text, sizeof text);
    return text;
}

std::string format(UINT id, const std::string& value)
{
    // Puts the value in place of the first %s only. The text is not used as a printf format, so
    // other percent signs in it or in the value stay as they are, and a text without %s comes back
    // unchanged.
    std::string text = Text(id);
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// "pro [Stk]": the metal weight per unit of quantity; per kilogram while
// the article has no unit.
std::string perUnitTitle(const std::string& unit) { return format(a::sProEinheit, unit.empty() ? "kg" : unit); }

// "Grundpreis (Stk) inkl. MwSt.", without the brackets while no unit is set.
std::string basePriceTitle(const std::string& unit)
{
    std::string title = format(a::sGrundpreisTitel, unit);
    // With no unit the inserted value is empty, which turns the title into "Grundpreis () inkl.
    // MwSt."; the blank and both brackets, three characters, are cut out.
    if (size_t at = title.find(" ()"); unit.empty() && at != std::string::npos) title.erase(at, 3);
    return title;
}

void setText(HWND page, WORD item, const std::string& text) { DlgSetItemValue(page, item, QVT_TEXT, text.c_str()); }

// A missing page or an item that can't be read counts as zero, which the price functions above
// accept as "no price" or "no factor".
Currency itemMoney(HWND page, WORD item)
{
    tagCY value{};
    if (!page || !DlgGetItemValue(page, item, QVT_CURRENCY, &value)) return Currency();
    return Currency(value);
}

void setItemMoney(HWND page, WORD item, const Currency& value)
{
    DlgSetItemValue(page, item, QVT_CURRENCY, &value.Cy());
}

// Returns the caller's own "none" value when the page is missing or the item can't be read, so
// that callers need no separate error path.
LONG itemLong(HWND page, WORD item, LONG none)
{
    LONG value = none;
    if (!page || !DlgGetItemValue(page, item, QVT_LONG, &value)) return none;
    return value;
}

}  // namespace

// What one editor keeps between events. The three records and the bill are opened by openTables,
// which must have succeeded before any other method here runs; frame is set before setUp.
struct ArticleEditor::State {
    explicit State(HWND w) : mainWindow(w) {}

    HWND mainWindow;
    HWND frame = nullptr;
    // quantities and statistics are rows of the database tables, while statRow is only a buffer
    // for one line of the statistics table on the page.
    qvx::RecordPtr quantities, statistics, statRow;
    CStueckliste bill;
    CArtGrpCombo groups;
    CMECombo units[3];
    bool isNew = false;
    // Set after show for a new or copied article: texts already holds the starting texts, so
    // editText must not fetch them from the row again.
    bool preset = false;
    std::string texts[3];  // long text, dimension text, memo
    // Marks a text whose valid content is in texts rather than in the row; readBack writes only
    // these into the row.
    bool textChanged[3] = {false, false, false};
    std::string selected;  // the list's current article, the source of a copy
    // Kept here because the page shows only the path as text. It reaches the article row in
    // readBack.
    tagTREEVAL searchCode{};
    PictureState picture;
    // Null while the editor works inside the list. Otherwise it also tells buttonLooks that the
    // frame has a toolbar with text buttons.
    tagWUXRECORD* aloneRecord = nullptr;  // the caller's record, on its own
    // Kept apart from the result of checkAndStore, which tells only whether the input was refused.
    // storeAlone tests both before it commits.
    bool wroteAll = true;                 // the last check stored every row it wrote

    HWND page(int n) const { return frame ? DlgMultiGetDlg(frame, n) : nullptr; }
    tagWUXRECORD* constants() const
    {
        // Null when the constants can't be had; callers then go on without group names, metal
        // settings and gross flags.
        tagWUXRECORD* c = nullptr;
        return KtGetFKAbf(mainWindow, &c, FALSE) ? c : nullptr;
    }
    LONG options() const { return itemOptions(); }
    LONG itemOptions() const
    {
        // Starts at zero, so options that can't be read count as all switched off.
        DWORD bits = 0;
        DlgGetItemValue(page(kMainPage), k::ArtOptionen, QVT_OPTIONSET, &bits);
        return LONG(bits);
    }
    int decimals() const
    {
        // Read from the page and not from the row, so a change counts before storing. Anything
        // outside 0 to 4 is taken as 0.
        const LONG d = itemLong(page(kCalcPage), k::ArtNKS, 0);
        return d >= 0 && d <= 4 ? int(d) : 0;
    }

    void setUp();
    void show(tagWUXRECORD* row);
    void showQuantities(const std::string& number);
    void formatQuantities();
    void fillStatistics(const std::string& number);
    void visibility();
    void buttonLooks(const tagWUXRECORD* row);
    void showPath();
    void showPicture(const tagWUXRECORD* row);
    void basePrices(bool taxKeyChanged);
    void salesFromBase(int group);
    void changed(HWND page, WORD item, tagWUXRECORD* row);
    void clicked(HWND page, WORD item, tagWUXRECORD* row);
    int lookup(HWND page, WORD item);
    void readBack(tagWUXRECORD* row);
    int checkAndStore(tagWUXRECORD* row);
    bool storeAlone(tagWUXRECORD* row);
    bool storeQuantities(const std::string& number);
    bool storeStatistics(const std::string& number);
    void editText(int which, WORD field, tagWUXRECORD* row);
};

// Prepares what does not depend on the article: combo entries, titles and currencies. It needs the
// frame with its pages and runs before show, so that the combos have their entries when the record
// is put on the pages.
void ArticleEditor::State::setUp()
{
    HWND main = page(kMainPage);
    HWND calc = page(kCalcPage);
    FillComboPreiseinheit(mainWindow, main, k::ArtPE);
    groups.Init(mainWindow);
    groups.Attach(DlgGetItem(main, k::ArtGruppe));
    groups.Fill();
    FillComboSchlbez(mainWindow, main, k::ArtLagerort, ktmain2::kLagerorte, FALSE, nullptr);
    FillComboSchlbez(mainWindow, main, k::ArtUstSatz, ktmain2::kSteuerArtikel, FALSE, nullptr);
    FillComboSchlbez(mainWindow, main, k::ArtErlGrp, ktmain2::kErloesGruppen, FALSE, nullptr);
    FillComboRabattStaffeln(mainWindow, main, k::ArtRabattStaffel);
    const WORD unitFields[3] = {k::ArtME, k::ArtAltME, k::ArtGPME};
    for (int i = 0; i < 3; ++i) {
        units[i].Init(mainWindow);
        units[i].Attach(DlgGetItem(calc, unitFields[i]));
        units[i].Fill();
    }
    FillComboSchlbez(mainWindow, calc, k::ArtProvArt, ktmain2::kProvArtikel, FALSE, nullptr);
    // Only the fallback: when the constants record is there, its statistics currency replaces this
    // value below. The titles that name the currency are therefore set after that.
    int statCurrency = 0;
    KtGetAbfStatWaehrung(mainWindow, &statCurrency);
    if (tagWUXRECORD* c = constants()) {
        const WORD names[kPriceGroups] = {k::FKAbfPreisGrp1, k::FKAbfPreisGrp2, k::FKAbfPreisGrp3};
        const WORD times[kPriceGroups] = {k::FKAbfZeitGrp1, k::FKAbfZeitGrp2, k::FKAbfZeitGrp3};
        for (int i = 0; i < kPriceGroups; ++i) {
            LONG currency = 0;
            GetVectorFieldValue(c, k::FKAbfCurrencyIdx, i, &currency);
            // A group without a name keeps the page's own title.
            if (const std::string name = qvx::TextField(c, names[i]); !name.empty())
                setText(main, kVkGruppe[i], name + " [" + code(currency) + "]");
            if (const std::string name = qvx::TextField(c, times[i]); !name.empty()) setText(main, kZeitTitel[i], name);
        }
        statCurrency = int(qvx::LongField(c, k::FKAbfStatistikIdx));
        // Decides whether the metal weights, base quantities and quotations with their titles are
        // visible at all. The texts are set either way.
        const bool metals = qvx::LongField(c, k::FKAbfMitNeMetall) != 0;
        const WORD materials[4] = {k::FKAbfNEMaterial1, k::FKAbfNEMaterial2, k::FKAbfNEMaterial3, k::FKAbfNEMaterial4};
        for (int i = 0; i < 4; ++i) {
            setText(calc, kNETitel[i], qvx::TextField(c, materials[i]));
            LONG base = 0;
            GetVectorFieldValue(c, k::FKAbfNEKursBasis, i, &base);
            setText(calc, kKursbasis[i], std::to_string(base));
        }
        const WORD metalItems[] = {kFrameNE, kNEPro, kKursbasisTitel, 3137, 3045};
        for (WORD item : metalItems) DlgItemShow(calc, item, metals);
        // The three article fields per metal are reached by adding the index to the first field's
        // id, so their ids must stay consecutive.
        for (int i = 0; i < 4; ++i) {
            for (WORD item : {kNETitel[i], kKursbasis[i], WORD(k::ArtNEGewicht + i), WORD(k::ArtNEBasisMenge + i),
                              WORD(k::ArtNENotierung + i)})
                DlgItemShow(calc, item, metals);
        }
        setText(calc, 3045, "Basispreis [" + code(statCurrency) + "]");
    }
    setText(main, kEkTitel, format(a::sEkTitel, code(statCurrency)) + ":");
    KtSetDlgWaehrung(calc, statCurrency);
    setText(page(kStatPage), kStatWaehrung, Text(a::sWaehrung) + ": " + code(statCurrency));
    KtSetDlgWaehrung(page(kStatPage), statCurrency);
    // These three can't be typed in. The available quantity is worked out by ArtCalcVerfuegbar, in
    // changed and again in storeQuantities.
    for (WORD item : {k::ArtReserviert, k::ArtBestellt, k::ArtVerfuegbar}) DlgItemEnable(calc, WORD(item), FALSE);
}

void ArticleEditor::State::showPath() { setText(page(kMainPage), kSuchPfad, SearchTreePath(mainWindow, searchCode)); }

// The picture page: what it says of the picture and the picture itself.
void ArticleEditor::State::showPicture(const tagWUXRECORD* row)
{
    // Only displays what is already in picture; callers load, choose or remove the picture first.
    // Without pixels the view is cleared, so the picture of the article shown before does not
    // stay.
    HWND p = page(kPicturePage);
    setText(p, kBildDatei, PictureCaption(row, picture));
    HWND view = DlgGetItem(p, a::itArtBildAnsicht);
    if (picture.rgb.empty())
        qvx::PictureClear(view);
    else
        qvx::PictureSetPixels(view, picture.width, picture.height, picture.rgb);
}

void ArticleEditor::State::show(tagWUXRECORD* row)
{
    // Must come first: the number of decimals used for the quantities and the statistics is read
    // from the calculation page, which has the article's value only after this.
    DlgMultiSetRecord(frame, -1, row);
    GetFieldValue(row, k::ArtSuchCode, &searchCode);
    const std::string number = qvx::TextField(row, k::ArtNr);
    // A new or copied article passes an empty number, so neither this call nor fillStatistics
    // looks up stored rows, even when the copied row still carries a number.
    showQuantities(isNew ? std::string() : number);
    setText(page(kCalcPage), kNEPro, perUnitTitle(qvx::TextField(row, k::ArtME)));
    setText(page(kMainPage), kGrundpreisTitel, basePriceTitle(qvx::TextField(row, k::ArtGPME)));
    fillStatistics(isNew ? std::string() : number);
    for (int i = 0; i < 3; ++i) {
        texts[i].clear();
        textChanged[i] = false;
    }
    // Clears the marks of the article shown before. The events for new and copied articles set
    // texts, textChanged and preset after this method; set earlier, they would be lost here.
    preset = false;
    visibility();
    showPath();
    bill.ReInit(isNew ? nullptr : number.c_str());
    buttonLooks(row);
}

void ArticleEditor::State::showQuantities(const std::string& number)
{
    ClearRecord(quantities.get());
    SetFieldValue(quantities.get(), k::ArtMengeNr, number.c_str());
    // When there is no stored row, the record is emptied again and only the number put back, so
    // the page shows blank quantities and not those of another article.
    if (number.empty() || !dbFind(quantities.get(), k::ArtMengeNr)) {
        ClearRecord(quantities.get());
        SetFieldValue(quantities.get(), k::ArtMengeNr, number.c_str());
    }
    DlgSetRecord(page(kCalcPage), quantities.get());
    formatQuantities();
}

void ArticleEditor::State::formatQuantities()
{
    for (WORD item : kQuantityItems) DlgItemSetNKS(page(kCalcPage), item, decimals());
}

// The months of every year from the first stored row on, or of the year of
// the posting date for an article without rows.
void ArticleEditor::State::fillStatistics(const std::string& number)
{
    HWND stat = page(kStatPage);
    DlgTableClear(stat, kStatTabelle);
    tagKDATE posting{};
    FibuGetBuchDatum(mainWindow, &posting);
    LONG year = posting.year;
    // Year 0 and period 0 form the lowest key of this article, so the greater-or-equal search
    // lands on its first stored row.
    SetFieldValue(statistics.get(), k::ArtStatNr, number.c_str());
    qvx::SetLongField(statistics.get(), k::ArtStatJahr, 0);
    qvx::SetLongField(statistics.get(), k::ArtStatPeriode, 0);
    // The key order runs on into the next article, so each row read must still carry this number.
    // An empty number never matches.
    auto ours = [&] {
        return !number.empty() && qvx::compareNoCase(qvx::TextField(statistics.get(), k::ArtStatNr), number) == 0;
    };
    bool on = !number.empty() && dbFindGreaterEq(statistics.get(), k::ArtKeyArtikel) && ours();
    if (on) year = qvx::LongField(statistics.get(), k::ArtStatJahr);
    const int nks = decimals();
    // Runs at least once, so an article without rows still gets twelve months to plan in. Years
    // without rows in between are shown too: rows for 2019/3 and 2021/1 give 36 lines, from
    // January 2019 to December 2021.
    do {
        for (LONG month = 1; month <= kMonths; ++month) {
            ClearRecord(statRow.get());
            qvx::SetLongField(statRow.get(), a::StatZeileJahr, year);
            qvx::SetLongField(statRow.get(), a::StatZeilePeriode, month);
            // The table is read only forward, in step with the months. Rows that lie before the
            // current month are skipped, since they would otherwise hold up every later match.
            while (on && (qvx::LongField(statistics.get(), k::ArtStatJahr) < year ||
                          (qvx::LongField(statistics.get(), k::ArtStatJahr) == year &&
                           qvx::LongField(statistics.get(), k::ArtStatPeriode) < month)))
                on = dbGetNext(statistics.get(), k::ArtKeyArtikel) && ours();  // periods outside 1-12 are passed over
            if (on && qvx::LongField(statistics.get(), k::ArtStatJahr) == year &&
                qvx::LongField(statistics.get(), k::ArtStatPeriode) == month) {
                // Quantities go into the line as text with the article's decimals, while the
                // amounts stay money fields. storeStatistics has to turn the planned quantity back
                // from text for this reason.
                SetFieldValue(statRow.get(), a::StatZeilePlanMenge,
                              qvx::MoneyField(statistics.get(), k::ArtStatPlanMenge).ToStr(nks, 0).c_str());
                SetFieldValue(statRow.get(), a::StatZeileMenge,
                              qvx::MoneyField(statistics.get(), k::ArtStatMenge).ToStr(nks, 0).c_str());
                qvx::SetMoneyField(statRow.get(), a::StatZeilePlanUmsatz,
                                   qvx::MoneyField(statistics.get(), k::ArtStatPlanUmsatz));
                qvx::SetMoneyField(statRow.get(), a::StatZeileUmsatz,
                                   qvx::MoneyField(statistics.get(), k::ArtStatUmsatz));
                qvx::SetMoneyField(statRow.get(), a::StatZeileRohErloes,
                                   qvx::MoneyField(statistics.get(), k::ArtStatRohErloes));
                // Moves on only after a match, so a row that belongs to a later month waits in the
                // record until the loop gets there.
                on = dbGetNext(statistics.get(), k::ArtKeyArtikel) && ours();
            } else {
                SetFieldValue(statRow.get(), a::StatZeilePlanMenge, Currency().ToStr(nks, 0).c_str());
                SetFieldValue(statRow.get(), a::StatZeileMenge, Currency().ToStr(nks, 0).c_str());
            }
            DlgTableAddRecord(stat, kStatTabelle, statRow.get(), -1);
        }
        ++year;
    } while (on);
    const int rows = DlgTableGetSize(stat, kStatTabelle);
    // Gives every column but the two planned ones this state. Only those two are read back as
    // figures by storeStatistics; year and period serve as its key.
    for (int r = 0; r < rows; ++r)
        for (WORD field :
             {a::StatZeileJahr, a::StatZeilePeriode, a::StatZeileMenge, a::StatZeileUmsatz, a::StatZeileRohErloes})
            DlgTableItemSetState(stat, kStatTabelle, WORD(r), field, 6);
}

void ArticleEditor::State::visibility()
{
    HWND main = page(kMainPage), calc = page(kCalcPage);
    // Taken from the page, so that a click on an option shows or hides the dependent items at
    // once, before anything is stored.
    const LONG options = itemOptions();
    const bool stock = options & kOptionStock;
    // The discount items are addressed as first id plus index, as are the sales and base prices
    // elsewhere; the ids of the price groups must stay consecutive.
    for (int i = 0; i < kPriceGroups; ++i)
        DlgItemShow(main, WORD(k::ArtVkRabatt + i), (options & kOptionDiscount) != 0);
    DlgItemShow(main, 3111, (options & kOptionDiscount) != 0);
    DlgItemShow(main, k::ArtRabattStaffel, (options & kOptionDiscount) != 0);
    DlgItemShow(main, 3112, (options & kOptionDiscount) != 0);
    DlgItemShow(main, k::ArtLagerort, stock);
    DlgItemShow(main, 3107, stock);
    DlgItemShow(calc, kFrameMengen, stock);
    for (WORD item : kQuantityItems) DlgItemShow(calc, item, stock);
    for (WORD item : kMengenTitel) DlgItemShow(calc, item, stock);
    DlgItemShow(calc, k::ArtBewertSatz, stock);
    DlgItemShow(calc, kBewertTitel, stock);
    DlgItemShow(calc, k::ArtProvArt, (options & kOptionCommission) != 0);
    DlgItemShow(calc, kProvTitel, (options & kOptionCommission) != 0);
    // The stock figure can be entered only while the article is new.
    DlgItemEnable(calc, k::ArtBestand, isNew);
}

void ArticleEditor::State::buttonLooks(const tagWUXRECORD* row)
{
    // The buttons of texts and the list say whether they hold anything.
    // On its own the toolbar's text buttons say it by their pictures.
    auto look = [&](WORD item, WORD tool, const char* caption, bool filled) {
        // A star after the caption marks a button with content behind it: "&Memo" becomes "&Memo
        // *".
        setText(page(kMainPage), item, std::string(caption) + (filled ? " *" : ""));
        const std::string format = filled ? "$A$I9[85,86]" : "$A$I9[88,89]";
        if (aloneRecord && tool) DlgToolbarSetItemText(frame, tool, (format + caption + "_").c_str());
    };
    const std::string number = qvx::TextField(row, k::ArtNr);
    // A text that was edited or preset is judged by texts, even when it was emptied; otherwise the
    // row's field decides. The same holds for the next two buttons.
    look(kLangtext, kToolLangtext, "&Langtext",
         textChanged[0] ? !texts[0].empty() : !qvx::TextField(row, k::ArtLangText).empty());
    look(kDimText, kToolDimText, "D&imens.text",
         textChanged[1] ? !texts[1].empty() : !qvx::TextField(row, k::ArtDimText).empty());
    look(kMemo, kToolMemo, "&Memo", textChanged[2] ? !texts[2].empty() : !qvx::TextField(row, k::ArtMemo).empty());
    // The list counts as filled when rows are in memory or the database has some under this
    // number. Zero as tool says that the toolbar has no such button.
    look(kStueckliste, 0, "&Stückliste", !number.empty() && (bill.GetSize() > 0 || HasBill(mainWindow, number)));
}

// The base prices from the sales prices of the main page and the factor of
// the calculation page.
void ArticleEditor::State::basePrices(bool taxKeyChanged)
{
    HWND main = page(kMainPage);
    const Currency factor = itemMoney(page(kCalcPage), k::ArtGPFaktor);
    LONG key = itemLong(main, k::ArtUstSatz, 0);
    // The tax rate is looked up for the current date, so the same prices can give other base
    // prices once a new rate applies.
    tagKDATE today;
    GetCurDate(&today);
    Currency rate;
    bool known = key > 0 &&
                 GetStTab(mainWindow, 'U', key, &today, &rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    // Only a change of the tax key itself falls back to key 1, which is also written into the
    // field. After a price or factor change an unknown key stays as it is and the base prices are
    // reckoned without tax.
    if (!known && taxKeyChanged) {
        key = 1;
        DlgSetItemValue(main, k::ArtUstSatz, QVT_LONG, &key);
        known = GetStTab(mainWindow, 'U', key, &today, &rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0) != 0;
    }
    tagWUXRECORD* c = constants();
    for (int i = 0; i < kPriceGroups; ++i) {
        // Zero means a net group, whose base price gets the tax added. Without the constants
        // record each group is treated as net.
        LONG gross = 0;
        if (c) GetVectorFieldValue(c, k::FKAbfUSTPauschal, i, &gross);
        const Currency base = BasePriceOf(itemMoney(main, WORD(k::ArtVkPreis + i)), factor, gross == 0,
                                          known ? &rate : nullptr);
        setItemMoney(main, WORD(k::ArtGPreis + i), base);
    }
}

// Works backwards for the one group whose base price was typed in, with the same tax key, date and
// gross flag as basePrices.
void ArticleEditor::State::salesFromBase(int group)
{
    HWND main = page(kMainPage);
    const Currency factor = itemMoney(page(kCalcPage), k::ArtGPFaktor);
    const LONG key = itemLong(main, k::ArtUstSatz, 0);
    tagKDATE today;
    GetCurDate(&today);
    Currency rate;
    const bool known = key > 0 &&
                       GetStTab(mainWindow, 'U', key, &today, &rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    LONG gross = 0;
    if (tagWUXRECORD* c = constants()) GetVectorFieldValue(c, k::FKAbfUSTPauschal, group, &gross);
    // With a zero factor there is no result, and the sales price on the page stays untouched.
    if (auto sales = SalesPriceOf(itemMoney(main, WORD(k::ArtGPreis + group)), factor, gross == 0,
                                  known ? &rate : nullptr))
        setItemMoney(main, WORD(k::ArtVkPreis + group), *sales);
}

void ArticleEditor::State::changed(HWND dialog, WORD item, tagWUXRECORD* row)
{
    // Reacts to a finished entry by updating what depends on it. The price calculations can throw
    // CurrencyError for amounts out of range, hence the block around all branches.
    try {
        if (item == k::ArtGruppe) {
            const std::string text = ktutils::ItemText(dialog, item);
            // Only known groups are kept: a text that fails the check is wiped, while an empty
            // field is allowed. The unit fields below follow the same rule.
            if (!text.empty() && !groups.Check(text.c_str())) setText(dialog, item, "");
        } else if (item == k::ArtNKS) {
            const LONG d = itemLong(dialog, item, 0);
            if (d < 0 || d > 4) {
                const LONG zero = 0;
                DlgSetItemValue(dialog, item, QVT_LONG, &zero);
            }
            formatQuantities();
        } else if (item == k::ArtME || item == k::ArtAltME || item == k::ArtGPME) {
            // Position of the field's combo in units; it must match the order of unitFields in
            // setUp, and lookup uses the same mapping.
            const int i = item == k::ArtME ? 0 : item == k::ArtAltME ? 1 : 2;
            const std::string text = ktutils::ItemText(dialog, item);
            if (!text.empty() && !units[i].Check(text.c_str())) setText(dialog, item, "");
            if (item == k::ArtME) setText(page(kCalcPage), kNEPro, perUnitTitle(ktutils::ItemText(dialog, item)));
            if (item == k::ArtGPME)
                setText(page(kMainPage), kGrundpreisTitel, basePriceTitle(ktutils::ItemText(dialog, item)));
        } else if (item == k::ArtMinBestand || item == k::ArtMeldeBestand || item == k::ArtBestand ||
                   item == k::ArtMaxBestand) {
            // The page goes into the record, the available quantity is worked out there, and the
            // record goes back to the page, so that the other quantities just typed are kept.
            DlgGetRecord(dialog, quantities.get());
            qvx::SetLongField(quantities.get(), k::ArtMengeNKS, decimals());
            ArtCalcVerfuegbar(quantities.get());
            DlgSetRecord(dialog, quantities.get());
        } else if (item == k::ArtUstSatz) {
            basePrices(true);
        } else if ((item >= k::ArtVkPreis && item < k::ArtVkPreis + kPriceGroups) || item == k::ArtGPFaktor) {
            basePrices(false);
        } else if (item >= k::ArtGPreis && item < k::ArtGPreis + kPriceGroups) {
            salesFromBase(item - k::ArtGPreis);
            // Works the base prices out again from the rounded sales price, so both agree. A typed
            // 10.00 with factor 3 and no tax gives a sales price of 3.33 and then shows 9.99; with
            // a zero factor the typed base price becomes zero.
            basePrices(false);
        }
    } catch (const qvx::CurrencyError&) {
        // An amount out of range stays as typed; the field's own check reports it.
    }
    (void)row;
}

// Edits one of the three texts, numbered as in texts. The result stays in memory with its mark
// set; the row gets it in readBack.
void ArticleEditor::State::editText(int which, WORD field, tagWUXRECORD* row)
{
    // The row is the source only until the first confirmed edit. After that, or with preset texts,
    // fetching it again would drop what the editor holds.
    if (!textChanged[which] && !preset) texts[which] = qvx::TextField(row, field);
    const std::string number = ktutils::ItemText(page(kMainPage), k::ArtNr);
    const std::string title = which == 0   ? format(a::sLangtextTitel, number)
                              : which == 1 ? format(a::sDimTextTitel, number)
                                           : Text(a::sMemoTitel);
    // TextEdit gets the address of the pointer and may change it, so it needs a string from
    // StringNew, and the pointer it leaves behind is the one to free. It can be null afterwards,
    // which counts as an empty text.
    char* text = StringNew(texts[which].c_str());
    if (TextEdit(frame, &text, title.c_str())) {
        texts[which] = text ? text : "";
        textChanged[which] = true;
    }
    StringFree(&text);
}

void ArticleEditor::State::clicked(HWND dialog, WORD item, tagWUXRECORD* row)
{
    switch (item) {
    case kLangtext:
    case kToolLangtext: editText(0, k::ArtLangText, row); break;
    case kDimText:
    case kToolDimText: editText(1, k::ArtDimText, row); break;
    // The page's button and the toolbar's button both have the id 1250, so one label serves both;
    // a second one would be a duplicate case value.
    case kMemo: editText(2, k::ArtMemo, row); break;
    case kStueckliste: {
        const std::string number = std::string(qvx::trim(ktutils::ItemText(page(kMainPage), k::ArtNr)));
        bill.Load(nullptr);
        // The explanatory note appears only while the article has no list, neither in memory nor
        // stored.
        if (bill.GetSize() == 0 && !HasBill(mainWindow, number)) {
            std::string note;
            for (UINT id = a::sStueckNotiz1; id <= a::sStueckNotiz6; ++id) note += Text(id);
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame, "%s", note.c_str());
        }
        // A working copy takes the current contents of the pages, so the list editor gets the
        // values as entered while the article row itself stays unchanged.
        qvx::RecordPtr shown(CreateDuplicateRecord(row));
        CopyRecord(shown.get(), row);
        DlgMultiGetRecord(frame, -1, shown.get());
        PromptArtStckList(mainWindow, page(kMainPage), &bill, shown.get(), TRUE);
        if (!isNew) showQuantities(number);
        break;
    }
    case kSuchbaum: {
        qvx::RecordPtr node(dbCreateOpenRecord(mainWindow, nullptr, "*ABFBaum", ktmain2::kOpenRead));
        // The present code is handed over and only a result of 1 counts as a choice. Then the
        // chosen node's code replaces it and the path is shown; otherwise both stay.
        if (node && BrowseArtSuchBaum(mainWindow, node.get(), nullptr, &searchCode) == 1) {
            GetFieldValue(node.get(), k::ABFBaumCode, &searchCode);
            showPath();
        }
        break;
    }
    case kBildHinzu: ChoosePicture(mainWindow, frame, qvx::TextField(row, k::ArtAbbildung), &picture); break;
    case kBildEntfernen: RemovePicture(row, &picture); break;
    default: break;
    }
    if (item == k::ArtOptionen || item == kRabattfaehig || item == kProvisionierbar || item == k::ArtProvArt)
        visibility();
    if (item == kBildHinzu || item == kBildEntfernen)
        showPicture(row);
    // Runs after every click, because the texts, the list or the number behind the marks may have
    // changed.
    buttonLooks(row);
    (void)dialog;
}

// Opens the choice list that belongs to a field. 1 says that the field was dealt with here, even
// when the user chose nothing; 0 says that it has no list here.
int ArticleEditor::State::lookup(HWND dialog, WORD item)
{
    if (item == k::ArtGruppe) return groups.Choose(), 1;
    if (item == k::ArtME || item == k::ArtAltME || item == k::ArtGPME) {
        const int i = item == k::ArtME ? 0 : item == k::ArtAltME ? 1 : 2;
        units[i].Choose();
        // All three unit combos are filled again, not just the one that was used, so they go on
        // offering the same units.
        for (CMECombo& other : units) other.Fill();
        return 1;
    }
    if (item == k::ArtErlGrp) {
        qvx::RecordPtr chosen(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktmain2::kOpenRead));
        if (chosen && BrowseSchlBez(mainWindow, chosen.get(), ktmain2::kErloesGruppen) == 1) {
            // The combo is filled again before the value is set, so that an entry added during the
            // choice is there to be selected.
            FillComboSchlbez(mainWindow, dialog, item, ktmain2::kErloesGruppen, FALSE, nullptr);
            const LONG number = qvx::LongField(chosen.get(), k::SchlbezNr);
            DlgSetItemValue(dialog, item, QVT_LONG, &number);
        }
        return 1;
    }
    return 0;
}

void ArticleEditor::State::readBack(tagWUXRECORD* row)
{
    DlgMultiGetRecord(frame, -1, row);
    SetFieldValue(row, k::ArtSuchCode, &searchCode);
    // Negative values from the two combos are stored as 0, the value the rest of the code treats
    // as no key.
    for (WORD field : {k::ArtErlGrp, k::ArtUstSatz})
        if (qvx::LongField(row, WORD(field)) < 0) qvx::SetLongField(row, WORD(field), 0);
    const WORD fields[3] = {k::ArtLangText, k::ArtDimText, k::ArtMemo};
    for (int i = 0; i < 3; ++i)
        if (textChanged[i]) {
            // For these long text fields SetFieldValue is given the address of a char pointer, not
            // the characters themselves as for the article number.
            const char* text = texts[i].c_str();
            SetFieldValue(row, fields[i], &text);
            textChanged[i] = false;
        }
}

bool ArticleEditor::State::storeQuantities(const std::string& number)
{
    // Looking up the stored row overwrites the record, so what it held is saved first and put back
    // when the article has no row yet.
    qvx::RecordPtr shown(CreateDuplicateRecord(quantities.get()));
    CopyRecord(shown.get(), quantities.get());
    SetFieldValue(quantities.get(), k::ArtMengeNr, number.c_str());
    const bool exists = dbFind(quantities.get(), k::ArtMengeNr);
    if (!exists) CopyRecord(quantities.get(), shown.get());  // the tiers as read
    // The page's fields are laid over the stored row, or over the saved one, so fields that the
    // page does not show keep their values. The number is set again afterwards, since the copied
    // record may carry another one or none.
    DlgGetRecord(page(kCalcPage), quantities.get());
    SetFieldValue(quantities.get(), k::ArtMengeNr, number.c_str());
    qvx::SetLongField(quantities.get(), k::ArtMengeNKS, decimals());
    ArtCalcVerfuegbar(quantities.get());
    return exists ? dbUpdate(quantities.get(), k::ArtMengeNr) != 0 : dbStore(quantities.get(), k::ArtMengeNr) != 0;
}

// Planned figures go into the article's rows; a period without a stored
// row gets one only when something was planned for it.
bool ArticleEditor::State::storeStatistics(const std::string& number)
{
    HWND stat = page(kStatPage);
    const int rows = DlgTableGetSize(stat, kStatTabelle);
    bool ok = true;
    for (int r = 0; r < rows && ok; ++r) {
        // A line that can't be read from the table is passed over; a failed write, in contrast,
        // ends the loop and makes the whole result false.
        if (DlgTableGetRecord(stat, kStatTabelle, statRow.get(), r) < 0) continue;
        tagCY plan{};
        atocurr(qvx::TextField(statRow.get(), a::StatZeilePlanMenge).c_str(), &plan, 1);
        const Currency planned(plan);
        const Currency planRevenue = qvx::MoneyField(statRow.get(), a::StatZeilePlanUmsatz);
        SetFieldValue(statistics.get(), k::ArtStatNr, number.c_str());
        qvx::SetLongField(statistics.get(), k::ArtStatJahr, qvx::LongField(statRow.get(), a::StatZeileJahr));
        qvx::SetLongField(statistics.get(), k::ArtStatPeriode, qvx::LongField(statRow.get(), a::StatZeilePeriode));
        const bool exists = dbFind(statistics.get(), k::ArtKeyArtikel);
        // Without this every empty month on the page would become a row. An existing row is
        // written even when both plans are zero, so that a plan can be taken back.
        if (!exists && planned == Currency() && planRevenue == Currency()) continue;
        if (!exists) {
            // The search failed, so the record is emptied before the key is set again; otherwise
            // figures of the line handled before could get into the new row.
            ClearRecord(statistics.get());
            SetFieldValue(statistics.get(), k::ArtStatNr, number.c_str());
            qvx::SetLongField(statistics.get(), k::ArtStatJahr, qvx::LongField(statRow.get(), a::StatZeileJahr));
            qvx::SetLongField(statistics.get(), k::ArtStatPeriode, qvx::LongField(statRow.get(), a::StatZeilePeriode));
        }
        // Only the planned fields are set. In an existing row the actual quantity, revenue and
        // proceeds stay as dbFind read them.
        qvx::SetMoneyField(statistics.get(), k::ArtStatPlanMenge, planned);
        SetFieldValue(statistics.get(), k::ArtStatPlanMengeStr, planned.ToStr(decimals(), 0).c_str());
        qvx::SetMoneyField(statistics.get(), k::ArtStatPlanUmsatz, planRevenue);
        ok = exists ? dbUpdate(statistics.get(), k::ArtKeyArtikel) != 0
                    : dbStore(statistics.get(), k::ArtKeyArtikel) != 0;
    }
    return ok;
}

// Checks the article and writes all that hangs on it except the article row itself, which the
// caller stores. 1 refuses the input after a message, 0 lets the storing go on; failed writes show
// in wroteAll.
int ArticleEditor::State::checkAndStore(tagWUXRECORD* row)
{
    const std::string number = std::string(qvx::trim(qvx::TextField(row, k::ArtNr)));
    if (number.empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame, a::sArtNrFehlt);
        return 1;
    }
    // A zero factor for the alternative unit is refused, which is why runAlone gives a new article
    // the factor 1.
    if (qvx::MoneyField(row, k::ArtAltFaktor) == Currency()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame, a::sAltFaktorNull);
        DlgMultiSelect(frame, kCalcPage);
        return 1;
    }
    wroteAll = storeQuantities(number) && storeStatistics(number);
    // The root, a code of all zeros, means that no node was chosen, and it is not looked up in the
    // tree.
    const tagTREEVAL root{};
    // This check comes after quantities and statistics were written. A refusal here leaves nothing
    // behind only if the caller rolls its transaction back, as storeAlone does.
    if (std::memcmp(&searchCode, &root, sizeof root) != 0 &&
        !ktmain1::TreeNodeExists(mainWindow, ktmain1::ArticleTree(), searchCode)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame, a::sSuchCodeFehlt);
        DlgMultiSelect(frame, kMainPage);
        DlgItemSetFocus(page(kMainPage), kSuchbaum);
        return 1;
    }
    // A list is saved when it has rows or belongs to an article. The second case matters when all
    // its rows were removed: the empty list has to be saved too.
    if (bill.GetSize() > 0 || !bill.Article().empty()) {
        bill.Load(nullptr);
        // Save stands first so that it runs even when an earlier write failed; the other way round
        // it would be skipped.
        wroteAll = bill.Save(number.c_str()) && wroteAll;
    }
    StorePendingPicture(mainWindow, frame, row, &picture);
    return 0;
}

// ------------------------------------------------------------- editor

ArticleEditor::ArticleEditor(HWND mainWindow) : s_(std::make_unique<State>(mainWindow)) {}
// Defined here because State is complete only in this file, and the unique_ptr needs the full type
// to delete it.
ArticleEditor::~ArticleEditor() = default;

namespace {
// The position in this list is the page number used by page() and by the start page of
// EditArtikelEx.
const char* const kPageNames[] = {"Artikel_Haupt", "Artikel_Kalk", "Artikel_Stat", "Artikel_Picture"};
constexpr UINT kAloneProp = 0x4B41;  // the frame's editor while it runs on its own
constexpr int kAloneEvents = DLGEVENT_CLICK | DLGEVENT_EXIT | DLGEVENT_LOOKUP | DLGEVENT_OK;
}  // namespace

// Opens the records that every State method relies on. Both ways of running the editor call it
// first and give up when it fails.
bool ArticleEditor::openTables()
{
    s_->quantities.reset(dbCreateOpenRecord(s_->mainWindow, nullptr, "*ArtMenge", ktmain2::kOpenReadWrite));
    s_->statistics.reset(dbCreateOpenRecord(s_->mainWindow, nullptr, "*ArtStat", ktmain2::kOpenReadWrite));
    s_->statRow.reset(CreateRecord(s_->mainWindow, Instance(), kStatRecord));
    return s_->quantities && s_->statistics && s_->statRow && s_->bill.Init(s_->mainWindow, nullptr);
}

bool ArticleEditor::addPages(HBROWSER list)
{
    if (!openTables()) return false;
    for (const char* name : kPageNames)
        if (BrowserAddEditDlg(list, Instance(), name) < 0) return false;
    return true;
}

// On its own the dialog checks and stores as the list's pages do, with the
// article row in the same transaction; a refusal or a failed write keeps
// the dialog open with nothing stored. Without the master-data right the
// article is only shown: OK stores nothing.
bool ArticleEditor::State::storeAlone(tagWUXRECORD* row)
{
    if (!ktmain1::MayEditMasterData(mainWindow)) return false;
    qvx::RecordPtr table(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktmain2::kOpenReadWrite));
    if (!table || !dbBeginTrans(mainWindow)) return false;
    // The changes are gathered in a duplicate, so the caller's record keeps its old contents until
    // the commit has succeeded.
    qvx::RecordPtr edited(CreateDuplicateRecord(row));
    CopyRecord(edited.get(), row);
    readBack(edited.get());
    bool ok = checkAndStore(edited.get()) == 0 && wroteAll;
    if (ok) {
        SetFieldValue(table.get(), k::ArtNr, qvx::TextField(edited.get(), k::ArtNr).c_str());
        // The lookup decides between update and store, and it has to come before the copy, which
        // then replaces all fields of the row just found.
        const bool exists = !isNew && dbFind(table.get(), k::ArtNr);
        CopyRecord(table.get(), edited.get());
        ok = exists ? dbUpdate(table.get(), k::ArtNr) != 0 : dbStore(table.get(), k::ArtNr) != 0;
    }
    // A failed commit is treated like a failed write: the transaction is aborted and the picture's
    // changes are not confirmed.
    ok = ok && dbEndTrans(mainWindow);
    if (!ok) {
        dbAbortTrans(mainWindow);
        FinishPicture(mainWindow, frame, edited.get(), &picture, false);
        return false;
    }
    CopyRecord(row, edited.get());
    FinishPicture(mainWindow, frame, row, &picture, true);
    return true;
}

int ArticleEditor::onAloneEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    // The callback is static, so it finds its editor through the property that runAlone attached
    // to the frame. Without the property the event is ignored.
    auto* editor = static_cast<ArticleEditor*>(GetProp(p->hFrame, kAloneProp));
    if (!editor) return 0;
    State& s = *editor->s_;
    tagWUXRECORD* row = s.aloneRecord;
    switch (event) {
    // 0 lets the dialog close with OK, 1 keeps it open.
    case DLGEVENT_OK: return s.storeAlone(row) ? 0 : 1;
    case DLGEVENT_CLICK:
        // OK and Cancel also arrive as clicks; they are left to the dialog, and the storing hangs
        // on DLGEVENT_OK alone.
        if (p->nItemID == IDOK || p->nItemID == IDCANCEL) return 0;
        s.clicked(p->hDlg, p->nItemID, row);
        return 0;
    case DLGEVENT_EXIT:
        if (p->bChanged) s.changed(p->hDlg, p->nItemID, row);
        return 0;
    case DLGEVENT_LOOKUP: return s.lookup(p->hDlg, p->nItemID);
    default: return 0;
    }
}

// Shows one article and returns 1 when the dialog was closed with OK, else 0. The caller's record
// is already overwritten with the number and the stored row before the dialog opens, so it does
// not keep its earlier contents after a cancel.
int ArticleEditor::runAlone(const char* number, tagWUXRECORD* article, int startPage)
{
    State& s = *s_;
    if (!article || !openTables()) return 0;
    // The title names the number that the record held on entry, so it is saved before the next
    // line replaces it.
    const std::string previous = qvx::TextField(article, k::ArtNr);
    SetFieldValue(article, k::ArtNr, number ? number : "");
    qvx::RecordPtr found(dbCreateOpenRecord(s.mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
    if (!found) return 0;
    SetFieldValue(found.get(), k::ArtNr, number ? number : "");
    // A null, empty or unknown number starts a new article, whose fields are then whatever the
    // caller's record holds.
    s.isNew = !dbFind(found.get(), k::ArtNr);
    if (!s.isNew) CopyRecord(article, found.get());
    const std::string title = previous.empty() ? std::string("Artikel") : "Artikel " + previous;
    s.frame = DlgMultiOpen(s.mainWindow, Instance(), title.c_str(), DLGMULTI_PAGES, nullptr, "tbEditArtikel", nullptr);
    if (!s.frame) return 0;
    for (const char* name : kPageNames)
        if (!DlgMultiSubOpen(s.frame, Instance(), name)) {
            DlgMultiClose(s.frame);
            return 0;
        }
    // Set before show, because buttonLooks updates the toolbar only when this is there. The
    // property in turn has to stand before events are registered.
    s.aloneRecord = article;
    SetProp(s.frame, kAloneProp, this);
    DlgMultiOnEvent(s.frame, -1, 0, kAloneEvents, onAloneEvent);
    s.picture = PictureState{};
    s.setUp();
    if (s.isNew) {
        qvx::SetMoneyField(article, k::ArtAltFaktor, Currency(1));
    } else {
        ShowPicture(s.mainWindow, s.frame, article, &s.picture);
    }
    s.show(article);
    s.showPicture(article);
    DlgMultiSelect(s.frame, startPage);
    const int code = DlgMultiDo(s.frame);
    // The property points to this editor and is removed before the frame is closed, so later
    // events of the frame no longer reach it.
    RemoveProp(s.frame, kAloneProp);
    DlgMultiClose(s.frame);
    s.frame = nullptr;
    return code == IDOK ? 1 : 0;
}

// Answers the list's events by passing them to the same State methods that the dialog on its own
// uses. An empty result means that the event gets no answer from here.
std::optional<int> ArticleEditor::onEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    State& s = *s_;
    tagWUXRECORD* row = p->pRecord;
    switch (event) {
    // Remembered while the user moves through the list, because a later copy event brings only the
    // new row and the parts list has to be found under the source's number.
    case BREVENT_SELCHANGE: s.selected = row ? qvx::TextField(row, k::ArtNr) : std::string(); return std::nullopt;
    case BREVENT_EDITOPEN:
        s.frame = p->hDlg;
        s.picture = PictureState{};
        s.setUp();
        return 1;
    case BREVENT_NEWRECORD:
        s.isNew = true;
        ArtInitRecord(s.mainWindow, row);
        s.show(row);
        // Marks long text and dimension text as changed, so readBack writes the texts that show
        // has just emptied into the new row. It must follow show, which resets the marks.
        for (int i = 0; i < 2; ++i) s.textChanged[i] = true;
        s.preset = true;
        s.buttonLooks(row);
        s.showPicture(row);
        return 1;
    case BREVENT_COPYRECORD: {
        s.isNew = true;
        // A copy never goes on with dimension 0; it is raised to 1 before the pages take the row.
        if (qvx::LongField(row, k::ArtDimension) == 0) qvx::SetLongField(row, k::ArtDimension, 1);
        const std::string source = s.selected;
        s.show(row);
        s.texts[0] = qvx::TextField(row, k::ArtLangText);
        s.texts[1] = qvx::TextField(row, k::ArtDimText);
        s.textChanged[0] = s.textChanged[1] = true;
        s.preset = true;
        // The copy takes the source's list, stored under its own number.
        CStueckliste sourceBill;
        sourceBill.Init(s.mainWindow, source.c_str());
        sourceBill.Load(nullptr);
        // The rows go into the editor's own bill, which show has just emptied. As it then has
        // rows, checkAndStore saves it under the number entered for the copy.
        for (tagWUXRECORD* r = sourceBill.GetFirst(); r; r = sourceBill.GetNext()) s.bill.Add(r);
        CopyPictureForCopy(s.mainWindow, s.frame, row, &s.picture);
        s.buttonLooks(row);
        s.showPicture(row);
        return 1;
    }
    case BREVENT_LOADRECORD:
        s.isNew = false;
        // Fills the picture state from the row; showPicture below only displays that state, so the
        // order matters.
        ShowPicture(s.mainWindow, s.frame, row, &s.picture);
        s.show(row);
        s.showPicture(row);
        return 1;
    case BREVENT_READDIALOG: s.readBack(row); return 1;
    case BREVENT_CHECKSTORE: return s.checkAndStore(row);
    // The article row is stored only after the check event, so the picture's changes are confirmed
    // here, or given up in the next case when storing failed.
    case BREVENT_STORED: FinishPicture(s.mainWindow, s.frame, row, &s.picture, true); return 1;
    case BREVENT_STOREFAILED: FinishPicture(s.mainWindow, s.frame, row, &s.picture, false); return 1;
    case BREVENT_EDITCANCEL: s.picture = PictureState{}; return 1;
    case BREVENT_CHANGED: s.changed(p->hDlg, p->nID, row); return 0;
    case BREVENT_CLICK: s.clicked(p->hDlg, p->nID, row); return 0;
    case BREVENT_LOOKUP: return s.lookup(p->hDlg, p->nID);
    default: return std::nullopt;
    }
}

}  // namespace ktabf

// startPage counts from 0 in the order main, calculation, statistics, picture. A null article
// returns 0 without opening anything.
LONG EditArtikelEx(HWND mainWindow, const char* number, tagWUXRECORD* article, LONG startPage)
{
    if (!article) return 0;
    ktabf::ArticleEditor editor(mainWindow);
    return editor.runAlone(number, article, int(startPage));
}

LONG EditArtikel(HWND mainWindow, const char* number, tagWUXRECORD* article)
{
    return EditArtikelEx(mainWindow, number, article, 0);
}
