#pragma once
// The ASCII payment file that home-banking and bank programs read: a header
// with the ordering party, one labelled line per payment with the
// recipient's bank details, amount, purpose text and reference, and two
// closing lines with the count and the sum. Lines end in CR LF; the text is
// UTF-8; amounts have two decimals after a comma. The file name is the
// house bank's row of $ZASCII.
#include <memory>
#include <string>

#include "KtZvk/file_run.h"
#include "KtZvk/payment_types.h"

namespace ktzvk {

inline constexpr int kZArtASCII = 25;

class CXASCIIZahlung : public CDateiZahlung {
public:
    CXASCIIZahlung(CZahlungsart* type, bool lastschrift);

    int GetZArtIndex() override { return 18; }
    int GetZArtNummer() override { return kZArtASCII; }
    int GetVZBreite() override { return 80; }
    int GetVZZeilen() override { return 1; }
    int GetZKlasse() override { return lastschrift_ ? kKlasseLastschrift : kKlasseUeberweisung; }
    int NeedBankData() override { return 1; }

    // File name dialog, overwrite question, the four header lines.
    int InitExec() override;
    int Exec(ZvkEinzelZahlung* zahlung) override;
    // Count and sum lines; the finished file replaces the target.
    int EndExec() override;
    // "ÜBERWEISUNG" or "LASTSCHRIFT".
    std::string Praefix() const { return lastschrift_ ? "LASTSCHRIFT" : "ÜBERWEISUNG"; }

private:
    bool lastschrift_;
    Currency geschrieben_;
};

class CXASCII : public CRunArt {
public:
    CXASCII();
};

}  // namespace ktzvk
