/*
 * Remembers the last posting in two tables, the header row in "$LastBuH" and its lines in
 * "$LastBuN", both keyed by company and participant. LastBuchOpen loads the header into a static
 * optional that the other calls test first. LastBuchSetKopf changes that copy and writes it
 * through, while the lines go straight to and from their table. The header's line count decides
 * which stored lines are valid, so leftovers of a longer earlier posting are refused by
 * LastBuchGetZeile until LastBuchClose deletes them.
 */
#include "BuchhaltDialog/last_posting.h"

#include <optional>

#include "BuchhaltDialog/module_instance.h"
#include "BuchhaltDialog/posting_list.h"
#include "BuchhaltDialog/queries.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/BuchhaltDialog.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace buchhalt {
namespace {

namespace f = ids::BuchhaltDialog;

// The open memory: whose it is, the header as last read or written, and the
// list's place and visibility.
struct Memory {
    HWND mainWindow = nullptr;
    LONG companyId = 0;
    LONG participant = 0;
    LastHeader header;
    WindowPlace place;
    bool listVisible = false;
};

// An empty optional means closed. Callers take the result by reference, so a changed header or a
// reset() acts on the shared state and not on a copy.
std::optional<Memory>& memory()
{
    static std::optional<Memory> open;
    return open;
}

qvx::RecordPtr openTable(HWND mainWindow, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), table, 1));
}

// Clears the record before setting the key, so that no value of a former row stays in it. The
// caller then looks the row up by f::LBHMandTlnID.
void setHeaderKey(tagWUXRECORD* r, const Memory& m)
{
    ClearRecord(r);
    SetFieldValue(r, f::LBHFKonstID, &m.companyId);
    SetFieldValue(r, f::LBHTlnNr, &m.participant);
}

// Uses the same two key values as the header plus the line number, so lines of several
// participants can lie in one table.
void setLineKey(tagWUXRECORD* r, const Memory& m, LONG line)
{
    ClearRecord(r);
    SetFieldValue(r, f::LBNFKonstID, &m.companyId);
    SetFieldValue(r, f::LBNTlnNr, &m.participant);
    SetFieldValue(r, f::LBNLfdNr, &line);
}

void readRememberedHeader(const tagWUXRECORD* r, Memory& m)
{
    m.header.lines = qvx::LongField(r, f::LBHnLines);
    m.header.bookingType = qvx::LongField(r, f::LBHBuchArt);
    m.header.taxMode = qvx::CharField(r, f::LBHStBerech);
    m.header.voucherNumber = qvx::TextField(r, f::LBHBelNr);
    GetFieldValue(r, f::LBHBelDat, &m.header.voucherDate);
    m.header.text = qvx::TextField(r, f::LBHBuchTxt);
    // The table stores left, top, width and height, while WindowPlace holds edges: X 100 and W 300
    // give right 400. writeHeader takes the difference again, so the two must change together.
    m.place = {qvx::LongField(r, f::LBHWinX), qvx::LongField(r, f::LBHWinY),
               qvx::LongField(r, f::LBHWinX) + qvx::LongField(r, f::LBHWinW),
               qvx::LongField(r, f::LBHWinY) + qvx::LongField(r, f::LBHWinH)};
    m.listVisible = qvx::LongField(r, f::LBHbOn) != 0;
}

// Takes the list's place and visibility as they are now.
void takeListState(Memory& m)
{
    // Without a list window the place and visibility read from the table stay, so the next
    // writeHeader does not replace them with empty values.
    if (!PostingList().exists()) return;
    WindowPlace place;
    if (PostingList().place(&place)) m.place = place;
    m.listVisible = PostingList().isVisible();
}

// Writes the header row (all its fields), adding it when it is missing.
void writeHeader(const Memory& m)
{
    qvx::RecordPtr r = openTable(m.mainWindow, "$LastBuH");
    if (!r) return;
    setHeaderKey(r.get(), m);
    // The lookup needs the key alone, so it runs before the other fields are set; its result
    // chooses between update and insert.
    const bool exists = dbKeyFind(r.get(), f::LBHMandTlnID);
    const LastHeader& h = m.header;
    const LONG width = m.place.right - m.place.left, height = m.place.bottom - m.place.top;
    const LONG on = m.listVisible ? 1 : 0;
    SetFieldValue(r.get(), f::LBHnLines, &h.lines);
    SetFieldValue(r.get(), f::LBHBuchArt, &h.bookingType);
    SetFieldValue(r.get(), f::LBHStBerech, &h.taxMode);
    SetFieldValue(r.get(), f::LBHBelNr, h.voucherNumber.c_str());
    SetFieldValue(r.get(), f::LBHBelDat, &h.voucherDate);
    SetFieldValue(r.get(), f::LBHBuchTxt, h.text.c_str());
    SetFieldValue(r.get(), f::LBHWinX, &m.place.left);
    SetFieldValue(r.get(), f::LBHWinY, &m.place.top);
    SetFieldValue(r.get(), f::LBHWinW, &width);
    SetFieldValue(r.get(), f::LBHWinH, &height);
    SetFieldValue(r.get(), f::LBHbOn, &on);
    if (exists)
        dbUpdate(r.get(), f::LBHMandTlnID);
    else
        dbStore(r.get(), f::LBHMandTlnID);
}

}  // namespace
}  // namespace buchhalt

using namespace buchhalt;

int LastBuchOpen(HWND mainWindow)
{
    // Dropped first, so that the early returns below leave the memory closed even when another
    // company was open before.
    memory().reset();
    tagWUXRECORD* constants = nullptr;
    Memory m;
    m.mainWindow = mainWindow;
    if (!KtGetFKonst(mainWindow, &constants, FALSE) || !constants || !KtGetTlnNr(mainWindow, &m.participant)) return 0;
    m.companyId = qvx::LongField(constants, ids::KtrWin::FKonstID);
    qvx::RecordPtr header = openTable(mainWindow, "$LastBuH");
    qvx::RecordPtr lines = openTable(mainWindow, "$LastBuN");
    if (!header || !lines) return 0;
    setHeaderKey(header.get(), m);
    // A missing row is no error: m keeps its defaults, and the line count 0 makes LastBuchGetKopf
    // answer 0 until a posting is stored.
    if (dbFind(header.get(), f::LBHMandTlnID)) {
        readRememberedHeader(header.get(), m);
        if (m.listVisible) PostingList().show();
    }
    PostingList().move(m.place);
    // Set last, after both tables could be opened and the header was read; from here on the other
    // calls work.
    memory() = m;
    return 1;
}

int LastBuchClose()
{
    auto& m = memory();
    if (!m) return 0;
    takeListState(*m);
    qvx::RecordPtr header = openTable(m->mainWindow, "$LastBuH");
    if (header) {
        setHeaderKey(header.get(), *m);
        // The list state goes into an existing row. Without a remembered posting no header row is
        // created just for the window place.
        if (dbKeyFind(header.get(), f::LBHMandTlnID)) {
            writeHeader(*m);
            // The line count is the limit: after a posting of 5 lines followed by one of 2, the
            // rows 2 to 4 are left over.
            dbCommandSQL(m->mainWindow, sql::kLastBuchZeilenLoeschen, {m->companyId, m->participant, m->header.lines});
        }
    }
    m.reset();
    return 1;
}

int LastBuchSetKopf(LONG lines, LONG bookingType, char taxMode, const char* voucherNumber, tagKDATE voucherDate,
                    const char* text)
{
    auto& m = memory();
    if (!m) return 0;
    // The count is valid at once, before the lines are written: with 3, LastBuchGetZeile accepts
    // the numbers 0 to 2, so the caller has to write these next.
    m->header.lines = lines;
    m->header.bookingType = bookingType;
    m->header.taxMode = taxMode;
    m->header.voucherNumber = voucherNumber ? voucherNumber : "";
    m->header.voucherDate = voucherDate;
    m->header.text = std::string(qvx::utf8Left(text ? text : "", kLastTextLength));
    takeListState(*m);
    // writeHeader reports nothing back, so the 1 below says that the open memory was updated, not
    // that the row was stored.
    writeHeader(*m);
    return 1;
}

int LastBuchSetZeile(tagKDATE voucherDate, LONG line, const char* account, const Currency& debit,
                     const Currency& credit, LONG taxKey, const Currency& tax)
{
    auto& m = memory();
    if (!m) return 0;
    qvx::RecordPtr r = openTable(m->mainWindow, "$LastBuN");
    if (!r) return 0;
    setLineKey(r.get(), *m, line);
    // A row left by an earlier posting under this number is updated instead of stored a second
    // time.
    const bool exists = dbKeyFind(r.get(), f::LBNMandTlnIDLfdNr);
    SetFieldValue(r.get(), f::LBNBelDat, &voucherDate);
    SetFieldValue(r.get(), f::LBNKonto, account ? account : "");
    qvx::SetMoneyField(r.get(), f::LBNSoll, debit);
    qvx::SetMoneyField(r.get(), f::LBNHaben, credit);
    SetFieldValue(r.get(), f::LBNStSchl, &taxKey);
    qvx::SetMoneyField(r.get(), f::LBNStBetrag, tax);
    if (exists)
        dbUpdate(r.get(), f::LBNMandTlnIDLfdNr);
    else
        dbStore(r.get(), f::LBNMandTlnIDLfdNr);
    return 1;
}

int LastBuchGetKopf(LONG* bookingType, char* taxMode, std::string* voucherNumber, tagKDATE* voucherDate,
                    std::string* text)
{
    auto& m = memory();
    if (!m || m->header.lines == 0) return 0;
    const LastHeader& h = m->header;
    if (bookingType) *bookingType = h.bookingType;
    if (taxMode) *taxMode = h.taxMode;
    if (voucherNumber) *voucherNumber = h.voucherNumber;
    if (voucherDate) *voucherDate = h.voucherDate;
    if (text) *text = h.text;
    return 1;
}

int LastBuchGetZeile(tagKDATE* voucherDate, LONG line, std::string* account, Currency* debit, Currency* credit,
                     LONG* taxKey, Currency* tax)
{
    auto& m = memory();
    // The bound is tested before the table is read, because rows past the count can still exist
    // there.
    if (!m || line < 0 || line >= m->header.lines) return 0;
    qvx::RecordPtr r(dbCreateOpenRecord(m->mainWindow, Instance(), "$LastBuN", 3));
    if (!r) return 0;
    setLineKey(r.get(), *m, line);
    // The outputs are written after the row is found, so a failed call leaves them as they were.
    if (!dbFind(r.get(), f::LBNMandTlnIDLfdNr)) return 0;
    if (voucherDate) GetFieldValue(r.get(), f::LBNBelDat, voucherDate);
    if (account) *account = qvx::TextField(r.get(), f::LBNKonto);
    if (debit) *debit = qvx::MoneyField(r.get(), f::LBNSoll);
    if (credit) *credit = qvx::MoneyField(r.get(), f::LBNHaben);
    if (taxKey) *taxKey = qvx::LongField(r.get(), f::LBNStSchl);
    if (tax) *tax = qvx::MoneyField(r.get(), f::LBNStBetrag);
    return 1;
}
