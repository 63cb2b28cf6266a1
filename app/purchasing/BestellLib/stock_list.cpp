// The stock list: the range rule, the valuation and the print through the
// list print of the reports, and its dialog "LagerBestand".
#include "BestellLib/stock_list.h"

#include <optional>

#include "AuftragReport/list_print.h"
#include "AuftragReport/report_frame.h"
#include "BestellLib/module_instance.h"
#include "BestellLib/queries.h"
#include "BestellLib/report_dialogs.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/quantities.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "forms/qvxform.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib {

namespace k = ids::KtrWin;
namespace b = ids::BestellLib;

namespace {

// PrintLagerbestand tests these results as the bare numbers 0 and 2, so the values must not
// change.
enum : LONG { kSkip = 0, kTake = 1, kStop = 2 };

// A text bound pair: only a lower bound restricts; without an upper one
// only the lower value itself is taken.
LONG TextInRange(const std::string& value, const std::string& from, const std::string& to, bool sorted)
{
    if (from.empty()) return kTake;
    const int below = qvx::compareNoCase(value, from);
    if (!to.empty()) {
        if (below < 0) return kSkip;
        // Only a list sorted by this text may stop, since only there can no later article fall
        // back into the range. This relies on the query's order agreeing with the comparison. From
        // "100" to "200", the value "300" ends a list sorted by number and is merely skipped in
        // any other.
        if (qvx::compareNoCase(value, to) > 0) return sorted ? kStop : kSkip;
        return kTake;
    }
    if (below == 0) return kTake;
    // In a sorted list this also stops at a value below the lower bound, so the caller must pass
    // over those first; PrintLagerbestand does so with BeforeStart.
    return sorted ? kStop : kSkip;
}

}  // namespace

std::optional<std::string> StorageLocationName(HWND mainWindow, LONG number)
{
    std::optional<std::string> name;
    dbEachRowSQL(mainWindow, sql::kLagerortName, {std::int64_t(number)}, [&](const qvx::DbRow& row) {
        name = std::string(row.text(0));
        return false;
    });
    return name;
}

// Checks group, number and storage location in turn and returns at the first that is not taken, so
// an article has to meet all three. Only the column of the current sort can answer stop: sorted by
// number, an article outside the group range is skipped and the walk goes on.
LONG LagerbestandInRange(const std::string& group, const std::string& artNr, LONG storage, const StockBounds& bounds,
                         int sort)
{
    LONG result = TextInRange(group, bounds.groupFrom, bounds.groupTo, sort == kByGroup);
    if (result != kTake) return result;
    result = TextInRange(artNr, bounds.artNrFrom, bounds.artNrTo, sort == kByNumber);
    if (result != kTake) return result;
    if (bounds.storageFrom == -1) return kTake;
    const bool sorted = sort == kByStorage;
    // Equal bounds are handled as a single location. From 3 to 5, location 2 is skipped, 4 is
    // taken and 6 stops a list sorted by location; with 3 alone, 4 already stops it.
    if (bounds.storageTo != -1 && bounds.storageTo != bounds.storageFrom) {
        if (storage < bounds.storageFrom) return kSkip;
        if (storage <= bounds.storageTo) return kTake;
        return sorted ? kStop : kSkip;
    }
    if (storage == bounds.storageFrom) return kTake;
    return sorted ? kStop : kSkip;
}

Currency StockValue(const Currency& price, const Currency& stock, const Currency& priceUnit, bool byRate,
                    const Currency& rate)
{
    // Multiplies first and rounds after the price unit is applied: 12.50 per 10 pieces with 30 in
    // stock gives 375.00, then 37.50, and a rate of 80 makes it 30.00. The rate works on the
    // rounded amount, so moving the first rounding can change the cents. A price unit of 0 leaves
    // the product undivided.
    Currency value = price;
    value *= stock;
    if (priceUnit.Value() != 0) value /= priceUnit;
    value.Round(2, 2, 1);
    if (byRate) {
        value = value.GetPercent(rate, 1);
        value.Round(2, 0, 1);
    }
    return value;
}

namespace {

// The stock list's form is one of the purchasing lists.
constexpr char kStockListLibrary[] = "bestellreport.frf";

// An unknown sort falls back to the article group, as the caption in PrintLagerbestand does; the
// two must agree.
const qvx::SqlQuery& ArticlesBySort(int sort)
{
    switch (sort) {
    case kByTree: return sql::kLagerArtikelNachSuchbaum;
    case kByNumber: return sql::kLagerArtikelNachNummer;
    case kByName: return sql::kLagerArtikelNachName;
    case kByStorage: return sql::kLagerArtikelNachLagerort;
    default: return sql::kLagerArtikelNachGruppe;
    }
}

// Indexed by the sort number, so the order must stay that of StockSort.
constexpr UINT kSortCaptions[] = {b::sLbSortGruppe, b::sLbSortSuchbaum, b::sLbSortNummer, b::sLbSortName,
                                  b::sLbSortLagerort};

// The value that groups the article: its group, search code or storage
// location (as printed); none without grouping.
std::optional<std::string> GroupValue(HWND mainWindow, const tagWUXRECORD* a, int sort)
{
    // The returned text decides where a subtotal comes and is also printed with it. Sorting by
    // number or name gives none, so no group is ever opened. Storage locations without a name
    // share the empty text and form one group as long as they follow each other.
    switch (sort) {
    case kByGroup: return qvx::TextField(a, k::ArtGruppe);
    case kByTree: {
        tagTREEVAL code{};
        char text[64] = "";
        GetFieldValue(a, k::ArtSuchCode, &code);
        treevaltoa(&code, text);
        return std::string(text);
    }
    case kByStorage: return StorageLocationName(mainWindow, qvx::LongField(a, k::ArtLagerort)).value_or("");
    default: return std::nullopt;
    }
}

// Whether the article comes before the start of the list's sort (its
// lower bound of group, number or storage location).
bool BeforeStart(const tagWUXRECORD* a, const StockBounds& b, int sort)
{
    // The search tree and name sorts have no bound on the sorted value, so there is no start to
    // wait for. In the other sorts this keeps the walk going where the range check could answer
    // stop.
    switch (sort) {
    case kByGroup: return !b.groupFrom.empty() && qvx::compareNoCase(qvx::TextField(a, k::ArtGruppe), b.groupFrom) < 0;
    case kByNumber: return !b.artNrFrom.empty() && qvx::compareNoCase(qvx::TextField(a, k::ArtNr), b.artNrFrom) < 0;
    case kByStorage: return b.storageFrom != -1 && qvx::LongField(a, k::ArtLagerort) < b.storageFrom;
    default: return false;
    }
}

Currency FlatPrice(const tagWUXRECORD* a, tagWUXRECORD* constants, int index, int statistics)
{
    tagCY price{};
    GetVectorFieldValue(a, k::ArtVkPreis, index, &price);
    // Starts out as the target currency, so without the constants nothing is converted. Otherwise
    // each price has its own currency under the same index and is converted at today's date. A
    // negative statistics currency leaves the price as stored.
    LONG from = statistics;
    if (constants) GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, index, &from);
    Currency value(price);
    if (statistics >= 0 && from != statistics) {
        tagKDATE today{};
        GetCurDate(&today);
        value.DoConvert(int(from), statistics, &today);
    }
    return value;
}

}  // namespace

LONG PrintLagerbestand(HWND mainWindow, const StockBounds& bounds, const StockListOptions& o)
{
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
    qvx::RecordPtr quantities(dbCreateOpenRecord(mainWindow, nullptr, "*ArtMenge", ktutils::kOpenRead));
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), 6000));
    qvx::RecordPtr totals(CreateRecord(mainWindow, Instance(), 5005));
    // May stay null: FlatPrice then leaves the prices unconverted, so the check below does not ask
    // for it.
    tagWUXRECORD* constants = nullptr;
    KtGetFKAbf(mainWindow, &constants, FALSE);
    if (!articles || !quantities || !line || !totals ||
        !dbOpenQuerySQL(articles.get(), ktutils::kOpenRead, ArticlesBySort(o.sort)))
        return 0;
    int statistics = -1;
    KtGetAbfStatWaehrung(mainWindow, &statistics);
    const bool valued = o.basis != 0;
    const std::string caption = Text(kSortCaptions[o.sort >= 0 && o.sort <= 4 ? o.sort : 0]);
    auftragreport::ListPrint print(mainWindow, Text(b::sLagerbestandsliste), "Lagerbestand", o.currency,
                                   auftragreport::kListOptions, kStockListLibrary);
    std::optional<std::string> group;
    Currency subtotal, total;
    // Prints the subtotal of the group just ended and starts the next at zero. Without valuation
    // or before the first group it returns true unprinted, so false means a failed print. It sees
    // group and subtotal by reference and must run before either takes on the next article.
    const auto closeGroup = [&] {
        if (!valued || !group) return true;
        SetFieldValue(totals.get(), b::LBZwSumGrpName, caption.c_str());
        SetFieldValue(totals.get(), b::LBZwSumGruppe, group->c_str());
        qvx::SetMoneyField(totals.get(), b::LBZwSumme, subtotal);
        subtotal = Currency();
        return print.block(7);
    };
    // The progress names each article; its cancel ends the list unprinted.
    HDLGCOMP progress = DlgCompOpen(mainWindow, 0, Text(b::sLbFortschritt).c_str(), 0, 0);
    for (BOOL on = dbStepFirst(articles.get()); on; on = dbStepNext(articles.get())) {
        tagWUXRECORD* a = articles.get();
        if (progress && !DlgCompUpdateText(progress, qvx::TextField(a, k::ArtName1).c_str())) {
            print.cancel();
            break;
        }
        if ((qvx::LongField(a, k::ArtOptionen) & 1) == 0) continue;  // not stock-kept
        if (BeforeStart(a, bounds, o.sort)) continue;
        const LONG range = LagerbestandInRange(qvx::TextField(a, k::ArtGruppe), qvx::TextField(a, k::ArtNr),
                                               qvx::LongField(a, k::ArtLagerort), bounds, o.sort);
        if (range == 2) break;
        if (range == 0) continue;
        SetFieldValue(quantities.get(), k::ArtMengeNr, qvx::TextField(a, k::ArtNr).c_str());
        const bool hasStock = dbFind(quantities.get(), k::ArtMengeNr) != 0;
        if (hasStock && !o.withEmptyStock && FieldValueIsNull(quantities.get(), k::ArtBestand)) continue;
        // Opened only at the first article that passes, so an empty selection never opens the
        // form.
        if (!print.opened()) {
            if (!print.open(caption.c_str())) break;
            // Valued lists use headers 3 and 4 and line block 6, plain ones 1, 2 and 5. The
            // numbers given to print.block() have to match these bindings.
            print.bind(SETFIRSTHEADER, valued ? 3 : 1, valued ? totals.get() : nullptr);
            print.bind(SETHEADER, valued ? 4 : 2, valued ? totals.get() : nullptr);
            print.bind(SETBLOCK, valued ? 6 : 5, line.get());
            print.bind(SETBLOCK, 7, totals.get());
            print.bind(SETBLOCK, 8, totals.get());
            print.bind(SETFOOTER, 9, valued ? totals.get() : nullptr);
            print.bind(SETLASTFOOTER, 9, valued ? totals.get() : nullptr);
            if (!print.header()) break;
        }
        const std::optional<std::string> grouping = GroupValue(mainWindow, a, o.sort);
        // Compared with the last printed article: for groups A, A, B the subtotal of A comes just
        // before the line of B.
        if (grouping && group && *grouping != *group && !closeGroup()) break;
        if (grouping) group = grouping;
        // The record is reused, so without clearing, an article with no quantity record would show
        // the stock of the one before.
        ClearRecord(line.get());
        CopyRecordFields(line.get(), a);
        if (hasStock) {
            // Runs before the copy, so that what it works out in the quantity record reaches the
            // line.
            ArtCalcVerfuegbar(quantities.get());
            CopyRecordFields(line.get(), quantities.get());
        }
        SetFieldValue(line.get(), b::ArtLagerortStr,
                      StorageLocationName(mainWindow, qvx::LongField(a, k::ArtLagerort)).value_or("").c_str());
        for (int i = 0; i < 3; ++i) {
            const Currency price = FlatPrice(a, constants, i, statistics);
            SetVectorFieldValue(line.get(), b::TmpArtVkPreis, i, &price.Cy());
        }
        if (!valued) {
            if (!print.block(5)) break;
            continue;
        }
        // Basis 2 to 4 become price index 0 to 2. Without a quantity record the stock is zero, and
        // so is the value.
        const Currency price = o.basis == 1 ? qvx::MoneyField(a, k::ArtEkQuer)
                                            : FlatPrice(a, constants, o.basis - 2, statistics);
        const Currency stock = hasStock ? qvx::MoneyField(quantities.get(), k::ArtBestand) : Currency();
        const Currency value = StockValue(price, stock, ktabf::PriceUnitFactor(mainWindow, qvx::LongField(a, k::ArtPE)),
                                          o.factor == 0, qvx::MoneyField(a, k::ArtBewertSatz));
        qvx::SetMoneyField(line.get(), b::ArtWert, value);
        subtotal += value;
        total += value;
        // Set before the line is printed, because the headers and footers of a valued list are
        // bound to this record.
        qvx::SetMoneyField(totals.get(), b::LBSumme, total);
        if (!print.block(6)) break;
    }
    if (progress) DlgCompClose(progress);
    if (print.opened()) {
        if (valued) {
            // The loop closes a group only when the next begins, so the last one is closed here.
            // The total in block 8 follows only if that succeeds.
            if (closeGroup()) print.block(8);
        } else {
            print.footer();
        }
    }
    const auftragreport::Result result = print.finish();
    return result == auftragreport::Result::kDone     ? 1
           : result == auftragreport::Result::kNoData ? 3
           : result == auftragreport::Result::kFailed ? 0
                                                      : 2;
}

// ------------------------------------------------------------ dialog

namespace {

// Gathers the choices and prints from OnOk while the dialog is still open, so that after an empty
// or failed list the selection can be changed and tried again.
class StockListDialog : public CDlg {
public:
    explicit StockListDialog(HWND mainWindow) : mainWindow_(mainWindow) { selection_.mainWindow = mainWindow; }

    int OnInitDialog() override
    {
        fill(b::itLbsSortierung,
             {b::sLbSortGruppe, b::sLbSortSuchbaum, b::sLbSortNummer, b::sLbSortName, b::sLbSortLagerort});
        fill(b::itLbsBasis, {b::sLbBasisOhne, b::sLbBasisEK, b::sLbBasisVK1, b::sLbBasisVK2, b::sLbBasisVK3});
        fill(b::itLbsFaktor, {b::sLbFaktorSatz, b::sLbFaktor100});
        if (!AddReportSelection(mainWindow_, m_hWnd, {b::BBAGR, b::BBArtNr, b::BBLagerort})) {
            // AddReportSelection has already told the user; ending with 0 makes LagerbestandEx
            // return 0.
            End(0);
            return 0;
        }
        return 0;
    }
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        return BestRepSel(DLGEVENT_LOOKUP, p, reinterpret_cast<LPARAM>(&selection_));
    }
    int OnOk() override
    {
        const ReportBounds chosen = ReadReportBounds(mainWindow_, m_hWnd);
        StockBounds bounds;
        bounds.groupFrom = chosen.articleGroup.from;
        bounds.groupTo = chosen.articleGroup.to;
        bounds.artNrFrom = chosen.article.from;
        bounds.artNrTo = chosen.article.to;
        bounds.storageFrom = chosen.storage.from.value_or(-1);
        bounds.storageTo = chosen.storage.to.value_or(-1);
        StockListOptions o;
        // The data of each entry is its position as numbered by fill(), so it serves directly as
        // sort, basis or factor. Reordering the texts in OnInitDialog would change their meaning.
        o.sort = int(ktutils::SelectedData(m_hWnd, b::itLbsSortierung, 0));
        o.basis = int(ktutils::SelectedData(m_hWnd, b::itLbsBasis, 0));
        o.factor = int(ktutils::SelectedData(m_hWnd, b::itLbsFaktor, 0));
        o.withEmptyStock = ktutils::IsChecked(m_hWnd, b::itLbsOhneBestand);
        o.currency = int(ktutils::SelectedData(m_hWnd, b::itLbsWaehrung, -1));
        const LONG result = PrintLagerbestand(mainWindow_, bounds, o);
        if (result == 0) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sLbKeinSpeicher);
        if (result == 3) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sLbKeineDaten);
        // Only a printed list closes the dialog; result 2 leaves it open without a message from
        // here.
        if (result == 1) End(1);
        return 1;
    }

private:
    void fill(WORD item, std::initializer_list<UINT> texts)
    {
        LONG index = 0;
        for (UINT text : texts) ListAddString(item, Text(text).c_str(), index++);
        ktutils::SelectData(m_hWnd, item, 0);
    }

    HWND mainWindow_;
    // Kept as a member because OnLookup passes its address to BestRepSel at each look-up.
    ReportSelection selection_;
};

}  // namespace

}  // namespace bestelllib

LONG LagerbestandEx(HWND mainWindow)
{
    bestelllib::StockListDialog dialog(mainWindow);
    if (!mainWindow || !dialog.Open(mainWindow, bestelllib::Instance(), "LagerBestand")) return 0;
    return dialog.Run() == 1 ? 1 : 0;
}
