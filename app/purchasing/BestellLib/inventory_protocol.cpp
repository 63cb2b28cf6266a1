// The inventory protocol: the dialog "InvProt" and the two protocols, of
// the inventory list ("Inv.prot.-Zählliste") and of the count pages
// ("Inv.prot.-Leerliste"), each printed from what it read, confirmed, and
// then booked in one short transaction that first checks the rows and
// stock figures it printed are still the same.
#include <map>
#include <vector>

#include "BestellLib/inventory_p.h"
#include "BestellLib/queries.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "forms/qvxform.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib {

namespace k = ids::KtrWin;
namespace b = ids::BestellLib;
using namespace inventory;

namespace {

// A row of the inventory list as printed.
struct ProtocolRow {
    // ReadInventurRows fills the members by position from columns 0 to 9, so their order must
    // follow the query. The number is also the key by which the booking finds the row again.
    LONG invNr = 0;
    std::string artNr, name, unit, oldText, newText;
    Currency oldQuantity, newQuantity;
    LONG decimals = 0;
    bool counted = false;

    // Positive when more was counted than listed: old 10 and new 8 give -2. Print and booking both
    // use it, so the booked figure is the printed one.
    Currency difference() const { return newQuantity - oldQuantity; }
};

std::vector<ProtocolRow> ReadInventurRows(HWND mainWindow, bool all)
{
    std::vector<ProtocolRow> rows;
    dbEachRowSQL(
        mainWindow, all ? sql::kInventurProtokollAlle : sql::kInventurProtokollErfasst, {}, [&](const qvx::DbRow& r) {
            // The quantities arrive as the raw 64-bit value of a CY, which is scaled by 10,000, so
            // 125000 is 12.5. Taking the raw value avoids rounding through floating point.
            rows.push_back({LONG(r.integer(0)), std::string(r.text(1)), std::string(r.text(2)), std::string(r.text(3)),
                            std::string(r.text(4)), std::string(r.text(5)), Currency(tagCY{r.integer(6)}),
                            Currency(tagCY{r.integer(7)}), LONG(r.integer(8)), r.integer(9) != 0});
            return true;
        });
    return rows;
}

void FillProtocolRecord(tagWUXRECORD* protocol, const tagKDATE& date, const std::string& who)
{
    SetFieldValue(protocol, b::InvProtMakeDate, &date);
    SetFieldValue(protocol, b::InvProtMakeMan, who.c_str());
}

// The record serves only as a print buffer here; it is filled from memory and never stored, so the
// paper shows exactly the rows that are booked later.
void FillRowRecord(tagWUXRECORD* r, const ProtocolRow& row)
{
    ClearRecord(r);
    qvx::SetLongField(r, b::InvNr, row.invNr);
    SetFieldValue(r, b::InvArtNr, row.artNr.c_str());
    SetFieldValue(r, b::InvArtBez, row.name.c_str());
    SetFieldValue(r, b::InvME, row.unit.c_str());
    qvx::SetMoneyField(r, b::InvMengeAlt, row.oldQuantity);
    qvx::SetMoneyField(r, b::InvMengeNeu, row.newQuantity);
    SetFieldValue(r, b::InvMengeAltStr, row.oldText.c_str());
    SetFieldValue(r, b::InvMengeNeuStr, row.newText.c_str());
    qvx::SetMoneyField(r, b::InvDifferenz, row.difference());
    SetFieldValue(r, b::InvDifferenzStr, QuantityText(row.difference(), row.decimals).c_str());
    qvx::SetLongField(r, b::InvNKS, row.decimals);
}

// Changed means the data no longer match the paper, Failed that a database call went wrong. Both
// roll the transaction back, but the user is told different things.
enum class BookResult { Done, Changed, Failed };

// Books the printed rows of the list and deletes them; a row counted again
// or removed meanwhile refuses the whole run.
BookResult BookInventurRows(HWND mainWindow, const std::vector<ProtocolRow>& printed, const tagKDATE& date)
{
    // Runs inside InOneTransaction, so any early return also undoes the bookings and deletions of
    // the rows before it.
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, Instance(), "*Inventur", ktutils::kOpenReadWrite));
    if (!rows) return BookResult::Failed;
    for (const ProtocolRow& p : printed) {
        qvx::SetLongField(rows.get(), b::InvNr, p.invNr);
        if (!dbFind(rows.get(), b::InvNr)) return BookResult::Changed;
        // Compares what the booking rests on: article, both quantities and the counted state. A
        // changed name or unit does not refuse the run.
        const bool same = qvx::TextField(rows.get(), b::InvArtNr) == p.artNr &&
                          qvx::MoneyField(rows.get(), b::InvMengeAlt) == p.oldQuantity &&
                          qvx::MoneyField(rows.get(), b::InvMengeNeu) == p.newQuantity &&
                          FieldValueIsNull(rows.get(), b::InvErfasst) == !p.counted;
        if (!same) return BookResult::Changed;
        const Currency difference = p.difference();
        // The last member is stampOnly. With old 10 and new 10 only the article's date of last
        // inventory is set; with new 8 a difference of -2 is booked.
        const Booking booking{p.artNr, difference, QuantityText(difference, p.decimals), difference.Value() == 0};
        // Booking and deletion share the transaction, so a booked row cannot stay on the list and
        // be booked a second time.
        if (!BookArticle(mainWindow, booking, date) || !dbDelete(rows.get(), b::InvNr)) return BookResult::Failed;
    }
    // Rows that were not printed stay on the list, and the table is then not reset.
    if (dbGetNumberFromSQL(mainWindow, sql::kInventurZeilen) == 0 && !dbReset(rows.get())) return BookResult::Failed;
    return BookResult::Done;
}

// Runs the booking in one transaction; Done only when it committed.
template <typename F>
BookResult InOneTransaction(HWND mainWindow, F book)
{
    if (!dbBeginTrans(mainWindow)) return BookResult::Failed;
    BookResult result = book();
    // A commit that fails must not count as Done, so it becomes Failed and is aborted like any
    // other failure.
    if (result == BookResult::Done && !dbEndTrans(mainWindow)) result = BookResult::Failed;
    if (result != BookResult::Done) dbAbortTrans(mainWindow);
    return result;
}

// Called after the transaction has ended, so the message box holds no transaction open. Changed
// shows its message here and returns Again, which keeps the dialog from adding a second one.
InvResult Booked(HWND mainWindow, BookResult result)
{
    if (result == BookResult::Done) return InvResult::Printed;
    if (result == BookResult::Changed) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, b::sInvGeaendert);
    return result == BookResult::Changed ? InvResult::Again : InvResult::Error;
}

// ------------------------------------------------------------ page mode

// A counted line of a page.
struct PageLine {
    // ReadPageLines fills these by position from columns 0 to 7: five texts, then page and
    // decimals, then the raw quantity.
    std::string artNr, name, unit, quantityText, number;
    LONG page = 0, decimals = 0;
    Currency quantity;
};

// An article of the page protocol: the sum of its lines against its stock
// when printed.
struct PageArticle {
    // The sum grows while the lines are printed; stock and hasStock are set by FillArticleSum when
    // the article's sum line is due, and the booking relies on both.
    std::string artNr;
    Currency sum, stock;
    LONG decimals = 0;
    bool hasStock = false;
};

// The lines must come grouped by article, because the protocol compares each line only with the
// article before it. Scattered lines of one article would give several sums and several bookings.
std::vector<PageLine> ReadPageLines(HWND mainWindow)
{
    std::vector<PageLine> lines;
    dbEachRowSQL(mainWindow, sql::kInventurSeitenZeilen, {}, [&](const qvx::DbRow& r) {
        lines.push_back({std::string(r.text(0)), std::string(r.text(1)), std::string(r.text(2)), std::string(r.text(3)),
                         std::string(r.text(4)), LONG(r.integer(5)), LONG(r.integer(6)),
                         Currency(tagCY{r.integer(7)})});
        return true;
    });
    return lines;
}

void FillPageLine(tagWUXRECORD* r, const PageLine& l)
{
    ClearRecord(r);
    SetFieldValue(r, b::SPInvNr, l.number.c_str());
    qvx::SetLongField(r, b::SPInvSeitNr, l.page);
    SetFieldValue(r, b::SPInvArtNr, l.artNr.c_str());
    SetFieldValue(r, b::SPInvArtBez, l.name.c_str());
    SetFieldValue(r, b::SPInvME, l.unit.c_str());
    qvx::SetMoneyField(r, b::SPInvMengeNeu, l.quantity);
    SetFieldValue(r, b::SPInvMengeNeuStr, l.quantityText.c_str());
    qvx::SetLongField(r, b::SPInvNKS, l.decimals);
}

// The article's sum line: sum, unit, stock and difference (empty figures
// for an article without stock row).
void FillArticleSum(HWND mainWindow, tagWUXRECORD* sumRecord, PageArticle& a, const std::string& unit)
{
    qvx::RecordPtr quantities(dbCreateOpenRecord(mainWindow, nullptr, "*ArtMenge", ktutils::kOpenRead));
    ClearRecord(sumRecord);
    // Sum and unit are set before the stock is looked up, so they are printed even for an article
    // without a stock row.
    SetFieldValue(sumRecord, b::tmpSummeStr, QuantityText(a.sum, a.decimals).c_str());
    SetFieldValue(sumRecord, b::tmpME, unit.c_str());
    if (!quantities) return;
    SetFieldValue(quantities.get(), k::ArtMengeNr, a.artNr.c_str());
    a.hasStock = dbFind(quantities.get(), k::ArtMengeNr) != 0;
    if (!a.hasStock) return;
    // The figure is kept in the article, not just printed, so that the booking can tell whether
    // the stock has moved since.
    a.stock = qvx::MoneyField(quantities.get(), k::ArtBestand);
    SetFieldValue(sumRecord, b::tmpSummeStrAlt, QuantityText(a.stock, a.decimals).c_str());
    // A sum of 7 against a stock of 10 prints -3.
    SetFieldValue(sumRecord, b::tmpDiffStr, QuantityText(a.sum - a.stock, a.decimals).c_str());
}

BookResult BookPageArticles(HWND mainWindow, const std::vector<PageArticle>& articles, const tagKDATE& date)
{
    qvx::RecordPtr quantities(dbCreateOpenRecord(mainWindow, nullptr, "*ArtMenge", ktutils::kOpenRead));
    if (!quantities) return BookResult::Failed;
    for (const PageArticle& a : articles) {
        if (!a.hasStock) continue;  // an article without stock row is not booked
        SetFieldValue(quantities.get(), k::ArtMengeNr, a.artNr.c_str());
        // If the paper shows a stock of 10 and the row now holds 9, the printed difference is out
        // of date and the whole run is refused.
        if (!dbFind(quantities.get(), k::ArtMengeNr) || qvx::MoneyField(quantities.get(), k::ArtBestand) != a.stock)
            return BookResult::Changed;
        const Currency difference = a.sum - a.stock;
        // Nothing is written for an article whose sum equals its stock.
        if (difference.Value() == 0) continue;
        if (!BookArticle(mainWindow, {a.artNr, difference, QuantityText(difference, a.decimals), false}, date))
            return BookResult::Failed;
    }
    qvx::RecordPtr pages(dbCreateOpenRecord(mainWindow, Instance(), "*SeitInv", ktutils::kOpenReadWrite));
    qvx::RecordPtr lines(dbCreateOpenRecord(mainWindow, Instance(), "*SeitIPos", ktutils::kOpenReadWrite));
    // The tables are reset only after the loop has gone through all articles. A failure here still
    // takes back the bookings, as they belong to the same transaction.
    if (!pages || !lines || !dbReset(lines.get()) || !dbReset(pages.get())) return BookResult::Failed;
    return BookResult::Done;
}

}  // namespace

InvResult PrintInventurProtokoll(HWND mainWindow, const tagKDATE& date, const std::string& who, bool all, bool info)
{
    if (!OpenInventoryTables(mainWindow)) return InvResult::Error;
    // This one vector is printed, confirmed and booked. The table is read again only to check that
    // its rows still match.
    const std::vector<ProtocolRow> rows = ReadInventurRows(mainWindow, all);
    if (rows.empty()) return InvResult::NoData;
    qvx::RecordPtr protocol(CreateRecord(mainWindow, Instance(), kProtocolRecord));
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, Instance(), "*Inventur", ktutils::kOpenRead));
    if (!protocol || !row) return InvResult::Error;
    FillProtocolRecord(protocol.get(), date, who);
    InvPrintJob job(mainWindow, info);
    if (!job.open(Text(b::sInventurProtokoll).c_str(), "Inv.prot.-Zählliste"))
        return job.noForm() ? InvResult::Again : InvResult::Error;
    // The bands take their data from these records when they are printed, so the binding comes
    // before the header and each row is filled before its block.
    job.bind(SETFIRSTHEADER, 1, protocol.get());
    job.bind(SETHEADER, 1, protocol.get());
    job.bind(SETBLOCK, 3, row.get());
    job.bind(SETFOOTER, 4, protocol.get());
    job.bind(SETLASTFOOTER, 5, protocol.get());
    bool ok = job.header();
    InvProgress progress(mainWindow, b::sInvFortschrittProtokoll, rows.size());
    for (const ProtocolRow& r : rows) {
        if (!ok) break;
        if (!progress.step(r.artNr + " - " + r.name)) {
            job.finish(false);
            return InvResult::Again;
        }
        FillRowRecord(row.get(), r);
        ok = job.block(3);
    }
    ok = ok && job.footer();
    if (!job.finish(ok)) return ok ? InvResult::Again : InvResult::Error;
    // An info print ends before the question and the booking, and so changes no stock.
    if (info) return InvResult::Printed;
    // Answering no leaves the rows on the list, so the protocol can be printed again.
    if (!ProtocolConfirmed(mainWindow)) return InvResult::Again;
    return Booked(mainWindow, InOneTransaction(mainWindow, [&] { return BookInventurRows(mainWindow, rows, date); }));
}

InvResult PrintSeitenProtokoll(HWND mainWindow, const tagKDATE& date, const std::string& who, bool info)
{
    if (!OpenInventoryTables(mainWindow)) return InvResult::Error;
    const std::vector<PageLine> lines = ReadPageLines(mainWindow);
    if (lines.empty()) return InvResult::NoData;
    qvx::RecordPtr protocol(CreateRecord(mainWindow, Instance(), kProtocolRecord));
    qvx::RecordPtr line(dbCreateOpenRecord(mainWindow, Instance(), "*SeitIPos", ktutils::kOpenRead));
    qvx::RecordPtr sum(CreateRecord(mainWindow, Instance(), kArticleSumRecord));
    if (!protocol || !line || !sum) return InvResult::Error;
    FillProtocolRecord(protocol.get(), date, who);
    InvPrintJob job(mainWindow, info);
    if (!job.open(Text(b::sInventurProtokoll).c_str(), "Inv.prot.-Leerliste"))
        return job.noForm() ? InvResult::Again : InvResult::Error;
    job.bind(SETFIRSTHEADER, 1, line.get());
    job.bind(SETHEADER, 1, line.get());
    job.bind(SETBLOCK, 2, line.get());
    job.bind(SETBLOCK, 3, line.get());
    job.bind(SETBLOCK, 4, sum.get());
    job.bind(SETFOOTER, 5, line.get());
    job.bind(SETLASTFOOTER, 6, protocol.get());
    std::vector<PageArticle> articles;
    std::string unit;
    // Prints the sum line of the last article collected. Before the first article there is none,
    // and true lets the loop go on.
    const auto finishArticle = [&] {
        if (articles.empty()) return true;
        FillArticleSum(mainWindow, sum.get(), articles.back(), unit);
        return job.block(4);
    };
    // The header prints from the line record, so the first line has to be in it already. There is
    // one, since an empty list returned NoData above.
    FillPageLine(line.get(), lines.front());
    bool ok = job.header();
    InvProgress progress(mainWindow, b::sInvFortschrittProtokoll, lines.size());
    for (const PageLine& l : lines) {
        if (!ok) break;
        if (!progress.step(l.artNr + " - " + l.name)) {
            job.finish(false);
            return InvResult::Again;
        }
        // A new article number, ignoring case, starts a group. Lines A 3, A 4, B 5 print a heading
        // for A, two lines and the sum 7, then a heading for B, one line and the sum 5.
        if (articles.empty() || qvx::compareNoCase(articles.back().artNr, l.artNr) != 0) {
            // The previous article's sum must be printed before the new one is appended and unit
            // is overwritten, because finishArticle uses the last article and that unit.
            ok = finishArticle();
            // The decimals of the article's first line apply to its sum, stock and difference.
            articles.push_back({l.artNr, Currency(), Currency(), l.decimals, false});
            unit = l.unit;
            FillPageLine(line.get(), l);
            ok = ok && job.block(2);
        }
        FillPageLine(line.get(), l);
        ok = ok && job.block(3);
        articles.back().sum += l.quantity;
    }
    // No further line follows to close the last article, so its sum is printed here, ahead of the
    // footer.
    ok = ok && finishArticle() && job.footer();
    if (!job.finish(ok)) return ok ? InvResult::Again : InvResult::Error;
    if (info) return InvResult::Printed;
    if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, b::sInvProtOk) != IDOK) return InvResult::Again;
    return Booked(mainWindow,
                  InOneTransaction(mainWindow, [&] { return BookPageArticles(mainWindow, articles, date); }));
}

// ------------------------------------------------------------ dialog

namespace {

// One dialog serves both protocols; pageMode_ picks the print function and is fixed when the
// dialog is made.
class InvProtDialog : public CDlg {
public:
    InvProtDialog(HWND mainWindow, bool pageMode) : mainWindow_(mainWindow), pageMode_(pageMode) {}

    int OnInitDialog() override
    {
        tagKDATE today{};
        GetCurDate(&today);
        SetItemValue(b::itInvProtDatum, QVT_DATE, &today);
        // The page protocol takes no such choice, so the item is enabled only for the inventory
        // list.
        DlgItemEnable(m_hWnd, b::itInvProtAlle, !pageMode_);
        return 0;
    }
    int OnOk() override
    {
        // Only a final protocol needs a responsible person; an info print goes through OnClick and
        // runs without one.
        if (ktutils::ItemText(m_hWnd, b::itInvProtDurch).empty()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sInvProtVerantwortlich);
            return 1;
        }
        run(false);
        return 1;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != b::itInvProtInfodruck) return 0;
        run(true);
        return 1;
    }

private:
    void run(bool info)
    {
        tagKDATE date{};
        // The date goes on the paper and into the booking alike. An unreadable or invalid entry
        // becomes today.
        if (!GetItemValue(b::itInvProtDatum, QVT_DATE, &date) || !DateIsValid(&date)) GetCurDate(&date);
        const std::string who = ktutils::ItemText(m_hWnd, b::itInvProtDurch);
        const InvResult result = pageMode_ ? PrintSeitenProtokoll(mainWindow_, date, who, info)
                                           : PrintInventurProtokoll(mainWindow_, date, who,
                                                                    ktutils::IsChecked(m_hWnd, b::itInvProtAlle), info);
        if (result == InvResult::Error) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sInvDruckFehler);
        if (result == InvResult::NoData) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sInvKeineDaten);
        // After Again the dialog stays open without a message from here, with the entries kept for
        // another try.
        if (result == InvResult::Printed && !info) End(1);
    }

    HWND mainWindow_;
    bool pageMode_;
};

}  // namespace

}  // namespace bestelllib

// Returns 1 only when a final protocol was booked; leaving the dialog otherwise, or failing to
// open it, gives 0.
LONG DoInventur(HWND mainWindow, BOOL pageMode)
{
    bestelllib::InvProtDialog dialog(mainWindow, pageMode != 0);
    if (!mainWindow || !dialog.Open(mainWindow, bestelllib::inventory::Instance(), "InvProt")) return 0;
    return dialog.Run() == 1 ? 1 : 0;
}
