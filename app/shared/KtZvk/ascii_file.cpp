// The ASCII payment file.
#include "KtZvk/ascii_file.h"

#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/bank_file_dialogs.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/record_text.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

constexpr char kZeilenende[] = "\r\n";

// The amount with two decimals after a comma, "-" before a negative one.
std::string betragText(const Currency& amount)
{
    const std::string text = DezimalText(amount, 2);
    return amount < 0 ? "-" + text : text;
}

std::string waehrungCode(int index)
{
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(index, code);
    return code;
}

}  // namespace

CXASCIIZahlung::CXASCIIZahlung(CZahlungsart* type, bool lastschrift) : CDateiZahlung(type), lastschrift_(lastschrift)
{
    SetRunName("ASCII");
}

// Settles the file name first and opens the file afterwards. A cancelled dialog returns before the
// row is written, so the stored settings stay as they were.
int CXASCIIZahlung::InitExec()
{
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window_, Instance(), "$ZASCII", ktutils::kOpenReadWrite));
        if (!row) return 0;
        ClearRecord(row.get());
        qvx::SetLongField(row.get(), z::ASCII_HBNr, hausbank_);
        // Remembered here because it later decides between updating the row and storing a new one.
        const bool exists = dbFind(row.get(), z::ASCII_HBNr) != 0;
        if (!exists) {
            ClearRecord(row.get());
            qvx::SetLongField(row.get(), z::ASCII_HBNr, hausbank_);
        }
        if (!DoASCIIInfo(window_, row.get())) return 0;
        dateiName_ = qvx::TextField(row.get(), z::ASCII_Datei);
        // Set again after the dialog, so the row is written under this house bank whatever the
        // dialog left in the record.
        qvx::SetLongField(row.get(), z::ASCII_HBNr, hausbank_);
        if (!(exists ? dbUpdate(row.get(), z::ASCII_HBNr) : dbStore(row.get(), z::ASCII_HBNr))) return 0;
    }
    // The row is already saved at this point, so the default name serves this run only and the
    // stored name stays empty.
    if (dateiName_.empty()) {
        LogBuch(Text(z::sAsciiNameVorgegeben));
        dateiName_ = kAsciiDatei;
    }
    if (!DateiVorbereiten(dateiName_)) return 0;
    geschrieben_ = Currency();
    const std::string kopf = "AUFTRAGGEBERNAME:" + firma1 + kZeilenende + "AUFTRAGGEBERKONTO:" + hbBankKonto +
                             kZeilenende + "AUFTRAGGEBERBLZ:" + hbBankleitzahl + kZeilenende + "DATUM:" +
                             DatumText(ausfuehrung_) + kZeilenende;
    if (Schreiben(kopf, z::sDateiVerworfen)) return 1;
    // A file without its complete header is given up at once, and the run does not start.
    datei_.Verwerfen();
    return 0;
}

// Writes one payment as a single line. The amount is in the payment's own currency with the code
// directly after it, as in "12,50EUR", and REFNR comes from the first item or stays empty without
// items.
int CXASCIIZahlung::Exec(ZvkEinzelZahlung* zahlung)
{
    if (!datei_.Offen() || !zahlung) return 0;
    const auto& items = zahlung->Items();
    const Currency betrag = ZahlBetrag(*zahlung);
    const std::string zeile = Praefix() + ":BLZ=" + zahlung->bankleitzahl + ";KONTO=" + zahlung->bankKonto +
                              ";NAME=" + zahlung->name1 + ";BETRAG=" + betragText(betrag) +
                              waehrungCode(zahlung->waehrung) + ";VERWENDUNGSZWECK=" + zahlung->verwendungszweck +
                              ";REFNR=" + (items.empty() ? std::string() : items.front()->refNr) + kZeilenende;
    // Sum and count change only after a successful write, so the closing lines agree with the
    // lines in the file.
    if (!Schreiben(zeile, z::sDateiVerworfen)) return 0;
    // The sum is in the house bank's currency.
    Currency inHausbank = betrag;
    // Converts the copy, since payments may differ in currency and cannot be added up as they are.
    inHausbank.Convert(zahlung->waehrung, hbWaehrung_);
    geschrieben_ += inHausbank;
    ++saetze_;
    return 1;
}

int CXASCIIZahlung::EndExec()
{
    if (!datei_.Offen()) return 0;
    const std::string betrag = DezimalText(geschrieben_, 2);
    const std::string schluss = "ANZAHLDATENSÄTZE=" + std::to_string(saetze_) + kZeilenende + "SUMMEBETRÄGE=" +
                                betrag + waehrungCode(hbWaehrung_) + kZeilenende;
    // Without its closing lines the file is discarded, and DateiFertig is not reached.
    if (!Schreiben(schluss, z::sDateiVerworfen)) {
        datei_.Verwerfen();
        return 0;
    }
    return DateiFertig(true);
}

CXASCII::CXASCII()
    : CRunArt(kZArtASCII, "ASCII", MacheLauf<CXASCIIZahlung, false>, MacheLauf<CXASCIIZahlung, true>)
{
}

}  // namespace ktzvk
