#pragma once
// The payment functions a dunning letter's payment slip is filled with:
// the reference number, the code line and the account the slip names. They
// have one home, the payments library (KtZvk), which also reads them back
// from the credits of a VESR file; it stands above the ledger core and
// registers them in the module registry under kPaymentsLibrary with these
// signatures.
#include <string>

#include "win/types.h"

struct tagCY;

namespace ktfibu {

inline constexpr char kPaymentsLibrary[] = "KtZvk";

// (main window, out reference, account, number text, house bank, payment
// kind) -> 1: the reference number of the kind ("" for kind 0).
inline constexpr char kGenOPRefNrExport[] = "ZvkGenOPRefNr";
using ZvkGenOPRefNrProc = int (*)(HWND mainWindow, std::string* out, const char* account, const char* number,
                                  LONG houseBank, int kind);

// (main window, payment kind, amount or null, reference, bank code, payee
// account, out, size of out) -> 1 with the code line, 0 when it cannot be
// made.
inline constexpr char kGenUebwFussZeileExport[] = "ZvkGenUebwFussZeile";
using ZvkGenUebwFussZeileProc = int (*)(HWND mainWindow, int kind, const tagCY* amount, const char* reference,
                                        const char* bankCode, const char* account, char* out, int outSize);

// (main window, house bank, out account) -> 1 with the account printed on
// the house bank's slips, 0 when the house bank is unknown.
inline constexpr char kGetVESRKontoExport[] = "GetVESRKonto";
using GetVESRKontoProc = int (*)(HWND mainWindow, LONG houseBank, std::string* account);

}  // namespace ktfibu
