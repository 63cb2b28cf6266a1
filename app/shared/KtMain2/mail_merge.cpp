// The selections of the mail merge and the merge data file.
#include "KtMain2/mail_merge.h"

#include <cstdio>
#include <utility>

#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/queries.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/export_file.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// The file name within the merge folder, used by MergeData::begin when no path is set yet.
constexpr char kDataFileName[] = "Seriendaten.csv";
// The query record of the buyers: the person fields of the data file, the
// selection code, the article and the first purchase date.
constexpr int kBuyerRecord = 6002;

// The columns of a field list as ExportInit takes them (zero-terminated).
std::vector<WORD> columnList(const std::vector<WORD>& fields)
{
    // The terminator goes on a copy, because the field lists are shared statics that other code
    // loops over without expecting a zero at the end.
    std::vector<WORD> columns = fields;
    columns.push_back(0);
    return columns;
}

// The same columns in the same order as MergePersonFields, but with the ids of the buyer query
// record. ReadMergeRows reads person files with MergePersonFields, so a change to one list must be
// made in the other too.
const std::vector<WORD>& buyerFields()
{
    static const std::vector<WORD> fields = {
        m::PersKtoNummer,      m::PersKtoAnrede,     m::PersKtoZuHaenden,
        m::PersKtoName1,       m::PersKtoName2,      m::PersKtoStrasse,
        m::PersKtoLandPlz,     m::PersKtoOrt,        m::PersKtoHausStrasse,
        m::PersKtoHausLandPlz, m::PersKtoHausOrt,    m::PersKtoAnsprech,
        m::PersKtoTelefon,     m::PersKtoTelefax};
    return fields;
}

const std::vector<WORD>& articleFields()
{
    // The ids with + 1 and + 2 address the fields that follow directly on the named one, so this
    // list relies on those ids being consecutive.
    static const std::vector<WORD> fields = {
        k::ArtNr,         k::ArtName1,        k::ArtName2,        k::ArtME,          k::ArtEkQuer,
        k::ArtVkPreis,    k::ArtVkPreis + 1,  k::ArtVkPreis + 2,  k::ArtVkRabatt,    k::ArtVkRabatt + 1,
        k::ArtVkRabatt + 2, k::ArtAltME,      k::ArtAltFaktor,    k::ArtAltArtNr,    k::ArtGPreis,
        k::ArtGPreis + 1, k::ArtGPreis + 2,   k::ArtGPME};
    return fields;
}

// Writes the rows that `next` moves the record to and `take` accepts into
// a new file that then replaces the data file; when none is taken the data
// file stays as it was. The number of rows written, -1 when the file could
// not be written.
template <typename Next, typename Take>
int exportRows(HWND mainWindow, const std::string& path, tagWUXRECORD* record, const std::vector<WORD>& fields,
               Next next, Take take)
{
    // The scratch file lies beside the data file, so the final rename stays within one folder and
    // a failed export never touches the old data.
    const std::string scratch = path + ".neu";
    const std::vector<WORD> columns = columnList(fields);
    HEXPORT out = ExportInit(mainWindow, scratch.c_str(), record, EXPORT_CSV, EXPORT_WRITE, columns.data(), 0);
    if (!out) return -1;
    int rows = 0;
    bool ok = true;
    // next(true) moves to the first row and next(false) to the following one. A rejected row goes
    // straight on to the next step without being written or counted, so three rows with one
    // rejected give 2.
    for (bool more = next(true); more && ok; more = next(false)) {
        if (!take(record)) continue;
        ok = ExportWrite(out, record);
        // A failed write is counted as well, but ok is then false and the count is not returned.
        ++rows;
    }
    // ExportExit stands on the left so that it runs even after a failed write; with the operands
    // swapped, && would skip it and leave the export open.
    ok = ExportExit(out) && ok;
    if (ok && rows > 0 && std::rename(scratch.c_str(), path.c_str()) == 0) return rows;
    // Reached when writing failed, no row was taken or the rename failed; the scratch file is
    // removed in each case. Only the case without rows gives 0, the others give -1.
    std::remove(scratch.c_str());
    return ok && rows == 0 ? 0 : -1;
}

// A sort value without a case of its own falls back to the query by article.
const qvx::SqlQuery& buyerQuery(int sort)
{
    switch (sort) {
    case kMergeSortLandPlz: return sql::kKaeuferNachLandPlz;
    case kMergeSortSelection: return sql::kKaeuferNachSelMerkmal;
    case kMergeSortShortName: return sql::kKaeuferNachKurzbez;
    case kMergeSortPurchaseDate: return sql::kKaeuferNachKaufdatum;
    default: return sql::kKaeuferNachArtikel;
    }
}

const qvx::SqlQuery& articleQuery(int sort)
{
    switch (sort) {
    case kArticleSortName: return sql::kEtikettenNachName;
    case kArticleSortGroup: return sql::kEtikettenNachGruppe;
    default: return sql::kEtikettenNachNummer;
    }
}

// Gives a database key instead of a query, because persons other than buyers are read by stepping
// through the table in key order. Unlisted sort values give the order by number.
WORD personKey(int sort)
{
    switch (sort) {
    case kMergeSortLandPlz: return k::PersKtoLandPlzNummer;
    case kMergeSortSelection: return k::PersKtoSelekionsmerkNummer;
    case kMergeSortShortName: return k::PersKtoKurzbe;
    case kMergeSortRepresentative: return k::PersKtoVertreterNummer;
    default: return k::PersKtoNummer;
    }
}

// The bound values of a text range: each bound twice (empty test, bound).
void bindRange(std::vector<qvx::SqlValue>& params, const MergeRange& range)
{
    // Adds four values in the order from, from, to, to, which the placeholders of the query must
    // follow. A range from "100" to "200" adds "100", "100", "200", "200".
    for (const std::string* bound : {&range.from, &range.to}) {
        params.emplace_back(*bound);
        params.emplace_back(*bound);
    }
}

// The same doubled order as bindRange, for dates.
void bindDates(std::vector<qvx::SqlValue>& params, const tagKDATE& from, const tagKDATE& to)
{
    for (const tagKDATE* bound : {&from, &to}) {
        params.emplace_back(*bound);
        params.emplace_back(*bound);
    }
}

}  // namespace

const std::vector<WORD>& MergePersonFields()
{
    static const std::vector<WORD> fields = {
        k::PersKtoNummer,      k::PersKtoAnrede,     k::PersKtoZuHaenden, k::PersKtoName1, k::PersKtoName2,
        k::PersKtoStrasse,     k::PersKtoLandPlz,    k::PersKtoOrt,       k::PersKtoHausStrasse,
        k::PersKtoHausLandPlz, k::PersKtoHausOrt,    k::PersKtoAnsprech,  k::PersKtoTelefon,
        k::PersKtoTelefax};
    return fields;
}

const std::vector<WORD>& MergeArticleFields() { return articleFields(); }

// The mark is read differently by account kind: on an address it means a prospect, on an employee
// a representative. Marked accounts still belong to the wider kinds kAddresses and kEmployees.
// Buyers give false because writePersons selects them by query and does not ask here.
bool PersonBelongsToKind(MergeKind kind, char accountKind, bool marked)
{
    switch (kind) {
    case MergeKind::kCustomers: return accountKind == kKindCustomer;
    case MergeKind::kSuppliers: return accountKind == kKindSupplier;
    case MergeKind::kAddresses: return accountKind == kKindAddress;
    case MergeKind::kProspects: return accountKind == kKindAddress && marked;
    case MergeKind::kEmployees: return accountKind == kKindEmployee;
    case MergeKind::kRepresentatives: return accountKind == kKindEmployee && marked;
    case MergeKind::kBuyers: return false;
    }
    return false;
}

// An empty bound is open and both bounds are inclusive. The comparison is left to
// CompareFieldValue, so it follows that function's order for the field and not a plain string
// comparison.
bool FieldInMergeRange(const tagWUXRECORD* record, WORD field, const MergeRange& range)
{
    if (!range.from.empty() && CompareFieldValue(record, field, range.from.c_str()) < 0) return false;
    return range.to.empty() || CompareFieldValue(record, field, range.to.c_str()) <= 0;
}

// Every write method calls this first. The path is set once and kept, so later exports go to the
// same file.
bool MergeData::begin()
{
    if (!folder_.ok()) return false;
    if (path_.empty()) path_ = folder_.file(kDataFileName);
    return true;
}

// Keeps content_ and accounts_ in step with the data file. Rows above 0 record the new content; 0
// changes nothing, since the old file is still in place; a negative count clears both. The count
// is passed through so that callers can return the result directly.
int MergeData::finish(int rows, MergeContent content, std::vector<std::string> accounts)
{
    if (rows > 0) {
        content_ = content;
        accounts_ = std::move(accounts);
    } else if (rows < 0) {
        content_ = MergeContent::kNone;
        accounts_.clear();
    }
    return rows;
}

// Buyers come from an SQL query on their own query record, all other kinds from a walk through the
// account table. Both paths use exportRows and collect the numbers of the accepted accounts.
int MergeData::writePersons(HWND mainWindow, const MergeSelection& selection)
{
    if (!begin()) return -1;
    std::vector<std::string> accounts;
    const bool buyers = selection.kind == MergeKind::kBuyers;
    qvx::RecordPtr record(buyers ? CreateRecord(mainWindow, Instance(), kBuyerRecord)
                                 : dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!record) return finish(-1, MergeContent::kNone, {});
    int rows = 0;
    if (buyers) {
        std::vector<qvx::SqlValue> params;
        // The number range is bound before the dates, and the query's placeholders must have the
        // same order. Postal code and selection code are not bound; the row test below checks
        // them.
        bindRange(params, selection.number);
        bindDates(params, selection.boughtFrom, selection.boughtTo);
        if (!dbOpenQuerySQL(record.get(), ktutils::kOpenRead, buyerQuery(selection.sort), params))
            return finish(-1, MergeContent::kNone, {});
        rows = exportRows(
            mainWindow, path_, record.get(), buyerFields(),
            [&](bool first) { return first ? dbStepFirst(record.get()) : dbStepNext(record.get()); },
            [&](const tagWUXRECORD* r) {
                if (!FieldInMergeRange(r, m::PersKtoLandPlz, selection.landPlz) ||
                    !FieldInMergeRange(r, m::PersKtoSelMerkmal, selection.selection))
                    return false;
                // Noted only after the row has passed every test, so the account numbers stand in
                // the order of the rows in the file.
                accounts.push_back(TextField(r, m::PersKtoNummer));
                return true;
            });
    } else {
        const WORD key = personKey(selection.sort);
        rows = exportRows(
            mainWindow, path_, record.get(), MergePersonFields(),
            [&](bool first) { return first ? dbGetFirst(record.get(), key) : dbGetNext(record.get(), key); },
            [&](const tagWUXRECORD* r) {
                // The representative range applies to customers alone; for the other kinds it is
                // ignored even when filled in.
                if (!PersonBelongsToKind(selection.kind, CharField(r, k::PersKtoArt),
                                         qvx::LongField(r, k::PersKtoIsVertreter) != 0) ||
                    !FieldInMergeRange(r, k::PersKtoNummer, selection.number) ||
                    !FieldInMergeRange(r, k::PersKtoLandPlz, selection.landPlz) ||
                    !FieldInMergeRange(r, k::PersKtoSelmerkmal, selection.selection) ||
                    (selection.kind == MergeKind::kCustomers &&
                     !FieldInMergeRange(r, k::PersKtoVertreter, selection.representative)))
                    return false;
                accounts.push_back(TextField(r, k::PersKtoNummer));
                return true;
            });
    }
    return finish(rows, MergeContent::kPersons, std::move(accounts));
}

// The query handles number, name and group, and the row test handles the search code. Success
// leaves the account list empty, because the file then holds no persons.
int MergeData::writeArticles(HWND mainWindow, const ArticleSelection& selection)
{
    if (!begin()) return -1;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
    std::vector<qvx::SqlValue> params;
    // Three ranges of four values each make twelve parameters, in the order number, name, group.
    for (const MergeRange* range : {&selection.number, &selection.name, &selection.group}) bindRange(params, *range);
    if (!record || !dbOpenQuerySQL(record.get(), ktutils::kOpenRead, articleQuery(selection.sort), params))
        return finish(-1, MergeContent::kNone, {});
    const int rows = exportRows(
        mainWindow, path_, record.get(), articleFields(),
        [&](bool first) { return first ? dbStepFirst(record.get()) : dbStepNext(record.get()); },
        [&](const tagWUXRECORD* r) {
            // The search code bounds are optional values; an absent one leaves that side open, and
            // present ones are inclusive.
            return (!selection.searchFrom || CompareFieldValue(r, k::ArtSuchCode, &*selection.searchFrom) >= 0) &&
                   (!selection.searchTo || CompareFieldValue(r, k::ArtSuchCode, &*selection.searchTo) <= 0);
        });
    return finish(rows, MergeContent::kArticles, {});
}

// Writes the accounts in the order of the given numbers. Unknown numbers are skipped, and a number
// given twice is written twice.
int MergeData::writeAccounts(HWND mainWindow, const std::vector<std::string>& numbers)
{
    if (!begin()) return -1;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!record) return finish(-1, MergeContent::kNone, {});
    std::vector<std::string> accounts;
    std::size_t next = 0;
    // Steps through the numbers, stopping at each that has an account.
    auto findNext = [&](bool) {
        // The position is kept in next, so the first/following flag is not needed. It moves on
        // before the search, so each entry is tried once: for "10000", "99999", "10001" with no
        // account 99999, the calls stop at the first and third entries and then return false.
        while (next < numbers.size()) {
            SetFieldValue(record.get(), k::PersKtoNummer, numbers[next++].c_str());
            if (dbFind(record.get(), k::PersKtoNummer)) return true;
        }
        return false;
    };
    const int rows = exportRows(mainWindow, path_, record.get(), MergePersonFields(), findNext,
                                [&](const tagWUXRECORD* r) {
                                    accounts.push_back(TextField(r, k::PersKtoNummer));
                                    return true;
                                });
    return finish(rows, MergeContent::kPersons, std::move(accounts));
}

// Reads a person data file back as title and value pairs; the account record only serves as a
// buffer for each line.
bool ReadMergeRows(HWND mainWindow, const std::string& path, std::vector<MergeRow>& rows)
{
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!record) return false;
    const std::vector<WORD> columns = columnList(MergePersonFields());
    HEXPORT in = ExportInit(mainWindow, path.c_str(), record.get(), EXPORT_CSV, EXPORT_READ, columns.data(), 0);
    if (!in) return false;
    // Emptied only once the file is open, so an earlier failure leaves the caller's rows alone.
    // After a read error the rows read so far remain, although the result is false.
    rows.clear();
    while (ExportRead(in, record.get())) {
        MergeRow row;
        for (WORD field : MergePersonFields())
            row.fields.emplace_back(GetFieldTitle(record.get(), field), TextField(record.get(), field));
        rows.push_back(std::move(row));
    }
    // The loop ends alike at the end of the file and on an error, so the error state decides the
    // result. It has to be asked before ExportExit gives up the handle.
    const bool ok = ExportGetError(in, FALSE) == 0;
    ExportExit(in);
    return ok;
}

}  // namespace ktmain2
