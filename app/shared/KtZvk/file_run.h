#pragma once
// The base of the payment runs that write a file (bank files and the ASCII
// payment file): the file is written beside its target and renamed onto it
// when whole, so a run executes all or nothing; a payment whose data do not
// fit its record is refused by name in the run log before a byte of it is
// written. Also the fixed-width field helpers of the record layouts.
#include <string>

#include "KtZvk/bank_file.h"
#include "KtZvk/payment_run.h"
#include "utils/date.h"

namespace ktzvk {

class CZahlungsart;

// Cents of an amount as digits (absolute value, rounded to the cent).
std::string CentZiffern(const Currency& amount);
// The absolute amount with the decimals (2 or 3) after a comma: "1234,50".
std::string DezimalText(const Currency& amount, int decimals);
// The ISO code of the currency ("EUR").
std::string IsoWaehrung(int currency);
// The date as six digits: day, month, year ("TTMMJJ") or year first.
std::string DatumTTMMJJ(const tagKDATE& date);
std::string DatumJJMMTT(const tagKDATE& date);
// Digits of the value with blanks dropped; false for any other character.
bool NurZiffernOhneBlanks(const std::string& value, std::string* digits);
// A text left-aligned into the record at pos (counted from 1) through
// SetStr in the bank character set; a longer text is cut to the field.
void FeldText(std::string& record, std::size_t pos, int width, const std::string& value, bool expandUmlauts,
              int fieldKind = -1, char fill = ' ');
// Digits right-aligned and zero-filled at pos (counted from 1); callers
// check the values that must not be cut, a running number keeps its last
// width digits.
void FeldZahl(std::string& record, std::size_t pos, std::size_t width, const std::string& digits);

class CDateiZahlung : public CZahlung {
public:
    explicit CDateiZahlung(CZahlungsart* type) : CZahlung(type) {}

    bool SchreibtDatei() const override { return true; }
    int Abbruch() override { return datei_.Verwerfen() ? 1 : 0; }
    const std::string& DateiName() const { return dateiName_; }
    int AnzahlSaetze() const { return saetze_; }
    // Opens the private file for the target; 0 with the reason in the run
    // log when it cannot be created.
    int DateiOeffnen(const std::string& path);

protected:
    // Asks before an existing file is replaced, then opens; 1 ready.
    int DateiVorbereiten(const std::string& path);
    // Renames the whole file onto its target; 0 (file discarded, reason in
    // the run log) when that fails or, unless emptyAllowed, when no payment
    // was written.
    int DateiFertig(bool emptyAllowed);
    bool Schreiben(const std::string& bytes, UINT failureText);
    // Checks a number field of the payment: blanks dropped, digits only, at
    // most width of them, not empty; the reason naming the payment goes to
    // the run log.
    bool Ziffernfeld(const ZvkEinzelZahlung& zahlung, const char* label, const std::string& value, int width,
                     std::string* digits);
    // The payment amount in cents within width digits.
    bool Betragsfeld(const ZvkEinzelZahlung& zahlung, int width, std::string* cents);
    // The purpose text within maxLength characters.
    bool VZPruefen(const ZvkEinzelZahlung& zahlung, std::size_t maxLength);

    Datentraeger datei_;
    std::string dateiName_;
    int saetze_ = 0;
};

}  // namespace ktzvk
