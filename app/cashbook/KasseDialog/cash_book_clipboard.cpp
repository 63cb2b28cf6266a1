// Cutting, copying, appending and deleting rows of the cash-book window.
// The clipboard keeps the copied lines with their split rows for as long as
// the window is open, so lines can move to another register or period;
// appended lines arrive as new, unposted lines with split ids of their own.
#include <algorithm>

#include "KasseDialog/cash_book_window.h"
#include "KasseDialog/module_instance.h"
#include "KasseLib/queries.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "host/window_services.h"
#include "ids/KasseDialog.h"
#include "ids/KasseLib.h"

namespace kabu {

namespace f = ids::KasseDialog;

// Returns the selected rows in ascending order, so copied lines keep the order of the book.
// Indexes without a line in zeilen_ are dropped, and only the entries the grid reports as filled
// are read.
std::vector<int> KabuFenster::auswahl() const
{
    std::vector<int> rows;
    const LONG n = DlgTableGetSelCount(m_hWnd, f::itZeilen);
    if (n <= 0) return rows;
    std::vector<LONG> records(static_cast<std::size_t>(n));
    const int got = DlgTableGetSel(m_hWnd, f::itZeilen, static_cast<int>(n), records.data());
    for (int i = 0; i < got; ++i)
        if (records[i] >= 0 && records[i] < static_cast<LONG>(zeilen_.size())) rows.push_back(static_cast<int>(records[i]));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Returns -1 if nothing was selected, and the previous clipboard then survives. Otherwise the
// result is the number of copied lines, which can be 0 if every selected line was skipped.
int KabuFenster::ausschneidenKopieren(bool ausschneiden)
{
    const std::vector<int> rows = auswahl();
    if (rows.empty()) return -1;
    clip_.clear();
    clipSplit_.clear();
    std::vector<int> kopiert;
    {
        // The enclosing block ends the progress display before loeschen runs, which may open a
        // message box of its own.
        Fortschritt fortschritt(mainWindow_, Text(ausschneiden ? f::sZeilenAusschneiden : f::sZeilenKopieren),
                                rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            fortschritt.zeile(i);
            const int row = rows[i];
            const KassenZeile& z = zeilen_[row].z;
            DlgTableSetSel(m_hWnd, f::itZeilen, row, FALSE);
            // Skipped lines do not enter kopiert either, so a cut leaves them in the book.
            if (ZeileGesperrt(z) || ZeileFehlt(z) != Fehlt::nichts) continue;
            KassenZeile kopie = z;
            // The copy must not refer to the posting or the stored record of its source, so mark,
            // posting number and serial number start afresh.
            kopie.verarb = kasse::kNeu;
            kopie.buchNr = 0;
            kopie.lfdNr = 0;
            std::unique_ptr<ktzvk::ZvkEinzelZahlung> split;
            // The split is read into memory now because a following cut deletes its rows from the
            // database.
            if (z.splitId) {
                split = std::make_unique<ktzvk::ZvkEinzelZahlung>();
                split->personKonto = z.opKontoNr;
                KabuReadSplit(mainWindow_, z.splitId, split.get());
            }
            clip_.push_back(std::move(kopie));
            // clip_ and clipSplit_ run in parallel: index i belongs to the same line in both, with
            // a null pointer for a line without a split.
            clipSplit_.push_back(std::move(split));
            kopiert.push_back(row);
        }
    }
    // Deleting waits until everything is copied, since it removes entries from zeilen_ and shifts
    // the indexes in rows.
    if (ausschneiden) loeschen(kopiert);
    return static_cast<int>(clip_.size());
}

// Writes the splits in one transaction and adds the lines to the window only after it is
// committed. The clipboard is kept, so the same lines can be appended again, each time with newly
// written splits.
bool KabuFenster::anfuegen()
{
    if (clip_.empty() || !kasseGeladen() || fensterGesperrt_) return false;
    if (!kasse_.darfNegativ && !AnfuegenErlaubt(summen_.bestand(), clip_)) {
        Message(mainWindow_, ktutils::kWarningBox, Text(f::sEinfuegenNegativ));
        return false;
    }
    // A trailing empty line is removed so that the new lines follow directly on the last filled
    // one. A fresh empty line is added at the end.
    if (letzteLeer()) {
        DlgTableDelIndex(m_hWnd, f::itZeilen, static_cast<int>(zeilen_.size()) - 1);
        zeilen_.pop_back();
    }
    if (!dbBeginTrans(mainWindow_)) return false;
    bool ok = true;
    std::vector<FensterZeile> neu;
    {
        Fortschritt fortschritt(mainWindow_, Text(f::sZeilenEinfuegen), clip_.size());
        for (std::size_t i = 0; i < clip_.size() && ok; ++i) {
            fortschritt.zeile(i);
            KassenZeile z = clip_[i];
            // The id in the clipboard belongs to the source line. Sharing it would let the
            // deletion of one line remove the split of the other.
            z.splitId = 0;
            if (clipSplit_[i]) ok = KabuWriteSplit(mainWindow_, &z.splitId, clipSplit_[i].get()) != 0;
            neu.push_back({z, true});
        }
    }
    // The transaction is committed only if every split was written. After a failure the collected
    // lines are dropped, so window and totals show none of them.
    if (!ok || !dbEndTrans(mainWindow_)) {
        dbAbortTrans(mainWindow_);
        Message(mainWindow_, ktutils::kWarningBox, Text(f::sEinfuegenFehler));
        leereZeileAnfuegen();
        return true;
    }
    for (FensterZeile& r : neu) {
        zeilen_.push_back(std::move(r));
        const int row = zeileAnlegen();
        zeileZeigen(row);
        zeilenStatus(row, false);
        summen_.einnahmen += zeilen_[row].z.einnahme;
        summen_.ausgaben += zeilen_[row].z.ausgabe;
    }
    zeigeSummen();
    geaendert_ = true;
    leereZeileAnfuegen();
    fokus(static_cast<int>(zeilen_.size()) - 1, f::tDlgBelegNr);
    return true;
}

// Works from the last row to the first so that the remaining indexes stay valid: with rows 2 and
// 5, removing 5 first leaves 2 in its place. Rows that must stay are skipped and the others are
// still deleted.
void KabuFenster::loeschen(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    LONG lfdNr = 0;
    KabuReadLastData(mainWindow_, kasse_.buchPer, kasse_.nummer, &lfdNr);
    const bool gesperrt = journalGedruckt();
    bool gewarnt = false;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int row = *it;
        if (row < 0 || row >= static_cast<int>(zeilen_.size())) continue;
        const KassenZeile z = zeilen_[row].z;
        const bool gebucht = z.verarb == kasse::kGebucht || z.verarb == kasse::kGeaendert;
        // Once the journal is printed, posted and changed lines can no longer be removed.
        if ((gebucht && gesperrt) || ZeileGesperrt(z)) continue;
        // summen_ already reflects the rows deleted in this run. With a balance of 100 and
        // receipts of 80 and 50 selected in this order, the 50 goes first and leaves 50; the 80 is
        // then refused because it would lead to -30.
        if (!kasse_.darfNegativ && !EntfernenErlaubt(summen_.bestand(), z)) {
            if (!gewarnt) Message(mainWindow_, ktutils::kWarningBox, Text(f::sLoeschenNegativ));
            gewarnt = true;
            continue;
        }
        if (z.buchNr) {
            // The line stays as a deleted line until the posting run takes
            // its posting out of the ledger.
            KassenZeile geloescht = z;
            geloescht.verarb = kasse::kGeloescht;
            geloescht.splitId = 0;
            geloescht.kasseNr = kasse_.nummer;
            geloescht.buchPer = kasse_.buchPer;
            // The deleted line gets a new serial number after the last one of this register and
            // period.
            geloescht.lfdNr = ++lfdNr;
            kasse::ZeilenCursor cursor(mainWindow_, kasse_.nummer, kasse_.buchPer);
            KassenZeile gespeichert;
            // Finds the stored record of the line by its serial number and removes it, so that the
            // deleted line replaces it and does not stand beside it. A serial number of 0 matches
            // no record.
            for (bool ok = cursor.first(&gespeichert); ok; ok = cursor.next(&gespeichert))
                if (gespeichert.lfdNr == z.lfdNr && z.lfdNr != 0) {
                    dbDeleteCurr(cursor.record(), ids::KasseLib::KbSchluessel1);
                    break;
                }
            kasse::StoreZeile(mainWindow_, geloescht);
        }
        if (z.splitId) dbCommandSQL(mainWindow_, kasse::sql::kSplitLoeschen, {z.splitId});
        summen_.einnahmen -= z.einnahme;
        summen_.ausgaben -= z.ausgabe;
        DlgTableDelIndex(m_hWnd, f::itZeilen, row);
        zeilen_.erase(zeilen_.begin() + row);
        geaendert_ = true;
    }
    zeigeSummen();
    // The indexes have moved, so the next focus must set up number and panes again even for the
    // same row index.
    letzteZeile_ = -1;
    // The window needs a last row that can be edited.
    if (zeilen_.empty() || ZeileGesperrt(zeilen_.back().z)) leereZeileAnfuegen();
    if (!zeilen_.empty()) fokus(static_cast<int>(zeilen_.size()) - 1, f::tDlgBelegNr);
}

void KabuFenster::allesMarkieren()
{
    for (int row = 0; row < static_cast<int>(zeilen_.size()); ++row)
        if (!ZeileGesperrt(zeilen_[row].z)) DlgTableSetSel(m_hWnd, f::itZeilen, row, TRUE);
}

}  // namespace kabu
