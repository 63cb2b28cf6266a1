// The payment run: grouping, house-bank check, ready-to-pay decision,
// purpose texts and the execution loop.
#include "KtZvk/payment_run.h"

#include <cctype>

#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/bank_details.h"
#include "KtMain2/payment_types.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/currency_text.h"
#include "KtZvk/macros.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_types.h"
#include "KtZvk/purpose_archive.h"
#include "KtZvk/queries.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;
namespace k = ids::KtrWin;

// Writes the status to the payment and to its posten entries together. CheckAusfuehrung calls it
// with the payment's own status to bring the entries back in line.
void ZvkEinzelZahlung::SetStatus(int value)
{
    status = value;
    for (auto& p : posten) p.status = value;
}

// The ledger's part is emptied by the base class first, then the run's own fields go back to the
// values of a new payment.
void ZvkEinzelZahlung::CleanEinzelZahlung()
{
    ktfibu::CEinzelZahlung::CleanEinzelZahlung();
    status = kStatusNeu;
    tran = tan = 0;
    for (std::string* text : {&name1, &name2, &strasse, &plz, &ort, &bankKonto, &bankleitzahl, &bankName,
                              &verwendungszweck, &kundenNr})
        text->clear();
    ausfuehrung = tagKDATE{1, 1, 1990};
    // Goes together with the ledger's items: posten[i] describes Items()[i], so one list must not
    // be emptied or extended without the other.
    posten.clear();
    dateiPosition = 0;
}

// Searches in item order and returns the first match. The payment keeps ownership of the item, so
// the pointer is for reading only.
const ktfibu::CZOP* ZvkEinzelZahlung::FindOP(const std::string& number) const
{
    for (const auto& item : Items())
        if (item->nummer == number) return item.get();
    return nullptr;
}

// Decides whether MakeReadyToPay refuses the payment. With direction 2 and a G/L item, a total of
// -250.00 becomes 250.00 and can be paid, while +250.00 becomes -250.00 and is refused. Without
// G/L items, or with direction 1, the total is taken as it stands.
Currency ZahlBetrag(const ZvkEinzelZahlung& zahlung)
{
    Currency amount = *zahlung.GetBetrag();
    if (zahlung.richtung == 2 && zahlung.CountDirect() > 0) amount = -amount;
    return amount;
}

Currency GetKomplementaerBetrag(const ZvkEinzelZahlung& zahlung)
{
    // Currency 0 converts from 0 to 1. Currency 1 or another number, say 5, gives from = 1 and
    // converts to 0.
    const int from = zahlung.waehrung == 0 ? 0 : 1;
    Currency amount = *zahlung.GetBetrag();
    amount.Convert(from, 1 - from);
    if (zahlung.richtung == 2 && zahlung.CountDirect() > 0) amount = -amount;
    return amount;
}

namespace {

// True for accounts that start with A or M in either case; AddOP and AddShortOP subtract their
// amounts from the run total. An empty account counts as not lowering.
bool lowersTotal(const std::string& account)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative char
    // values such as umlauts.
    const char c = account.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(account[0])));
    return c == 'A' || c == 'M';
}

}  // namespace

int CZahlung::Init(HWND window, LONG houseBank, int previewOnly)
{
    window_ = window;
    hausbank_ = houseBank;
    vorschau_ = previewOnly;
    // Must be set before CheckHausbank runs, which answers 0 while the flag is off.
    initialisiert_ = true;
    GetCurDate(&ausfuehrung_);
    // AddOP, AddShortOP and CheckAusfuehrung convert into this currency for the run total, so it
    // has to be known before items are added.
    ktfibu::HausbankGetWaehrung(window, houseBank, &hbWaehrung_);
    zahlWaehrungFilter_ = -1;
    return CheckHausbank();
}

// Loads the house bank, then the company data, then tests the payment type. Members are filled as
// it goes, so after a late 0 the bank fields already hold the new values; only the return value
// tells whether the run may go on.
int CZahlung::CheckHausbank()
{
    if (!initialisiert_) {
        LogMsg(-1, "CZahlung wurde noch nicht initialisiert (%s)!", runName_.c_str());
        return 0;
    }
    HausbankDaten bank;
    if (!HausbankLesen(window_, hausbank_, &bank)) {
        LogBuch(Formatted(z::sHausbankFehlt, static_cast<int>(hausbank_)));
        return 0;
    }
    hbBankKonto = bank.bankKonto;
    hbBankName = bank.bankBezeichnung;
    hbBankleitzahl = bank.bankleitzahl;
    hbEdifact = bank.edifactKennung;
    char iso[ktutils::kWaehrungCodeSize] = {};
    KtGetISOWaehrungCode(static_cast<int>(bank.waehrung), iso);
    hbWaehrungIso = iso;

    tagWUXRECORD* konst = nullptr;
    if (!KtGetFKonst(window_, &konst, FALSE) || !konst) {
        LogBuch(Text(z::sFKonstFehlt));
        return 0;
    }
    firma1 = qvx::TextField(konst, k::FKonstName1);
    firma2 = qvx::TextField(konst, k::FKonstName2);
    firmaStrasse = qvx::TextField(konst, k::FKonstStrasse);
    firmaLandPlz = qvx::TextField(konst, k::FKonstLandPlz);
    firmaOrt = qvx::TextField(konst, k::FKonstOrt);

    // A house bank with no agreed types (0) gets the presets of the country. The mask has bit
    // (type - 1) per type, so type 3 is tested as value 4. GetZArtNummer is virtual, so the run
    // class decides which type is asked for.
    const DWORD agreed = bank.zahlungsarten ? bank.zahlungsarten : ktmain2::PresetZArten(KtGetLand(window_));
    if (!ktmain2::HatZArt(agreed, GetZArtNummer())) {
        LogBuch(Formatted(z::sZArtNichtVereinbart, runName_.c_str(), static_cast<int>(hausbank_)));
        return 0;
    }
    return 1;
}

// Works in three steps: address and own templates from the person row, a name check, then the bank
// connection if the run class asks for one. AddOP must have set personKonto and memo before the
// call.
bool CZahlung::LadeEmpfDaten(ZvkEinzelZahlung& zahlung)
{
    // Stands when the query finds no row; a row replaces it with its column 0.
    zahlung.kundenNr = zahlung.personKonto;
    LONG activeBank = 0;
    std::optional<ktmain2::ActiveConnection> active;
    // Only what a payment needs of the long person row, with the row of its
    // active bank connection.
    dbEachRowSQL(window_, sql::kEmpfaenger, {zahlung.personKonto}, [&](const qvx::DbRow& row) {
        // The columns are read by position, so their order here has to follow the select list of
        // sql::kEmpfaenger.
        zahlung.kundenNr = row.text(0);
        zahlung.name1 = row.text(1);
        zahlung.name2 = row.text(2);
        zahlung.strasse = row.text(3);
        zahlung.plz = row.text(4);
        zahlung.ort = row.text(5);
        activeBank = static_cast<LONG>(row.integer(6));
        eigeneVZ_[zahlung.personKonto] = {row.integer(7) != 0, std::string(row.text(8)), std::string(row.text(9))};
        // The connection columns count only when the joined row carries the number of the active
        // connection. Otherwise active stays empty and PaymentBankConnection is called with a null
        // pointer for it.
        if (activeBank > 0 && row.integer(10) == activeBank)
            active = ktmain2::ActiveConnection{
                std::string(row.text(11)),
                {std::string(row.text(12)), std::string(row.text(13)), std::string(row.text(14))}};
        return false;
    });
    // The recipient name given to AddOP arrives in memo and helps out when the person row has no
    // name. If both are empty the payment is not created.
    if (zahlung.name1.empty()) zahlung.name1 = zahlung.memo;
    if (zahlung.name1.empty()) {
        LogBuch(Formatted(z::sKeinEmpfaenger, zahlung.personKonto.c_str()));
        return false;
    }
    const int bankMode = NeedBankData();
    if (bankMode <= 0) return true;
    // The connection entered in the person dialog.
    ktmain2::BankDetails bank;
    // Opened at the first recipient that needs bank data and kept for the following ones.
    if (!bankVb_) bankVb_.reset(ktmain2::OpenBankConnections(window_));
    switch (ktmain2::PaymentBankConnection(bankVb_.get(), zahlung.personKonto, activeBank, active ? &*active : nullptr,
                                           &bank)) {
    case ktmain2::PaymentConnection::Foreign:
        LogBuch(Formatted(z::sBankverbindungFremd, zahlung.personKonto.c_str()));
        return false;
    case ktmain2::PaymentConnection::None:
        LogBuch(Formatted(z::sKeineBankverbindung, zahlung.personKonto.c_str()));
        return false;
    case ktmain2::PaymentConnection::Found:
        zahlung.bankKonto = bank.account;
        zahlung.bankleitzahl = bank.code;
        zahlung.bankName = bank.name;
        break;
    }
    const bool iban = ktmain2::LooksLikeIban(zahlung.bankKonto);
    // Swiss runs pay to an account without clearing number; an IBAN names
    // its bank itself.
    const bool codeNeeded = !(bankMode & kBankOhneBLZ) && !iban;
    if (zahlung.bankKonto.empty() || (codeNeeded && zahlung.bankleitzahl.empty())) {
        std::string missing;
        if (zahlung.bankKonto.empty()) missing += "Kontonummer ";
        if (codeNeeded && zahlung.bankleitzahl.empty()) missing += "BLZ ";
        LogBuch(Formatted(z::sBankverbindungUnvollstaendig, missing.c_str(), zahlung.personKonto.c_str()));
        return false;
    }
    // Only an account that looks like an IBAN is checked. The check gets the compact form, while
    // bankKonto keeps the spelling that was entered.
    if (iban && ktmain2::CheckIban(ktmain2::CompactIban(zahlung.bankKonto)) != ktmain2::IbanCheck::Ok) {
        LogBuch(Formatted(z::sIbanUngueltig, zahlung.bankKonto.c_str(), zahlung.personKonto.c_str()));
        return false;
    }
    return true;
}

// Item and posten entry are built as locals, and the steps that can fail (tax rate, recipient
// data) come before the payment list, the counter and the total are touched. Keep that order,
// because a return of 0 promises that the run's payments are unchanged.
int CZahlung::AddOP(const ZahlungsPosten& in)
{
    auto item = std::make_unique<ktfibu::CZOP>();
    item->konto = in.konto;
    item->direktKonto = in.sachKonto;
    item->nummer = in.opNummer;
    item->refNr = in.refNummer;
    item->text = in.buchungsText;
    item->brutto = in.zahlBetrag;
    item->skonto = in.skonto;
    item->waehrung = in.zahlWaehrung;
    // The remainder read from the ledger; an item without one is never
    // marked settled.
    if (in.belegRest.Value() != 0) item->offen = in.belegRest;
    item->opWaehrung = in.belegWaehrung;
    ZvkPosten posten;
    posten.rgDatum = in.rgDatum;
    posten.belegWaehrung = in.belegWaehrung;
    posten.zahlWaehrung = in.zahlWaehrung;
    posten.belegBrutto = in.belegBrutto;
    posten.belegRest = in.belegRest;
    // Keeps the discount in the document currency; the item's own copy is converted to the payment
    // currency below.
    posten.skontoBeleg = in.skonto;
    posten.zahlBetrag = in.zahlBetrag;
    // The discount travels in the payment currency with the item.
    item->skonto.Convert(in.belegWaehrung, in.zahlWaehrung);

    // '-' stands for no tax kind. It stays so unless tax splitting is on, the line names a G/L
    // account and that account has a tax key.
    char stArt = '-';
    if (steuerAufteilung_ && !in.sachKonto.empty()) {
        LONG key = 0;
        char kind = '-';
        Currency tax;
        if (!SteuerAnteil(in.sachKonto, in.zahlBetrag, &kind, &key, &tax)) return 0;
        if (key != 0) {
            item->steuer = tax;
            item->stSchl = static_cast<int>(key);
            stArt = kind;
        }
    }

    // An item with a reference number skips the search and gets a payment of its own. FindZahlung
    // in turn passes over payments whose first item has a reference, so nothing joins it later.
    ZvkEinzelZahlung* zahlung = in.refNummer.empty() ? FindZahlung(in.konto, stArt, in.zahlWaehrung) : nullptr;
    if (!zahlung) {
        auto neu = std::make_unique<ZvkEinzelZahlung>();
        neu->personKonto = in.konto;
        neu->memo = in.empfaenger;
        neu->ausfuehrung = in.ausfuehrung;
        neu->stArt = stArt;
        neu->waehrung = in.zahlWaehrung;
        // 1 for direct debits, 2 for other classes. ZahlBetrag turns the sign only for 2.
        neu->richtung = GetZKlasse() == kKlasseLastschrift ? 1 : 2;
        // On failure the new payment is simply dropped: it is not yet in the list or in the
        // account index.
        if (!LadeEmpfDaten(*neu)) return 0;
        zahlung = neu.get();
        // The index holds plain pointers. They stay valid when zahlungen_ grows, because the
        // vector moves the unique_ptrs and not the payments.
        merkeZahlung(in.konto, zahlung);
        zahlungen_.push_back(std::move(neu));
        ++angelegt_;
    }
    const Currency payment = in.zahlBetrag;
    zahlung->AddOP(std::move(item));
    zahlung->posten.push_back(posten);
    // Set again after each item, since the booking amount may change its sign. 'S' needs both a
    // tax kind and a negative amount; everything else is 'H'.
    zahlung->stSeite = zahlung->stArt != '-' && zahlung->GetBuchungsBetrag()->Value() < 0 ? 'S' : 'H';

    Currency converted = payment;
    if (in.zahlWaehrung != hbWaehrung_) converted.Convert(in.zahlWaehrung, hbWaehrung_);
    // The total runs in the house bank's currency. From 1000.00, an item of 200.00 leads to 800.00
    // for an account starting with A or M and to 1200.00 for others.
    summe_ = lowersTotal(in.konto) ? summe_ - converted : summe_ + converted;
    return 1;
}

// Unlike AddOP, it joins the account's first payment whatever its currency, tax kind or reference,
// and loads no recipient data. The discount is taken in the given currency and not converted.
int CZahlung::AddShortOP(const std::string& account, const std::string& opNumber, const Currency& payAmount,
                         const Currency& discount, int currency, const std::string& glAccount)
{
    Currency converted = payAmount;
    if (currency != hbWaehrung_) converted.Convert(currency, hbWaehrung_);
    auto item = std::make_unique<ktfibu::CZOP>();
    item->konto = account;
    item->direktKonto = glAccount;
    item->nummer = opNumber;
    item->brutto = payAmount;
    item->skonto = discount;
    item->waehrung = currency;
    ZvkPosten posten;
    // Marks the entry for ExpandShortOP, which fills in the missing document data.
    posten.kurz = true;
    posten.belegWaehrung = posten.zahlWaehrung = currency;
    posten.zahlBetrag = payAmount;
    posten.skontoBeleg = discount;

    ZvkEinzelZahlung* zahlung = nullptr;
    // front() is valid here: merkeZahlung creates an account's list and puts the first payment
    // into it in the same call, so a list that is found is not empty.
    if (const auto* liste = zahlungenVon(account)) zahlung = liste->front();
    if (!zahlung) {
        auto neu = std::make_unique<ZvkEinzelZahlung>();
        neu->personKonto = account;
        neu->waehrung = currency;
        neu->richtung = GetZKlasse() == kKlasseLastschrift ? 1 : 2;
        zahlung = neu.get();
        merkeZahlung(account, zahlung);
        zahlungen_.push_back(std::move(neu));
        ++angelegt_;
    }
    zahlung->AddOP(std::move(item));
    zahlung->posten.push_back(posten);
    summe_ = lowersTotal(account) ? summe_ - converted : summe_ + converted;
    return 1;
}

// Handles the first payment only. It answers 1 even if some items are not found in the ledger, and
// 0 when the run is empty or the ledger record cannot be opened.
int CZahlung::ExpandShortOP()
{
    if (zahlungen_.empty()) return 0;
    ZvkEinzelZahlung& zahlung = *zahlungen_.front();
    qvx::RecordPtr op(dbCreateOpenRecord(window_, ModuleFind("KtFibu"), "$bOpoMain", ktutils::kOpenRead));
    if (!op) return 0;
    namespace f = ids::KtFibu;
    const auto& items = zahlung.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        ZvkPosten& posten = zahlung.posten[i];
        if (!posten.kurz) continue;
        // Clears what the previous item left in the record before the next key is set.
        ClearRecord(op.get());
        SetFieldValue(op.get(), f::OpMainKonto, items[i]->konto.c_str());
        SetFieldValue(op.get(), f::OpMainNummer, items[i]->nummer.c_str());
        // An item without a ledger row stays marked as short, so a later call tries it again.
        if (!dbFind(op.get(), f::OpMainMainIndex)) continue;
        GetFieldValue(op.get(), f::OpMainRgDatum, &posten.rgDatum);
        posten.belegBrutto = qvx::MoneyField(op.get(), f::OpMainWaehrungBrutto);
        posten.belegRest = qvx::MoneyField(op.get(), f::OpMainWaehrungRest);
        posten.opRest = qvx::MoneyField(op.get(), f::OpMainRestBetrag);
        // Replaces the currency given to AddShortOP by that of the document; FillComboOP prints
        // the amount with it.
        posten.belegWaehrung = static_cast<int>(qvx::LongField(op.get(), f::OpMainWaehrung));
        items[i]->offen = posten.belegRest;
        items[i]->opWaehrung = posten.belegWaehrung;
        items[i]->refNr = qvx::TextField(op.get(), f::OpMainRefNr);
        posten.kurz = false;
    }
    return 1;
}

// Also changes the run: for G/L items the tax and its key are worked out here and stored in the
// item, not just shown.
int CZahlung::FillComboOP(HWND dialog, WORD list)
{
    if (zahlungen_.empty()) return 0;
    const ZvkEinzelZahlung& zahlung = *zahlungen_.front();
    const auto& items = zahlung.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        ktfibu::CZOP& item = *items[i];
        if (!item.direktKonto.empty()) {
            LONG key = 0;
            char kind = '-';
            SteuerAnteil(item.direktKonto, item.brutto, &kind, &key, &item.steuer);
            item.stSchl = static_cast<int>(key);
        }
        const std::string line = (item.direktKonto.empty() ? item.nummer : item.direktKonto) + "\t" +
                                 CurrencyToStr(item.brutto, zahlung.posten[i].belegWaehrung) + "\t" +
                                 item.steuer.ToStr(2, 1);
        DlgListAddString(dialog, list, line.c_str(), static_cast<LONG>(i));
    }
    return 1;
}

// The results are reset first. True with key 0 means the account has no tax; false means it has a
// key but no rate could be read for today.
bool CZahlung::SteuerAnteil(const std::string& glAccount, const Currency& amount, char* kind, LONG* key, Currency* tax)
{
    *key = 0;
    *kind = '-';
    *tax = Currency();
    GetKontoInfo(window_, glAccount.c_str(), 0, nullptr, nullptr, nullptr, kind, key, nullptr, FALSE);
    if (*key == 0) return true;
    // Kind 'B' is settled by the direction of the run: 'U' for direct debits, 'V' for the other
    // classes.
    if (*kind == 'B') *kind = GetZKlasse() == kKlasseLastschrift ? 'U' : 'V';
    tagKDATE today{};
    GetCurDate(&today);
    Currency rate;
    if (!GetStTab(window_, *kind, *key, &today, &rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0)) return false;
    *tax = amount.GetPercent(rate, 0);
    return true;
}

std::vector<ZvkEinzelZahlung*>* CZahlung::zahlungenVon(const std::string& account)
{
    // Shortcut for consecutive items of the same account, which saves the map lookup.
    if (letztesKonto_ && letztesKonto_->first == account) return &letztesKonto_->second;
    const auto found = nachKonto_.find(account);
    if (found == nachKonto_.end()) return nullptr;
    // A pointer to a map element outlasts later insertions, since unordered_map does not move its
    // elements when it rehashes. Erasing an entry would break it.
    letztesKonto_ = &*found;
    return &found->second;
}

// Has to be called for each new payment, in the order in which payments enter zahlungen_;
// otherwise FindZahlung misses it or finds them in another order.
void CZahlung::merkeZahlung(const std::string& account, ZvkEinzelZahlung* zahlung)
{
    auto& eintrag = *nachKonto_.try_emplace(account).first;
    eintrag.second.push_back(zahlung);
    letztesKonto_ = &eintrag;
}

// Returns the first payment of the account that the item may join, or null when AddOP has to
// create one.
ZvkEinzelZahlung* CZahlung::FindZahlung(const std::string& account, char taxKind, int currency)
{
    const std::vector<ZvkEinzelZahlung*>* liste = zahlungenVon(account);
    if (!liste) return nullptr;
    for (ZvkEinzelZahlung* zahlung : *liste) {
        // A payment without items takes any item, whatever its tax kind or currency.
        if (zahlung->Items().empty()) return zahlung;
        // The match is one-sided: an item of kind '-' joins a payment of kind 'V', but a 'V' item
        // does not join a payment of kind '-'. Looking at the first item is enough for the
        // reference, because AddOP lets nothing join a payment that starts with one.
        if (zahlung->Items().front()->refNr.empty() && (taxKind == '-' || zahlung->stArt == taxKind) &&
            zahlung->waehrung == currency)
            return zahlung;
    }
    return nullptr;
}

// Belongs before the execution, since it overwrites whatever status the payments had, the executed
// one included.
int CZahlung::MakeReadyToPay()
{
    if (angelegt_ == 0) {
        LogBuch(Text(z::sKeineAuftraege));
        return 0;
    }
    abgelehnt_ = zurueckgestellt_ = 0;
    for (auto& zahlung : zahlungen_) {
        const Currency amount = ZahlBetrag(*zahlung);
        // Tested before the minimum, so zero and negative amounts are refused and not deferred.
        // With a minimum of 5.00, a payment of 0.00 is refused, 5.00 is deferred and 5.01 is
        // ready.
        if (amount.Value() <= 0) {
            zahlung->SetStatus(kStatusAbgelehnt);
            LogBuch(Formatted(z::sZahlungNegativ, zahlung->personKonto.c_str()));
            ++abgelehnt_;
        } else if (amount.Abs().Value() <= mindestBetrag_.Value()) {
            zahlung->SetStatus(kStatusZurueckgestellt);
            ++zurueckgestellt_;
        } else {
            zahlung->SetStatus(kStatusBereit);
        }
    }
    // Of 5 payments with 2 refused and 3 deferred none is left, which gives 0 and ends Do.
    return angelegt_ - abgelehnt_ - zurueckgestellt_ > 0 ? 1 : 0;
}

// The first payment's account and its first item decide the wording for the whole run. Only
// setting 1 selects the first text; the preset 0 leads to the second.
std::string CZahlung::ZahlungsartText()
{
    if (!IsLastZahlung(window_, GetZArtNummer()) || zahlungen_.empty()) return runName_;
    const ZvkEinzelZahlung& first = *zahlungen_.front();
    const std::string op = first.Items().empty() ? std::string() : first.Items().front()->nummer;
    LONG setting = 0;
    GetLastschriftverfahren(window_, first.personKonto.c_str(), op.c_str(), &setting);
    return Formatted(setting == 1 ? z::sEinzugsermaechtigung : z::sAbbuchungsverfahren, runName_.c_str());
}

// The order matters: the ready decision, the log heading, the execution date, the purpose texts,
// and then either the preview or InitExec, Exec per payment and EndExec. A result of 1 does not
// mean that each payment succeeded; CheckAusfuehrung counts that.
int CZahlung::Do()
{
    if (!initialisiert_ || !MakeReadyToPay()) return 0;
    tagKDATE today{};
    GetCurDate(&today);
    tagKTIME now{};
    GetCurTime(&now);
    char date[32] = {}, time[32] = {};
    ValueToStr(QVT_DATE, &today, date);
    ValueToStr(QVT_TIME, &now, time);
    std::string bankName;
    HausbankDaten bank;
    // Only the short name for the log heading is wanted, so a failed read leaves it blank and the
    // run goes on.
    if (HausbankLesen(window_, hausbank_, &bank)) bankName = bank.kurzbez;
    LogBuch(Text(z::sProtokollKopf) + date + " - " + time);
    LogBuch(Formatted(z::sProtokollZArt, ZahlungsartText().c_str(), bankName.c_str()));
    // Replaces the execution dates that came in with the items by today's date.
    SetExecDatum(today);

    if (!alleVZ()) return 0;
    // The preview gets finished purpose texts, but returns before InitExec, so nothing is
    // executed.
    if (vorschau_) return PreviewDlg();

    const long count = static_cast<long>(zahlungen_.size());
    ausgefuehrt_ = 0;
    if (!zahlungen_.empty() && !InitExec()) return 0;
    HDLGCOMP progress = DlgCompOpen(window_, 0, Text(z::sZahlungenAusfuehren).c_str(), 0, count);
    for (long i = 0; i < count; ++i) {
        ZvkEinzelZahlung& zahlung = *zahlungen_[static_cast<std::size_t>(i)];
        // Ready is 1, while refused (-4) and deferred (-3) are negative and skipped. When Exec
        // answers 0 the payment stays ready and the loop goes on with the next one.
        if (zahlung.status > 0 && Exec(&zahlung)) {
            zahlung.SetStatus(kStatusAusgefuehrt);
            ++ausgefuehrt_;
        }
        // Cancelling is noticed only after payment i has been handled, so that one may already be
        // executed. Without a progress window the loop runs to its end.
        if (progress && !DlgCompUpdate(progress, i + 1)) {
            DlgCompClose(progress);
            // A run that writes a file discards it and takes back its executed marks. Other runs
            // keep the marks of the payments already carried out.
            if (SchreibtDatei()) {
                Abbruch();
                NichtAusgefuehrt();
            }
            return 0;
        }
    }
    if (progress) DlgCompClose(progress);
    if (!EndExec()) {
        // The file was not finished, so its payments must not count as executed.
        if (SchreibtDatei()) NichtAusgefuehrt();
        return 0;
    }
    if (CanCheck()) {
        NeedCheck();
        MouseWait();
        CheckAllZahlung();
        MouseNormal();
    }
    return 1;
}

void CZahlung::NichtAusgefuehrt()
{
    // Only executed payments go back to ready; refused and deferred ones keep their status.
    for (auto& zahlung : zahlungen_)
        if (zahlung->status == kStatusAusgefuehrt) zahlung->SetStatus(kStatusBereit);
    ausgefuehrt_ = 0;
}

// Reaches only the payments that exist now. One added later takes the date of its item.
int CZahlung::SetExecDatum(const tagKDATE& date)
{
    ausfuehrung_ = date;
    for (auto& zahlung : zahlungen_) zahlung->ausfuehrung = date;
    return 1;
}

// Like the date, the number goes to the present payments only; one created afterwards starts with
// 0.
int CZahlung::SetTranNr(LONG tran)
{
    tran_ = tran;
    for (auto& zahlung : zahlungen_) zahlung->tran = tran;
    return 1;
}

int CZahlung::SetAllTAN(LONG tan)
{
    tan_ = tan;
    for (auto& zahlung : zahlungen_) zahlung->tan = tan;
    return 1;
}

ZvkEinzelZahlung* CZahlung::GetFirstZahlung()
{
    cursor_ = 0;
    return GetNextZahlung();
}

ZvkEinzelZahlung* CZahlung::GetNextZahlung()
{
    // The cursor returns to the start at the end, so the call after a null yields the first
    // payment again. There is one cursor per run, so nested loops over it would disturb each
    // other.
    if (cursor_ >= zahlungen_.size()) {
        cursor_ = 0;
        return nullptr;
    }
    return zahlungen_[cursor_++].get();
}

ktfibu::CZOP* CZahlung::GetFirstOP()
{
    opZahlung_ = opPosten_ = 0;
    return GetNextOP();
}

ktfibu::CZOP* CZahlung::GetNextOP()
{
    // Uses its own pair of cursors, apart from GetNextZahlung. At the end they are not set back,
    // so it keeps answering null until GetFirstOP is called.
    while (opZahlung_ < zahlungen_.size()) {
        const auto& items = zahlungen_[opZahlung_]->Items();
        if (items.empty()) return nullptr;
        if (opPosten_ < items.size()) return items[opPosten_++].get();
        ++opZahlung_;
        opPosten_ = 0;
    }
    return nullptr;
}

// The first payment of the account that holds the item answers. With 0 the caller's variables are
// left untouched.
int CZahlung::GetZahlungsInfo(const std::string& account, const std::string& opNumber, LONG* tran, LONG* tan,
                              tagKDATE* execDate, std::string* purpose) const
{
    for (const auto& zahlung : zahlungen_) {
        if (zahlung->personKonto != account || !zahlung->HatOP(opNumber)) continue;
        if (tran) *tran = zahlung->tran;
        if (tan) *tan = zahlung->tan;
        if (execDate) *execDate = zahlung->ausfuehrung;
        if (purpose) *purpose = zahlung->verwendungszweck;
        return 1;
    }
    return 0;
}

// An account can have several payments, split by tax kind, currency or reference, so the search
// goes on when one of them lacks the item.
const ktfibu::CZOP* CZahlung::FindOP(const std::string& account, const std::string& opNumber) const
{
    for (const auto& zahlung : zahlungen_)
        if (zahlung->personKonto == account)
            if (const ktfibu::CZOP* item = zahlung->FindOP(opNumber)) return item;
    return nullptr;
}

LONG CZahlung::GetTRAN(const std::string& account, const std::string& opNumber) const
{
    for (const auto& zahlung : zahlungen_)
        if (zahlung->personKonto == account && zahlung->HatOP(opNumber)) return zahlung->tran;
    // -1 means that no payment holds the item; 0 can come from a payment whose number has not been
    // set.
    return -1;
}

int CZahlung::CheckOP(const std::string& account, const std::string& opNumber) const
{
    // 1 for ready as well as executed payments. Refused, deferred and new ones give 0, as does an
    // item that is not in the run.
    for (const auto& zahlung : zahlungen_)
        if (zahlung->personKonto == account && zahlung->HatOP(opNumber)) return zahlung->status > 0 ? 1 : 0;
    return 0;
}

// Takes at most the first 499 characters of a text, so one of 600 loses its last 101. No line
// break is added; the text has to bring its own.
void CZahlung::LogBuch(const std::string& text) { log_.append(text, 0, 499); }

// Two executed payments with 2 and 1 items and one open payment with 4 items give 2, 1, 3 and 4.
// All four pointers are required; if one is null nothing is counted or changed.
int CZahlung::CheckAusfuehrung(int* executed, int* notExecuted, int* itemsExecuted, int* itemsNotExecuted)
{
    if (!executed || !notExecuted || !itemsExecuted || !itemsNotExecuted) {
        LogMsg(-1, "ACHTUNG: CZahlung::CheckAusfuehrung() mit falsche Para-Anz!");
        return 0;
    }
    *executed = *notExecuted = *itemsExecuted = *itemsNotExecuted = 0;
    Currency total;
    for (auto& zahlung : zahlungen_) {
        const bool done = zahlung->status == kStatusAusgefuehrt;
        if (done) {
            Currency amount = ZahlBetrag(*zahlung);
            if (zahlung->waehrung != hbWaehrung_) amount.Convert(zahlung->waehrung, hbWaehrung_);
            total += amount;
        }
        ++(done ? *executed : *notExecuted);
        // Passes the payment's status on to its posten entries once more, in case they differ.
        zahlung->SetStatus(zahlung->status);
        (done ? *itemsExecuted : *itemsNotExecuted) += static_cast<int>(zahlung->Items().size());
    }
    // From here on Summe() is the sum of the executed payments by ZahlBetrag, without the A and M
    // rule that AddOP applies.
    summe_ = total;
    return 1;
}

}  // namespace ktzvk
