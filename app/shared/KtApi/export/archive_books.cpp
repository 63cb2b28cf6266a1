/*
 * Exports one of four archive books to a CSV file and keeps the file name chosen for it. The
 * static table from ArchiveBooks ties a book to its record, queries, texts and dialog items, so
 * the functions here work from an ArchiveBook and need no case for a single book. ExportEABPBook
 * queries the range, counts the rows, opens the export with the columns from ArchiveColumns and
 * lets writeRows fill it; the export handle is then closed by ExportExit or dropped by
 * ExportAbort. ArchiveFile and RememberArchiveFile share one registry key, value name and scope.
 */
#include "KtApi/export/archive_books.h"

#include "KtApi/export/progress_window.h"
#include "KtApi/export/queries.h"
#include "KtApi/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/export_file.h"
#include "ids/KtApi.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/record.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktapi {

namespace a = ids::KtApi;

namespace {

// Returns 0, the failure result of ExportEABPBook, so that a caller can show the message and leave
// in one statement.
int failed(HWND owner)
{
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sExpFehler);
    return 0;
}

// Writes the rows the query holds; 0 when a row could not be written.
int writeRows(HWND mainWindow, tagWUXRECORD* rows, const ArchiveBook& book, long count, HEXPORT out)
{
    ExportProgress progress(mainWindow, Text(book.title), count);
    if (!progress) return 0;
    long done = 0;
    // Starts again at the first row, because the caller has stepped to the last one for the count.
    for (BOOL row = dbStepFirst(rows); row; row = dbStepNext(rows)) {
        if (!ExportWrite(out, rows)) return 0;
        if (!progress.step(++done)) break;  // cancelled: what is written so far is the export
    }
    return 1;
}

}  // namespace

const std::array<ArchiveBook, 4>& ArchiveBooks()
{
    // The fifth value decides how the dialog reads the range: false for pages, true for periods.
    // It has to match the column that the row query compares.
    static const std::array<ArchiveBook, 4> books{{
        {"$EABPWEBuch", a::EABPWELfn, &sql::kWEBuchAnzahl, &sql::kWEBuchZeilen, false, "WEBuch", "WEBuch.txt",
         a::sExpTitelWEBuch, a::sExpKeineWE, a::sExpDateiWEBuch, a::itExpWEBuch, a::itExpWEVon, a::itExpWEBis,
         a::itExpWEDatei},
        {"$EABPRABuch", a::EABPRALfn, &sql::kRABuchAnzahl, &sql::kRABuchZeilen, false, "RABuch", "RABuch.txt",
         a::sExpTitelRABuch, a::sExpKeineRA, a::sExpDateiRABuch, a::itExpRABuch, a::itExpRAVon, a::itExpRABis,
         a::itExpRADatei},
        {"$EABPBuchJournal", a::EABPBJLfn, &sql::kJournalAnzahl, &sql::kJournalZeilen, true, "BuchJournal",
         "BuchJour.txt", a::sExpTitelJournal, a::sExpKeinJournal, a::sExpDateiJournal, a::itExpJournal,
         a::itExpJournalVon, a::itExpJournalBis, a::itExpJournalDatei},
        {"$EABPKtoBlatt", a::EABPKBLfn, &sql::kKtoBlattAnzahl, &sql::kKtoBlattZeilen, true, "KontenBl",
         "KtoBlatt.txt", a::sExpTitelKtoBlatt, a::sExpKeineKtoBlatt, a::sExpDateiKtoBlatt, a::itExpKtoBlatt,
         a::itExpKtoBlattVon, a::itExpKtoBlattBis, a::itExpKtoBlattDatei},
    }};
    return books;
}

// The order follows the record definition, so a field added there also appears in the file.
// Without a definition the list is empty.
std::vector<WORD> ArchiveColumns(HWND mainWindow, const ArchiveBook& book)
{
    std::vector<WORD> columns;
    qvx::RecordPtr record(CreateRecord(mainWindow, Instance(), book.record));
    const qvx::RecordDef* def = qvx::RecordGetDef(record.get());
    if (!def) return columns;
    for (const auto& f : def->fields())
        if (f.id != book.key) columns.push_back(f.id);
    return columns;
}

long ArchiveRowCount(HWND mainWindow, const ArchiveBook& book)
{
    std::int64_t rows = 0;
    return dbGetNumberFromSQLEx(mainWindow, *book.count, {}, &rows) ? static_cast<long>(rows) : 0;
}

int ExportEABPBook(HWND mainWindow, HWND owner, const ArchiveBook& book, long from, long to, const std::string& file)
{
    // Opening for writing makes sure of the table in a company whose books
    // were never printed; the rows are only read.
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, Instance(), book.record, ktutils::kOpenReadWrite));
    // The bounds fill the two placeholders in this order and are both inclusive. From 5 to 3
    // matches no row and ends in the book's own message below.
    if (!rows || !dbOpenQuerySQL(rows.get(), ktutils::kOpenRead, *book.rows,
                                 {std::int64_t(from), std::int64_t(to)}))
        return failed(owner);
    // The step to the last row comes before the count, which sizes the progress window.
    dbStepLast(rows.get());
    const long count = dbGetRecordCount(rows.get());
    if (count <= 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, book.nothing);
        return 0;
    }
    std::vector<WORD> columns = ArchiveColumns(mainWindow, book);
    // The list is passed without a length, so a 0 has to end it.
    columns.push_back(0);
    HEXPORT out = ExportInit(mainWindow, file.c_str(), rows.get(), EXPORT_CSV, EXPORT_WRITE, columns.data(), 0);
    if (!out) return failed(owner);
    if (!writeRows(mainWindow, rows.get(), book, count, out)) {
        ExportAbort(out);
        return failed(owner);
    }
    // A file that cannot be written is told by the export file itself.
    return ExportExit(out) ? 1 : 0;
}

std::string ArchiveFile(HWND mainWindow, const ArchiveBook& book)
{
    char file[260] = "";
    // An empty remembered value counts as none and leads to the default file.
    if (RegistryGetValue(mainWindow, kArchiveRegistryKey, book.registryValue, file, QVT_TEXT, ktutils::kProfileScope,
                         sizeof file) &&
        *file)
        return file;
    char data[260] = "";
    GetDataPath(mainWindow, data, sizeof data);
    return std::string(data) + "/" + book.defaultFile;
}

void RememberArchiveFile(HWND mainWindow, const ArchiveBook& book, const std::string& file)
{
    RegistrySetValue(mainWindow, kArchiveRegistryKey, book.registryValue, file.c_str(), QVT_TEXT,
                     ktutils::kProfileScope);
}

}  // namespace ktapi
