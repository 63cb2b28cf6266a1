#pragma once
// The printed transfer and debit forms of Germany and Austria: each ready
// single payment of the run is printed as one form (one block of the
// library's form), every further one on a new page.
#include <memory>
#include <string>
#include <vector>

#include "KtZvk/payment_types.h"
#include "KtZvk/print_run.h"

namespace ktzvk {

inline constexpr int kZArtUeberweisungD = 1;
inline constexpr int kZArtLastschriftD = 3;
inline constexpr int kZArtUeberweisungA = 9;
inline constexpr int kZArtLastschriftA = 11;

// The purpose lines of a German form (54 characters, then the rest) and of
// an Austrian one (lines of 11 characters filled from the last, the text
// cut to 119 characters); an empty line is a single blank.
std::vector<std::string> VZZeilenD(const std::string& text);
std::vector<std::string> VZZeilenA(const std::string& text, int lines);

// The field ids of one of the four form records.
struct FormularFelder {
    WORD auftraggeber, agKonto, agBlz, agBank, partner, partnerKonto, partnerBlz, partnerBank, datum, betrag;
    WORD betrag2;   // 0: the form has one amount
    WORD waehrung;  // 0: the form prints no currency
    std::vector<WORD> vz;
};

class CFormularZahlung : public CPrintZahlung {
public:
    CFormularZahlung(CZahlungsart* type, int zArtIndex, int zArtNummer, int klasse, const char* form, int record,
                     const char* title, int lineLength, FormularFelder fields);

    int GetZArtIndex() override { return index_; }
    int GetZArtNummer() override { return nummer_; }
    int GetVZBreite() override { return zeile_; }
    int GetVZZeilen() override { return static_cast<int>(felder_.vz.size()); }
    int GetZKlasse() override { return klasse_; }
    const char* GetFormID() const override { return form_id_; }
    int GetFormRecID() const override { return record_; }
    std::string GetPrintTitle() const override { return titel_; }
    // Fills the form record from the payment and prints its block.
    int Exec(ZvkEinzelZahlung* zahlung) override;

private:
    int index_, nummer_, klasse_;
    const char* form_id_;
    int record_;
    std::string titel_;
    int zeile_;
    FormularFelder felder_;
};

class CDUeber : public CRunArt {
public:
    CDUeber();
};
class CDLast : public CRunArt {
public:
    CDLast();
};
class CAUeber : public CRunArt {
public:
    CAUeber();
};
class CALast : public CRunArt {
public:
    CALast();
};

}  // namespace ktzvk
