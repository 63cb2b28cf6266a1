#pragma once
// The Swiss VESR/BESR procedure: the payment type that only reads the
// bank's credit files (type-3 records of 128 bytes: credits 002/005/008
// and 102/105/108, totals 999/995) and keeps per house bank the account
// under which the bank runs the procedure.
//
// The credit file is checked whole before anything is taken: a record cut
// short, an unknown transaction code, a field that should hold digits and
// does not, a date that is none, or a file without its total record refuse
// the file with a message naming the record's line and the field.
#include <string>
#include <string_view>
#include <vector>

#include "KtZvk/payment_types.h"
#include "KtZvk/reconciliation.h"
#include "utils/currency.h"
#include "utils/date.h"

namespace ktzvk {

inline constexpr int kZArtVESR = 19;

struct VesrGutschrift {
    int zeile = 0;
    std::string code;  // transaction code
    std::string referenz;  // the 27-digit reference number
    Currency betrag;  // signed: reversals (xx5) negative
    tagKDATE auftrag{}, verarbeitung{}, gutschrift{};
    std::string mikrofilm;
    bool reject = false;
    Currency taxe;  // deposit fee
};

struct VesrDatei {
    std::string fehler;  // why the file was refused; empty when read whole
    std::string teilnehmer;  // participant number of the first record, packed
    std::vector<VesrGutschrift> gutschriften;
    std::string totalCode;
    tagKDATE erstellt{};  // creation date of the total record
    Currency total;
};

// Reads a credit file. Line breaks between records are allowed.
VesrDatei LeseVESR(std::string_view bytes);

// "ESR  Gutschrift", "ESR+ storniert", "TOTAL", ... of a transaction code.
std::string VesrArtText(const std::string& code);

class CVESRAbgl : public CAbgleich {
public:
    // Lets the user choose a credit file and reads it.
    int Einlesen() override;
    int Sichern() override { return 1; }
    int SucheAusgefuehrte() override { return 0; }
    // Reads the credit file at path; 1 when it was read whole.
    int EinlesenDatei(const std::string& path);
};

class CVESR : public CZahlungsart {
public:
    int HatHBInfo() override { return 1; }
    int Nummer() const override { return kZArtVESR; }
    std::string Bezeichnung() const override { return "VESR"; }
    int KannAbgl() const override { return 1; }
    CAbgleich* Abgl() override;
    int RemoveData(HWND window, LONG houseBank) override;
    int HBInfo(HWND window, LONG houseBank) override;
    int SaveHBInfo(LONG houseBank) override;

private:
    std::unique_ptr<CVESRAbgl> abgl_;
    std::string konto_;
};

// Opens the table VESRDaten once so that a company that lacks it gets it.
int InitVesrDaten(HWND window);
// The account printed on the house bank's VESR slips: its VESR account when
// it has a row (also an empty one), else its bank account; 0 when neither.
int GetVESRKonto(HWND window, LONG houseBank, std::string* account);

}  // namespace ktzvk
