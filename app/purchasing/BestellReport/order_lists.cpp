// The ordered stock and the open purchase orders: the orders read in the
// sort's order, their positions valued in the chosen currency, printed
// through the list print of the reports.
#include "BestellReport/order_lists.h"

#include <optional>
#include <vector>

#include "AuftragReport/journal_support.h"
#include "AuftragReport/report_frame.h"
#include "BestellLib/purchase_records.h"
#include "BestellReport/queries.h"
#include "BestellReport/report_support.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/BestellReport.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestellreport {

namespace k = ids::KtrWin;
namespace r = ids::BestellReport;
using auftragreport::ListPrint;
using auftragreport::Result;

// Prints purchase orders with their ordered and outstanding values, either position by position or
// as one line per order. The Print functions create the records, step through a sorted query and
// open the form only when the first line qualifies. Position values are first brought into the
// print currency and freed of contained tax, then split into the outstanding part and added up.
// Group sums go to the total record and list sums to the carry record, which the page headers and
// footers share. A record must therefore be filled before the block bound to it is printed.
Currency PositionValue(const tagWUXRECORD* document, const tagWUXRECORD* position, int currency)
{
    Currency value = qvx::MoneyField(position, k::BestPosGPreis);
    const int from = int(qvx::LongField(document, k::BestDocWaehrungIdx));
    // A negative currency means no conversion: the value stays in the document's currency.
    if (currency >= 0 && from != currency) value.DoConvert(from, currency);
    // The option counts as set when its field is not null. The tax is taken from the amount after
    // conversion, so both are in the same currency.
    if (!FieldValueIsNull(document, k::BestDocOptInclusive))
        value -= value.GetPercent(qvx::MoneyField(position, k::BestPosUStSatz), 0);
    return value;
}

// A quantity of zero gives zero and avoids the division. Multiplying first keeps a rounded
// quotient from being multiplied up. For a value of 100.00 with 3 of 8 outstanding, 300 / 8 gives
// 37.50; with 1 of 3 outstanding the result is rounded to 33.33.
Currency OutstandingValue(const Currency& value, const Currency& outstanding, const Currency& quantity)
{
    if (quantity.Value() == 0) return Currency();
    Currency part = value;
    part *= outstanding;
    part /= quantity;
    part.Round(2, 0, 1);
    return part;
}

namespace {

constexpr LONG kOrder = bestelllib::doc_kind::kBestellung;

const qvx::SqlQuery& OrdersBySort(int sort)
{
    // Sort 0 and unlisted values give the order by number. Sort 3 has no query here, because
    // PrintOrderedStock sends it to OrderedStockByArticle, which reads positions instead of
    // orders.
    return sort == 1   ? sql::kBestellungenNachLieferant
           : sort == 2 ? sql::kBestellungenNachTermin
                       : sql::kBestellungenNachNummer;
}

UINT SortTitle(int sort)
{
    return sort == 1   ? r::sSortLieferant
           : sort == 2 ? r::sSortLiefertermin
           : sort == 3 ? r::sSortArtikelnummer
                       : r::sSortErfassungsnummer;
}

// A position of the ordered stock: something outstanding, and a normal
// position of an article in range or a manual one while no article range
// is given.
bool QualifyingPosition(const tagWUXRECORD* p, const OrderListSelection& s)
{
    // Just an outstanding quantity of exactly zero is left out; a negative one qualifies and
    // lowers the sums. PrintOpenOrders differs, as it counts positive quantities alone.
    if (qvx::MoneyField(p, k::BestPosAusstand).Value() == 0) return false;
    const LONG type = qvx::LongField(p, k::BestPosType);
    if (type == bestelllib::pos_type::kNormal)
        return auftragreport::InTextRange(qvx::TextField(p, k::BestPosArtNr), s.articleFrom, s.articleTo);
    return type == bestelllib::pos_type::kManuell && s.articleFrom.empty() && s.articleTo.empty();
}

// Serves both the line and the total record, so both need these fields. In the list by article it
// runs for each printed position, since neighbouring positions can belong to different orders.
void CopyOrderFields(tagWUXRECORD* target, const tagWUXRECORD* d)
{
    SetFieldValue(target, r::BBestandErfNr, qvx::TextField(d, k::BestDocErfNr).c_str());
    SetFieldValue(target, r::BBestandLiefNr, qvx::TextField(d, k::BestDocLiefNr).c_str());
    SetFieldValue(target, r::BBestandKurzBez, qvx::TextField(d, k::BestDocKurzbez).c_str());
    for (auto [to, from] :
         {std::pair{r::BBestandDatum, k::BestDocDatum}, std::pair{r::BBestandLiefDatum, k::BestDocLiefDatum}}) {
        // Starts empty for each field, so a read that fills nothing cannot carry over the date of
        // the previous field.
        tagKDATE date{};
        GetFieldValue(d, from, &date);
        SetFieldValue(target, to, &date);
    }
    qvx::SetLongField(target, r::BBestandLiefKW, qvx::LongField(d, k::BestDocLiefKW));
}

// The values of a position line; adds them to the sums.
void FillPositionLine(tagWUXRECORD* line, const tagWUXRECORD* d, const tagWUXRECORD* p, int currency, Currency sums[4])
{
    SetFieldValue(line, r::BBestandArtNr, qvx::TextField(p, k::BestPosArtNr).c_str());
    SetFieldValue(line, r::BBestandBestNr, qvx::TextField(p, k::BestPosBestNr).c_str());
    SetFieldValue(line, r::BBestandArtBez, qvx::TextField(p, k::BestPosName1).c_str());
    LONG decimals = qvx::LongField(p, k::BestPosNKS);
    // Decimal places outside 0 to 4 are treated as 0, so a bad value in the position cannot reach
    // the number formatting.
    if (decimals < 0 || decimals > 4) decimals = 0;
    const Currency value = PositionValue(d, p, currency);
    const Currency quantity = qvx::MoneyField(p, k::BestPosMenge), outstanding = qvx::MoneyField(p, k::BestPosAusstand);
    const Currency rest = OutstandingValue(value, outstanding, quantity);
    SetFieldValue(line, r::BBestandBestMenge, quantity.ToStr(int(decimals), 0).c_str());
    SetFieldValue(line, r::BBestandAusstandMenge, outstanding.ToStr(int(decimals), 0).c_str());
    qvx::SetMoneyField(line, r::BBestandBestWert, value);
    qvx::SetMoneyField(line, r::BBestandAusstandWert, rest);
    // Slots 0 and 1 are the sums of the current order or article and are reset by the caller;
    // slots 2 and 3 run through the whole list. After two orders worth 100 and 50, slot 0 holds 50
    // and slot 2 holds 150.
    sums[0] += value;
    sums[1] += rest;
    sums[2] += value;
    sums[3] += rest;
    qvx::SetMoneyField(line, r::BBestandSumBestWert, sums[0]);
    qvx::SetMoneyField(line, r::BBestandSumAusstandWert, sums[1]);
}

// Callers run it before printing the line just added, so the sums in the carry record already
// include that line when its block is printed.
void WriteCarry(tagWUXRECORD* carry, const Currency sums[4])
{
    qvx::SetMoneyField(carry, r::BBZwSumBest, sums[0]);
    qvx::SetMoneyField(carry, r::BBZwSumBestAusstand, sums[1]);
    qvx::SetMoneyField(carry, r::BBZwSum, sums[2]);
    qvx::SetMoneyField(carry, r::BBZwSumAusstand, sums[3]);
}

struct ListRecords {
    qvx::RecordPtr line, total, carry, documents, positions;
    bool ok() const { return line && total && carry && documents && positions; }
};

ListRecords MakeRecords(HWND mainWindow)
{
    // The initialisers follow the member order line, total, carry, documents, positions. The
    // members share one type, so a swapped pair would still compile and bind the wrong record to
    // the blocks.
    return {qvx::RecordPtr(CreateRecord(mainWindow, Instance(), 5023)),
            qvx::RecordPtr(CreateRecord(mainWindow, Instance(), 6014)),
            qvx::RecordPtr(CreateRecord(mainWindow, Instance(), 5022)),
            bestelllib::OpenDocuments(mainWindow, ktutils::kOpenRead),
            bestelllib::OpenPositions(mainWindow, ktutils::kOpenRead)};
}

// Prints a heading, the positions and a total for each order. Form and heading wait for the first
// qualifying position, so an order without one leaves no trace, and an empty selection reaches
// finish() with the form unopened.
Result OrderedStockByOrder(HWND mainWindow, const OrderListSelection& s, ListRecords& rec)
{
    ListPrint print(mainWindow, Text(r::sBestellbestandTitel), "Bestellbestand", s.currency);
    // PositionValue has already converted the amounts, so the print gets the print currency as
    // their source and does not convert them a second time.
    print.convertFrom(s.currency);
    tagWUXRECORD* d = rec.documents.get();
    if (!dbOpenQuerySQL(d, ktutils::kOpenRead, OrdersBySort(s.sort), {kOrder})) return Result::kFailed;
    Currency sums[4];
    for (BOOL on = dbStepFirst(d); on; on = dbStepNext(d)) {
        if (!auftragreport::InTextRange(qvx::TextField(d, k::BestDocLiefNr), s.supplierFrom, s.supplierTo)) continue;
        const LONG id = qvx::LongField(d, k::BestDocID);
        bool started = false;
        sums[0] = sums[1] = Currency();
        // The callback returns true for a position it passes over and false when the form cannot
        // be opened or a section cannot be printed.
        bestelllib::VisitPositionsSorted(rec.positions.get(), id, [&](tagWUXRECORD* p) {
            if (!QualifyingPosition(p, s)) return true;
            // The bindings are made once, after opening and before the header. Blocks 5, 6, 9 and
            // 11 are the order heading, the position, the order total and the list total.
            if (!print.opened()) {
                if (!print.open(Text(SortTitle(s.sort)).c_str())) return false;
                print.bind(SETFIRSTHEADER, 1, nullptr);
                print.bind(SETHEADER, 2, rec.carry.get());
                print.bind(SETBLOCK, 5, rec.line.get());
                print.bind(SETBLOCK, 6, rec.line.get());
                print.bind(SETBLOCK, 9, rec.total.get());
                print.bind(SETBLOCK, 11, rec.carry.get());
                print.bind(SETFOOTER, 12, rec.carry.get());
                print.bind(SETLASTFOOTER, 12, rec.carry.get());
                if (!print.header()) return false;
            }
            if (!started) {
                CopyOrderFields(rec.line.get(), d);
                if (!print.block(5)) return false;
                started = true;
            }
            FillPositionLine(rec.line.get(), d, p, s.currency, sums);
            WriteCarry(rec.carry.get(), sums);
            return print.block(6);
        });
        if (!started) continue;
        CopyOrderFields(rec.total.get(), d);
        qvx::SetMoneyField(rec.total.get(), r::BBestandSumBestWert, sums[0]);
        qvx::SetMoneyField(rec.total.get(), r::BBestandSumAusstandWert, sums[1]);
        if (!print.block(9)) break;
    }
    // The carry record still holds the sums written for the last position, so block 11 prints the
    // list totals without another WriteCarry.
    if (print.opened() && print.block(11)) print.footer();
    return print.finish();
}

// Reads the positions sorted by article and looks up the order of each one. A change of article
// number closes the running group with its total and opens the next.
Result OrderedStockByArticle(HWND mainWindow, const OrderListSelection& s, ListRecords& rec)
{
    ListPrint print(mainWindow, Text(r::sBestellbestandTitel), "Bestellbestand", s.currency);
    print.convertFrom(s.currency);
    tagWUXRECORD* p = rec.positions.get();
    tagWUXRECORD* d = rec.documents.get();
    if (!dbOpenQuerySQL(p, ktutils::kOpenRead, sql::kBestellpositionenNachArtikel)) return Result::kFailed;
    Currency sums[4];
    // An unset value means that no group has begun, which an empty string could not express, as a
    // position may have an empty article number.
    std::optional<std::string> article;
    // Returns true without printing while no group is open. It has to run before the sums are
    // cleared and before the total record gets the next article, as it prints both.
    const auto closeArticle = [&] {
        if (!article) return true;
        qvx::SetMoneyField(rec.total.get(), r::BBestandSumBestWert, sums[0]);
        qvx::SetMoneyField(rec.total.get(), r::BBestandSumAusstandWert, sums[1]);
        return print.block(10);
    };
    for (BOOL on = dbStepFirst(p); on; on = dbStepNext(p)) {
        if (!QualifyingPosition(p, s)) continue;
        if (!bestelllib::FindDocument(d, qvx::LongField(p, k::BestPosDocId))) break;
        // The position query is given no document kind, so positions of other documents are
        // dropped here. The check comes before the form is opened, so a list of nothing but such
        // positions never opens it.
        if (qvx::LongField(d, k::BestDocType) != kOrder ||
            !auftragreport::InTextRange(qvx::TextField(d, k::BestDocLiefNr), s.supplierFrom, s.supplierTo))
            continue;
        if (!print.opened()) {
            if (!print.open(Text(SortTitle(3)).c_str())) break;
            print.bind(SETFIRSTHEADER, 3, nullptr);
            print.bind(SETHEADER, 4, rec.carry.get());
            print.bind(SETBLOCK, 7, rec.line.get());
            print.bind(SETBLOCK, 8, rec.line.get());
            print.bind(SETBLOCK, 10, rec.total.get());
            print.bind(SETBLOCK, 11, rec.carry.get());
            print.bind(SETFOOTER, 12, rec.carry.get());
            print.bind(SETLASTFOOTER, 12, rec.carry.get());
            if (!print.header()) break;
        }
        const std::string artNr = qvx::TextField(p, k::BestPosArtNr);
        // Case is ignored: "ab1" followed by "AB1" stays one group under the spelling read first.
        if (!article || qvx::compareNoCase(*article, artNr) != 0) {
            // With positions of 10 and 20 for one article, the change to the next prints 30 first,
            // and only then do the sums restart at zero.
            if (!closeArticle()) break;
            article = artNr;
            sums[0] = sums[1] = Currency();
            SetFieldValue(rec.line.get(), r::BBestandArtNr, artNr.c_str());
            SetFieldValue(rec.line.get(), r::BBestandBestNr, qvx::TextField(p, k::BestPosBestNr).c_str());
            SetFieldValue(rec.line.get(), r::BBestandArtBez, qvx::TextField(p, k::BestPosName1).c_str());
            SetFieldValue(rec.total.get(), r::BBestandArtNr, artNr.c_str());
            SetFieldValue(rec.total.get(), r::BBestandArtBez, qvx::TextField(p, k::BestPosName1).c_str());
            if (!print.block(7)) break;
        }
        CopyOrderFields(rec.line.get(), d);
        FillPositionLine(rec.line.get(), d, p, s.currency, sums);
        WriteCarry(rec.carry.get(), sums);
        if (!print.block(8)) break;
    }
    // The last article has no successor to trigger its total, so it is closed here, ahead of the
    // list total.
    if (print.opened() && closeArticle() && print.block(11)) print.footer();
    return print.finish();
}

}  // namespace

LONG PrintOrderedStock(HWND mainWindow, const OrderListSelection& s)
{
    ListRecords rec = MakeRecords(mainWindow);
    if (!rec.ok()) return 0;
    return ResultCode(s.sort == 3 ? OrderedStockByArticle(mainWindow, s, rec)
                                  : OrderedStockByOrder(mainWindow, s, rec));
}

// Prints one line per undelivered order, with the value of its positions and the outstanding part.
// Sorted by supplier, it adds a total after each supplier.
LONG PrintOpenOrders(HWND mainWindow, const OrderListSelection& s)
{
    ListRecords rec = MakeRecords(mainWindow);
    if (!rec.ok()) return 0;
    ListPrint print(mainWindow, Text(r::sOffeneBestellungenTitel), "Offene Bestellungen", s.currency);
    print.convertFrom(s.currency);
    tagWUXRECORD* d = rec.documents.get();
    if (!dbOpenQuerySQL(d, ktutils::kOpenRead, OrdersBySort(s.sort), {kOrder})) return 0;
    // A lower supplier alone names exactly that supplier.
    const std::string to = s.supplierTo.empty() ? s.supplierFrom : s.supplierTo;
    const bool byDate = s.sort == 2, bySupplier = s.sort == 1;
    // Only slots 2 and 3 of grand are added to; slots 0 and 1 stay zero and exist because
    // WriteCarry expects four sums.
    Currency grand[4], supplier[2];
    std::optional<std::string> currentSupplier;
    // Prints nothing unless the list is sorted by supplier. The sums are cleared after they have
    // been copied to the total record, so the caller need not reset them.
    const auto closeSupplier = [&] {
        if (!bySupplier || !currentSupplier) return true;
        qvx::SetMoneyField(rec.total.get(), r::BBestandSumBestWert, supplier[0]);
        qvx::SetMoneyField(rec.total.get(), r::BBestandSumAusstandWert, supplier[1]);
        supplier[0] = supplier[1] = Currency();
        return print.block(7);
    };
    for (BOOL on = dbStepFirst(d); on; on = dbStepNext(d)) {
        const std::string liefNr = qvx::TextField(d, k::BestDocLiefNr);
        // A delivered option that is not null marks the order as delivered and excludes it,
        // whatever its positions say.
        if (!FieldValueIsNull(d, k::BestDocOptGeliefert) || !auftragreport::InTextRange(liefNr, s.supplierFrom, to))
            continue;
        Currency order, rest;
        bestelllib::VisitPositionsSorted(rec.positions.get(), qvx::LongField(d, k::BestDocID), [&](tagWUXRECORD* p) {
            const LONG type = qvx::LongField(p, k::BestPosType);
            if (type != bestelllib::pos_type::kNormal && type != bestelllib::pos_type::kManuell) return true;
            const Currency value = PositionValue(d, p, s.currency);
            // Fully delivered positions count towards the order value but not the rest. A position
            // worth 100 with 4 of 10 outstanding and a delivered one worth 50 give an order value
            // of 150 and a rest of 40.
            order += value;
            const Currency outstanding = qvx::MoneyField(p, k::BestPosAusstand);
            if (outstanding.Value() > 0)
                rest += OutstandingValue(value, outstanding, qvx::MoneyField(p, k::BestPosMenge));
            return true;
        });
        // An order without a positive rest is skipped before the form is opened and before the
        // sums change.
        if (rest.Value() <= 0) continue;
        if (!print.opened()) {
            if (!print.open(Text(SortTitle(s.sort)).c_str())) break;
            // The list by delivery date uses header and line sections of its own (4, 5 and 6
            // instead of 1, 2 and 3); the total blocks and the footer are shared. The block number
            // printed below must follow the same choice.
            print.bind(SETFIRSTHEADER, byDate ? 4 : 1, nullptr);
            print.bind(SETHEADER, byDate ? 5 : 2, rec.carry.get());
            print.bind(SETBLOCK, byDate ? 6 : 3, rec.line.get());
            print.bind(SETBLOCK, 7, rec.total.get());
            print.bind(SETBLOCK, 8, rec.carry.get());
            print.bind(SETFOOTER, 9, rec.carry.get());
            print.bind(SETLASTFOOTER, 9, rec.carry.get());
            if (!print.header()) break;
        }
        // The previous supplier is closed before this order is added, otherwise its total would
        // include the first order of the next one.
        if (bySupplier && currentSupplier && qvx::compareNoCase(*currentSupplier, liefNr) != 0 && !closeSupplier())
            break;
        currentSupplier = liefNr;
        CopyOrderFields(rec.line.get(), d);
        qvx::SetMoneyField(rec.line.get(), r::BBestandSumBestWert, order);
        qvx::SetMoneyField(rec.line.get(), r::BBestandSumAusstandWert, rest);
        supplier[0] += order;
        supplier[1] += rest;
        grand[2] += order;
        grand[3] += rest;
        WriteCarry(rec.carry.get(), grand);
        if (!print.block(byDate ? 6 : 3)) break;
    }
    if (print.opened() && closeSupplier() && print.block(8)) print.footer();
    return ResultCode(print.finish());
}

}  // namespace bestellreport
