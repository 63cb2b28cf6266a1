#pragma once
// The cash-book window ("DLGKABU"): the main view of the cash-book
// application. It shows one register's cash book for its working period
// as a grid of lines, above it the carry-forward, below it the sums of
// receipts and payments and the cash balance, and an info line naming
// register, period and currency.
//
// The cashier works with the keyboard only: Tab and Return move through
// the cells, a new row comes with moving past the last one (after the row
// is complete), its voucher number follows the row above and its date is
// the ledger's posting date. A voucher type fills text, side, counter
// account and tax; an amount that would take the balance below zero is
// refused and the old amount stays (unless the register allows a negative
// balance). Lines taken over from the ledger cannot change; posted lines
// keep voucher type, amounts and tax key; the whole window is read-only
// once the cash report is printed past the working period.
//
// The grid shows the rows; the window keeps each row's whole line (counter
// account, tax, posting number, note, split id) beside it, in the same
// order, and writes the lines back into the cash-book table when saving.
//
// The files: cash_book_window.cpp (opening, loading, saving, states),
// cash_book_cells.cpp (cell events, voucher types, tax, sums, row check),
// cash_book_clipboard.cpp (cut, copy, append, delete, select all),
// cash_book_commands.cpp (the commands of the menu).
#include <memory>
#include <string>
#include <vector>

#include "KasseDialog/cash_book_rules.h"
#include "KasseLib/lines.h"
#include "KtZvk/payment_run.h"
#include "KasseLib/registers.h"
#include "dlg/cdlg.h"
#include "utils/currency.h"
#include "utils/progress.h"
#include "wux/record_ptr.h"

namespace kabu {

// Cell states of the grid.
inline constexpr BYTE kZelleStopp = 21;    // editable, a stop of the Return key
inline constexpr BYTE kZelleFrei = 5;      // editable
inline constexpr BYTE kZelleAnzeige = 4;   // shown, not editable
inline constexpr BYTE kZelleLeer = 2;      // does not apply to the row
inline constexpr BYTE kZelleGesperrt = 6;  // shown, locked

// The rights of the cash book: the module's rights word, the right to
// post to the ledger and the right to cut and delete lines. The commands
// test them themselves, not only the menu.
inline constexpr int kKabuRechte = 4;
inline constexpr DWORD kRechtLoeschen = 1;
inline constexpr DWORD kRechtBuchen = 2;
bool DarfBuchen(HWND mainWindow);
bool DarfLoeschen(HWND mainWindow);
// The company is Austrian: the texts say "Kassa".
bool Oesterreich(HWND mainWindow);
// The ledger is installed and its constants allow posting the cash
// accounts directly in the ledger: the reconciliation is offered.
bool AbgleichErlaubt(HWND mainWindow);

// The progress window of a step over the window's lines (loading, saving,
// the clipboard); every 20th line may name itself in the window's text.
class Fortschritt {
public:
    Fortschritt(HWND mainWindow, const std::string& titel, std::size_t zeilen)
        : h_(DlgCompOpen(mainWindow, 0, titel.c_str(), 0, static_cast<long>(zeilen)))
    {
    }
    ~Fortschritt() { DlgCompClose(h_); }
    Fortschritt(const Fortschritt&) = delete;
    Fortschritt& operator=(const Fortschritt&) = delete;
    // Line i (from 0) is next; the text of every 20th with its number.
    void zeile(std::size_t i, UINT zeilenText = 0);

private:
    HDLGCOMP h_;
};

// A row of the window: the line and whether it changed since the load.
struct FensterZeile {
    KassenZeile z;
    bool geaendert = false;
};

class KabuFenster : public CDlg {
public:
    // Opens the window as the main view of the main window and lets the
    // user choose a register (custom event 0). False when it cannot open.
    bool open(HWND mainWindow);
    void close();
    bool isOpen() const { return m_hWnd != nullptr; }
    HWND dialog() const { return m_hWnd; }
    // The application's main window the window belongs to (its menu).
    HWND hauptfenster() const { return mainWindow_; }

    // ---- registers and loading
    // The register choice; the chosen register is locked and loaded. False
    // on cancel.
    bool kasseWaehlen();
    // Clears the window and loads the current register's working period.
    void neuLaden();
    // Writes the rows back into the cash-book table (one transaction);
    // false after a database failure (nothing written).
    bool speichern();
    bool kasseGeladen() const { return kasse_.nummer >= 0; }
    // The register posts into the ledger and holds lines to post.
    bool hatOffeneZeilen() const;

    // ---- the commands of the menu (cash_book_commands.cpp)
    void befehl(UINT id);

    // ---- for the commands and the tests
    const std::vector<FensterZeile>& zeilen() const { return zeilen_; }
    const Summen& summen() const { return summen_; }
    const Currency& uebertrag() const { return uebertrag_; }
    bool gesperrt() const { return fensterGesperrt_; }
    bool periodeGesperrt() const { return periodeGesperrt_; }
    std::size_t clipZeilen() const { return clip_.size(); }
    // The selected rows, in ascending order.
    std::vector<int> auswahl() const;
    // Writes a row's line into the grid and marks it changed.
    void zeileAendern(int row, const KassenZeile& z);
    // Focuses a cell of a row.
    void fokus(int row, WORD field);

    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnFocus(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnTableNewRow(tagDLGEVENTPARAMS* p) override;
    int OnCustomEvent(tagDLGEVENTPARAMS* p) override;

    // ---- cut, copy, append, delete (cash_book_clipboard.cpp)
    // Copies the selected complete rows (not those taken over) into the
    // clipboard, with cut also deleting them; the number copied, -1 when
    // nothing was selected.
    int ausschneidenKopieren(bool ausschneiden);
    // Appends the clipboard's lines as new unposted rows; false when the
    // clipboard is empty or the balance would go below zero.
    bool anfuegen();
    // Deletes the rows (indexes); posted rows stay in the table as deleted
    // lines until the next posting run takes their postings out.
    void loeschen(std::vector<int> rows);
    void allesMarkieren();

private:
    // ---- cash_book_window.cpp
    void leeren();
    void nachLaden();
    void zeigeInfo();
    void zeigeSummen();
    void menuStatus(bool alleAus, bool reports);
    void sperreFenster();
    bool journalGedruckt() const;
    void leereZeileAnfuegen();
    bool letzteLeer() const;
    void zeileZeigen(int row);
    // A grid row for the last line (a row left from the last load, else a
    // new one); its index.
    int zeileAnlegen();
    void zeilenStatus(int row, bool mitSperre);
    void zelle(int row, WORD field, BYTE state);
    HWND grid() const;

    // ---- cash_book_cells.cpp
    bool leseZeile(int row, KassenZeile* gezeigt);
    void belegNrVergeben(int row);
    void belegNrVerlassen(int row, const KassenZeile& gezeigt);
    void datumVerlassen(int row, const KassenZeile& gezeigt);
    void belegartVerlassen(int row, LONG art);
    void textVerlassen(int row, const KassenZeile& gezeigt);
    void betragVerlassen(int row, bool einnahme, const Currency& neu);
    void steuerVerlassen(int row, LONG schluessel);
    void steuerBerechnen(KassenZeile& z);
    void aenderung(int row, bool betrag = false);
    void paneele(int row);
    bool zeilePruefen(int row);

    HWND mainWindow_ = nullptr;
    qvx::RecordPtr row_, kopf_, fuss_;
    kasse::KassenDaten kasse_;
    std::vector<FensterZeile> zeilen_;
    std::vector<KassenZeile> clip_;
    // The split rows of each clipboard line (null for a line without).
    std::vector<std::unique_ptr<ktzvk::ZvkEinzelZahlung>> clipSplit_;
    Currency uebertrag_;
    Summen summen_;
    bool bereit_ = false;
    bool fensterGesperrt_ = false;
    bool periodeGesperrt_ = false;
    bool warnen_ = false;
    bool geaendert_ = false;
    int letzteZeile_ = -1;
};

// The library's one window.
KabuFenster& TheKabuFenster();

}  // namespace kabu
