#pragma once
// The reader of SWIFT MT940 account statements as the online-banking
// program delivers them (bank code, account and an optional third line
// before the statement text, or a rejection line), and the reconciliation
// of the online-banking payment type that turns a statement into lines.
//
// The reader checks the whole file before anything is taken: a movement or
// balance whose date, debit/credit mark or amount cannot be read, and a
// statement that ends without its closing balance, refuse the file with a
// message naming the line and the field; it then holds no lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "KtZvk/reconciliation.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/files.h"

namespace ktzvk {

struct Mt940Umsatz {
    int zeile = 0;  // file line of the movement
    tagKDATE valuta{};
    Currency betrag;  // signed: credit positive, debit negative, reversals the other way
    int waehrung = 0;  // 1 euro, 0 national currency
    bool storno = false;
    char art = 'D';  // D credit (customer side), K debit (supplier side)
    // The purpose's place in the statement's log or its other purposes;
    // Mt940Auszug::Zweck reads it.
    std::size_t zweckAb = 0, zweckLaenge = 0;
    bool zweckImLog = false;
};

struct Mt940Saldo {
    bool gesetzt = false;
    Currency betrag;
    int waehrung = 0;
    tagKDATE datum{};
};

struct Mt940Auszug {
    // Set when the file was refused: why, naming the line and the field.
    std::string fehler;
    // The program's result code of a rejected query, -1 when not rejected.
    int abgelehnt = -1;
    std::string bankleitzahl, konto;
    std::vector<Mt940Umsatz> umsaetze;
    Mt940Saldo anfang, ende;
    // The first statement's number, or the first and the last joined by "..".
    std::string auszugNr;
    // The readable log. A purpose is logged as it stands and read from
    // there (no string a movement); those logged otherwise are in zwecke.
    std::string log;
    std::string zwecke;
    std::string_view Zweck(const Mt940Umsatz& u) const
    {
        return {(u.zweckImLog ? log : zwecke).data() + u.zweckAb, u.zweckLaenge};
    }
    bool Gelesen() const { return fehler.empty() && abgelehnt < 0; }
};

// The company's currency index of a code, -1 when it has none.
using WaehrungIndexFn = std::function<int(const std::string& code)>;

// Reads the file's text. dispo is the house bank's credit limit (a debit
// closing balance beyond it is logged); currencyIndex looks up balance
// currencies (EUR 1, DEM 0 when null). Text that is not UTF-8 is read as
// Latin-1.
Mt940Auszug LeseMT940(std::string_view text, const Currency& dispo, const WaehrungIndexFn& currencyIndex);

// "TS-FEHLER " + code + ": " + the text of the program's result code.
std::string TransferFehlerText(const std::string& code);

// The reconciliation of the online-banking payment type: its statement is
// fetched by the online-banking program (or chosen by the user) and read
// with LeseMT940; lines read before are left out (statement_lines.h).
class OnlineAuftrag;

class CDBTXAbgl : public CAbgleich {
public:
    int Einlesen() override;
    int Sichern() override;
    // Reads the result file at path into the lines; 1 when it was read whole.
    int ParseMT940File(const std::string& path);

protected:
    // Runs the statement query with the request file of the folder; the
    // program's exit code, -1 when it could not run.
    virtual int Abfragen(const OnlineAuftrag& auftrag);
    // Notes today as the date of the house bank's last statement.
    void MerkeAuszugsdatum();
    // The statement file the user chooses in the file dialog, read; 0 when
    // the choice was cancelled or the file refused (the log says why).
    int DateiWaehlenUndLesen();

private:
    qvx::FileBytes ergebnis_;  // the result file's content until it is backed up
};

// A statement the user downloaded from the bank as an MT940 file, for a
// house bank without online banking: chosen in the file dialog and read as
// the online statement is.
class CMT940DateiAbgl : public CDBTXAbgl {
public:
    int Einlesen() override { return window_ ? DateiWaehlenUndLesen() : 0; }
};

}  // namespace ktzvk
