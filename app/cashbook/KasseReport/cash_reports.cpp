/*
 * Prints the cash book's reports (cash report, cash count, tax and voucher-type evaluation) and
 * keeps track of how far it has been printed. Each print function walks its periods or its day,
 * collects the values and hands them to one Druck object, which opens the form only when there is
 * something to print. Zeilenbericht adds the running balance for the two reports that list single
 * lines. Values reach the form through records bound to its blocks once: fill the record, then
 * print the block. At the end Druck::ende prints the job and reports the outcome. BerichtGedruckt,
 * ZuruecksetzenAuf and PeriodeGebucht work on the printed-up-to period and the posting state,
 * apart from printing.
 */
#include "KasseReport/cash_reports.h"

#include <algorithm>
#include <vector>

#include "KasseLib/balances.h"
#include "KasseLib/lines.h"
#include "KasseLib/voucher_types.h"
#include "KasseReport/module_instance.h"
#include "KtFibu/postings/posting_cursors.h"
#include "KtUtils/account_display.h"
#include "KtUtils/context.h"
#include "ids/KtrWin.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KasseReport.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace kassereport {
namespace {

namespace r = ids::KasseReport;
using kasse::KassenZeile;

constexpr char kFormLibrary[] = "KasseReport";
// Numbers of the system fields that the forms show. They have to agree with the form definitions
// in the library, as do the block numbers below.
constexpr int kSeitenFeld = 0;
constexpr int kTitelFeld = 8;
constexpr int kKontoFeld = 9;
constexpr int kInfoFeld = 10;
constexpr int kFirmaFeld = 5;
// Blocks of the cash report and the cash count, which share Zeilenbericht and so need the same
// numbering in both forms.
enum { kKopf = 1, kUebertrag = 3, kZeile = 4, kPeriode = 5, kFuss = 6 };
enum { kSteuerVorsteuer = 2, kSteuerUmsatzsteuer = 3, kSteuerZeile = 4, kSteuerSumme = 5, kSteuerZahllast = 6 };
enum { kBelegart = 2, kBelegSumme = 3 };

// A line counts when it has an amount on either side, names a voucher type, is not deleted and is
// not marked svBuchung. Voucher type -1 passes, only 0 is refused. Lines that do not count are not
// printed and do not move the running balance either.
bool Zaehlt(const KassenZeile& z)
{
    return (z.einnahme != Currency() || z.ausgabe != Currency()) && z.belegArt != 0 &&
           z.verarb != kasse::kGeloescht && !z.svBuchung;
}

// Period 3 of 2024 gives "3/2024", two spaces and the name of the period.
std::string PeriodenText(HWND mainWindow, PERIODE periode)
{
    char name[64] = "";
    PeriodeToStr(mainWindow, periode, name, sizeof name);
    return std::to_string(PeriodeGetPeriode(periode)) + "/" + std::to_string(PeriodeGetJahr(periode)) + "  " + name;
}

// One print job of a form of the library: opened at the first thing to
// print, with the common header (title, company, cash account).
class Druck {
public:
    // The cash register and the form name are kept by reference and pointer, so both must live as
    // long as the job; the title is an own copy.
    Druck(HWND mainWindow, const kasse::KassenDaten& kasse, const char* form, std::string titel)
        : mainWindow_(mainWindow), kasse_(kasse), formName_(form), titel_(std::move(titel))
    {
    }
    // Releases the form on each way out of a print function, also after ende, which leaves the
    // form open for this.
    ~Druck()
    {
        if (form_) FormExit(form_);
    }
    // Not copyable, since two owners would release the same form twice.
    Druck(const Druck&) = delete;
    Druck& operator=(const Druck&) = delete;

    // Opens the form when not yet done; false when it cannot be opened.
    bool start(int ersteSeite, bool info)
    {
        // One job covers all periods of a report, so the first page number and the info mark of
        // the first call apply to the whole job.
        if (form_) return true;
        // A failed opening is remembered and not tried again.
        if (fehlt_) return false;
        form_ = FormInit(mainWindow_, titel_.c_str());
        // FormInit can succeed and FormOpen still fail. The form is then released here and the
        // handle reset, so the destructor does not release it a second time.
        if (!form_ || !FormOpen(form_, kFormLibrary, formName_, ktutils::kFormOptions)) {
            if (form_) FormExit(form_);
            form_ = nullptr;
            fehlt_ = true;
            return false;
        }
        FormSetSysFields(mainWindow_, form_, titel_.c_str(), kasse_.waehrung, kasse_.waehrung, FALSE, -1);
        // The number the page count starts from, which lets a cash report continue the numbering
        // of the one before.
        FormSetSysFieldValue(form_, kSeitenFeld, QVT_LONG, &ersteSeite);
        FormSetSysFieldStr(form_, kKontoFeld, ktutils::AccountDisplayNumber(kasse_.konto).c_str());
        if (info) FormSetSysFieldStr(form_, kInfoFeld, Text(r::sInfoDruck).c_str());
        tagWUXRECORD* konstanten = nullptr;
        // Without the company constants the report is still printed, just with no company name.
        if (KtGetFKonst(mainWindow_, &konstanten, FALSE) && konstanten)
            FormSetSysFieldStr(form_, kFirmaFeld, qvx::TextField(konstanten, ids::KtrWin::FKonstKurzbez).c_str());
        return true;
    }
    // Null until start has succeeded. The print functions use this to find out whether they still
    // have to bind their records.
    HFORM form() const { return form_; }
    // Changes the title line from period to period; it must be set before the header is printed.
    void titel(const std::string& text) { FormSetSysFieldStr(form_, kTitelFeld, (kasse_.name + "  " + text).c_str()); }

    // Tells three cases without a printout apart: no form was ever needed (leer), the form could
    // not be opened (ohneForm), or printing failed (fehler). The form has to be closed before it
    // can be printed.
    Ergebnis ende()
    {
        Ergebnis e;
        if (!form_) {
            e.ausgang = fehlt_ ? Ausgang::ohneForm : Ausgang::leer;
            return e;
        }
        FormClose(form_);
        if (!FormPrint(form_)) {
            e.ausgang = Ausgang::fehler;
            return e;
        }
        int seite = 0, letzte = 0, ausgabe = 0;
        FormGetInfo(form_, &seite, &letzte, &ausgabe);
        e.ausgang = Ausgang::gedruckt;
        e.seite = seite;
        e.ausgegeben = ausgabe != 0;
        return e;
    }

private:
    HWND mainWindow_;
    const kasse::KassenDaten& kasse_;
    const char* formName_;
    std::string titel_;
    HFORM form_ = nullptr;
    // Set once the form could not be opened; ende then reports ohneForm instead of leer.
    bool fehlt_ = false;
};

// The cash-book lines of the cash report and the cash count: a carry line
// at the start of each period (or day), one block per line with the running
// balance, and the totals of the period.
class Zeilenbericht {
public:
    // Two records serve the whole report: one for the header, carry, line and footer sections, one
    // for the totals of the period.
    Zeilenbericht(HWND mainWindow, Druck& druck, bool memo) : mainWindow_(mainWindow), druck_(druck), memo_(memo)
    {
        zeile_.reset(CreateRecord(mainWindow, Instance(), 5005));
        summen_.reset(CreateRecord(mainWindow, Instance(), 5006));
    }

    // Prints the lines of one period or day; false when the form could not
    // be opened.
    bool abschnitt(const std::string& titel, const std::vector<KassenZeile>& zeilen, Currency* saldo, int ersteSeite,
                   bool info)
    {
        // Header and carry line wait for the first line that counts, so a period without one
        // prints nothing and leaves the balance as it is.
        bool begonnen = false;
        // Totals start anew for each section, while the balance belongs to the caller and runs on
        // from one section to the next.
        Currency einnahmen, ausgaben;
        for (const KassenZeile& z : zeilen) {
            if (!Zaehlt(z)) continue;
            if (!begonnen) {
                // Must be asked before start, which creates the form.
                const bool erste = !druck_.form();
                if (!druck_.start(ersteSeite, info)) return false;
                if (erste) {
                    // Binding is needed once per job; afterwards it is enough to refill the record
                    // before each block.
                    for (int block : {kUebertrag, kZeile}) FormSetRecord(druck_.form(), SETBLOCK, block, zeile_.get());
                    FormSetRecord(druck_.form(), SETHEADER, kKopf, zeile_.get());
                    // The footer reads the same record as the lines, so it shows the running
                    // totals of the line filled last.
                    FormSetRecord(druck_.form(), SETFOOTER, kFuss, zeile_.get());
                    FormSetRecord(druck_.form(), SETBLOCK, kPeriode, summen_.get());
                }
                druck_.titel(titel);
                FormPrintHeader(druck_.form());
                ClearRecord(zeile_.get());
                qvx::SetMoneyField(zeile_.get(), r::KassBerichtSaldo, *saldo);
                // The opening balance enters the totals on its own side, so that receipts minus
                // payments equals the balance at any line. An opening balance of 100 with receipts
                // of 50 and payments of 30 gives 150, 30 and a balance of 120; an opening balance
                // of -20 starts the payments at 20.
                if (*saldo < Currency())
                    ausgaben = -*saldo;
                else
                    einnahmen = *saldo;
                // The carry amount is shown without a sign, in the column that fits it.
                qvx::SetMoneyField(zeile_.get(), *saldo < Currency() ? r::KassBerichtUebertragNeg : r::KassBerichtUebertrag,
                                   *saldo < Currency() ? -*saldo : *saldo);
                FormPrintBlock(druck_.form(), kUebertrag);
                begonnen = true;
            }
            *saldo += z.einnahme;
            *saldo -= z.ausgabe;
            einnahmen += z.einnahme;
            ausgaben += z.ausgabe;
            // Runs after the balance and the totals are updated, so the printed values include
            // this line.
            fuellen(z, *saldo, einnahmen, ausgaben);
            FormPrintBlock(druck_.form(), kZeile);
            ++gedruckt_;
        }
        // The closing balance stands in the caller's variable and becomes the carry of the next
        // section.
        if (begonnen) {
            ClearRecord(summen_.get());
            qvx::SetMoneyField(summen_.get(), r::KassEinnahmen, einnahmen);
            qvx::SetMoneyField(summen_.get(), r::KassAusgaben, ausgaben);
            qvx::SetMoneyField(summen_.get(), r::KassBestand, *saldo);
            FormPrintBlock(druck_.form(), kPeriode);
        }
        return true;
    }

    int gedruckt() const { return gedruckt_; }

private:
    void fuellen(const KassenZeile& z, const Currency& saldo, const Currency& einnahmen, const Currency& ausgaben)
    {
        tagWUXRECORD* rec = zeile_.get();
        // Removes the fields of the previous line or of the carry line, which would otherwise be
        // printed again.
        ClearRecord(rec);
        // The field is filled through a pointer, so the number is first brought into a variable of
        // the type DWORD.
        const DWORD buchNr = z.buchNr;
        SetFieldValue(rec, r::KassBerichtBuchNr, &buchNr);
        SetFieldValue(rec, r::KassBerichtBelegNr, z.belegNr.c_str());
        SetFieldValue(rec, r::KassBerichtBelegDate, &z.belegDatum);
        // -1 is no row of the voucher types and gets a word in place of a number.
        const std::string art = z.belegArt == -1 ? "Zavi" : std::to_string(z.belegArt);
        SetFieldValue(rec, r::KassBerichtBelegArt, art.c_str());
        SetFieldValue(rec, r::KassBerichtBuchText, z.buchText.c_str());
        qvx::SetMoneyField(rec, r::KassBerichtEinnahme, z.einnahme);
        qvx::SetMoneyField(rec, r::KassBerichtAusgabe, z.ausgabe);
        // A line without tax, or with -1 as its key, shows a dash and not a number that looks like
        // a key.
        const std::string schluessel = z.stSchl == -1 || z.stArt == '-' ? "-" : std::to_string(z.stSchl);
        SetFieldValue(rec, r::KassBerichtStSchl, schluessel.c_str());
        if (memo_) SetFieldValue(rec, r::KassBerichtMemo, z.memo.c_str());
        qvx::SetMoneyField(rec, r::KassBerichtSaldo, saldo);
        SetFieldValue(rec, r::KassBerichtKonto, ktutils::AccountDisplayNumber(z.sachKto).c_str());
        std::string satz = z.stProzSatz.ToStr(2, 1) + "%";
        // The collective account "S DIV." has no rate of its own, so the account text is shown
        // where "0%" would mislead. A rate other than zero is printed even on such an account.
        if (z.stProzSatz == Currency() && z.sachKto.find("DIV") != std::string::npos) satz = "DIV.";
        SetFieldValue(rec, r::KassBerichtStSatz, satz.c_str());
        // A tax kind of 0 must become an empty text, not a string holding a zero character.
        const std::string stArt = z.stArt ? std::string(1, z.stArt) : std::string();
        SetFieldValue(rec, r::KassBerichtStArt, stArt.c_str());
        qvx::SetMoneyField(rec, r::KassBerichtStBetrag, z.stBetrag);
        // Totals up to and including this line, with the opening balance in them.
        qvx::SetMoneyField(rec, r::KassBerichtUeberEinnahme, einnahmen);
        qvx::SetMoneyField(rec, r::KassBerichtUeberAusgabe, ausgaben);
        qvx::SetMoneyField(rec, r::KassBerichtUeberSaldo, saldo);
    }

    HWND mainWindow_;
    Druck& druck_;
    bool memo_;
    qvx::RecordPtr zeile_, summen_;
    int gedruckt_ = 0;
};

// Austria has its own wording for the titles; all other countries share one.
UINT BerichtTitel(HWND mainWindow, UINT andere, UINT oesterreich)
{
    return KtGetLand(mainWindow) == ktutils::kOesterreich ? oesterreich : andere;
}

}  // namespace

// The result may carry a period number above 12; BerichtGedruckt turns that into the first period
// of the next year.
PERIODE NachDemBereich(PERIODE bis) { return KabuNextPeriode(bis); }

// Prints one section per period and carries the balance through all of them. The register's data
// is only read; moving the printed-up-to period on is the task of BerichtGedruckt.
Ergebnis DruckeKassenbericht(HWND mainWindow, const kasse::KassenDaten& kasse, PERIODE von, PERIODE bis, bool info,
                             bool memo)
{
    Druck druck(mainWindow, kasse, "Kassenbericht", Text(BerichtTitel(mainWindow, r::sKassenbericht, r::sKassabericht)));
    Zeilenbericht bericht(mainWindow, druck, memo);
    Currency saldo;
    // Opening balance of the first period; from here on only the printed lines change it.
    CalcSaldoKabu(mainWindow, von, &saldo);
    // An info printout starts at page 1 and ignores the stored page number. Otherwise the stored
    // number is used, where 0 means that a new count begins: 8 continues at page 8, 0 starts at 1.
    const int ersteSeite = info || kasse.lastPageNr == 0 ? 1 : static_cast<int>(kasse.lastPageNr);
    for (PERIODE p = von; p <= bis; p = KabuNextPeriode(p)) {
        // Only the periods 1 to 12 are reported.
        if (PeriodeGetPeriode(p) > 12) continue;
        const std::vector<KassenZeile> zeilen = kasse::ReadZeilen(mainWindow, kasse.nummer, p);
        if (!bericht.abschnitt(PeriodenText(mainWindow, p), zeilen, &saldo, ersteSeite, info))
            return {Ausgang::ohneForm};
        // Ends the loop when the period does not advance any more, which would otherwise repeat it
        // without end.
        if (KabuNextPeriode(p) <= p) break;
    }
    return druck.ende();
}

// Treats the day as a single section with the date as its title. A day without lines that count
// yields the outcome leer.
Ergebnis DruckeKassensturz(HWND mainWindow, const kasse::KassenDaten& kasse, const tagKDATE& tag, bool memo)
{
    Druck druck(mainWindow, kasse, "Kassensturz", Text(BerichtTitel(mainWindow, r::sKassensturz, r::sKassasturz)));
    Zeilenbericht bericht(mainWindow, druck, memo);
    Currency saldo;
    // The balance the day starts with, printed as its carry line.
    CalcSaldoKabuKSturz(mainWindow, &tag, &saldo);
    PERIODE periode = 0;
    KabuDateToPeriode(mainWindow, &tag, &periode);
    std::vector<KassenZeile> zeilen;
    // A day's lines may stand in its period or, moved on, in the next.
    for (PERIODE p : {periode, KabuNextPeriode(periode)})
        for (KassenZeile& z : kasse::ReadZeilen(mainWindow, kasse.nummer, p))
            if (DateCmp(&z.belegDatum, &tag) == 0) zeilen.push_back(std::move(z));
    char text[16] = "";
    DateToStr(&tag, text);
    if (!bericht.abschnitt(text, zeilen, &saldo, 1, false)) return {Ausgang::ohneForm};
    return druck.ende();
}

// Prints for each period the input tax, then the output tax, each with its lines and a sum, and
// last the difference to be paid. Periods without tax amounts are left out.
Ergebnis DruckeSteuerauswertung(HWND mainWindow, const kasse::KassenDaten& kasse, PERIODE von, PERIODE bis)
{
    Druck druck(mainWindow, kasse, "Steuerauswertung", Text(r::sSteuerauswertung));
    qvx::RecordPtr zeile(CreateRecord(mainWindow, Instance(), 5010));
    qvx::RecordPtr fuss(CreateRecord(mainWindow, Instance(), 5011));
    for (PERIODE p = von; p <= bis; p = KabuNextPeriode(p)) {
        if (PeriodeGetPeriode(p) > 12) continue;
        // Created anew for each period, so no amounts of the previous one remain.
        std::vector<kasse::SteuerWert> liste;
        FillListStBetraege(mainWindow, kasse.nummer, p, &liste);
        if (!liste.empty()) {
            const bool erste = !druck.form();
            if (!druck.start(1, false)) return {Ausgang::ohneForm};
            if (erste) {
                FormSetRecord(druck.form(), SETHEADER, 1, zeile.get());
                for (int block : {kSteuerVorsteuer, kSteuerUmsatzsteuer, kSteuerZeile, kSteuerSumme})
                    FormSetRecord(druck.form(), SETBLOCK, block, zeile.get());
                FormSetRecord(druck.form(), SETBLOCK, kSteuerZahllast, fuss.get());
            }
            druck.titel(PeriodenText(mainWindow, p));
            FormPrintHeader(druck.form());
            Currency vorsteuer, umsatzsteuer;
            // Both headings and sums are printed as soon as the period has any tax amount; a kind
            // without entries shows a sum of zero.
            for (char art : {'V', 'U'}) {
                // Clears the lines and sums of the tax kind printed before.
                ClearRecord(zeile.get());
                FormPrintBlock(druck.form(), art == 'V' ? kSteuerVorsteuer : kSteuerUmsatzsteuer);
                Currency netto, steuer, brutto;
                for (const kasse::SteuerWert& w : liste) {
                    // Entries of neither kind are not printed and enter no sum.
                    if (w.stArt != art) continue;
                    netto += w.netto;
                    steuer += w.steuer;
                    brutto += w.brutto;
                    qvx::SetLongField(zeile.get(), r::StWertPrnPosStSchl, w.stSchl);
                    qvx::SetMoneyField(zeile.get(), r::StWertPrnPosStSatz, w.satz);
                    qvx::SetMoneyField(zeile.get(), r::StWertPrnPosNettoBetrag, w.netto);
                    qvx::SetMoneyField(zeile.get(), r::StWertPrnPosStBetrag, w.steuer);
                    qvx::SetMoneyField(zeile.get(), r::StWertPrnPosBruttobetrag, w.brutto);
                    FormPrintBlock(druck.form(), kSteuerZeile);
                }
                // The sums have fields of their own in the record of the lines, so the last line's
                // values do no harm to them.
                qvx::SetMoneyField(zeile.get(), r::StWertPrnSumNettoBetrag, netto);
                qvx::SetMoneyField(zeile.get(), r::StWertPrnSumSteuerBetrag, steuer);
                qvx::SetMoneyField(zeile.get(), r::StWertPrnSumBruttoBetrag, brutto);
                FormPrintBlock(druck.form(), kSteuerSumme);
                (art == 'V' ? vorsteuer : umsatzsteuer) = steuer;
            }
            ClearRecord(fuss.get());
            // Output tax of 190 and input tax of 57 give 133 to pay; a negative value means that
            // the input tax is higher.
            qvx::SetMoneyField(fuss.get(), r::StWertPrnFussZahllast, umsatzsteuer - vorsteuer);
            FormPrintBlock(druck.form(), kSteuerZahllast);
        }
        if (KabuNextPeriode(p) <= p) break;
    }
    return druck.ende();
}

// Prints for each period one line per voucher type in the range artVon to artBis, followed by the
// sums of receipts and payments.
Ergebnis DruckeBelegauswertung(HWND mainWindow, const kasse::KassenDaten& kasse, PERIODE von, PERIODE bis,
                               LONG artVon, LONG artBis)
{
    Druck druck(mainWindow, kasse, "Belegauswertung", Text(r::sBelegauswertung));
    qvx::RecordPtr rec(CreateRecord(mainWindow, Instance(), 5009));
    for (PERIODE p = von; p <= bis; p = KabuNextPeriode(p)) {
        if (PeriodeGetPeriode(p) > 12) continue;
        std::vector<kasse::BelegartWert> liste;
        GetBelegartenWerte(mainWindow, kasse.nummer, p, artVon, artBis, &liste);
        // Puts the voucher types into number order, whatever order the values were collected in.
        std::sort(liste.begin(), liste.end(),
                  [](const kasse::BelegartWert& a, const kasse::BelegartWert& b) { return a.belegArt < b.belegArt; });
        if (!liste.empty()) {
            const bool erste = !druck.form();
            if (!druck.start(1, false)) return {Ausgang::ohneForm};
            if (erste) {
                FormSetRecord(druck.form(), SETHEADER, 1, rec.get());
                FormSetRecord(druck.form(), SETBLOCK, kBelegart, rec.get());
                FormSetRecord(druck.form(), SETBLOCK, kBelegSumme, rec.get());
            }
            druck.titel(PeriodenText(mainWindow, p));
            FormPrintHeader(druck.form());
            Currency einnahmen, ausgaben;
            for (const kasse::BelegartWert& w : liste) {
                std::string name, konto;
                LONG einnahme = 0;
                // Name, account and side come from the voucher type as it is stored now, not from
                // the cash-book lines.
                GetBelegFields(mainWindow, w.belegArt, nullptr, &konto, &einnahme, nullptr, nullptr, &name);
                ClearRecord(rec.get());
                qvx::SetLongField(rec.get(), r::BelAuswRecPrnBelArt, w.belegArt);
                SetFieldValue(rec.get(), r::BelAuswRecPrnBez, name.c_str());
                SetFieldValue(rec.get(), r::BelAuswRecKonto, ktutils::AccountDisplayNumber(konto).c_str());
                // The amount goes into the column of the voucher type's side, and the sums below
                // are kept by the same side.
                qvx::SetMoneyField(rec.get(), einnahme ? r::BelAuswRecPrnEinnahme : r::BelAuswRecPrnAusagbe, w.betrag);
                qvx::SetMoneyField(rec.get(), r::BelAuswRecPrnStbetrag, w.steuer);
                (einnahme ? einnahmen : ausgaben) += w.betrag;
                FormPrintBlock(druck.form(), kBelegart);
            }
            ClearRecord(rec.get());
            qvx::SetMoneyField(rec.get(), r::BelAuswRecPrnSumEinnahme, einnahmen);
            qvx::SetMoneyField(rec.get(), r::BelAuswRecPrnSumAusgabe, ausgaben);
            FormPrintBlock(druck.form(), kBelegSumme);
        }
        if (KabuNextPeriode(p) <= p) break;
    }
    return druck.ende();
}

// Adds up the same values as the voucher-type evaluation, but over the whole range: one point per
// voucher type, in the order in which the types first appear. Nothing is printed.
std::vector<BelegartPunkt> BelegartPunkte(HWND mainWindow, const kasse::KassenDaten& kasse, PERIODE von, PERIODE bis,
                                          LONG artVon, LONG artBis)
{
    std::vector<BelegartPunkt> punkte;
    for (PERIODE p = von; p <= bis; p = KabuNextPeriode(p)) {
        std::vector<kasse::BelegartWert> liste;
        // Periods above 12 give an empty list and add nothing.
        if (PeriodeGetPeriode(p) <= 12) GetBelegartenWerte(mainWindow, kasse.nummer, p, artVon, artBis, &liste);
        for (const kasse::BelegartWert& w : liste) {
            auto it = std::find_if(punkte.begin(), punkte.end(),
                                   [&](const BelegartPunkt& b) { return b.belegArt == w.belegArt; });
            if (it == punkte.end()) {
                BelegartPunkt neu;
                neu.belegArt = w.belegArt;
                GetBelegFields(mainWindow, w.belegArt, nullptr, nullptr, nullptr, nullptr, nullptr, &neu.name);
                // Inserting may move the elements, so the iterator is taken anew from the call.
                it = punkte.insert(punkte.end(), neu);
            }
            LONG einnahme = 1;
            GetBelegFields(mainWindow, w.belegArt, nullptr, nullptr, &einnahme, nullptr, nullptr, nullptr);
            // Payments count negative: a receipt type with 100 and 50 in two periods ends at 150,
            // a payment type with 80 at -80.
            it->umsatz += einnahme ? w.betrag : -w.betrag;
            it->steuer += w.steuer;
        }
        if (KabuNextPeriode(p) <= p) break;
    }
    return punkte;
}

// Moves the register on to the first period not yet printed and to the page that follows the last
// one. Printing up to 3/2024 with last page 7 gives 4/2024 and page 8. When the next period falls
// into a new year the page becomes 0, so the next cash report starts at page 1. Only the structure
// passed in is changed here.
void BerichtGedruckt(kasse::KassenDaten* kasse, PERIODE bis, int seite)
{
    PERIODE naechste = NachDemBereich(bis);
    LONG seiteNeu = seite + 1;
    // The step after period 12 may stay in the same year with a higher number, which is turned
    // into period 1 of the next year; the branch below handles a step that already changed the
    // year.
    if (PeriodeGetPeriode(naechste) > 12) {
        naechste = MakePeriode(1, PeriodeGetJahr(naechste) + 1);
        seiteNeu = 0;
    } else if (PeriodeGetJahr(naechste) != PeriodeGetJahr(bis)) {
        seiteNeu = 0;
    }
    kasse->gedrBis = naechste;
    kasse->lastPageNr = seiteNeu;
}

// Finds the period from which a year can be printed again: its first, or the one of the opening
// date if the register was opened in that year.
PERIODE ZuruecksetzenAuf(HWND mainWindow, const kasse::KassenDaten& kasse, LONG jahr)
{
    tagKDATE anfang{1, 1, static_cast<WORD>(jahr)};
    if (kasse.eroeffDatum.year == jahr) anfang = kasse.eroeffDatum;
    PERIODE periode = 0;
    KabuDateToPeriode(mainWindow, &anfang, &periode);
    // Resetting must not move the mark forward. If printing has only reached 5/2024 and the year
    // 2025 begins with 1/2025, the result is 1/2024.
    if (kasse.gedrBis != 0 && kasse.gedrBis < periode)
        periode = MakePeriode(PeriodeGetPeriode(periode), PeriodeGetJahr(kasse.gedrBis));
    PERIODE eroeffnung = 0;
    KabuDateToPeriode(mainWindow, &kasse.eroeffDatum, &eroeffnung);
    // Nothing can be printed from before the opening, so the result is at least its period: an
    // opening in 3/2024 turns 1/2024 into 3/2024.
    return periode < eroeffnung ? eroeffnung : periode;
}

// True when each line of the period is marked as posted or taken over and its posting really
// exists in the ledger; the mark alone is not enough. A period without lines counts as posted.
bool PeriodeGebucht(HWND mainWindow, LONG kasse, PERIODE periode)
{
    for (const KassenZeile& z : kasse::ReadZeilen(mainWindow, kasse, periode)) {
        const bool markiert = z.verarb == kasse::kGebucht || z.verarb == kasse::kUebernommen;
        ktfibu::PostingHeaderRead kopf;
        // The ledger is asked last, so only lines with a mark and a posting number cost a look-up.
        // The header read into kopf is not evaluated, only whether it was found.
        if (!markiert || !z.buchNr || !GetBuchung(mainWindow, z.buchNr, z.buchPer, &kopf, nullptr)) return false;
    }
    return true;
}

}  // namespace kassereport
