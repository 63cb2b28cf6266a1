/*
 * Runs the article browse list and turns what the user picks into a result, a handed-out row or a
 * temporary table of numbers. The entry points fill a ListOptions and pass it to runList, which
 * opens an ArticleList with its companion tables, connects listEvent and a row filter to the
 * browser and runs it. A single selection closes everything on return; a multi-select result moves
 * browser, record and ArticleList into one static MultiSelection. Rows are then drained in the
 * order open, next record until 0, close. The quick entry, CMiniBrowserArtikel::Do, works apart
 * from that state.
 */
#include "KtAbf/article_browse.h"

#include <memory>
#include <set>

#include "KtAbf/article_dialog.h"
#include "KtAbf/article_lists.h"
#include "KtAbf/article_record.h"
#include "KtAbf/article_suppliers.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/queries.h"
#include "KtMain1/module_instance.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/list_support.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "db/text.h"
#include "host/module_exports.h"
#include "ids/KtAbf.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;
namespace m2 = ids::KtMain2;
using ktmain2::kOpenRead;
using ktmain2::kOpenReadWrite;

namespace ktabf {
namespace {

// Columns 2 to 4 must stay consecutive: columnText and setTitles turn them into elements 0 to 2 of
// the price and currency vectors by plain arithmetic.
enum : WORD { kStockColumn = 1, kFirstPriceColumn = 2, kLastPriceColumn = 4, kBillColumn = 5 };
constexpr WORD kSuppliersCommand = 1245;
constexpr WORD kRollUpCommand = 1246;
constexpr LONG kStockKeeping = 1;  // bit 0 of ArtOptionen
// The options that let the list change rows: deleting, and the article
// dialog for new, changed and copied articles.
constexpr DWORD kListFlags = 0x224000 | BRF_CHOOSE | BRF_SEARCH | BRF_PRINT;
// Added to kListFlags only when the user holds the master data right; the editor's dialog pages
// are added under the same condition.
constexpr DWORD kChangeFlags = BRF_DELETE | BRF_NEW | BRF_EDIT | BRF_COPY;
constexpr char kPurchaseTitle[] = "mittl. EK";  // the caption of ArtEkQuer

// Article numbers differing only in case count as one, so a number from a bill or a selection
// table finds its article however it was typed.
struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const { return qvx::compareNoCase(a, b) < 0; }
};

// What one article list keeps while it runs: the tables that hang on the
// article, open for deleting, the quantities once more for the stock column
// (reading the stock alone), and the articles that have a bill of materials.
class ArticleList {
public:
    explicit ArticleList(HWND mainWindow) : mainWindow_(mainWindow), editor_(mainWindow) {}
    ArticleEditor& editor() { return editor_; }
    bool open();
    bool hasBill(const std::string& article) const { return billArticles_.count(article) != 0; }
    // The articles a multi-select list shows marked when it opens.
    void preselect(std::set<std::string, NoCaseLess> numbers) { preselected_ = std::move(numbers); }
    bool preselected(const std::string& article) const { return preselected_.count(article) != 0; }
    bool hasPreselection() const { return !preselected_.empty(); }
    int onEvent(int event, tagBROWSEREVENTPARAMS* p);

private:
    void columnText(tagBROWSEREVENTPARAMS* p);
    std::string stock(const tagWUXRECORD* article);
    void noticeSales(const tagWUXRECORD* article, HWND owner);
    void deleted(const tagWUXRECORD* article);
    void suppliers(HBROWSER browser, tagWUXRECORD* current);
    int rollUp(HBROWSER browser, tagWUXRECORD* current);

    HWND mainWindow_;
    // The first five are handed to DeleteArtikel as working records, while stock_ is a separate
    // reader of *ArtMenge, so painting the stock column never moves the position of quantities_.
    qvx::RecordPtr quantities_, suppliers_, bills_, references_, statistics_, stock_;
    // Loaded once in open() and then kept current by the stored and deleted events, so that
    // neither the column nor billFilter has to query the bills for each row.
    std::set<std::string, NoCaseLess> billArticles_;
    std::set<std::string, NoCaseLess> preselected_;
    ArticleEditor editor_;
};

// Must succeed before a browser is opened on this object, because the event and filter callbacks
// use the records unchecked. A false return leaves some tables open; their RecordPtrs release them
// with the object.
bool ArticleList::open()
{
    const char* tables[] = {"*ArtMenge", "*ArtLief", "*StckList", "*ArtVerw", "*ArtStat"};
    qvx::RecordPtr* records[] = {&quantities_, &suppliers_, &bills_, &references_, &statistics_};
    for (int i = 0; i < 5; ++i) {
        records[i]->reset(dbCreateOpenRecord(mainWindow_, nullptr, tables[i], kOpenReadWrite));
        if (!*records[i]) return false;
    }
    stock_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*ArtMenge", kOpenRead));
    // Only the key and the stock text take part in reading, which keeps the lookup for each
    // painted row small.
    if (!stock_ || !dbSetIOFields(stock_.get(), {k::ArtMengeNr, k::ArtBestandStr})) return false;
    // Walks every row of *StckList; an article with several rows there still enters the set once.
    for (bool on = dbGetFirst(bills_.get(), k::StckListKey); on; on = dbGetNext(bills_.get(), k::StckListKey))
        billArticles_.insert(qvx::TextField(bills_.get(), k::StckListNr));
    return true;
}

// Text for the stock column. The stock keeping bit is tested first, so an article without it costs
// no lookup and shows dashes even if a quantities row exists.
std::string ArticleList::stock(const tagWUXRECORD* article)
{
    if (!(qvx::LongField(article, k::ArtOptionen) & kStockKeeping)) return "---";
    SetFieldValue(stock_.get(), k::ArtMengeNr, qvx::TextField(article, k::ArtNr).c_str());
    return dbFind(stock_.get(), k::ArtMengeNr) ? qvx::TextField(stock_.get(), k::ArtBestandStr) : "0";
}

// Answers the list's request for the text of a computed column. Text starts empty, so an unknown
// column or an article without a bill yields a blank cell, and copyText is given the size of the
// caller's buffer.
void ArticleList::columnText(tagBROWSEREVENTPARAMS* p)
{
    std::string text;
    if (p->nID == kStockColumn) {
        text = stock(p->pRecord);
    } else if (p->nID >= kFirstPriceColumn && p->nID <= kLastPriceColumn) {
        Currency price;
        // The column number picks the vector element: column 3 minus kFirstPriceColumn gives
        // element 1, the second sales price.
        GetVectorFieldValue(p->pRecord, k::ArtVkPreis, p->nID - kFirstPriceColumn, price.CyPtr());
        text = price.ToStr(2, 0);
    } else if (p->nID == kBillColumn && hasBill(qvx::TextField(p->pRecord, k::ArtNr))) {
        text = "\x03";
    }
    qvx::copyText(p->pszText, p->nTextSize, text);
}

// Sales before today are worth a list before the number is reused.
void ArticleList::noticeSales(const tagWUXRECORD* article, HWND owner)
{
    tagKDATE today;
    GetCurDate(&today);
    const std::string number = qvx::TextField(article, k::ArtNr);
    // The query gets the number first and today's date second. The message only informs: the
    // caller returns 0 whether or not it appeared.
    if (dbGetNumberFromSQL(mainWindow_, sql::kUmsaetzeVor, {qvx::SqlValue(number), qvx::SqlValue(today)}) > 0)
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sArtikelHatUmsaetze);
}

// Inside the list's transaction: the rows hanging on the article go with
// it, or the whole deletion is rolled back.
void ArticleList::deleted(const tagWUXRECORD* article)
{
    // DeleteArtikel gets a copy because the list's own record is const here and is still needed
    // below for its number.
    qvx::RecordPtr row(CreateDuplicateRecord(article));
    CopyRecord(row.get(), article);
    if (!DeleteArtikel(row.get(), quantities_.get(), suppliers_.get(), references_.get(), statistics_.get(),
                       bills_.get(), FALSE)) {
        // The abort undoes what was already removed with the article. Returning before the erase
        // keeps the bill mark, since the article is still there.
        dbAbortTrans(mainWindow_);
        return;
    }
    billArticles_.erase(qvx::TextField(article, k::ArtNr));
}

// The suppliers of the current article (in a multi-select list the first
// chosen one), changeable by whoever may edit master data.
void ArticleList::suppliers(HBROWSER browser, tagWUXRECORD* current)
{
    // The order of preference is the first selected row, then the record the event brought, then
    // the row the browser itself reports. With none of them nothing opens.
    tagWUXRECORD* row = BrowserGetSelCount(browser) > 0 ? BrowserGetSel(browser, 0) : current;
    if (!row) row = BrowserGetRecord(browser);
    if (row) PromptArtLieferanten(mainWindow_, suppliers_.get(), row, ktmain1::MayEditMasterData(mainWindow_));
}

// "Stüli berechnen...": the prices of the selected article or of every
// article with a list rolled up from it as the options say; the list shows
// them afterwards.
int ArticleList::rollUp(HBROWSER browser, tagWUXRECORD* current)
{
    // Returns 1 when a question was cancelled, nothing was selected or the prices were computed,
    // and 0 only when RollUpBills failed. The scope is asked before the options, so a missing
    // selection ends the command before the second dialog.
    bool all = false;
    if (!AskRollUpScope(mainWindow_, &all)) return 1;
    tagWUXRECORD* row = current ? current : browser ? BrowserGetRecord(browser) : nullptr;
    const std::string only = all || !row ? std::string() : qvx::TextField(row, k::ArtNr);
    // An empty number stands for all articles in the call below, so a missing selection has to
    // stop here; otherwise a request for one article would recalculate every bill.
    if (!all && only.empty()) return 1;  // no article is selected
    RollUpOptions options;
    if (!AskRollUpOptions(mainWindow_, &options)) return 1;
    if (!RollUpBills(mainWindow_, browser ? browser : mainWindow_, options, only)) return 0;
    if (browser) BrowserUpdate(browser);
    return 1;
}

// Dispatches the browser's events. What the list does not handle itself goes to the editor, whose
// empty optional becomes 0. The roll-up and suppliers commands are picked out first, so the editor
// never sees them.
int ArticleList::onEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_COMMAND:
        if (p->nID == kRollUpCommand) return rollUp(p->hBrowser, p->pRecord);
        if (p->nID != kSuppliersCommand) return editor_.onEvent(event, p).value_or(0);
        suppliers(p->hBrowser, p->pRecord);
        return 1;
    case BREVENT_COLUMNTEXT: columnText(p); return 1;
    case BREVENT_PRINT: ArticleListsDialog(mainWindow_); return 1;
    case BREVENT_CHECKDELETE:
        if (p->pRecord) noticeSales(p->pRecord, p->hBrowser ? p->hBrowser : mainWindow_);
        return 0;
    case BREVENT_DELETED:
        if (p->pRecord) deleted(p->pRecord);
        return 0;
    case BREVENT_STORED:
        // The editor may just have added a bill to the article, so the table is asked again before
        // the row is drawn with its mark. The editor still gets the event afterwards.
        if (p->pRecord && HasBill(mainWindow_, qvx::TextField(p->pRecord, k::ArtNr)))
            billArticles_.insert(qvx::TextField(p->pRecord, k::ArtNr));
        return editor_.onEvent(event, p).value_or(0);
    default: return editor_.onEvent(event, p).value_or(0);
    }
}

// The browser carries the ArticleList as a plain LPARAM; the object must therefore stay alive at
// the same address until BrowserClose.
int listEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    return reinterpret_cast<ArticleList*>(user)->onEvent(event, p);
}

int stockKeepingFilter(tagWUXRECORD* article, LPARAM)
{
    return (qvx::LongField(article, k::ArtOptionen) & kStockKeeping) ? BRFILTER_SHOW : BRFILTER_SKIP;
}

// Tests the set held in memory, so an article given its first bill while the list runs passes from
// its stored event on.
int billFilter(tagWUXRECORD* article, LPARAM user)
{
    return reinterpret_cast<ArticleList*>(user)->hasBill(qvx::TextField(article, k::ArtNr)) ? BRFILTER_SHOW
                                                                                             : BRFILTER_SKIP;
}

// Every article; those of the preselection marked.
int preselectionFilter(tagWUXRECORD* article, LPARAM user)
{
    return reinterpret_cast<ArticleList*>(user)->preselected(qvx::TextField(article, k::ArtNr)) ? BRFILTER_MARK
                                                                                                 : BRFILTER_SHOW;
}

// Column titles: the stock, the prices with their group's name and
// currency, the mean purchase price in the statistics currency.
void setTitles(HWND mainWindow, HBROWSER list)
{
    BrowserSetFieldTitle(list, kStockColumn, Text(a::sSpalteBestand).c_str(), 10);
    BrowserSetFieldTitle(list, kBillColumn, Text(a::sSpalteStueckliste).c_str(), 5);
    BrowserSetFieldTitle(list, k::ArtName1, nullptr, 30);
    BrowserSetFieldTitle(list, k::ArtName2, nullptr, 30);
    // The titles above need no company constants. Without that record the function stops here and
    // the price and purchase columns keep the titles they had.
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return;
    auto code = [](LONG index) {
        // Starts as an empty string, so a lookup that writes nothing gives an empty code rather
        // than random characters.
        char text[ktutils::kWaehrungCodeSize] = "";
        KtGetWaehrungCode(int(index), text, sizeof text);
        return std::string(text);
    };
    BrowserSetFieldTitle(list, k::ArtEkQuer,
                         (std::string(kPurchaseTitle) + " [" + code(qvx::LongField(constants, k::FKAbfStatistikIdx)) + "]").c_str(),
                         12);
    const WORD names[] = {k::FKAbfPreisGrp1, k::FKAbfPreisGrp2, k::FKAbfPreisGrp3};
    for (int i = 0; i < 3; ++i) {
        LONG currency = 0;
        GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &currency);
        std::string name = qvx::TextField(constants, names[i]);
        // A price group without a name keeps its column's existing title. Otherwise name and code
        // are joined, for example a group "A" in EUR becomes "A [EUR]" on column 2 for i = 0.
        if (name.empty()) continue;
        BrowserSetFieldTitle(list, WORD(kFirstPriceColumn + i), (name + " [" + code(currency) + "]").c_str(), 10);
    }
}

// The multi-select list still handing out its chosen rows.
struct MultiSelection {
    // Owned here because the open browser still points to it; it may be destroyed only after the
    // browser is closed.
    std::unique_ptr<ArticleList> list;
    qvx::RecordPtr record;
    HBROWSER browser = nullptr;
    // The number of rows selected when the list ended; next runs from 0 up to it and is the index
    // of the row handed out next.
    int count = 0;
    int next = 0;
};
// The single shared slot behind both the BrowseMultiArtikel and the BrowseLeistung functions, so
// opening through one and reading through the other reaches the same list.
MultiSelection& multi()
{
    static MultiSelection m;
    return m;
}

// How a list runs beyond its record and start: several rows chosen at once
// (the preselected ones marked), a row filter, the suppliers' button, a
// title of its own.
struct ListOptions {
    bool multiSelect = false;
    BROWSERFILTERPROC filter = nullptr;
    bool suppliersButton = false;
    const char* title = nullptr;
    // When this is not empty, runList installs preselectionFilter in place of the filter member;
    // the two are not combined.
    std::set<std::string, NoCaseLess> preselected;
};

// Runs the list: single-select its result; multi-select the number of rows
// chosen, the list then kept open for handing them out.
LONG runList(HWND mainWindow, tagWUXRECORD* article, WORD startKey, const char* startValue, ListOptions options)
{
    const bool multiSelect = options.multiSelect;
    // Allocated on the heap so that its address stays the same when ownership later moves into
    // MultiSelection, since the browser holds the raw pointer.
    auto list = std::make_unique<ArticleList>(mainWindow);
    if (!list->open()) return 0;
    list->preselect(std::move(options.preselected));
    qvx::RecordPtr own;
    // A multi-select list outlives this call and so cannot run on the caller's record; a
    // single-select list needs its own only when the caller passed none.
    if (multiSelect || !article) {
        own.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", kOpenRead));
        if (!own) return 0;
    }
    const bool mayChange = HasModuleRight(mainWindow, 0, 8) != 0;
    const DWORD flags = kListFlags | (mayChange ? kChangeFlags : 0) | (multiSelect ? DWORD(BRF_MULTISELECT) : 0);
    HBROWSER browser = BrowserOpen(mainWindow, Instance(), "BrArtikel", own ? own.get() : article, flags,
                                   reinterpret_cast<LPARAM>(list.get()));
    if (!browser) return 0;
    // From here on a failure has to close the browser explicitly, because no smart pointer owns
    // it.
    if (mayChange && !list->editor().addPages(browser)) {
        BrowserClose(browser);
        return 0;
    }
    if (list->hasPreselection()) {
        // Marks rows without hiding any, and decides by the number alone, which is why that is the
        // only field named.
        BrowserSetFilter(browser, preselectionFilter);
        BrowserSetFilterFields(browser, std::vector<WORD>{k::ArtNr});
    } else {
        if (options.filter) BrowserSetFilter(browser, options.filter);
        BrowserSetFilterFields(browser, {k::ArtOptionen, k::ArtVkPreis});
    }
    if (options.title) BrowserSetTitle(browser, options.title);
    BrowserSetFavoritField(browser, k::ArtFavorit);
    BrowserSetAlpha(browser, k::ArtName1);
    BrowserSetMemoField(browser, k::ArtMemo);
    BrowserOnEvent(browser, listEvent);
    setTitles(mainWindow, browser);
    BrowserShowCommand(browser, kSuppliersCommand,
                       options.suppliersButton && ktmain1::MayEditMasterData(mainWindow));
    // A list that hands its chosen rows to its caller rolls up no prices.
    if (multiSelect) BrowserShowCommand(browser, kRollUpCommand, false);
    if (startKey == k::ArtSuchCode || startKey == k::ArtKeyBaum) BrowserSetScrollIdxName(browser, "Artikelnummer");
    // Start key 0 means by number. The call returns when the user leaves the list, so filters,
    // titles and commands have to be set before it.
    const LONG result = BrowserDo(browser, startKey ? startKey : WORD(k::ArtNr), startValue);
    // A multi-select list confirmed with no row selected counts as cancelled: it falls through to
    // the close below and returns 0.
    if (multiSelect && result == 1 && BrowserGetSelCount(browser) > 0) {
        // Releases a selection left open by an earlier call. This has to come before the moves
        // below, because closing also resets the slot.
        BrowseMultiArtikelClose();
        MultiSelection& m = multi();
        m.list = std::move(list);
        m.record = std::move(own);
        m.browser = browser;
        m.count = BrowserGetSelCount(browser);
        m.next = 0;
        return m.count;
    }
    // Closed while list and own are still in scope, so the browser never refers to a destroyed
    // object.
    BrowserClose(browser);
    return multiSelect ? 0 : result;
}

}  // namespace
}  // namespace ktabf

LONG BrowseArtikel(HWND mainWindow, tagWUXRECORD* article, WORD startKey, const char* startValue,
                   BOOL suppliersButton, BOOL multiSelect, BOOL)
{
    ktabf::ListOptions options;
    options.multiSelect = multiSelect != 0;
    options.suppliersButton = suppliersButton != 0;
    const LONG result = ktabf::runList(mainWindow, article, startKey, startValue, std::move(options));
    // A multi-select count is reduced to yes or no: five chosen rows give 1. A single-select
    // result is passed on as it is.
    return multiSelect ? (result > 0 ? 1 : 0) : result;
}

LONG BrowseArtikelMitLF(HWND mainWindow, tagWUXRECORD* article, WORD startKey, const char* startValue,
                        BOOL suppliersButton)
{
    ktabf::ListOptions options;
    options.filter = ktabf::stockKeepingFilter;
    options.suppliersButton = suppliersButton != 0;
    return ktabf::runList(mainWindow, article, startKey, startValue, std::move(options));
}

LONG BrowseArtikelMitStListe(HWND mainWindow, tagWUXRECORD* article, WORD startKey, const char* startValue,
                             BOOL suppliersButton)
{
    ktabf::ListOptions options;
    options.filter = ktabf::billFilter;
    options.suppliersButton = suppliersButton != 0;
    return ktabf::runList(mainWindow, article, startKey, startValue, std::move(options));
}

LONG BrowseMultiArtikelNextRecord(tagWUXRECORD** row)
{
    ktabf::MultiSelection& m = ktabf::multi();
    // With three rows chosen, calls one to three deliver indexes 0, 1 and 2; the fourth finds next
    // equal to count and returns 0 without touching *row. With no list open it returns 0 as well.
    if (!m.browser || m.next >= m.count) return 0;
    *row = BrowserGetSel(m.browser, m.next++);
    return *row ? 1 : 0;
}

LONG BrowseMultiArtikelClose()
{
    ktabf::MultiSelection& m = ktabf::multi();
    // The browser goes first, as it still uses the record and the ArticleList that the assignment
    // below destroys. Calling this with nothing open is harmless and leaves an empty slot.
    if (m.browser) BrowserClose(m.browser);
    m = ktabf::MultiSelection();
    return 1;
}

LONG BrowseLeistungOpen(HWND mainWindow) { return BrowseLeistungOpenEx(mainWindow, nullptr, nullptr, FALSE); }

LONG BrowseLeistungOpenEx(HWND mainWindow, const char* title, tagWUXRECORD* preselection, BOOL)
{
    ktabf::ListOptions options;
    options.multiSelect = true;
    options.title = title;
    // The numbers are copied out of the table, which therefore need not stay open while the list
    // runs. Duplicates and case variants merge in the set.
    for (std::string& number : ktabf::SelectionNumbers(preselection)) options.preselected.insert(std::move(number));
    return ktabf::runList(mainWindow, nullptr, 0, nullptr, std::move(options));
}

LONG BrowseLeistungNextRecord(tagWUXRECORD** row) { return BrowseMultiArtikelNextRecord(row); }

LONG BrowseLeistungClose() { return BrowseMultiArtikelClose(); }

LONG ArtAuswahlFillTmp(HWND mainWindow, tagWUXRECORD** table)
{
    if (!table) return 0;
    *table = nullptr;
    // Held by a RecordPtr until the end, so an error return destroys the half-filled table while
    // *table is still null. Only release() passes ownership to the caller.
    qvx::RecordPtr numbers(CreateRecord(mainWindow, ktmain2::Instance(), "TmpArtNr"));
    if (!numbers || !dbOpenTempRecord(numbers.get())) return 0;
    tagWUXRECORD* row = nullptr;
    // Consumes the shared cursor: rows handed out before are missing from the table, and a second
    // call on the same list produces an empty one.
    while (BrowseLeistungNextRecord(&row)) {
        ClearRecord(numbers.get());
        SetFieldValue(numbers.get(), m2::TmpArtNrNummer, qvx::TextField(row, k::ArtNr).c_str());
        if (!dbStore(numbers.get(), 0)) return 0;
    }
    *table = numbers.release();
    return 1;
}

LONG ArtAuswahlFillTmpCount(HWND mainWindow, tagWUXRECORD** table, LONG* count)
{
    if (count) *count = 0;
    MouseWait();
    const LONG filled = ArtAuswahlFillTmp(mainWindow, table);
    // A successful fill guarantees a non-null *table, so the count can be read without a further
    // test.
    if (filled && count) *count = dbGetRecordCount(*table);
    MouseNormal();
    return filled;
}

LONG ArtAuswahlCloseTmp(HWND, tagWUXRECORD** table)
{
    if (!table || !*table) return 0;
    DestroyRecord(*table);
    *table = nullptr;
    return 1;
}

int CMiniBrowserArtikel::Do(HWND edit, int mode)
{
    using namespace ktabf;
    HWND mainWindow = GetMainWindow(edit);
    const std::string typed = FieldText(edit);
    // Bit 0 of mode asks for the exact check first. An existing number returns 1 at once and the
    // field stays as typed; if the reader cannot be opened, the search below simply follows.
    if (mode & 1) {
        qvx::RecordPtr reader(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", kOpenRead));
        if (reader) {
            SetFieldValue(reader.get(), k::ArtNr, typed.c_str());
            if (!typed.empty() && dbFind(reader.get(), k::ArtNr)) return 1;
        }
    }
    qvx::RecordPtr row(CreateRecord(mainWindow, nullptr, "*sArtikel"));
    if (!row) return 0;
    // Escaping makes wildcard characters in the typed text literal; only the appended star is
    // active. "A1" becomes "A1*", and an empty field becomes "*".
    const std::string pattern = qvx::jetLikeEscape(typed) + "*";
    // The same pattern four times, once for each searched column of the query.
    const std::vector<qvx::SqlValue> params(4, qvx::SqlValue(pattern));
    const WORD columns[] = {k::ArtNr, k::ArtName1, k::ArtMatchcode, k::ArtName2};
    int result = RunSQL(edit, row.get(), k::ArtNr, 4, columns, sql::kFavoriten, mode, params);
    // A first run that found nothing may have left the field empty. The pattern comes from the
    // text saved at the start, so the search can be repeated unchanged.
    if (!result && !typed.empty() && FieldText(edit).empty())
        result = RunSQL(edit, row.get(), k::ArtNr, 4, columns, sql::kFavoriten, mode, params);
    // Without a choice the user gets the typed text back.
    if (!result) PutFieldText(edit, typed);
    return result;
}

namespace ktabf {

std::vector<std::string> SelectionNumbers(tagWUXRECORD* table)
{
    std::vector<std::string> numbers;
    if (!table) return numbers;
    for (bool on = dbGetFirst(table, m2::TmpArtNrNummer); on; on = dbGetNext(table, m2::TmpArtNrNummer))
        numbers.push_back(qvx::TextField(table, m2::TmpArtNrNummer));
    return numbers;
}

LONG ArticleListCommand(HWND mainWindow, UINT)
{
    BrowseArtikel(mainWindow, nullptr, 0, nullptr, TRUE, FALSE, FALSE);
    return 1;
}

}  // namespace ktabf

namespace {

// What libraries below this one (the master data's supplier articles) reach
// through the module registry: the multi-select article list and its
// selection tables. Further exports of KtAbf join this registration.
const qvx::ModuleRegistration kRegistration(qvx::ModuleExports("KtAbf")
                                                .add("BrowseLeistungOpen", &BrowseLeistungOpen)
                                                .add("BrowseLeistungOpenEx", &BrowseLeistungOpenEx)
                                                .add("BrowseLeistungNextRecord", &BrowseLeistungNextRecord)
                                                .add("BrowseLeistungClose", &BrowseLeistungClose)
                                                .add("ArtAuswahlFillTmp", &ArtAuswahlFillTmp)
                                                .add("ArtAuswahlFillTmpCount", &ArtAuswahlFillTmpCount)
                                                .add("ArtAuswahlCloseTmp", &ArtAuswahlCloseTmp));

}  // namespace
