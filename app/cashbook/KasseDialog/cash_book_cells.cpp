// The cash-book window's cells: what happens when a cell is entered or
// left, a voucher type applied, the tax computed, the sums moved, and the
// check of a row before the next one follows.
#include <algorithm>
#include <cctype>

#include "KasseDialog/cash_book_window.h"
#include "KasseDialog/counter_account.h"
#include "KasseDialog/module_instance.h"
#include "KasseLib/balances.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/voucher_types.h"
#include "ids/KasseLib.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "host/window_services.h"
#include "ids/Kabu.h"
#include "ids/KasseDialog.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace kabu {

namespace f = ids::KasseDialog;

namespace {

// An empty text gives false. The cast to unsigned char is needed because isdigit is undefined for
// negative values, and bytes of UTF-8 letters can be negative as char.
bool NurZiffern(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

bool Gleich(const tagKDATE& a, const tagKDATE& b) { return a.day == b.day && a.month == b.month && a.year == b.year; }

}  // namespace

// Starts from the stored line and lays the seven editable grid columns over it, so fields the grid
// does not edit, such as the split id or the mark, keep their stored values. zeilen_ stays
// untouched; the callers compare both versions and decide what to store. False means the index is
// out of range or the grid gave no record, and *gezeigt is then unchanged.
bool KabuFenster::leseZeile(int row, KassenZeile* gezeigt)
{
    if (row < 0 || row >= static_cast<int>(zeilen_.size())) return false;
    if (DlgTableGetRecord(m_hWnd, f::itZeilen, row_.get(), row) < 0) return false;
    const tagWUXRECORD* r = row_.get();
    *gezeigt = zeilen_[row].z;
    gezeigt->belegNr = qvx::TextField(r, f::tDlgBelegNr);
    gezeigt->belegDatum = qvx::FieldValue<tagKDATE>(r, f::tDlgBelegDate);
    gezeigt->belegArt = qvx::LongField(r, f::tDlgBelegArt);
    gezeigt->buchText = qvx::TextField(r, f::tDlgBuchText);
    gezeigt->einnahme = qvx::MoneyField(r, f::tDlgEinnahme);
    gezeigt->ausgabe = qvx::MoneyField(r, f::tDlgAusgabe);
    gezeigt->stSchl = qvx::LongField(r, f::tDlgStSchl);
    return true;
}

// Stores, shows and marks a line in one step. The row must be valid here, since zeilen_ is indexed
// before aenderung makes its own range check.
void KabuFenster::zeileAendern(int row, const KassenZeile& z)
{
    zeilen_[row].z = z;
    zeileZeigen(row);
    aenderung(row);
}

// Marks both the row and the window as changed. Code that writes to zeilen_ directly has to call
// this itself, as the handlers for voucher type, amount and tax do.
void KabuFenster::aenderung(int row, bool)
{
    if (row < 0 || row >= static_cast<int>(zeilen_.size())) return;
    zeilen_[row].geaendert = true;
    geaendert_ = true;
}

// ---------------------------------------------------------------- events

int KabuFenster::OnFocus(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != grid() || !kasseGeladen()) return 0;
    const int row = p->nRow;
    if (row < 0 || row >= static_cast<int>(zeilen_.size())) return 0;
    // The notice about the locked period appears once: warnen_ is shared with OnTableNewRow, and
    // it is cleared before the box opens so that a focus event in the meantime does not raise a
    // second box.
    if (periodeGesperrt_ && warnen_) {
        warnen_ = false;
        Message(mainWindow_, ktutils::kInfoBox, Text(f::sKeineNeueBuchung));
    }
    // Moving between cells of one row changes nothing here. loeschen sets letzteZeile_ to -1, so
    // the next focus counts as entering a new row even if the index is the same.
    if (row != letzteZeile_) {
        letzteZeile_ = row;
        if (zeilen_[row].z.belegNr.empty() && !periodeGesperrt_) belegNrVergeben(row);
        paneele(row);
        MenuCheckItem(mainWindow_, ids::Kabu::cmdQVX_KabuMemo, !zeilen_[row].z.memo.empty());
    }
    return 0;
}

// Compares what the grid shows with the stored line: leseZeile fetches the shown values, and the
// handler of the left column checks them against zeilen_. A handler that refuses the input redraws
// the row from the stored line, which puts the old value back into the cell.
int KabuFenster::OnExit(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != grid() || !kasseGeladen() || fensterGesperrt_) return 0;
    const int row = p->nRow;
    KassenZeile gezeigt;
    if (!leseZeile(row, &gezeigt)) return 0;
    const KassenZeile& z = zeilen_[row].z;
    // A line that was taken over cannot be edited, so the typed text is overwritten with the
    // stored one before a column handler sees it.
    if (ZeileGesperrt(z)) {
        zeileZeigen(row);
        return 0;
    }
    switch (p->nItemID) {
    case f::tDlgBelegNr: belegNrVerlassen(row, gezeigt); break;
    case f::tDlgBelegDate: datumVerlassen(row, gezeigt); break;
    case f::tDlgBelegArt: belegartVerlassen(row, gezeigt.belegArt); break;
    case f::tDlgBuchText: textVerlassen(row, gezeigt); break;
    case f::tDlgEinnahme: betragVerlassen(row, true, gezeigt.einnahme); break;
    case f::tDlgAusgabe: betragVerlassen(row, false, gezeigt.ausgabe); break;
    case f::tDlgStSchl: steuerVerlassen(row, gezeigt.stSchl); break;
    default: break;
    }
    return 0;
}

int KabuFenster::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != grid() || !kasseGeladen() || fensterGesperrt_) return 0;
    const int row = p->nRow;
    if (row < 0 || row >= static_cast<int>(zeilen_.size()) || ZeileGesperrt(zeilen_[row].z)) return 1;
    if (p->nItemID == f::tDlgBelegArt) {
        // The voucher type decides the side of the amount, so it is fixed as soon as the amount
        // is. Checking here saves the user a choice that belegartVerlassen would refuse anyway.
        if (BetragGesperrt(zeilen_[row].z)) return 1;
        qvx::RecordPtr art(CreateRecord(mainWindow_, kasse::Instance(), "$sBelArt"));
        if (art && BrowseBelege(mainWindow_, art.get())) {
            const LONG nummer = qvx::LongField(art.get(), ids::KasseLib::BelArtNummer);
            qvx::SetLongField(row_.get(), f::tDlgBelegArt, nummer);
            // The chosen number takes the same way as a typed one, including the balance check,
            // and can still be refused there.
            belegartVerlassen(row, nummer);
        }
        return 1;
    }
    if (p->nItemID == f::tDlgBuchText) {
        std::string text = zeilen_[row].z.buchText;
        LONG nummer = 0;
        if (BrowseBuchTxt(mainWindow_, &text, &nummer, TRUE)) {
            // The line is copied again after the selection, and MarkeNachAenderung turns a posted
            // line into a changed one. The limit of 62 is the one textVerlassen applies to a
            // standard text.
            KassenZeile z = zeilen_[row].z;
            z.buchText = std::string(qvx::utf8Left(text, 62));
            z.verarb = MarkeNachAenderung(z);
            zeileAendern(row, z);
        }
        return 1;
    }
    return 0;
}

// Appends the next line through leereZeileAnfuegen and returns 1 for the grid whether or not a
// line was added. The last line must pass zeilePruefen first, so an incomplete line is reported
// before a locked period is.
int KabuFenster::OnTableNewRow(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != grid()) return 0;
    if (!bereit_ || !kasseGeladen() || fensterGesperrt_) return 1;
    const int row = static_cast<int>(zeilen_.size()) - 1;
    // An empty window gives row -1 and has nothing to check.
    if (row >= 0 && !zeilePruefen(row)) return 1;
    if (periodeGesperrt_) {
        if (warnen_) {
            warnen_ = false;
            Message(mainWindow_, ktutils::kInfoBox, Text(f::sKeineNeueBuchung));
        }
        return 1;
    }
    leereZeileAnfuegen();
    geaendert_ = true;
    fokus(static_cast<int>(zeilen_.size()) - 1, f::tDlgBelegDate);
    return 1;
}

// ---------------------------------------------------------------- cells

void KabuFenster::belegNrVergeben(int row)
{
    // This is a reference, so number and date go straight into the stored line. The row is not
    // marked as changed: a number given on entering the row is not yet an input of the user.
    KassenZeile& z = zeilen_[row].z;
    if (z.verarb == kasse::kUebernommen) return;
    // The first row has none above it and passes an empty text, for which NaechsteBelegNr returns
    // "1".
    z.belegNr = NaechsteBelegNr(row > 0 ? zeilen_[row - 1].z.belegNr : std::string());
    // The row stays in the book's period: a January book takes no date of
    // today in February.
    NeuesDatum d;
    // The facts are collected here and DatumNeueZeile makes the choice. A date in the row above
    // takes precedence over the posting date of the ledger.
    if (row > 0) d.darueber = zeilen_[row - 1].z.belegDatum;
    if (FibuWasInstalled(mainWindow_) && FibuGetBuchDatum(mainWindow_, &d.buchDatum)) {
        PERIODE periode = 0;
        KabuDateToPeriode(mainWindow_, &d.buchDatum, &periode);
        d.buchDatumInPeriode = periode == kasse_.buchPer;
        KabuPeriodeToDate(mainWindow_, kasse_.buchPer, &d.periodenBeginn);
    }
    d.eroeffnung = kasse_.eroeffDatum;
    const tagKDATE datum = DatumNeueZeile(d);
    // Year 0 stands for no date, for instance when there is neither a row above nor a ledger. The
    // date already in the line then stays.
    if (datum.year != 0) z.belegDatum = datum;
    zeileZeigen(row);
}

void KabuFenster::belegNrVerlassen(int row, const KassenZeile& gezeigt)
{
    KassenZeile z = zeilen_[row].z;
    // An emptied cell gets a number again, derived from the row above, so leaving the cell does
    // not leave it blank.
    if (gezeigt.belegNr.empty()) {
        belegNrVergeben(row);
        return;
    }
    if (gezeigt.belegNr == z.belegNr) return;
    z.belegNr = gezeigt.belegNr;
    z.verarb = MarkeNachAenderung(z);
    zeileAendern(row, z);
}

// Replaces a missing or too early date before comparing it with the stored one. With an opening
// date of 1 March, an entry of 20 February brings a message and becomes 1 March. An empty cell
// takes today's date, or the opening date if that is later, without a message.
void KabuFenster::datumVerlassen(int row, const KassenZeile& gezeigt)
{
    KassenZeile z = zeilen_[row].z;
    tagKDATE datum = gezeigt.belegDatum;
    const bool vorEroeffnung = datum.year != 0 && DateCmp(&datum, &kasse_.eroeffDatum) < 0;
    if (datum.year == 0) {
        GetCurDate(&datum);
        if (DateCmp(&datum, &kasse_.eroeffDatum) < 0) datum = kasse_.eroeffDatum;
    } else if (vorEroeffnung) {
        Message(mainWindow_, ktutils::kInfoBox, Text(f::sVorEroeffnung));
        datum = kasse_.eroeffDatum;
    }
    // The comparison uses the corrected date. If the correction leads back to the stored date, the
    // row is redrawn but not marked as changed.
    if (Gleich(datum, z.belegDatum)) {
        zeileZeigen(row);
        return;
    }
    z.belegDatum = datum;
    z.verarb = MarkeNachAenderung(z);
    // The tax is computed on the copy with the new date already in it, so line and tax are stored
    // together.
    steuerBerechnen(z);
    zeileAendern(row, z);
}

// Digits with a value other than zero are read as the number of a standard text: 12 is replaced by
// text 12 if GetBuchTxt finds one that is not empty. Otherwise the digits themselves stay as the
// posting text.
void KabuFenster::textVerlassen(int row, const KassenZeile& gezeigt)
{
    KassenZeile z = zeilen_[row].z;
    std::string text = gezeigt.buchText;
    if (NurZiffern(text) && std::stol(text) != 0) {
        std::string vorlage;
        if (GetBuchTxt(mainWindow_, std::stol(text), &vorlage) && !vorlage.empty())
            text = std::string(qvx::utf8Left(vorlage, 62));
    }
    if (text == z.buchText) {
        zeileZeigen(row);
        return;
    }
    z.buchText = text;
    z.verarb = MarkeNachAenderung(z);
    zeileAendern(row, z);
}

// Applies a voucher type to a line: side of the amount, text, counter account and tax all follow
// from it. The work is done on the copy z, and zeilen_ and summen_ change only after the account
// is settled and the balance check has passed. Each earlier return therefore just redraws the
// stored line.
void KabuFenster::belegartVerlassen(int row, LONG art)
{
    KassenZeile z = zeilen_[row].z;
    if (art == z.belegArt || BetragGesperrt(z)) {
        zeileZeigen(row);
        return;
    }
    // Clearing the type is not accepted; the previous one comes back.
    if (art == 0) {
        zeileZeigen(row);
        return;
    }
    std::string text, konto, name;
    LONG einnahme = 0, schluessel = 0;
    char stArt = '-';
    if (!GetBelegFields(mainWindow_, art, &text, &konto, &einnahme, &stArt, &schluessel, &name)) {
        zeileZeigen(row);
        return;
    }
    const KassenZeile vorher = z;
    // When the type belongs to the other side, the amount moves with it. A receipt of 50 becomes
    // an expense of 50, which lowers the balance by 100.
    if ((einnahme != 0) != z.isEinnahme) {
        z.isEinnahme = einnahme != 0;
        std::swap(z.einnahme, z.ausgabe);
    }
    z.belegArt = art;
    // The old account must go first, because an empty sachKto tells the code below that
    // KabuGegenkontoDetail has not set one.
    z.sachKto.clear();
    z.buchText = text;
    if (!KabuGegenkontoDetail(mainWindow_, konto, &z, 0)) {
        // A pattern with * or ? and the kDiverse entry do not name a single account. Without a
        // result from KabuGegenkontoDetail the change of type is therefore dropped, while a plain
        // account number is used as it is.
        if (konto.find_first_of("*?") != std::string::npos || konto == kasse::kDiverse) {
            zeileZeigen(row);
            return;
        }
        z.sachKto = konto;
    }
    if (z.sachKto.empty() && konto != kasse::kDiverse) z.sachKto = konto;
    if (!z.sachKto.empty() && z.sachKto.find_first_of("*?") == std::string::npos && z.sachKto != kasse::kDiverse) {
        LONG kontoSchluessel = 0;
        std::string kontoName;
        if (!GetKontoInfo(mainWindow_, z.sachKto.c_str(), 0, nullptr, &kontoName, nullptr, nullptr, &kontoSchluessel,
                          nullptr, FALSE))
            kontoSchluessel = 0;
        z.sachKtoBez = kontoName;
        // A tax key of the account itself takes precedence over the key of the voucher type; 0
        // means the account has none.
        if (kontoSchluessel) schluessel = kontoSchluessel;
    }
    z.stArt = stArt;
    // Only the tax kinds U and V carry a key. For the others both fields become 0, so no key of
    // the previous type is left behind.
    z.stSchl = z.tmpStSchl = (stArt == 'U' || stArt == 'V') ? schluessel : 0;
    // An amount moved to the other side must still keep the balance.
    std::vector<KassenZeile> alle;
    for (int i = 0; i < static_cast<int>(zeilen_.size()); ++i) alle.push_back(i == row ? z : zeilen_[i].z);
    const Summen neu = SummenMit(uebertrag_, alle);
    // Refused only if this change takes the balance below zero. With a balance of 80, turning a
    // receipt of 50 into an expense gives -20 and is refused; a balance that was already negative
    // does not block the change.
    if (neu.bestand() < Currency() && !(summen_.bestand() < Currency()) && !kasse_.darfNegativ) {
        Message(mainWindow_, ktutils::kWarningBox, Text(f::sBestandUnterschritten));
        zeilen_[row].z = vorher;
        zeileZeigen(row);
        return;
    }
    summen_ = neu;
    zeigeSummen();
    steuerBerechnen(z);
    zeilen_[row].z = z;
    zeilenStatus(row, true);
    zeileZeigen(row);
    paneele(row);
    aenderung(row);
}

// Takes over an amount typed in one of the two amount columns. summen_ is adjusted by the
// difference and not added up again: raising a receipt from 100 to 120 adds 20. The old amount
// must therefore stay in z until the balance check and the adjustment are done.
void KabuFenster::betragVerlassen(int row, bool einnahme, const Currency& neuEingabe)
{
    KassenZeile z = zeilen_[row].z;
    const Currency alt = einnahme ? z.einnahme : z.ausgabe;
    Currency neu = neuEingabe;
    if (neu == alt) return;
    // An amount needs a voucher type and must stand in the column that this type prescribes;
    // otherwise the stored value is shown again.
    if (BetragGesperrt(z) || einnahme != z.isEinnahme || z.belegArt == 0) {
        zeileZeigen(row);
        return;
    }
    std::string konto;
    GetBelegFields(mainWindow_, z.belegArt, nullptr, &konto, nullptr, nullptr, nullptr, nullptr);
    // KabuGegenkontoDetail works on a trial copy that holds the new amount and may alter it, so
    // neu is read back afterwards. The old amount then returns to z, because the difference for
    // summen_ is still to be taken. If the call fails, the trial copy is dropped.
    if (konto == kasse::kDiverse) {
        KassenZeile versuch = z;
        (einnahme ? versuch.einnahme : versuch.ausgabe) = neu;
        if (!KabuGegenkontoDetail(mainWindow_, konto, &versuch, 0)) {
            zeileZeigen(row);
            return;
        }
        neu = einnahme ? versuch.einnahme : versuch.ausgabe;
        z = versuch;
        (einnahme ? z.einnahme : z.ausgabe) = alt;
    }
    if (!kasse_.darfNegativ) {
        // A value means the cash balance would fall below zero. The message shows it, the old
        // amount returns, and the focus goes back to the same cell.
        if (const auto minus = Unterschreitung(summen_, alt, neu, einnahme)) {
            Meldung(mainWindow_, ktutils::kWarningBox, f::sBestandImMinus, minus->ToStr(2, 1).c_str());
            zeileZeigen(row);
            fokus(row, einnahme ? f::tDlgEinnahme : f::tDlgAusgabe);
            return;
        }
    }
    (einnahme ? summen_.einnahmen : summen_.ausgaben) += neu - alt;
    (einnahme ? z.einnahme : z.ausgabe) = neu;
    zeigeSummen();
    steuerBerechnen(z);
    zeilen_[row].z = z;
    zeileZeigen(row);
    paneele(row);
    aenderung(row);
}

void KabuFenster::steuerVerlassen(int row, LONG schluessel)
{
    KassenZeile z = zeilen_[row].z;
    // A line of tax kind '-' has no tax and accepts no key, and a line whose amount is locked
    // keeps its key too.
    if (schluessel == z.stSchl || BetragGesperrt(z) || z.stArt == '-') {
        zeileZeigen(row);
        return;
    }
    z.stSchl = schluessel;
    steuerBerechnen(z);
    zeilen_[row].z = z;
    zeileZeigen(row);
    paneele(row);
    aenderung(row);
}

void KabuFenster::steuerBerechnen(KassenZeile& z) { KabuSteuerBerechnen(mainWindow_, &z); }

// Fills the three status panes from the stored line, so a caller must write its changes to zeilen_
// first. They show the name of the voucher type, the account with its name if there is one, and
// rate and amount of the tax.
void KabuFenster::paneele(int row)
{
    if (row < 0 || row >= static_cast<int>(zeilen_.size())) return;
    const KassenZeile& z = zeilen_[row].z;
    std::string name;
    if (z.belegArt == 0 ||
        !GetBelegFields(mainWindow_, z.belegArt, nullptr, nullptr, nullptr, nullptr, nullptr, &name))
        name = Text(f::sKeinBeleg);
    StatusSetText(mainWindow_, 0, name.c_str());
    const std::string konto = z.sachKto.empty() ? "" : z.sachKto + (z.sachKtoBez.empty() ? "" : " - " + z.sachKtoBez);
    StatusSetText(mainWindow_, 1, konto.c_str());
    std::string steuer = Text(f::sKeineSteuer);
    if (z.stArt == 'U' || z.stArt == 'V')
        steuer = z.stProzSatz.ToStr(2, 1) + Text(z.stArt == 'U' ? f::sUSt : f::sVSt) + " = " + z.stBetrag.ToStr(2, 1);
    StatusSetText(mainWindow_, 2, steuer.c_str());
}

// True means the next line may follow. Otherwise the first problem found is reported and the focus
// is set to the cell concerned. A line that was taken over passes unchecked, since the user could
// not correct it.
bool KabuFenster::zeilePruefen(int row)
{
    const KassenZeile& z = zeilen_[row].z;
    if (ZeileGesperrt(z)) return true;
    WORD feld = 0;
    std::string text;
    // Builds the message from article, column title and ending. The title comes from the grid, so
    // the message names the column as the user sees it.
    auto fehlt = [&](UINT artikel, WORD field) {
        char titel[64] = "";
        DlgTableItemGetTitle(m_hWnd, f::itZeilen, field, 1, titel, sizeof titel);
        text = Text(artikel) + titel + Text(f::sMussVorhanden);
        feld = field;
    };
    switch (ZeileFehlt(z)) {
    case Fehlt::nichts: break;
    case Fehlt::belegNr: fehlt(f::sArtikelDie, f::tDlgBelegNr); break;
    case Fehlt::datum: fehlt(f::sArtikelDas, f::tDlgBelegDate); break;
    case Fehlt::belegArt: fehlt(f::sArtikelDie, f::tDlgBelegArt); break;
    case Fehlt::text: fehlt(f::sArtikelDer, f::tDlgBuchText); break;
    // The focus goes to the amount column that belongs to the line's voucher type, since
    // betragVerlassen refuses input in the other one.
    case Fehlt::betrag:
        text = Text(f::sBetragNull);
        feld = z.isEinnahme ? f::tDlgEinnahme : f::tDlgAusgabe;
        break;
    }
    // The balance is looked at only when the line is complete. It is the balance of the whole
    // window, so the cause may lie in an earlier line.
    if (feld == 0 && summen_.bestand() < Currency() && !kasse_.darfNegativ) {
        text = Text(f::sBestandUnterschritten);
        feld = z.isEinnahme ? f::tDlgEinnahme : f::tDlgAusgabe;
    }
    if (feld == 0) return true;
    fokus(row, feld);
    Message(mainWindow_, ktutils::kWarningBox, text);
    return false;
}

}  // namespace kabu
