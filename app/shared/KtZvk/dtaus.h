#pragma once
// The data-carrier run and the German DTAUS file: instead of printing forms
// the run writes one A record (header), one C record per single payment and
// one E record (totals) for the house bank, one after the other without line
// breaks. The file's name, identification and processing date come from the
// house bank's row of $ZDDTA through the bank-file dialog; the disk number
// there goes up by one per file written (99 is followed by 1).
//
// Sums and counts start afresh with every file, and the trailer totals
// exactly the records written. The Austrian DTA writer replaces only the
// record writers and constants.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "KtZvk/bank_file_dialogs.h"
#include "KtZvk/file_run.h"
#include "forms/qvxform.h"
#include "KtZvk/payment_types.h"

namespace ktzvk {

// Payment-type number of the German data-carrier file.
inline constexpr int kZArtDTA = 4;
// The cover sheet's record: ordering party, file and control sums.
inline constexpr int kZettelSatz = 5024;

class CDTAZahlung : public CDateiZahlung {
public:
    CDTAZahlung(CZahlungsart* type, bool lastschrift);

    int GetZArtIndex() override { return 3; }
    int GetZArtNummer() override { return kZArtDTA; }
    int GetVZBreite() override { return 27; }
    int GetVZZeilen() override { return 10; }
    int GetZKlasse() override { return lastschrift_ ? kKlasseLastschrift : kKlasseUeberweisung; }

    // Settings dialog, file-name checks, opening the file and the header.
    int InitExec() override;
    // The record of the payment; 0 when the file is not open or the
    // payment was refused.
    int Exec(ZvkEinzelZahlung* zahlung) override;
    // The trailer; renames the finished file onto its target and stores the
    // disk number. 0 when no record was written or the file failed.
    int EndExec() override;

    // What the dialog shows of the file.
    virtual BankdateiTexte DateiTexte() const;
    // The file name proposed and compared with the chosen one.
    virtual std::string DateinameVorschlag() const { return DateiTexte().defaultDatei; }
    // Asks before a file name other than the proposed one.
    virtual int CheckDateiname();
    const std::string& DatentraegerId() const { return dtaId_; }
    int DiskNr() const { return diskNr_; }

    // Prints the cover sheet (original and copies); 1 when it was printed.
    virtual int PrintZettel();
    // The title of the cover sheet's print job and what it shows: the
    // ordering party, the file and its sums.
    virtual std::string ZettelTitel() const { return "DTA Begleitzettel"; }
    virtual void ZettelFuellen(HFORM form, tagWUXRECORD* record);
    // Copies after the original.
    virtual int Kopien() const { return 1; }
    // The dialog record the cover sheet prints from.
    virtual int ZettelSatz() const { return kZettelSatz; }
    // The cover-sheet form of the module opened in a new print job of the
    // title (the print dialog shown); null when it cannot be opened.
    HFORM ZettelOeffnen(const char* title, const char* formName);
    // The ordering party and its house bank into the cover-sheet fields:
    // name, second name, street, country/postcode, town, account, the bank
    // code given, bank name.
    void Auftraggeber(tagWUXRECORD* record, const std::array<WORD, 8>& fields, const std::string& bankCode) const;
    // Closes and prints the job; 1 when it was printed.
    static int ZettelDrucken(HFORM form);

    // The record writers.
    virtual int DTABegin();
    virtual int DTAWrite(ZvkEinzelZahlung& zahlung);
    virtual int DTAEnd();

protected:
    // "GK" transfers, "LK" debits.
    virtual std::string SatzKennung() const { return lastschrift_ ? "LK" : "GK"; }
    // "51" transfers; debits "04" for a debit order, else "05".
    virtual std::string TextSchluessel(const ZvkEinzelZahlung& zahlung);
    // Opens the file dateiName_ (asking before an existing one is replaced)
    // and writes the header; 0 with nothing left behind when that fails.
    int DateiBeginnen();
    // Reads the house bank's bank code and account (at most the widths) and
    // the identification as digits; 0 with the reason in the run log.
    int KopfDaten(int blzWidth, int kontoWidth, int idWidth, std::string* id);
    // Refuses the identification that does not fit the file (at most width
    // characters, or digits when digits): says so on screen and in the run
    // log; always 0.
    int IdAbgelehnt(int width, bool digits);
    // Adds the payment's bank code and account to the control sums and
    // counts it.
    void Gezaehlt(const std::string& blz, const std::string& konto);

    bool lastschrift_;
    std::string dtaId_;
    std::uint64_t blzSumme_ = 0, ktoSumme_ = 0;
    Currency dmSumme_, euroSumme_;
    int diskNr_ = 1;
    bool ohneTyp_ = false;
    std::string hbBlz_, hbKonto_;  // digits of the house bank's data
};

// The German data-carrier payment type: its outgoing run writes transfers,
// its incoming run debits.
class CDDTA : public CRunArt {
public:
    CDDTA();
};

}  // namespace ktzvk
