// The statement reconciliation dialog.
#include "ZahlungDialog/reconciliation_dialog.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/house_banks.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/context.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/gl_split.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungDialog/account_cell.h"
#include "ZahlungDialog/executed_window.h"
#include "ZahlungDialog/module_instance.h"
#include "ZahlungDialog/protocol_viewer.h"
#include "ZahlungDialog/workspace.h"
#include "ZahlungLib/constants_dialog.h"
#include "ZahlungLib/executed_payments.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/reconciliation.h"
#include "ZahlungLib/statement_date.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungDialog.h"
#include "ids/ZahlungLib.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zvkdlg {

namespace d = ids::ZahlungDialog;
namespace l = ids::ZahlungLib;
using zahlung::AbglZeile;

namespace {

constexpr WORD kGrid = 22016;  // the grid's id is that of its first field
constexpr WORD kHausbank = 3011, kZweck = 3012, kEinlesen = 3003, kLoeschen = 3007, kAuszugDatum = 3009,
               kGezahlt = 3010, kSplitt = 3005, kOpAufteilung = 3006;
// The first day of the period (of December for the closing period).
tagKDATE ersterTag(PERIODE periode)
{
    const unsigned month = PeriodeGetPeriode(periode);
    return {1, static_cast<BYTE>(month > 12 ? 12 : month), static_cast<WORD>(PeriodeGetJahr(periode))};
}

class Abgleichsdialog : public CDlg {
public:
    explicit Abgleichsdialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    bool prepare();
    const zahlung::AbglErgebnis& result() const { return result_; }
    // The window of the executed payments goes with the dialog.
    void closeExecuted() { gezahlt_.reset(); }

    int OnOk() override;
    int OnCancel(tagDLGEVENTPARAMS*) override;
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnTableNewRow(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnFocus(tagDLGEVENTPARAMS* p) override;

private:
    // How the open items or the split of a line start: the split ("S DIV."
    // for a line without a person account), the open items (an account
    // chosen for such a line), or with the line's account as it is.
    enum class Aufteilen { Splitt, OpListe, Behalten };

    void loadHeader(bool reload);
    void showLines();
    void showLine(int index);
    void lockCurrency(int index);
    void appendEmptyLine();
    void lineLeft(int index, WORD field);
    void deleteLines();
    void readStatement();
    bool takeOver(const zahlung::Ausgefuehrt& entry);
    void toggleExecuted();
    void hausbankenBearbeiten();
    void assign(Aufteilen how);
    void setAccount(AbglZeile& line, const std::string& account);
    void totals();
    void status(int index);
    void datumPruefen();
    void statusText(int pane, const std::string& text);
    void rowChanged(int index);
    bool keepLines();
    LONG selectedBank();
    bool headerRead();

    HWND mainWindow_;
    zahlung::AbglKopf kopf_;
    std::vector<AbglZeile> lines_;
    qvx::RecordPtr row_, head_;
    int bankCurrency_ = 0;
    bool changed_ = false;
    int shown_ = -1;  // the line the status line and purpose field show
    bool read_ = false;   // lines were read from the bank's statement
    bool taken_ = false;  // executed payments were taken over
    zahlung::AbglErgebnis result_;
    std::unique_ptr<GezahltFenster> gezahlt_;
};

LONG Abgleichsdialog::selectedBank()
{
    LONG bank = 0;
    GetItemValue(kHausbank, QVT_LONG, &bank);
    return bank;
}

bool Abgleichsdialog::prepare()
{
    row_.reset(CreateRecord(mainWindow_, zahlung::Instance(), "$Abgleich"));
    head_.reset(CreateRecord(mainWindow_, Instance(), 5020));
    if (!row_ || !head_) return false;
    if (!ktzvk::FillComboHausbank(mainWindow_, m_hWnd, kHausbank, 1) || selectedBank() <= 0) {
        Message(mainWindow_, ktutils::kInfoBox, Text(d::sAbglKeineHausbank));
        return false;
    }
    if (KtGetLand(mainWindow_) == ktutils::kSchweiz)
        DlgTableItemSetTitle(m_hWnd, kGrid, l::tZAWert, 0, Text(d::sAbglValuta).c_str());
    kopf_.hausbank = selectedBank();
    // Only the bookable periods can be chosen.
    PERIODE first = 0, last = 0;
    if (FibuGetFirstLastBuchPeriode(mainWindow_, &first, &last)) {
        char mask[64];
        std::snprintf(mask, sizeof mask, "$SS$FP$W[%02u%04u;%02u%04u]", PeriodeGetPeriode(first),
                      PeriodeGetJahr(first), PeriodeGetPeriode(last), PeriodeGetJahr(last));
        DlgItemSetFormat(m_hWnd, d::ZAbgBuchPeriode, mask);
    }
    gezahlt_ = std::make_unique<GezahltFenster>(mainWindow_,
                                                [this](const zahlung::Ausgefuehrt& e) { return takeOver(e); });
    loadHeader(true);
    // The grid's columns exist now that it has its first line.
    KontoBrowserAnhaengen(m_hWnd, kGrid, l::tZAKonto, "DKFABE", 'K', true);
    DlgTableSetContextMenu(m_hWnd, kGrid, l::tZAKonto, Instance(), "MENUZABGLXL");
    DlgTableSetContextMenu(m_hWnd, kGrid, 0, Instance(), "MENUZABGL");
    DlgItemSetFocus(m_hWnd, kHausbank);
    return true;
}

// The header for the selected house bank: its last statement's number
// counted on, date and period, the opening balance, and with reload its
// kept lines (the lines of the bank shown before kept first when changed).
void Abgleichsdialog::loadHeader(bool reload)
{
    if (reload && changed_) keepLines();
    read_ = false;
    kopf_.hausbank = selectedBank();
    int currency = 0;
    ktfibu::HausbankGetWaehrung(mainWindow_, kopf_.hausbank, &currency);
    bankCurrency_ = currency;
    qvx::RecordPtr last(dbCreateOpenRecord(mainWindow_, zahlung::Instance(), "$ZAbglDat", ktutils::kOpenRead));
    GetCurDate(&kopf_.datum);
    kopf_.periode = MakePeriode(kopf_.datum.month, kopf_.datum.year);
    kopf_.auszugNr = "1";
    if (last) {
        qvx::SetLongField(last.get(), l::AZ_BankNr, kopf_.hausbank);
        if (dbFind(last.get(), l::AZ_BankNr)) {
            // A number kept in the old numeric field counts until the next
            // posting stores it as text.
            std::string number = qvx::TextField(last.get(), l::AZNr);
            if (const LONG alt = qvx::LongField(last.get(), l::AZ_Nr); alt >= 0 && number.empty())
                number = std::to_string(alt);
            kopf_.auszugNr = zahlung::NaechsteAuszugNr(number);
            kopf_.datum = qvx::FieldValue<tagKDATE>(last.get(), l::AZ_Datum);
            kopf_.periode = qvx::FieldValue<PERIODE>(last.get(), l::AZ_BuchPeriode);
        }
    }
    PERIODE first = 0, lastPeriod = 0;
    if (FibuGetFirstLastBuchPeriode(mainWindow_, &first, &lastPeriod) &&
        (kopf_.periode < first || kopf_.periode > lastPeriod)) {
        kopf_.periode = first;
        kopf_.datum = ersterTag(first);
    }
    kopf_.anfangsbestand = zahlung::Anfangsbestand(mainWindow_, kopf_.hausbank, kopf_.datum);
    if (reload) {
        lines_.clear();
        zahlung::ZurueckgestellteLesen(mainWindow_, kopf_.hausbank, &lines_);
        changed_ = false;
        showLines();
        if (gezahlt_) {
            gezahlt_->setHausbank(kopf_.hausbank);
            gezahlt_->neuAufbauen();
        }
    }
    totals();
}

bool Abgleichsdialog::headerRead()
{
    GetRecord(head_.get());
    kopf_.auszugNr = qvx::TextField(head_.get(), d::ZAbgAuszugNr);
    kopf_.datum = qvx::FieldValue<tagKDATE>(head_.get(), d::ZAbgDatum);
    kopf_.periode = qvx::FieldValue<PERIODE>(head_.get(), d::ZAbgBuchPeriode);
    return true;
}

void Abgleichsdialog::showLines()
{
    DlgTableClear(m_hWnd, kGrid);
    SetItemValue(kZweck, QVT_TEXT, "");
    for (int pane = 0; pane < 3; ++pane) statusText(pane, "");
    shown_ = -1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        zahlung::ZeileInRecord(lines_[i], row_.get());
        DlgTableAddRecord(m_hWnd, kGrid, row_.get(), -1);
        lockCurrency(static_cast<int>(i));
    }
    appendEmptyLine();
    // The columns exist once the grid has its first row.
    SetColumnMask(GetItem(kGrid), l::tZAWaehrung, WaehrungsAuswahl());
    SetColumnMask(GetItem(kGrid), l::tZAKonto, "$L[8]$SB$SU");
    // A line is posted ("!") or kept back ("-"), chosen from the cell's
    // drop-down; "?" is shown, not chosen.
    DlgTableComboClear(m_hWnd, kGrid, l::tZABuchen);
    DlgTableComboAdd(m_hWnd, kGrid, l::tZABuchen, "!", 0);
    DlgTableComboAdd(m_hWnd, kGrid, l::tZABuchen, "-", 1);
}

void Abgleichsdialog::showLine(int index)
{
    zahlung::ZeileInRecord(lines_[static_cast<std::size_t>(index)], row_.get());
    DlgTableSetRecord(m_hWnd, kGrid, row_.get(), index);
    lockCurrency(index);
}

// A line with a payment, and a kept line, keeps its currency; the posting
// mark of a line that cannot be posted is not chosen.
void Abgleichsdialog::lockCurrency(int index)
{
    const AbglZeile& line = lines_[static_cast<std::size_t>(index)];
    const auto state = [](bool fixed) { return static_cast<BYTE>(fixed ? kZelleNurLesen : kZelleEditierbar); };
    DlgTableItemSetState(m_hWnd, kGrid, static_cast<WORD>(index), l::tZAWaehrung,
                         state(line.zahlung != nullptr || line.waehrungFest));
    DlgTableItemSetState(m_hWnd, kGrid, static_cast<WORD>(index), l::tZABuchen, state(line.buchen == '?'));
}

void Abgleichsdialog::appendEmptyLine()
{
    AbglZeile line;
    line.wert = kopf_.datum;
    line.waehrung = bankCurrency_;
    line.buchen = '?';
    lines_.push_back(std::move(line));
    zahlung::ZeileInRecord(lines_.back(), row_.get());
    DlgTableAddRecord(m_hWnd, kGrid, row_.get(), -1);
    lockCurrency(static_cast<int>(lines_.size()) - 1);
}

void Abgleichsdialog::totals()
{
    Currency ein, aus;
    for (const AbglZeile& line : lines_) {
        if (line.konto.empty() || std::string("DKMS").find(line.konto[0]) == std::string::npos) continue;
        Currency e = line.eingang, a = line.ausgang;
        if (line.waehrung != bankCurrency_) e.Convert(line.waehrung, bankCurrency_), a.Convert(line.waehrung, bankCurrency_);
        ein = ein + e;
        aus = aus + a;
    }
    SetFieldValue(head_.get(), d::ZAbgAuszugNr, kopf_.auszugNr.c_str());
    SetFieldValue(head_.get(), d::ZAbgDatum, &kopf_.datum);
    SetFieldValue(head_.get(), d::ZAbgBuchPeriode, &kopf_.periode);
    qvx::SetMoneyField(head_.get(), d::ZAbgAnfangsBest, kopf_.anfangsbestand);
    qvx::SetMoneyField(head_.get(), d::tZAEndBest, kopf_.anfangsbestand + ein - aus);
    qvx::SetMoneyField(head_.get(), d::ZAbgSummeEin, ein);
    qvx::SetMoneyField(head_.get(), d::ZAbgSummeAus, aus);
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(bankCurrency_, code);
    SetFieldValue(head_.get(), d::ZAbgWhrgAnfangsBest, code);
    SetFieldValue(head_.get(), d::tZAWhrgEndBest, code);
    SetRecord(head_.get());
}

// Reads the edited cell back into its line; the amount columns exclude each
// other, an account is looked up, the mark follows.
void Abgleichsdialog::lineLeft(int index, WORD field)
{
    if (index < 0 || index >= static_cast<int>(lines_.size())) return;
    if (DlgTableGetRecord(m_hWnd, kGrid, row_.get(), index) < 0) return;
    AbglZeile& line = lines_[static_cast<std::size_t>(index)];
    AbglZeile edited;
    zahlung::ZeileAusRecord(row_.get(), &edited);
    changed_ = true;
    if (field == l::tZAEingang || field == l::tZAAusgang) {
        // Only an amount the user changed replaces the other column's:
        // leaving the empty column of a line keeps its amount.
        const bool in = field == l::tZAEingang;
        const Currency value = in ? edited.eingang : edited.ausgang;
        if (value != (in ? line.eingang : line.ausgang)) line.setBetrag(in ? value : -value);
    } else if (field == l::tZAKonto) {
        const std::string account = zahlung::KontoAusKurzform(mainWindow_, kopf_.hausbank, edited.konto);
        const bool sach = IstSachkontoText(account);
        if (sach && !SachkontoZulaessig(mainWindow_, account, index)) {
            // The refused account is cleared; the cell keeps the focus.
            setAccount(line, "");
            line.buchen = zahlung::Buchungsmarke(mainWindow_, line, '!');
            showLine(index);
            DlgTableItemPostSetFocus(m_hWnd, kGrid, static_cast<WORD>(index), l::tZAKonto);
            totals();
            return;
        }
        setAccount(line, account);
        // A general-ledger account has no open items; another account than
        // the one of the line's list drops the list.
        if (line.zahlung && (sach || line.zahlung->personKonto != line.konto)) line.zahlung.reset();
    } else if (field == l::tZABuchen) {
        if (edited.buchen == '-') line.status |= zahlung::kAbglZurueck;
        if (edited.buchen == '!') {
            // A line whose items were chosen elsewhere already stays kept back.
            const bool twice = line.zahlung &&
                               zahlung::OpSchonGewaehlt(mainWindow_, kopf_.hausbank, lines_, *line.zahlung, line.konto);
            if (twice) line.status |= zahlung::kAbglZurueck;
            else line.status &= ~zahlung::kAbglZurueck;
        }
    } else {
        line.wert = edited.wert;
        line.opRefNr = edited.opRefNr;
        line.waehrung = edited.waehrung;
    }
    line.buchen = zahlung::Buchungsmarke(mainWindow_, line, '!');
    showLine(index);
    status(index);
    if (index == static_cast<int>(lines_.size()) - 1 && line.betrag().Value() != 0) appendEmptyLine();
    totals();
}

// The account and its short name; the "Z" mark tells whether it exists. A
// line without date gets the statement's.
void Abgleichsdialog::setAccount(AbglZeile& line, const std::string& account)
{
    line.konto = account;
    if (zahlung::DatumLeer(line.wert)) line.wert = kopf_.datum;
    std::string name;
    char kind = 0, tax = 0;
    LONG key = 0, currency = -1;
    const bool found =
        GetKontoInfo(mainWindow_, line.konto.c_str(), 0, nullptr, &name, &kind, &tax, &key, &currency, FALSE) != 0;
    line.kontoKurzbez = name;
    if (line.flag != 'A' && line.konto != "S DIV.") line.flag = found ? '-' : 'K';
}

// The open items (person account) or the general-ledger split ("S DIV.")
// of the current line. A line without such an account gets "S DIV." for a
// split and the account the user chooses for the open items.
void Abgleichsdialog::assign(Aufteilen how)
{
    headerRead();
    const int index = DlgTableGetCurIndex(m_hWnd, kGrid);
    if (index < 0 || index >= static_cast<int>(lines_.size())) return;
    AbglZeile& line = lines_[static_cast<std::size_t>(index)];
    if (!zahlung::ValidPersKto(line.konto) && line.konto != "S DIV.") {
        if (how == Aufteilen::Splitt) {
            setAccount(line, "S DIV.");
        } else if (how == Aufteilen::OpListe) {
            char number[16] = {};
            if (!line.konto.empty()) number[0] = line.konto[0];
            if (!BrowseKto(mainWindow_, line.konto.empty() ? 'K' : line.konto[0], number)) return;
            setAccount(line, number);
        }
    }
    const bool sach = line.konto == "S DIV." || ktzvk::ValidSachKto(line.konto.c_str());
    if (!zahlung::ValidPersKto(line.konto) && !sach) return;
    if (zahlung::ValidPersKto(line.konto))
        zahlung::OpAufteilung(mainWindow_, lines_, static_cast<std::size_t>(index), kopf_);
    else
        zahlung::SachAufteilung(mainWindow_, line, kopf_);
    changed_ = true;
    showLine(index);
    status(index);
    if (index == static_cast<int>(lines_.size()) - 1 && line.betrag().Value() != 0) appendEmptyLine();
    totals();
}

// Moving to a line: the status line names its account, whether it holds a
// list of open items or a split and whether it was read from the
// statement; the purpose field shows its purpose (the whole text of a read
// line whose shown purpose is cut).
void Abgleichsdialog::status(int index)
{
    if (index < 0 || index >= static_cast<int>(lines_.size())) return;
    shown_ = index;
    const AbglZeile& line = lines_[static_cast<std::size_t>(index)];
    statusText(0, line.kontoKurzbez);
    statusText(1, line.zahlung ? Text(d::sAbglListeVorhanden) : std::string());
    statusText(2, line.eingelesen ? Text(d::sAbglAutomatisch) : std::string());
    const bool cut = !line.vzweck.empty() && line.vzweck.starts_with(line.opRefNr);
    std::string text;
    for (const char c : cut ? line.vzweck : line.opRefNr) {
        if (c == '\n' && (text.empty() || text.back() != '\r')) text += '\r';
        text += c;
    }
    SetItemValue(kZweck, QVT_TEXT, text.c_str());
    // A person or general-ledger account is not split; a general-ledger
    // account or "S DIV." has no open items.
    const bool sach = ktzvk::ValidSachKto(line.konto.c_str()) != 0;
    EnableItem(kSplitt, !zahlung::ValidPersKto(line.konto) && !sach);
    EnableItem(kOpAufteilung, line.konto != "S DIV." && !sach);
}

void Abgleichsdialog::statusText(int pane, const std::string& text)
{
    SetItemValue(static_cast<WORD>(d::itAbglStatusKonto + pane), QVT_TEXT, text.c_str());
}

// Moving to a line without an account above the last line drops an empty
// last line (one with an account typed stays): the input line is offered
// again below the last line with an amount.
void Abgleichsdialog::rowChanged(int index)
{
    const int last = static_cast<int>(lines_.size()) - 1;
    if (last > 0 && index >= 0 && index < last && lines_[static_cast<std::size_t>(index)].konto.empty() &&
        lines_.back().betrag().Value() == 0 && lines_.back().konto.empty()) {
        lines_.pop_back();
        DlgTableDelIndex(m_hWnd, kGrid, last);
    }
    status(index);
}

// The selected lines, after a question (one line, or several with their
// count); without a selection the current line, without one.
void Abgleichsdialog::deleteLines()
{
    std::vector<LONG> selected(static_cast<std::size_t>(std::max<LONG>(DlgTableGetSelCount(m_hWnd, kGrid), 0)));
    if (!selected.empty())
        selected.resize(static_cast<std::size_t>(
            std::max(DlgTableGetSel(m_hWnd, kGrid, static_cast<int>(selected.size()), selected.data()), 0)));
    const bool ask = !selected.empty();
    if (!ask) selected.push_back(DlgTableGetCurIndex(m_hWnd, kGrid));
    std::erase_if(selected, [this](LONG i) { return i < 0 || i >= static_cast<LONG>(lines_.size()); });
    if (selected.empty()) return;
    if (ask && selected.size() == 1 &&
        Message(mainWindow_, ktutils::kYesNoBox, Text(d::sAbglZeileLoeschen)) != IDYES)
        return;
    if (ask && selected.size() > 1 &&
        Message(mainWindow_, ktutils::kOkCancelBox, Formatted(d::sZeilenLoeschen, static_cast<int>(selected.size()))) !=
            IDOK)
        return;
    std::sort(selected.begin(), selected.end());
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        lines_.erase(lines_.begin() + *it);
        DlgTableDelIndex(m_hWnd, kGrid, static_cast<int>(*it));
    }
    if (lines_.empty()) appendEmptyLine();
    changed_ = true;
    shown_ = -1;
    status(DlgTableGetCurIndex(m_hWnd, kGrid));
    totals();
}

void Abgleichsdialog::readStatement()
{
    headerRead();
    std::string log;
    // The empty input line at the end makes room for the statement's lines.
    if (!lines_.empty() && lines_.back().betrag().Value() == 0 && lines_.back().konto.empty()) lines_.pop_back();
    if (zahlung::AuszugEinlesen(mainWindow_, &kopf_, &lines_, &log) > 0) read_ = true;
    if (!log.empty()) ZeigeProtokoll(mainWindow_, log, zahlung::Text(l::sAbglProtokollTitel));
    changed_ = true;
    showLines();
    totals();
}

// An executed payment taken over from the window becomes the current line
// when that has no amount, else the last line when that has none, else a
// new line at the end.
bool Abgleichsdialog::takeOver(const zahlung::Ausgefuehrt& entry)
{
    headerRead();
    const auto leer = [this](int i) {
        return i >= 0 && i < static_cast<int>(lines_.size()) && lines_[static_cast<std::size_t>(i)].betrag().Value() == 0;
    };
    int index = DlgTableGetCurIndex(m_hWnd, kGrid);
    if (!leer(index)) index = leer(static_cast<int>(lines_.size()) - 1) ? static_cast<int>(lines_.size()) - 1 : -1;
    AbglZeile line;
    line.wert = index >= 0 && !zahlung::DatumLeer(lines_[static_cast<std::size_t>(index)].wert)
                    ? lines_[static_cast<std::size_t>(index)].wert
                    : kopf_.datum;
    if (!zahlung::Uebernehmen(mainWindow_, entry, &line)) return false;
    setAccount(line, line.konto);
    if (index < 0) {
        appendEmptyLine();
        index = static_cast<int>(lines_.size()) - 1;
    }
    lines_[static_cast<std::size_t>(index)] = std::move(line);
    taken_ = true;
    changed_ = true;
    showLine(index);
    status(index);
    if (index == static_cast<int>(lines_.size()) - 1) appendEmptyLine();
    totals();
    return true;
}

// The house banks edited: the combo offers them anew with the bank shown
// chosen, whose header is read again (its lines stay).
void Abgleichsdialog::hausbankenBearbeiten()
{
    LONG number = kopf_.hausbank;
    BrowseHausbank(mainWindow_, &number, nullptr);
    ktzvk::FillComboHausbank(mainWindow_, m_hWnd, kHausbank, 1);
    SetItemValue(kHausbank, QVT_LONG, &kopf_.hausbank);
    loadHeader(false);
    if (gezahlt_) {
        gezahlt_->setHausbank(kopf_.hausbank);
        gezahlt_->neuAufbauen();
    }
}

void Abgleichsdialog::toggleExecuted()
{
    if (!gezahlt_->sichtbar()) gezahlt_->setHausbank(kopf_.hausbank);
    gezahlt_->toggle();
    changed_ = true;
}

// The lines with an account become the house bank's kept lines.
bool Abgleichsdialog::keepLines() { return zahlung::ZeilenBehalten(mainWindow_, kopf_.hausbank, lines_); }

int Abgleichsdialog::OnClick(tagDLGEVENTPARAMS* p)
{
    switch (p->nItemID) {
    case kEinlesen: readStatement(); return 1;
    case kLoeschen: deleteLines(); return 1;
    case kAuszugDatum: zahlung::DlgGetAuszugDatum(mainWindow_, kopf_.hausbank); return 1;
    case kGezahlt: toggleExecuted(); return 1;
    case kSplitt:
    case d::cmdAbglAufteilung: assign(Aufteilen::Splitt); return 1;
    case kOpAufteilung:
    case d::cmdAbglOpAufteilung: assign(Aufteilen::OpListe); return 1;
    case d::cmdAbglKontoAufteilung: assign(Aufteilen::Behalten); return 1;
    case d::cmdAbglStammHausbank: hausbankenBearbeiten(); return 1;
    case d::cmdAbglStammFirma: KtEditMandant(mainWindow_); return 1;
    case d::cmdAbglStammZvk: zahlung::PromptZvkKonst(mainWindow_); return 1;
    case d::cmdAbglStammKunden: BrowsePersKto(mainWindow_, nullptr, nullptr, 'D'); return 1;
    case d::cmdAbglStammLieferanten: BrowsePersKto(mainWindow_, nullptr, nullptr, 'K'); return 1;
    case d::cmdAbglStammMitarbeiter: BrowsePersKto(mainWindow_, nullptr, nullptr, 'M'); return 1;
    case d::cmdAbglStammAdressen: BrowsePersKto(mainWindow_, nullptr, nullptr, 'R'); return 1;
    case d::cmdAbglStammSachkonten: BrowseSachKto(mainWindow_, nullptr, nullptr, nullptr); return 1;
    case kGrid: {
        const int index = DlgTableGetCurIndex(m_hWnd, kGrid);
        if (index != shown_) rowChanged(index);
        return 1;
    }
    case kHausbank:
        if (selectedBank() != kopf_.hausbank) loadHeader(true);
        return 1;
    default: return 0;
    }
}

int Abgleichsdialog::OnExit(tagDLGEVENTPARAMS* p)
{
    const WORD id = p->nItemID;
    if (id >= l::tZAWert && id <= l::tZABuchen) {
        lineLeft(DlgTableGetCurIndex(m_hWnd, kGrid), id);
        return 0;
    }
    if (id == kHausbank && selectedBank() != kopf_.hausbank) loadHeader(true);
    if (id == d::ZAbgDatum || id == d::ZAbgBuchPeriode || id == d::ZAbgAuszugNr) {
        headerRead();
        // A period chosen that does not hold the statement date moves the
        // date to its first day; a date typed in the period stays.
        const bool neuePeriode =
            id == d::ZAbgBuchPeriode && MakePeriode(kopf_.datum.month, kopf_.datum.year) != kopf_.periode;
        if (neuePeriode) {
            kopf_.datum = ersterTag(kopf_.periode);
            const int current = DlgTableGetCurIndex(m_hWnd, kGrid);
            if (current >= 0 && current < static_cast<int>(lines_.size()) &&
                zahlung::DatumLeer(lines_[static_cast<std::size_t>(current)].wert)) {
                lines_[static_cast<std::size_t>(current)].wert = kopf_.datum;
                showLine(current);
            }
        }
        if (id == d::ZAbgDatum) datumPruefen();
        kopf_.anfangsbestand = zahlung::Anfangsbestand(mainWindow_, kopf_.hausbank, kopf_.datum);
        totals();
    }
    return 0;
}

// A statement date outside the bookable periods becomes the first day of the
// first bookable period (31 December stays when the first bookable period
// is the closing period of its year); the period follows the date.
void Abgleichsdialog::datumPruefen()
{
    PERIODE first = 0, last = 0;
    if (!FibuGetFirstLastBuchPeriode(mainWindow_, &first, &last)) {
        kopf_.periode = MakePeriode(kopf_.datum.month, kopf_.datum.year);
        return;
    }
    const PERIODE periode = MakePeriode(kopf_.datum.month, kopf_.datum.year);
    const bool abschluss = PeriodeGetPeriode(first) == 13 && PeriodeGetJahr(first) == kopf_.datum.year &&
                           kopf_.datum.month == 12 && kopf_.datum.day == 31;
    if (abschluss) {
        kopf_.periode = first;
    } else if (periode < first || periode > last) {
        Message(mainWindow_, ktutils::kInfoBox, Text(d::sAbglDatumAusserhalb));
        kopf_.periode = first;
        kopf_.datum = ersterTag(first);
    } else {
        kopf_.periode = periode;
    }
}

// The account list of the line's account cell: customers for a "D",
// suppliers for a "K", the general-ledger accounts for an "S" account; for
// any other text suppliers on a payment and customers on a receipt.
int Abgleichsdialog::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != GetItem(kGrid) || p->nItemID != l::tZAKonto) return 0;
    const int index = p->nRow >= 0 ? p->nRow : DlgTableGetCurIndex(m_hWnd, kGrid);
    if (index < 0 || index >= static_cast<int>(lines_.size()) ||
        DlgTableGetRecord(m_hWnd, kGrid, row_.get(), index) < 0)
        return 1;
    std::string number = qvx::TextField(row_.get(), l::tZAKonto);
    const char first = number.empty() ? 0 : number[0];
    if (first == 'S') {
        qvx::RecordPtr ledger(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
        if (!ledger || !BrowseSachKto(mainWindow_, ledger.get(), number.c_str(), "ABEF")) return 1;
        number = qvx::TextField(ledger.get(), ids::KtrWin::SachKtoNummer);
    } else {
        const bool payment = lines_[static_cast<std::size_t>(index)].betrag().Value() < 0;
        const char kind = first == 'D' || first == 'K' ? first : payment ? 'K' : 'D';
        char chosen[16] = {};
        std::snprintf(chosen, sizeof chosen, "%s", number.c_str());
        if (!BrowseKto(mainWindow_, kind, chosen)) return 1;
        number = chosen;
    }
    DlgTableItemSetValue(m_hWnd, kGrid, index, l::tZAKonto, QVT_TEXT, number.c_str());
    lineLeft(index, l::tZAKonto);
    return 1;
}

int Abgleichsdialog::OnFocus(tagDLGEVENTPARAMS* p)
{
    if (p->hItem == GetItem(kGrid) && p->nRow >= 0 && p->nRow != shown_) {
        shown_ = p->nRow;
        rowChanged(p->nRow);
    }
    return 0;
}

int Abgleichsdialog::OnTableNewRow(tagDLGEVENTPARAMS*)
{
    if (!lines_.empty() && lines_.back().betrag().Value() != 0) appendEmptyLine();
    return 1;
}

int Abgleichsdialog::OnOk()
{
    headerRead();
    // Without a line with an amount nothing is checked: the posting tells
    // what it did.
    const bool any = std::any_of(lines_.begin(), lines_.end(), [](const AbglZeile& z) { return z.betrag().Value() != 0; });
    if (any && kopf_.auszugNr.empty()) {
        Message(mainWindow_, ktutils::kInfoBox, Text(d::sAbglKeineAuszugNr));
        DlgItemSetFocus(m_hWnd, d::ZAbgAuszugNr);
        return 1;
    }
    for (const AbglZeile& line : lines_) {
        const std::string& a = line.konto;
        if (!any || a.empty() || a == "S DIV." || a == "*" || (a.size() > 1 && a[1] == '?')) continue;
        std::string name;
        char kind = 0, tax = 0;
        LONG key = 0, currency = -1;
        if (!GetKontoInfo(mainWindow_, a.c_str(), 0, nullptr, &name, &kind, &tax, &key, &currency, TRUE)) {
            Message(mainWindow_, ktutils::kInfoBox, Formatted(d::sAbglKontoNichtDa, a.c_str()));
            return 1;
        }
    }
    // The dialog stays open when the posting did not finish the reconciliation.
    return zahlung::AbgleichBuchen(mainWindow_, kopf_, lines_, &result_) ? 0 : 1;
}

int Abgleichsdialog::OnCancel(tagDLGEVENTPARAMS*)
{
    if (changed_ && Message(mainWindow_, ktutils::kYesNoBox, Text(d::sAbglAbbrechen)) != IDYES) return 1;
    // The statement's lines are never offered again once read: they stay
    // with the house bank's kept lines instead of being lost.
    if (read_) keepLines();
    if (taken_) zahlung::UebernahmenVergessen(mainWindow_);
    End(IDCANCEL);
    return 1;
}

class ErgebnisDialog : public CDlg {
public:
    explicit ErgebnisDialog(const zahlung::AbglErgebnis& r) : r_(r) {}
    int OnInitDialog() override
    {
        const std::pair<WORD, int> values[] = {
            {d::ResOP, r_.op}, {d::ResSach, r_.sach}, {d::ResZurueck, r_.zurueck}, {d::ResAuto, r_.autom}};
        for (const auto& [item, value] : values) {
            const LONG v = value;
            SetItemValue(item, QVT_LONG, &v);
        }
        return 0;
    }

private:
    const zahlung::AbglErgebnis& r_;
};

}  // namespace

LONG DoAbgleich(HWND mainWindow)
{
    Abgleichsdialog dialog(mainWindow);
    if (!dialog.Open(mainWindow, Instance(), "ZAbgXL") || !dialog.prepare()) return 0;
    const int end = dialog.Run();
    dialog.closeExecuted();
    if (end != IDOK) return 0;
    ErgebnisDialog shown(dialog.result());
    if (shown.Open(mainWindow, Instance(), "ZAbgRes")) shown.Run();
    return 1;
}

}  // namespace zvkdlg
