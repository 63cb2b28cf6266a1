#pragma once
// Posting the cash book of the current register and working period to the
// ledger, and taking it out again.
//
// A posting run walks the period's lines in running-number order: every
// complete new, failed or changed line becomes (or updates) one ledger
// posting with origin code 6 on the register's cash account, and every line
// deleted while posted ('*') removes its posting and goes. Each line is
// done in a savepoint of the run's transaction together with its balances,
// posting number and mark, and the run ends with one synced commit before
// it reports its lines. A failure keeps every line before it posted: the
// failing line is rolled back whole, marked 'F' with its old posting
// number, and the engine's message says why. The run stops at the first
// failure. A run that is killed leaves the cash book as before it (no half
// line); the next run posts its lines.
//
// A file lock beside the company ("<company>KBucht.sem", an open file
// description lock on a file that stays in place) keeps two workstations of
// a company from posting cash books at the same time.
#include <string>

#include "KasseLib/lines.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/payment_postings.h"
#include "win/types.h"

namespace kasse {

inline constexpr DWORD kBuchFlagKasse = 6;

// The counters of a run.
struct BuchungsZaehler {
    LONG gebucht = 0;
    LONG aktualisiert = 0;
    LONG geloescht = 0;
    LONG fehlerhaft = 0;
    LONG verarbeitet() const { return gebucht + aktualisiert + geloescht; }
};

// The posting object of a line with split rows: a payment posted in
// statement mode with the line's voucher number.
class CKabuBuchung : public ktfibu::CZVKAbglBuchung {
public:
    // The voucher number of the postings; 0 and unchanged for 20 characters
    // or more.
    int SetBelegNr(const char* nummer);
};

// The cash balance at the end of the register's period (start balance and
// every line not deleted).
Currency KabuEndBestand(HWND mainWindow, LONG kasse, PERIODE periode);

}  // namespace kasse

// One posting run (see above). silent: no result dialog, the register is not
// stored and a period whose journal is printed is left alone; balanceOk: the
// caller found the cash balance not negative; ask: ask first; onlyDeleted:
// only lines marked '*'. 1 when nothing was to do, the user declined or the
// run ended normally; 0 when it could not start or a line could not be
// written back. The counters go to *zaehler when given.
LONG KabuBuchen(HWND mainWindow, LONG silent, LONG balanceOk, LONG ask, LONG onlyDeleted,
                kasse::BuchungsZaehler* zaehler = nullptr);
// Posts or updates one line: 1 posted anew, 2 posting changed, 3 changing
// failed, 0 posting failed (the engine's message shown). *buchungsNr in and
// out.
LONG KabuZeileBuchen(HWND mainWindow, const kasse::KassenZeile& zeile, PERIODE periode, const std::string& kasseKonto,
                     LONG waehrung, BUCHHANDLE handle, DWORD* buchungsNr);
// Takes the posting lock, waiting in one-second steps while another
// workstation holds it; 1 taken, 0 cancelled or the file cannot be made.
LONG SemWaitKabu(HWND mainWindow);
void SemFreeKabu(HWND mainWindow);
// 1 when the ledger is installed, the current register posts into it and
// the ledger's journal is printed up to or beyond the working period; the
// last printed period into *gedruckt (may be null).
LONG KabuJournalGedruckt(HWND mainWindow, PERIODE* gedruckt);
// 1 when the register's balance stays not negative after the period's
// unposted lines leave it.
LONG KabuCheckUebertrag(HWND mainWindow, LONG kasse, PERIODE periode);
// Moves the unposted lines of the period into the target period with the
// next free running numbers there (uebertragen) or deletes them, all or
// nothing. 1 on success.
LONG KabuZeilenVerschieben(HWND mainWindow, LONG kasse, PERIODE periode, PERIODE ziel, LONG uebertragen);
// Removes the ledger postings of the current register's working period and
// sets its lines back to not posted (lines taken over stay). 1 when every
// line was written back.
LONG UnBuchKabu(HWND mainWindow, kasse::BuchungsZaehler* zaehler = nullptr);
// Shows the counters of a run; 1, 0 when the dialog cannot be shown.
LONG ShowBuchInfo(HWND mainWindow, LONG gebucht, LONG aktualisiert, LONG geloescht, LONG fehlerhaft);
// Asks what becomes of the unposted lines of a period whose journal is
// printed: *uebertragen 1 move them into the next period, 0 delete them.
// The dialog's end code; 0 when cancelled.
LONG AskWhenBuchJournalPrint(HWND mainWindow, LONG* uebertragen);
