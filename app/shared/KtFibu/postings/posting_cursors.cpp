// The account cursor and the DATEV cursor over posting headers and lines.
#include "KtFibu/postings/posting_cursors.h"

#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/errors.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
using namespace ktfibu;
using ktfibu::detail::MoneyAt;
using ktfibu::detail::MoneyOf;
using ktfibu::detail::OpenForReading;
using ktfibu::detail::ValueOf;

namespace {

// Whether the last database call failed for a reason other than meeting no
// row (the end of a cursor is no error).
bool DatabaseFailed(HWND mainWindow)
{
    // Fetched once into a local, so the three comparisons judge one and the same answer.
    const int db = dbError(mainWindow);
    return db != DBERR_NONE && db != DBERR_NOTFOUND && db != DBERR_NOCURRENT;
}

bool YesNo(const tagWUXRECORD* r, WORD id) { return qvx::LongField(r, id) != 0; }

// Finds the header of number and period by its main key.
BOOL FindHeader(tagWUXRECORD* head, DWORD buchungsNr, PERIODE periode)
{
    // Values left from an earlier read would otherwise stay beside the two key fields. On success
    // the record holds the posting found, so whatever it held before this call is gone.
    ClearRecord(head);
    SetFieldValue(head, f::BuchPeriode, &periode);
    SetFieldValue(head, f::BuchBuchungsNr, &buchungsNr);
    return dbFind(head, f::BuchMainIndex);
}

void ReadMemo(const tagWUXRECORD* head, std::string* memo)
{
    // Expects the header record to be loaded already. A null memo means the caller does not want
    // it.
    if (memo) *memo = qvx::TextField(head, f::BuchBuchungsMemo);
}

// The header part of a line of the account cursor.
void ReadLineHeader(const tagWUXRECORD* head, PostingLineRead* out)
{
    // These values belong to the whole posting, so two lines of one posting on the same account
    // both carry the full stSumme. Adding it up per line would count the tax twice.
    out->belegNr = qvx::TextField(head, f::BuchBelegNr);
    out->belegDatum = ValueOf<tagKDATE>(head, f::BuchBelegDatum);
    out->text = qvx::TextField(head, f::BuchBuchungsText);
    out->stArt = qvx::CharField(head, f::BuchStArt);
    out->stSumme = MoneyOf(head, f::BuchStSumme);
    out->flag = ValueOf<DWORD>(head, f::BuchFlag);
    out->svBuchung = YesNo(head, f::BuchSvBuchung);
    out->paramEx = ValueOf<DWORD>(head, f::BuchParamEx);
}

// The line part; printed joins the line's mark with those of its header.
void ReadLineValues(const tagWUXRECORD* line, bool headerPrinted, PostingLineRead* out)
{
    // Needs no header record, which lets deliver fill this part even when the header of the line
    // was not found.
    out->buchungsNr = ValueOf<DWORD>(line, f::BSubBuchungsNr);
    out->gegenKonto = qvx::TextField(line, f::BSubGegenKonto);
    out->soll = MoneyOf(line, f::BSubSollBetrag);
    out->haben = MoneyOf(line, f::BSubHabenBetrag);
    out->stSchl = qvx::LongField(line, f::BSubStSchl);
    out->gedruckt = YesNo(line, f::BSubKtoIsGedruckt) || headerPrinted;
}

}  // namespace

// Copies from a record already loaded and does no lookup itself. Number and period are not among
// the values, as callers that search by them know both.
PostingHeaderRead ktfibu::ReadPostingHeader(const tagWUXRECORD* head)
{
    PostingHeaderRead h;
    h.konto = qvx::TextField(head, f::BuchKonto);
    h.gegenKonto = qvx::TextField(head, f::BuchGegenKonto);
    h.belegNr = qvx::TextField(head, f::BuchBelegNr);
    h.belegDatum = ValueOf<tagKDATE>(head, f::BuchBelegDatum);
    h.text = qvx::TextField(head, f::BuchBuchungsText);
    h.soll = MoneyOf(head, f::BuchSollBetrag);
    h.haben = MoneyOf(head, f::BuchHabenBetrag);
    h.stArt = qvx::CharField(head, f::BuchStArt);
    h.stSumme = MoneyOf(head, f::BuchStSumme);
    h.flag = ValueOf<DWORD>(head, f::BuchFlag);
    return h;
}

// ------------------------------------------------------------ account cursor

struct BuchungReadCursor {
    // BuchungReadOpen fills the members by position, so a new or moved member must be matched
    // there; error is left out there and starts at 0.
    HWND mainWindow;
    PERIODE periode;
    // The account as the caller named it. For a personal account it is compared with the header's
    // account, while the lines are searched under lineKonto.
    std::string konto;
    std::string lineKonto;  // the collective account of a personal account, else the account
    bool personal;
    // Scratch space for the header of the current line, also overwritten by the lookups by number.
    // It has the same type as line, so swapping the two in the initializer would still compile.
    qvx::RecordPtr head;
    // Its position in the secondary index is the whole state of the walk: BuchungReadNext steps on
    // from here.
    qvx::RecordPtr line;
    // Stays set until the cursor is closed; a new BuchungReadFirst does not reset it. After code
    // 1, for example, a later failure 4 is not recorded.
    int error = 0;

    // Must follow the failed database call directly, because DatabaseFailed asks about the last
    // one.
    void noteError(int code)
    {
        if (!error && DatabaseFailed(mainWindow)) error = code;
    }

    // Walks the lines from the one the last positioning found (found) to the
    // first that belongs to the cursor, and delivers it.
    int deliver(BOOL found, bool first, PostingLineRead* out, std::string* memo)
    {
        tagWUXRECORD* l = line.get();
        tagWUXRECORD* h = head.get();
        // Stepping uses the index the first search used, so skipped lines of other persons and the
        // caller's next call continue in the same order.
        for (;; found = dbGetNext(l, f::BSubSekundaerIndex)) {
            // Reached at the end of the table as well as on a failure; noteError tells the two
            // apart, and the caller learns which through BuchungReadGetError.
            if (!found) {
                noteError(first ? kCursorFirstLine : kCursorNextLine);
                return 0;
            }
            // The first search is "greater or equal", so without a matching line it lands on a
            // later key. With no line for the account in the period, the first row found fails
            // this test and the result is 0 without an error code.
            if (qvx::TextField(l, f::BSubKonto) != lineKonto || ValueOf<PERIODE>(l, f::BSubPeriode) != periode)
                return 0;
            // The line carries just the posting number; the period is the cursor's, which the test
            // above has shown to equal the line's. A missing header ends the delivery and gets a
            // code only if the database failed.
            if (!FindHeader(h, ValueOf<DWORD>(l, f::BSubBuchungsNr), periode)) {
                noteError(first ? kCursorFirstHead : kCursorNextHead);
                if (out) ReadLineValues(l, false, out);
                return 0;
            }
            // A collective account carries the lines of every person of the
            // group: only those of postings on this person count.
            if (!personal || qvx::TextField(h, f::BuchKonto) == konto) break;
        }
        // Filled after the loop, so lines skipped for another person never reach the caller. With
        // the line's mark 0 and the header's journal mark 1, gedruckt becomes 1.
        if (out) {
            ReadLineHeader(h, out);
            ReadLineValues(l, YesNo(h, f::BuchJouIsGedruckt) || YesNo(h, f::BuchKtoIsGedruckt), out);
        }
        ReadMemo(h, memo);
        return 1;
    }
};

int BuchungReadOpen(HWND mainWindow, PERIODE periode, const char* konto, HBUCHUNGREAD* handle)
{
    // On this and the later refusals *handle is not written, so the caller must go by the result
    // and not by the pointer.
    if (!handle || !konto) return 0;
    const std::string account = konto;
    // The empty test comes first because the first character decides. The comparison takes capital
    // letters; other accounts are searched under their own number.
    const bool personal = !account.empty() && (account[0] == 'D' || account[0] == 'K');
    std::string lineKonto = account;
    // An impersonal account skips the lookup and keeps lineKonto equal to the account, so deliver
    // needs no second path for it.
    if (personal && !GetPersSammelKonto(mainWindow, nullptr, nullptr, konto, &lineKonto)) return 0;
    qvx::RecordPtr line = OpenForReading(mainWindow, "$bBuchSub");
    if (!line) return 0;
    // If this open fails, the line record opened before is released by its RecordPtr on return.
    qvx::RecordPtr head = OpenForReading(mainWindow, "$bBuchung");
    if (!head) return 0;
    *handle = new BuchungReadCursor{mainWindow, periode, account, lineKonto, personal, std::move(head), std::move(line)};
    return 1;
}

int BuchungReadClose(HBUCHUNGREAD handle)
{
    if (!handle) return 0;
    // Both records go with the cursor through their RecordPtr members, so the handle must not be
    // used afterwards.
    delete handle;
    return 1;
}

int BuchungReadGetError(HBUCHUNGREAD handle, std::string* text)
{
    // Tested before the handle, so a null text is logged even when the handle is null too.
    if (!text) {
        LogMsg(-1, "So nicht");
        return 0;
    }
    // Reading the error does not clear it; asking again gives the same answer.
    if (!handle || !handle->error) return 0;
    // The code is the format argument of the resource text. If the text cannot be loaded the
    // result is still 1, with an empty string.
    qvx::StringPtr loaded(StringLoadf(nullptr, Instance(), f::sBuchungReadFehler, FALSE, handle->error));
    *text = loaded ? loaded.get() : "";
    return 1;
}

int BuchungReadFirst(HBUCHUNGREAD handle, PostingLineRead* line, std::string* memo)
{
    if (!handle) return 0;
    // Called for its effect alone, before the read whose outcome noteError judges through the same
    // function.
    dbError(handle->mainWindow);
    tagWUXRECORD* l = handle->line.get();
    // With just account and period set and the rest cleared, the search starts at the front of
    // that group. The key is rebuilt in full, so calling this again restarts the walk.
    ClearRecord(l);
    SetFieldValue(l, f::BSubKonto, handle->lineKonto.c_str());
    SetFieldValue(l, f::BSubPeriode, &handle->periode);
    return handle->deliver(dbFindGreaterEq(l, f::BSubSekundaerIndex), true, line, memo);
}

int BuchungReadNext(HBUCHUNGREAD handle, PostingLineRead* line, std::string* memo)
{
    if (!handle) return 0;
    dbError(handle->mainWindow);
    // Continues from the line record, so BuchungReadFirst has to come before it. The false selects
    // the "next" error codes.
    return handle->deliver(dbGetNext(handle->line.get(), f::BSubSekundaerIndex), false, line, memo);
}

int BuchungExistsBuchung(HBUCHUNGREAD handle, DWORD buchungsNr, PERIODE periode)
{
    if (!handle) return 0;
    // Works on the header record and leaves the line record alone, so it may be called between two
    // steps of the walk. A database failure also gives 0 here and is not noted in error.
    return FindHeader(handle->head.get(), buchungsNr, periode) ? 1 : 0;
}

int BuchungReadBuchung(HBUCHUNGREAD handle, DWORD buchungsNr, PERIODE periode, PostingHeaderRead* header,
                       std::string* memo)
{
    // When nothing is found, header and memo keep what the caller had in them.
    if (!handle || !FindHeader(handle->head.get(), buchungsNr, periode)) return 0;
    if (header) *header = ReadPostingHeader(handle->head.get());
    ReadMemo(handle->head.get(), memo);
    return 1;
}

int GetBuchung(HWND mainWindow, DWORD buchungsNr, PERIODE periode, PostingHeaderRead* header, std::string* memo)
{
    // Opens and releases a record of its own on each call; for many lookups an open cursor spares
    // that.
    qvx::RecordPtr head = OpenForReading(mainWindow, "$bBuchung");
    if (!head || !FindHeader(head.get(), buchungsNr, periode)) return 0;
    if (header) *header = ReadPostingHeader(head.get());
    ReadMemo(head.get(), memo);
    return 1;
}

// ------------------------------------------------------------ DATEV cursor

namespace {

void SetError(std::string* error, UINT id)
{
    // Id 0 stands for "no error" and empties the text, which is how Begin resets it.
    if (error) *error = id ? Text(id) : std::string();
}

void ReadDatevHeader(const tagWUXRECORD* h, DatevHeader& d)
{
    // Fills all members of DatevHeader, unlike the overload for query rows further down.
    d.buchungsNr = ValueOf<DWORD>(h, f::BuchBuchungsNr);
    d.periode = ValueOf<PERIODE>(h, f::BuchPeriode);
    d.journalNr = ValueOf<DWORD>(h, f::BuchJournalBuchNr);
    d.konto = qvx::TextField(h, f::BuchKonto);
    d.gegenKonto = qvx::TextField(h, f::BuchGegenKonto);
    d.belegNr = qvx::TextField(h, f::BuchBelegNr);
    d.belegDatum = ValueOf<tagKDATE>(h, f::BuchBelegDatum);
    d.text = qvx::TextField(h, f::BuchBuchungsText);
    d.brutto = MoneyOf(h, f::BuchBruttoBetrag);
    d.stArt = qvx::CharField(h, f::BuchStArt);
    d.stSeite = qvx::CharField(h, f::BuchStSeite);
    d.stSumme = MoneyOf(h, f::BuchStSumme);
    d.skontoSumme = MoneyOf(h, f::BuchSkontoSumme);
    d.flag = ValueOf<DWORD>(h, f::BuchFlag);
    d.journalGedruckt = YesNo(h, f::BuchJouIsGedruckt);
    d.svBuchung = YesNo(h, f::BuchSvBuchung);
    d.opArt = qvx::LongField(h, f::BuchOpArt);
    d.datevDatum = ValueOf<tagKDATE>(h, f::BuchDATEVDatum);
    d.waehrung = qvx::LongField(h, f::BuchWaehrung);
}

void ReadDatevLine(const tagWUXRECORD* l, DatevLine& d)
{
    d.lfdNr = qvx::LongField(l, f::BSubLfdNr);
    d.konto = qvx::TextField(l, f::BSubKonto);
    d.gegenKonto = qvx::TextField(l, f::BSubGegenKonto);
    d.soll = MoneyOf(l, f::BSubSollBetrag);
    d.haben = MoneyOf(l, f::BSubHabenBetrag);
    d.stSchl = qvx::LongField(l, f::BSubStSchl);
    d.stBetrag = MoneyOf(l, f::BSubStBetrag);
    d.flag = ValueOf<DWORD>(l, f::BSubFlag);
    d.waehrung = qvx::LongField(l, f::BSubWaehrung);
}

}  // namespace

struct DatevReadCursor {
    HWND mainWindow;
    // Shared by the period walk, the lookup by number and UpdateHauptSatzDATEV, so each read
    // replaces the header that an update would write.
    qvx::RecordPtr head;  // read and write: the transfer date is stored into it
    qvx::RecordPtr line;
    // Set by BuchungReadFirstHauptDATEV and BuchungReadPeriodeDATEV; BuchungReadNextHauptDATEV
    // ends its walk by it.
    PERIODE periode = 0;
    // The posting whose lines are being walked, set by BuchungReadFirstNebenDATEV.
    DWORD buchungsNr = 0;
    bool hasHeader = false;  // a header was read last and may be updated
    // The period read by BuchungReadPeriodeDATEV, kept from period to period.
    std::vector<DatevHeader> headers;
    // Holds the lines of one posting at a time and grows to the longest one met.
    std::vector<DatevLine> lines;

    // A header found (found) of the cursor's period, else 0 and the error
    // text when the database failed.
    int deliverHeader(BOOL found, bool samePeriodOnly, DatevHeader* out, std::string* error)
    {
        const tagWUXRECORD* h = head.get();
        // Assigned on each read, so a read that finds nothing or leaves the period also withdraws
        // the permission to update. The lookup by number passes false, since its posting may lie
        // in another period.
        hasHeader = found && (!samePeriodOnly || ValueOf<PERIODE>(h, f::BuchPeriode) == periode);
        if (!found && DatabaseFailed(mainWindow)) SetError(error, f::sDatevHauptFehler);
        if (!hasHeader) return 0;
        if (out) ReadDatevHeader(h, *out);
        return 1;
    }
    int deliverLine(BOOL found, DatevLine* out, std::string* error)
    {
        const tagWUXRECORD* l = line.get();
        if (!found) {
            if (DatabaseFailed(mainWindow)) SetError(error, f::sDatevNebenFehler);
            return 0;
        }
        // Another posting's line is the normal end and sets no error text. hasHeader is untouched,
        // so a header can still be updated after its lines were read.
        if (ValueOf<DWORD>(l, f::BSubBuchungsNr) != buchungsNr) return 0;
        if (out) ReadDatevLine(l, *out);
        return 1;
    }
};

namespace {

// Clears the record, sets the one key field and positions at or after it.
template <typename T>
BOOL FindFirstFrom(tagWUXRECORD* record, WORD field, const T& value, WORD index)
{
    // Clearing the other key fields makes the search start at the front of the group. The value is
    // passed by address, so T has to be the type the field stores.
    ClearRecord(record);
    SetFieldValue(record, field, &value);
    return dbFindGreaterEq(record, index);
}

// The handle after the error text is reset: 6294's text for a null one.
HDATEVREAD Begin(HDATEVREAD handle, std::string* error)
{
    // Runs before the null test of the callers, so a text from an earlier call does not survive
    // and a null handle still gets its message.
    SetError(error, handle ? 0 : f::sDatevKeinHandle);
    if (handle) dbError(handle->mainWindow);
    return handle;
}

}  // namespace

int BuchungReadOpenDATEV(HWND mainWindow, std::string* error, HDATEVREAD* handle)
{
    SetError(error, 0);
    if (!handle) {
        SetError(error, f::sDatevKeinHandle);
        return 0;
    }
    qvx::RecordPtr head(CreateRecord(mainWindow, Instance(), "$bBuchung"));
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), "$bBuchSub"));
    if (!head || !line) {
        SetError(error, f::sDatevKeinSatz);
        return 0;
    }
    // Opened for writing because UpdateHauptSatzDATEV stores through this record; the lines are
    // just read.
    if (!dbOpenRecord(head.get(), ktutils::kOpenReadWrite)) {
        SetError(error, f::sDatevHauptNichtOffen);
        return 0;
    }
    if (!dbOpenRecord(line.get(), ktutils::kOpenRead)) {
        SetError(error, f::sDatevNebenNichtOffen);
        return 0;
    }
    *handle = new DatevReadCursor{mainWindow, std::move(head), std::move(line), 0, 0, false, {}, {}};
    return 1;
}

int BuchungReadCloseDATEV(HDATEVREAD handle)
{
    if (!handle) return 0;
    delete handle;
    return 1;
}

int BuchungReadHauptDATEV(HDATEVREAD handle, DWORD buchungsNr, DatevHeader* header, std::string* error)
{
    if (!Begin(handle, error)) return 0;
    tagWUXRECORD* h = handle->head.get();
    ClearRecord(h);
    SetFieldValue(h, f::BuchBuchungsNr, &buchungsNr);
    // The posting number is the table's unique key of its own.
    const BOOL found = dbKeyFind(h, f::BuchBuchungsNr) && dbGetCur(h, f::BuchBuchungsNr);
    // The period is not compared, and the cursor's periode stays as the last walk set it.
    return handle->deliverHeader(found, false, header, error);
}

int BuchungReadFirstHauptDATEV(HDATEVREAD handle, PERIODE periode, DatevHeader* header, std::string* error)
{
    if (!Begin(handle, error)) return 0;
    // Stored before the search, because deliverHeader compares the row found with it. If the
    // period is empty and the search lands on a later one, the result is 0 with an empty error
    // text.
    handle->periode = periode;
    const BOOL found = FindFirstFrom(handle->head.get(), f::BuchPeriode, periode, f::BuchMainIndex);
    return handle->deliverHeader(found, true, header, error);
}

int BuchungReadNextHauptDATEV(HDATEVREAD handle, DatevHeader* header, std::string* error)
{
    if (!Begin(handle, error)) return 0;
    return handle->deliverHeader(dbGetNext(handle->head.get(), f::BuchMainIndex), true, header, error);
}

int BuchungReadFirstNebenDATEV(HDATEVREAD handle, DWORD buchungsNr, DatevLine* line, std::string* error)
{
    if (!Begin(handle, error)) return 0;
    // Lines have their own record, so a caller can walk them between two headers without moving
    // the header walk.
    handle->buchungsNr = buchungsNr;
    const BOOL found = FindFirstFrom(handle->line.get(), f::BSubBuchungsNr, buchungsNr, f::BSubMainIndex);
    return handle->deliverLine(found, line, error);
}

int BuchungReadNextNebenDATEV(HDATEVREAD handle, DatevLine* line, std::string* error)
{
    if (!Begin(handle, error)) return 0;
    return handle->deliverLine(dbGetNext(handle->line.get(), f::BSubMainIndex), line, error);
}

int UpdateHauptSatzDATEV(HDATEVREAD handle, const tagKDATE* transferDate, std::string* error)
{
    if (!Begin(handle, error)) return 0;
    tagWUXRECORD* h = handle->head.get();
    // Set before dbKeyFind, and no dbGetCur follows as in BuchungReadHauptDATEV: loading the
    // stored row would overwrite the new date.
    if (transferDate) SetFieldValue(h, f::BuchDATEVDatum, transferDate);
    // Only a header read last can be written back.
    if (handle->hasHeader && dbKeyFind(h, f::BuchMainIndex) && dbUpdate(h, f::BuchMainIndex)) return 1;
    SetError(error, f::sDatevHauptFehler);
    return 0;
}

namespace {

// A row of sql::kDatevKoepfe / sql::kDatevZeilen, by its columns' order
// there; the values the export does not use are not read.
void ReadDatevHeader(const qvx::DbRow& r, DatevHeader& d)
{
    // Column numbers are tied to the select list of the query; a change there must be repeated
    // here. The target may hold an earlier period's values, so each column read is assigned
    // outright.
    d.buchungsNr = static_cast<DWORD>(r.integer(0));
    d.periode = static_cast<PERIODE>(r.integer(1));
    d.journalNr = static_cast<DWORD>(r.integer(2));
    d.konto.assign(r.text(3));
    d.belegNr.assign(r.text(4));
    d.belegDatum = r.date(5);
    d.text.assign(r.text(6));
    d.brutto = MoneyAt(r, 7);
    d.stArt = r.character(8);
    d.stSeite = r.character(9);
    d.skontoSumme = MoneyAt(r, 10);
    d.flag = static_cast<DWORD>(r.integer(11));
    d.svBuchung = r.integer(12) != 0;
    d.opArt = static_cast<LONG>(r.integer(13));
    d.datevDatum = r.date(14);
    d.waehrung = static_cast<LONG>(r.integer(15));
}

void ReadDatevLine(const qvx::DbRow& r, DatevLine& d)
{
    // Starts at column 1, because column 0 is the posting number, which the caller uses to group
    // the lines.
    d.konto.assign(r.text(1));
    d.gegenKonto.assign(r.text(2));
    d.soll = MoneyAt(r, 3);
    d.haben = MoneyAt(r, 4);
    d.stSchl = static_cast<LONG>(r.integer(5));
    d.stBetrag = MoneyAt(r, 6);
    d.flag = static_cast<DWORD>(r.integer(7));
}

}  // namespace

int BuchungReadPeriodeDATEV(HDATEVREAD handle, PERIODE periode, const DatevPostingProc& posting, std::string* error)
{
    if (!Begin(handle, error)) return 0;
    // The records' values no longer belong to a header that may be written back.
    handle->hasHeader = false;
    handle->periode = periode;
    std::vector<DatevHeader>& headers = handle->headers;
    std::vector<DatevLine>& lines = handle->lines;
    // Counts the headers of this period, as headers.size() may be larger. After a period of 500
    // postings, one of 300 leaves 200 old entries behind, which must not be handed over.
    std::size_t count = 0;
    const std::vector<qvx::SqlValue> params{periode};
    // Headers are read completely before the lines, so posting is not called until the second
    // pass.
    if (!dbEachRowSQL(handle->mainWindow, ktfibu::sql::kDatevKoepfe, params, [&](const qvx::DbRow& r) {
            if (count == headers.size()) headers.emplace_back();
            ReadDatevHeader(r, headers[count++]);
            return true;
        })) {
        SetError(error, f::sDatevHauptFehler);
        return 0;
    }
    // The lines come in the headers' order; a posting is handed over when
    // the lines of the next one begin.
    std::size_t at = 0, used = 0;
    bool stopped = false;
    auto handOver = [&](DWORD upTo) {
        for (; at < count && headers[at].buchungsNr <= upTo; ++at) {
            const bool own = headers[at].buchungsNr == upTo;
            // The span points into the reused buffer, so posting must copy what it wants to keep
            // beyond the call.
            if (!posting(headers[at], std::span<const DatevLine>(lines.data(), own ? used : 0))) return false;
            if (own) used = 0;
        }
        return true;
    };
    DWORD current = 0;
    const bool read = dbEachRowSQL(handle->mainWindow, ktfibu::sql::kDatevZeilen, params, [&](const qvx::DbRow& r) {
        const DWORD number = static_cast<DWORD>(r.integer(0));
        // The test of used keeps the first row from handing over posting 0, as nothing is
        // collected yet. On a refusal the expression sets stopped and returns false to end the
        // query.
        if (number != current && used && !handOver(current)) return !(stopped = true);
        current = number;
        if (used == lines.size()) lines.emplace_back();
        ReadDatevLine(r, lines[used++]);
        return true;
    });
    // Postings may already have been handed over by now, so the caller has to undo its own work on
    // a 0.
    if (!read) {
        SetError(error, f::sDatevNebenFehler);
        return 0;
    }
    // The last posting has no following line to trigger it and is handed over here. DWORD(-1) is
    // 4294967295, so the final call passes on the headers that come after the last line. A refusal
    // gives 0 with the error text empty.
    if (stopped || (used && !handOver(current)) || !handOver(DWORD(-1))) return 0;
    return 1;
}

int StampHauptSatzDATEV(HDATEVREAD handle, PERIODE periode, DWORD from, DWORD to, const tagKDATE& transferDate,
                        std::string* error)
{
    if (!Begin(handle, error)) return 0;
    // The values fill the statement's parameters by position. The update goes past the header
    // record, which keeps its values, and hasHeader does not change.
    if (dbCommandSQL(handle->mainWindow, ktfibu::sql::kDatevStempel, {transferDate, periode, from, to})) return 1;
    SetError(error, f::sDatevHauptFehler);
    return 0;
}
