#pragma once
// Slip reference numbers and code lines: the reference number of an open
// item by footer kind, its display in groups, the OCR code line of a German
// transfer slip or a Swiss VESR slip, and the account and open item found
// again in the text of a received payment.
//
// Footer kinds: 0 none, 1 German transfer slip, 2 VESR with a 16-digit
// reference, 3 VESR with a 27-digit reference. Code lines are built from
// the fields of fields.h; amounts are in cents, digits only.
#include <optional>
#include <string>

#include "utils/currency.h"
#include "win/types.h"

namespace ktzvk {

inline constexpr int kFussKeine = 0;
inline constexpr int kFussUebwD = 1;
inline constexpr int kFussVesr16 = 2;
inline constexpr int kFussVesr27 = 3;

// Where the participant number of a 27-digit reference stands.
struct VesrAusrichtung {
    bool align6Right = true;   // up to six digits: right in six places + "00000"
    bool align11Right = true;  // else in eleven places, right- or left-aligned
};

// Gives the dialog item the value list of the footer kinds.
int ZvkFillUeberwFussArt(HWND dialog, WORD item);

// The reference number of the kind from its parts (participant only for
// kind 3); "" for kind 0 or an unknown kind.
std::string GenOPRefNr(int kind, const std::string& account, const std::string& opNumber,
                       const std::string& participant, VesrAusrichtung align);
// The same for the window: kind 3 reads the house bank's VESR participant
// number and the user's alignment settings (created with 1 when missing).
// 1.
int ZvkGenOPRefNr(HWND mainWindow, std::string* out, const char* account, const char* opNumber, LONG houseBank,
                  int kind);

// Kinds 2 and 3: the digits in groups of five from the right, one blank
// between; other kinds: the reference unchanged. 0 when the reference has
// no digits or the result would not fit outSize (at most 78 characters).
int ZvkFormatOpRefNr(int kind, const char* reference, char* out, int outSize);

// The OCR symbol characters of code lines.
struct OcrZeichen {
    char stuhl = '#', haken = '@', gabel = '!';
};
// The code line of the kind into out: kind 1 from the payee's account and
// bank code, kinds 2 and 3 from the reference and the VESR participant
// account. An amount without value is left out. 1 with the line; 0 when
// out is too small, a VESR amount has more than ten digits or the kind is
// above 3; kind 0 gives "" and 1.
int GenUebwFussZeile(int kind, const std::optional<Currency>& amount, const char* reference, const char* bankCode,
                     const char* account, OcrZeichen symbols, char* out, int outSize);
int ZvkGenUebwFussZeile(HWND mainWindow, int kind, const tagCY* amount, const char* reference,
                        const char* bankCode, const char* account, char* out, int outSize);

// The account ("D000123") and open item ("R004711") a payment text pays,
// and the participant of a 27-digit VESR reference: 1 when something was
// recognised. Each out parameter may be null.
int OpDetektiv(const char* text, std::string* account, std::string* opNumber, std::string* participant);

}  // namespace ktzvk
