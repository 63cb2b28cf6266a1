// Posting and recording the executed payments of a run.
#include "ZahlungLib/recording.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/postings/payment_postings.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/purpose_archive.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/payment_classes.h"
#include "ZahlungLib/queries.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtZvk.h"
#include "ids/ZahlungLib.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;

namespace {

Currency umgerechnet(Currency amount, int from, int to)
{
    amount.Convert(from, to);
    return amount;
}

// The steps after the postings, inside the caller's transaction.
class Recorder {
public:
    Recorder(HWND window, ktzvk::CZahlung& run, const Buchungslauf& lauf, const ktzvk::HausbankDaten& bank)
        : window_(window), run_(run), lauf_(lauf), bank_(bank)
    {
    }
    bool zeilenNehmen(std::string* vergeben);
    bool sammelzahlung();
    bool einzelzahlungen();
    bool posten();

private:
    // What the record of a paid item keeps of its line.
    struct Zeile {
        std::string konto, op;
        tagKDATE datum{};
        Currency rest, skontoSatz, skonto, betrag;
        LONG waehrung = 0;
    };
    bool offenWieGelesen(const ktfibu::CZOP& item) const;

    HWND window_;
    ktzvk::CZahlung& run_;
    const Buchungslauf& lauf_;
    const ktzvk::HausbankDaten& bank_;
    std::map<std::string, LONG> opIndex_;  // account -> BZZOPIndex of its payment
    std::vector<Zeile> genommen_;          // the lines taken out of the list
};

// The item's open amount is still the one the run read (an item without
// one read, or a direct posting, has nothing to compare).
bool Recorder::offenWieGelesen(const ktfibu::CZOP& item) const
{
    if (!item.direktKonto.empty() || !item.offen) return true;
    ktfibu::OpoDetails details;
    BOOL ausgleich = FALSE;
    return GetOpoEx(window_, item.konto.c_str(), item.nummer.c_str(), &ausgleich, &details) && !ausgleich &&
           details.waehrungRest == *item.offen;
}

// Before anything is posted, inside the transaction: takes the lines of the
// executed payments out of the proposal list and reads each item's open
// amount again. A line no longer in the list or held by another
// workstation's run (on the server removing it waits for that run to end)
// or an item whose open amount changed since the run read it is named in
// *vergeben.
bool Recorder::zeilenNehmen(std::string* vergeben)
{
    qvx::RecordPtr liste(dbCreateOpenRecord(window_, ktzvk::Instance(), "$DlgDaten", ktutils::kOpenReadWrite));
    if (!liste) return false;
    // In the order of account and item number: two runs taking the same
    // lines at once on the server then wait for each other, never in a
    // circle.
    std::vector<const ktfibu::CZOP*> items;
    for (const auto& zahlung : run_.Zahlungen())
        if (zahlung->status == ktzvk::kStatusAusgefuehrt)
            for (const auto& item : zahlung->Items())
                // A line without account or item number stays in the list.
                if (!item->konto.empty() && !item->nummer.empty()) items.push_back(item.get());
    std::sort(items.begin(), items.end(), [](const ktfibu::CZOP* a, const ktfibu::CZOP* b) {
        return std::tie(a->konto, a->nummer) < std::tie(b->konto, b->nummer);
    });
    tagWUXRECORD* d = liste.get();
    for (const ktfibu::CZOP* item : items) {
        ClearRecord(d);
        SetFieldValue(d, z::tDlgKonto, item->konto.c_str());
        SetFieldValue(d, z::tDlgOpNr, item->nummer.c_str());
        if (!dbFind(d, z::tDlgIndex) || !offenWieGelesen(*item)) {
            *vergeben += item->konto + " " + item->nummer + "\n";
            continue;
        }
        // After the first conflict nothing is posted: the other lines are
        // only looked at, not taken, so that they never hold up the other run.
        if (!vergeben->empty()) continue;
        Zeile zeile{item->konto,
                    item->nummer,
                    qvx::FieldValue<tagKDATE>(d, z::tDlgOpDatum),
                    qvx::MoneyField(d, z::tDlgOpRestBetrag),
                    qvx::MoneyField(d, z::tDlgSkontoSatz),
                    qvx::MoneyField(d, z::tDlgTmpSkontoBetrag),
                    qvx::MoneyField(d, z::tDlgZahlBetrag),
                    qvx::LongField(d, z::tDlgWaehrungNr)};
        if (!dbDeleteCurr(d, z::tDlgIndex)) {
            // Gone, or held by the other workstation's run.
            const int fehler = dbError(window_);
            if (fehler != DBERR_NOTFOUND && fehler != DBERR_LOCKED) return false;
            *vergeben += item->konto + " " + item->nummer + "\n";
            continue;
        }
        genommen_.push_back(std::move(zeile));
    }
    return true;
}

bool Recorder::sammelzahlung()
{
    qvx::RecordPtr r(dbCreateOpenRecord(window_, Instance(), "$BSmlZlg", ktutils::kOpenReadWrite));
    if (!r) return false;
    ClearRecord(r.get());
    qvx::SetLongField(r.get(), l::BSZAnzahl, run_.GetAnzZahlungen());
    SetFieldValue(r.get(), l::BSZDatum, &run_.AusfuehrungsDatum());
    qvx::SetMoneyField(r.get(), l::BSZSumme, run_.Summe());
    qvx::SetLongField(r.get(), l::BSZWaehrungNr, bank_.waehrung);
    const int art = run_.GetZKlasse();
    const std::string konto = art == kKlasseScheck      ? bank_.scheckKreditor
                              : art == kKlasseEinziehen ? bank_.geldtransitKonto
                                                        : bank_.fibuKonto;
    SetFieldValue(r.get(), l::BSZBUCHKONTO, konto.c_str());
    if (!dbStore(r.get(), l::BSZITranNr)) return false;
    run_.SetTranNr(qvx::LongField(r.get(), l::BSZITranNr));
    return true;
}

bool Recorder::einzelzahlungen()
{
    qvx::RecordPtr r(dbCreateOpenRecord(window_, Instance(), "$BZahl", ktutils::kOpenReadWrite));
    if (!r) {
        LogMsg(-1, "FEHLER: Konnte IDREC_BZAHLUNGBANK nicht öffnen!");
        return false;
    }
    const bool lastschrift = run_.GetZKlasse() == kKlasseEinziehen;
    for (const auto& zahlung : run_.Zahlungen()) {
        if (zahlung->GetBuchNr(1) == 0 || zahlung->status <= 0) continue;
        tagWUXRECORD* b = r.get();
        ClearRecord(b);
        qvx::SetLongField(b, l::BZZZahlMedium, run_.GetZArtNummer());
        SetFieldValue(b, l::BZZZArtTitel, run_.GetRunName().c_str());
        qvx::SetLongField(b, l::BZZHausBank, lauf_.hausbank);
        SetFieldValue(b, l::BZZHausbankName, lauf_.hausbankName.c_str());
        const int beleg = zahlung->posten.empty() ? zahlung->waehrung : zahlung->posten.front().belegWaehrung;
        Currency betrag = *zahlung->GetBetrag();
        Currency belegBetrag = umgerechnet(betrag, zahlung->waehrung, beleg);
        Currency kontoBetrag = umgerechnet(betrag, zahlung->waehrung, static_cast<int>(bank_.waehrung));
        if (!lastschrift) betrag = -betrag, belegBetrag = -belegBetrag, kontoBetrag = -kontoBetrag;
        qvx::SetLongField(b, l::BZZZArt, lastschrift ? 1 : 2);
        qvx::SetMoneyField(b, l::BZZBETRAG, betrag);
        qvx::SetMoneyField(b, l::BZZBelegBetrag, belegBetrag);
        qvx::SetMoneyField(b, l::BZZKontoBetrag, kontoBetrag);
        qvx::SetLongField(b, l::BZZWaehrungNr, zahlung->waehrung);
        qvx::SetLongField(b, l::BZZBelegWaehrung, beleg);
        qvx::SetLongField(b, l::BZZTAN, zahlung->tan);
        SetFieldValue(b, l::BZZPersKto, zahlung->personKonto.c_str());
        SetFieldValue(b, l::BZZEmpfKonto, zahlung->bankKonto.c_str());
        SetFieldValue(b, l::BZZEmpfBlz, zahlung->bankleitzahl.c_str());
        const std::string bank = zahlung->bankName.empty() && !run_.GetRunName().empty()
                                     ? Text(l::sZahlungPer) + run_.GetRunName()
                                     : zahlung->bankName;
        SetFieldValue(b, l::BZZEmpfBank, bank.c_str());
        // A memo's value is a pointer to its text.
        const char* vz = zahlung->verwendungszweck.c_str();
        SetFieldValue(b, l::BZZVZ, &vz);
        SetFieldValue(b, l::BZZDatum, &zahlung->ausfuehrung);
        qvx::SetLongField(b, l::BZZITranNr, zahlung->tran);
        if (!dbStore(b, l::BZZOPIndex)) return false;
        opIndex_[zahlung->personKonto] = qvx::LongField(b, l::BZZOPIndex);
    }
    return true;
}

// The record of every paid item, from its line taken out of the list.
bool Recorder::posten()
{
    qvx::RecordPtr bop(dbCreateOpenRecord(window_, Instance(), "$BOPZahl", ktutils::kOpenReadWrite));
    if (!bop) return false;
    for (const Zeile& zeile : genommen_) {
        const ktfibu::CZOP* item = run_.FindOP(zeile.konto, zeile.op);
        // Every item of an executed payment is posted, or nothing is.
        if (!item || !item->gebucht) return false;
        tagWUXRECORD* b = bop.get();
        ClearRecord(b);
        SetFieldValue(b, l::BZKonto, zeile.konto.c_str());
        SetFieldValue(b, l::BZOpNr, zeile.op.c_str());
        SetFieldValue(b, l::BZOpRefNr, item->refNr.c_str());
        SetFieldValue(b, l::BZOpDatum, &zeile.datum);
        qvx::SetMoneyField(b, l::BZRestBetrag, zeile.rest);
        qvx::SetMoneyField(b, l::BZSkontoSatz, zeile.skontoSatz);
        qvx::SetMoneyField(b, l::BZSkontoBetrag, zeile.skonto);
        qvx::SetMoneyField(b, l::BZBetrag, zeile.betrag);
        qvx::SetLongField(b, l::BZBelegwaehrung, zeile.waehrung);
        qvx::SetLongField(b, l::BZOPIndex, opIndex_[zeile.konto]);
        if (!dbStore(b, l::BZIndex)) return false;
    }
    return true;
}

// The payment postings of every executed single payment; false at the
// first one the ledger refuses (its error shown and in the protocol).
bool buchen(HWND window, ktzvk::CZahlung& run, const Buchungslauf& lauf, const ktzvk::HausbankDaten& bank,
            std::string* protocol)
{
    std::string interim;
    ktzvk::ZvkGetKonten(window, &interim);
    ktfibu::CZVKZahlBuchung buchung;
    buchung.SetHausbank(static_cast<int>(lauf.hausbank));
    tagKDATE heute{};
    GetCurDate(&heute);
    if (!buchung.Init(window, interim.c_str(), bank.fibuKonto.c_str(), bank.geldtransitKonto.c_str(),
                      bank.scheckKreditor.c_str(), heute, lauf.periode, run.GetZKlasse(), ListenTyp(lauf.listKind),
                      std::string(qvx::utf8Left(run.GetRunName(), 2)).c_str(), protocol))
        return false;
    for (const auto& zahlung : run.Zahlungen()) {
        if (zahlung->status != ktzvk::kStatusAusgefuehrt) continue;
        if (buchung.BuchIt(zahlung.get())) continue;
        const std::string fehler = buchung.GetBuchError();
        Message(window, ktutils::kWarningBox, fehler);
        *protocol += Formatted(l::sBuchungAbgelehnt, fehler.c_str());
        zahlung->status = -16;
        return false;
    }
    return buchung.Ende() != 0;
}

class BuchenDialog : public CDlg {
public:
    explicit BuchenDialog(const std::string& protocol) : protocol_(protocol) {}
    int OnInitDialog() override
    {
        SetItemValue(l::ProtoMemo, QVT_TEXT, protocol_.c_str());
        return 0;
    }

private:
    const std::string& protocol_;
};

}  // namespace

int SollJetztGebuchtWerden(HWND window, const std::string& protocol)
{
    BuchenDialog dialog(protocol);
    if (!dialog.Open(window, Instance(), "Buchen")) return 0;
    return dialog.Run() == IDOK ? 1 : 0;
}

int LaufBuchen(HWND window, ktzvk::CZahlung& run, const Buchungslauf& lauf, std::string* protocol)
{
    if (!SollJetztGebuchtWerden(window, *protocol)) {
        *protocol += Text(l::sNichtGebucht);
        return 0;
    }
    ktzvk::HausbankDaten bank;
    ktzvk::HausbankLesen(window, lauf.hausbank, &bank);
    int executed = 0, notExecuted = 0, itemsExecuted = 0, itemsNotExecuted = 0;
    run.CheckAusfuehrung(&executed, &notExecuted, &itemsExecuted, &itemsNotExecuted);
    if (!dbBeginTrans(window)) {
        // Another workstation kept the company busy longer than the wait.
        const std::string text = Formatted(l::sNichtBegonnen, dbErrorMessage(window).c_str());
        Message(window, ktutils::kWarningBox, text);
        *protocol += text;
        return 0;
    }
    Recorder recorder(window, run, lauf, bank);
    std::string vergeben;
    if (!recorder.zeilenNehmen(&vergeben) || !vergeben.empty()) {
        dbAbortTrans(window);
        if (!vergeben.empty()) {
            const std::string text = Formatted(l::sPostenVergeben, vergeben.c_str());
            Message(window, ktutils::kWarningBox, text);
            *protocol += text;
        }
        *protocol += Text(l::sNichtGebucht);
        return 0;
    }
    const bool done = buchen(window, run, lauf, bank, protocol) &&
                      (itemsExecuted == 0 ||
                       (recorder.sammelzahlung() && recorder.einzelzahlungen() && recorder.posten()));
    if (!done) {
        dbAbortTrans(window);
        *protocol += Text(l::sNichtGebucht);
        return 0;
    }
    // The purpose texts of the accounts paid leave with their lines: a run
    // cut short after its commit keeps none for a later payment.
    ktzvk::CVZArchiv archiv;
    if (archiv.Init(window)) {
        archiv.UpdateVZs();
        archiv.Close();
    }
    if (!dbEndTrans(window)) {
        *protocol += Text(l::sNichtGebucht);
        return 0;
    }
    return 1;
}

}  // namespace zahlung
