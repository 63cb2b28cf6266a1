#pragma once
// The Austrian data-carrier file: records of 120 characters, each followed
// by CR LF (nothing with the user option DTA_ohne_CR, read anew for every
// file): the V record (header), per single payment a U1 and a U2 record and
// as many T records as its purpose text needs (two lines of 57 characters
// each after the first 28), the S record (trailer, ending in "99") and the
// end-of-file byte 0x1A. Umlauts stay single characters of the OEM code
// page. Settings, dialog and file handling are those of the German file.
#include <memory>
#include <string>

#include "KtZvk/dtaus.h"

namespace ktzvk {

inline constexpr int kZArtDTAAT = 12;

class CADTAZahlung : public CDTAZahlung {
public:
    using CDTAZahlung::CDTAZahlung;

    int GetZArtIndex() override { return 9; }
    int GetZArtNummer() override { return kZArtDTAAT; }
    int GetVZBreite() override { return 57; }
    int GetVZZeilen() override { return 16; }

    int DTABegin() override;
    int DTAWrite(ZvkEinzelZahlung& zahlung) override;
    int DTAEnd() override;
    int FolgezeilenGesamt() const { return folgezeilen_; }
    // The cover sheet names the file's total (the trailer's) as the euro sum:
    // the records carry no currency and no amount sums of their own.
    void ZettelFuellen(HFORM form, tagWUXRECORD* record) override;

protected:
    std::string SatzKennung() const override { return lastschrift_ ? "89" : "49"; }
    std::string TextSchluessel(const ZvkEinzelZahlung&) override { return lastschrift_ ? "83" : "43"; }
    char Auftragsart() const { return lastschrift_ ? '2' : '1'; }

private:
    std::string ende_ = "\r\n";  // the record terminator of this file
    int folgezeilen_ = 0;
    Currency geschrieben_;  // total of the payments written
};

class CADTA : public CRunArt {
public:
    CADTA();
};

}  // namespace ktzvk
