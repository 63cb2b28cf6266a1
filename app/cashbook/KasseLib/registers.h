#pragma once
// The cash registers: the current register of the process (the one whose
// cash book the cash-book module has loaded), reading and writing it in the
// company's table *sKassen, and the lock that keeps a register in use on one
// workstation at a time.
//
// The lock of a register in a company file is an open file description lock
// on "<company path before its last '.'>K<number>.sem", a file that stays in
// place: the system releases the lock however its holder ends, so a
// workstation that died never blocks a register. In a company on a database
// server the lock is the server's advisory lock on the register's row.
// bKasseOffen only tells other registers that the register is in use.
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace kasse {

// The values of a register as the cash book keeps them.
struct KassenDaten {
    LONG nummer = 0;
    std::string name;
    LONG isAuto = 0;  // the register posts into the ledger
    std::string konto;
    tagKDATE eroeffDatum{};
    Currency eroeffBestand;
    Currency reserve;     // a spare amount the window keeps with the register
    PERIODE gedrBis = 0;  // first period whose cash report is not yet printed
    PERIODE buchPer = 0;  // the working period of the loaded cash book
    LONG lastPageNr = 0;
    LONG darfNegativ = 0;
    LONG waehrung = 0;
    std::string notiz;  // the register's note (StoreKasse leaves the row's note alone)
};

// The open company's file.
std::string CompanyFile(HWND mainWindow);
// A lock file beside the company file: its path before the last "." of the
// file name, followed by the suffix.
std::string CompanyLockPath(const std::string& companyFile, const std::string& suffix);
// The path of a register's lock file for the company file.
std::string KasseLockPath(const std::string& companyFile, LONG nummer);

}  // namespace kasse

// The cash-book window, while it is open, hears of changes that the cash
// reports make to the current register: it is registered here and the
// reports send it their custom event codes (a null window: none open).
void SetKabuFenster(HWND fenster);
// Sends the code to the registered window as custom event; 0 when none.
LONG KabuFensterHinweis(LONG code);

// Copies the current register into *daten; 1.
LONG GetKasseDaten(kasse::KassenDaten* daten);
// Sets the current register from the values, except the negative-balance
// flag, which only choosing a register sets; 1.
LONG SetKasseDaten(const kasse::KassenDaten& daten);
// The register's row (read only) into *daten; 0 when there is none or the
// table cannot be read. The working period is the row's last-posting period.
LONG GetKasseInfo(HWND mainWindow, LONG nummer, kasse::KassenDaten* daten);
// Makes the register the current register with the working period; 0
// (current register unchanged) when it does not exist.
LONG KasseAuswaehlen(HWND mainWindow, LONG nummer, PERIODE periode);
// Writes the current register back into its row (its working period as the
// last-posting period); note, in-use and negative-balance flags stay. 0 when
// the row does not exist or cannot be written.
LONG StoreKasse(HWND mainWindow);
// Reserves the register for this workstation: 0 when it is now locked (or
// the number is negative), 1 when refused; the reason has been shown.
LONG LockKasse(HWND mainWindow, LONG nummer);
// Releases the register; a negative number does nothing. 0.
LONG UnlockKasse(HWND mainWindow, LONG nummer);
