// The cash-book window: opening and closing, choosing, loading and saving
// a register's cash book, the carry-forward and the sums, the info line,
// the cell states of the rows and the states of menu and toolbar.
#include "KasseDialog/cash_book_window.h"

#include <algorithm>
#include <climits>

#include "KasseDialog/module_instance.h"
#include "utils/msgbox.h"
#include "KasseLib/balances.h"
#include "KasseLib/posting.h"
#include "KasseLib/register_choice.h"
#include "KasseLib/takeover.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "host/window_services.h"
#include "ids/Kabu.h"
#include "ids/KasseDialog.h"
#include "ids/KasseLib.h"
#include "ids/KtFibu.h"
#include "KtFibu/module_instance.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace kabu {

namespace f = ids::KasseDialog;
namespace c = ids::Kabu;

namespace {

// The visible columns of a row in their order.
constexpr WORD kSpalten[] = {f::tDlgBelegNr,  f::tDlgBelegDate, f::tDlgBelegArt, f::tDlgBuchText,
                             f::tDlgEinnahme, f::tDlgAusgabe,   f::tDlgStSchl,   f::tDlgVerarb};


// The mark as the status column shows it.
std::string MarkeText(char marke) { return marke ? std::string(1, marke) : std::string(); }

}  // namespace

bool Oesterreich(HWND mainWindow) { return KtGetLand(mainWindow) == ktutils::kOesterreich; }
bool DarfBuchen(HWND mainWindow) { return HasModuleRight(mainWindow, kKabuRechte, kRechtBuchen) != 0; }
bool DarfLoeschen(HWND mainWindow) { return HasModuleRight(mainWindow, kKabuRechte, kRechtLoeschen) != 0; }

// The tests run from cheap to costly: the installed ledger first, then the "$sFibuK" record, then
// reading the constants into it. A failure at one step gives false, so the reconciliation is
// offered only on a flag that was really read.
bool AbgleichErlaubt(HWND mainWindow)
{
    if (!FibuWasInstalled(mainWindow)) return false;
    qvx::RecordPtr konstanten(CreateRecord(mainWindow, ktfibu::Instance(), "$sFibuK"));
    return konstanten && ktfibu::ReadFibuKonst(mainWindow, konstanten.get()) &&
           qvx::LongField(konstanten.get(), ids::KtFibu::FKFibuKabuAbgleich) != 0;
}

// The window object is created at the first call and lives until the program ends. Closing the
// dialog empties its state but keeps the object, so open can run on it again.
KabuFenster& TheKabuFenster()
{
    static KabuFenster fenster;
    return fenster;
}

HWND KabuFenster::grid() const { return m_hWnd ? DlgGetItem(m_hWnd, f::itZeilen) : nullptr; }

// Creates the three record buffers that the show methods refill for each grid write, then the
// dialog itself. The dialog is opened only when all three records exist. All state of an earlier
// session is reset before the register choice starts.
bool KabuFenster::open(HWND mainWindow)
{
    mainWindow_ = mainWindow;
    row_.reset(CreateRecord(mainWindow, Instance(), 5003));
    kopf_.reset(CreateRecord(mainWindow, Instance(), 5004));
    fuss_.reset(CreateRecord(mainWindow, Instance(), 5005));
    if (!row_ || !kopf_ || !fuss_ || !Open(mainWindow, Instance(), "DLGKABU")) return false;
    // The window keeps its size: a grid that grows with the window loses
    // its place once its rows need the scroll bar.
    SetMainDialog(mainWindow, m_hWnd, -1);
    ktutils::GreyPortalMenu(mainWindow, GetModuleRights(mainWindow, 0));
    kasse_ = kasse::KassenDaten{};
    // -1 stands for no register, because kasseGeladen accepts 0 and above. A register number of 0
    // therefore counts as loaded.
    kasse_.nummer = -1;
    zeilen_.clear();
    bereit_ = fensterGesperrt_ = periodeGesperrt_ = warnen_ = geaendert_ = false;
    letzteZeile_ = -1;
    uebertrag_ = Currency();
    summen_ = Summen{};

    ClearRecord(kopf_.get());
    SetFieldValue(kopf_.get(), f::tDlgKopfText, "Übertrag");
    DlgTableAddRecord(m_hWnd, f::itUebertrag, kopf_.get(), -1);
    ClearRecord(fuss_.get());
    // zeigeSummen later overwrites exactly these rows at indexes 0 to 2 and adds none itself, so
    // the count here and there must stay the same.
    for (int i = 0; i < 3; ++i) DlgTableAddRecord(m_hWnd, f::itSummen, fuss_.get(), -1);
    DlgItemEnable(m_hWnd, f::itUebertrag, FALSE);
    DlgItemEnable(m_hWnd, f::itSummen, FALSE);
    SetKabuFenster(m_hWnd);
    zeigeInfo();
    // Event 0 adapts the menu and starts the register choice. Its outcome does not reach this
    // method, so open returns true even when the user cancels the choice.
    DlgCustomEvent(m_hWnd, 0, 0);
    return true;
}

void KabuFenster::close()
{
    if (!m_hWnd) return;
    // Saving has to come first: it needs the register number, the rows and the main window's
    // database, and the lines below clear rows and number.
    if (kasseGeladen()) speichern();
    SetKabuFenster(nullptr);
    RemoveMainDialog(mainWindow_);
    Close();
    row_.reset();
    kopf_.reset();
    fuss_.reset();
    zeilen_.clear();
    clip_.clear();
    clipSplit_.clear();
    kasse_.nummer = -1;
}

// Event 0 starts the window, 2 locks it, 3 unlocks it again and 5 prepares a report. Handled
// events return 1, others 0.
int KabuFenster::OnCustomEvent(tagDLGEVENTPARAMS* p)
{
    switch (p->lParam) {
    case 0: {
        if (Oesterreich(mainWindow_)) {
            MenuSetItemText(mainWindow_, c::cmdKabuImport, Text(f::sKassabuchImport).c_str());
            MenuSetItemText(mainWindow_, c::cmdKabuExport, Text(f::sKassabuchExport).c_str());
            MenuSetItemText(mainWindow_, c::cmdKassenBericht, Text(f::sKassabericht).c_str());
        }
        // The item is deleted, not greyed, and this happens only in the start event. A later
        // change of the ledger constants shows in the menu after the window is opened anew.
        if (!AbgleichErlaubt(mainWindow_)) MenuDeleteItem(mainWindow_, c::cmdKabuAbgleich);
        menuStatus(true, false);
        kasseWaehlen();
        return 1;
    }
    case 2:
        // The blank entry row goes from grid and zeilen_ together, since both are addressed by the
        // same index. It must go before the lock, which sets the cell states of the rows that
        // remain.
        if (letzteLeer() && !zeilen_.empty()) {
            DlgTableDelIndex(m_hWnd, f::itZeilen, static_cast<int>(zeilen_.size()) - 1);
            zeilen_.pop_back();
        }
        sperreFenster();
        return 1;
    case 3:
        if (!kasseGeladen()) return 1;
        // The flag must fall before the loop over the rows, because zeilenStatus locks every cell
        // while it is set.
        fensterGesperrt_ = false;
        if (journalGedruckt()) periodeGesperrt_ = warnen_ = true;
        for (int row = 0; row < static_cast<int>(zeilen_.size()); ++row) zeilenStatus(row, true);
        // leereZeileAnfuegen does nothing while bereit_ is false, so it is set before the call.
        bereit_ = true;
        leereZeileAnfuegen();
        menuStatus(false, true);
        // This follows menuStatus because that call sets the same three commands by right and load
        // state and would enable them again.
        if (periodeGesperrt_)
            for (UINT id : {c::cmdQVX_KabuCut, c::cmdQVX_KabuPaste, c::cmdQVX_DelLine})
                MenuEnableItem(mainWindow_, id, FALSE);
        fokus(static_cast<int>(zeilen_.size()) - 1, f::tDlgBelegNr);
        return 1;
    case 5:
        // A report is about to run: what was typed goes into the table first.
        if (kasseGeladen()) speichern();
        // A trailing blank row is kept and the focus stays; a new one is added only when the last
        // row has content.
        if (bereit_ && !letzteLeer()) {
            leereZeileAnfuegen();
            fokus(static_cast<int>(zeilen_.size()) - 1, f::tDlgBelegNr);
        }
        return 1;
    default: return 0;
    }
}

// ---------------------------------------------------------------- registers

bool KabuFenster::kasseWaehlen()
{
    // The choice works on a copy of the number, so a cancel leaves kasse_ and the shown rows
    // untouched. After a choice the register comes from GetKasseDaten, not from this variable.
    LONG nummer = kasse_.nummer;
    if (!BrowseKassen(mainWindow_, &nummer)) return false;
    GetKasseDaten(&kasse_);
    neuLaden();
    return true;
}

void KabuFenster::leeren()
{
    // The grid keeps its rows for the lines that come; those left over go
    // after the load (an emptied grid loses its place in the window).
    zeilen_.clear();
    letzteZeile_ = -1;
    ClearRecord(kopf_.get());
    SetFieldValue(kopf_.get(), f::tDlgKopfText, "Übertrag");
    DlgTableSetRecord(m_hWnd, f::itUebertrag, kopf_.get(), 0);
    for (UINT id : {c::cmdQVX_KabuMemo, c::cmdQVX_KabuDetail}) MenuEnableItem(mainWindow_, id, kasseGeladen());
    bereit_ = true;
}

// Loads in a fixed order: register data, emptied rows, cash sales from order processing, then the
// lines of the period. Carry-forward, sums, locks and the blank entry row follow in nachLaden,
// after the rows are complete.
void KabuFenster::neuLaden()
{
    GetKasseDaten(&kasse_);
    leeren();
    DlgSetCaption(m_hWnd, Text(Oesterreich(mainWindow_) ? f::sKassabuchTitel : f::sKassenbuchTitel).c_str());
    zeigeInfo();
    // Order processing's cash sales come into the book before it is read.
    InsertAbfBuchungen(mainWindow_, &kasse_);
    if (!kasse::OpenZeilen(mainWindow_)) {
        Message(mainWindow_, ktutils::kWarningBox, Text(f::sLadeFehler));
        return;
    }
    std::vector<KassenZeile> gelesen = kasse::ReadZeilen(mainWindow_, kasse_.nummer, kasse_.buchPer);
    long geloeschte = 0;
    {
        Fortschritt fortschritt(mainWindow_, Formatted(f::sKasseLaden, kasse_.name.c_str()), gelesen.size());
        for (std::size_t i = 0; i < gelesen.size(); ++i) {
            KassenZeile& z = gelesen[i];
            fortschritt.zeile(i, f::sLadeZeile);
            // Deleted lines never become rows of the window. Those with a posting number still
            // have postings in the ledger and are counted for the question after the load.
            if (z.verarb == kasse::kGeloescht) {
                if (z.buchNr) ++geloeschte;
                continue;
            }
            // The line must be in zeilen_ before zeileAnlegen runs, because that method takes the
            // last entry's index as the grid row.
            zeilen_.push_back({std::move(z), false});
            zeileZeigen(zeileAnlegen());
        }
    }
    // Counting down keeps the lower indexes valid while rows are removed. With 3 lines and 5 grid
    // rows, indexes 4 and 3 go. Row 0 stays even when no line was loaded, so the grid is never
    // emptied.
    for (int row = DlgTableGetSize(m_hWnd, f::itZeilen) - 1; row >= static_cast<int>(zeilen_.size()) && row > 0; --row)
        DlgTableDelIndex(m_hWnd, f::itZeilen, row);
    geaendert_ = false;
    // A posting run started here ends before nachLaden, so the carry-forward is computed after it.
    if (geloeschte > 0 &&
        Meldung(mainWindow_, ktutils::kYesNoBox, f::sGeloeschteBuchungen, geloeschte) == IDYES)
        KabuBuchen(mainWindow_, 0, 1, 0, 1);
    nachLaden();
}

void Fortschritt::zeile(std::size_t i, UINT zeilenText)
{
    if (zeilenText && i % 20 == 0) DlgCompUpdateText(h_, Formatted(zeilenText, static_cast<int>(i)).c_str());
    DlgCompUpdate(h_, static_cast<long>(i));
}

void KabuFenster::nachLaden()
{
    uebertrag_ = Currency();
    CalcSaldoKabu(mainWindow_, kasse_.buchPer, &uebertrag_);
    std::vector<KassenZeile> alle;
    for (const FensterZeile& z : zeilen_) alle.push_back(z.z);
    // The sums are built anew from carry-forward and rows, so nothing of the previous register's
    // totals remains.
    summen_ = SummenMit(uebertrag_, alle);
    ClearRecord(kopf_.get());
    SetFieldValue(kopf_.get(), f::tDlgKopfText, "Übertrag");
    // The sign chooses the column and the amount is shown positive: a carry-forward of -50 appears
    // as 50 under payments, zero appears under receipts. StartSummen divides it the same way.
    if (uebertrag_ < Currency())
        qvx::SetMoneyField(kopf_.get(), f::tDlgKopfAusgabe, -uebertrag_);
    else
        qvx::SetMoneyField(kopf_.get(), f::tDlgKopfEinnahme, uebertrag_);
    DlgTableSetRecord(m_hWnd, f::itUebertrag, kopf_.get(), 0);
    zeigeSummen();

    StatusSetText(mainWindow_, 0, Text(f::sAktualisiere).c_str());
    for (int row = 0; row < static_cast<int>(zeilen_.size()); ++row) zeilenStatus(row, true);
    StatusSetText(mainWindow_, 0, "");
    // A printed period whose period number is 0 means no print limit. When printing went past the
    // working period, the window is locked and the method ends here, so no blank entry row is
    // added.
    if (PeriodeGetPeriode(kasse_.gedrBis) != 0 && kasse_.gedrBis > kasse_.buchPer) {
        sperreFenster();
        return;
    }
    fensterGesperrt_ = false;
    periodeGesperrt_ = journalGedruckt();
    if (!periodeGesperrt_) leereZeileAnfuegen();
    bereit_ = true;
    menuStatus(false, true);
    // menuStatus has just enabled paste along with the rest; it stays on only when the clipboard
    // holds lines and the period is open.
    MenuEnableItem(mainWindow_, c::cmdQVX_KabuPaste, !clip_.empty() && !periodeGesperrt_);
    if (!zeilen_.empty()) fokus(static_cast<int>(zeilen_.size()) - 1, f::tDlgBelegNr);
    if (periodeGesperrt_) {
        Message(mainWindow_, ktutils::kInfoBox, Text(f::sJournalGedrucktHinweis));
        for (UINT id : {c::cmdQVX_KabuCut, c::cmdQVX_KabuPaste, c::cmdQVX_DelLine})
            MenuEnableItem(mainWindow_, id, FALSE);
        warnen_ = false;
    }
}

bool KabuFenster::journalGedruckt() const
{
    return KabuJournalGedruckt(mainWindow_, nullptr) != 0;
}

// Looks in two places: the window's rows for complete lines marked new, changed or failed, and the
// table for deleted lines, which zeilen_ does not hold. Incomplete rows do not count.
bool KabuFenster::hatOffeneZeilen() const
{
    for (const FensterZeile& r : zeilen_) {
        const KassenZeile& z = r.z;
        if (ZeileFehlt(z) != Fehlt::nichts) continue;
        if (z.verarb == kasse::kNeu || z.verarb == kasse::kGeaendert || z.verarb == kasse::kFehlerhaft) return true;
    }
    // Deleted lines whose postings still exist wait in the table.
    for (const KassenZeile& z : kasse::ReadZeilen(mainWindow_, kasse_.nummer, kasse_.buchPer))
        if (z.verarb == kasse::kGeloescht && z.buchNr) return true;
    return false;
}

// Replaces the period's lines in the table by the window's rows. The numbers are worked out first,
// then deleting and storing run in one transaction, and zeilen_ is updated only after the commit.
// Without a register there is nothing to save and the result is true.
bool KabuFenster::speichern()
{
    if (!kasseGeladen()) return true;
    std::vector<KassenZeile> gespeichert = kasse::ReadZeilen(mainWindow_, kasse_.nummer, kasse_.buchPer);
    LONG naechste = 0;
    // The highest number is sought in the table and in the window, deleted lines included, so a
    // new line cannot take the number of one that stays. With 12 as the highest, two new rows get
    // 13 and 14.
    for (const KassenZeile& z : gespeichert) naechste = std::max(naechste, z.lfdNr);
    for (const FensterZeile& r : zeilen_) naechste = std::max(naechste, r.z.lfdNr);
    if (!dbBeginTrans(mainWindow_)) return false;
    // Every line of the period except the deleted ones leaves and the rows
    // of the window come back in their order, all in one transaction.
    kasse::ZeilenCursor cursor(mainWindow_, kasse_.nummer, kasse_.buchPer);
    bool ok = cursor.ok();
    KassenZeile z;
    // After each delete the cursor starts again at the first line and steps over the
    // deleted-marked ones, instead of moving on from a record that is gone. The loop ends when
    // only marked lines are left or a delete fails.
    for (bool more = ok && cursor.first(&z); ok && more;) {
        if (z.verarb == kasse::kGeloescht) {
            more = cursor.next(&z);
            continue;
        }
        ok = dbDeleteCurr(cursor.record(), ids::KasseLib::KbSchluessel1) != 0;
        more = ok && cursor.first(&z);
        while (more && z.verarb == kasse::kGeloescht) more = cursor.next(&z);
    }
    std::vector<LONG> neueNummern;
    Fortschritt fortschritt(mainWindow_, Text(f::sKassenbuchSichern), zeilen_.size());
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        FensterZeile& r = zeilen_[i];
        fortschritt.zeile(i, f::sSpeichereZeile);
        if (!ok) break;
        // The loop after the commit must skip exactly the same rows, since neueNummern has no
        // entry for a blank one.
        if (ZeileLeer(r.z)) continue;
        // Register, period and number are set on a copy. If the transaction fails, the window's
        // rows keep their old values, and a new row still has number 0.
        KassenZeile line = r.z;
        line.kasseNr = kasse_.nummer;
        line.buchPer = kasse_.buchPer;
        if (line.lfdNr == 0) line.lfdNr = ++naechste;
        neueNummern.push_back(line.lfdNr);
        ok = kasse::StoreZeile(mainWindow_, line);
    }
    if (ok && dbEndTrans(mainWindow_)) {
        std::size_t k = 0;
        for (FensterZeile& r : zeilen_) {
            if (ZeileLeer(r.z)) continue;
            r.z.kasseNr = kasse_.nummer;
            r.z.buchPer = kasse_.buchPer;
            r.z.lfdNr = neueNummern[k++];
            r.geaendert = false;
        }
        geaendert_ = false;
        return true;
    }
    dbAbortTrans(mainWindow_);
    return false;
}

// ---------------------------------------------------------------- showing

void KabuFenster::zeigeInfo()
{
    const bool at = Oesterreich(mainWindow_);
    if (!kasseGeladen()) {
        DlgSetItemValue(m_hWnd, f::itInfo, QVT_TEXT, Text(at ? f::sKeinKassabuch : f::sKeinKassenbuch).c_str());
        return;
    }
    char periode[64] = "";
    PeriodeToStr(mainWindow_, kasse_.buchPer, periode, sizeof periode);
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(kasse_.waehrung, code);
    // A register "Laden" in period 3 of 2024 begins as "Laden  3/2024", followed by the period's
    // text in round brackets and the currency code in square ones.
    const std::string text = kasse_.name + "  " + std::to_string(PeriodeGetPeriode(kasse_.buchPer)) + "/" +
                             std::to_string(PeriodeGetJahr(kasse_.buchPer)) + " (" + periode + ") - [" + code + "]";
    DlgSetItemValue(m_hWnd, f::itInfo, QVT_TEXT, text.c_str());
}

void KabuFenster::zeigeSummen()
{
    // Values, titles and grid rows belong together by index: receipts, payments, balance.
    const Currency werte[] = {summen_.einnahmen, summen_.ausgaben, summen_.bestand()};
    const std::string titel[] = {"Summe der Einnahmen", "- Summe der Ausgaben",
                                 Oesterreich(mainWindow_) ? Text(f::sKassabestand) : std::string("Kassenbestand")};
    for (int i = 0; i < 3; ++i) {
        ClearRecord(fuss_.get());
        SetFieldValue(fuss_.get(), f::tDlgFussText, titel[i].c_str());
        qvx::SetMoneyField(fuss_.get(), f::tDlgFussSumme, werte[i]);
        DlgTableSetRecord(m_hWnd, f::itSummen, fuss_.get(), i);
    }
}

void KabuFenster::zeileZeigen(int row)
{
    if (row < 0 || row >= static_cast<int>(zeilen_.size())) return;
    const KassenZeile& z = zeilen_[row].z;
    tagWUXRECORD* r = row_.get();
    ClearRecord(r);
    SetFieldValue(r, f::tDlgBelegNr, z.belegNr.c_str());
    // Year 0 means no date; the cell then stays blank from ClearRecord.
    if (z.belegDatum.year) SetFieldValue(r, f::tDlgBelegDate, &z.belegDatum);
    qvx::SetLongField(r, f::tDlgBelegArt, z.belegArt);
    SetFieldValue(r, f::tDlgBuchText, z.buchText.c_str());
    qvx::SetMoneyField(r, f::tDlgEinnahme, z.einnahme);
    qvx::SetMoneyField(r, f::tDlgAusgabe, z.ausgabe);
    // A line with tax type '-' shows key 0 whatever stSchl holds; the stored key is not changed.
    qvx::SetLongField(r, f::tDlgStSchl, z.stArt == '-' ? 0 : z.stSchl);
    SetFieldValue(r, f::tDlgVerarb, MarkeText(z.verarb).c_str());
    DlgTableSetRecord(m_hWnd, f::itZeilen, r, row);
}

// Expects the new line already at the end of zeilen_. With 4 lines the index is 3: a grid of 3
// rows gets one more, a grid of 5 reuses its row 3. A reused row still shows old content until
// zeileZeigen writes it.
int KabuFenster::zeileAnlegen()
{
    const int row = static_cast<int>(zeilen_.size()) - 1;
    if (DlgTableGetSize(m_hWnd, f::itZeilen) <= row) {
        ClearRecord(row_.get());
        DlgTableAddRecord(m_hWnd, f::itZeilen, row_.get(), -1);
    }
    return row;
}

void KabuFenster::zelle(int row, WORD field, BYTE state) { DlgTableItemSetState(m_hWnd, f::itZeilen, row, field, state); }

// Sets the states in layers: a locked window overrides everything, then come the states that
// follow from the line's content, and last the locks from its mark, which overwrite them. Without
// mitSperre the last layer is left out.
void KabuFenster::zeilenStatus(int row, bool mitSperre)
{
    if (row < 0 || row >= static_cast<int>(zeilen_.size())) return;
    const KassenZeile& z = zeilen_[row].z;
    if (fensterGesperrt_) {
        for (WORD field : kSpalten) zelle(row, field, kZelleGesperrt);
        return;
    }
    zelle(row, f::tDlgVerarb, kZelleGesperrt);
    zelle(row, f::tDlgBelegNr, kZelleFrei);
    zelle(row, f::tDlgBelegDate, kZelleStopp);
    zelle(row, f::tDlgBelegArt, kZelleStopp);
    zelle(row, f::tDlgBuchText, kZelleFrei);
    // A tax key makes sense only with a voucher type and a tax type other than '-'.
    zelle(row, f::tDlgStSchl, z.stArt == '-' || z.belegArt == 0 ? kZelleLeer : kZelleFrei);
    const WORD seite = z.isEinnahme ? f::tDlgEinnahme : f::tDlgAusgabe;
    const WORD andere = z.isEinnahme ? f::tDlgAusgabe : f::tDlgEinnahme;
    if (z.belegArt == 0) {
        zelle(row, f::tDlgEinnahme, kZelleLeer);
        zelle(row, f::tDlgAusgabe, kZelleLeer);
    } else {
        zelle(row, andere, kZelleLeer);
        // Only the side given by isEinnahme takes an amount. When opNr is filled, that amount is
        // shown but cannot be typed over.
        zelle(row, seite, z.opNr.empty() ? kZelleStopp : kZelleAnzeige);
    }
    if (!mitSperre) return;
    if (ZeileGesperrt(z)) {
        for (WORD field : kSpalten) zelle(row, field, kZelleGesperrt);
    } else if (BetragGesperrt(z)) {
        // Voucher number, date and text keep the editable states set above, so a posted line can
        // still be corrected there.
        for (WORD field : {f::tDlgBelegArt, f::tDlgEinnahme, f::tDlgAusgabe, f::tDlgStSchl})
            zelle(row, field, kZelleGesperrt);
    }
}

// False for a window without rows, which lets leereZeileAnfuegen add the first one to an empty
// book.
bool KabuFenster::letzteLeer() const { return !zeilen_.empty() && ZeileLeer(zeilen_.back().z); }

void KabuFenster::leereZeileAnfuegen()
{
    // Makes repeated calls harmless: there is at most one blank row at the end, and none is added
    // while the window is locked or not ready.
    if (!bereit_ || fensterGesperrt_ || letzteLeer()) return;
    zeilen_.push_back({});
    const int row = zeileAnlegen();
    zeileZeigen(row);
    zeilenStatus(row, false);
    // Comes after the row exists in zeilen_ and in the grid, since it is told only the index.
    belegNrVergeben(row);
    for (int pane = 0; pane < 3; ++pane) StatusSetText(mainWindow_, pane, "");
}

void KabuFenster::fokus(int row, WORD field)
{
    if (row < 0 || row >= static_cast<int>(zeilen_.size())) return;
    DlgTableItemSetFocus(m_hWnd, f::itZeilen, row, field);
}

// The flag is set first because zeilenStatus reads it. Reports stay available in the menu, and
// bereit_ turned off keeps new rows from being appended until event 3 or a new load.
void KabuFenster::sperreFenster()
{
    fensterGesperrt_ = true;
    for (int row = 0; row < static_cast<int>(zeilen_.size()); ++row) zeilenStatus(row, true);
    menuStatus(true, true);
    bereit_ = false;
}

void KabuFenster::menuStatus(bool alleAus, bool reports)
{
    const bool geladen = kasseGeladen();
    const bool buchen = DarfBuchen(mainWindow_) && kasse_.isAuto && geladen;
    // Walks the command ids as one unbroken range, so the result depends on their numeric order.
    // An id placed between these two is switched here too unless it is excepted below; the
    // excepted ones keep their state.
    for (UINT id = c::cmdQVX_LoadKabu + 1; id <= c::cmdChangeBuchdate; ++id) {
        if (id >= c::cmdStamm_Fkonst && id <= c::cmdStamm_Belege) continue;
        if (id == c::cmdExtras_StartFormDesigner || id == c::cmdChangeBuchdate) continue;
        bool an = geladen && !alleAus;
        if (id == c::cmdQVX_StoreKabu || id == c::cmdKabuAbgleich) an = an && buchen;
        if (id == c::cmdQVX_KabuCut || id == c::cmdQVX_DelLine) an = an && DarfLoeschen(mainWindow_);
        // Stands last because it replaces the earlier result: reports depend on a loaded register
        // and on reports, not on alleAus. That is how a locked window can still print.
        if (id >= c::cmdKassenBericht && id <= c::cmdBelAuswertung) an = geladen && reports;
        MenuEnableItem(mainWindow_, id, an);
    }
    // Lies outside the loop's range and stays enabled in every state, so the user can always
    // choose another register.
    MenuEnableItem(mainWindow_, c::cmdQVX_LoadKabu, TRUE);
}

}  // namespace kabu
