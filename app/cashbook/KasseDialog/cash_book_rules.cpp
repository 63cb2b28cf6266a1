/*
 * Decides the questions of the cash book that need no window: number and date of a new line,
 * totals, whether a line is complete or locked, whether the balance allows a change, and searching
 * and replacing. The functions keep no state and return results or changed copies; storing them is
 * up to the caller. The marks in verarb control what may still be edited. A search runs from
 * Suchen over rows and columns to FeldTrifft, which compares texts character by character and
 * dates and amounts by value.
 */
#include "KasseDialog/cash_book_rules.h"

#include "utils/date.h"
#include "utils/strings.h"

namespace kabu {

// If the number cannot be counted up, the number of the row above is returned unchanged.
std::string NaechsteBelegNr(const std::string& darueber)
{
    if (darueber.empty()) return "1";
    std::string nummer = darueber;
    if (!IncrementString(nummer, 1)) return darueber;
    return nummer;
}

// The order of precedence is the row above, then the posting date if it lies in the book's period,
// then the start of the period. The last two are raised to the opening date: a period starting 1
// January with an opening on 10 January gives 10 January. A result with year 0 means no date.
tagKDATE DatumNeueZeile(const NeuesDatum& d)
{
    if (d.darueber.year != 0) return d.darueber;
    if (d.buchDatum.year == 0) return {};
    tagKDATE datum = d.buchDatumInPeriode ? d.buchDatum : d.periodenBeginn;
    if (d.eroeffnung.year != 0 && DateCmp(&datum, &d.eroeffnung) < 0) datum = d.eroeffnung;
    return datum;
}

// A negative carry-over is entered as an expense, so neither side starts below zero: -30 gives
// receipts 0 and expenses 30.
Summen StartSummen(const Currency& uebertrag)
{
    Summen s;
    if (uebertrag < Currency())
        s.ausgaben = -uebertrag;
    else
        s.einnahmen = uebertrag;
    return s;
}

Summen SummenMit(const Currency& uebertrag, const std::vector<KassenZeile>& zeilen)
{
    Summen s = StartSummen(uebertrag);
    for (const KassenZeile& z : zeilen) {
        s.einnahmen += z.einnahme;
        s.ausgaben += z.ausgabe;
    }
    return s;
}

// Reports the first gap only. The order decides which cell zeilePruefen sends the user to.
Fehlt ZeileFehlt(const KassenZeile& z)
{
    if (z.belegNr.empty()) return Fehlt::belegNr;
    if (z.belegDatum.year == 0) return Fehlt::datum;
    if (z.belegArt == 0) return Fehlt::belegArt;
    if (z.buchText.empty()) return Fehlt::text;
    if (z.betrag() == Currency()) return Fehlt::betrag;
    return Fehlt::nichts;
}

// Number and date do not count, because belegNrVergeben fills them in as soon as the row is
// entered.
bool ZeileLeer(const KassenZeile& z)
{
    return z.belegArt == 0 && z.buchText.empty() && z.einnahme == Currency() && z.ausgabe == Currency();
}

// Gives the mark a line carries after an edit. A posted line becomes changed; a faulty line
// becomes changed if it has a posting number and new if it has none. Other marks stay.
char MarkeNachAenderung(const KassenZeile& z)
{
    if (z.verarb == kasse::kGebucht) return kasse::kGeaendert;
    if (z.verarb == kasse::kFehlerhaft) return z.buchNr ? kasse::kGeaendert : kasse::kNeu;
    return z.verarb;
}

// The amount is fixed once the line has a posting. A faulty line is therefore locked only if it
// carries a posting number.
bool BetragGesperrt(const KassenZeile& z)
{
    return z.verarb == kasse::kGebucht || z.verarb == kasse::kGeaendert || z.verarb == kasse::kUebernommen ||
           (z.verarb == kasse::kFehlerhaft && z.buchNr);
}

bool ZeileGesperrt(const KassenZeile& z) { return z.verarb == kasse::kUebernommen; }

// Returns nothing if the expenses stay within the receipts. With receipts 100 and expenses 80,
// raising an expense from 30 to 60 gives expenses of 110 and returns 10. For the receipt side the
// negative balance itself is returned.
std::optional<Currency> Unterschreitung(const Summen& summen, const Currency& alt, const Currency& neu,
                                        bool einnahme)
{
    Summen danach = summen;
    (einnahme ? danach.einnahmen : danach.ausgaben) += neu - alt;
    if (danach.ausgaben <= danach.einnahmen) return std::nullopt;
    if (einnahme) return danach.bestand();
    return danach.ausgaben - danach.einnahmen;
}

// The balance must hold after each line, not just at the end. From a balance of 10, an expense of
// 30 followed by a receipt of 50 is refused, although the end would be 30.
bool AnfuegenErlaubt(const Currency& bestand, const std::vector<KassenZeile>& zeilen)
{
    Currency b = bestand;
    for (const KassenZeile& z : zeilen) {
        b += z.einnahme;
        b -= z.ausgabe;
        if (b < Currency()) return false;
    }
    return true;
}

// Takes the line out of the balance: a receipt of 120 cannot go from a balance of 100, as -20
// would remain.
bool EntfernenErlaubt(const Currency& bestand, const KassenZeile& z)
{
    return !(bestand - z.einnahme + z.ausgabe < Currency());
}

namespace {

// The characters of a text, folded when case does not count, each with the
// byte offset where it starts; a last entry marks the end.
struct Zeichen {
    std::size_t offset;
    char32_t c;
};

std::vector<Zeichen> ZeichenVon(const std::string& text, bool grossKlein)
{
    std::vector<Zeichen> out;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        const std::size_t laenge = qvx::utf8Next(text, i, c);
        // The offset refers to the original text, so TextErsetzen can copy the unfolded spelling.
        out.push_back({i, grossKlein ? c : qvx::foldCase(c)});
        // A length of 0 still moves on by one byte, otherwise the loop would not end.
        i += laenge ? laenge : 1;
    }
    out.push_back({text.size(), 0});
    return out;
}

bool GleichAb(const std::vector<Zeichen>& feld, std::size_t at, const std::vector<Zeichen>& such)
{
    // The last entry is the end mark and takes no part in the comparison.
    const std::size_t n = such.size() - 1;
    if (at + n > feld.size() - 1) return false;
    for (std::size_t k = 0; k < n; ++k)
        if (feld[at + k].c != such[k].c) return false;
    return true;
}

}  // namespace

bool TextTrifft(const std::string& feld, const std::string& such, bool grossKlein)
{
    if (such.empty()) return false;
    const auto f = ZeichenVon(feld, grossKlein), s = ZeichenVon(such, grossKlein);
    for (std::size_t at = 0; at + 1 < f.size(); ++at)
        if (GleichAb(f, at, s)) return true;
    return false;
}

// Searches the original text and not the result, so inserted text is not replaced again and hits
// do not overlap: replacing "aa" by "b" in "aaa" gives "ba". The length limit is applied at the
// end.
std::string TextErsetzen(const std::string& feld, const std::string& such, const std::string& durch,
                         bool grossKlein, std::size_t laenge)
{
    if (such.empty()) return feld;
    const auto f = ZeichenVon(feld, grossKlein), s = ZeichenVon(such, grossKlein);
    const std::size_t n = s.size() - 1;
    std::string out;
    std::size_t at = 0;
    while (at + 1 < f.size()) {
        if (GleichAb(f, at, s)) {
            out += durch;
            at += n;
        } else {
            out.append(feld, f[at].offset, f[at + 1].offset - f[at].offset);
            ++at;
        }
    }
    return std::string(qvx::utf8Left(out, laenge));
}

bool FeldTrifft(const KassenZeile& z, int feld, const std::string& such, bool grossKlein)
{
    switch (feld) {
    case kSuchBelegNr: return TextTrifft(z.belegNr, such, grossKlein);
    case kSuchText: return TextTrifft(z.buchText, such, grossKlein);
    // A date must match as a whole; a search text that is not a date finds nothing in this column.
    case kSuchDatum: {
        tagKDATE datum{};
        return z.belegDatum.year != 0 && StrToDate(such.c_str(), &datum) && DateCmp(&datum, &z.belegDatum) == 0;
    }
    case kSuchEinnahme:
    case kSuchAusgabe: {
        tagCY betrag{};
        if (!atocurr(such.c_str(), &betrag, 0)) return false;
        const Currency& wert = feld == kSuchEinnahme ? z.einnahme : z.ausgabe;
        // An amount of zero counts as an empty cell, so a search for 0 does not stop there.
        return wert != Currency() && Currency(betrag) == wert;
    }
    default: return false;
    }
}

bool FeldErsetzbar(const KassenZeile& z, int feld)
{
    // The comparison relies on the numeric order of the column constants; a new column has to be
    // placed with this in mind.
    return feld <= kSuchText && z.verarb != kasse::kUebernommen;
}

KassenZeile FeldErsetzen(const KassenZeile& zeile, int feld, const std::string& such, const std::string& durch,
                         bool grossKlein)
{
    KassenZeile z = zeile;
    if (!FeldErsetzbar(z, feld)) return z;
    if (feld == kSuchBelegNr) {
        z.belegNr = TextErsetzen(z.belegNr, such, durch, grossKlein, 19);
    } else if (feld == kSuchText) {
        z.buchText = TextErsetzen(z.buchText, such, durch, grossKlein, 61);
    } else {
        tagKDATE datum{};
        // For a date the search text is not looked at: the whole date is replaced, and a
        // replacement that is not a date leaves the line as it was.
        if (!StrToDate(durch.c_str(), &datum)) return z;
        z.belegDatum = datum;
    }
    if (z.verarb == kasse::kGebucht) z.verarb = kasse::kGeaendert;
    return z;
}

// The starting place itself is included, so a caller that wants the next hit must pass a place
// beyond the last one. The starting column applies to the first row only; the other rows begin at
// column 0, and columns run upwards in both directions. A starting row outside the lines finds
// nothing.
std::optional<Fundstelle> Suchen(const std::vector<KassenZeile>& zeilen, Fundstelle ab, const std::string& such,
                                 bool grossKlein, bool vorwaerts)
{
    const int n = static_cast<int>(zeilen.size());
    for (int row = ab.row; row >= 0 && row < n; row += vorwaerts ? 1 : -1) {
        for (int feld = row == ab.row ? ab.feld : 0; feld < kSuchFelder; ++feld)
            if (FeldTrifft(zeilen[row], feld, such, grossKlein)) return Fundstelle{row, feld};
    }
    return std::nullopt;
}

}  // namespace kabu
