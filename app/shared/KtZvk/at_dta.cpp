// The Austrian data-carrier records.
#include "KtZvk/at_dta.h"

#include "KtZvk/fields.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/record_text.h"
#include "ids/KtZvk.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// Record length, then the characters of purpose text in the first record, in each further line,
// and the number of further lines. Together they allow 28 + 16 * 57 = 940 characters, the limit
// DTAWrite checks.
constexpr std::size_t kSatz = 120;
constexpr std::size_t kErsteZeile = 28;
constexpr std::size_t kZeile = 57;
constexpr std::size_t kMaxZeilen = 16;

}  // namespace

// Has to run before DTAWrite and DTAEnd: it resets the totals and sets the line end that both of
// them use.
int CADTAZahlung::DTABegin()
{
    if (!datei_.Offen()) return 0;
    std::string id;
    if (!KopfDaten(7, 11, 8, &id)) return 0;
    folgezeilen_ = 0;
    geschrieben_ = Currency();
    LONG ohneCR = 0;
    // A failed read counts as 0, which keeps CR LF after each record; a value above 0 lets the
    // records follow one another directly.
    if (!RegistryGetValue(window_, "Profile", "DTA_ohne_CR", &ohneCR, QVT_LONG, 0)) ohneCR = 0;
    ende_ = ohneCR > 0 ? "" : "\r\n";

    std::string v(kSatz, ' ');
    FeldZahl(v, 1, 2, SatzKennung());
    FeldZahl(v, 3, 14, "0");
    FeldZahl(v, 17, 8, id);
    FeldZahl(v, 25, 7, hbBlz_);
    FeldZahl(v, 32, 11, "0");
    // replace counts from zero while the field helpers count from 1, so this fills positions 43 to
    // 48, between the fields at 32 and 49.
    v.replace(42, 6, DatumJJMMTT(ausfuehrung_));
    FeldZahl(v, 49, 6, "0");
    FeldZahl(v, 55, 7, "0");
    FeldZahl(v, 62, 11, hbKonto_);
    FeldText(v, 73, 38, firma1, false);
    FeldZahl(v, 111, 8, "0");
    FeldZahl(v, 119, 2, "0");
    return Schreiben(v + ende_, z::sVSatzFehler) ? 1 : 0;
}

int CADTAZahlung::DTAWrite(ZvkEinzelZahlung& zahlung)
{
    if (!datei_.Offen()) return 0;
    // The payment's records are built whole before any of them is written.
    std::string blz, konto, cents, hbBlz;
    if (!Ziffernfeld(zahlung, "BLZ", zahlung.bankleitzahl, 5, &blz) ||
        !Ziffernfeld(zahlung, "Konto Nr.", zahlung.bankKonto, 11, &konto) || !Betragsfeld(zahlung, 11, &cents) ||
        !VZPruefen(zahlung, kErsteZeile + kMaxZeilen * kZeile))
        return 0;
    // The opening record has seven places for this number, but the payment record only five.
    if (hbBlz_.size() > 5) {
        LogBuch(Formatted(z::sHausbankNurZiffern, "BLZ"));
        return 0;
    }
    const std::string& vz = zahlung.verwendungszweck;
    const std::size_t laenge = Utf8Laenge(vz);
    // Further lines needed, rounded up: 28 characters need 0, 29 need 1, and 100 need (72 + 56) /
    // 57 = 2.
    const std::size_t c = laenge <= kErsteZeile ? 0 : (laenge - kErsteZeile + kZeile - 1) / kZeile;
    const std::string key = TextSchluessel(zahlung);

    std::string u1(kSatz, ' ');
    FeldZahl(u1, 1, 2, key);
    FeldZahl(u1, 3, 3, "0");
    FeldZahl(u1, 6, 11, cents);
    FeldZahl(u1, 17, 7, "0");
    FeldZahl(u1, 24, 5, blz);
    FeldZahl(u1, 29, 11, konto);
    FeldZahl(u1, 40, 5, hbBlz_);
    FeldZahl(u1, 45, 11, hbKonto_);
    FeldText(u1, 63, 28, Utf8Teil(vz, 0, kErsteZeile), false);
    const auto& items = zahlung.Items();
    FeldText(u1, 91, 12, items.empty() ? std::string() : items.front()->refNr, false);
    FeldZahl(u1, 103, 6, "0");
    // Zero-based again: indexes 108 and 109 are positions 109 and 110.
    u1[108] = c > 0 ? '1' : '0';
    u1[109] = Auftragsart();
    FeldZahl(u1, 111, 6, "0");
    FeldZahl(u1, 117, 2, std::to_string(c));
    FeldZahl(u1, 119, 2, "1");

    std::string u2(kSatz, ' ');
    FeldZahl(u2, 1, 2, key);
    FeldText(u2, 3, 30, zahlung.name1, false);
    FeldText(u2, 41, 30, zahlung.name2, false);
    FeldZahl(u2, 79, 2, "0");
    FeldText(u2, 81, 30, firma1, false);
    FeldZahl(u2, 119, 2, "2");

    std::string bytes = u1 + ende_ + u2 + ende_;
    for (std::size_t zeile = 0; zeile < c; zeile += 2) {
        std::string t(kSatz, ' ');
        const std::string erste = Utf8Teil(vz, kErsteZeile + zeile * kZeile, kZeile);
        const std::string zweite = zeile + 1 < c ? Utf8Teil(vz, kErsteZeile + (zeile + 1) * kZeile, kZeile) : "";
        FeldZahl(t, 1, 2, std::to_string(6 + zeile));
        FeldText(t, 3, 57, erste, false);
        FeldZahl(t, 60, 2, zweite.empty() ? "0" : std::to_string(7 + zeile));
        FeldText(t, 62, 57, zweite, false);
        FeldZahl(t, 119, 2, std::to_string(3 + zeile / 2));
        bytes += t + ende_;
    }
    // Taken before the write, so it marks where this payment's records begin.
    zahlung.dateiPosition = datei_.Geschrieben();
    if (!Schreiben(bytes, z::sU1SatzFehler)) return 0;
    // The totals grow only after the write has succeeded; DTAEnd puts them into the closing
    // record.
    folgezeilen_ += static_cast<int>(c);
    geschrieben_ += ZahlBetrag(zahlung);
    summe_ += ZahlBetrag(zahlung);
    Gezaehlt(blz, konto);
    return 1;
}

int CADTAZahlung::DTAEnd()
{
    if (!datei_.Offen()) return 0;
    std::string id;
    // The id in DTABegin was a local, so the digits are taken from dtaId_ again.
    NurZiffernOhneBlanks(dtaId_, &id);
    std::string s(kSatz, ' ');
    FeldZahl(s, 1, 2, SatzKennung());
    // The total of the payments written, so that it agrees with the records.
    FeldZahl(s, 3, 14, CentZiffern(geschrieben_));
    FeldZahl(s, 17, 8, id);
    FeldZahl(s, 25, 7, hbBlz_);
    FeldZahl(s, 32, 11, "0");
    s.replace(42, 6, DatumJJMMTT(ausfuehrung_));
    FeldZahl(s, 49, 6, std::to_string(saetze_));
    FeldZahl(s, 55, 7, "0");
    FeldZahl(s, 62, 11, hbKonto_);
    FeldZahl(s, 73, 14, std::to_string(blzSumme_));
    FeldZahl(s, 87, 14, std::to_string(ktoSumme_));
    FeldZahl(s, 101, 10, "0");
    FeldZahl(s, 111, 8, std::to_string(folgezeilen_));
    s.replace(118, 2, "99");
    // The closing record is followed by 0x1A, the DOS end-of-file character, in the same write.
    return Schreiben(s + ende_ + '\x1A', z::sSSatzFehler) ? 1 : 0;
}

void CADTAZahlung::ZettelFuellen(HFORM form, tagWUXRECORD* record)
{
    CDTAZahlung::ZettelFuellen(form, record);
    // Set after the base class has filled the form, so the sum of the payments written is the
    // value that stays.
    SetzeText(record, z::fSummeDatenEuro, DezimalText(geschrieben_, 2));
}

CADTA::CADTA() : CRunArt(kZArtDTAAT, "DTA", MacheLauf<CADTAZahlung, false>, MacheLauf<CADTAZahlung, true>) {}

}  // namespace ktzvk
