#pragma once
// The Swiss data-carrier files. The bank files of the Swiss banks (DTA with
// transfers of type 827, ESR payments of type 826 and the total of type
// 890; LSV debits of type 870) consist of 128-character segments; the Swiss
// Post files SAD (types 00, 05, 08, 98) and BAD (00, 48, 98) begin every
// record with a 52-character header, EZAG (00, 22, 27, 28, 97) writes
// 700-character records with a 50-character header.
//
// Settings, dialog and file handling are those of the German file: the file
// is written beside its target and renamed when whole, a payment whose data
// do not fit is refused by name before a byte of it is written, a check
// digit that looks wrong is asked about before the payment is written.
// Sequence numbers, counts and totals start afresh with every file, and the
// totals are those of the payments written. The cover sheet, titled with the
// run name, carries the house bank's own fields beside those of the German
// sheet, is dated the day it is made, and comes out as original and copy
// (the Swiss Post files with a second copy).
#include <memory>
#include <string>
#include <vector>

#include "KtZvk/dtaus.h"

namespace ktzvk {

inline constexpr int kZArtDTACH = 17;
inline constexpr int kZArtSAD = 18;
inline constexpr int kZArtLSV = 20;
inline constexpr int kZArtBAD = 21;
inline constexpr int kZArtEZAG = 23;
// The cover sheet's record of the Swiss files: that of the German file and
// the house bank's fields.
inline constexpr int kChZettelSatz = 6006;

// The base of the Swiss writers.
class C_CH_DTAZahlung : public CDTAZahlung {
public:
    C_CH_DTAZahlung(CZahlungsart* type, bool lastschrift, const std::string& runName, BankdateiTexte texts);

    int NeedBankData() override { return 42; }
    BankdateiTexte DateiTexte() const override { return texte_; }
    // The cover sheet is titled with the run name and shows the order
    // number, the execution date and the total written.
    std::string ZettelTitel() const override { return GetRunName(); }
    // The cover sheet's record carries the house bank's fields as well.
    int ZettelSatz() const override { return kChZettelSatz; }
    void ZettelFuellen(HFORM form, tagWUXRECORD* record) override;

protected:
    // The first item's reference number.
    static std::string Referenz(const ZvkEinzelZahlung& zahlung);
    // Asks whether to go on with a number whose check digit looks wrong;
    // No refuses the payment with a line in the run log.
    bool TrotzdemFortfahren(const ZvkEinzelZahlung& zahlung, UINT question, const char* label,
                            const std::string& number);
    // The payee account as nine-digit participant number (a postal account
    // XX-YYYYYY-Z expanded); refused when it has other characters or more
    // than nine digits.
    bool Teilnehmer(const ZvkEinzelZahlung& zahlung, std::string* nine);
    // Refuses a text longer than the field, naming the payment.
    bool Textfeld(const ZvkEinzelZahlung& zahlung, const char* label, const std::string& value, std::size_t width);
    // Writes one payment's bytes and counts it (the sequence number is the
    // caller's).
    int Zahlung(ZvkEinzelZahlung& zahlung, const std::string& bytes, const char* type);

    BankdateiTexte texte_;
    int laufNr_ = 0;
    Currency geschrieben_;
};

// The Swiss bank DTA file.
class CCDTAZAus : public C_CH_DTAZahlung {
public:
    explicit CCDTAZAus(CZahlungsart* type);

    int GetZArtIndex() override { return 11; }
    int GetZArtNummer() override { return kZArtDTACH; }
    int GetVZBreite() override { return 28; }
    int GetVZZeilen() override { return 4; }
    // "DTALSV." and the first three characters of the identification.
    std::string DateinameVorschlag() const override;

    int DTABegin() override;
    int DTAWrite(ZvkEinzelZahlung& zahlung) override;
    int DTAEnd() override;

protected:
    CCDTAZAus(CZahlungsart* type, bool lastschrift, const std::string& runName, BankdateiTexte texts, int mode);
    // Segment 1 up to position 53: "01" and the header of the type.
    std::string Kopf(const char* type, const std::string& clearing, bool total) const;
    void Feld(std::string& record, std::size_t pos, int width, const std::string& value) const;
    // Name lines, street and place one after the other from pos.
    void Anschrift(std::string& segment, std::size_t pos, int width, const std::vector<std::string>& lines) const;
    void Empfaenger(std::string& segment, std::size_t pos, int width, const ZvkEinzelZahlung& zahlung) const;
    // Segment 1 of a payment up to the amount, and segment 2 with the
    // ordering party in fields of width.
    std::string Segment1(const char* type, const std::string& clearing, const std::string& betrag) const;
    std::string Segment2(int width) const;
    // The total record of type 890 (with the sequence number at the end
    // for LSV).
    int Summensatz(bool numbered);
    // The next sequence number after a payment written.
    int Nummeriert(int written);

    int modus_;

private:
    int TA827(ZvkEinzelZahlung& zahlung);
    int TA826(ZvkEinzelZahlung& zahlung);
};

// The Swiss LSV debit file.
class CLSVZEin : public CCDTAZAus {
public:
    explicit CLSVZEin(CZahlungsart* type);

    int NeedBankData() override { return 1; }
    int GetZArtIndex() override { return 14; }
    int GetZArtNummer() override { return kZArtLSV; }
    int GetVZBreite() override { return 35; }
    int GetVZZeilen() override { return 3; }

    int DTAWrite(ZvkEinzelZahlung& zahlung) override;
    int DTAEnd() override;
};

// The Swiss Post SAD file; the base of BAD and EZAG.
class CSADZAus : public C_CH_DTAZahlung {
public:
    explicit CSADZAus(CZahlungsart* type);
    // The Swiss Post keeps a second copy.
    int Kopien() const override { return 2; }

    int GetZArtIndex() override { return 12; }
    int GetZArtNummer() override { return kZArtSAD; }
    int GetVZBreite() override { return 28; }
    int GetVZZeilen() override { return 4; }

    int DTABegin() override;
    int DTAWrite(ZvkEinzelZahlung& zahlung) override;
    int DTAEnd() override;

protected:
    CSADZAus(CZahlungsart* type, bool lastschrift, const std::string& runName, BankdateiTexte texts);
    // The 52-character header of the type with the next sequence number.
    virtual std::string Kopf(const char* type);
    void Feld(std::string& record, std::size_t pos, int width, const std::string& value) const;
    // The house bank's account digits (at least three, at most nine).
    bool HausbankKonto();
    // The four records of a payment to a postal account or bank: amount and
    // account, payee, purpose text, ordering party.
    bool Satz1bis6(const ZvkEinzelZahlung& zahlung, bool bank, std::string* bytes);

    std::string hbZiffern_;
    int modus_;
};

// The Swiss Post BAD debit file.
class CBADEin : public CSADZAus {
public:
    explicit CBADEin(CZahlungsart* type);

    int GetZArtIndex() override { return 15; }
    int GetZArtNummer() override { return kZArtBAD; }
    int DTABegin() override;
    int DTAWrite(ZvkEinzelZahlung& zahlung) override;

protected:
    std::string Kopf(const char* type) override;

private:
    std::string badNr_;
};

// The Swiss Post EZAG file.
class CEZAGZAus : public CSADZAus {
public:
    explicit CEZAGZAus(CZahlungsart* type);

    int GetZArtIndex() override { return 17; }
    int GetZArtNummer() override { return kZArtEZAG; }
    int GetVZBreite() override { return 35; }
    int GetVZZeilen() override { return 4; }

    int DTABegin() override;
    int DTAWrite(ZvkEinzelZahlung& zahlung) override;
    int DTAEnd() override;

protected:
    std::string Kopf(const char* type) override;

private:
    void Feld(std::string& record, std::size_t pos, int width, const std::string& value) const;
    std::string hbNeun_;  // the house bank's account as nine digits
};

class CCDTA : public CRunArt {
public:
    CCDTA();
};
class CLSV : public CRunArt {
public:
    CLSV();
};
class CSAD : public CRunArt {
public:
    CSAD();
};
class CBAD : public CRunArt {
public:
    CBAD();
};
class CEZAG : public CRunArt {
public:
    CEZAG();
};

}  // namespace ktzvk
