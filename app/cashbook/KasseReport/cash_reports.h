#pragma once
// The cash reports printed through the form runtime (form library
// "KasseReport"): the cash report over a range of periods, the cash count
// of one day, the tax evaluation and the voucher-type evaluation of the
// current register. The prints change nothing stored; what a confirmed
// final cash report moves (the printed-up-to period and the last page
// number) is the caller's step, through the functions at the end.
//
// Lines that count nowhere are skipped: without an amount, without a
// voucher type, deleted ('*') or carry-forward postings taken over.
#include <string>
#include <vector>

#include "KasseLib/registers.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace kassereport {

// How a print ended.
enum class Ausgang {
    gedruckt,   // the form was output; seite is its last page number
    leer,       // nothing in the range
    fehler,     // the output failed
    ohneForm,   // the form could not be opened or its print was cancelled
};

struct Ergebnis {
    Ausgang ausgang = Ausgang::leer;
    int seite = 0;            // the last page number printed
    bool ausgegeben = false;  // the form runtime reports the output as printed
};

// The cash report of the periods von to bis (period 13 skipped): an
// information print starts at page 1 and says so in its header; a final
// print continues the register's page numbers.
Ergebnis DruckeKassenbericht(HWND mainWindow, const kasse::KassenDaten& kasse, PERIODE von, PERIODE bis, bool info,
                             bool memo);
// The cash count of the day: the balance at the start of the day and the
// day's lines.
Ergebnis DruckeKassensturz(HWND mainWindow, const kasse::KassenDaten& kasse, const tagKDATE& tag, bool memo);
// The tax per tax key (input tax first, then output tax) of each period
// with the tax payable, output tax less input tax.
Ergebnis DruckeSteuerauswertung(HWND mainWindow, const kasse::KassenDaten& kasse, PERIODE von, PERIODE bis);
// Receipts and payments per voucher type of the range, period by period.
Ergebnis DruckeBelegauswertung(HWND mainWindow, const kasse::KassenDaten& kasse, PERIODE von, PERIODE bis,
                               LONG artVon, LONG artBis);

// One voucher type in the chart of the voucher-type evaluation.
struct BelegartPunkt {
    LONG belegArt = 0;
    std::string name;
    Currency umsatz, steuer;
};
// The sums of amount and tax per voucher type of [artVon, artBis] over the
// periods, in the order the voucher types first occur; a payment type's
// amount counts negative (its tax does not).
std::vector<BelegartPunkt> BelegartPunkte(HWND mainWindow, const kasse::KassenDaten& kasse, PERIODE von, PERIODE bis,
                                          LONG artVon, LONG artBis);

// The period after bis, period 13 and the year's end stepped over.
PERIODE NachDemBereich(PERIODE bis);
// The register after a confirmed final cash report up to bis whose last
// page was seite: printed up to the period after the range, the next page
// number following (starting again at 0 with a new year).
void BerichtGedruckt(kasse::KassenDaten* kasse, PERIODE bis, int seite);
// The printed-up-to period after resetting the cash reports from the year
// on: 1 January of the year (or the opening date in that year), never in a
// year after the one printed up to, never before the opening period.
PERIODE ZuruecksetzenAuf(HWND mainWindow, const kasse::KassenDaten& kasse, LONG jahr);
// Whether every line of the register's period is posted: marked posted or
// taken over, with its posting in the ledger.
bool PeriodeGebucht(HWND mainWindow, LONG kasse, PERIODE periode);

}  // namespace kassereport
