#pragma once
// The Austrian EDIFACT file: one UN/EDIFACT interchange per run (directory
// D.96A, syntax UNOC version 3) with a PAYMUL message for transfers or a
// DIRDEB message for debits, one order group per single payment. Segments
// follow each other without line breaks; every free text is written with
// the release character "?" before "'", "+", ":" and "?", and the file is in
// ISO 8859-1 (Windows-1252) as UNOC asks. The interchange reference is the
// creation time to the second, so two files of a day never share one.
// Settings, dialog and file handling are those of the data-carrier files.
#include <memory>
#include <string>
#include <vector>

#include "KtZvk/dtaus.h"

namespace ktzvk {

inline constexpr int kZArtEDIFACT = 13;

// The purpose text as components of lineLength characters (the first
// holds lineLength, every further one lineLength - 1 after its ":"), with
// the release character; false when the text does not fit maxLength
// positions.
bool EdifactVZ(const std::string& text, std::size_t lineLength, std::size_t maxLength, std::string* out);
// A value with the release character before the separators.
std::string EdifactText(const std::string& text);

class CEDIFACTZahlung : public CDTAZahlung {
public:
    CEDIFACTZahlung(CZahlungsart* type, bool lastschrift);

    int GetZArtIndex() override { return 10; }
    int GetZArtNummer() override { return kZArtEDIFACT; }
    int GetVZBreite() override { return lastschrift_ ? 20 : 70; }
    int GetVZZeilen() override { return 5; }
    BankdateiTexte DateiTexte() const override;
    // The file name is free.
    int CheckDateiname() override { return 1; }

    int DTABegin() override;
    int DTAWrite(ZvkEinzelZahlung& zahlung) override;
    int DTAEnd() override;
    const std::string& Referenz() const { return referenz_; }
    // The cover sheet: the interchange, one line per order group, the total.
    int PrintZettel() override;

    // One order group of the file as the cover sheet lists it.
    struct Auftrag {
        int nummer = 0;
        std::string referenz;
        Currency betrag;
        std::string waehrung;
    };
    const std::vector<Auftrag>& Auftraege() const { return auftraege_; }

private:
    // One segment: counted between UNH and UNT.
    void Segment(std::string& out, const std::string& text);
    bool Ausgabe(const std::string& segments, const char* name);
    std::string Nachrichtentyp() const { return lastschrift_ ? "DIRDEB" : "PAYMUL"; }

    std::string referenz_, hbBlz5_;
    int segmente_ = 0;
    int gruppen_ = 0;
    Currency nachrichtSumme_;
    std::vector<Auftrag> auftraege_;
};

class CAEDIFACT : public CRunArt {
public:
    CAEDIFACT();
};

}  // namespace ktzvk
