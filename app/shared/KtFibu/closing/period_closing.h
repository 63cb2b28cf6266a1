#pragma once
// Closing the periods of a fiscal year, and the carry-forward correction
// that every closing runs first: the opening balances of a year are
// carry-forward postings copied from the previous year's closing balances,
// and because that year may still have received postings, each closing posts
// the difference between the previous year's balance and the carry-forwards
// already in the year (person accounts always, balance-sheet and financial
// accounts on request).
//
// All or nothing: a closing runs in one transaction of the window, and the
// posting engine works on the closing's records inside it; a refusal, a
// failed posting or a cancel in the progress window rolls everything back
// and shows one information box with the reason.
#include <memory>
#include <string>

#include "KtFibu/postings/posting_engine.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;

namespace ktfibu {

// The state of one closing: its records, the engine posting on them, the
// carry-forward texts and accounts and the posting date.
struct AbschlussKontext {
    HWND window = nullptr;
    qvx::RecordPtr bBuchSub, bSalden, bOpoSub, bBuchung, bOpoMain, bFibuHd, sStTab, sFestKto, sPersKto, sSachKto,
        sSchlbez;
    std::unique_ptr<CBuchungsAutomat> engine;
    std::string belegNr;  // "Saldovortrag"
    std::string text;     // "Saldovortragsbuchung"
    // The carry-forward accounts of the first fixed-accounts row.
    std::string svDebitor, svKreditor, svSachkonten;
    tagKDATE datum{};  // the posting date the user works with
    LONG year = 0;
    bool periodClosing = false;
};

// Opens the records and the engine; false (everything closed again) when one
// cannot be opened or no fixed-accounts row exists.
bool AbschlussKontextOeffnen(HWND mainWindow, AbschlussKontext* context, LONG year, bool periodClosing);
// Closes the engine without committing (the caller's transaction decides)
// and the records.
void AbschlussKontextSchliessen(AbschlussKontext* context);

// Posts the carry-forward differences of year - 1 into {period, year}:
// person accounts when personal, then balance-sheet and financial accounts
// when balanceSheet. Amounts of year - 1 are converted into currency when
// that year was kept in another one. Stops at the first failed posting.
bool SVKorrekturBuchen(AbschlussKontext& context, bool balanceSheet, bool personal, LONG year, LONG period,
                       LONG periods, LONG currency);
// One carry-forward posting of the difference on the account against its
// carry-forward account (by the first letter D, K or S; any other letter
// fails before anything is written).
bool SVBuchungSchreiben(AbschlussKontext& context, const std::string& konto, const Currency& difference, PERIODE target,
                        LONG currency);

// Whether the opening-balance assistant holds rows not yet posted.
bool OpeningBalanceTemplatesWaiting(HWND mainWindow);

}  // namespace ktfibu

// The posting currency of the year (deleted years count); -1 and 0 when it
// has no header. header: an open *bFibuHd record, or null.
LONG GetBuchJahrWaehrung(HWND mainWindow, LONG year, LONG* currency, tagWUXRECORD* header);

// Closes the periods of the year up to period, after the carry-forward
// correction (balanceSheet: also for balance-sheet accounts); the last two
// words are not used. 1 when closed.
LONG FibuPeriodenabschluss(HWND mainWindow, LONG year, LONG period, LONG balanceSheet, LONG, LONG);
