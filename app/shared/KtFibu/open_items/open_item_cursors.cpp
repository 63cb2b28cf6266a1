// The read cursors over open items and their movements.
#include "KtFibu/open_items/open_items.h"

#include <memory>

#include "KtFibu/module_instance.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain1/collection.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/errors.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

using detail::MoneyOf;
using detail::OpenForReading;
using detail::ValueOf;

// The error state every cursor keeps: the first failed read only.
class CursorError {
public:
    // After a read that found nothing: a database failure (not merely the
    // end of the rows) is kept when no earlier one was.
    void noteFailedRead(HWND mainWindow, bool firstRead)
    {
        // Every failed read fetches the database's code first; whether it is kept is decided
        // afterwards.
        const int db = dbError(mainWindow);
        // Running past the last row, or having no current row, is the normal end of a loop and not
        // an error. Once a failure is held, later ones are dropped, so the text names the first
        // failure.
        if (error_ || db == DBERR_NONE || db == DBERR_NOTFOUND || db == DBERR_NOCURRENT) return;
        error_ = firstRead ? kOpoErrorFirstRead : kOpoErrorNextRead;
    }
    // Answers 1 only when a failure is held. Without one the result is 0 and *out keeps its old
    // content, so callers must check the result before using the text.
    int text(std::string* out) const
    {
        if (!out) {
            LogMsg(-1, "So nicht!");
            return 0;
        }
        if (!error_) return 0;
        // The kept number goes into the message. If the string cannot be loaded, the answer is
        // still 1, with an empty text.
        qvx::StringPtr loaded(StringLoadf(nullptr, Instance(), f::sOpoReadFehler, FALSE, error_));
        *out = loaded ? loaded.get() : "";
        return 1;
    }

private:
    // 0 means no failure. Nothing sets it back, so a failure stays reported even after the same
    // cursor starts again at its first row.
    int error_ = 0;
};

}  // namespace

// ReadOpoDeletionPlan sorts by this answer: movements of these kinds are deleted after all others.
// A kind added here therefore also changes the order of deletion.
bool OpArtCreatesItem(LONG kind)
{
    return kind == kOpArtRE || kind == kOpArtRA || kind == kOpArtREA || kind == kOpArtRAA || kind == kOpArtRechnung;
}

std::string OpArtLabel(LONG kind)
{
    // The string ids from sOpArtRE on must run in the same order as the kinds from kOpArtRE to
    // kOpArtRAA, because the label is found by offset: kind kOpArtRE + 2 loads string sOpArtRE +
    // 2. Kinds outside that range get an empty label.
    if (kind < kOpArtRE || kind > kOpArtRAA) return "";
    return Text(f::sOpArtRE + (kind - kOpArtRE));
}

OpoTerms ReadOpoTerms(const tagWUXRECORD* head)
{
    // Three day counts but only two rates: the third day count has no rate beside it.
    OpoTerms t;
    t.days = {qvx::LongField(head, f::OpMainZKDSktTage1), qvx::LongField(head, f::OpMainZKDSktTage2),
              qvx::LongField(head, f::OpMainZKDSktTage3)};
    t.rates = {MoneyOf(head, f::OpMainZKDSktSatz1), MoneyOf(head, f::OpMainZKDSktSatz2)};
    return t;
}

OpoItem ReadOpoItem(const tagWUXRECORD* head)
{
    // Also fills the base part of ReadOpoDetails, so a field added here reaches the item cursor,
    // the payment cursor and the edit dialog together.
    OpoItem item;
    item.konto = qvx::TextField(head, f::OpMainKonto);
    item.nummer = qvx::TextField(head, f::OpMainNummer);
    item.rgDatum = ValueOf<tagKDATE>(head, f::OpMainRgDatum);
    item.faelligDatum = ValueOf<tagKDATE>(head, f::OpMainFaelligDatum);
    item.brutto = MoneyOf(head, f::OpMainBruttoBetrag);
    item.rest = MoneyOf(head, f::OpMainRestBetrag);
    item.skonto = MoneyOf(head, f::OpMainSkontoBetrag);
    item.terms = ReadOpoTerms(head);
    item.refNr = qvx::TextField(head, f::OpMainRefNr);
    return item;
}

OpoDetails ReadOpoDetails(const tagWUXRECORD* head)
{
    OpoDetails d;
    // The cast assigns only the OpoItem part of the details; the remaining fields are set one by
    // one below.
    static_cast<OpoItem&>(d) = ReadOpoItem(head);
    d.mahnKz = qvx::LongField(head, f::OpMainMahnKz);
    d.zkd = qvx::LongField(head, f::OpMainZKD);
    d.vertreter = qvx::TextField(head, f::OpMainVertreter);
    d.provision = MoneyOf(head, f::OpMainProvision);
    d.inkassoFlags = ValueOf<DWORD>(head, f::OpMainInkassoFlags);
    d.kredKart = qvx::TextField(head, f::OpMainKredKart);
    d.validThru = ValueOf<PERIODE>(head, f::OpMainValidThru);
    d.inkassoIdx = qvx::LongField(head, f::OpMainInkassoIdx);
    d.waehrung = qvx::LongField(head, f::OpMainWaehrung);
    d.waehrungBrutto = MoneyOf(head, f::OpMainWaehrungBrutto);
    d.waehrungRest = MoneyOf(head, f::OpMainWaehrungRest);
    d.ausgleich = qvx::LongField(head, f::OpMainAusgleich) != 0;
    d.flags = qvx::LongField(head, f::OPMainFlags);
    d.zediert = qvx::LongField(head, f::OpMainZediert) != 0;
    d.zessionDate = ValueOf<tagKDATE>(head, f::OpMainZessionDate);
    d.zessionPart = qvx::TextField(head, f::OpMainZessionPart);
    return d;
}

}  // namespace ktfibu

using namespace ktfibu;
using ktfibu::detail::MoneyOf;
using ktfibu::detail::OpenForReading;

// ------------------------------------------------------------ open-item cursor

struct OpoReadCursor {
    HWND mainWindow;
    // Owned by the cursor and also its position: each read overwrites it, and deleting the cursor
    // frees it.
    qvx::RecordPtr head;
    std::string filter;
    CursorError error;
    // Set by each read and by a successful OpoFind. The functions that take further values from
    // the current row answer 0 while it is false.
    bool hasCurrent = false;

    // Whether the row read belongs to the filter: every row for none, the
    // accounts of a kind for one letter, else the one account.
    bool passes() const
    {
        // With the filter "D" the accounts "D100" and "D200" pass and "K100" does not; with "D100"
        // only that very account passes, compared with case.
        if (filter.empty()) return true;
        const std::string konto = qvx::TextField(head.get(), f::OpMainKonto);
        if (filter.size() == 1) return !konto.empty() && konto[0] == filter[0];
        return konto == filter;
    }
    // A row outside the filter is answered like the end of the rows, but without noting an error.
    // That works because the index is read upwards from the filter text, so the first row that
    // does not match ends the list. On 0 the caller's item is not touched.
    int deliver(BOOL found, bool first, OpoItem* item)
    {
        if (!found) error.noteFailedRead(mainWindow, first);
        hasCurrent = found && passes();
        if (!hasCurrent) return 0;
        if (item) *item = ReadOpoItem(head.get());
        return 1;
    }
};

int OpoReadOpen(HWND mainWindow, const char* filter, HOPOREAD* handle)
{
    // The handle is written only on success, and the caller must then give it back through
    // OpoReadClose. A null filter counts as an empty one and lists every account.
    if (!handle) return 0;
    qvx::RecordPtr head = OpenForReading(mainWindow, "$bOpoMain");
    if (!head) return 0;
    *handle = new OpoReadCursor{mainWindow, std::move(head), filter ? filter : "", {}};
    return 1;
}

int OpoReadFirst(HOPOREAD handle, OpoItem* item)
{
    if (!handle) return 0;
    dbError(handle->mainWindow);
    tagWUXRECORD* head = handle->head.get();
    // Clears what an earlier row left in the record, so that it cannot become part of the search
    // key.
    ClearRecord(head);
    SetFieldValue(head, f::OpMainKonto, handle->filter.c_str());
    // The filter may be just a letter and there is no item number to search for, so an exact find
    // would miss. Greater-or-equal lands on the first row from the filter on, and deliver() checks
    // whether it still belongs.
    return handle->deliver(dbFindGreaterEq(head, f::OpMainAlterIndex), true, item);
}

int OpoReadNext(HOPOREAD handle, OpoItem* item)
{
    // Callers stop at the first 0: the record may by then hold a row beyond the filter, and
    // reading on would move further away from it.
    if (!handle) return 0;
    return handle->deliver(dbGetNext(handle->head.get(), f::OpMainAlterIndex), false, item);
}

int OpoFind(HOPOREAD handle, const char* konto, const char* nummer, OpoItem* item)
{
    // The search is by exact account and number and does not ask the cursor's filter, so it can
    // make an item of another account the current one.
    if (!handle || !konto || !nummer) return 0;
    // Read into a copy first, so that a miss leaves the current item as it was.
    qvx::RecordPtr probe(CreateDuplicateRecord(handle->head.get()));
    if (!probe) return 0;
    tagWUXRECORD* head = handle->head.get();
    // The copy keeps the old row while the search works in the cursor's own record. On a miss the
    // row is copied back and hasCurrent stays as it was.
    CopyRecord(probe.get(), head);
    SetFieldValue(head, f::OpMainKonto, konto);
    SetFieldValue(head, f::OpMainNummer, nummer);
    if (!dbFind(head, f::OpMainMainIndex)) {
        CopyRecord(head, probe.get());
        return 0;
    }
    handle->hasCurrent = true;
    if (item) *item = ReadOpoItem(head);
    return 1;
}

int OpoGetInkasso(HOPOREAD handle, OpoInkasso* inkasso)
{
    // Needs a row from a successful read or OpoFind. With a null inkasso the call only tells
    // whether there is such a row.
    if (!handle || !handle->hasCurrent) return 0;
    if (inkasso) {
        const tagWUXRECORD* head = handle->head.get();
        GetFieldValue(head, f::OpMainInkassoFlags, &inkasso->flags);
        inkasso->kredKart = qvx::TextField(head, f::OpMainKredKart);
        GetFieldValue(head, f::OpMainValidThru, &inkasso->validThru);
    }
    return 1;
}

int OpoGetMKZAndWaehrung(HOPOREAD handle, OpoMahnWaehrung* values)
{
    // Same precondition as OpoGetInkasso: without a current row the answer is 0 and the values
    // stay untouched.
    if (!handle || !handle->hasCurrent) return 0;
    if (values) {
        const tagWUXRECORD* head = handle->head.get();
        values->mahnKz = qvx::LongField(head, f::OpMainMahnKz);
        values->waehrungBrutto = MoneyOf(head, f::OpMainWaehrungBrutto);
        values->waehrungRest = MoneyOf(head, f::OpMainWaehrungRest);
        values->waehrung = qvx::LongField(head, f::OpMainWaehrung);
    }
    return 1;
}

int OpoReadGetError(HOPOREAD handle, std::string* text)
{
    // A null text is handled before the handle is looked at; the temporary error object logs the
    // wrong call and answers 0.
    if (!text) return CursorError().text(nullptr);
    return handle ? handle->error.text(text) : 0;
}

int OpoReadClose(HOPOREAD handle)
{
    if (!handle) return 0;
    // Frees the record with the cursor; the handle must not be used afterwards.
    delete handle;
    return 1;
}

// ------------------------------------------------------------ movement cursor

struct OpoSubReadCursor {
    HWND mainWindow;
    qvx::RecordPtr sub;
    std::string konto;
    std::string nummer;
    CursorError error;

    // Keeps no current-row flag, unlike the item cursor: the movement is handed out here or not at
    // all. The first row of another item ends the list with 0 and is not noted as an error.
    int deliver(BOOL found, bool first, OpoMovement* movement)
    {
        if (!found) {
            error.noteFailedRead(mainWindow, first);
            return 0;
        }
        const tagWUXRECORD* r = sub.get();
        // Exact comparison: the index collation ignores case, the item does not.
        if (qvx::TextField(r, f::OpSubKonto) != konto || qvx::TextField(r, f::OpSubNummer) != nummer) return 0;
        if (movement) {
            movement->lfdNr = qvx::LongField(r, f::OpSubLfdNr);
            movement->opArt = qvx::LongField(r, f::OpSubOpArt);
            GetFieldValue(r, f::OpSubPeriode, &movement->periode);
            GetFieldValue(r, f::OpSubBuchungsNr, &movement->buchungsNr);
            movement->betrag = MoneyOf(r, f::OpSubBetrag);
            movement->skonto = MoneyOf(r, f::OpSubSkontoBetrag);
        }
        return 1;
    }
};

int OpoSubReadOpen(HWND mainWindow, const char* konto, const char* nummer, HOPOSUBREAD* handle)
{
    // Account and number are copied into the cursor, so the caller's strings need not outlive this
    // call.
    if (!handle || !konto || !nummer) return 0;
    qvx::RecordPtr sub = OpenForReading(mainWindow, "$bOpoSub");
    if (!sub) return 0;
    *handle = new OpoSubReadCursor{mainWindow, std::move(sub), konto, nummer, {}};
    return 1;
}

int OpoSubReadFirst(HOPOSUBREAD handle, OpoMovement* movement)
{
    if (!handle) return 0;
    dbError(handle->mainWindow);
    tagWUXRECORD* sub = handle->sub.get();
    ClearRecord(sub);
    SetFieldValue(sub, f::OpSubKonto, handle->konto.c_str());
    SetFieldValue(sub, f::OpSubNummer, handle->nummer.c_str());
    // Only account and number are set after clearing, so the search starts at the item's first
    // movement whatever its number is.
    return handle->deliver(dbFindGreaterEq(sub, f::OpSubMainIndex), true, movement);
}

int OpoSubReadNext(HOPOSUBREAD handle, OpoMovement* movement)
{
    if (!handle) return 0;
    return handle->deliver(dbGetNext(handle->sub.get(), f::OpSubMainIndex), false, movement);
}

int OpoSubReadClose(HOPOSUBREAD handle)
{
    if (!handle) return 0;
    delete handle;
    return 1;
}

// ------------------------------------------------------------ payment cursor

struct OpoZahlungReadCursor {
    HWND mainWindow;
    qvx::RecordPtr head;
    CursorError error;

    // Every read gives the same fields: both the ledger-currency and the
    // item-currency amounts, each in its own named place.
    int deliver(BOOL found, bool first, OpoPaymentItem* item)
    {
        // No filter check is needed here, because the query has already chosen the rows.
        if (!found) {
            error.noteFailedRead(mainWindow, first);
            return 0;
        }
        if (item) {
            const tagWUXRECORD* r = head.get();
            // Fills the OpoDetails part through the shared reader; only stArt is added for
            // payments.
            static_cast<OpoDetails&>(*item) = ReadOpoDetails(r);
            item->stArt = qvx::CharField(r, f::OpMainBuchStArt);
        }
        return 1;
    }
};

int OpoZahlungReadOpen(HWND mainWindow, const char* fromKonto, const char* toKonto, HOPOZAHLUNGREAD* handle,
                       BOOL withDiscount, tagKDATE keyDate, const DWORD* requiredFlags, LONG* count)
{
    if (!handle) return 0;
    // The record is only created here; the query below opens it.
    qvx::RecordPtr head(CreateRecord(mainWindow, Instance(), "$bOpoMain"));
    if (!head) return 0;
    // Null flags count as 0, which binds false for each of the four flag conditions.
    const DWORD flags = requiredFlags ? *requiredFlags : 0;
    const std::string to = toKonto ? toKonto : "";
    // Turns one flag into a truth value for the query. With only INKASSO_MAHNWESEN set, the four
    // values are true, false, false, false.
    auto bit = [flags](DWORD b) { return qvx::SqlValue((flags & b) != 0); };
    // The order must match the placeholders in sql::kOpoZahlungen. The upper account goes in with
    // a truth value telling whether there is one, and the key date is bound three times. A change
    // to the query's placeholders needs the same change here.
    const std::vector<qvx::SqlValue> params{fromKonto ? fromKonto : "",
                                            !to.empty(),
                                            to,
                                            bit(INKASSO_MAHNWESEN),
                                            bit(INKASSO_ZAHLUNGSVERKEHR),
                                            bit(INKASSO_KONDITIONEN),
                                            bit(INKASSO_REFERENZ),
                                            keyDate,
                                            withDiscount != 0,
                                            keyDate,
                                            keyDate};
    LogMsg(-1, "%s", static_cast<const char*>(sql::kOpoZahlungen));
    // On failure the record is freed on return, and neither handle nor count has been written.
    if (!dbOpenQuerySQL(head.get(), ktutils::kOpenRead, sql::kOpoZahlungen, params)) return 0;
    if (count) *count = dbGetRecordCount(head.get());
    *handle = new OpoZahlungReadCursor{mainWindow, std::move(head), {}};
    return 1;
}

int OpoZahlungReadFirst(HOPOZAHLUNGREAD handle, OpoPaymentItem* item)
{
    if (!handle) return 0;
    dbError(handle->mainWindow);
    // Steps through the opened query's rows rather than along an index, as the other two cursors
    // do.
    return handle->deliver(dbStepFirst(handle->head.get()), true, item);
}

int OpoZahlungReadNext(HOPOZAHLUNGREAD handle, OpoPaymentItem* item)
{
    if (!handle) return 0;
    return handle->deliver(dbStepNext(handle->head.get()), false, item);
}

int OpoZahlungReadGetError(HOPOZAHLUNGREAD handle, std::string* text)
{
    if (!text) return CursorError().text(nullptr);
    // A null handle gives 0 and leaves the text alone, just as a cursor without a failure does.
    return handle ? handle->error.text(text) : 0;
}

int OpoZahlungReadClose(HOPOZAHLUNGREAD handle)
{
    if (!handle) return 0;
    delete handle;
    return 1;
}
