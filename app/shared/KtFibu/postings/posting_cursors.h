#pragma once
// Read cursors over stored postings for other modules, without a posting
// engine: the account cursor (the lines of one account in one period with
// data of their headers, and single postings by number), the DATEV cursor
// (the headers of a period and the lines of a posting; it also stamps the
// transfer date into a header) and the cash-book view (the postings that
// touch a cash account).
//
// Handles are opaque, made by an ...Open call and freed by its ...Close
// call. Every call answers 1 or 0; a null handle answers 0, a null output
// is skipped, and no call shows a box.
#include <functional>
#include <span>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// One line of the account cursor with data of its posting header.
struct PostingLineRead {
    DWORD buchungsNr = 0;    // BSubBuchungsNr
    std::string gegenKonto;  // BSubGegenKonto
    std::string belegNr;     // header
    tagKDATE belegDatum{};   // header
    std::string text;        // header
    Currency soll;           // BSubSollBetrag
    Currency haben;          // BSubHabenBetrag
    char stArt = 0;          // header
    LONG stSchl = 0;         // BSubStSchl
    Currency stSumme;        // header BuchStSumme
    DWORD flag = 0;          // header BuchFlag
    BOOL svBuchung = FALSE;  // header: carry-forward posting
    BOOL gedruckt = FALSE;   // line on an account sheet, or header in journal or on a sheet
    DWORD paramEx = 0;       // header BuchParamEx
};

// The header values of one posting read by number.
struct PostingHeaderRead {
    std::string konto;
    std::string gegenKonto;
    std::string belegNr;
    tagKDATE belegDatum{};
    std::string text;
    Currency soll;
    Currency haben;
    char stArt = 0;
    Currency stSumme;
    DWORD flag = 0;
};

// A posting header as the DATEV export reads it.
struct DatevHeader {
    DWORD buchungsNr = 0;
    PERIODE periode = 0;
    DWORD journalNr = 0;
    std::string konto;
    std::string gegenKonto;
    std::string belegNr;
    tagKDATE belegDatum{};
    std::string text;
    Currency brutto;
    char stArt = 0;
    char stSeite = 0;
    Currency stSumme;
    Currency skontoSumme;
    DWORD flag = 0;
    BOOL journalGedruckt = FALSE;
    BOOL svBuchung = FALSE;
    LONG opArt = 0;
    tagKDATE datevDatum{};
    LONG waehrung = 0;
};

// A posting line as the DATEV export reads it.
struct DatevLine {
    LONG lfdNr = 0;
    std::string konto;
    std::string gegenKonto;
    Currency soll;
    Currency haben;
    LONG stSchl = 0;
    Currency stBetrag;
    DWORD flag = 0;
    LONG waehrung = 0;
};

// A posting of the cash-book view: its header values (stSumme: the tax).
// For a split posting the amounts, the accounts and the tax are those of its
// first line on or against the cash account.
struct CashBookPosting : PostingHeaderRead {
    DWORD buchungsNr = 0;
    Currency skontoSumme;
    PERIODE periode = 0;
    BOOL svBuchung = FALSE;
    LONG belegWaehrung = 0;
    LONG waehrung = 0;
    Currency belegBrutto;
};

// The header values of a $bBuchung row.
PostingHeaderRead ReadPostingHeader(const tagWUXRECORD* head);

// Error codes of the account cursor; only the first is kept.
enum PostingCursorError : int {
    kCursorFirstLine = 1,   // positioning on the first line
    kCursorFirstHead = 2,   // reading the header of the first line
    kCursorNextLine = 3,    // stepping to the next line
    kCursorNextHead = 4,    // reading the header of a next line
};

}  // namespace ktfibu

// ------------------------------------------------------------ account cursor

struct BuchungReadCursor;
using HBUCHUNGREAD = BuchungReadCursor*;

// The lines of the account in the period. For a customer or supplier
// ("D...", "K...") the lines stand on the collective account of its group;
// the cursor then gives only those of postings whose header names the
// account. 0 when the collective account is unknown or a table cannot be
// opened.
int BuchungReadOpen(HWND mainWindow, PERIODE periode, const char* konto, HBUCHUNGREAD* handle);
int BuchungReadClose(HBUCHUNGREAD handle);
// 1 with "BuchungRead Fehler Nr n" in *text when a read failed; 0 when there
// was no error (the end of the lines is none; *text is left alone). A null
// text is logged and 0.
int BuchungReadGetError(HBUCHUNGREAD handle, std::string* text);
// The first / next line in posting and line order; 0 at the end or on a
// failure. memo (may be null) gets the posting's memo.
int BuchungReadFirst(HBUCHUNGREAD handle, ktfibu::PostingLineRead* line, std::string* memo);
int BuchungReadNext(HBUCHUNGREAD handle, ktfibu::PostingLineRead* line, std::string* memo);
// Whether the posting of number and period exists.
int BuchungExistsBuchung(HBUCHUNGREAD handle, DWORD buchungsNr, PERIODE periode);
// The header of the posting of number and period.
int BuchungReadBuchung(HBUCHUNGREAD handle, DWORD buchungsNr, PERIODE periode, ktfibu::PostingHeaderRead* header,
                       std::string* memo);
// The same without a cursor.
int GetBuchung(HWND mainWindow, DWORD buchungsNr, PERIODE periode, ktfibu::PostingHeaderRead* header,
               std::string* memo);

// ------------------------------------------------------------ DATEV cursor

// Every call first empties *error (a null error is skipped) and sets it to
// the German text of a failure.

struct DatevReadCursor;
using HDATEVREAD = DatevReadCursor*;

int BuchungReadOpenDATEV(HWND mainWindow, std::string* error, HDATEVREAD* handle);
int BuchungReadCloseDATEV(HDATEVREAD handle);
// The header of the posting number (numbers are unique across periods).
int BuchungReadHauptDATEV(HDATEVREAD handle, DWORD buchungsNr, ktfibu::DatevHeader* header, std::string* error);
// The headers of the period in number order.
int BuchungReadFirstHauptDATEV(HDATEVREAD handle, PERIODE periode, ktfibu::DatevHeader* header, std::string* error);
int BuchungReadNextHauptDATEV(HDATEVREAD handle, ktfibu::DatevHeader* header, std::string* error);
// The lines of the posting number in line order.
int BuchungReadFirstNebenDATEV(HDATEVREAD handle, DWORD buchungsNr, ktfibu::DatevLine* line, std::string* error);
int BuchungReadNextNebenDATEV(HDATEVREAD handle, ktfibu::DatevLine* line, std::string* error);
// Stores the transfer date (null: none, the header is written back as it
// is) into the header read last.
int UpdateHauptSatzDATEV(HDATEVREAD handle, const tagKDATE* transferDate, std::string* error);
// The postings of the period in number order, each with its lines in line
// order, read in two passes (headers, then lines) over only the columns the
// export uses (a header's gegenKonto, stSumme and journalGedruckt and a
// line's lfdNr and waehrung are left at their defaults); every posting goes
// to `posting`, whose false stops the reading (result 0, no error). The
// values handed over are reused from one posting to the next.
using DatevPostingProc = std::function<bool(const ktfibu::DatevHeader&, std::span<const ktfibu::DatevLine>)>;
int BuchungReadPeriodeDATEV(HDATEVREAD handle, PERIODE periode, const DatevPostingProc& posting, std::string* error);
// Stores the transfer date into the headers of the period numbered from
// `from` to `to`.
int StampHauptSatzDATEV(HDATEVREAD handle, PERIODE periode, DWORD from, DWORD to, const tagKDATE& transferDate,
                        std::string* error);

// ------------------------------------------------------------ cash-book view

struct KabuBuchungCursor;
using HKABUBUCHUNG = KabuBuchungCursor*;

// The postings that touch the cash account and are not yet taken over into
// the cash book of a register of that account, by posting number (see
// sql::kKabuBuchungen). 0 with *handle null when the query fails.
int KabuBuchungOpen(HWND mainWindow, const char* kasseKonto, HKABUBUCHUNG* handle);
int KabuBuchungClose(HKABUBUCHUNG handle);
// The number of postings the view gives.
int KabuBuchungCount(HKABUBUCHUNG handle, LONG* count);
int KabuBuchungReadFirst(HKABUBUCHUNG handle, ktfibu::CashBookPosting* posting);
int KabuBuchungReadNext(HKABUBUCHUNG handle, ktfibu::CashBookPosting* posting);
