// The open items of an account in a list view.
#include "KtFibu/open_items/open_item_list.h"

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "controls/listview.h"
#include "utils/date.h"
#include "utils/progress.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

constexpr int kAmountDecimals = 2;
// Position that makes the list view add the row at its end, which keeps the query's order.
constexpr int kAppend = -1;

std::string itemDateText(const tagWUXRECORD* item, WORD field)
{
    const auto date = detail::ValueOf<tagKDATE>(item, field);
    char text[16] = "";
    DateToStr(&date, text);
    return text;
}

std::string moneyText(const tagWUXRECORD* item, WORD field)
{
    return detail::MoneyOf(item, field).ToStr(kAmountDecimals, 0);
}

// The wait cursor while a query runs.
struct WaitCursor {
    // Tied to the scope, so the normal cursor also returns when the query fails and the function
    // leaves early.
    WaitCursor() { MouseWait(); }
    ~WaitCursor() { MouseNormal(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

std::string OpoListRow(const tagWUXRECORD* item)
{
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(detail::ValueOf<LONG>(item, f::OpMainWaehrung), code, sizeof code);
    // The order is the order of the list's columns; a value moved here moves to another column.
    const std::string values[] = {
        qvx::TextField(item, f::OpMainNummer),     itemDateText(item, f::OpMainRgDatum),
        moneyText(item, f::OpMainBruttoBetrag),    moneyText(item, f::OpMainRestBetrag),
        itemDateText(item, f::OpMainFaelligDatum), std::to_string(detail::ValueOf<LONG>(item, f::OpMainMahnKz)),
        qvx::TextField(item, f::OpMainRefNr),      moneyText(item, f::OpMainWaehrungBrutto),
        moneyText(item, f::OpMainWaehrungRest),    code};
    std::string row;
    // The last value gets a tab too, so the ten values give ten tabs.
    for (const std::string& value : values) row += value + '\t';
    return row;
}

}  // namespace ktfibu

LONG FillOPListView(HWND mainWindow, HWND listView, const char* konto)
{
    using namespace ktfibu;
    if (!konto) return 0;
    LONG showSettled = 0;
    // A setting that cannot be read counts as off, so settled items stay hidden.
    if (!LedgerInfo(mainWindow, 0, ktutils::kInfoShowSettledItems, &showSettled)) showSettled = 0;
    qvx::RecordPtr item = detail::OpenForReading(mainWindow, "$bOpoMain");
    if (!item) return 0;
    {
        WaitCursor wait;
        // The values are bound in the order of the query's placeholders: account, then the settled
        // switch.
        if (!dbOpenQuerySQL(item.get(), ktutils::kOpenRead, sql::kOpoKontoListe, {konto, showSettled})) return 0;
    }
    // Rows are added to those already in the view; a caller that wants a fresh list must empty it
    // first. An account without items still gives 1.
    for (BOOL row = dbStepFirst(item.get()); row; row = dbStepNext(item.get()))
        ListViewInsertItem(listView, kAppend, OpoListRow(item.get()).c_str(), 0);
    return 1;
}
