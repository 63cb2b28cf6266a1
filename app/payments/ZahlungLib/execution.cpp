// Executing a payment list.
#include "ZahlungLib/execution.h"

#include <algorithm>
#include <memory>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/chart_data.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtZvk/homebanking_types.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/payment_types.h"
#include "KtZvk/proposal_list.h"
#include "KtZvk/purpose_archive.h"
#include "ZahlungLib/collective_order.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/payment_classes.h"
#include "ZahlungLib/queries.h"
#include "ZahlungLib/recording.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtZvk.h"
#include "ids/ZahlungLib.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;

namespace {

// Module rights of executing payment and debit lists.
constexpr int kRechteModul = 5;
// A list kind of 0 asks for the debit right, any other for the payment right; see DarfAusfuehren.
constexpr DWORD kRechtZahlungen = 1, kRechtLastschriften = 2;
// Dialog items of the test run and of printing the protocol, handled in OnClick.
constexpr WORD kPruefen = 3023, kProtokollDrucken = 3022;

// What one row of the list gives the run.
struct Zeile {
    // Account, item number, G/L account and reference identify the row. The amounts may be in two
    // currencies: the payment amount in that of the list row, the item's gross and rest in that of
    // the open item.
    std::string konto, op, sachKonto, referenz;
    tagKDATE datum{};
    Currency rest, skonto, betrag, belegRest;
    int waehrung = 0, belegWaehrung = 0;
};

// Reads the row and then, if it carries a date, replaces the document values with those of the
// open item. A row without a date, or one whose item is not found, keeps the list's values, an
// empty reference and a document rest of zero.
Zeile zeileLesen(HWND window, tagWUXRECORD* d)
{
    Zeile r;
    r.konto = qvx::TextField(d, z::tDlgKonto);
    r.op = qvx::TextField(d, z::tDlgOpNr);
    r.sachKonto = qvx::TextField(d, z::tDlgSachKonto);
    r.datum = qvx::FieldValue<tagKDATE>(d, z::tDlgOpDatum);
    r.rest = qvx::MoneyField(d, z::tDlgOpRestBetrag);
    r.skonto = qvx::MoneyField(d, z::tDlgTmpSkontoBetrag);
    r.betrag = qvx::MoneyField(d, z::tDlgZahlBetrag);
    // Both currencies start out equal; they can differ only once the open item has been found.
    r.waehrung = r.belegWaehrung = static_cast<int>(qvx::LongField(d, z::tDlgWaehrungNr));
    if (r.datum.year == 0) return r;
    ktfibu::OpoDetails details;
    BOOL ausgleich = FALSE;
    if (GetOpoEx(window, r.konto.c_str(), r.op.c_str(), &ausgleich, &details)) {
        r.datum = details.rgDatum;
        r.rest = details.waehrungBrutto;
        r.belegWaehrung = static_cast<int>(details.waehrung);
        r.referenz = details.refNr;
        r.belegRest = details.waehrungRest;
    }
    return r;
}

// A debit line is taken only for customers of the chosen procedure.
bool lastschriftPasst(HWND window, const Zeile& r, int wahl)
{
    // Rows without an account, or with one that does not begin with D, are not tied to a debit
    // procedure and pass.
    if (r.konto.empty() || r.konto[0] != 'D') return true;
    LONG verfahren = 0;
    GetLastschriftverfahren(window, r.konto.c_str(), r.op.c_str(), &verfahren);
    return verfahren == wahl;
}

}  // namespace

// Carries one run through its stages: find the payment type, collect the rows, execute, report,
// print the collective order and post. Messages are appended to the protocol, so earlier runs stay
// readable. The result is 1 for a test run that got as far as executing, 0 when a stage stops the
// run, and otherwise the result of the posting.
int EinmalAusfuehren(HWND window, const Ausfuehrung& a, std::string* protocol, int* klasse)
{
    std::unique_ptr<ktzvk::CZahlungsart> art = ktzvk::ZahlungsartDerHausbank(window, a.zahlungsart, a.hausbank);
    if (!art) {
        *protocol += Text(l::sFehlerAusfuehren);
        return 0;
    }
    art->Init("Konto", a.hausbank);
    const bool zahlen = a.listKind != 0;
    if (zahlen ? !art->KannZA() : !art->KannZE()) {
        *protocol += Text(zahlen ? l::sKeineZahlungen : l::sKeineLastschriften);
        return 0;
    }
    // The run is a plain pointer obtained from the payment type, so art has to stay alive until
    // this function returns.
    ktzvk::CZahlung* run = zahlen ? art->ZA() : art->ZE();
    if (!run) {
        *protocol += Text(l::sKeinLauf);
        return 0;
    }
    // Handed out before the run is initialised, so the caller knows the class even if a later
    // stage fails.
    if (klasse) *klasse = run->GetZKlasse();
    if (!run->Init(window, a.hausbank, a.pruefLauf ? 1 : 0)) {
        *protocol += Text(l::sNichtVereinbart);
        return 0;
    }
    // The minimum is set before items are added; payments held back because of it are reported
    // after the run.
    run->SetMindestBetrag(a.minBetrag);

    qvx::RecordPtr zeilen(CreateRecord(window, ktzvk::Instance(), "$DlgDaten"));
    const bool eineWaehrung = a.waehrungsWahl != kAlleWaehrungen;
    // Rows are limited to the list kind and to the class of this run, so cheques and transfers are
    // executed separately. A chosen currency narrows them further.
    if (!zeilen ||
        !(eineWaehrung ? dbOpenQuerySQL(zeilen.get(), ktutils::kOpenRead, sql::kAusfuehrungsZeilenWaehrung,
                                        {zahlen ? 1 : 0, run->GetZKlasse(), a.waehrungsWahl})
                       : dbOpenQuerySQL(zeilen.get(), ktutils::kOpenRead, sql::kAusfuehrungsZeilen,
                                        {zahlen ? 1 : 0, run->GetZKlasse()}))) {
        *protocol += Text(l::sFehlerAusfuehren);
        return 0;
    }
    ktzvk::CVZArchiv archiv;
    archiv.Init(window);
    tagKDATE heute{};
    GetCurDate(&heute);
    Currency laufend;
    int hinzu = 0, ueberLimit = 0;
    for (bool row = dbStepFirst(zeilen.get()); row; row = dbStepNext(zeilen.get())) {
        Zeile zl = zeileLesen(window, zeilen.get());
        if (zl.betrag.Value() == 0) continue;
        if (!zahlen && !lastschriftPasst(window, zl, a.lastschriftWahl)) continue;
        // The limit is in the house bank's currency, so a copy is converted and the row keeps its
        // own amount and currency for the run.
        Currency bankBetrag = zl.betrag;
        bankBetrag.Convert(zl.waehrung, a.hausbankWaehrung);
        laufend += bankBetrag;
        // A row over the limit still stays in the running total. With a maximum of 1000 and rows
        // of 600, 500 and 300, the first is taken, the second brings 1100 and the third 1400, so
        // both are left out. A total equal to the maximum is still accepted, and negative rows can
        // bring it down again.
        if (laufend > a.maxSumme) {
            ++ueberLimit;
            continue;
        }
        // In a payment list, a row with a G/L account goes to the run with its sign reversed. The
        // limit above has already been checked with the sign of the list.
        if (zahlen && !zl.sachKonto.empty()) zl.betrag = -zl.betrag;
        // The posting text is the run's name, followed in a test run by the item number and, for
        // accounts beginning with M or A, by the account. Item 4711 in a test run named X gives
        // "X: 4711".
        std::string label = run->GetRunName() + ": ";
        if (a.pruefLauf) label += zl.op;
        if (!zl.konto.empty() && (zl.konto[0] == 'M' || zl.konto[0] == 'A')) {
            label += zl.konto;
            // For these accounts the archive is given the reference to fill in, so this has to
            // come before the reference is copied into the item.
            archiv.GetBelegNummer(zl.konto, &zl.referenz);
        }
        ktzvk::ZahlungsPosten p;
        p.konto = zl.konto;
        p.opNummer = zl.op;
        p.refNummer = zl.referenz;
        p.rgDatum = zl.datum;
        p.belegWaehrung = zl.belegWaehrung;
        p.zahlWaehrung = zl.waehrung;
        // The document's gross is the open item's gross amount if the item was found, otherwise
        // the rest amount shown in the list.
        p.belegBrutto = zl.rest;
        p.skonto = zl.skonto;
        p.zahlBetrag = zl.betrag;
        p.buchungsText = label;
        p.ausfuehrung = heute;
        p.sachKonto = zl.sachKonto;
        p.belegRest = zl.belegRest;
        // A refused item is named in the protocol and does not count as added, but it does not
        // stop the rows after it.
        if (run->AddOP(p))
            ++hinzu;
        else
            *protocol += Formatted(l::sOpNichtAufgenommen, zl.op.c_str(), zl.konto.c_str());
    }
    archiv.Close();
    // Stops here only if no row was held back by the limit either. Otherwise the run goes on, even
    // without items, so that the protocol can give the number over the limit.
    if (hinzu == 0 && ueberLimit == 0) {
        // Every type a house bank can agree has a name; another shows its number.
        const std::string name = zahlen ? (art->Bezeichnung().empty() ? std::to_string(a.zahlungsart)
                                                                      : art->Bezeichnung())
                                        : Text(a.lastschriftWahl == kAbbuchungsverfahren ? l::sLastschriftAbbuchung
                                                                                         : l::sLastschriftEinzug);
        const std::string text = Formatted(l::sKeinePositionenZArt, name.c_str());
        Message(window, ktutils::kInfoBox, text);
        *protocol += text;
        return 0;
    }
    *protocol += std::string(60, '-') + "\r\n";
    int executed = 0, notExecuted = 0, itemsExecuted = 0, itemsNotExecuted = 0;
    const bool ok = run->Do() != 0;
    // The counters are asked for only after a successful run; otherwise they stay 0 and the check
    // further down treats the run as not executed.
    if (ok) run->CheckAusfuehrung(&executed, &notExecuted, &itemsExecuted, &itemsNotExecuted);
    if (run->GetAnzNegativ()) *protocol += Formatted(l::sAnzahlNegativ, run->GetAnzNegativ());
    if (run->GetAnzZurueckgestellt()) *protocol += Formatted(l::sAnzahlMinimum, run->GetAnzZurueckgestellt());
    if (ueberLimit) *protocol += Formatted(l::sAnzahlLimit, ueberLimit);
    *protocol += run->GetLogFile();
    if (!ok && hinzu) *protocol += Text(l::sNichtAusgefuehrt) + "\r\n";
    // A test run ends before the collective order and the posting. It returns 1 even if Do
    // reported a failure, which is then found in the protocol.
    if (a.pruefLauf) return 1;

    int opsGesamt = 0;
    // One payment can settle several items: payments with 2, 1 and 4 items count as three payments
    // and seven items.
    for (const auto& zahlung : run->Zahlungen()) opsGesamt += static_cast<int>(zahlung->Items().size());
    *protocol += "\r\n" + Formatted(l::sAnzahlen, run->GetAnzZahlungen(), opsGesamt, executed, itemsExecuted);
    // Without an executed payment nothing is printed or posted. The message appears only if items
    // had been added, since otherwise there was nothing to fail.
    if (!ok || executed == 0) {
        if (hinzu) {
            const std::string text =
                Text(l::sAusfuehrungsfehler) + Formatted(l::sVonAuftraegen, run->GetAnzZahlungen(), executed);
            Message(window, ktutils::kWarningBox, text);
            *protocol += text;
        }
        return 0;
    }
    // The posting follows only after the collective order has been printed; if that fails, the
    // function returns 0 and leaves a note in the protocol.
    if (!PrintBSammler(window, run)) {
        *protocol += Text(l::sSammlerNichtGedruckt) + "\r\n";
        return 0;
    }
    Buchungslauf lauf;
    // The posting uses the period chosen in the dialog, while the items carry today's date as
    // their execution date.
    lauf.hausbank = a.hausbank;
    lauf.hausbankName = a.hausbankName;
    lauf.listKind = a.listKind;
    lauf.periode = a.periode;
    return LaufBuchen(window, *run, lauf, protocol);
}

namespace {

// The totals of the list in the house bank's currency, by class kind
// (transfers or debits, cheques) and currency of the lines.
struct Summen {
    // Index 0 holds currency 0 and index 1 holds the other currencies; the amounts themselves are
    // converted to the house bank's currency.
    Currency auftrag[2], scheck[2];
    Currency auftragGesamt, scheckGesamt, positiv;
    // Set by the first row of the list kind, even if its class appears in neither total. prepare
    // uses it to recognise an empty list.
    bool zeilen = false;
};

// Lets the user choose bank, payment type, currency, period and limits, and hands them to
// EinmalAusfuehren. After Open, prepare must succeed before Run, because it fills the controls and
// the record behind them. A new bank refills the payment types, and these in turn set the currency
// choices and totals. The dialog can run several executions, with their protocol texts collected
// one after another.
class ExecDialog : public CDlg {
public:
    ExecDialog(HWND window, int listKind) : window_(window), listKind_(listKind) {}

    bool prepare();
    int OnOk() override
    {
        ausfuehren(false);
        return 1;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override;

private:
    bool checked(WORD item)
    {
        // An item whose value cannot be read counts as not checked.
        LONG on = 0;
        return GetItemValue(item, QVT_LONG, &on) && on;
    }
    LONG selected(WORD list)
    {
        // The banks are in a list view and the payment types in an ordinary list, so each needs
        // its own calls. Either way -1 means that nothing is selected.
        if (list == l::itExHausbank) {
            HWND banks = GetItem(list);
            const LONG row = ListViewGetCurSel(banks);
            return row < 0 ? -1 : static_cast<LONG>(ListViewGetItemData(banks, static_cast<int>(row)));
        }
        const int index = ListGetCurIndex(list);
        return index < 0 ? -1 : DlgListGetItemData(m_hWnd, list, index);
    }
    // The house banks afresh (their balances), the bank selected again.
    bool fillBanks(LONG bank)
    {
        HWND banks = GetItem(l::itExHausbank);
        ListViewClear(banks);
        if (!ktzvk::FillComboHausbank(window_, m_hWnd, l::itExHausbank, 3) || ListViewGetItemCount(banks) == 0)
            return false;
        const LONG row = ListViewFindItemRecord(banks, bank);
        // A bank no longer in the list, or -1 at the start, falls back to the first row.
        ListViewSetCurSel(banks, row < 0 ? 0 : static_cast<int>(row));
        return true;
    }
    int waehrungsWahl()
    {
        if (checked(l::itExNurLokal)) return kNurWaehrung0;
        if (checked(l::itExNurEuro)) return kNurWaehrung1;
        return kAlleWaehrungen;
    }
    void hausbankGewaehlt();
    void zahlungsartGewaehlt(bool neuRechnen);
    void neuRechnen();
    void summenZeigen(int wahl);
    void ausfuehren(bool pruefLauf);
    void protokollZeigen() { SetItemValue(l::ProtoMemo, QVT_TEXT, protocol_.c_str()); }

    HWND window_;
    int listKind_;
    // Holds the period, the minimum and the maximum; ausfuehren reads the user's entries back into
    // it.
    qvx::RecordPtr werte_;
    // The bank handled last, which tells a real change of bank from a repeated selection. It
    // starts at -1, before any selection.
    LONG hausbank_ = -1;
    // The selected bank's currency, in which totals and limits are shown; 0 if the bank cannot be
    // read.
    int hbWaehrung_ = 0;
    Summen summen_;
    std::string protocol_;
};

bool ExecDialog::prepare()
{
    werte_.reset(CreateRecord(window_, Instance(), 5017));
    if (!werte_) return false;
    LONG first = 0, last = 0;
    FibuGetFirstLastJahr(window_, &first, &last);
    tagKDATE heute{};
    GetCurDate(&heute);
    PERIODE periode = 0;
    DateToPeriode(window_, &heute, &periode);
    // Today's period is the default and must be in the record before SetRecord shows it.
    SetFieldValue(werte_.get(), l::ExPeriode, &periode);
    SetRecord(werte_.get());
    // The bounds are built from the first and last year: 2003 and 2005 give $W[12003;132005]. The
    // check against the periods open for posting comes later, in ausfuehren.
    SetItemFormat(l::ExPeriode, ("$SS$FP12$W[1" + std::to_string(first) + ";13" + std::to_string(last) + "]").c_str());
    // The defaults are all currencies and the Einzug procedure. The two procedure buttons stay
    // hidden until a debit type is selected.
    CheckButton(l::itExAlle, TRUE);
    CheckButton(l::itExEinzug, TRUE);
    ShowItem(l::itExEinzug, FALSE);
    ShowItem(l::itExAbbuchung, FALSE);
    if (KtGetLand(window_) == ktutils::kSchweiz) {
        // With the buttons hidden, the choice stays at all currencies as set above.
        for (WORD item : {l::itExNurLokal, l::itExNurEuro, l::itExAlle}) ShowItem(item, FALSE);
    } else {
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetISOWaehrungCode(0, code);
        SetItemValue(l::itExNurLokal, QVT_TEXT, Formatted(l::sNurZahlungenIn, code).c_str());
        KtGetISOWaehrungCode(1, code);
        SetItemValue(l::itExNurEuro, QVT_TEXT, Formatted(l::sNurZahlungenIn, code).c_str());
        // Books kept in euro have no payments in the old national currency.
        if (ktutils::ChartLedgerCurrency(window_) != 0) ShowItem(l::itExNurLokal, FALSE);
    }
    if (!fillBanks(-1)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, window_, static_cast<UINT>(l::sKeineHausbank));
        return false;
    }
    // Also calculates the totals, so the test for an empty list below has to come after it.
    hausbankGewaehlt();
    DlgSetCaption(m_hWnd, Text(listKind_ ? l::sZahlungenAusfuehren : l::sLastschriftenAusfuehren).c_str());
    if (!summen_.zeilen) {
        Message(window_, ktutils::kInfoBox, Text(l::sKeinePositionen));
        return false;
    }
    return true;
}

// Refills the payment types for the selected bank. The previous type is read before the refill and
// selected again only if the bank is the same; otherwise the first type is taken. The bank's
// currency is read before the totals, which are converted into it.
void ExecDialog::hausbankGewaehlt()
{
    const LONG bank = selected(l::itExHausbank);
    const LONG art = selected(l::itExZahlungsart);
    ktzvk::FillComboZArt(window_, m_hWnd, l::itExZahlungsart, ListenTyp(listKind_), bank);
    const int index = bank == hausbank_ ? DlgListFindIndex(m_hWnd, l::itExZahlungsart, art) : -1;
    DlgListSetCurIndex(m_hWnd, l::itExZahlungsart, std::max(index, 0));
    hausbank_ = bank;
    ktzvk::HausbankDaten daten;
    hbWaehrung_ = ktzvk::HausbankLesen(window_, bank, &daten) ? static_cast<int>(daten.waehrung) : 0;
    zahlungsartGewaehlt(true);
}

void ExecDialog::zahlungsartGewaehlt(bool rechnen)
{
    const LONG art = selected(l::itExZahlungsart);
    if (KtGetLand(window_) != ktutils::kSchweiz) {
        // Such a payment type does not allow all currencies together. If that choice is active and
        // the bank's currency is 0 or 1, it moves to that currency and the totals are
        // recalculated. With another bank currency the button is disabled but the choice is left
        // alone.
        if (art > 0 && ktzvk::IsDTAZahlung(window_, static_cast<int>(art))) {
            if (checked(l::itExAlle) && (hbWaehrung_ == 0 || hbWaehrung_ == 1)) {
                CheckButton(l::itExAlle, FALSE);
                CheckButton(hbWaehrung_ == 0 ? l::itExNurLokal : l::itExNurEuro, TRUE);
                rechnen = true;
            }
            EnableItem(l::itExAlle, FALSE);
        } else {
            EnableItem(l::itExAlle, TRUE);
        }
    }
    const bool lastschrift = !listKind_ && art > 0 && ktzvk::IsLastZahlung(window_, static_cast<int>(art));
    ShowItem(l::itExEinzug, lastschrift);
    ShowItem(l::itExAbbuchung, lastschrift);
    // Recalculating replaces the minimum and maximum, so a mere change of type leaves the user's
    // limits alone unless the currency choice was moved above.
    if (rechnen) neuRechnen();
}

// Adds up the list from scratch, converting each row into the bank's currency. The selected
// currency does not limit the rows read; it only decides afterwards which total is shown. Minimum
// and maximum return to their defaults, and anything typed there is lost.
void ExecDialog::neuRechnen()
{
    summen_ = Summen();
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(hbWaehrung_, code);
    SetItemValue(l::itExMinWaehrung, QVT_TEXT, code);
    SetItemValue(l::itExMaxWaehrung, QVT_TEXT, code);
    qvx::RecordPtr zeilen(CreateRecord(window_, ktzvk::Instance(), "$DlgDaten"));
    if (zeilen && dbOpenQuerySQL(zeilen.get(), ktutils::kOpenRead, ktzvk::GetSQLFilter4DlgDaten(false),
                                 {listKind_ ? 1 : 0})) {
        for (bool row = dbStepFirst(zeilen.get()); row; row = dbStepNext(zeilen.get())) {
            summen_.zeilen = true;
            const int waehrung = static_cast<int>(qvx::LongField(zeilen.get(), z::tDlgWaehrungNr));
            Currency betrag = qvx::MoneyField(zeilen.get(), z::tDlgZahlBetrag);
            betrag.Convert(waehrung, hbWaehrung_);
            const LONG klasse = qvx::LongField(zeilen.get(), z::tDlgZahlArt);
            // Keeps the index inside the two-element arrays: currency 0 stays 0, while 1 and, say,
            // 7 both count under 1.
            const int w = std::clamp(waehrung, 0, 1);
            if (klasse == kKlasseScheck && listKind_) {
                summen_.scheck[w] += betrag;
                summen_.scheckGesamt += betrag;
            } else if (klasse == (listKind_ ? kKlasseZahlen : kKlasseEinziehen)) {
                summen_.auftrag[w] += betrag;
                summen_.auftragGesamt += betrag;
            }
            // Credits do not lower the suggested maximum: rows of 500, -80 and 200 give 700.
            if (betrag.Value() > 0) summen_.positiv += betrag;
        }
    }
    // Without a positive amount the maximum becomes 1, because ausfuehren refuses one of zero or
    // less.
    qvx::SetMoneyField(werte_.get(), l::ExMaxSumme, summen_.positiv.Value() > 0 ? summen_.positiv : Currency(1));
    qvx::SetMoneyField(werte_.get(), l::ExMinBetrag, Currency());
    SetField(l::ExMaxSumme, werte_.get());
    SetField(l::ExMinBetrag, werte_.get());
    summenZeigen(waehrungsWahl());
}

void ExecDialog::summenZeigen(int wahl)
{
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(hbWaehrung_, code);
    const std::string suffix = std::string("  ") + code;
    // The choice serves directly as the array index, so the two single-currency constants must be
    // 0 and 1, and the one for all currencies has to be tested first.
    const Currency auftrag = wahl == kAlleWaehrungen ? summen_.auftragGesamt : summen_.auftrag[wahl];
    const Currency scheck = wahl == kAlleWaehrungen ? summen_.scheckGesamt : summen_.scheck[wahl];
    SetItemValue(l::itExSummeText, QVT_TEXT,
                 (Text(listKind_ ? l::sSummeUeberweisungen : l::sSummeLastschriften) + suffix).c_str());
    SetItemValue(l::itExSumme, QVT_TEXT, auftrag.ToStr(2, 1).c_str());
    SetItemValue(l::itExScheckText, QVT_TEXT, listKind_ ? (Text(l::sSummeScheck) + suffix).c_str() : "");
    // A debit list has no cheques, so both cheque fields are left blank.
    SetItemValue(l::itExScheck, QVT_TEXT, listKind_ ? scheck.ToStr(2, 1).c_str() : "");
}

// The currency buttons only switch the totals shown and leave minimum and maximum as they are.
// Selecting a bank recalculates everything; selecting a type does so only if the currency choice
// has to move.
int ExecDialog::OnClick(tagDLGEVENTPARAMS* p)
{
    switch (p->nItemID) {
    case kPruefen: ausfuehren(true); return 1;
    case kProtokollDrucken: ProtokollDrucken(window_, selected(l::itExHausbank), protocol_); return 1;
    case l::itExZahlungsart: zahlungsartGewaehlt(false); return 0;
    case l::itExHausbank: hausbankGewaehlt(); return 0;
    case l::itExNurLokal: summenZeigen(kNurWaehrung0); return 0;
    case l::itExNurEuro: summenZeigen(kNurWaehrung1); return 0;
    case l::itExAlle: summenZeigen(kAlleWaehrungen); return 0;
    default: return 0;
    }
}

// Serves both the test run and the real one. It checks the entries, runs EinmalAusfuehren, and
// shows the protocol whether or not the run succeeded.
void ExecDialog::ausfuehren(bool pruefLauf)
{
    GetRecord(werte_.get());
    const auto periode = qvx::FieldValue<PERIODE>(werte_.get(), l::ExPeriode);
    PERIODE first = 0, last = 0;
    FibuGetFirstLastBuchPeriode(window_, &first, &last);
    // The first and last period open for posting are themselves allowed. The check applies to a
    // test run as well.
    if (periode < first || periode > last) {
        char von[64] = {}, bis[64] = {};
        PeriodeToStr(window_, first, von, sizeof von);
        PeriodeToStr(window_, last, bis, sizeof bis);
        Message(window_, ktutils::kInfoBox, Formatted(l::sPeriodeAusserhalb, von, bis));
        return;
    }
    Ausfuehrung a;
    a.zahlungsart = static_cast<int>(selected(l::itExZahlungsart));
    a.hausbank = selected(l::itExHausbank);
    a.maxSumme = qvx::MoneyField(werte_.get(), l::ExMaxSumme);
    a.minBetrag = qvx::MoneyField(werte_.get(), l::ExMinBetrag);
    // The first condition that applies decides, so the user is told of one missing entry at a
    // time.
    const UINT fehler = a.zahlungsart <= 0 ? l::sZahlungsartFehlt
                        : a.hausbank < 0   ? l::sHausbankFehlt
                        : a.maxSumme.Value() <= 0 ? l::sMaximumZuKlein
                                                  : 0;
    if (fehler) {
        Message(window_, ktutils::kInfoBox, Text(fehler));
        return;
    }
    a.listKind = listKind_;
    a.periode = periode;
    a.waehrungsWahl = waehrungsWahl();
    a.lastschriftWahl = checked(l::itExAbbuchung) ? kAbbuchungsverfahren : kEinzugsermaechtigung;
    a.pruefLauf = pruefLauf;
    // Supplies the bank's name for the posting and the currency in which EinmalAusfuehren checks
    // the maximum.
    ktzvk::HausbankGetData(window_, a.hausbank, &a.hausbankName, nullptr, nullptr, nullptr, &a.hausbankWaehrung);
    int klasse = 0;
    const int done = EinmalAusfuehren(window_, a, &protocol_, &klasse);
    // Only a successful real run clears the totals of its class. Transfers and cheques are
    // executed separately, so the buttons stay usable while the other class still has an amount.
    if (done && !pruefLauf) {
        if (klasse == kKlasseScheck) {
            summen_.scheck[0] = summen_.scheck[1] = summen_.scheckGesamt = Currency();
        } else {
            summen_.auftrag[0] = summen_.auftrag[1] = summen_.auftragGesamt = Currency();
        }
        if (summen_.auftragGesamt.Value() == 0 && summen_.scheckGesamt.Value() == 0) {
            EnableItem(kPruefen, FALSE);
            EnableItem(IDOK, FALSE);
        }
    }
    protokollZeigen();
    // The payment type is remembered before the banks are refilled and then selected again; if it
    // is not found, the first one is taken.
    const LONG art = selected(l::itExZahlungsart);
    fillBanks(a.hausbank);
    DlgListSetCurIndex(m_hWnd, l::itExZahlungsart, std::max(DlgListFindIndex(m_hWnd, l::itExZahlungsart, art), 0));
    // The list is read again after a real run. A test run changes nothing here, so the user's
    // limits stay for the execution that may follow.
    if (done && !pruefLauf) neuRechnen();
}

}  // namespace

bool DarfAusfuehren(HWND window, int listKind, bool melden)
{
    // A list kind of 0 is checked against the debit right, any other against the payment right.
    // Without melden a refusal stays silent, as LaufLoeschen needs it.
    if (HasModuleRight(window, kRechteModul, listKind ? kRechtZahlungen : kRechtLastschriften)) return true;
    if (melden)
        Message(window, ktutils::kWarningBox, Text(listKind ? l::sKeinRechtZahlungen : l::sKeinRechtLastschriften));
    return false;
}

// The right is checked before the dialog is built. A result of 1 means that the dialog was shown,
// not that a payment was executed; 0 means a missing right, a dialog that could not be opened, or
// nothing to execute.
int DoExecZahl(HWND window, int listKind)
{
    if (!DarfAusfuehren(window, listKind, true)) return 0;
    ExecDialog dialog(window, listKind);
    if (!dialog.Open(window, Instance(), "ExecZahl") || !dialog.prepare()) return 0;
    dialog.Run();
    return 1;
}

// Opens the same execution dialog with the same result; it builds no list of its own.
int StartAutoMakeList(HWND window, int listKind) { return DoExecZahl(window, listKind); }

}  // namespace zahlung
