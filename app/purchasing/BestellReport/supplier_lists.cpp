// The supplier turnover and supplier articles lists, printed through the
// list print of the reports.
#include "BestellReport/supplier_lists.h"

#include <algorithm>
#include <vector>

#include "AuftragReport/journal_support.h"
#include "AuftragReport/report_frame.h"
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

namespace {

// Collects the data of two supplier lists and prints them as blocks of a form through ListPrint.
// The turnover list reads and sums its rows completely before printing, since the grand total must
// be known when the first header goes out. The articles list walks the supplier-article records
// during the print and opens the form at the first matching article. In both, the fields of a
// bound record must be filled before the block that shows them is printed, and finish() supplies
// the result once a print has been set up.
constexpr char kFirstSupplier[] = "K000000", kLastSupplier[] = "K999999";
// Day numbers standing in for an open date bound; 0x7FFFFFFF is the largest signed 32-bit value,
// 2147483647, far beyond the day number of a real delivery.
constexpr std::int64_t kOpenFrom = 0, kOpenTo = 0x7FFFFFFF;

// Replaces an empty bound, so the queries get a complete range and need no variant for open ends.
std::string Or(const std::string& value, const char* fallback) { return value.empty() ? fallback : value; }

// A supplier's turnover in the period.
struct Turnover {
    std::string number, name;
    // Stays zero when the supplier's account is not found.
    tagKDATE lastDelivery{};
    Currency turnover, discount;
};

// An open bound adds nothing: with just an upper date the title holds the sBis text and that date,
// and with neither bound it is empty. A date that DateToStr cannot format is left out in the same
// way.
std::string PeriodTitle(const SupplierSelection& s)
{
    std::string title;
    char text[16] = "";
    if (s.from && DateToStr(&*s.from, text)) title += Text(r::sVon) + text;
    if (s.to && DateToStr(&*s.to, text)) title += Text(r::sBis) + text;
    return title;
}

}  // namespace

// Failures and an empty result return before the form is opened, so no print job is started for
// them.
LONG PrintSupplierTurnover(HWND mainWindow, const SupplierSelection& s)
{
    std::vector<Turnover> rows;
    const bool read = dbEachRowSQL(
        mainWindow, sql::kLieferantenUmsatz,
        {s.from ? std::int64_t(DateToJulian(&*s.from)) : kOpenFrom, s.to ? std::int64_t(DateToJulian(&*s.to)) : kOpenTo,
         Or(s.supplierFrom, kFirstSupplier), Or(s.supplierTo, kLastSupplier)},
        [&](const qvx::DbRow& row) {
            const std::string number(row.text(0));
            // Rows are merged with the last entry only, so the query must deliver the rows of a
            // supplier one after the other. Upper and lower case count as equal. The amounts
            // arrive as ten-thousandths: two rows of K000001 with 1000000 and 500000 become one
            // entry of 150.00. The discount is taken from the first row of a supplier, while the
            // turnover is summed.
            if (rows.empty() || qvx::compareNoCase(rows.back().number, number) != 0)
                rows.push_back({number, "", {}, Currency(), Currency(tagCY{row.integer(2)})});
            rows.back().turnover += Currency(tagCY{row.integer(1)});
            return true;
        });
    // The read is checked before the emptiness, so a query that failed without rows is reported as
    // a failure (0) and not as nothing selected (3).
    if (!read) return 0;
    if (rows.empty()) return 3;
    qvx::RecordPtr persons(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), 5031));
    if (!persons || !line) return 0;
    Currency total;
    for (Turnover& t : rows) {
        // dbFind searches with the value in the key field, so the number has to be set first. A
        // supplier without an account keeps an empty name and date but is still printed and
        // counted in the total.
        SetFieldValue(persons.get(), k::PersKtoNummer, t.number.c_str());
        if (dbFind(persons.get(), k::PersKtoNummer)) {
            t.name = qvx::TextField(persons.get(), k::PersKtoKurzbez);
            GetFieldValue(persons.get(), k::PersKtoLetzterUmsatz, &t.lastDelivery);
        }
        total += t.turnover;
    }
    // Sort 0 keeps the order of the query. For sort 1 the highest turnover comes first and equal
    // amounts follow by number: 500 for K000003, then 200 for K000001, then 200 for K000002.
    if (s.sort == 1)
        std::stable_sort(rows.begin(), rows.end(), [](const Turnover& a, const Turnover& b) {
            if (a.turnover != b.turnover) return a.turnover.Value() > b.turnover.Value();
            return qvx::compareNoCase(a.number, b.number) < 0;
        });
    ListPrint print(mainWindow, Text(r::sLiefUmsatzTitel), "LiefUmsatzliste", s.currency);
    if (!print.open(PeriodTitle(s).c_str())) return ResultCode(print.finish());
    // The form has a separate header and block for the two orders: header 2 with block 4 by
    // turnover, header 1 with block 3 by number.
    const int header = s.sort == 1 ? 2 : 1, block = s.sort == 1 ? 4 : 3;
    print.bind(SETFIRSTHEADER, header, line.get());
    print.bind(SETHEADER, header, line.get());
    print.bind(SETBLOCK, block, line.get());
    print.bind(SETFOOTER, 6, line.get());
    print.bind(SETLASTFOOTER, 5, line.get());
    auftragreport::SetSysFieldFirma(mainWindow, print.form());
    // The same record is bound to headers, blocks and footers. The total is set once before the
    // first header and the loop leaves it alone, so it is there for the last footer too.
    qvx::SetMoneyField(line.get(), r::UmsatzLiefGesamtUmsatz, total);
    bool ok = print.header();
    for (const Turnover& t : rows) {
        // A failed header or block ends the loop and skips the footer, but finish() still runs and
        // decides the result.
        if (!ok) break;
        SetFieldValue(line.get(), r::UmsatzLiefNummer, t.number.c_str());
        SetFieldValue(line.get(), r::UmsatzLiefLiefBezeichnung, t.name.c_str());
        SetFieldValue(line.get(), r::UmsatzLiefLetzteLief, &t.lastDelivery);
        qvx::SetMoneyField(line.get(), r::UmsatzLiefUmsatz, t.turnover);
        qvx::SetMoneyField(line.get(), r::UmsatzLiefRabatt, t.discount);
        ok = print.block(block);
    }
    if (ok) print.footer();
    return ResultCode(print.finish());
}

LONG PrintSupplierArticles(HWND mainWindow, const SupplierSelection& s)
{
    // The records are opened before the query and the print, so a missing table ends the run with
    // 0 and nothing started.
    qvx::RecordPtr supplier(CreateRecord(mainWindow, Instance(), 6008));
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), 6010));
    qvx::RecordPtr persons(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*ArtLief", ktutils::kOpenRead));
    qvx::RecordPtr master(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
    if (!supplier || !line || !persons || !articles || !master) return 0;
    // The supplier numbers are gathered first, so the query is finished before the loop starts
    // searching other tables.
    std::vector<std::string> suppliers;
    if (!dbEachRowSQL(mainWindow, sql::kLieferantenMitArtikeln,
                      {Or(s.supplierFrom, kFirstSupplier), Or(s.supplierTo, kLastSupplier)},
                      [&](const qvx::DbRow& row) {
                          suppliers.emplace_back(row.text(0));
                          return true;
                      }))
        return 0;
    ListPrint print(mainWindow, Text(r::sLiefArtikelTitel), "LiefArtikelliste", s.currency);
    print.convertFrom(s.currency);
    for (const std::string& number : suppliers) {
        SetFieldValue(persons.get(), k::PersKtoNummer, number.c_str());
        // Suppliers only: accounts of the kind 'K'.
        if (number.empty() || (number[0] != 'K' && number[0] != 'k') || !dbFind(persons.get(), k::PersKtoNummer))
            continue;
        // Currency of the supplier's account, from which the purchase prices below are converted.
        const int from = int(qvx::LongField(persons.get(), k::PersKtoDefWaehrungIdx));
        bool started = false;
        // An empty article number sorts before the others, so the search lands on the first
        // article of this supplier. The walk ends at the first record with another supplier
        // number.
        SetFieldValue(articles.get(), k::ArtLiefLiefNr, number.c_str());
        SetFieldValue(articles.get(), k::ArtLiefArtNr, "");
        for (BOOL on = dbFindGreaterEq(articles.get(), k::ArtLiefLiefArt);
             on && qvx::compareNoCase(qvx::TextField(articles.get(), k::ArtLiefLiefNr), number) == 0;
             on = dbGetNext(articles.get(), k::ArtLiefLiefArt)) {
            const std::string artNr = qvx::TextField(articles.get(), k::ArtLiefArtNr);
            // Skipped articles open no form and start no supplier block, so a supplier with no
            // article in the range does not appear in the list.
            if (!auftragreport::InTextRange(artNr, s.articleFrom, s.articleTo)) continue;
            // Opened on the first matching article, once for the whole list; later suppliers
            // continue in the same print.
            if (!print.opened()) {
                if (!print.open()) break;
                print.bind(SETFIRSTHEADER, 1, nullptr);
                print.bind(SETHEADER, 1, nullptr);
                print.bind(SETBLOCK, 2, supplier.get());
                print.bind(SETBLOCK, 3, line.get());
                print.bind(SETFOOTER, 4, nullptr);
                print.bind(SETLASTFOOTER, 4, nullptr);
                if (!print.header()) break;
            }
            // The supplier block goes out once, directly ahead of the supplier's first printed
            // article. Clearing the record first keeps fields of the previous supplier from
            // showing through where the copy brings no value.
            if (!started) {
                ClearRecord(supplier.get());
                CopyRecordFields(supplier.get(), persons.get());
                if (!print.block(2)) break;
                started = true;
            }
            ClearRecord(line.get());
            CopyRecordFields(line.get(), articles.get());
            SetFieldValue(master.get(), k::ArtNr, artNr.c_str());
            // Names and unit come from the article master; without a master record the line keeps
            // what the supplier article brought. The unit has to be filled before the
            // minimum-quantity test that follows, which may blank it again.
            if (dbFind(master.get(), k::ArtNr)) {
                SetFieldValue(line.get(), k::ArtName1, qvx::TextField(master.get(), k::ArtName1).c_str());
                SetFieldValue(line.get(), k::ArtName2, qvx::TextField(master.get(), k::ArtName2).c_str());
                SetFieldValue(line.get(), k::ArtME, qvx::TextField(master.get(), k::ArtME).c_str());
            }
            // A supplier article without minimum quantity prints without unit.
            if (qvx::TextField(articles.get(), k::ArtBestellMinStr).empty()) SetFieldValue(line.get(), k::ArtME, "");
            Currency price = qvx::MoneyField(articles.get(), k::ArtLiefEKPreis);
            // A negative currency means none was chosen: the price then prints in the supplier's
            // own currency. With from 1 and a chosen currency 2 it is converted; with 2 and 2 it
            // is left as it is.
            if (s.currency >= 0 && from != s.currency) price.DoConvert(from, s.currency);
            qvx::SetMoneyField(line.get(), r::LiefArtEKPreis, price);
            if (!print.block(3)) break;
        }
    }
    // Without a matching article the form was never opened and there is no page to close; finish()
    // is still called for the result.
    if (print.opened()) print.footer();
    return ResultCode(print.finish());
}

}  // namespace bestellreport
