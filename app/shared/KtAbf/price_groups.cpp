/*
 * Converts stored sales prices to another currency and computes the base prices that depend on
 * them. The runs started from a dialog ask the user first, take today's date once and then work
 * inside one Transaction. For a price group, changeArticles walks the articles and calls
 * convertPriceLists as the last step before the commit, so articles and price lists change
 * together or not at all. convertListRows handles the rows of one list and relies on its caller
 * for the transaction.
 */
#include "KtAbf/price_groups.h"

#include "KtAbf/module_instance.h"
#include "KtAbf/queries.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain2/list_support.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;
using ktmain2::kOpenReadWrite;

namespace ktabf {
namespace {

constexpr LONG kPriceListKind = 20;

// A progress window closed with the run.
struct ProgressWindow {
    HDLGCOMP handle;
    ProgressWindow(HWND owner, const char* title, long range) : handle(DlgCompOpen(owner, 0, title, 0, range)) {}
    // Early returns from the loops close the window here; a window that could not be opened has a
    // null handle and is skipped.
    ~ProgressWindow()
    {
        if (handle) DlgCompClose(handle);
    }
};

// The run's transaction: rolled back unless committed.
struct Transaction {
    HWND window;
    bool open;
    // open records whether the transaction really began: callers test it before changing anything,
    // and the destructor does not abort one that never started.
    explicit Transaction(HWND w) : window(w), open(dbBeginTrans(w) != 0) {}
    bool commit()
    {
        // Cleared before the end call, so the destructor does not abort afterwards, whatever
        // dbEndTrans returns.
        open = false;
        return dbEndTrans(window) != 0;
    }
    ~Transaction()
    {
        if (open) dbAbortTrans(window);
    }
};

Currency vectorValue(const tagWUXRECORD* r, WORD field, int index)
{
    Currency v;
    GetVectorFieldValue(r, field, index, v.CyPtr());
    return v;
}

// Kind 0 means net. Because kind starts at 0, a group also counts as net when the constants cannot
// be read.
bool groupIsNet(HWND mainWindow, int group)
{
    tagWUXRECORD* constants = nullptr;
    LONG kind = 0;
    if (KtGetFKAbf(mainWindow, &constants, FALSE) && constants)
        GetVectorFieldValue(constants, k::FKAbfUSTPauschal, group, &kind);
    return kind == 0;
}

// The base price of the group from the article's current sales price.
void updateBasePrice(HWND mainWindow, tagWUXRECORD* article, int group, bool net, const tagKDATE& today)
{
    const Currency price = vectorValue(article, k::ArtVkPreis, group);
    tagCY factor{};
    GetFieldValue(article, k::ArtGPFaktor, &factor);
    // Without a price and without a factor the stored base price stays as it is. If just one of
    // them is zero the product is still written: price 50.00 with factor 0 sets the base price to
    // 0.
    if (price == Currency() && Currency(factor) == Currency()) return;
    Currency rate;
    // BasePrice ignores the rate of a gross group, so the tax key is looked up for a net group
    // only.
    if (net) {
        LONG key = 0;
        GetFieldValue(article, k::ArtUstSatz, &key);
        GetUStSatz(mainWindow, key, &today, &rate);
    }
    const Currency base = BasePrice(price, Currency(factor), net, rate);
    SetVectorFieldValue(article, k::ArtGPreis, group, &base.Cy());
}

// Opens the articles with a progress window titled by the string and, in
// one transaction, changes and updates every article in number order, then
// runs `more`; true when all was done and committed. A failed update or a
// cancel in the progress rolls everything back.
template <class Change, class More>
bool changeArticles(HWND mainWindow, HWND owner, UINT title, Change change, More more)
{
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", kOpenReadWrite));
    if (!articles) return false;
    ProgressWindow progress(owner, Text(title).c_str(), dbGetRecordCount(articles.get()));
    if (!progress.handle) return false;
    // Declared after the record and the progress window and so destroyed before them: a rollback
    // happens while the articles are still open.
    Transaction transaction(mainWindow);
    if (!transaction.open) return false;
    long done = 0;
    // The walk and the update both go by the article number, so `change` must leave that field
    // alone or the walk could lose its place.
    for (bool on = dbGetFirst(articles.get(), k::ArtNr); on; on = dbGetNext(articles.get(), k::ArtNr)) {
        change(articles.get());
        if (!dbUpdate(articles.get(), k::ArtNr) || !DlgCompUpdate(progress.handle, ++done)) return false;
    }
    // `more` runs before the commit so that its changes share the fate of the articles. It also
    // runs when there are no articles.
    return more() && transaction.commit();
}

// Converts every price of the list from currency `from` to `to` at the
// day's rates, with a progress window titled by the string; false when a
// store failed or the user cancelled.
bool convertListRows(HWND mainWindow, HWND owner, UINT title, LONG list, LONG from, LONG to, const tagKDATE& day)
{
    // Opens no transaction: rows updated before a failure are undone only if the caller holds one.
    // The currency field of the list itself is not touched here.
    qvx::RecordPtr prices(CreateRecord(mainWindow, nullptr, "*ArtPreis"));
    if (!prices || !dbOpenQuerySQL(prices.get(), kOpenReadWrite, sql::kPreiseDerListe, {qvx::SqlValue(list)}))
        return false;
    ProgressWindow progress(owner, Text(title).c_str(), dbGetRecordCount(prices.get()));
    if (!progress.handle) return false;
    long priced = 0;
    for (bool p = dbGetFirst(prices.get(), 0); p; p = dbGetNext(prices.get(), 0)) {
        Currency price;
        GetFieldValue(prices.get(), k::ArtPreisPreis, price.CyPtr());
        // The day is fixed by the caller, so rows handled after midnight still get the same rates
        // as the earlier ones.
        price.DoConvert(from, to, &day);
        SetFieldValue(prices.get(), k::ArtPreisPreis, &price.Cy());
        if (!dbUpdate(prices.get(), 0) || !DlgCompUpdate(progress.handle, ++priced)) return false;
    }
    return true;
}

bool convertPriceLists(HWND mainWindow, HWND owner, int group, int to, const tagKDATE& today)
{
    qvx::RecordPtr lists(CreateRecord(mainWindow, nullptr, "*sSchlbez"));
    // Groups count from 0 but flat prices from 1, hence group + 1: group 0 looks for the lists of
    // flat price 1.
    if (!lists || !dbOpenQuerySQL(lists.get(), kOpenReadWrite, sql::kPreislistenDerGruppe,
                                  {qvx::SqlValue(kPriceListKind), qvx::SqlValue(static_cast<LONG>(group + 1))}))
        return false;
    ProgressWindow listProgress(owner, Text(a::sPreislisteUmrechnen).c_str(), dbGetRecordCount(lists.get()));
    long done = 0;
    for (bool on = dbGetFirst(lists.get(), 0); on; on = dbGetNext(lists.get(), 0)) {
        LONG from = 0, number = 0;
        // The old currency comes from the list, not from the group, and must be read before the
        // field is overwritten below, because converting the rows needs it.
        GetFieldValue(lists.get(), k::SchlbezPrsLstWaehrungIdx, &from);
        GetFieldValue(lists.get(), k::SchlbezNr, &number);
        const LONG target = to;
        SetFieldValue(lists.get(), k::SchlbezPrsLstWaehrungIdx, &target);
        if (!dbUpdate(lists.get(), 0)) return false;
        if (!convertListRows(mainWindow, owner, a::sArtikelPreislisteUmrechnen, number, from, to, today) ||
            !DlgCompUpdate(listProgress.handle, ++done))
            return false;
    }
    return true;
}

}  // namespace

// Changes only the record's field; the caller has to store the article.
void UpdateBasePrice(HWND mainWindow, tagWUXRECORD* article, int group)
{
    tagKDATE today;
    GetCurDate(&today);
    updateBasePrice(mainWindow, article, group, groupIsNet(mainWindow, group), today);
}

// Example: price 10.00 with factor 2 gives 20.00; a net group at 10 percent tax gets 22.00, a
// gross group keeps 20.00.
Currency BasePrice(Currency price, Currency factor, bool netGroup, Currency taxRate)
{
    Currency base = price * factor;
    if (netGroup) CurrAddPercent(base.CyPtr(), taxRate.Cy(), 1);
    return base;
}

}  // namespace ktabf

// A refusal and a failure both return 0, so *confirmed is what tells them apart. The pointer may
// be null.
LONG PreisgruppeUmrechnen(HWND mainWindow, HWND dialog, int group, int from, int to, LONG* confirmed)
{
    using namespace ktabf;
    if (confirmed) *confirmed = 1;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, dialog, a::sPreisgruppeUmrechnen, group + 1) != IDYES) {
        if (confirmed) *confirmed = 0;
        return 0;
    }
    tagKDATE today;
    GetCurDate(&today);
    const bool net = groupIsNet(mainWindow, group);
    const bool done = changeArticles(
        mainWindow, dialog, a::sVkPreiseUmrechnen,
        [&](tagWUXRECORD* article) {
            Currency price = vectorValue(article, k::ArtVkPreis, group);
            // The sales price must be converted and set first, because updateBasePrice reads it
            // back from the record.
            price.DoConvert(from, to, &today);
            SetVectorFieldValue(article, k::ArtVkPreis, group, &price.Cy());
            updateBasePrice(mainWindow, article, group, net, today);
        },
        [&] { return convertPriceLists(mainWindow, dialog, group, to, today); });
    return done ? 1 : 0;
}

// A refusal returns 1 here, unlike in PreisgruppeUmrechnen, so only a real failure or a cancel
// gives 0.
LONG GrundpreiseAnpassen(HWND mainWindow, HWND dialog, int group, LONG taxKind)
{
    using namespace ktabf;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, dialog, a::sGrundpreiseAnpassen, group + 1) != IDYES) return 1;
    tagKDATE today;
    GetCurDate(&today);
    const bool done = changeArticles(
        mainWindow, dialog, a::sGrundpreiseWerdenAngepasst,
        [&](tagWUXRECORD* article) { updateBasePrice(mainWindow, article, group, taxKind == 0, today); },
        [] { return true; });
    return done ? 1 : 0;
}

LONG PreislistePreiseUmrechnen(HWND mainWindow, HWND dialog, LONG list, LONG from, LONG to, LONG* confirmed)
{
    using namespace ktabf;
    if (confirmed) *confirmed = 1;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, dialog, a::sPreislistePreiseFrage, list) != IDYES) {
        if (confirmed) *confirmed = 0;
        return 0;
    }
    tagKDATE today;
    GetCurDate(&today);
    Transaction transaction(mainWindow);
    if (!transaction.open) return 0;
    const bool done = convertListRows(mainWindow, dialog, a::sPreislistePreiseTitel, list, from, to, today);
    // The commit is reached only after a complete run; otherwise the destructor rolls the rows
    // back.
    return done && transaction.commit() ? 1 : 0;
}
