#include "AuftragReport/invoice_journal.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AuftragReport/journal_print.h"
#include "AuftragReport/journal_support.h"
#include "AuftragReport/queries.h"
#include "AuftragReport/report_frame.h"
#include "KtAbf/constants_transaction.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/AuftragReport.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport {

namespace k = ids::KtrWin;
namespace r = ids::AuftragReport;
using journal::Bucket;
using journal::JournalPrint;
using journal::JournalRow;
using journal::Kind;

namespace {

constexpr UINT kYesNoCancelBox = 0x23;

// A printed own-currency line as the retention table keeps it.
struct RetentionLine {
    std::string erfNr, kundenNr, kurzbez, rgEmpfNr, rgEmpfName, currency, currencyOther;
    LONG visType = 0, key = 0, page = 0;
    tagKDATE datum{};
    Currency net, tax, gross, rate, netOther, taxOther, grossOther;
};

// What a confirmed final print writes.
struct FinalMarks {
    struct Row {
        JournalRow printed;  // as read, to find rows changed meanwhile
        LONG page = 0;
    };
    std::vector<Row> rows;
    std::vector<RetentionLine> retention;
    LONG nextPage = 1;
};

void Inform(HWND mainWindow, UINT text) { DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, text); }

bool MayUse(HWND mainWindow, DWORD right) { return HasModuleRight(mainWindow, kOrderRights, right) != 0; }

// The row's own fields, the first twelve columns of either query.
void ReadRowFields(const qvx::DbRow& r, JournalRow& row)
{
    row.docId = LONG(r.integer(0));
    row.type = LONG(r.integer(1));
    row.visType = LONG(r.integer(2));
    row.erfNr = r.text(3);
    row.datum = r.date(4);
    row.kundenNr = r.text(5);
    row.kurzbez = r.text(6);
    row.rgEmpfNr = r.text(7);
    row.rgEmpfName = r.text(8);
    row.currency = LONG(r.integer(9));
    row.page = LONG(r.integer(10));
    row.printed = r.integer(11) != 0;
}

// A row of sql::kRABuchUngedruckt or sql::kRABuchZeile, its columns in the
// order of the query, into the row.
void ReadWholeRow(const qvx::DbRow& r, JournalRow& row)
{
    ReadRowFields(r, row);
    constexpr int kBuckets = journal::kBuckets, kNet = 12, kTax = kNet + kBuckets, kRate = kTax + kBuckets,
                  kKey = kRate + kBuckets;
    for (int i = 0; i < kBuckets; ++i) {
        Bucket& b = row.buckets[std::size_t(i)];
        b.net = Money(r, kNet + i);
        b.tax = Money(r, kTax + i);
        b.rate = Money(r, kRate + i);
        b.key = LONG(r.integer(kKey + i));
    }
}

// A row of sql::kRABuchUngedrucktKurz into the row; false when a bucket
// after the first two is used (its amounts are not in the query). The
// amounts of the further free buckets are zero: no line prints them.
bool ReadShortRow(const qvx::DbRow& r, JournalRow& row)
{
    ReadRowFields(r, row);
    constexpr int kKey = 12, kFirst = kKey + journal::kBuckets;
    bool complete = true;
    for (int i = 0; i < journal::kBuckets; ++i) {
        Bucket& b = row.buckets[std::size_t(i)];
        b.key = LONG(r.integer(kKey + i));
        if (i < 2) {
            b.net = Money(r, kFirst + 3 * i);
            b.tax = Money(r, kFirst + 3 * i + 1);
            b.rate = Money(r, kFirst + 3 * i + 2);
        } else if (b.key >= 0) {
            complete = false;
        } else {
            b.net = b.tax = b.rate = Currency();  // the row is reused: nothing of the one before
        }
    }
    return complete;
}

// Opening the table brings the indexes of an older company file up to
// date, the print order's among them; false when it cannot be opened.
bool OpenForReading(HWND mainWindow)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, "*RABuch", ktutils::kOpenRead)) != nullptr;
}

// Whether a row is not printed finally yet (*any) and the page stored with
// the first of them in print order; false when the table cannot be read.
bool FirstUnprinted(HWND mainWindow, bool* any, LONG* page)
{
    *any = false;
    return OpenForReading(mainWindow) && dbEachRowSQL(mainWindow, sql::kRABuchErsteSeite, {}, [&](const qvx::DbRow& r) {
               *any = true;
               *page = LONG(r.integer(0));
               return false;
           });
}

// The rows not printed finally yet, in print order, each read into `row`
// and handed to take until it answers false; false when the table cannot
// be read. The values are taken from the statement as it steps, without a
// record in between. The info print reads the amounts of the first two
// buckets with the rows and a row that uses a further one whole while the
// rows are read; a final print reads every row whole, since it compares the
// row as read with the stored one when it writes its marks.
bool EachUnprinted(HWND mainWindow, bool final, JournalRow& row, const std::function<bool(JournalRow&)>& take)
{
    if (!OpenForReading(mainWindow)) return false;
    if (final)
        return dbEachRowSQL(mainWindow, sql::kRABuchUngedruckt, {}, [&](const qvx::DbRow& r) {
            ReadWholeRow(r, row);
            return take(row);
        });
    bool read = true;
    const bool stepped = dbEachRowSQL(mainWindow, sql::kRABuchUngedrucktKurz, {}, [&](const qvx::DbRow& r) {
        if (!ReadShortRow(r, row)) {
            bool found = false;
            read = dbEachRowSQL(mainWindow, sql::kRABuchZeile, {qvx::SqlValue(std::int64_t(row.docId))},
                                [&](const qvx::DbRow& whole) {
                                    ReadWholeRow(whole, row);
                                    found = true;
                                    return false;
                                }) &&
                   found;
            if (!read) return false;
        }
        return take(row);
    });
    return stepped && read;
}

RetentionLine TakeRetention(const tagWUXRECORD* line, LONG page)
{
    RetentionLine l;
    l.erfNr = qvx::TextField(line, r::RAErfNr);
    l.visType = qvx::LongField(line, r::RAVisType);
    GetFieldValue(line, r::RADatum, &l.datum);
    l.kundenNr = qvx::TextField(line, r::RAKundenNr);
    l.kurzbez = qvx::TextField(line, r::RAKundeKurzbez);
    l.rgEmpfNr = qvx::TextField(line, r::RARgEmpfNr);
    l.rgEmpfName = qvx::TextField(line, r::RARgEmpfKurzbez);
    l.net = qvx::MoneyField(line, r::RANetto);
    l.tax = qvx::MoneyField(line, r::RASteuer);
    l.gross = qvx::MoneyField(line, r::RABrutto);
    l.key = qvx::LongField(line, r::RAUStIdx);
    l.rate = qvx::MoneyField(line, r::RAUStSatz);
    l.currency = qvx::TextField(line, r::RAWaehrung);
    l.page = page;
    return l;
}

void TakeRetentionOther(const tagWUXRECORD* line, RetentionLine* l)
{
    l->netOther = qvx::MoneyField(line, r::RANetto);
    l->taxOther = qvx::MoneyField(line, r::RASteuer);
    l->grossOther = qvx::MoneyField(line, r::RABrutto);
    l->currencyOther = qvx::TextField(line, r::RAWaehrung);
}

bool SameBuckets(const JournalRow& a, const JournalRow& b)
{
    for (std::size_t i = 0; i < a.buckets.size(); ++i) {
        const Bucket &x = a.buckets[i], &y = b.buckets[i];
        if (x.key != y.key || x.net != y.net || x.tax != y.tax || x.rate != y.rate) return false;
    }
    return true;
}

// Whether the stored row is still the one printed: unprinted, of the same
// document, number, customer and amounts.
bool Unchanged(const JournalRow& stored, const JournalRow& printed)
{
    return !stored.printed && stored.erfNr == printed.erfNr && stored.kundenNr == printed.kundenNr &&
           stored.visType == printed.visType && stored.currency == printed.currency && SameBuckets(stored, printed);
}

void StoreRetention(tagWUXRECORD* t, const RetentionLine& l)
{
    ClearRecord(t);
    SetFieldValue(t, r::EABPRAErfNr, l.erfNr.c_str());
    qvx::SetLongField(t, r::EABPRAVisType, l.visType);
    SetFieldValue(t, r::EABPRADatum, &l.datum);
    SetFieldValue(t, r::EABPRAKundenNr, l.kundenNr.c_str());
    SetFieldValue(t, r::EABPRAKundeKurzbez, l.kurzbez.c_str());
    SetFieldValue(t, r::EABPRAAbwRgEmpfNr, l.rgEmpfNr.c_str());
    SetFieldValue(t, r::EABPRAAbwRgEmpfKurzbez, l.rgEmpfName.c_str());
    qvx::SetMoneyField(t, r::EABPRANetto, l.net);
    qvx::SetMoneyField(t, r::EABPRASteuer, l.tax);
    qvx::SetMoneyField(t, r::EABPRABrutto, l.gross);
    qvx::SetLongField(t, r::EABPRAUStIdx, l.key);
    qvx::SetMoneyField(t, r::EABPRAUStSatz, l.rate);
    SetFieldValue(t, r::EABPRAWaehrung, l.currency.c_str());
    qvx::SetMoneyField(t, r::EABPRANettoKompl, l.netOther);
    qvx::SetMoneyField(t, r::EABPRASteuerKompl, l.taxOther);
    qvx::SetMoneyField(t, r::EABPRABruttoKompl, l.grossOther);
    SetFieldValue(t, r::EABPRAWaehrungKompl, l.currencyOther.c_str());
    qvx::SetLongField(t, r::EABPRASeite, l.page);
}

using ktabf::InConstantsTransaction;
using ktabf::MarkResult;

// The marks inside the open transaction.
MarkResult WriteMarks(HWND mainWindow, const FinalMarks& marks, tagWUXRECORD* constants)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*RABuch", ktutils::kOpenReadWrite));
    qvx::RecordPtr documents(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", ktutils::kOpenReadWrite));
    if (!rows || !documents) return MarkResult::Failed;
    const BOOL yes = TRUE;
    for (const FinalMarks::Row& m : marks.rows) {
        qvx::SetLongField(rows.get(), k::RADocId, m.printed.docId);
        if (!dbFind(rows.get(), k::RADocId)) return MarkResult::Changed;
        if (!Unchanged(journal::ReadJournalRow(rows.get(), Kind::Invoices), m.printed)) return MarkResult::Changed;
        SetFieldValue(rows.get(), k::RADocOptGedruckt, &yes);
        qvx::SetLongField(rows.get(), k::RASeitenNr, m.page);
        if (!dbUpdate(rows.get(), k::RADocId)) return MarkResult::Failed;
        qvx::SetLongField(documents.get(), k::ABFDocId, m.printed.docId);
        if (dbFind(documents.get(), k::ABFDocId)) {
            SetFieldValue(documents.get(), k::ABFDocOptRAGedruckt, &yes);
            if (!dbUpdate(documents.get(), k::ABFDocId)) return MarkResult::Failed;
        }
    }
    if (!marks.retention.empty()) {
        qvx::RecordPtr retention(dbCreateOpenRecord(mainWindow, Instance(), "$EABPRABuch", ktutils::kOpenReadWrite));
        if (!retention) return MarkResult::Failed;
        for (const RetentionLine& l : marks.retention) {
            StoreRetention(retention.get(), l);
            if (!dbStore(retention.get(), r::EABPRALfn)) return MarkResult::Failed;
        }
    }
    qvx::SetLongField(constants, k::FKAbfSeiteRABuch, marks.nextPage);
    return dbUpdate(constants, k::FKAbfKey) ? MarkResult::Done : MarkResult::Failed;
}

bool Confirmed(HWND mainWindow)
{
    return DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, r::sRABuchAusdruckOk) == IDOK;
}

// The first page of the run: the entered one, or the constants' when the
// user says so; 0 counts as 1. False when the user cancels.
bool ChooseFirstPage(HWND mainWindow, LONG entered, LONG stored, LONG* page)
{
    *page = entered;
    if (stored != entered) {
        const int answer = DLLMsgBox(Instance(), kYesNoCancelBox, mainWindow, r::sRABuchSeiteAbweichend,
                                     static_cast<int>(entered), static_cast<int>(stored));
        if (answer == IDCANCEL) return false;
        if (answer == IDNO) *page = stored;
    }
    if (*page == 0) *page = 1;
    return true;
}

// Prints the rows one at a time in print order, between the print's start
// and end; marks (final print only) collects what the run printed.
class RowPrinter {
public:
    RowPrinter(JournalPrint& print, bool final, bool keepRetention, FinalMarks* marks)
        : print_(print), final_(final), keepRetention_(keepRetention), marks_(marks)
    {
    }

    // False when a step failed.
    bool print(JournalRow& row)
    {
        if (rows_++ == 0) {
            storedPage_ = row.page != 0;
        } else if (!final_ && row.page != print_.page()) {
            if (row.page != 0) {
                if (!print_.newPage("", row.page)) return false;
                storedPage_ = true;
            } else if (storedPage_) {
                if (!print_.newPage("", print_.page() + 1)) return false;
                storedPage_ = false;
            }
        }
        // A final print keeps the row as read, to find it changed when the
        // marks are written; the lines print its buckets sorted.
        if (final_) marks_->rows.push_back({row, 0});
        journal::SortBuckets(row.buckets);
        std::vector<RetentionLine>& kept = marks_->retention;
        const bool ok = journal::PrintRowLines(print_, row, [&](bool other) {
            if (!keepRetention_) return;
            if (other)
                TakeRetentionOther(print_.line(), &kept.back());
            else
                kept.push_back(TakeRetention(print_.line(), print_.page()));
        });
        if (!ok) return false;
        if (final_) marks_->rows.back().page = print_.page();
        return true;
    }
    long rows() const { return rows_; }

private:
    JournalPrint& print_;
    bool final_, keepRetention_;
    FinalMarks* marks_;
    long rows_ = 0;
    // Whether the current page was started for a page stored with a row.
    bool storedPage_ = false;
};

}  // namespace

LONG NextJournalPage(HWND mainWindow)
{
    tagWUXRECORD* constants = nullptr;
    return KtGetFKAbf(mainWindow, &constants, FALSE) && constants ? qvx::LongField(constants, k::FKAbfSeiteRABuch) : 1;
}

JournalRunResult RunInvoiceJournal(HWND mainWindow, bool final, LONG enteredPage)
{
    const bool austria = final && KtGetLand(mainWindow) == ktutils::kOesterreich;
    if (austria) {
        // Opening the table creates it in the company file when missing.
        qvx::RecordPtr retention(dbCreateOpenRecord(mainWindow, Instance(), "$EABPRABuch", ktutils::kOpenReadWrite));
        if (!retention) {
            Inform(mainWindow, r::sRABuchAufbewahrung);
            return {0, true};
        }
    }
    // A final print reads its rows before its question and keeps them for
    // the marks (where they were read: a vector would move every row read
    // so far each time it grows); the info print only learns here whether
    // there are rows and the first one's page, and prints the rows as it
    // reads them into `read`, which stays until the print ends (a page begun
    // by the closing footer shows the last row's fields again).
    std::deque<JournalRow> rows;
    bool any = false;
    LONG storedFirst = 0;
    JournalRow read;
    const bool readable = final ? EachUnprinted(mainWindow, true, read,
                                                [&](JournalRow& row) {
                                                    rows.push_back(row);
                                                    return true;
                                                })
                                : FirstUnprinted(mainWindow, &any, &storedFirst);
    if (!readable) {
        Inform(mainWindow, r::sDruckFehler);
        return {0, true};
    }
    if (final && !rows.empty()) {
        any = true;
        storedFirst = rows.front().page;
    }
    LONG firstPage = enteredPage == 0 ? 1 : enteredPage;
    tagWUXRECORD* constants = nullptr;
    if (final) {
        if (!KtGetFKAbf(mainWindow, &constants, TRUE) || !constants) {
            Inform(mainWindow, r::sAbfKonstantenGesperrt);
            return {0, true};
        }
        if (!ChooseFirstPage(mainWindow, enteredPage, qvx::LongField(constants, k::FKAbfSeiteRABuch), &firstPage)) {
            KtUnlockFKAbf(mainWindow);
            return {0, true};
        }
    }
    // The constants' lock of this program is released on every path below.
    struct Unlock {
        HWND window;
        bool held;
        ~Unlock()
        {
            if (held) KtUnlockFKAbf(window);
        }
    } unlock{mainWindow, final};

    if (!any) {
        Inform(mainWindow, r::sRABuchKeineRechnungen);
        return {0, false};
    }
    std::unique_ptr<JournalPrint> print = JournalPrint::Create(mainWindow, final, -1);
    if (!print) {
        Inform(mainWindow, r::sDruckFehler);
        return {0, true};
    }
    const int opened = print->openForm(!final, Kind::Invoices);
    if (opened == 2) return {0, true};
    if (opened != 1) {
        Inform(mainWindow, r::sRABuchKeineFreigabe);
        return {0, false};
    }
    if (storedFirst != 0) firstPage = storedFirst;
    FinalMarks marks;
    RowPrinter printer(*print, final, austria, &marks);
    bool printed = print->start("", firstPage), readFailed = false;
    if (final) {
        for (auto row = rows.begin(); printed && row != rows.end(); ++row) printed = printer.print(*row);
    } else if (printed) {
        readFailed = !EachUnprinted(mainWindow, false, read,
                                    [&](JournalRow& row) { return printed = printer.print(row); });
    }
    // None left: all printed finally by another workstation since they were
    // counted.
    const bool none = printed && printer.rows() == 0;
    printed = printed && !readFailed && !none && print->end();
    const int produced = print->finish(printed);
    if (readFailed) {
        Inform(mainWindow, r::sDruckFehler);
        return {0, true};
    }
    if (none) {
        Inform(mainWindow, r::sRABuchKeineRechnungen);
        return {0, false};
    }
    if (!final || !printed || !produced) return {final ? 0 : produced, false};
    if (!Confirmed(mainWindow)) return {0, false};

    marks.nextPage = marks.rows.back().page + 1;
    const MarkResult result =
        InConstantsTransaction(mainWindow, [&](tagWUXRECORD* row) { return WriteMarks(mainWindow, marks, row); });
    if (result != MarkResult::Done) {
        Inform(mainWindow, result == MarkResult::Changed ? r::sRABuchGeaendert : r::sRABuchSpeicherFehler);
        return {0, false};
    }
    ProtoWriteString(mainWindow, qvx::LoadFormatted(Instance(), r::sRABuchDruckProtokoll, long(marks.rows.size()),
                                                    long(firstPage), long(marks.rows.back().page))
                                     .c_str());
    return {1, false};
}

bool ResetInvoiceJournal(HWND mainWindow)
{
    if (!MayUse(mainWindow, kRightJournal) || !MayUse(mainWindow, kRightPurge)) {
        Inform(mainWindow, r::sRABuchResetKeinRecht);
        return false;
    }
    if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, r::sRABuchResetFrage) != IDOK ||
        DLLMsgBox(Instance(), ktutils::kOkCancelBox | MB_DEFBUTTON2, mainWindow, r::sRABuchResetZweiteFrage) != IDOK)
        return false;
    const long count = dbGetNumberFromSQL(mainWindow, sql::kRABuchZeilen);
    const MarkResult result = InConstantsTransaction(mainWindow, [&](tagWUXRECORD* constants) {
        if (!dbCommandSQL(mainWindow, sql::kRABuchVorgaengeZuruecksetzen) ||
            !dbCommandSQL(mainWindow, sql::kRABuchZuruecksetzen))
            return MarkResult::Failed;
        qvx::SetLongField(constants, k::FKAbfSeiteRABuch, 1);
        return dbUpdate(constants, k::FKAbfKey) ? MarkResult::Done : MarkResult::Failed;
    });
    if (result != MarkResult::Done) {
        Inform(mainWindow, r::sRABuchResetFehler);
        return false;
    }
    // The constants this program holds take the new page (read again when
    // no run of this program holds them).
    tagWUXRECORD* constants = nullptr;
    if (KtGetFKAbf(mainWindow, &constants, TRUE)) KtUnlockFKAbf(mainWindow);
    ProtoWriteString(mainWindow, qvx::LoadFormatted(Instance(), r::sRABuchResetProtokoll, count).c_str());
    Inform(mainWindow, r::sRABuchResetFertig);
    return true;
}

}  // namespace auftragreport
