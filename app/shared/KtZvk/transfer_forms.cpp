// The printed transfer and debit forms.
#include "KtZvk/transfer_forms.h"

#include "KtZvk/fields.h"
#include "KtZvk/file_run.h"
#include "KtZvk/record_text.h"
#include "ids/KtZvk.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// Both line widths and the limit below count characters through the Utf8 helpers, not bytes, so an
// umlaut takes one place and is never cut in half.
constexpr std::size_t kZeileD = 54;
constexpr std::size_t kZeileA = 11;
constexpr std::size_t kMaxA = 119;

}  // namespace

std::vector<std::string> VZZeilenD(const std::string& text)
{
    // A text of exactly 54 characters still fits the first line. The blank keeps the result at two
    // lines, one for each purpose field; 60 characters give lines of 54 and 6.
    if (Utf8Laenge(text) <= kZeileD) return {text, " "};
    return {Utf8Teil(text, 0, kZeileD), Utf8Teil(text, kZeileD, std::string::npos)};
}

std::vector<std::string> VZZeilenA(const std::string& text, int lines)
{
    std::string rest = Utf8Teil(text, 0, kMaxA);
    std::vector<std::string> out(static_cast<std::size_t>(lines), " ");
    for (int k = lines; k >= 2; --k) {
        const std::size_t from = static_cast<std::size_t>(k - 1) * kZeileA;
        if (Utf8Laenge(rest) > from) {
            out[static_cast<std::size_t>(k - 1)] = Utf8Teil(rest, from, std::string::npos);
            rest = Utf8Teil(rest, 0, from);
        }
    }
    // Each cut above leaves at least 11 characters in rest, so it is empty only for an empty text.
    // Writing out[0] needs lines to be at least 1.
    out[0] = rest.empty() ? " " : rest;
    return out;
}

// The form name is kept as a bare pointer, so it must outlive the run; the factories below pass
// string literals. The number of purpose lines is not a parameter but follows from the size of
// fields.vz.
CFormularZahlung::CFormularZahlung(CZahlungsart* type, int zArtIndex, int zArtNummer, int klasse, const char* form,
                                   int record, const char* title, int lineLength, FormularFelder fields)
    : CPrintZahlung(type),
      index_(zArtIndex),
      nummer_(zArtNummer),
      klasse_(klasse),
      form_id_(form),
      record_(record),
      titel_(title),
      zeile_(lineLength),
      felder_(std::move(fields))
{
    SetRunName(klasse == kKlasseLastschrift ? "Lastschrift" : "Überweisung");
}

// Returns 0 and prints nothing when no form is open or no payment is given. Otherwise the sender
// side comes from the run's own members and the partner side from the payment.
int CFormularZahlung::Exec(ZvkEinzelZahlung* zahlung)
{
    if (!form_ || !zahlung) return 0;
    // The feed is sent before a form instead of after it, so the first form gets no empty page
    // ahead of it and the last one is not followed by a feed from here.
    if (!ersteSeite_) FormPrintFormFeed(form_);
    ersteSeite_ = false;
    tagWUXRECORD* r = formRecord_.get();
    // One record serves all payments of the run; without clearing it, a field left unset could
    // carry over from the payment before.
    ClearRecord(r);
    const FormularFelder& f = felder_;
    SetzeText(r, f.auftraggeber, firma1);
    SetzeText(r, f.agKonto, hbBankKonto);
    SetzeText(r, f.agBlz, hbBankleitzahl);
    SetzeText(r, f.agBank, hbBankName);
    SetzeText(r, f.partner, zahlung->name1);
    SetzeText(r, f.partnerKonto, zahlung->bankKonto);
    SetzeText(r, f.partnerBlz, zahlung->bankleitzahl);
    SetzeText(r, f.partnerBank, zahlung->bankName);
    SetzeText(r, f.datum, DatumText(zahlung->ausfuehrung));
    const Currency betrag = ZahlBetrag(*zahlung);
    const std::string text = (betrag < 0 ? "-" : "") + DezimalText(betrag, 2);
    SetzeText(r, f.betrag, text);
    if (f.betrag2) SetzeText(r, f.betrag2, text);
    if (f.waehrung) {
        const std::string iso = IsoWaehrung(zahlung->waehrung);
        // German marks are printed with their customary sign DM; other currencies keep the code,
        // such as EUR.
        SetzeText(r, f.waehrung, iso == "DEM" ? "DM" : iso);
    }
    // The number of purpose fields picks the layout: two mean the German split, any other count
    // the Austrian one. Both return as many lines as there are fields, which the index in the loop
    // below relies on.
    const std::vector<std::string> zeilen = f.vz.size() == 2
                                                ? VZZeilenD(zahlung->verwendungszweck)
                                                : VZZeilenA(zahlung->verwendungszweck, static_cast<int>(f.vz.size()));
    for (std::size_t i = 0; i < f.vz.size(); ++i) SetzeText(r, f.vz[i], zeilen[i]);
    // The block prints what the record holds when it is set, so the record has to be complete by
    // now.
    FormSetRecord(form_, SETBLOCK, GetBlockID(), r);
    FormPrintBlock(form_, GetBlockID());
    return 1;
}

namespace {

// The initializers must follow the member order of FormularFelder. They all share one field type,
// so a swapped pair would compile and print in the wrong place.
std::unique_ptr<CZahlung> ueberweisungD(CZahlungsart* type)
{
    return std::make_unique<CFormularZahlung>(
        type, 0, kZArtUeberweisungD, kKlasseUeberweisung, "Überweisung (D)", 5016, "Überweisungsdruck", 54,
        FormularFelder{z::fUDAuftraggeber, z::fUDAgKonto, z::fUDAgBlz, z::fUDAgBank, z::fUDEmpfaenger,
                       z::fUDEmpfKonto, z::fUDEmpfBlz, z::fUDEmpfBank, z::fUDDatum, z::fUDBetrag, z::fUDBetrag2,
                       z::fUDWKennz, {z::fUDVerwZweck1, z::fUDVerwZweck2}});
}

std::unique_ptr<CZahlung> lastschriftD(CZahlungsart* type)
{
    return std::make_unique<CFormularZahlung>(
        type, 2, kZArtLastschriftD, kKlasseLastschrift, "Lastschrift (D)", 5018, "Lastschriftdruck", 54,
        FormularFelder{z::fLDAuftraggeber, z::fLDAgKonto, z::fLDAgBlz, z::fLDAgBank, z::fLDZpf, z::fLDZpfKonto,
                       z::fLDZpfBlz, z::fLDZpfBank, z::fLDDatum, z::fLDBetrag, z::fLDBetrag2, z::fLDWaehrungCode,
                       {z::fLDVerwZweck1, z::fLDVerwZweck2}});
}

// The two zeros stand for the second amount and the currency, which Exec then skips. Six purpose
// fields make the last line start at character 55.
std::unique_ptr<CZahlung> ueberweisungA(CZahlungsart* type)
{
    return std::make_unique<CFormularZahlung>(
        type, 6, kZArtUeberweisungA, kKlasseUeberweisung, "Überweisung (AU)", 5017, "Überweisungsdruck", 11,
        FormularFelder{z::fUAAuftraggeber, z::fUAAgKonto, z::fUAAgBlz, z::fUAAgBank, z::fUAEmpfaenger,
                       z::fUAEmpfKonto, z::fUAEmpfBlz, z::fUAEmpfBank, z::fUADatum, z::fUABetrag, 0, 0,
                       {z::fUAVerwZweck1, z::fUAVerwZweck2, z::fUAVerwZweck3, z::fUAVerwZweck4, z::fUAVerwZweck5,
                        z::fUAVerwZweck6}});
}

// With eight purpose fields the last line starts at character 77 and can receive up to 42
// characters of a text of 119.
std::unique_ptr<CZahlung> lastschriftA(CZahlungsart* type)
{
    return std::make_unique<CFormularZahlung>(
        type, 8, kZArtLastschriftA, kKlasseLastschrift, "Lastschrift (AU)", 5019, "Lastschriftdruck", 11,
        FormularFelder{z::fLAAuftraggeber, z::fLAAgKonto, z::fLAAgBlz, z::fLAAgBank, z::fLAZpf, z::fLAZpfKonto,
                       z::fLAZpfBlz, z::fLAZpfBank, z::fLADatum, z::fLABetrag, 0, 0,
                       {z::fLAVerwZweck1, z::fLAVerwZweck2, z::fLAVerwZweck3, z::fLAVerwZweck4, z::fLAVerwZweck5,
                        z::fLAVerwZweck6, z::fLAVerwZweck7, z::fLAVerwZweck8}});
}

}  // namespace

// The third argument is the factory for transfers, the fourth the one for debits; each of these
// types supplies one and passes null for the other.
CDUeber::CDUeber() : CRunArt(kZArtUeberweisungD, "Überweisung", ueberweisungD, nullptr) {}
CDLast::CDLast() : CRunArt(kZArtLastschriftD, "Lastschrift", nullptr, lastschriftD) {}
CAUeber::CAUeber() : CRunArt(kZArtUeberweisungA, "Überweisung", ueberweisungA, nullptr) {}
CALast::CALast() : CRunArt(kZArtLastschriftA, "Lastschrift", nullptr, lastschriftA) {}

}  // namespace ktzvk
