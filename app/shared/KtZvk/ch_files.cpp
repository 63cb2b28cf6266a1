// The Swiss bank and Swiss Post data-carrier files.
#include "KtZvk/ch_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/fields.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/record_text.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// Length of a bank DTA or LSV segment (header of 53 plus 75) and of a SAD or BAD record (header of
// 52 plus 76). Code that builds a segment must leave this length unchanged.
constexpr std::size_t kChSegment = 128;
// The identification of a bank DTA or LSV file fills five characters of its
// header; the Swiss Post files take up to ten.
constexpr int kDtaIdBreite = 5;
constexpr int kPostIdBreite = 10;

// The identification width goes into the edit mask of the dialog: 5 gives "$C[$#]$L[5]". SAD, BAD
// and EZAG take the default of 10.
BankdateiTexte texte(const char* idCaption, const char* order, const char* defaultFile, const char* coverSheet,
                     int idWidth = kPostIdBreite)
{
    BankdateiTexte t;
    t.zettelForm = coverSheet;
    t.idFormat = "$C[$#]$L[" + std::to_string(idWidth) + "]";
    t.idBezeichnung = idCaption;
    t.auftragName = order;
    t.defaultDatei = defaultFile;
    return t;
}

std::string heute()
{
    tagKDATE today{};
    GetCurDate(&today);
    return DatumJJMMTT(today);
}

// Without a postcode the town stands alone, so the address line does not begin with a blank.
std::string mitLeerzeichen(const std::string& plz, const std::string& ort)
{
    return plz.empty() ? ort : plz + " " + ort;
}

// A postal account (digits, "-" and blanks, at most nine digits) in its
// nine-digit form: from six characters on expanded by KtoPump, a shorter
// one right-aligned with zeros.
bool NeunStellig(const std::string& account, std::string* nine)
{
    // The limit of nine counts digits without separators, while the switch to KtoPump looks at the
    // length of the text as entered. "12345" has five characters and becomes "000012345". An
    // account without digits is refused.
    std::string digits;
    for (char c : account) {
        if (c >= '0' && c <= '9') digits += c;
        else if (c != '-' && c != ' ') return false;
    }
    if (digits.empty() || digits.size() > 9) return false;
    if (account.size() >= 6) {
        std::vector<char> buffer(account.begin(), account.end());
        // KtoPump rewrites the text in place and may lengthen it, hence the room of at least 16
        // characters with zeros behind the text.
        buffer.resize(std::max<std::size_t>(account.size() + 1, 16), '\0');
        KtoPump(buffer.data());
        digits = buffer.data();
    }
    *nine = std::string(9 - std::min<std::size_t>(9, digits.size()), '0') + digits;
    return true;
}

// "07", the clearing number as five digits, its check digit and the check
// digit of these eight characters.
std::string clearingFeld(const std::string& stored, const std::string& digits)
{
    // Needs at most five digits, or 5 - digits.size() would wrap around; both callers ensure this
    // through Ziffernfeld with width 5. For "230" the field starts as "0700230" (seven
    // characters), and the two check digits bring it to nine, the width of a postal account in the
    // same place.
    std::string field = "07" + std::string(5 - digits.size(), '0') + digits;
    field += Mod10Gen(stored.c_str());
    field += Mod10Gen(field.c_str());
    return field;
}

}  // namespace

// --- Swiss base ---

C_CH_DTAZahlung::C_CH_DTAZahlung(CZahlungsart* type, bool lastschrift, const std::string& runName,
                                 BankdateiTexte texts)
    : CDTAZahlung(type, lastschrift), texte_(std::move(texts))
{
    SetRunName(runName);
}

// Order matters: the house bank's fields are copied first, then the base class fills the sheet,
// and the values set afterwards replace what both have left in those fields. If the bank record
// cannot be opened or found, the sheet is filled without its fields.
void C_CH_DTAZahlung::ZettelFuellen(HFORM form, tagWUXRECORD* record)
{
    qvx::RecordPtr bank(dbCreateOpenRecord(window_, nullptr, "*sHBank", ktutils::kOpenRead));
    if (bank) {
        qvx::SetLongField(bank.get(), ids::KtrWin::hbNummer, hausbank_);
        if (dbFind(bank.get(), ids::KtrWin::hbNummer)) CopyRecordFields(record, bank.get());
    }
    CDTAZahlung::ZettelFuellen(form, record);
    FormSetSysFieldStr(form, 9, GetRunName().c_str());
    // The total covers the payments that reached the file, since Zahlung adds to geschrieben_
    // after a successful write. The euro total is left blank and the account and bank code sums
    // are "0".
    SetzeText(record, z::fSummeDaten, DezimalText(geschrieben_, 2));
    SetzeText(record, z::fSummeDatenEuro, "");
    SetzeText(record, z::fSummeKonten, "0");
    SetzeText(record, z::fSummeBlz, "0");
    char number[8];
    // The remainder keeps the number at two digits: disk 107 prints as "07".
    std::snprintf(number, sizeof number, "%02d", DiskNr() % 100);
    SetzeText(record, z::fAuftrNummer, number);
    // The sheet is dated the day it is made; the execution date has a line
    // of its own.
    tagKDATE today{};
    GetCurDate(&today);
    SetzeText(record, z::fDatum, DatumText(today));
    SetzeText(record, z::fExecDatum, DatumText(ausfuehrung_));
}

// The first item's reference stands for the whole payment; an empty result means no items or no
// reference. The DTAWrite methods of DTA, SAD and EZAG choose the record type by it.
std::string C_CH_DTAZahlung::Referenz(const ZvkEinzelZahlung& zahlung)
{
    const auto& items = zahlung.Items();
    return items.empty() ? std::string() : items.front()->refNr;
}

// Asks about a wrong check digit. Yes lets the payment go on without a log entry; with another
// answer it is logged and the caller refuses it. The callers ask before they build a header, so a
// refusal uses up no sequence number.
bool C_CH_DTAZahlung::TrotzdemFortfahren(const ZvkEinzelZahlung& zahlung, UINT question, const char* label,
                                         const std::string& number)
{
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, window_, question, number.c_str(), zahlung.name1.c_str()) == IDYES)
        return true;
    LogBuch(Formatted(z::sZahlungPruefziffer, zahlung.personKonto.c_str(), zahlung.name1.c_str(), label));
    return false;
}

bool C_CH_DTAZahlung::Teilnehmer(const ZvkEinzelZahlung& zahlung, std::string* nine)
{
    if (NeunStellig(zahlung.bankKonto, nine)) return true;
    // NeunStellig failed for one of two reasons. If the account has digits and otherwise just "-"
    // and blanks, it must have more than nine digits; an empty account or one with other
    // characters gets the message about digits.
    if (!NurZiffern(zahlung.bankKonto).empty() && zahlung.bankKonto.find_first_not_of("0123456789- ") == std::string::npos)
        LogBuch(Formatted(z::sZahlungZuLang, zahlung.personKonto.c_str(), zahlung.name1.c_str(), "Konto Nr.", 9));
    else
        LogBuch(Formatted(z::sZahlungNurZiffern, zahlung.personKonto.c_str(), zahlung.name1.c_str(), "Konto Nr."));
    return false;
}

bool C_CH_DTAZahlung::Textfeld(const ZvkEinzelZahlung& zahlung, const char* label, const std::string& value,
                               std::size_t width)
{
    // The width counts characters, not bytes, so an umlaut takes one place. A value that is too
    // long is refused and logged rather than cut.
    if (Utf8Laenge(value) <= width) return true;
    LogBuch(Formatted(z::sZahlungZuLang, zahlung.personKonto.c_str(), zahlung.name1.c_str(), label,
                      static_cast<int>(width)));
    return false;
}

int C_CH_DTAZahlung::Zahlung(ZvkEinzelZahlung& zahlung, const std::string& bytes, const char* type)
{
    // Taken before the write, so it is the offset of the payment's first byte in the file.
    zahlung.dateiPosition = datei_.Geschrieben();
    if (!datei_.Schreiben(bytes)) {
        LogBuch(Formatted(z::sTASatzFehler, type));
        return 0;
    }
    // Count and totals grow after the successful write alone, so the trailer and the cover sheet
    // agree with the payments in the file.
    ++saetze_;
    geschrieben_ += ZahlBetrag(zahlung);
    summe_ += ZahlBetrag(zahlung);
    return 1;
}

// --- Swiss bank DTA ---

CCDTAZAus::CCDTAZAus(CZahlungsart* type)
    : CCDTAZAus(type, false, "DTA", texte("DTA-Identifikation", "Auftrag DTA", "DTALSV.", "DTA-Auftrag", kDtaIdBreite),
                kFeldDtaCH)
{
}

CCDTAZAus::CCDTAZAus(CZahlungsart* type, bool lastschrift, const std::string& runName, BankdateiTexte texts,
                     int mode)
    : C_CH_DTAZahlung(type, lastschrift, runName, std::move(texts)), modus_(mode)
{
}

// The first three characters of the identification become the extension: "ABC12" gives
// "DTALSV.ABC".
std::string CCDTAZAus::DateinameVorschlag() const { return "DTALSV." + Utf8Teil(dtaId_, 0, 3); }

void CCDTAZAus::Feld(std::string& record, std::size_t pos, int width, const std::string& value) const
{
    FeldText(record, pos, width, value, true, modus_);
}

// Builds the 53 header characters. Positions given to Feld and FeldZahl count from 1, offsets
// given to replace from 0: the clearing number at position 9 follows directly on the date at
// offsets 2 to 7. For the total record the execution date is "000000" and the house bank's
// clearing number stays blank.
std::string CCDTAZAus::Kopf(const char* type, const std::string& clearing, bool total) const
{
    std::string h(53, ' ');
    h.replace(0, 2, "01");
    h.replace(2, 6, total ? "000000" : DatumJJMMTT(ausfuehrung_));
    Feld(h, 9, 12, clearing);
    h.replace(20, 5, "00000");
    h.replace(25, 6, heute());
    Feld(h, 32, 7, total ? std::string() : hbBlz_);
    Feld(h, 39, kDtaIdBreite, dtaId_);
    FeldZahl(h, 44, 5, std::to_string(laufNr_));
    h.replace(48, 3, type);
    h.replace(51, 2, "00");
    return h;
}

void CCDTAZAus::Anschrift(std::string& segment, std::size_t pos, int width, const std::vector<std::string>& lines) const
{
    // An empty line still takes up its full width, so the lines after it keep their places:
    // without name2 the street still starts two widths after pos.
    for (const std::string& line : lines) {
        Feld(segment, pos, width, line);
        pos += static_cast<std::size_t>(width);
    }
}

void CCDTAZAus::Empfaenger(std::string& segment, std::size_t pos, int width, const ZvkEinzelZahlung& zahlung) const
{
    Anschrift(segment, pos, width,
              {zahlung.name1, zahlung.name2, zahlung.strasse, mitLeerzeichen(zahlung.plz, zahlung.ort)});
}

std::string CCDTAZAus::Segment1(const char* type, const std::string& clearing, const std::string& betrag) const
{
    // 53 header characters and 75 blanks make up the 128. The amount replaces as many blanks as it
    // has characters, so it stands left-aligned from offset 102 and the length is kept; callers
    // check its width beforehand.
    std::string s = Kopf(type, clearing, false) + std::string(kChSegment - 53, ' ');
    Feld(s, 54, kDtaIdBreite, dtaId_);
    FeldZahl(s, 59, 11, std::to_string(laufNr_));
    Feld(s, 70, 24, hbBankKonto);
    s.replace(99, 3, "CHF");
    s.replace(102, betrag.size(), betrag);
    return s;
}

// The ordering company in four lines. With width 24 they end at position 98, with 20 at position
// 82.
std::string CCDTAZAus::Segment2(int width) const
{
    std::string s(kChSegment, ' ');
    s.replace(0, 2, "02");
    Anschrift(s, 3, width, {firma1, firma2, firmaStrasse, mitLeerzeichen(firmaLandPlz, firmaOrt)});
    return s;
}

int CCDTAZAus::DTABegin()
{
    // Writes nothing, as this file has no header record. The clearing number may have seven digits
    // because Kopf gives it seven places.
    hbBlz_ = NurZiffern(hbBankleitzahl);
    if (Utf8Laenge(dtaId_) > static_cast<std::size_t>(kDtaIdBreite)) return IdAbgelehnt(kDtaIdBreite, false);
    if (hbBlz_.size() > 7) {
        LogBuch(Formatted(z::sHausbankNurZiffern, "BLZ"));
        return 0;
    }
    // Numbering starts at 1 and Kopf does not advance it; Nummeriert does so after a successful
    // write. Refused payments therefore leave no gap.
    laufNr_ = 1;
    geschrieben_ = summe_ = Currency();
    return 1;
}

// A reference selects the payment to a postal account with slip reference (826); without one the
// payment goes to a bank account (827).
int CCDTAZAus::DTAWrite(ZvkEinzelZahlung& zahlung)
{
    return Referenz(zahlung).empty() ? TA827(zahlung) : TA826(zahlung);
}

// Four segments, 512 characters in all. The checks come before the segments are built, so a
// refused payment has written nothing. The account fills positions 6 to 32 of the third segment,
// and the four address lines follow from 33 to 128.
int CCDTAZAus::TA827(ZvkEinzelZahlung& zahlung)
{
    std::string clearing;
    const std::string betrag = DezimalText(ZahlBetrag(zahlung), 2);
    if (!NurZiffernOhneBlanks(zahlung.bankleitzahl, &clearing) || clearing.size() > 12) {
        LogBuch(Formatted(z::sZahlungNurZiffern, zahlung.personKonto.c_str(), zahlung.name1.c_str(), "BLZ"));
        return 0;
    }
    if (!Textfeld(zahlung, "Konto Nr.", zahlung.bankKonto, 27) || !Textfeld(zahlung, "Betrag", betrag, 12) ||
        !VZPruefen(zahlung, 112))
        return 0;
    std::string s1 = Segment1("827", clearing, betrag);
    std::string s2 = Segment2(24);
    std::string s3(kChSegment, ' ');
    s3.replace(0, 5, "03/C/");
    Feld(s3, 6, 27, zahlung.bankKonto);
    Empfaenger(s3, 33, 24, zahlung);
    std::string s4(kChSegment, ' ');
    s4.replace(0, 2, "04");
    Feld(s4, 3, 112, zahlung.verwendungszweck);
    return Nummeriert(Zahlung(zahlung, s1 + s2 + s3 + s4, "827"));
}

// Three segments, 384 characters, with the clearing number left blank in the header. The
// nine-digit account takes the place of the bank account, and the reference begins at offset 94,
// left-aligned.
int CCDTAZAus::TA826(ZvkEinzelZahlung& zahlung)
{
    std::string teilnehmer, referenz;
    const std::string betrag = DezimalText(ZahlBetrag(zahlung), 2);
    if (!Teilnehmer(zahlung, &teilnehmer) || !Textfeld(zahlung, "Betrag", betrag, 12)) return 0;
    if (!NurZiffernOhneBlanks(Referenz(zahlung), &referenz) || referenz.size() > 27) {
        LogBuch(Formatted(z::sZahlungNurZiffern, zahlung.personKonto.c_str(), zahlung.name1.c_str(), "ESR-Referenz"));
        return 0;
    }
    // The check digit is tested for references of 16 or 27 digits; other lengths up to 27 go
    // through without a question.
    if ((referenz.size() == 16 || referenz.size() == 27) && !Modulo10(referenz.c_str()) &&
        !TrotzdemFortfahren(zahlung, z::sReferenzPruefziffer, "ESR-Referenz", referenz))
        return 0;
    std::string s1 = Segment1("826", "", betrag);
    std::string s2 = Segment2(20);
    std::string s3(kChSegment, ' ');
    s3.replace(0, 5, "03/C/");
    s3.replace(5, 9, teilnehmer);
    Empfaenger(s3, 15, 20, zahlung);
    s3.replace(94, referenz.size(), referenz);
    return Nummeriert(Zahlung(zahlung, s1 + s2 + s3, "826"));
}

int CCDTAZAus::Nummeriert(int written)
{
    if (written) ++laufNr_;
    return written;
}

// The total has three decimals here, against two in the payments, and may fill 16 characters from
// offset 53. The record takes the number after the last payment: with three payments written it is
// 4. LSV asks for that number once more at the end of the segment.
int CCDTAZAus::Summensatz(bool numbered)
{
    std::string s = Kopf("890", "", true) + std::string(kChSegment - 53, ' ');
    const std::string total = DezimalText(geschrieben_, 3);
    if (total.size() > 16) return 0;
    s.replace(53, total.size(), total);
    if (numbered) FeldZahl(s, 124, 5, std::to_string(laufNr_));
    ++laufNr_;
    return Schreiben(s, z::sESatzFehler) ? 1 : 0;
}

int CCDTAZAus::DTAEnd() { return Summensatz(false); }

// --- LSV ---

CLSVZEin::CLSVZEin(CZahlungsart* type)
    : CCDTAZAus(type, true, "LSV", texte("LSV-Identifikation", "Auftrag LSV", "DTALSV.", "LSV-Auftrag", kDtaIdBreite), kFeldLSV)
{
}

// Like 827, but a direct debit without a clearing number is refused and each of the four segments
// repeats the sequence number at positions 124 to 128.
int CLSVZEin::DTAWrite(ZvkEinzelZahlung& zahlung)
{
    if (zahlung.bankleitzahl.empty()) {
        LogBuch(Formatted(z::sLsvOhneClearing, zahlung.personKonto.c_str()));
        return 0;
    }
    std::string clearing;
    const std::string betrag = DezimalText(ZahlBetrag(zahlung), 2);
    if (!Ziffernfeld(zahlung, "BLZ", zahlung.bankleitzahl, 12, &clearing) ||
        !Textfeld(zahlung, "Konto Nr.", zahlung.bankKonto, 21) || !Textfeld(zahlung, "Betrag", betrag, 15) ||
        !VZPruefen(zahlung, 105))
        return 0;
    const std::string n = std::to_string(laufNr_);
    std::string s1 = Segment1("870", clearing, betrag);
    FeldZahl(s1, 124, 5, n);
    std::string s2 = Segment2(24);
    FeldZahl(s2, 124, 5, n);
    std::string s3(kChSegment, ' ');
    s3.replace(0, 5, "03/C/");
    // The account has 21 places here, not 27: the address then starts at 27 and ends at 122, clear
    // of the number at 124. With 27 places the address would run to 128 and collide with it. The
    // purpose text is limited to 105 for the 870 as well.
    Feld(s3, 6, 21, zahlung.bankKonto);
    Empfaenger(s3, 27, 24, zahlung);
    FeldZahl(s3, 124, 5, n);
    std::string s4(kChSegment, ' ');
    s4.replace(0, 2, "04");
    Feld(s4, 3, 105, zahlung.verwendungszweck);
    FeldZahl(s4, 124, 5, n);
    return Nummeriert(Zahlung(zahlung, s1 + s2 + s3 + s4, "870"));
}

int CLSVZEin::DTAEnd() { return Summensatz(true); }

// --- SAD ---

CSADZAus::CSADZAus(CZahlungsart* type)
    : CSADZAus(type, false, "SAD", texte("Datenträger ID", "Auftrag SAD", "PTTCRIA", "Auftrag SAD"))
{
}

CSADZAus::CSADZAus(CZahlungsart* type, bool lastschrift, const std::string& runName, BankdateiTexte texts)
    : C_CH_DTAZahlung(type, lastschrift, runName, std::move(texts)), modus_(lastschrift ? kFeldBAD : kFeldSAD)
{
}

void CSADZAus::Feld(std::string& record, std::size_t pos, int width, const std::string& value) const
{
    FeldText(record, pos, width, value, false, modus_);
}

bool CSADZAus::HausbankKonto()
{
    // Kopf takes the first two digits apart from the rest and has seven places for that rest.
    // Hence at least three digits and at most nine.
    hbZiffern_ = NurZiffern(hbBankKonto);
    if (hbZiffern_.size() < 3)
        LogBuch(Text(z::sHausbankKontoKurz));
    else if (hbZiffern_.size() > 9)
        LogBuch(Formatted(z::sHausbankKeinPostkonto, hbBankKonto.c_str()));
    else
        return true;
    return false;
}

// Each call uses up a sequence number. Callers therefore build the header after all checks, and
// DTAWrite takes the number back when the write fails; calling Kopf earlier would leave gaps in
// the numbering.
std::string CSADZAus::Kopf(const char* type)
{
    std::string h(52, '0');
    h.replace(0, 5, "01032");
    h.replace(5, 6, DatumJJMMTT(ausfuehrung_));
    h.replace(17, 2, hbZiffern_.substr(0, 2));
    FeldZahl(h, 20, 7, hbZiffern_.substr(2));
    // Repeats the nine account characters just placed at offsets 17 to 25, so it has to follow the
    // two lines that fill them.
    h.replace(26, 9, h.substr(17, 9));
    FeldZahl(h, 36, 2, std::to_string(diskNr_));
    h.replace(37, 2, type);
    FeldZahl(h, 40, 6, std::to_string(laufNr_++));
    return h;
}

int CSADZAus::DTABegin()
{
    if (!HausbankKonto()) return 0;
    // The header record takes number 0, so the first payment gets 1.
    laufNr_ = 0;
    geschrieben_ = summe_ = Currency();
    return Schreiben(Kopf("00") + std::string(76, ' '), z::sASatzFehler) ? 1 : 0;
}

// Builds the part after the header: 76 characters that complete the first record, then three
// records of 128. With the header of 52 a payment has 512 characters. *bytes is set on success
// alone.
bool CSADZAus::Satz1bis6(const ZvkEinzelZahlung& zahlung, bool bank, std::string* bytes)
{
    std::string cents, konto;
    if (!Betragsfeld(zahlung, 11, &cents) || !VZPruefen(zahlung, 112)) return false;
    std::string r1(76, ' ');
    FeldZahl(r1, 1, 11, cents);
    if (bank) {
        std::string clearing;
        if (!Ziffernfeld(zahlung, "BLZ", zahlung.bankleitzahl, 5, &clearing) ||
            !Textfeld(zahlung, "Konto Nr.", zahlung.bankKonto, 27))
            return false;
        // Offsets 11 to 19 hold either the clearing number with its check digits or the nine-digit
        // postal account. The second record's code tells them apart: "03" for a bank, "02" for a
        // postal account.
        r1.replace(11, 9, clearingFeld(zahlung.bankleitzahl, clearing));
        Feld(r1, 21, 27, zahlung.bankKonto);
    } else {
        if (!Teilnehmer(zahlung, &konto)) return false;
        r1.replace(11, 9, konto);
    }
    std::string r2(kChSegment, ' ');
    r2.replace(0, 2, bank ? "03" : "02");
    Feld(r2, 3, 30, zahlung.name1);
    Feld(r2, 33, 30, zahlung.name2);
    Feld(r2, 63, 30, zahlung.strasse);
    // The postcode is padded with '0' instead of the usual filler.
    FeldText(r2, 93, 6, zahlung.plz, false, modus_, '0');
    Feld(r2, 99, 24, zahlung.ort);
    std::string r4(kChSegment, ' ');
    r4.replace(0, 2, "04");
    Feld(r4, 11, 112, zahlung.verwendungszweck);
    std::string r6(kChSegment, ' ');
    r6.replace(0, 2, "06");
    Feld(r6, 3, 30, firma1);
    Feld(r6, 33, 30, firma2);
    Feld(r6, 63, 30, firmaStrasse);
    FeldText(r6, 93, 6, firmaLandPlz, false, modus_, '0');
    Feld(r6, 99, 24, firmaOrt);
    *bytes = r1 + r2 + r4 + r6;
    return true;
}

int CSADZAus::DTAWrite(ZvkEinzelZahlung& zahlung)
{
    const std::string ref = Referenz(zahlung);
    // Counts the reference as stored, blanks included. Below 15 characters the payment is written
    // as an ordinary 05, and a clearing number decides between bank and postal account.
    if (ref.size() < 15) {
        std::string body;
        if (!Satz1bis6(zahlung, !zahlung.bankleitzahl.empty(), &body)) return 0;
        const std::string kopf = Kopf("05");
        if (Zahlung(zahlung, kopf + body, "05")) return 1;
        --laufNr_;
        return 0;
    }
    std::string teilnehmer, referenz, cents;
    if (!Teilnehmer(zahlung, &teilnehmer) || !Betragsfeld(zahlung, 10, &cents)) return 0;
    if (!NurZiffernOhneBlanks(ref, &referenz) || referenz.size() > 27) {
        LogBuch(Formatted(z::sZahlungNurZiffern, zahlung.personKonto.c_str(), zahlung.name1.c_str(), "ESR-Referenz"));
        return 0;
    }
    if (!Modulo10(teilnehmer.c_str()) &&
        !TrotzdemFortfahren(zahlung, z::sTeilnehmerPruefziffer, "Teilnehmernummer", zahlung.bankKonto))
        return 0;
    if ((referenz.size() == 16 || referenz.size() == 27) && !Modulo10(referenz.c_str()) &&
        !TrotzdemFortfahren(zahlung, z::sReferenzPruefziffer, "ESR-Referenz", referenz))
        return 0;
    // A payment with reference is a single record of 128. After the header come the account at
    // offsets 2 to 10, ten places for the amount in cents and 27 for the reference.
    std::string r(76, ' ');
    r.replace(2, 9, teilnehmer);
    FeldZahl(r, 12, 10, cents);
    FeldZahl(r, 22, 27, referenz);
    const std::string kopf = Kopf("08");
    if (Zahlung(zahlung, kopf + r, "08")) return 1;
    --laufNr_;
    return 0;
}

int CSADZAus::DTAEnd()
{
    // The trailer holds the number of payments and the total in cents: three payments over 1250.00
    // in all give 3 and 125000. A total of more than 13 digits ends the run with failure before
    // the trailer is written.
    std::string t(76, '0');
    const std::string kopf = Kopf("98");
    t.replace(0, 2, "01");
    FeldZahl(t, 3, 6, std::to_string(saetze_));
    const std::string cents = CentZiffern(geschrieben_);
    if (cents.size() > 13) return 0;
    FeldZahl(t, 9, 13, cents);
    t.replace(63, 13, std::string(13, ' '));
    return Schreiben(kopf + t, z::sESatzFehler) ? 1 : 0;
}

// --- BAD ---

CBADEin::CBADEin(CZahlungsart* type) : CSADZAus(type, true, "BAD", texte("Datenträger ID", "Auftrag BAD", "PTTCBAD", "Auftrag BAD"))
{
}

// Same layout as the SAD header, but the house bank's BAD number stands at offsets 11 to 16 and
// the account places stay zero. It also uses up a sequence number per call.
std::string CBADEin::Kopf(const char* type)
{
    std::string h(52, '0');
    h.replace(0, 5, "01032");
    h.replace(5, 6, DatumJJMMTT(ausfuehrung_));
    FeldZahl(h, 12, 6, badNr_);
    FeldZahl(h, 36, 2, std::to_string(diskNr_));
    h.replace(37, 2, type);
    FeldZahl(h, 40, 6, std::to_string(laufNr_++));
    return h;
}

int CBADEin::DTABegin()
{
    qvx::RecordPtr bank(dbCreateOpenRecord(window_, nullptr, "*sHBank", ktutils::kOpenRead));
    if (!bank) return 0;
    qvx::SetLongField(bank.get(), ids::KtrWin::hbNummer, hausbank_);
    // Cleared first, so that a number from an earlier run cannot remain. If the house bank is not
    // found the number stays empty and the run goes on; one with other characters or more than six
    // digits stops it, as the header has six places.
    badNr_.clear();
    if (dbFind(bank.get(), ids::KtrWin::hbNummer)) {
        const std::string stored = qvx::TextField(bank.get(), ids::KtrWin::hbBADNr);
        if (!NurZiffernOhneBlanks(stored, &badNr_) || badNr_.size() > 6) {
            LogBuch(Formatted(z::sHausbankNurZiffern, "BAD-Nr."));
            return 0;
        }
    }
    laufNr_ = 0;
    geschrieben_ = summe_ = Currency();
    return Schreiben(Kopf("00") + std::string(76, ' '), z::sASatzFehler) ? 1 : 0;
}

int CBADEin::DTAWrite(ZvkEinzelZahlung& zahlung)
{
    // Debits of this kind go to postal accounts, so a clearing number is refused; that is why
    // Satz1bis6 is called with bank false.
    if (!zahlung.bankleitzahl.empty()) {
        LogBuch(Formatted(z::sBadMitClearing, zahlung.personKonto.c_str()));
        return 0;
    }
    std::string body;
    if (!Satz1bis6(zahlung, false, &body)) return 0;
    const std::string kopf = Kopf("48");
    if (Zahlung(zahlung, kopf + body, "48")) return 1;
    --laufNr_;
    return 0;
}

// --- EZAG ---

CEZAGZAus::CEZAGZAus(CZahlungsart* type)
    : CSADZAus(type, false, "EZAG", texte("Datenträger ID", "Auftrag EZAG", "EZAG", "Auftrag EZAG"))
{
}

void CEZAGZAus::Feld(std::string& record, std::size_t pos, int width, const std::string& value) const
{
    FeldText(record, pos, width, value, false, kFeldStandard);
}

// Fifty characters, with the house bank's nine-digit account twice in a row. As in the SAD header,
// the call advances the number.
std::string CEZAGZAus::Kopf(const char* type)
{
    std::string h(50, '0');
    h.replace(0, 3, "036");
    h.replace(3, 6, DatumJJMMTT(ausfuehrung_));
    h[14] = '1';
    h.replace(15, 9, hbNeun_);
    h.replace(24, 9, hbNeun_);
    FeldZahl(h, 34, 2, std::to_string(diskNr_));
    h.replace(35, 2, type);
    FeldZahl(h, 38, 6, std::to_string(laufNr_++));
    return h;
}

int CEZAGZAus::DTABegin()
{
    if (!HausbankKonto()) return 0;
    // The result needs no check: HausbankKonto has already ensured three to nine digits. "12345"
    // becomes "000012345".
    NeunStellig(hbZiffern_, &hbNeun_);
    // A wrong check digit of the own account does not stop the run by itself; the user decides.
    if (!Modulo10(hbNeun_.c_str()) &&
        DLLMsgBox(Instance(), ktutils::kYesNoBox, window_, z::sLastkontoPruefziffer, hbBankKonto.c_str(),
                  hbBankName.c_str()) != IDYES)
        return 0;
    laufNr_ = 0;
    geschrieben_ = summe_ = Currency();
    return Schreiben(Kopf("00") + std::string(650, ' '), z::sASatzFehler) ? 1 : 0;
}

int CEZAGZAus::DTAWrite(ZvkEinzelZahlung& zahlung)
{
    const std::string ref = Referenz(zahlung);
    const bool bank = !zahlung.bankleitzahl.empty();
    // The reference wins over the clearing number: from 15 characters on the type is 28, otherwise
    // 27 for a bank and 22 for a postal account. The digit type[1] selects the branch below.
    const char* type = ref.size() >= 15 ? "28" : bank ? "27" : "22";
    std::string cents, teilnehmer, referenz, clearing, konto;
    // Eight digits of cents limit a payment to 999999.99.
    if (!Betragsfeld(zahlung, 8, &cents)) return 0;
    // Every record of the file has 700 characters: header, R1 part, body.
    std::string body(630, ' ');
    if (type[1] == '8') {
        if (!Teilnehmer(zahlung, &teilnehmer)) return 0;
        if (!NurZiffernOhneBlanks(ref, &referenz) || referenz.size() > 27) {
            LogBuch(
                Formatted(z::sZahlungNurZiffern, zahlung.personKonto.c_str(), zahlung.name1.c_str(), "ESR-Referenz"));
            return 0;
        }
        if (!Modulo10(teilnehmer.c_str()) &&
            !TrotzdemFortfahren(zahlung, z::sTeilnehmerPruefziffer, "Teilnehmernummer", zahlung.bankKonto))
            return 0;
        // Unlike SAD and the bank DTA, this tests the check digit for references of any length.
        if (!Modulo10(referenz.c_str()) &&
            !TrotzdemFortfahren(zahlung, z::sReferenzPruefziffer, "ESR-Referenz", referenz))
            return 0;
        body.replace(2, 9, teilnehmer);
        FeldZahl(body, 12, 27, referenz);
        Feld(body, 39, 35, zahlung.verwendungszweck);
    } else {
        if (!VZPruefen(zahlung, 140)) return 0;
        if (bank) {
            if (!Ziffernfeld(zahlung, "BLZ", zahlung.bankleitzahl, 5, &clearing) ||
                !Ziffernfeld(zahlung, "Konto Nr.", zahlung.bankKonto, 7, &konto))
                return 0;
            body.replace(0, 9, clearingFeld(zahlung.bankleitzahl, clearing));
            FeldZahl(body, 16, 7, konto);
            // For a bank payment the bank's name stands at 51, where a postal payment has the
            // recipient's name; the recipient moves to 191, with postcode and town at 296 and 306.
            Feld(body, 51, 35, zahlung.bankName);
            Feld(body, 191, 35, zahlung.name1);
            Feld(body, 296, 10, zahlung.plz);
            Feld(body, 306, 25, zahlung.ort);
        } else {
            if (!Teilnehmer(zahlung, &teilnehmer)) return 0;
            if (!Modulo10(teilnehmer.c_str()) &&
                !TrotzdemFortfahren(zahlung, z::sTeilnehmerPruefziffer, "Teilnehmernummer", zahlung.bankKonto))
                return 0;
            body.replace(0, 9, teilnehmer);
            Feld(body, 51, 35, zahlung.name1);
            Feld(body, 86, 35, zahlung.name2);
            Feld(body, 121, 35, zahlung.strasse);
            Feld(body, 156, 10, zahlung.plz);
            Feld(body, 166, 25, zahlung.ort);
        }
        Feld(body, 331, 140, zahlung.verwendungszweck);
    }
    // The 20 characters between header and body: the payment's currency, "000", the amount in
    // cents, a blank, the house bank's currency and "CH". 50 + 20 + 630 gives 700.
    std::string r1(20, ' ');
    r1.replace(0, 3, IsoWaehrung(zahlung.waehrung));
    r1.replace(3, 3, "000");
    FeldZahl(r1, 7, 8, cents);
    r1.replace(15, 3, IsoWaehrung(hbWaehrung_));
    r1.replace(18, 2, "CH");
    const std::string kopf = Kopf(type);
    if (Zahlung(zahlung, kopf + r1 + body, type)) return 1;
    --laufNr_;
    return 0;
}

int CEZAGZAus::DTAEnd()
{
    const std::string kopf = Kopf("97");
    // The trailer has 15 slots of 22 characters: currency (3), number of payments (6) and total in
    // cents (13). The first is filled and the other 14 stay zero. 50 + 15 * 22 + 320 again gives
    // 700.
    std::string first(22, '0');
    first.replace(0, 3, IsoWaehrung(0));
    FeldZahl(first, 4, 6, std::to_string(saetze_));
    const std::string cents = CentZiffern(geschrieben_);
    if (cents.size() > 13) return 0;
    FeldZahl(first, 10, 13, cents);
    return Schreiben(kopf + first + std::string(14 * 22, '0') + std::string(320, ' '), z::sESatzFehler) ? 1 : 0;
}

namespace {

// Gives the CRunArt constructors a plain function per run class that creates the run.
template <typename Run>
std::unique_ptr<CZahlung> lauf(CZahlungsart* type)
{
    return std::make_unique<Run>(type);
}

}  // namespace

// The first function makes the run for payments, the second the one for direct debits; nullptr
// marks the direction that a type does not offer. LSV and BAD have debits alone, the other three
// payments alone.
CCDTA::CCDTA() : CRunArt(kZArtDTACH, "DTA", lauf<CCDTAZAus>, nullptr) {}
CLSV::CLSV() : CRunArt(kZArtLSV, "LSV", nullptr, lauf<CLSVZEin>) {}
CSAD::CSAD() : CRunArt(kZArtSAD, "SAD", lauf<CSADZAus>, nullptr) {}
CBAD::CBAD() : CRunArt(kZArtBAD, "BAD", nullptr, lauf<CBADEin>) {}
CEZAG::CEZAG() : CRunArt(kZArtEZAG, "EZAG", lauf<CEZAGZAus>, nullptr) {}

}  // namespace ktzvk
