// The Austrian EDIFACT PAYMUL and DIRDEB interchange.
#include "KtZvk/edifact.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "KtMain2/account_lookup.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/fields.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/record_text.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "utils/codepage.h"
#include "utils/date.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// Takes one whole character as zeichen() delivers it, hence the string compare. EdifactText tests
// the same four characters on its own, so the two lists must stay equal or purpose text and the
// other fields would be escaped differently.
bool isRelease(const std::string& c) { return c == "'" || c == "+" || c == ":" || c == "?"; }

// Splits UTF-8 into characters, so that EdifactVZ counts an umlaut as one position although it
// takes two bytes. Each Utf8Teil call scans from the start of the text, which is fine for short
// purpose texts but grows with the square of the length.
std::vector<std::string> zeichen(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < Utf8Laenge(text); ++i) out.push_back(Utf8Teil(text, i, 1));
    return out;
}

// A bank code as five digits; false for other characters or more digits.
bool blz5(const std::string& code, std::string* out)
{
    // Padding goes in front: "1234" becomes "01234". A longer code is refused rather than cut, and
    // out can then already hold its digits, so it counts only when the answer is true.
    if (!NurZiffernOhneBlanks(code, out) || out->empty() || out->size() > 5) return false;
    out->insert(0, 5 - out->size(), '0');
    return true;
}

// Always passes six integers; printf ignores those the pattern does not use, so callers fill up
// with 0. The result is cut at 31 characters.
std::string format(const char* pattern, int a, int b, int c, int d, int e, int f)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, a, b, c, d, e, f);
    return text;
}

}  // namespace

// Works byte by byte, which is sound in UTF-8 because the four ASCII separators never occur inside
// a longer sequence. Apply it to single values before they are joined: "A+B" becomes "A?+B", but
// on a finished segment it would also release the real separators.
std::string EdifactText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\'' || c == '+' || c == ':' || c == '?') out += '?';
        out += c;
    }
    return out;
}

// The counter holds positions, not characters of text: each ":" and each "?" uses one up. With 20
// and 100 the plain text that fits is 20 + 4 * 19 = 96 characters. On false, out holds the part
// written so far and must be dropped. lineLength must not be 0, as it divides.
bool EdifactVZ(const std::string& text, std::size_t lineLength, std::size_t maxLength, std::string* out)
{
    out->clear();
    const std::vector<std::string> chars = zeichen(text);
    std::size_t counter = 0, i = 0;
    while (i < chars.size()) {
        if (counter >= maxLength) return false;
        // The separator is written only when another character follows, so a text of exactly 20
        // characters gets no trailing ":".
        if (counter > 0 && counter % lineLength == 0) {
            *out += ':';
            ++counter;
            continue;
        }
        if (!isRelease(chars[i])) {
            *out += chars[i++];
            ++counter;
            continue;
        }
        // A released pair never straddles two components.
        if (counter % lineLength == lineLength - 1) {
            // Skips the last place of the component without output. The next round then stands on
            // a multiple of lineLength and writes the ":", so the pair opens the next component.
            ++counter;
            continue;
        }
        // Takes effect only when maxLength is not a multiple of lineLength; otherwise the last
        // place is already caught by the skip above.
        if (counter + 2 > maxLength) return false;
        *out += "?" + chars[i++];
        counter += 2;
    }
    return true;
}

CEDIFACTZahlung::CEDIFACTZahlung(CZahlungsart* type, bool lastschrift) : CDTAZahlung(type, lastschrift)
{
    SetRunName(lastschrift ? "EDIFACT/DIRDEB" : "EDIFACT/PAYMUL");
}

BankdateiTexte CEDIFACTZahlung::DateiTexte() const
{
    BankdateiTexte t;
    t.idFormat = "$C[$#]$L[10]";
    t.auftragName = "Auftrag EDIFACT";
    t.dateiFilter = "EDIFACT-Datei (*.)";
    t.defaultDatei = "EDIFACT";
    return t;
}

// Text comes without its terminator and with its values already released. As every call counts,
// UNB and UNZ, which lie outside the message, are appended directly instead.
void CEDIFACTZahlung::Segment(std::string& out, const std::string& text)
{
    out += text + "'";
    ++segmente_;
}

// Text stays UTF-8 until this point and is converted once for the whole block. The name serves
// only the log message.
bool CEDIFACTZahlung::Ausgabe(const std::string& segments, const char* name)
{
    if (datei_.Schreiben(qvx::utf8ToCp1252(segments))) return true;
    LogBuch(Formatted(z::sSegmentFehler, name));
    return false;
}

int CEDIFACTZahlung::DTABegin()
{
    if (!datei_.Offen()) return 0;
    if (hbEdifact.empty()) {
        LogBuch(Text(z::sKeineEdifactKennung));
        return 0;
    }
    // Checked before anything is written, so a refused bank code leaves the file without a header.
    // The padded code is kept for the order groups and the cover sheet.
    if (!blz5(hbBankleitzahl, &hbBlz5_)) {
        LogBuch(Formatted(z::sHausbankNurZiffern, "BLZ"));
        return 0;
    }
    tagKDATE date{};
    tagKTIME time{};
    GetCurDate(&date);
    GetCurTime(&time);
    // Fourteen digits: 5 March 2024, 14:07:09 gives "20240305140709". UNB, UNH, BGM, DTM and the
    // closing UNT and UNZ all repeat this one value, so it must not change before DTAEnd.
    referenz_ = format("%04d%02d%02d%02d%02d%02d", date.year, date.month, date.day, time.hour, time.minute,
                       time.second);
    // Counters, total and order list start anew for each file. summe_ and saetze_ are not reset
    // here.
    segmente_ = gruppen_ = 0;
    nachrichtSumme_ = Currency();
    auftraege_.clear();
    std::string department, contact, telephone;
    ZvkGetEdifactAPartner(window_, &department, &contact, &telephone);

    std::string out = "UNB+UNOC:3+" + EdifactText(firma1) + "+" + EdifactText(hbEdifact) + "+" +
                      format("%02d%02d%02d:%02d%02d", date.year % 100, date.month, date.day, time.hour,
                             time.minute, 0) +
                      "+" + referenz_ + "'";
    Segment(out, "UNH+" + referenz_ + "+" + Nachrichtentyp() + ":D:96A:UN");
    Segment(out, "BGM+452+" + referenz_);
    Segment(out, "DTM+137:" + referenz_ + ":204");
    Segment(out, "FII+MR+" + EdifactText(hbBankKonto) + "+" + hbBlz5_ + ":25:137");
    std::string nad = "NAD+MS+++" + EdifactText(firma1);
    if (!firma2.empty()) nad += ":" + EdifactText(firma2);
    nad += "+" + EdifactText(firmaStrasse) + "+" + EdifactText(firmaOrt) + "+" + EdifactText(firmaLandPlz) + "+AT";
    Segment(out, nad);
    Segment(out, "CTA+MS+" + EdifactText(department) + ":" + EdifactText(contact));
    Segment(out, "COM+" + EdifactText(telephone) + ":TE");
    return Ausgabe(out, "UNB") ? 1 : 0;
}

int CEDIFACTZahlung::DTAWrite(ZvkEinzelZahlung& zahlung)
{
    if (!datei_.Offen()) return 0;
    std::string blz, konto, cents, vz;
    // All checks come before the first Segment call, so a refused payment leaves the counters and
    // the file as they were.
    if (!Ziffernfeld(zahlung, "BLZ", zahlung.bankleitzahl, 5, &blz) ||
        !Ziffernfeld(zahlung, "Konto Nr.", zahlung.bankKonto, 35, &konto) || !Betragsfeld(zahlung, 15, &cents))
        return 0;
    const std::size_t zeile = static_cast<std::size_t>(GetVZBreite());
    if (!EdifactVZ(zahlung.verwendungszweck, zeile, zeile * 5, &vz)) {
        LogBuch(Formatted(z::sZahlungVZZuLang, zahlung.personKonto.c_str(), zahlung.name1.c_str(),
                          static_cast<int>(zeile * 5)));
        return 0;
    }
    // Relies on blz having at most five characters; with more, the unsigned difference would wrap
    // to a huge count.
    blz.insert(0, 5 - blz.size(), '0');
    // Segment counts while the group is still being built in memory. The old count is kept so that
    // a failed write can restore it; otherwise UNT would report segments of a group that was not
    // added.
    const int segmente = segmente_;
    const std::string betrag = DezimalText(ZahlBetrag(zahlung), 2);
    const std::string moa = "MOA+9:" + betrag + ":" + IsoWaehrung(zahlung.waehrung);
    std::string out;
    Segment(out, "LIN+" + std::to_string(gruppen_ + 1));
    Segment(out, format("DTM+203:%04d%02d%02d:102", ausfuehrung_.year, ausfuehrung_.month, ausfuehrung_.day, 0, 0,
                        0));
    const std::string referenz = dtaId_ + zahlung.personKonto;
    Segment(out, "RFF+AEK:" + EdifactText(referenz));
    Segment(out, lastschrift_ ? "BUS++DO+1" : "BUS++DO++TRF");
    // The amount appears here for the order group and again after SEQ for the single payment. Both
    // are equal because a group holds exactly one payment.
    Segment(out, moa);
    if (lastschrift_) {
        Segment(out, "FII+OR+" + EdifactText(hbBankKonto) + ":" + EdifactText(firma1) + "+" + hbBlz5_);
        const auto& items = zahlung.Items();
        // Preset to 0, so whenever the lookup does not set 2 the debit falls into the second
        // branch. A payment without items is looked up by account alone.
        LONG verfahren = 0;
        GetLastschriftverfahren(window_, zahlung.personKonto.c_str(),
                                items.empty() ? nullptr : items.front()->nummer.c_str(), &verfahren);
        Segment(out, std::string("SEQ++1") + (verfahren == 2 ? ":83:EBA:137" : ":82:EBA:137"));
    } else {
        Segment(out, "FII+OR+" + EdifactText(hbBankKonto) + ":" + EdifactText(firma1) + "::" + IsoWaehrung(hbWaehrung_) +
                         "+" + hbBlz5_ + ":25:137");
        Segment(out, "SEQ++1");
    }
    Segment(out, moa);
    std::string name = EdifactText(zahlung.name1);
    if (!zahlung.name2.empty()) name += ":" + EdifactText(zahlung.name2);
    Segment(out, std::string("FII+") + (lastschrift_ ? "PH" : "BF") + "+" + konto + ":" + name + "+" + blz);
    Segment(out, "PRC+11");
    Segment(out, "FTX+PMD+++" + vz);
    // Taken before the write, so it marks where this group begins and not where it ends.
    zahlung.dateiPosition = datei_.Geschrieben();
    if (!Ausgabe(out, "SegGr4")) {
        segmente_ = segmente;
        return 0;
    }
    // Number, order list and sums move on only after a successful write. A failed group thus
    // leaves its LIN number to the next payment, and the cover sheet does not list it.
    ++gruppen_;
    auftraege_.push_back({gruppen_, referenz, ZahlBetrag(zahlung), IsoWaehrung(zahlung.waehrung)});
    ++saetze_;
    nachrichtSumme_ += ZahlBetrag(zahlung);
    summe_ += ZahlBetrag(zahlung);
    return 1;
}

int CEDIFACTZahlung::DTAEnd()
{
    if (!datei_.Offen()) return 0;
    std::string out;
    Segment(out, "CNT+1:" + DezimalText(nachrichtSumme_, 2));
    Segment(out, "CNT+2:" + std::to_string(gruppen_));
    Segment(out, "CNT+27:" + std::to_string(gruppen_));
    // The + 1 counts UNT itself, since the text is built before Segment raises the counter. A file
    // with one payment has 7 opening segments, 11 of the group, 3 CNT and UNT, so it reports 22.
    Segment(out, "UNT+" + std::to_string(segmente_ + 1) + "+" + referenz_);
    out += "UNZ+1+" + referenz_ + "'";
    return Ausgabe(out, "UNT") ? 1 : 0;
}

// Prints from what the file run left in the object: reference, total, order list and padded bank
// code. It must therefore run before the next DTABegin, which clears them.
int CEDIFACTZahlung::PrintZettel()
{
    qvx::RecordPtr kopf(CreateRecord(window_, Instance(), 5027));
    qvx::RecordPtr gruppe(CreateRecord(window_, Instance(), 5026));
    qvx::RecordPtr summe(CreateRecord(window_, Instance(), 5028));
    if (!kopf || !gruppe || !summe) return 0;
    HFORM form = ZettelOeffnen("EDIFACT Begleitzettel", "Auftrag EDIFACT");
    if (!form) return 0;
    FormSetRecord(form, SETBLOCK, 1, kopf.get());
    FormSetRecord(form, SETBLOCK, 2, gruppe.get());
    FormSetRecord(form, SETBLOCK, 3, summe.get());

    std::string department, contact, telephone;
    ZvkGetEdifactAPartner(window_, &department, &contact, &telephone);
    tagKDATE today{};
    GetCurDate(&today);
    const std::string total = DezimalText(nachrichtSumme_, 2);
    tagWUXRECORD* r = kopf.get();
    ClearRecord(r);
    Auftraggeber(r, {z::faeAgName, z::faeAgName2, z::faeAgStrasse, z::faeAgLandPlz, z::faeAgOrt, z::faeAgKonto,
                     z::faeAgBlz, z::faeAgBank},
                 hbBlz5_);
    SetzeText(r, z::faeAnsprechparter, (department.empty() ? "" : department + "/ ") + contact);
    SetzeText(r, z::faeTelefon, telephone);
    SetzeText(r, z::faeDtaFile, std::filesystem::path(dateiName_).filename().string());
    SetzeText(r, z::faeDtaID, dtaId_);
    SetzeText(r, z::faeDatum, DatumText(today));
    SetzeText(r, z::faeDtaLfn, std::to_string(diskNr_));
    // Fixed at 1 because DTABegin opens exactly one message and DTAEnd closes it with "UNZ+1".
    for (WORD field : {z::faeAnzNachrichten, z::faeAnzNachrichtenDT, z::faeNachricht}) SetzeText(r, field, "1");
    SetzeText(r, z::faeReferenz, referenz_);
    SetzeText(r, z::faeTyp, Nachrichtentyp());
    SetzeText(r, z::faeKontrollSummeGes, total);
    SetzeText(r, z::faeKontrollSumme, total);
    FormPrintBlock(form, 1);

    // One record serves all lines: it is cleared, filled and printed before the next order
    // overwrites it.
    for (const Auftrag& a : auftraege_) {
        r = gruppe.get();
        ClearRecord(r);
        SetzeText(r, z::feLinNr, format("%04d", a.nummer, 0, 0, 0, 0, 0));
        SetzeText(r, z::feArt, lastschrift_ ? "EINZ" : "UEBW");
        SetzeText(r, z::feZiel, "DO");
        SetzeText(r, z::feABO, lastschrift_ ? " " : "TRF");
        SetzeText(r, z::feBestandsreferenz, a.referenz);
        SetzeText(r, z::feAgBlz, hbBlz5_);
        SetzeText(r, z::feAgBankWaehr, IsoWaehrung(hbWaehrung_));
        SetzeText(r, z::feKonto, hbBankKonto);
        SetzeText(r, z::feBetragsSumme, DezimalText(a.betrag, 2));
        SetzeText(r, z::feBetragsWaehr, a.waehrung);
        SetzeText(r, z::feDFDatum, DatumText(ausfuehrung_));
        SetzeText(r, z::feAnzSEQ, "1");
        FormPrintBlock(form, 2);
    }
    ClearRecord(summe.get());
    SetzeText(summe.get(), z::faeKSumme, total);
    FormPrintBlock(form, 3);
    return ZettelDrucken(form);
}

// One class serves both directions; the two factories differ only in their bool argument.
CAEDIFACT::CAEDIFACT()
    : CRunArt(kZArtEDIFACT, "EDIFACT", MacheLauf<CEDIFACTZahlung, false>, MacheLauf<CEDIFACTZahlung, true>)
{
}

}  // namespace ktzvk
