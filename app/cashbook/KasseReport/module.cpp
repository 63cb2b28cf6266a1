// The exports of KasseReport that the command map and the task tree of Kabu
// name: the dialogs of the four cash reports, from the menu (the cash-book
// window first takes over its current edit and saves) and from the task
// tree (a register is chosen when none is loaded).
#include <cstdio>

#include "KasseLib/balances.h"
#include "KasseLib/register_choice.h"
#include "KasseLib/registers.h"
#include "KasseLib/voucher_types.h"
#include "KasseReport/cash_reports.h"
#include "KasseReport/module_instance.h"
#include "KtUtils/chart_dialog.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/cdlg.h"
#include "host/module_exports.h"
#include "ids/KasseReport.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace kassereport {
namespace {

namespace r = ids::KasseReport;
constexpr char kLibrary[] = "KasseReport";
// A bit of GetAppFlags: while it is set, a final cash report skips the check that its periods are
// posted.
constexpr DWORD kOhneFibuKasse = 0x20;
// The cash-book window's custom events: take over the current edit, the
// working period is now printed, the printed state was reset.
constexpr LONG kFensterUebernehmen = 5;
// Sent after a final report is stored, and only when the register's working period lies in the
// printed range.
constexpr LONG kFensterGedruckt = 2;
constexpr LONG kFensterZurueckgesetzt = 3;

// Set by the open export and cleared by close; the handlers return 0 while it is null.
HWND mainWindow_ = nullptr;

LONG Jahr(PERIODE p) { return static_cast<LONG>(PeriodeGetJahr(p)); }
LONG Nummer(PERIODE p) { return static_cast<LONG>(PeriodeGetPeriode(p)); }
// Takes the number before the year, so March 2024 is Periode(3, 2024). Periods are compared as
// plain values below, later ones being greater.
PERIODE Periode(LONG nummer, LONG jahr) { return MakePeriode(static_cast<unsigned>(nummer), static_cast<unsigned>(jahr)); }
bool Oesterreich(HWND mainWindow) { return KtGetLand(mainWindow) == ktutils::kOesterreich; }

// The dialogs share year and period range (records 5004 and 5002).
class BereichDlg : public CDlg {
public:
    // kasse_ is a copy taken when the dialog is built. Changes to it reach the loaded register
    // only through SetKasseDaten, and the file only through StoreKasse.
    BereichDlg(HWND mainWindow, const kasse::KassenDaten& kasse) : mainWindow_(mainWindow), kasse_(kasse) {}

protected:
    // Limits the year field to the years on file: with 2019 and 2024 the format becomes
    // "$W[2019;2024]".
    void jahrFormat(WORD item)
    {
        LONG erstes = 0, letztes = 0;
        KabuGetFirstLastJahr(mainWindow_, &erstes, &letztes);
        char format[48];
        std::snprintf(format, sizeof format, "$W[%ld;%ld]", static_cast<long>(erstes), static_cast<long>(letztes));
        SetItemFormat(item, format);
    }
    LONG wert(WORD item)
    {
        // Starts at 0, so a field that yields no value reads as 0.
        LONG v = 0;
        GetItemValue(item, QVT_LONG, &v);
        return v;
    }
    void setze(WORD item, LONG v) { SetItemValue(item, QVT_LONG, &v); }
    bool an(WORD item) { return wert(item) != 0; }

    HWND mainWindow_;
    kasse::KassenDaten kasse_;
};

// Shows the outcome of a print; true when the dialog closes.
bool Ausgang(HWND owner, const Ergebnis& e, bool schliessenBeiFehler)
{
    switch (e.ausgang) {
    case Ausgang::gedruckt: return true;
    case Ausgang::ohneForm: return false;
    case Ausgang::fehler: Meldung(owner, ktutils::kInfoBox, r::sDruckFehler); return schliessenBeiFehler;
    case Ausgang::leer: Meldung(owner, ktutils::kInfoBox, r::sKeineDaten); return schliessenBeiFehler;
    }
    return false;
}

// ---------------------------------------------------------------- cash report

class BerichtDlg : public BereichDlg {
public:
    using BereichDlg::BereichDlg;

    // The window must exist before caption and fields can be set, so Open comes first; when it
    // fails, the caller does not run the dialog. Both period fields start at the same period, the
    // one the next final print has to begin with.
    bool oeffnen()
    {
        if (!Open(mainWindow_, Instance(), "KASSENBERICHT")) return false;
        DlgSetCaption(m_hWnd, Text(Oesterreich(mainWindow_) ? r::sKassabericht : r::sKassenbericht).c_str());
        if (Oesterreich(mainWindow_)) SetItemValue(r::itZuruecksetzen, QVT_TEXT, Text(r::sKassaZuruecksetzen).c_str());
        jahrFormat(r::tDlgKassbuchJahr);
        const PERIODE start = startPeriode();
        setze(r::tDlgKassbuchJahr, Jahr(start));
        setze(r::tDlgMonatVon, Nummer(start));
        setze(r::tDlgMonatBis, Nummer(start));
        return true;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        // Only a year the user really changed resets the periods; merely leaving the field keeps
        // what was entered.
        if (p->nItemID == r::tDlgKassbuchJahr && p->bChanged) jahrGewechselt();
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == r::itInfodruck) {
            // Ends with the button's id, a positive code other than IDCANCEL, so Ergebnis counts
            // it as success. When nothing was printed the dialog stays open.
            if (drucken(true)) End(r::itInfodruck);
            return 1;
        }
        if (p->nItemID == r::itZuruecksetzen) {
            zuruecksetzen();
            return 1;
        }
        return 0;
    }

    // Returning 0 lets the dialog close, 1 keeps it open.
    int OnOk() override { return drucken(false) ? 0 : 1; }

private:
    // The printed-up-to period, not before the opening period, never 13.
    PERIODE startPeriode()
    {
        PERIODE eroeffnung = 0;
        KabuDateToPeriode(mainWindow_, &kasse_.eroeffDatum, &eroeffnung);
        // The later of the two periods wins: printed up to 1/2024 with an opening date in April
        // 2024 gives 4/2024.
        PERIODE p = kasse_.gedrBis < eroeffnung ? eroeffnung : kasse_.gedrBis;
        if (Nummer(p) > 12) p = KabuNextPeriode(p);
        return p;
    }

    // Proposes periods that suit the new year. With 5/2024 as printed-up-to period, 2025 starts at
    // 1 and keeps the end period, 2023 gives 12 to 12, and 2024 starts at 5 again.
    void jahrGewechselt()
    {
        const LONG jahr = wert(r::tDlgKassbuchJahr);
        const PERIODE gedruckt = kasse_.gedrBis;
        if (jahr > Jahr(gedruckt)) {
            setze(r::tDlgMonatVon, 1);
        } else if (jahr < Jahr(gedruckt) || Nummer(gedruckt) == 13) {
            setze(r::tDlgMonatVon, 12);
            setze(r::tDlgMonatBis, 12);
        } else {
            setze(r::tDlgMonatVon, Nummer(startPeriode()));
        }
    }

    // Prints; true when the dialog closes.
    bool drucken(bool info)
    {
        const LONG jahr = wert(r::tDlgKassbuchJahr);
        const PERIODE von = Periode(wert(r::tDlgMonatVon), jahr), bis = Periode(wert(r::tDlgMonatBis), jahr);
        if (bis < von) {
            Meldung(m_hWnd, ktutils::kInfoBox, r::sPeriodeBisKleiner);
            return false;
        }
        if (!info) {
            // Posting matters only for a register with an account, and only if the application
            // flag does not switch the check off.
            if (!kasse_.konto.empty() && !(GetAppFlags(mainWindow_) & kOhneFibuKasse))
                for (PERIODE p = von; p <= bis; p = KabuNextPeriode(p)) {
                    if (!PeriodeGebucht(mainWindow_, kasse_.nummer, p)) {
                        // The first unposted period asks once for the whole range: OK ends the
                        // search and goes on, anything else gives up the print.
                        if (Meldung(m_hWnd, ktutils::kOkCancelBox, r::sNichtGebucht, Nummer(p), Jahr(p)) != IDOK)
                            return false;
                        break;
                    }
                    // Stops the loop should the next period not be greater, which would otherwise
                    // keep it running forever.
                    if (KabuNextPeriode(p) <= p) break;
                }
            // Final reports must join without gap or overlap, so the range has to begin at the
            // printed-up-to period, with 13 stepped over. At 4/2024, a print from 3 or from 5 is
            // refused, one from 4 to 6 is accepted.
            PERIODE ab = kasse_.gedrBis;
            if (Nummer(ab) > 12) ab = KabuNextPeriode(ab);
            if (von != ab) {
                Meldung(m_hWnd, ktutils::kInfoBox, r::sNurAbPeriode, Nummer(ab), Jahr(ab));
                return false;
            }
        }
        const Ergebnis e = DruckeKassenbericht(mainWindow_, kasse_, von, bis, info, an(r::itMemo));
        // An empty range can still be marked as printed, otherwise a period without postings would
        // block all later final reports.
        if (e.ausgang == Ausgang::leer && !info) {
            if (Meldung(m_hWnd, ktutils::kYesNoBox, r::sLeerMarkieren) != IDYES) return false;
            // No page was used, so the number is passed less one: BerichtGedruckt sets the page
            // following it, and a stored 8 goes in as 7 and stays 8 within the year.
            BerichtGedruckt(&kasse_, bis, static_cast<int>(kasse_.lastPageNr) - 1);
            speichern(von, bis);
            return true;
        }
        // Reached by an information print without data too; the dialog stays open so that another
        // range can be tried.
        if (e.ausgang != Ausgang::gedruckt) return Ausgang(m_hWnd, e, false);
        // The period moves on only if the runtime reports real output and the user confirms it is
        // in order. Answering no closes the dialog with nothing stored, so the same range can be
        // printed again.
        if (!info && e.ausgegeben &&
            Meldung(m_hWnd, ktutils::kYesNoBox, Oesterreich(mainWindow_) ? r::sDruckInOrdnungKassa : r::sDruckInOrdnung) ==
                IDYES) {
            BerichtGedruckt(&kasse_, bis, e.seite);
            speichern(von, bis);
        }
        return true;
    }

    // Fetches the loaded register afresh and replaces just the two printed fields, so other
    // changes made to it since the dialog opened are kept.
    void speichern(PERIODE von, PERIODE bis)
    {
        kasse::KassenDaten aktuell;
        GetKasseDaten(&aktuell);
        aktuell.gedrBis = kasse_.gedrBis;
        aktuell.lastPageNr = kasse_.lastPageNr;
        SetKasseDaten(aktuell);
        // The window is told only after a successful store, and only if its working period is
        // among those printed.
        if (StoreKasse(mainWindow_) && aktuell.buchPer >= von && aktuell.buchPer <= bis)
            KabuFensterHinweis(kFensterGedruckt);
    }

    void zuruecksetzen()
    {
        const LONG jahr = wert(r::tDlgKassbuchJahr);
        if (Meldung(m_hWnd, ktutils::kOkCancelBox, r::sZuruecksetzenFrage, static_cast<int>(jahr),
                    kasse_.name.c_str()) == IDOK) {
            kasse::KassenDaten aktuell;
            GetKasseDaten(&aktuell);
            // ZuruecksetzenAuf chooses the period from the year in the dialog; page numbering
            // begins anew with it.
            aktuell.gedrBis = ZuruecksetzenAuf(mainWindow_, kasse_, jahr);
            aktuell.lastPageNr = 0;
            SetKasseDaten(aktuell);
            if (!StoreKasse(mainWindow_)) return;
            // The dialog's own copy follows only once the store has succeeded, as the next final
            // print is checked against it.
            kasse_.gedrBis = aktuell.gedrBis;
            kasse_.lastPageNr = 0;
            KabuFensterHinweis(kFensterZurueckgesetzt);
        }
        setze(r::tDlgMonatVon, 1);
    }
};

// ---------------------------------------------------------------- the others

class SturzDlg : public BereichDlg {
public:
    using BereichDlg::BereichDlg;
    int OnOk() override
    {
        tagKDATE tag{};
        GetItemValue(r::tDlgDatum1KS, QVT_DATE, &tag);
        // An empty date field leaves the year at 0 and means today.
        if (tag.year == 0) GetCurDate(&tag);
        return Ausgang(m_hWnd, DruckeKassensturz(mainWindow_, kasse_, tag, an(r::itMemo)), false) ? 0 : 1;
    }
};

// Prints the tax evaluation for a range within one year.
class SteuerDlg : public BereichDlg {
public:
    using BereichDlg::BereichDlg;
    int OnOk() override
    {
        const LONG jahr = wert(r::tDlgKassbuchJahr);
        const PERIODE von = Periode(wert(r::tDlgMonatVon), jahr), bis = Periode(wert(r::tDlgMonatBis), jahr);
        if (bis < von) {
            Meldung(m_hWnd, ktutils::kInfoBox, r::sPeriodeBisKleiner);
            return 0;
        }
        const Ergebnis e = DruckeSteuerauswertung(mainWindow_, kasse_, von, bis);
        // Only a form that did not open or was cancelled keeps the dialog open; otherwise any
        // message is shown and the dialog closes.
        return e.ausgang == Ausgang::ohneForm ? 1 : (Ausgang(m_hWnd, e, true), 0);
    }
};

// Besides printing, this dialog shows the same range as a chart. The range is read from the fields
// whenever needed, while von_ holds the chart's own first period.
class BelegDlg : public BereichDlg {
public:
    using BereichDlg::BereichDlg;
    int OnOk() override
    {
        const Bereich b = bereich();
        const Ergebnis e = DruckeBelegauswertung(mainWindow_, kasse_, b.von, b.bis, wert(r::itArtVon), wert(r::itArtBis));
        return e.ausgang == Ausgang::ohneForm ? 1 : (Ausgang(m_hWnd, e, true), 0);
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != r::itGrafik) return 0;
        grafik();
        return 1;
    }

private:
    struct Bereich {
        PERIODE von, bis;
    };
    Bereich bereich()
    {
        const LONG jahr = wert(r::tDlgBelegAuswertJahr);
        return {Periode(wert(r::tDlgBelegAuswertVon), jahr), Periode(wert(r::tDlgBelegAuswertBis), jahr)};
    }

    // The chart of the range; its step buttons move the first period.
    void grafik()
    {
        von_ = bereich().von;
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(kasse_.waehrung, code);
        char wertTitel[64];
        std::snprintf(wertTitel, sizeof wertTitel, Text(r::sGrafikWert).c_str(), code);
        // The 2 is the number of values per point and must match the array in fuellen: amount and
        // tax.
        if (!GraphDataInit(mainWindow_, &daten_, 2, Text(r::sGrafikLegende).c_str(), "", Text(r::sGrafikAchse).c_str(),
                           wertTitel, kasse_.waehrung, kasse_.waehrung, FALSE))
            return;
        fuellen();
        // Passes this object through to schritt, which is static and has no other way to reach it.
        DoGrafikDlg(mainWindow_, daten_, schritt, reinterpret_cast<LPARAM>(this));
        GraphDataExit(daten_);
        daten_ = nullptr;
    }

    // Gives for example "3/2024 (name)", the name coming from PeriodeToStr.
    std::string periodeText(PERIODE p)
    {
        char name[64] = "";
        PeriodeToStr(mainWindow_, p, name, sizeof name);
        return std::to_string(Nummer(p)) + "/" + std::to_string(Jahr(p)) + " (" + name + ")";
    }

    // Builds the chart from scratch, for the first display and again after each step. The reset
    // must come first, or the new points would join the old ones.
    void fuellen()
    {
        const PERIODE bis = bereich().bis;
        GraphResetData(daten_, (kasse_.name + "  " + periodeText(von_) + " - " + periodeText(bis)).c_str());
        for (const BelegartPunkt& punkt :
             BelegartPunkte(mainWindow_, kasse_, von_, bis, wert(r::itArtVon), wert(r::itArtBis))) {
            tagCY werte[2] = {punkt.umsatz.Cy(), punkt.steuer.Cy()};
            GraphAddPoint(daten_, werte, punkt.name.c_str());
        }
    }

    static BOOL schritt(int vor, HGRAPHDATA*, LPARAM user)
    {
        auto* self = reinterpret_cast<BelegDlg*>(user);
        const LONG nummer = Nummer(self->von_) + (vor ? 1 : -1);
        // Steps stay within the year: from 12 forward gives 13, a further step is refused and
        // leaves the chart as it is.
        if (nummer < 1 || nummer > 13) return FALSE;
        self->von_ = Periode(nummer, Jahr(self->von_));
        self->fuellen();
        return TRUE;
    }

    // Valid only while grafik runs, null otherwise.
    HGRAPHDATA daten_ = nullptr;
    PERIODE von_ = 0;
};

// Turns the dialog's end code into the export's result. IDCANCEL is a positive number and has to
// be tested by itself.
LONG Ergebnis(int code) { return code == IDCANCEL || code <= 0 ? 0 : 1; }

// Reads the loaded register at the call, so the handlers must have taken over edits or chosen a
// register before.
LONG kassenBericht(HWND mainWindow)
{
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    BerichtDlg dialog(mainWindow, kasse);
    return dialog.oeffnen() ? Ergebnis(dialog.Run()) : 0;
}

LONG kassenSturz(HWND mainWindow)
{
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    SturzDlg dialog(mainWindow, kasse);
    if (!dialog.Open(mainWindow, Instance(), "KASSENSTURZ")) return 0;
    DlgSetCaption(dialog.GetSafeHwnd(), Text(Oesterreich(mainWindow) ? r::sKassasturz : r::sKassensturz).c_str());
    tagKDATE heute{};
    GetCurDate(&heute);
    // Proposes today; the user may pick another day.
    dialog.SetItemValue(r::tDlgDatum1KS, QVT_DATE, &heute);
    return Ergebnis(dialog.Run());
}

LONG stAuswertung(HWND mainWindow)
{
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    SteuerDlg dialog(mainWindow, kasse);
    if (!dialog.Open(mainWindow, Instance(), "STEUERAUSWERTUNG")) return 0;
    // Both ends start at the register's working period, so confirming at once evaluates that
    // single period.
    const LONG jahr = Jahr(kasse.buchPer), periode = Nummer(kasse.buchPer);
    dialog.SetItemValue(r::tDlgKassbuchJahr, QVT_LONG, &jahr);
    dialog.SetItemValue(r::tDlgMonatVon, QVT_LONG, &periode);
    dialog.SetItemValue(r::tDlgMonatBis, QVT_LONG, &periode);
    const int code = dialog.Run();
    return code == IDCANCEL ? 0 : code;
}

LONG belAuswertung(HWND mainWindow)
{
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    BelegDlg dialog(mainWindow, kasse);
    if (!dialog.Open(mainWindow, Instance(), "BELEGAUSWERTUNG")) return 0;
    LONG erste = 0, letzte = 0;
    // The first call also returns the first and last voucher type, which then preset the two lists
    // to the full span; the second only fills its list.
    FillComboBelege(mainWindow, dialog.GetSafeHwnd(), r::itArtVon, &erste, &letzte, kasse.isAuto);
    FillComboBelege(mainWindow, dialog.GetSafeHwnd(), r::itArtBis, nullptr, nullptr, kasse.isAuto);
    dialog.SetItemValue(r::itArtVon, QVT_LONG, &erste);
    dialog.SetItemValue(r::itArtBis, QVT_LONG, &letzte);
    // Proposes the working period up to December of its year.
    const LONG jahr = Jahr(kasse.buchPer), von = Nummer(kasse.buchPer), bis = 12;
    dialog.SetItemValue(r::tDlgBelegAuswertJahr, QVT_LONG, &jahr);
    dialog.SetItemValue(r::tDlgBelegAuswertVon, QVT_LONG, &von);
    dialog.SetItemValue(r::tDlgBelegAuswertBis, QVT_LONG, &bis);
    return Ergebnis(dialog.Run());
}

// From the menu: the window saves and takes over its edit first.
template <LONG (*Report)(HWND)>
LONG ausMenue(UINT)
{
    if (!mainWindow_) return 0;
    // Must come before GetKasseDaten here and in Report, so that they read the register with the
    // edit taken over. A negative number means there is nothing to report on.
    KabuFensterHinweis(kFensterUebernehmen);
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    if (kasse.nummer < 0) return 0;
    return Report(mainWindow_);
}

// From the task tree: without a loaded register the user chooses one.
template <LONG (*Report)(HWND)>
LONG ausAufgabe(UINT)
{
    if (!mainWindow_) return 0;
    kasse::KassenDaten kasse;
    GetKasseDaten(&kasse);
    // The copy serves this test only; Report reads the register again and so works with the one
    // just chosen. Giving up the choice ends the call with 0.
    if (kasse.nummer <= 0 && !SelectKasse(mainWindow_)) return 0;
    return Report(mainWindow_);
}

const qvx::ModuleRegistration kRegistration(
    qvx::ModuleExports(kLibrary)
        .open([](HWND w, LPARAM, BOOL) -> LONG {
            mainWindow_ = w;
            return 1;
        })
        .close([](HWND, BOOL) -> LONG {
            mainWindow_ = nullptr;
            return 1;
        })
        .handler("KassenBericht", ausMenue<kassenBericht>)
        .handler("KassenSturz", ausMenue<kassenSturz>)
        .handler("StAuswertung", ausMenue<stAuswertung>)
        .handler("BelAuswertung", ausMenue<belAuswertung>)
        .handler("KassenBerichtTODO", ausAufgabe<kassenBericht>)
        .handler("KassenSturzTODO", ausAufgabe<kassenSturz>)
        .handler("StAuswertungTODO", ausAufgabe<stAuswertung>)
        .handler("BelAuswertungTODO", ausAufgabe<belAuswertung>));

}  // namespace
}  // namespace kassereport
