// Posting and recording the executed payments of a run.
#include "ZahlungLib/recording.h"

#include <map>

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
    bool sammelzahlung();
    bool einzelzahlungen();
    bool posten();

private:
    HWND window_;
    ktzvk::CZahlung& run_;
    const Buchungslauf& lauf_;
    const ktzvk::HausbankDaten& bank_;
    std::map<std::string, LONG> opIndex_;  // account -> BZZOPIndex of its payment
};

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

bool Recorder::posten()
{
    qvx::RecordPtr bop(dbCreateOpenRecord(window_, Instance(), "$BOPZahl", ktutils::kOpenReadWrite));
    qvx::RecordPtr zeilen(CreateRecord(window_, ktzvk::Instance(), "$DlgDaten"));
    qvx::RecordPtr liste(dbCreateOpenRecord(window_, ktzvk::Instance(), "$DlgDaten", ktutils::kOpenReadWrite));
    if (!bop || !zeilen || !liste ||
        !dbOpenQuerySQL(zeilen.get(), ktutils::kOpenRead, sql::kAusfuehrungsZeilen,
                        {lauf_.listKind ? 1 : 0, run_.GetZKlasse()}))
        return false;
    for (bool row = dbStepFirst(zeilen.get()); row; row = dbStepNext(zeilen.get())) {
        tagWUXRECORD* d = zeilen.get();
        const std::string konto = qvx::TextField(d, z::tDlgKonto), op = qvx::TextField(d, z::tDlgOpNr);
        if (konto.empty() || op.empty()) continue;
        const ktfibu::CZOP* item = run_.FindOP(konto, op);
        if (!item || !item->gebucht) continue;
        tagWUXRECORD* b = bop.get();
        ClearRecord(b);
        SetFieldValue(b, l::BZKonto, konto.c_str());
        SetFieldValue(b, l::BZOpNr, op.c_str());
        SetFieldValue(b, l::BZOpRefNr, item->refNr.c_str());
        const auto datum = qvx::FieldValue<tagKDATE>(d, z::tDlgOpDatum);
        SetFieldValue(b, l::BZOpDatum, &datum);
        qvx::SetMoneyField(b, l::BZRestBetrag, qvx::MoneyField(d, z::tDlgOpRestBetrag));
        qvx::SetMoneyField(b, l::BZSkontoSatz, qvx::MoneyField(d, z::tDlgSkontoSatz));
        qvx::SetMoneyField(b, l::BZSkontoBetrag, qvx::MoneyField(d, z::tDlgTmpSkontoBetrag));
        qvx::SetMoneyField(b, l::BZBetrag, qvx::MoneyField(d, z::tDlgZahlBetrag));
        qvx::SetLongField(b, l::BZBelegwaehrung, qvx::LongField(d, z::tDlgWaehrungNr));
        qvx::SetLongField(b, l::BZOPIndex, opIndex_[konto]);
        if (!dbStore(b, l::BZIndex)) return false;
        ClearRecord(liste.get());
        SetFieldValue(liste.get(), z::tDlgKonto, konto.c_str());
        SetFieldValue(liste.get(), z::tDlgOpNr, op.c_str());
        if (!dbFind(liste.get(), z::tDlgIndex) || !dbDeleteCurr(liste.get(), z::tDlgIndex)) return false;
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
    if (!dbBeginTrans(window)) return 0;
    Recorder recorder(window, run, lauf, bank);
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
