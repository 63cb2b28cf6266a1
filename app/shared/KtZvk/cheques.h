#pragma once
// Cheques: the German, Austrian and Swiss cheque types with the next cheque
// number each house bank keeps ($ZScheck), and their runs, which print one
// cheque per ready single payment on the cheque forms of the library.
//
// A run numbers every single payment of the run in list order (refused and
// deferred ones use up their number too) and stores the first number before
// printing; only a printout that succeeded moves the stored number past the
// last one used, so that a failed printout offers the same numbers again.
#include <optional>
#include <vector>
#include <string>

#include "KtZvk/payment_types.h"
#include "KtZvk/print_run.h"
#include "KtZvk/references.h"
#include "utils/currency.h"

namespace ktzvk {

// The options of a cheque run (bits of SOptions).
enum ScheckOption : LONG {
    kScheckDatum = 1 << 0,
    kScheckBank = 1 << 1,
    kScheckCodierzeile = 1 << 2,
    kScheckLangform = 1 << 3,
    kScheckVorschub = 1 << 4,
    kScheckTalon = 1 << 5,
    kScheckOrder = 1 << 6,
};

// The cheque-number text of a number: its whole units.
std::string ScheckNrText(const Currency& number);
// The code line of a German cheque (53 characters): cheque number, house
// bank's account, amount in cents, bank code, "01" ("02" for an order
// cheque); a group whose value does not fit stays blank.
std::string ScheckCodierzeileD(const std::string& chequeNumber, const std::string& account, const Currency& amount,
                               const std::string& bankCode, bool orderCheque, const OcrZeichen& symbols);
// The code line of a Swiss cheque (37 characters).
std::string ScheckCodierzeileCH(const std::string& chequeNumber, const std::string& account,
                                const std::string& clearing, const std::string& bankInternal);
// The seven digit words of a Swiss cheque, millions down to ones ("NULL" ..
// "NEUN"); none when the amount text has no decimal separator.
std::optional<std::vector<std::string>> ScheckZiffernCH(const std::string& amountText);

// The fields of a cheque record that the three layouts share.
struct ScheckFelder {
    WORD auftraggeber, agPlzOrt, agKonto, agBlz, agBank, name1, name2, strasse, plzOrt, scheckNr, datum, vzweck;
};

// The base of the cheque runs: options dialog, numbering, stored number.
class CScheckZAus : public CPrintZahlung {
public:
    using CPrintZahlung::CPrintZahlung;
    int NeedBankData() override { return 0; }
    int GetVZBreite() override { return 80; }
    int GetVZZeilen() override { return 1; }
    int GetBuchKontoArt() override { return 2; }
    int GetZKlasse() override { return kKlasseScheck; }
    // The options dialog; 0 when cancelled (nothing numbered or stored).
    int InitExec() override;
    int EndExec() override;
    std::string GetPrintTitle() const override { return "Scheckdruck"; }

    void SetNaechsteNr(const Currency& number) { naechsteNr_ = number; }
    const Currency& NaechsteNr() const { return naechsteNr_; }
    LONG Optionen() const { return optionen_; }

protected:
    bool option(ScheckOption o) const { return (optionen_ & o) != 0; }
    // The amount as printed: two decimals, thousands grouped.
    static std::string betragText(const Currency& amount);
    std::string betragInWorten(const Currency& amount) const;
    // Prints the block with the form record; 1.
    int druckeBlock(int block);
    // The recipient's lines of the single payment.
    static void empfaengerFuellen(tagWUXRECORD* r, const ScheckFelder& f, const ZvkEinzelZahlung& zahlung);
    // The record cleared and filled with principal, house bank, recipient,
    // cheque number, date and purpose text.
    void kopfFuellen(tagWUXRECORD* r, const ScheckFelder& f, const ZvkEinzelZahlung& zahlung);

    Currency naechsteNr_{1};
    std::string bankInt_;
    LONG optionen_ = 0;
};

class CDScheckZAus : public CScheckZAus {
public:
    using CScheckZAus::CScheckZAus;
    int GetZArtIndex() override { return 1; }
    int GetZArtNummer() override { return kZArtScheckD; }
    const char* GetFormID() const override { return "Scheck (D)"; }
    int GetFormRecID() const override { return 5020; }
    int Exec(ZvkEinzelZahlung* zahlung) override;
};

class CAScheckZAus : public CScheckZAus {
public:
    using CScheckZAus::CScheckZAus;
    int GetZArtIndex() override { return 7; }
    int GetZArtNummer() override { return kZArtScheckA; }
    const char* GetFormID() const override { return "Scheck (AU)"; }
    int GetFormRecID() const override { return 5022; }
    int Exec(ZvkEinzelZahlung* zahlung) override;
};

class CCScheckZAus : public CScheckZAus {
public:
    using CScheckZAus::CScheckZAus;
    int GetZArtIndex() override { return 16; }
    int GetZArtNummer() override { return kZArtScheckCH; }
    const char* GetFormID() const override { return "Check (CH)"; }
    int GetFormRecID() const override { return 5023; }
    std::string GetPrintTitle() const override { return "Checkdruck"; }
    int Exec(ZvkEinzelZahlung* zahlung) override;
};

// The cheque types: the next number of a house bank (read from its row
// while the type's copy is below 2) shown and edited by HBInfo and stored
// by SaveHBInfo. Storing and removing need the right to edit master data.
class CScheck : public CZahlungsart {
public:
    int KannZA() const override { return 1; }
    int HatHBInfo() override { return 1; }
    int RemoveData(HWND window, LONG houseBank) override;
    int SaveHBInfo(LONG houseBank) override;
    const Currency& NaechsteNr() const { return naechsteNr_; }
    const std::string& BankInt() const { return bankInt_; }

protected:
    // The stored number (and bank-internal number) of the house bank while
    // the type's copy is below 2; false when the table cannot be read.
    bool ladeNummer(HWND window, LONG houseBank);

    Currency naechsteNr_{1};
    std::string bankInt_;
};

class CDScheck : public CScheck {
public:
    int Nummer() const override { return kZArtScheckD; }
    std::string Bezeichnung() const override { return "Scheck"; }
    int HBInfo(HWND window, LONG houseBank) override;

protected:
    std::unique_ptr<CZahlung> NeuerZA() override;
};

class CAScheck : public CZahlungsart {
public:
    int KannZA() const override { return 1; }
    int Nummer() const override { return kZArtScheckA; }
    std::string Bezeichnung() const override { return "Scheck"; }

protected:
    std::unique_ptr<CZahlung> NeuerZA() override;
};

class CCScheck : public CScheck {
public:
    int Nummer() const override { return kZArtScheckCH; }
    std::string Bezeichnung() const override { return "Check"; }
    int HBInfo(HWND window, LONG houseBank) override;
    int SaveHBInfo(LONG houseBank) override;

protected:
    std::unique_ptr<CZahlung> NeuerZA() override;
};

}  // namespace ktzvk
