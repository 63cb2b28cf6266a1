// The collective order and the protocol print.
#include "ZahlungLib/collective_order.h"

#include <sstream>

#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/currency_text.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_run.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/queries.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "forms/qvxform.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungLib.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;

namespace {

constexpr char kFormLibrary[] = "ZahlungLib";
// Section numbers, one row for each form. A block is printed with the number it was bound to. The
// list has separate lines for debits (3) and payments (4); ZReport uses one of them per print.
constexpr int kKopf = 1, kEmpfaenger = 2, kPosten = 3, kVZweck = 4, kPosSumme = 5, kFuss = 6;
constexpr int kProtoKopf = 1, kProtoZeile = 2, kProtoFuss = 3;
constexpr int kListeKopf = 1, kListeLastschrift = 3, kListeZahlung = 4, kListeFuss = 5;
constexpr int kSysZahlungsart = 8;
constexpr int kSysFirma = 5;

// True for 41 and for 411 to 413; 414, for example, gives false. The result chooses the label in
// front of the bank code in PrintBSammler.
bool schweiz(LONG land) { return land == 41 || land == 411 || land == 412 || land == 413; }

void setText(tagWUXRECORD* r, WORD field, const std::string& text) { SetFieldValue(r, field, text.c_str()); }

// The form job of a print: opened with its title, closed and freed at the end.
class FormJob {
public:
    FormJob(HWND window, const std::string& title, const char* form)
    {
        job_ = FormInit(window, title.c_str());
        // A form that cannot be opened is released here and job_ goes back to null, so get() shows
        // both kinds of failure and the destructor does not free the handle twice.
        if (job_ && !FormOpen(job_, kFormLibrary, form, ktutils::kFormOptions)) {
            FormExit(job_);
            job_ = nullptr;
        }
    }
    ~FormJob()
    {
        if (job_) FormExit(job_);
    }
    // A copy would hold the same handle and pass it to FormExit a second time.
    FormJob(const FormJob&) = delete;
    FormJob& operator=(const FormJob&) = delete;
    HFORM get() const { return job_; }
    // Binds the header and footer records to the first and every page.
    void bindFrame(int header, tagWUXRECORD* head, int footer, tagWUXRECORD* foot)
    {
        // Callers bind first and fill the records afterwards. They declare the records before the
        // job, so that the job is released while the records still exist.
        FormSetRecord(job_, SETFIRSTHEADER, header, head);
        FormSetRecord(job_, SETHEADER, header, head);
        FormSetRecord(job_, SETFOOTER, footer, foot);
        FormSetRecord(job_, SETLASTFOOTER, footer, foot);
    }
    bool print()
    {
        FormClose(job_);
        return FormPrint(job_) != 0;
    }

private:
    HFORM job_ = nullptr;
};

}  // namespace

// Binds the records once, then refills them and prints block by block, so the order of the
// FormPrintBlock calls sets the order on paper. Sums are kept in the house bank's currency, as
// items may come in different ones.
int PrintBSammler(HWND window, ktzvk::CZahlung* run)
{
    if (!run) return 0;
    const LONG land = KtGetLand(window);
    qvx::RecordPtr kopf(CreateRecord(window, Instance(), 5007)), empf(CreateRecord(window, Instance(), 5008)),
        posten(CreateRecord(window, Instance(), 5009)), vz(CreateRecord(window, Instance(), 5010)),
        summe(CreateRecord(window, Instance(), 5011)), possumme(CreateRecord(window, Instance(), 5012));
    if (!kopf || !empf || !posten || !vz || !summe || !possumme) return 0;
    FormJob job(window, Text(l::sBankensammler), "Bankensammler");
    if (!job.get()) return 0;
    job.bindFrame(kKopf, kopf.get(), kFuss, summe.get());
    FormSetRecord(job.get(), SETBLOCK, kEmpfaenger, empf.get());
    FormSetRecord(job.get(), SETBLOCK, kPosten, posten.get());
    FormSetRecord(job.get(), SETBLOCK, kVZweck, vz.get());
    FormSetRecord(job.get(), SETBLOCK, kPosSumme, possumme.get());
    FormSetSysFieldStr(job.get(), kSysZahlungsart, run->GetRunName().c_str());

    ktzvk::HausbankDaten bank;
    ktzvk::HausbankLesen(window, run->Hausbank(), &bank);
    const int hbWaehrung = static_cast<int>(bank.waehrung);
    setText(kopf.get(), l::bsHausbank, bank.kurzbez);
    setText(kopf.get(), l::bsFibuKto, bank.fibuKonto);
    setText(kopf.get(), l::bsGeldtransitKto, bank.geldtransitKonto);
    setText(kopf.get(), l::bsScheckKreditor, bank.scheckKreditor);
    setText(kopf.get(), l::bsAuftraggeber, bank.bankBezeichnung);
    setText(kopf.get(), l::bsZArt, run->GetRunName());
    setText(kopf.get(), l::bsEinAus, Text(run->GetZKlasse() == ktzvk::kKlasseLastschrift ? l::sLastschrift
                                                                                           : l::sUeberweisung));
    FormPrintHeader(job.get());

    // Totals over the whole run. nummer also counts on across payments, so the items of the second
    // payment continue the numbering of the first.
    Currency summeSkonto, summeZahlung;
    LONG nummer = 0;
    for (const auto& zahlung : run->Zahlungen()) {
        if (zahlung->status != ktzvk::kStatusAusgefuehrt) continue;
        ClearRecord(empf.get());
        setText(empf.get(), l::bsKonto, zahlung->personKonto);
        setText(empf.get(), l::bsEmpfang, zahlung->name1);
        const std::string bankText = Text(l::sKto) + zahlung->bankKonto +
                                     Text(schweiz(land) ? l::sClNr : l::sBlz) + zahlung->bankleitzahl + ", " +
                                     zahlung->bankName;
        // The length includes the labels and the comma, which are there even without bank details.
        // A text of 12 characters is therefore left blank, one of 13 is printed.
        setText(empf.get(), l::bsEmpfBank, bankText.size() < 13 ? std::string() : bankText);
        setText(empf.get(), l::bsScheckNr, zahlung->scheckNr);
        FormPrintBlock(job.get(), kEmpfaenger);

        // Starts at zero for each payment. With items of 100 and 50 the bsSumme column shows 100
        // and then 150, and bsPosSumme shows 150.
        Currency summeZahl;
        for (std::size_t i = 0; i < zahlung->Items().size(); ++i) {
            const ktfibu::CZOP& op = *zahlung->Items()[i];
            // Items and posten belong together by index. Where posten is shorter, p is null and
            // the item's own amounts are printed with the payment's currency.
            const ktzvk::ZvkPosten* p = i < zahlung->posten.size() ? &zahlung->posten[i] : nullptr;
            const int beleg = p ? p->belegWaehrung : zahlung->waehrung;
            // Copies, because Convert changes them in place and op.brutto is still printed below
            // in op.waehrung.
            Currency zahl = op.brutto;
            Currency skonto = op.skonto;
            zahl.Convert(op.waehrung, hbWaehrung);
            skonto.Convert(op.waehrung, hbWaehrung);
            summeZahl += zahl;
            summeSkonto += skonto;
            // Without clearing, the date of the previous item would stay when this one has no
            // entry in posten, because bsOpDatum is set only with one.
            ClearRecord(posten.get());
            qvx::SetLongField(posten.get(), l::bsNummer, ++nummer);
            setText(posten.get(), l::bsOpNr, op.direktKonto.empty() ? op.nummer : op.direktKonto);
            setText(posten.get(), l::bsOpRefNr, op.refNr);
            if (p) SetFieldValue(posten.get(), l::bsOpDatum, &p->rgDatum);
            setText(posten.get(), l::bsOpBetrag, ktzvk::CurrencyToStr(p ? p->belegBrutto : op.brutto, beleg));
            setText(posten.get(), l::bsSkontoBetragOP, ktzvk::CurrencyToStr(p ? p->skontoBeleg : op.skonto, beleg));
            setText(posten.get(), l::bsSkontoBetrag, ktzvk::CurrencyToStr(skonto, hbWaehrung));
            setText(posten.get(), l::bsZahlBetragOP, ktzvk::CurrencyToStr(op.brutto, op.waehrung));
            setText(posten.get(), l::bsZahlBetrag, ktzvk::CurrencyToStr(zahl, hbWaehrung));
            setText(posten.get(), l::bsSumme, ktzvk::CurrencyToStr(summeZahl, hbWaehrung));
            FormPrintBlock(job.get(), kPosten);
        }
        summeZahlung += summeZahl;
        setText(vz.get(), l::bsVZweck, zahlung->verwendungszweck);
        FormPrintBlock(job.get(), kVZweck);
        setText(possumme.get(), l::bsPosSumme, ktzvk::CurrencyToStr(summeZahl, hbWaehrung));
        setText(possumme.get(), l::bsPosSummeOP, ktzvk::CurrencyToStr(*zahlung->GetBetrag(), zahlung->waehrung));
        FormPrintBlock(job.get(), kPosSumme);
        // This record is bound as the footer of every page, so it is kept up to date after each
        // payment for a page that ends before the run does.
        setText(summe.get(), l::bsSummeSkonto, ktzvk::CurrencyToStr(summeSkonto, hbWaehrung));
        setText(summe.get(), l::bsSummeZahlBetrag, ktzvk::CurrencyToStr(summeZahlung, hbWaehrung));
    }
    // Set once more for a run without an executed payment: the loop then never fills the footer,
    // which still needs its zero totals.
    setText(summe.get(), l::bsSummeSkonto, ktzvk::CurrencyToStr(summeSkonto, hbWaehrung));
    setText(summe.get(), l::bsSummeZahlBetrag, ktzvk::CurrencyToStr(summeZahlung, hbWaehrung));
    FormPrintFooter(job.get());
    return job.print() ? 1 : 0;
}

// One record serves header, lines and footer. The bank fields are filled once and stay, while
// pkZeile is overwritten before each line is printed.
int ProtokollDrucken(HWND window, LONG houseBank, const std::string& protocol)
{
    qvx::RecordPtr kopf(CreateRecord(window, Instance(), 5016));
    if (!kopf) return 0;
    FormJob job(window, Text(l::sZvkProtokoll), "ZVK-Protokoll");
    if (!job.get()) return 2;
    job.bindFrame(kProtoKopf, kopf.get(), kProtoFuss, kopf.get());
    FormSetRecord(job.get(), SETBLOCK, kProtoZeile, kopf.get());
    std::string kurz, blz, konto, name;
    ktzvk::HausbankGetData(window, houseBank, &kurz, &blz, &konto, &name, nullptr);
    setText(kopf.get(), l::pkHausbank, kurz);
    setText(kopf.get(), l::pkBLZ, blz);
    setText(kopf.get(), l::pkKonto, konto);
    setText(kopf.get(), l::pkBankName, name);
    tagWUXRECORD* konst = nullptr;
    if (KtGetFKonst(window, &konst, FALSE) && konst)
        FormSetSysFieldStr(job.get(), kSysFirma, qvx::TextField(konst, ids::KtrWin::FKonstKurzbez).c_str());
    FormPrintHeader(job.get());
    std::istringstream lines(protocol);
    for (std::string line; std::getline(lines, line);) {
        // std::getline cuts at the line feed, so CR LF endings leave the carriage return on the
        // line. An empty line still prints a block; an empty protocol gives header and footer
        // alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        setText(kopf.get(), l::pkZeile, line);
        FormPrintBlock(job.get(), kProtoZeile);
    }
    if (!FormPrintFooter(job.get())) return 0;
    return job.print() ? 1 : 0;
}

namespace {

// The start date of the list, preset to 1 January of this year; false when
// cancelled.
bool startDatum(HWND window, const std::string& title, tagKDATE* date)
{
    qvx::RecordPtr r(CreateRecord(window, Instance(), 5023));
    CDlg dialog;
    if (!r || !dialog.Open(window, Instance(), "ZReport")) return false;
    DlgSetCaption(dialog.GetSafeHwnd(), title.c_str());
    // Only the year of today's date is kept: 17 May becomes 1 January of the same year. A
    // cancelled dialog leaves this preset in *date, so callers must check the result first.
    GetCurDate(date);
    *date = {1, 1, date->year};
    SetFieldValue(r.get(), l::ZREPDatum, date);
    dialog.SetRecord(r.get());
    if (dialog.Run() != IDOK) return false;
    dialog.GetRecord(r.get());
    *date = qvx::FieldValue<tagKDATE>(r.get(), l::ZREPDatum);
    return true;
}

}  // namespace

// Kind 1 gives the debits, any other value the payments. The date and the first row come before
// the form is opened, so cancelling or an empty result starts no print job.
int ZReport(HWND window, int kind)
{
    const bool debits = kind == 1;
    const std::string title = Text(debits ? l::sListeLastschriften : l::sListeZahlungen);
    tagKDATE from{};
    if (!startDatum(window, title, &from)) return 0;
    qvx::RecordPtr rows(CreateRecord(window, Instance(), "$BZahl"));
    qvx::RecordPtr zeile(CreateRecord(window, Instance(), 5019));
    qvx::RecordPtr summen(CreateRecord(window, Instance(), 5022));
    // dbStepFirst also moves to the first row, which the do-while loop below reads before it steps
    // on.
    if (!rows || !zeile || !summen ||
        !dbOpenQuerySQL(rows.get(), ktutils::kOpenRead, sql::kBankauftraege, {debits ? 1 : 2, from}) ||
        !dbStepFirst(rows.get())) {
        Message(window, ktutils::kInfoBox, Text(l::sKeineBankauftraege));
        return 0;
    }
    FormJob job(window, title, "Liste der Zahlungen");
    if (!job.get()) return 0;
    job.bindFrame(kListeKopf, zeile.get(), kListeFuss, summen.get());
    FormSetRecord(job.get(), SETBLOCK, debits ? kListeLastschrift : kListeZahlung, zeile.get());
    FormSetSysFieldStr(job.get(), kSysZahlungsart, title.c_str());
    FormPrintHeader(job.get());
    // lokal adds up the rows in currency 0, fremd the others. A payment stored as -100 in currency
    // 0 is first turned into 100 and then raises lokal by 100.
    Currency lokal, fremd;
    int printed = 0;
    do {
        const tagWUXRECORD* b = rows.get();
        Currency betrag = qvx::MoneyField(b, l::BZZBETRAG);
        int waehrung = qvx::LongField(b, l::BZZWaehrungNr);
        // A document amount other than zero replaces the amount together with its currency: 100 in
        // currency 0 with a document amount of 120 in currency 1 counts as 120 in currency 1.
        if (qvx::MoneyField(b, l::BZZBelegBetrag).Value() != 0) {
            betrag = qvx::MoneyField(b, l::BZZBelegBetrag);
            waehrung = qvx::LongField(b, l::BZZBelegWaehrung);
        }
        // Payments are recorded as money going out.
        if (!debits) betrag = -betrag;
        (waehrung == 0 ? lokal : fremd) = (waehrung == 0 ? lokal : fremd) + betrag;
        setText(zeile.get(), l::FZLKonto, qvx::TextField(b, l::BZZPersKto));
        const auto datum = qvx::FieldValue<tagKDATE>(b, l::BZZDatum);
        SetFieldValue(zeile.get(), l::FZLDatum, &datum);
        setText(zeile.get(), l::FZLEmpfaenger, qvx::TextField(b, l::BZZEmpfBank));
        setText(zeile.get(), l::FZLBetrag, ktzvk::CurrencyToStr(betrag, waehrung));
        FormPrintBlock(job.get(), debits ? kListeLastschrift : kListeZahlung);
        ++printed;
    } while (dbStepNext(rows.get()));
    setText(summen.get(), l::FZLSummeLokal, ktzvk::CurrencyToStr(lokal, 0));
    // The local total is printed even at zero; this one is left blank then.
    setText(summen.get(), l::FZLSummeEUR, fremd.Value() ? ktzvk::CurrencyToStr(fremd, 1) : std::string());
    if (!FormPrintFooter(job.get())) return 0;
    return job.print() ? 1 : 0;
}

}  // namespace zahlung
