#pragma once
// The voucher types (table sBelArt): templates of cash-book lines that name
// the counter account, the default posting text, the side (receipt or
// payment) and the tax kind and key. The counter account is a concrete
// account, "S DIV." (each line names its own general-ledger account) or a
// pattern with '*' or '?' that fits every account of its first letter.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktutils {
struct NewCompany;
}

namespace kasse {

inline constexpr char kDiverse[] = "S DIV.";

// The fields of a voucher type.
struct Belegart {
    LONG nummer = 0;
    std::string bez, buchText, konto;
    LONG isEinnahme = 0;
    LONG stArt = 2;  // 0 input tax, 1 output tax, 2 none
    LONG stSchl = 0;
};

// Takes over what a concrete account fixes: its tax kind ('U' output tax,
// 'V' input tax, else none) and tax key; an expense account ('A') makes a
// payment, a revenue account ('E') a receipt; a person account ('D', 'K')
// has no tax key.
void KontoUebernehmen(Belegart* art, char kind, char stArt, LONG stSchl);

// What a chart offers the voucher types every new company starts with:
// the revenue account of the standard output-tax key, the purchase account
// of the standard input-tax key (the key of the highest rate, of equal
// rates the lowest number), the money-transit and the private account of
// the fixed accounts. Empty where the chart names none.
struct StandardKonten {
    std::string erloese, wareneinkauf, geldtransit, privat;
};
// An account of the chart: its kind, tax kind and tax key.
struct KontoDaten {
    char kind = 0;
    char stArt = '-';
    LONG stSchl = 0;
};
// The counter account of order processing's cash sales is the customer's:
// their voucher type fits every customer account.
inline constexpr char kBarverkaufKonto[] = "D*";
// The voucher types from these accounts, numbered from 1 in this order:
// "Bareinnahme" (receipt, revenue), "Wareneinkauf" (payment, purchase),
// "Bankeinzahlung" (payment, money transit), "Bankabhebung" (receipt,
// money transit), "Privatentnahme" (payment, private). A type whose
// account the chart lacks (konto gives nothing) is left out. Last comes
// "Barverkauf" (receipt on kBarverkaufKonto, no tax), the type order
// processing's cash sales come into the cash book with.
std::vector<Belegart> StandardBelegarten(const StandardKonten& konten,
                                         const std::function<std::optional<KontoDaten>(const std::string&)>& konto);
// Writes the standard voucher types into the new company's file and names
// "Barverkauf" in its order-processing constants as the voucher type of
// cash sales (a step of the company set-up, see KtUtils/company_defaults.h);
// false when the file cannot be read or written.
bool WriteStandardBelegarten(HWND mainWindow, const std::string& file, const ktutils::NewCompany& company);

// "S DIV." or a pattern: valid without a look-up.
bool KontoIsMuster(const std::string& konto);
// Whether a voucher type's account fits a line's counter account: equal, or
// of the same first letter when the voucher type's account is "S DIV." or a
// pattern.
bool BelegartPasst(const std::string& belegartKonto, const std::string& konto);
// A voucher type from its row and into a row.
Belegart BelegartLesen(const tagWUXRECORD* row);
void BelegartSchreiben(tagWUXRECORD* row, const Belegart& art);
// Checks a voucher type before it is stored and completes it: "S*" becomes
// "S DIV.", an account number as the chart writes it ("8400") the stored
// one ("S840000"), an empty name and posting text get their defaults, and
// the tax kind follows a concrete account's. "" when it may be stored, else
// the message why not (the account is empty, unknown (named as typed),
// locked or the current register's cash account).
std::string BelegartPruefen(HWND mainWindow, Belegart* art);
// Stores the voucher type (new or changed) after BelegartPruefen; false
// with the message shown when it may not be stored.
bool StoreBelegart(HWND mainWindow, Belegart art);

}  // namespace kasse

// Fills the list of the dialog item with "0 - (ungültig)" and the voucher
// types in number order ("<number> - <name>", the number as the entry's
// value): with checkKonten those whose account is "S DIV.", a pattern or
// an account the ledger knows, without it those with any account. The
// numbers of the first and the last voucher type listed into *first and
// *last (0 when none; either may be null). 1 unless the table could not be
// read.
LONG FillComboBelege(HWND mainWindow, HWND dialog, WORD item, LONG* first, LONG* last, LONG checkKonten);
// The voucher-type list with its edit page; with a record (on $sBelArt)
// the user may take a voucher type, which then stands in it. 1 when one was
// taken, 0 on cancel, without a record or when the list cannot open.
LONG BrowseBelege(HWND mainWindow, tagWUXRECORD* record);
// Reads the voucher type: posting text, account, side, tax kind ('V', 'U'
// or '-'), tax key and name into the outputs that are not null. 0 (outputs
// untouched) when there is none.
LONG GetBelegFields(HWND mainWindow, LONG nummer, std::string* buchText, std::string* konto, LONG* isEinnahme,
                    char* stArt, LONG* stSchl, std::string* name);
