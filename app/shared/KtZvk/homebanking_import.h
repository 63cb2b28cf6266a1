#pragma once
// The statement exports of the home-banking programs (StarMoney, ZV-Light,
// WISO home banking, StarMoney S-Edition, SFirm) read into reconciliation
// lines. Each program writes its own columns; one algorithm reads them
// all: the account of the file must be the house bank's, rows taken in
// before are left out (statement_lines.h), the balance before the first new
// row opens the statement and the last row's balance closes it.
//
// A file whose rows cannot all be read (a row with another number of
// columns, a value too long for its column, an amount that is none) is
// refused whole, naming the line and the column.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KtFibu/postings/payments.h"
#include "KtZvk/reconciliation.h"
#include "utils/currency.h"
#include "utils/date.h"

namespace ktzvk {

// The programs, numbered as the home-banking settings store them.
enum class HbProgramm { StarMoney = 1, ZVLight = 2, Buhl = 3, StarMoneySE = 4, SFirm = 5 };

// The number of columns of a program's export.
int HbSpalten(HbProgramm program);

// What the reader needs of the house bank.
struct HbKontext {
    std::string blz, konto, bankName;
    int waehrungNr = 0;  // the house bank's currency number (0: national)
    std::optional<tagKDATE> letzterImport;  // for the log only
    tagKDATE heute{};
    Currency dispo;
    // The company's currency index of a code, nullopt when it has none.
    std::function<std::optional<int>(const std::string&)> waehrungIndex;
    // Whether the line of the fingerprint was taken in before.
    std::function<bool(const std::string&)> bekannt;
    // Shows the movement in the progress window; false when the user stopped.
    std::function<bool(const std::string&)> fortschritt;
};

struct HbErgebnis {
    int result = 0;
    std::string fehler;  // the file was refused: why
    std::vector<std::unique_ptr<ktfibu::CEinzelZahlung>> zeilen;
    std::vector<std::string> schluessel;  // the fingerprints of zeilen
    bool hatAnfang = false, hatEnde = false;
    Currency anfang, ende;
    int anfangWaehrung = 0, endWaehrung = 0;
    tagKDATE anfangDatum{}, endDatum{};
    std::string waehrungText;
    std::string log;
};

// Reads the rows of an export (every row of the file, heading rows
// included, each with the program's number of columns).
HbErgebnis LeseHomebanking(HbProgramm program, const std::vector<std::vector<std::string>>& rows,
                           const HbKontext& context);

// The reconciliation of a home-banking payment type.
class CImportAbgl : public CAbgleich {
public:
    explicit CImportAbgl(HbProgramm program) : programm_(program) {}
    HbProgramm Programm() const { return programm_; }
    // Lets the user choose the export file and reads it.
    int Einlesen() override;
    // Reads the export file at path in the format (db/export_file.h).
    int EinlesenDatei(const std::string& path, int format);

private:
    HbProgramm programm_;
};

}  // namespace ktzvk
