#pragma once
// The data-carrier run and the German DTAUS file: instead of printing forms
// the run writes one A record (header), one C record per single payment and
// one E record (totals) for the house bank, one after the other without line
// breaks. The file's name, identification and processing date come from the
// house bank's row of $ZDDTA through the bank-file dialog.
//
// The file is written beside its target and renamed onto it only when whole
// (Datentraeger): a payment whose data do not fit the record is refused with
// a line in the run log naming it and leaves no byte in the file; a file that
// cannot be finished is discarded and no payment of the run counts as
// executed. Sums and counts start afresh with every file, and the trailer
// totals exactly the records written.
#include <cstdint>
#include <string>

#include "KtZvk/bank_file.h"
#include "KtZvk/bank_file_dialogs.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/payment_types.h"

namespace ktzvk {

// Payment-type number of the German data-carrier file.
inline constexpr int kZArtDTA = 4;

// Cents of an amount as digits (absolute value, rounded to the cent).
std::string CentZiffern(const Currency& amount);

class CDTAZahlung : public CZahlung {
public:
    CDTAZahlung(CZahlungsart* type, bool lastschrift);
    ~CDTAZahlung() override;

    int GetZArtIndex() override { return 3; }
    int GetZArtNummer() override { return kZArtDTA; }
    int GetVZBreite() override { return 27; }
    int GetVZZeilen() override { return 10; }
    int GetZKlasse() override { return lastschrift_ ? kKlasseLastschrift : kKlasseUeberweisung; }
    bool SchreibtDatei() const override { return true; }

    // Settings dialog, file-name checks, opening the file and the header.
    int InitExec() override;
    // The C record of the payment; 0 when the file is not open or the
    // payment was refused.
    int Exec(ZvkEinzelZahlung* zahlung) override;
    // The trailer; renames the finished file onto its target and stores the
    // disk number. 0 when no record was written or the file failed.
    int EndExec() override;
    // Discards the unfinished file; 0 when none was open.
    int Abbruch() override;

    // What the dialog shows of the file.
    virtual BankdateiTexte DateiTexte() const;
    // Asks before a file name other than the default one.
    virtual int CheckDateiname();
    const std::string& DateiName() const { return dateiName_; }
    const std::string& DatentraegerId() const { return dtaId_; }
    int DiskNr() const { return diskNr_; }
    int AnzahlSaetze() const { return saetze_; }

    // The record writers; public so that a caller can write a file without
    // the dialog (the file then opened through DateiOeffnen).
    int DateiOeffnen(const std::string& path);
    virtual int DTABegin();
    virtual int DTAWrite(ZvkEinzelZahlung& zahlung);
    virtual int DTAEnd();
    void SetDatentraegerId(std::string id) { dtaId_ = std::move(id); }
    void SetOhneTyp(bool on) { ohneTyp_ = on; }

protected:
    // "GK" transfers, "LK" debits.
    virtual std::string SatzKennung() const { return lastschrift_ ? "LK" : "GK"; }
    // "51" transfers; debits "04" for a debit order, else "05".
    virtual std::string TextSchluessel(const ZvkEinzelZahlung& zahlung);
    // Refuses a value with other characters than digits (blanks are
    // dropped) or more than width digits; the reason, naming the payment,
    // goes to the run log.
    bool Ziffernfeld(const ZvkEinzelZahlung& zahlung, const char* label, const std::string& value, int width,
                     std::string* digits);
    bool SchreibeSatz(const std::string& record, UINT failureText);

    bool lastschrift_;
    Datentraeger datei_;
    std::string dateiName_, dtaId_;
    std::uint64_t blzSumme_ = 0, ktoSumme_ = 0;
    Currency dmSumme_, euroSumme_;
    int saetze_ = 0;
    int diskNr_ = 1;
    bool ohneTyp_ = false;
    std::string hbBlz_, hbKonto_;  // digits of the house bank's data
};

// The German data-carrier payment type: its outgoing run writes transfers,
// its incoming run debits.
class CDDTA : public CZahlungsart {
protected:
    std::unique_ptr<CZahlung> NeuerZA() override;
    std::unique_ptr<CZahlung> NeuerZE() override;
};

}  // namespace ktzvk
