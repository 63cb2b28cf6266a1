/*
 * Fills and stores the records of a company from the contents of imported files: constants,
 * accounts, persons, articles, house banks and assets. The Fill functions prepare the caller's
 * record and write nothing to the database. A person passes through FillPerson, ValidatePerson and
 * StorePerson in this order, because validation sets the full number and the kind that storing
 * reads. A search with dbFind loads the row it finds into the record it is called on, which
 * explains the copies and the repeated key fields around it. StorePerson and StoreEurAsset run in
 * a transaction of their own, so a failed step takes back the earlier ones.
 */
#include "KtApi/freelancer/company_writers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <tuple>

#include "KtAbf/quantities.h"
#include "KtApi/freelancer/section_file.h"
#include "KtApi/module_instance.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/house_banks.h"
#include "KtMain2/payment_types.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_editor.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktapi::freelancer {

namespace {

constexpr LONG kGermany = 49;
constexpr int kKeyKindAssetGroup = 19;
constexpr LONG kDeductiblePrivateShare = 1;  // "Privatanteil"
// The kinds of history entry that writeHistory writes: 2 for the acquisition of an asset, 11 for
// its takeover at the first fiscal year.
constexpr LONG kHistoryAddition = 2, kHistoryTakeover = 11;

void setText(tagWUXRECORD* r, WORD id, const std::string& text) { SetFieldValue(r, id, text.c_str()); }
void setLong(tagWUXRECORD* r, WORD id, LONG value) { qvx::SetLongField(r, id, value); }
void setMoney(tagWUXRECORD* r, WORD id, const Currency& value) { qvx::SetMoneyField(r, id, value); }
// Dates, periods and single characters are handed to SetFieldValue by address, text by its
// character pointer.
void setDate(tagWUXRECORD* r, WORD id, const tagKDATE& date) { SetFieldValue(r, id, &date); }
void setPeriod(tagWUXRECORD* r, WORD id, PERIODE p) { SetFieldValue(r, id, &p); }
// A memo field takes a pointer to its text.
void setMemo(tagWUXRECORD* r, WORD id, const std::string& text)
{
    const char* value = text.c_str();
    SetFieldValue(r, id, &value);
}

// A transaction that is rolled back unless committed.
class Transaction {
public:
    explicit Transaction(HWND mainWindow) : main_(mainWindow), open_(dbBeginTrans(mainWindow) != 0) {}
    // Covers the early returns of the functions that hold a Transaction: leaving without commit
    // rolls back what was written since the constructor.
    ~Transaction()
    {
        if (open_) dbAbortTrans(main_);
    }
    bool ok() const { return open_; }
    bool commit()
    {
        if (!open_) return false;
        // Cleared before the end is tried, so the destructor does not abort a transaction whose
        // end has failed. A second commit returns false.
        open_ = false;
        return dbEndTrans(main_) != 0;
    }

private:
    HWND main_;
    bool open_;
};

// Strips blanks alone, no tabs or line ends. Text made up of blanks becomes empty.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Uses the caller's record for the search and so overwrites its contents. A missing record or an
// empty number counts as not found.
bool accountExists(tagWUXRECORD* accounts, const std::string& number)
{
    if (!accounts || number.empty()) return false;
    setText(accounts, k::SachKtoNummer, number);
    return dbFind(accounts, k::SachKtoNummer) != 0;
}

// Compares year, then month, then day. Equal dates are not before one another, so an asset
// acquired on the first day of the first fiscal year is not a takeover.
bool dateBefore(const tagKDATE& a, const tagKDATE& b)
{
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

// The fields an existing person account takes from the file.
constexpr WORD kMergedPersonFields[] = {
    k::PersKtoName1,  k::PersKtoName2,    k::PersKtoStrasse,       k::PersKtoLandPlz, k::PersKtoOrt,
    k::PersKtoKurzbez, k::PersKtoAnrede,  k::PersKtoTelefon,       k::PersKtoTelefax, k::PersKtoStBerechnung,
    k::PersKtoStSchl, k::PersKtoBLZ1,     k::PersKtoBankKto1,      k::PersKtoGruppe,  k::PersKtoPreisGruppe,
    k::PersKtoRabatt, k::PersKtoMahnkz,
};
// A new account takes these besides.
constexpr WORD kNewPersonFields[] = {
    k::PersKtoNummer,     k::PersKtoArt,         k::PersKtoEigeneKundenNr, k::PersKtoSktTage1,
    k::PersKtoSktSatz1,   k::PersKtoSktTage2,    k::PersKtoLetzterUmsatz,
};

}  // namespace

// ------------------------------------------------- company constants

bool TakeOverCompanyConstants(HWND mainWindow, const std::string& path)
{
    // The header is read before the constants are touched, so an unreadable file changes nothing.
    const auto header = ReadEurHeader(path);
    if (!header) return false;
    // Through the participant context, which keeps the constants the
    // modules read.
    tagWUXRECORD* c = nullptr;
    if (!KtGetFKonst(mainWindow, &c, TRUE) || !c) return false;
    setText(c, k::FKonstKurzbez, header->line(2));
    setText(c, k::FKonstName1, header->line(2));
    setText(c, k::FKonstName2, header->line(3));
    setText(c, k::FKonstStrasse, header->line(4));
    // Cleared so that the postcode of the earlier address does not stay beside the new one; the
    // fax number below is cleared for the same reason.
    ClearField(c, k::FKonstLandPlz);
    setText(c, k::FKonstOrt, header->line(5));
    setText(c, k::FKonstTelefon, header->line(6));
    ClearField(c, k::FKonstTelefax);
    setText(c, k::FKonstFinanzAnschrift, header->line(7));
    // The tax office arrives as one line in FKonstFinanzAnschrift. Its other fields and the tax
    // number are emptied so that no older values remain next to it.
    for (WORD id : {k::FKonstFinanzAnschrift2, k::FKonstFinanzStrasse, k::FKonstFinanzPlz, k::FKonstFinanzOrt,
                    k::FKonstFinanzTelefon, k::FKonstFinanzTelefax, k::FKonstSteuerNr})
        ClearField(c, id);
    return KtUpdate(mainWindow) != 0;
}

// ------------------------------------------------------------ accounts

AccountFill FillEurAccount(tagWUXRECORD* target, const EurAccount& account, const EurAccountSettings& settings,
                           std::string* templateAccount)
{
    // Points into settings and is not a copy, so settings must outlive its use here. The class of
    // the account picks which of the four template accounts is taken.
    const std::string* chosen = nullptr;
    switch (account.accountClass) {
    case '0': chosen = &settings.income; break;
    case '1': chosen = &settings.expense; break;
    case '2': chosen = &settings.investment; break;
    case '3': chosen = &settings.privat; break;
    // Returns before target or templateAccount is touched.
    default: return AccountFill::BadClass;
    }
    // Set before the search, so the caller learns the number of the template even when it is
    // missing from the chart.
    if (templateAccount) *templateAccount = *chosen;
    ClearRecord(target);
    setText(target, k::SachKtoNummer, *chosen);
    // The search loads the template into target. Whatever is not set below, such as the tax key
    // for an unknown tax code, is inherited from it.
    if (chosen->empty() || !dbFind(target, k::SachKtoNummer)) return AccountFill::MissingTemplate;

    setText(target, k::SachKtoBezeichnung, account.name);
    // Replacing the number turns the loaded template into the new account, so this must come after
    // the search. The caller still has to store it.
    setText(target, k::SachKtoNummer, EurAccountNumber(*chosen, account.digits, settings.rightAligned));
    if (settings.datevReference) setText(target, k::SachKtoDATEVNr, account.digits);
    // Code 9 removes the tax key of the template. Codes 0 to 5 pick a row of the key tables: class
    // 1 with code 2 takes inputKeys[2], while classes 0, 2 and 3 with code 2 take outputKeys[2].
    if (account.taxCode == '9') {
        ClearField(target, k::SachKtoStSchl);
        setLong(target, k::SachKtoUstAuswertKzBeiIst, 1);
    } else if (account.taxCode >= '0' && account.taxCode <= '5') {
        const auto row = static_cast<std::size_t>(account.taxCode - '0');
        setLong(target, k::SachKtoStSchl,
                account.accountClass == '1' ? settings.inputKeys[row] : settings.outputKeys[row]);
    }
    // A share with deductible wins when both are given. Without one, the other share is written
    // even when it is 0, which overwrites the share of the template.
    if (account.privateWithDeductible != 0) {
        setMoney(target, k::SachKtoPrivatAnteil, Money(account.privateWithDeductible));
        setLong(target, k::SachKtoSelbstbehalt, kDeductiblePrivateShare);
    } else {
        setMoney(target, k::SachKtoPrivatAnteil, Money(account.privateWithoutDeductible));
        setLong(target, k::SachKtoSelbstbehalt, 0);
    }
    return AccountFill::Filled;
}

// ------------------------------------------------------------- persons

void FillPerson(tagWUXRECORD* target, const FilePerson& person)
{
    // Starts from an empty record, so fields the file does not bring are blank here. StorePerson
    // decides which of them reach a stored account. The kind of the account is not set here but in
    // ValidatePerson.
    ClearRecord(target);
    setText(target, k::PersKtoNummer, person.number);
    setText(target, k::PersKtoName1, person.name1);
    setText(target, k::PersKtoName2, person.name2);
    setText(target, k::PersKtoStrasse, person.street);
    setText(target, k::PersKtoLandPlz, person.postcode);
    setText(target, k::PersKtoOrt, person.city);
    // The short name from the fields as the record holds them.
    setText(target, k::PersKtoKurzbez,
            qvx::TextField(target, k::PersKtoName1) + " - " + qvx::TextField(target, k::PersKtoOrt));
    setText(target, k::PersKtoAnrede, person.salutation);
    setText(target, k::PersKtoTelefon, person.phone);
    setText(target, k::PersKtoTelefax, person.fax);
    setText(target, k::PersKtoEigeneKundenNr, person.ownCustomerNumber);
    const char inclusive = 'I';
    SetFieldValue(target, k::PersKtoStBerechnung, &inclusive);
    setLong(target, k::PersKtoStSchl, person.taxKey);
    setText(target, k::PersKtoBLZ1, person.bankCode);
    setText(target, k::PersKtoBankKto1, person.bankAccount);
    if (person.hasPriceGroup) {
        setLong(target, k::PersKtoGruppe, person.priceGroup);
        setLong(target, k::PersKtoPreisGruppe, person.priceGroup);
        setMoney(target, k::PersKtoRabatt, person.discount);
    } else {
        // Without a price group the account gets group 1 and neutral cash discount terms: 1 day at
        // a rate of 0. The price group and the discount stay empty.
        setLong(target, k::PersKtoGruppe, 1);
        setLong(target, k::PersKtoSktTage1, 1);
        setMoney(target, k::PersKtoSktSatz1, Currency());
        setLong(target, k::PersKtoSktTage2, 1);
    }
    // Left empty without a dunning code; StorePerson checks the same flag before it overwrites a
    // stored one.
    if (person.hasDunning) setLong(target, k::PersKtoMahnkz, person.dunning);
    setDate(target, k::PersKtoLetzterUmsatz, person.lastTurnover);
}

// Returns an empty string when the record can be stored, else a message that ends with a line
// break. It also changes the record: the number is rebuilt in full form, the kind is set from it
// and the short name is trimmed.
std::string ValidatePerson(tagWUXRECORD* target)
{
    const auto [kind, number] = PersonNumberParts(qvx::TextField(target, k::PersKtoNummer));
    if (number == 0) return "Fehler: Datensatz hat keine Nummer\n";
    const std::string full = ktmain2::PersonNumber(kind, number);
    setText(target, k::PersKtoNummer, full);
    SetFieldValue(target, k::PersKtoArt, &kind);
    const std::string shortName = trimmed(qvx::TextField(target, k::PersKtoKurzbez));
    if (shortName.empty()) return "Fehler: Datensatz " + full + " hat keine Kurzbezeichnung\n";
    setText(target, k::PersKtoKurzbez, shortName);
    return std::string();
}

bool StorePerson(HWND mainWindow, tagWUXRECORD* target, const FilePerson& person,
                 const std::optional<std::string>& note)
{
    // Keeps the values of the file in a second record, because the search below loads a stored
    // account over target.
    qvx::RecordPtr file(CreateDuplicateRecord(target));
    if (!file || !CopyRecord(file.get(), target)) return false;
    const char kind = qvx::CharField(target, k::PersKtoArt);
    const bool exists = dbFind(target, k::PersKtoNummer) != 0;
    if (!exists) {
        ClearRecord(target);
        // A new account begins with the defaults of its kind, and the values from the file are
        // then laid over them.
        SetDefaultFields(mainWindow, target, kind);
        for (WORD id : kNewPersonFields) CopyField(target, id, file.get(), id);
        // The DATEV number the defaults gave belongs to the number they chose.
        ktmain2::PersKtoSetDatevNumber(mainWindow, target, kind);
    }
    for (WORD id : kMergedPersonFields) {
        // A value the file did not bring must not erase a stored one. For a person without price
        // group but with a dunning code, price group and discount keep their values and the
        // dunning code is replaced.
        const bool brought = (id != k::PersKtoPreisGruppe && id != k::PersKtoRabatt) || person.hasPriceGroup;
        if (brought && (id != k::PersKtoMahnkz || person.hasDunning)) CopyField(target, id, file.get(), id);
    }
    // Without a note the stored one stays; an empty note that is present replaces it.
    if (note) setMemo(target, k::PersKtoNotiz, *note);

    // Opened before the bank connections are written, so that they and the account are stored
    // together or not at all.
    Transaction transaction(mainWindow);
    if (!transaction.ok()) return false;
    const std::string code = qvx::TextField(target, k::PersKtoBLZ1);
    if (!code.empty()) {
        const std::string account = qvx::TextField(target, k::PersKtoBankKto1);
        CBankListe banks(mainWindow, nullptr, 0, FALSE);
        banks.FillComboBankVerbindung(mainWindow, nullptr, 0, target, FALSE);
        const auto& known = banks.Entries();
        // A connection counts as known when bank code and account number both match and it is not
        // marked deleted. The same bank with another account number is added as a further
        // connection.
        const bool stored = std::any_of(known.begin(), known.end(), [&](const CBankListe::Entry& e) {
            return !e.deleted && e.code == code && e.account == account;
        });
        if (!stored) {
            banks.AddBank(ktmain2::BankDetails{code, std::string(), account});
            // The early return rolls back through the destructor of the transaction.
            if (!ktmain2::PersKtoStoreBanks(banks, target)) return false;
        }
    }
    const bool written = exists ? dbUpdate(target, k::PersKtoNummer) : dbStore(target, k::PersKtoNummer);
    // A failed write skips the commit and is rolled back on the way out.
    return written && transaction.commit();
}

// ------------------------------------------------------------ articles

void FillArticle(tagWUXRECORD* target, const LarService& service, const LarHeader& header,
                 const std::array<LONG, 6>& taxKeys, const std::optional<std::string>& memo)
{
    // Fills the record and leaves storing to the caller. The quantity row of the article is a
    // separate record, written by StoreArticleQuantity.
    ClearRecord(target);
    setText(target, k::ArtNr, service.number);
    setText(target, k::ArtName1, service.name1);
    setText(target, k::ArtName2, service.name2);
    setLong(target, k::ArtOptionen, 2);  // discountable alone
    setLong(target, k::ArtNKS, service.decimals);
    setLong(target, k::ArtPE, 0);
    // The price of the service also serves as average purchase price, apart from the three sales
    // prices that ServicePrices works out.
    setMoney(target, k::ArtEkQuer, Money(service.price));
    const auto prices = ServicePrices(service, header);
    for (int i = 0; i < 3; ++i) {
        tagCY value = prices[static_cast<std::size_t>(i)].Cy();
        SetVectorFieldValue(target, k::ArtVkPreis, i, &value);
    }
    // Guards the index into the six tax keys. A row outside 0 to 5 leaves the tax field empty.
    if (service.rateRow >= 0 && service.rateRow < 6)
        setLong(target, k::ArtUstSatz, taxKeys[static_cast<std::size_t>(service.rateRow)]);
    setMoney(target, k::ArtBewertSatz, Currency(100));
    setText(target, k::ArtME, header.unit);
    setLong(target, k::ArtDimension, 1);
    setLong(target, k::ArtFavorit, 1);
    if (memo) setMemo(target, k::ArtMemo, *memo);
}

// Makes sure that the article has a quantity row. One that exists is left as it is, so importing
// an article again does not reset its quantities.
bool StoreArticleQuantity(tagWUXRECORD* quantities, const std::string& number)
{
    ClearRecord(quantities);
    setText(quantities, k::ArtMengeNr, number);
    if (dbFind(quantities, k::ArtMengeNr)) return true;
    // Begins afresh after the failed search, so that the new row holds the number and what
    // ArtCalcVerfuegbar works out, and nothing else.
    ClearRecord(quantities);
    setText(quantities, k::ArtMengeNr, number);
    ArtCalcVerfuegbar(quantities);
    return dbStore(quantities, k::ArtMengeNr) != 0;
}

// --------------------------------------------------------- house banks

bool StoreHouseBanks(HWND mainWindow, const ZvkHeader& header, const HouseBankAccounts& accounts,
                     std::vector<BankMessage>* messages)
{
    // One record serves both banks and is cleared for each of them.
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, nullptr, "*sHBank", ktutils::kOpenReadWrite));
    if (!row) {
        if (messages) messages->emplace_back(ids::KtApi::sHausbankFehler, header.bank1.name);
        return false;
    }
    // An account given by the caller wins; otherwise the chart is searched by the name pattern.
    // The buffer starts zeroed, so if the search writes nothing the result is an empty account
    // number.
    auto chartAccount = [mainWindow](const std::string& given, const char* pattern) {
        if (!given.empty()) return given;
        char found[16] = {};
        FindSachKonto(mainWindow, pattern, found, sizeof found);
        return std::string(found);
    };
    const std::string transit = chartAccount(accounts.transit, "Geldtransit");
    const std::string creditor = accounts.chequeCreditor.empty() ? ktmain2::kNoChequeCreditor : accounts.chequeCreditor;
    for (const ZvkBank* b : {&header.bank1, &header.bank2}) {
        // The two banks are told apart by address and not by content, so two equal entries in the
        // header still get their own accounts.
        const std::string bank = chartAccount(b == &header.bank1 ? accounts.bank1 : accounts.bank2, "Bank");
        tagWUXRECORD* r = row.get();
        ClearRecord(r);
        // The defaults come first, since the fields set after them have to win.
        ktmain2::HouseBankDefaults(mainWindow, r);
        setText(r, k::hbKurzbez, b->name);
        setText(r, k::hbBankBezeichnung, b->name);
        setText(r, k::hbBankKonto, b->account);
        setText(r, k::hbBankleitzahl, b->code);
        setText(r, k::hbFibuKto, bank);
        setText(r, k::hbGeldtransitKto, transit);
        setText(r, k::hbScheckKreditor, creditor);
        setLong(r, k::HBZArten, static_cast<LONG>(ktmain2::PresetZArten(kGermany)));
        const bool stored = dbStore(r, k::hbNummer) != 0;
        if (messages)
            messages->emplace_back(stored ? ids::KtApi::sHausbankGespeichert : ids::KtApi::sHausbankFehler, b->name);
        // Stops at the first failure. No transaction is opened here, so a first bank already
        // stored is not taken back by this function when the second one fails; the messages name
        // the outcome for each bank tried.
        if (!stored) return false;
    }
    return true;
}

// -------------------------------------------------------------- assets

bool AssetGroupAccounts(HWND mainWindow, LONG group, std::string* assetAccount, std::string* depreciationAccount)
{
    qvx::RecordPtr codes(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    if (!codes) return false;
    // Kind and number together form the key of the search. On any failure both output strings stay
    // as the caller passed them.
    setLong(codes.get(), k::SchlbezTyp, kKeyKindAssetGroup);
    setLong(codes.get(), k::SchlbezNr, group);
    if (!dbFind(codes.get(), k::SchlbezTypNr)) return false;
    *assetAccount = qvx::TextField(codes.get(), k::SchlbezSammelKonto);
    *depreciationAccount = qvx::TextField(codes.get(), k::SchlbezSammelKonto2);
    return true;
}

namespace {

// The period of the end of an asset's life: the period before that of its
// acquisition (the closing period counting as the twelfth), its life later.
PERIODE endOfLife(HWND mainWindow, const tagKDATE& acquired, int life)
{
    PERIODE p = 0;
    DateToPeriode(mainWindow, &acquired, &p);
    // The closing period 13 is lowered to 12 before the step back, so it ends in period 11.
    unsigned period = std::min(PeriodeGetPeriode(p), 12u);
    unsigned year = PeriodeGetJahr(p);
    if (period > 1) {
        --period;
    } else {
        period = 12;
        --year;
    }
    // Period 3 of 2000 with a life of 5 years gives period 2 of 2005. Period 1 of 2000 steps back
    // to period 12 of 1999 and gives period 12 of 2004.
    return MakePeriode(period, year + static_cast<unsigned>(life));
}

// Writes the yearly evaluation of an asset under asset number and period 13 of the year. A row
// that exists is updated, so a repeated import does not add a second one, and fields not set here
// keep their stored values.
bool writeEvaluation(const AssetTarget& t, const tagWUXRECORD* asset, const AssetYear& y, const EurAsset& file)
{
    tagWUXRECORD* r = t.evaluations;
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    const PERIODE period = MakePeriode(13, static_cast<unsigned>(y.year));
    ClearRecord(r);
    setLong(r, k::tAnlID, number);
    setPeriod(r, k::sAuswPer, period);
    const bool exists = dbFind(r, k::AuswIdPer) != 0;
    // The key is set again, so that it holds whatever the search left in the record.
    setLong(r, k::tAnlID, number);
    setPeriod(r, k::sAuswPer, period);
    setLong(r, k::sAuswAbschrArt, y.method);
    if (y.method == 3) setText(r, k::sAuswAbschrArtT, ktapi::Text(ids::KtApi::sHistorie));
    setMoney(r, k::sAuswPDegr, Money(file.decliningRate));
    setMoney(r, k::sAuswAfA, y.ordinary);
    setMoney(r, k::sAuswAfAGes, y.total);
    setMoney(r, k::sAuswRest, y.residual);
    setMoney(r, k::sAuswKAfA, y.accumulated);
    // Taken from the asset as it stands at this moment; StoreEurAsset changes this cost on
    // reaching the first fiscal year, so the order of its loop matters.
    setMoney(r, k::sAuswKosten, qvx::MoneyField(asset, k::AnlEffKosten));
    setLong(r, k::sAuswND, file.life);
    setMoney(r, k::sAuswSonder, y.special);
    setMoney(r, k::sAuswSAfASumme, y.accumulatedSpecial);
    return exists ? dbUpdate(r, k::AuswIdPer) != 0 : dbStore(r, k::AuswIdPer) != 0;
}

// Kind, date and asset number identify an entry, and an existing one is updated. An addition takes
// the acquisition date, original cost and life; a takeover takes the effective date, the effective
// cost and a life of 0. The asset must therefore hold its final values before this is called.
bool writeHistory(const AssetTarget& t, const tagWUXRECORD* asset, LONG kind)
{
    tagWUXRECORD* r = t.history;
    const bool takeover = kind == kHistoryTakeover;
    const tagKDATE date = qvx::FieldValue<tagKDATE>(asset, takeover ? k::AnlEffDate : k::AnlDate);
    ClearRecord(r);
    setLong(r, k::sHistVorgang, kind);
    setDate(r, k::sHistDatum, date);
    setLong(r, k::wAnlID, qvx::LongField(asset, k::AnlNummer));
    const bool exists = dbFind(r, k::HistVorDatumId) != 0;
    setLong(r, k::wAnlID, qvx::LongField(asset, k::AnlNummer));
    setDate(r, k::sHistDatum, date);
    setLong(r, k::sHistVorgang, kind);
    setText(r, k::sHistKonto, qvx::TextField(asset, k::AnlKonto));
    setMoney(r, k::sHistWert, qvx::MoneyField(asset, takeover ? k::AnlEffKosten : k::AnlKosten));
    setLong(r, k::sHistND, takeover ? 0 : qvx::LongField(asset, k::AnlDauer));
    PERIODE period = 0;
    DateToPeriode(t.mainWindow, &date, &period);
    setPeriod(r, k::sHistPer, period);
    setMoney(r, k::sHistSteuer, Currency());
    return exists ? dbUpdate(r, k::HistVorDatumId) != 0 : dbStore(r, k::HistVorDatumId) != 0;
}

// The number of a new asset: one above the highest.
LONG nextAssetNumber(HWND mainWindow)
{
    qvx::RecordPtr assets(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlagen", ktutils::kOpenRead));
    // An empty table, or one that cannot be opened, gives number 1.
    return assets && dbGetLast(assets.get(), k::AnlNummer) ? qvx::LongField(assets.get(), k::AnlNummer) + 1 : 1;
}

}  // namespace

// Stores an asset with its yearly evaluations and history in one transaction. The asset row comes
// first, then the evaluations with the cost change between them, and the history last, because it
// reads the final cost.
bool StoreEurAsset(const AssetTarget& t, tagWUXRECORD* asset, const EurAsset& file)
{
    Transaction transaction(t.mainWindow);
    if (!transaction.ok()) return false;
    ClearRecord(asset);
    // With the number from the file, an asset already stored under it is updated; a new number
    // always lies above the highest one found.
    setLong(asset, k::AnlNummer, t.newNumbers ? nextAssetNumber(t.mainWindow) : file.number);
    setText(asset, k::AnlBez1, file.name);
    setText(asset, k::AnlKurzBez, file.name);
    const Currency cost = MoneyRounded(file.cost);
    setMoney(asset, k::AnlKosten, cost);
    // The effective cost starts equal to the original cost and is replaced in the loop below if
    // the plan has a cost for the first fiscal year.
    setMoney(asset, k::AnlEffKosten, cost);
    setDate(asset, k::AnlDate, file.acquired);
    setLong(asset, k::AnlDauer, file.life);
    setLong(asset, k::AnlJahrFertig, file.acquired.year + file.life);
    setPeriod(asset, k::AnlPerFertig, endOfLife(t.mainWindow, file.acquired, file.life));

    tagKDATE firstDay{};
    PeriodeToDate(t.mainWindow, MakePeriode(1, static_cast<unsigned>(t.firstFiscalYear)), &firstDay);
    // With a first fiscal year of 2002, an asset acquired in 2000 is taken over: it becomes
    // effective on the first day of 2002's period 1, and period 13 of 2001 is entered as its last
    // posted year.
    const bool takenOver = dateBefore(file.acquired, firstDay);
    if (takenOver) {
        setDate(asset, k::AnlEffDate, firstDay);
        setPeriod(asset, k::AnlLastBuchJahr, MakePeriode(13, static_cast<unsigned>(t.firstFiscalYear - 1)));
        setLong(asset, k::AnlAlt, 1);
    } else {
        setDate(asset, k::AnlEffDate, file.acquired);
        setLong(asset, k::AnlAlt, 0);
    }
    setLong(asset, k::AnlGruppe, t.group);
    // An account missing from the chart is not entered; the field then stays empty.
    if (accountExists(t.accounts, t.groupAssetAccount)) setText(asset, k::AnlKonto, t.groupAssetAccount);
    char own[16];
    // Builds a ledger number from the last four digits of the account: 4830 gives S483000, and 120
    // gives S012000. If the chart has it, it goes before the depreciation account of the group.
    std::snprintf(own, sizeof own, "S%04ld00", file.depreciationAccount % 10000);
    if (accountExists(t.accounts, own))
        setText(asset, k::AnlAfAKto, own);
    else if (accountExists(t.accounts, t.groupDepreciationAccount))
        setText(asset, k::AnlAfAKto, t.groupDepreciationAccount);
    setLong(asset, k::AnlGering, file.lowValue ? 1 : 0);
    // Either flag is enough to mark the asset as movable.
    setLong(asset, k::AnlBeweglich, file.lowValue || file.decliningBalance ? 1 : 0);
    if (file.decliningBalance) {
        setLong(asset, k::AnlWechselAfAArt, 1);
        setMoney(asset, k::AnlDegrP, Money(file.decliningRate));
    }
    setLong(asset, k::AnlAbschrArt, file.decliningBalance ? 1 : 0);
    setLong(asset, k::AnlVereinfachung, 1);

    // The search runs on a copy, because on asset itself it would load a stored row over the
    // values just filled in.
    qvx::RecordPtr probe(CreateDuplicateRecord(asset));
    if (!probe || !CopyRecord(probe.get(), asset)) return false;
    const bool exists = dbFind(probe.get(), k::AnlNummer) != 0;
    if (!(exists ? dbUpdate(asset, k::AnlNummer) : dbStore(asset, k::AnlNummer))) return false;

    // From the first fiscal year on the asset is carried at its residual.
    const AssetPlan plan = PlanAssetYears(file, t.firstFiscalYear);
    for (const AssetYear& year : plan.years) {
        // The new cost must be in place before the evaluation of this year copies it. Evaluations
        // of earlier years show the original cost, those from this year on the residual. The
        // change applies even when the year itself is not written.
        if (year.year == t.firstFiscalYear && plan.costAtFirstYear) {
            setMoney(asset, k::AnlEffKosten, *plan.costAtFirstYear);
            if (!dbUpdate(asset, k::AnlNummer)) return false;
        }
        if (year.written && !writeEvaluation(t, asset, year, file)) return false;
    }
    if (!writeHistory(t, asset, kHistoryAddition)) return false;
    // An asset taken over gets a second entry beside its addition, with the effective date and
    // cost.
    if (takenOver && !writeHistory(t, asset, kHistoryTakeover)) return false;
    return transaction.commit();
}

}  // namespace ktapi::freelancer
