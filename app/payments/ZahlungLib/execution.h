#pragma once
// Executing a proposal list: the dialog in which the user picks a house bank
// and one of its payment types, limits the run by currency, minimum amount
// and maximum total, and starts a test run or the execution; and one
// execution, which gathers the lines of the type's payment class into a
// payment run, executes it, prints the bank collective order and posts and
// records it (recording.h). Every step appends to the dialog's protocol.
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace zahlung {

// listKind 1 payments, 0 debits. 0 when refused or nothing could be done,
// 1 when the dialog was ended.
int DoExecZahl(HWND window, int listKind);
// Whether the user may execute payments (listKind 1) or debits (0), and
// so delete what was executed; when not, says so if melden.
bool DarfAusfuehren(HWND window, int listKind, bool melden);
int StartAutoMakeList(HWND window, int listKind);

// Debit procedures a debit run is limited to.
inline constexpr int kEinzugsermaechtigung = 1, kAbbuchungsverfahren = 2;
// Currency choices: currency 0 only, currency 1 only, all.
inline constexpr int kNurWaehrung0 = 0, kNurWaehrung1 = 1, kAlleWaehrungen = 2;

struct Ausfuehrung {
    LONG hausbank = 0;
    std::string hausbankName;
    int hausbankWaehrung = 0;
    int listKind = 1;
    int zahlungsart = 0;
    PERIODE periode = 0;
    Currency maxSumme, minBetrag;
    int waehrungsWahl = kAlleWaehrungen;
    bool pruefLauf = false;
    int lastschriftWahl = kEinzugsermaechtigung;
};
// One execution; 1 done, 0 failed (the reason in the protocol). *klasse
// the run's payment class.
int EinmalAusfuehren(HWND window, const Ausfuehrung& a, std::string* protocol, int* klasse);

}  // namespace zahlung
