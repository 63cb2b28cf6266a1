// The person-account steps of a QuickBooks import: suppliers ("VEND"),
// customers ("CUST"), employees ("EMP") and other names ("OTHERNAME")
// become person accounts of their kind, with the look-ups of selection
// codes, payment terms, salutations, tax keys and bank connections.
#include <array>

#include "KtApi/quickbooks/iif_reader.h"
#include "KtApi/quickbooks/person_rules.h"
#include "KtApi/quickbooks/quickbooks_run.h"
#include "KtMain1/module_instance.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_editor.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/strings.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m1 = ids::KtMain1;
namespace s = ids::KtApi;

namespace ktapi::quickbooks {

using qvx::LongField;
using qvx::TextField;

namespace {

// Marks a column that a kind of person does not have; it must be tested before it is used as an
// index.
constexpr int kNone = -1;


}  // namespace

// Where the columns of a person line stand (kNone: the kind has none).
struct QuickBooksRun::PersonColumns {
    // The four columns after this one belong to the address too, so all five must lie within the
    // columns taken.
    int address;  // the first of five address columns
    int shipTo;   // customers: the first of five ship-to columns
    int selection, contact, contactFax, phone, fax, ownNumber, vatId, creditLimit, terms;
    int bankAccount, bankCode, note, salutation;
    // Read for 5.1G files alone, so it may point at a column that a 5.0G line uses otherwise or
    // does not have.
    int currency51;  // 5.1G files only
    // Must be at least as high as any column named above, because it sets how many fields are
    // taken from the line.
    int last50;      // the last column of a 5.0G line (5.1G: one more)
    bool bankConnection;
    bool dunningAndPrices;
    LONG currencyFallback;  // kNone: other flags leave the default
};

namespace {

using Columns = std::vector<std::string>;

// A column the kind lacks reads as empty text, so callers can treat both cases alike.
std::string column(const Columns& c, int i) { return i == kNone ? std::string() : c[static_cast<std::size_t>(i)]; }

std::array<std::string, 5> addressLines(const Columns& c, int first)
{
    return {c[first], c[first + 1], c[first + 2], c[first + 3], c[first + 4]};
}

}  // namespace

bool QuickBooksRun::ImportVendors()
{
    // The values are matched to the fields of PersonColumns by position alone, so a field added
    // there must be added at the same place in all four tables. Suppliers are the one kind that
    // also gets bank connections, and their currency flag falls back to 1.
    static const PersonColumns columns{5, kNone, 10, 11, 12, 13, 15, 16, 17, 18, 19, 21, 22, 24, 25, 46, 47,
                                       true, true, 1};
    return ImportPersons("VEND", ktmain2::kKindSupplier, 'K', columns);
}

bool QuickBooksRun::ImportCustomers()
{
    // Customers are the one kind with ship-to columns, 9 to 13. Their bank account and code are
    // stored in the account itself, without a bank connection.
    static const PersonColumns columns{4,  9,  20, 18, 19, 14, 16, 17, 24, 23, 21, 29, 30, 32, 33, 59, 59,
                                       false, true, kNone};
    return ImportPersons("CUST", ktmain2::kKindCustomer, 'D', columns);
}

bool QuickBooksRun::ImportEmployees()
{
    // Employees have no selection, contact, fax, VAT, credit limit or terms columns, so those
    // fields keep their defaults.
    static const PersonColumns columns{5,     kNone, kNone, kNone, kNone, 10,    kNone, 12,    kNone, kNone,
                                       kNone, 16,    17,    13,    22,    38,    39,    false, false, kNone};
    return ImportPersons("EMP", ktmain2::kKindEmployee, 'M', columns);
}

bool QuickBooksRun::ImportOtherNames()
{
    // Other names have a contact but no contact fax; like employees they get no dunning flag and
    // no price group.
    static const PersonColumns columns{4,     kNone, kNone, 13, kNone, 9,  11,    12,    kNone, kNone,
                                       kNone, 15,    16,    18, 19,    24, 25, false, false, kNone};
    return ImportPersons("OTHERNAME", ktmain2::kKindAddress, 'A', columns);
}

// The common path of the four kinds: defaults first, then number, address and texts, then the
// look-ups, and the store last. A line with a bad number or address is reported and skipped; false
// comes from a missing table or a stop by the user.
bool QuickBooksRun::ImportPersons(const char* word, char kind, char prefix, const PersonColumns& columns)
{
    const HWND main = setup_.mainWindow;
    qvx::RecordPtr account(dbCreateOpenRecord(main, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
    if (!account) {
        Message(s::sQbTabelleFehlt, {"sPersKto"});
        return false;
    }
    const bool v51 = version_ == IifVersion::V51G;
    while (NextDataLine(word)) {
        // A 5.1G line has one column more: for suppliers 48 instead of 47.
        const Columns c = file_.takeColumns(columns.last50 + (v51 ? 1 : 0));
        tagWUXRECORD* r = account.get();
        ClearRecord(r);
        // The defaults must come before the file's values, which overwrite them. Columns a kind
        // lacks, and look-ups that find nothing, leave them standing.
        SetDefaultFields(main, r, kind);
        const std::string name = c[1];
        const LONG number = WholeNumber(c[2]);
        // A text without digits counts as 0 and passes; a negative number or one above the limit
        // does not.
        if (number < 0 || number > ktmain2::kPersonNumberLimit) {
            Message(s::sQbNummerFehler, {name, c[2]});
            continue;
        }
        // The prefix letter keeps the kinds apart, so a supplier and a customer may have the same
        // number in the file.
        const std::string accountNumber = ktmain2::PersonNumber(prefix, number);
        SetText(r, k::PersKtoNummer, accountNumber);

        const ResolvedAddress address = ResolveAddress(addressLines(c, columns.address));
        // Needs a postal code on the third line or later and a filled first line. The test comes
        // before the look-ups, so a rejected person leaves no new selection code or bank
        // connection behind.
        if (address.name1.empty()) {
            Message(s::sQbAdresseFehler, {name});
            continue;
        }
        SetText(r, k::PersKtoName1, address.name1);
        SetText(r, k::PersKtoName2, address.name2);
        SetText(r, k::PersKtoStrasse, address.street);
        SetText(r, k::PersKtoLandPlz, address.postalCode);
        qvx::SetLongField(r, k::PersKtoLaendercode, country_);
        SetText(r, k::PersKtoOrt, address.city);

        const std::string shortName = PersonShortName(name, address.city);
        // The short name shown here is also the one used when the account is stored, so the user
        // meets the same text in both places.
        if (!ShowRecord(shortName)) return false;
        SetText(r, k::PersKtoKurzbez, shortName);

        // An empty first line counts as no ship-to address. Otherwise street, code and city are
        // taken from it; its names are not used.
        if (columns.shipTo != kNone && !c[columns.shipTo].empty()) {
            const ResolvedAddress shipTo = ResolveAddress(addressLines(c, columns.shipTo));
            SetText(r, k::PersKtoHausStrasse, shipTo.street);
            SetText(r, k::PersKtoHausLandPlz, shipTo.postalCode);
            SetText(r, k::PersKtoHausOrt, shipTo.city);
        }
        // This can add a new selection code, which happens before the account itself is stored.
        if (columns.selection != kNone) SetText(r, k::PersKtoSelmerkmal, MapSelectionCode(c[columns.selection]));
        const std::pair<int, WORD> texts[] = {{columns.contact, k::PersKtoAnsprech},
                                              {columns.contactFax, k::PersKtoAnsprechFAX},
                                              {columns.phone, k::PersKtoTelefon},
                                              {columns.fax, k::PersKtoTelefax},
                                              {columns.ownNumber, k::PersKtoEigeneKundenNr},
                                              {columns.vatId, k::PersKtoUstIdNr},
                                              {columns.bankAccount, k::PersKtoBankKto1},
                                              {columns.bankCode, k::PersKtoBLZ1}};
        for (const auto& [at, field] : texts)
            if (at != kNone) SetText(r, field, c[at]);
        if (columns.note != kNone) SetMemo(r, k::PersKtoNotiz, c[columns.note]);
        LONG taxKey = 0;
        // Kinds without a VAT column pass an empty text here, for which no key is set.
        if (TaxKeyOfVatId(column(c, columns.vatId), country_, &taxKey)) qvx::SetLongField(r, k::PersKtoStSchl, taxKey);
        if (columns.creditLimit != kNone)
            qvx::SetMoneyField(r, k::PersKtoKreditlimit, Currency(static_cast<int>(WholeNumber(c[columns.creditLimit]))));
        // The result is not needed: without a matching term the message is enough, and the account
        // keeps its default terms.
        if (columns.terms != kNone) ApplyPaymentTerms(r, c[columns.terms]);
        if (columns.bankConnection) AddBankConnection(accountNumber, c[columns.bankAccount], c[columns.bankCode]);
        SetText(r, k::PersKtoAnrede, MapSalutation(c[columns.salutation]));
        if (columns.dunningAndPrices) {
            qvx::SetLongField(r, k::PersKtoMahnkz, 1);
            qvx::SetLongField(r, k::PersKtoPreisGruppe, 1);
        }
        if (v51) {
            // For the kinds with kNone a flag other than "Y" or "N" keeps the value already in the
            // record, so this relies on the defaults set at the start. For suppliers it gives 1.
            const LONG fallback = columns.currencyFallback == kNone ? LongField(r, k::PersKtoDefWaehrungIdx)
                                                                    : columns.currencyFallback;
            qvx::SetLongField(r, k::PersKtoDefWaehrungIdx, CurrencyFlag(c[columns.currency51], fallback));
        }
        // Runs after the last field is set, so that it sees the finished record.
        ktmain2::PersKtoCompleteForStore(main, r, kind, false);
        // Just a cancelled store ends the step; an account that was not written for another reason
        // does not stop the next ones.
        if (StoreRecord(r, nullptr, "*sPersKto", k::PersKtoNummer, shortName) == Stored::Cancelled) return false;
    }
    return true;
}

// Gives the code stored for a selection name, ignoring case, and adds the name under a new code
// when it is missing. If the table cannot be opened or the new code cannot be stored, the name
// itself comes back in place of a code.
std::string QuickBooksRun::MapSelectionCode(const std::string& name)
{
    if (name.empty()) return name;
    qvx::RecordPtr codes(dbCreateOpenRecord(setup_.mainWindow, nullptr, "*sKzBaum", ktutils::kOpenReadWrite));
    if (!codes) return name;
    // The codes are texts of digits; the new one follows the highest number
    // (not the last text in code order, where "9" sorts after "10").
    LONG highest = 0;
    for (BOOL more = dbGetFirst(codes.get(), k::SelKzBaumCode); more; more = dbGetNext(codes.get(), k::SelKzBaumCode)) {
        if (qvx::compareNoCase(TextField(codes.get(), k::SelKzBaumName), name) == 0)
            return TextField(codes.get(), k::SelKzBaumCode);
        highest = std::max(highest, WholeNumber(TextField(codes.get(), k::SelKzBaumCode)));
    }
    // The codes "9" and "10" give "11". The highest number is complete here because the scan ran
    // to its end without a match.
    const std::string code = std::to_string(highest + 1);
    // The same record did the scan and still holds the last code read, so it is cleared before the
    // new one is filled in.
    ClearRecord(codes.get());
    SetText(codes.get(), k::SelKzBaumCode, code);
    SetText(codes.get(), k::SelKzBaumName, name);
    return dbStore(codes.get(), k::SelKzBaumCode) ? code : name;
}

// Copies the first stored term whose name contains the text, case included: "30 Tage" finds "30
// Tage netto". Returns false for an empty text, without a message, and for a text that matches
// nothing, with one.
bool QuickBooksRun::ApplyPaymentTerms(tagWUXRECORD* account, const std::string& text)
{
    if (text.empty()) return false;
    qvx::RecordPtr terms(dbCreateOpenRecord(setup_.mainWindow, ModuleFind("KtMain1"), "$sZKD", ktutils::kOpenRead));
    // If the table cannot be opened the loop does not start, and the text is reported as not
    // found.
    for (BOOL more = terms && dbGetFirst(terms.get(), m1::ZkdNr); more; more = dbGetNext(terms.get(), m1::ZkdNr)) {
        tagWUXRECORD* t = terms.get();
        if (TextField(t, m1::ZkdBez).find(text) == std::string::npos) continue;
        // The days and rates are copied along with the number, so the account holds its own values
        // beside the reference to the term.
        qvx::SetLongField(account, k::PersKtoZKD, LongField(t, m1::ZkdNr));
        qvx::SetLongField(account, k::PersKtoSktTage1, LongField(t, m1::ZkdTage1));
        qvx::SetMoneyField(account, k::PersKtoSktSatz1, qvx::MoneyField(t, m1::ZkdSatz1));
        qvx::SetLongField(account, k::PersKtoSktTage2, LongField(t, m1::ZkdTage2));
        qvx::SetMoneyField(account, k::PersKtoSktSatz2, qvx::MoneyField(t, m1::ZkdSatz2));
        qvx::SetLongField(account, k::PersKtoSktTage3, LongField(t, m1::ZkdTage3));
        return true;
    }
    Message(s::sQbZkdFehlt, {text});
    return false;
}

// Reduces the file's text to one of two search words and returns the first entry of the salutation
// table that contains it, so the account gets the table's wording and not the file's. Without a
// word or an entry the result is empty.
std::string QuickBooksRun::MapSalutation(const std::string& text)
{
    // The leading blank is part of the search, both here and in the table. "Herr" is tested first
    // and wins when both occur; "Fräulein" is looked up as " Frau".
    const char* wanted = text.find(" Herr") != std::string::npos ? " Herr"
                         : text.find(" Frau") != std::string::npos || text.find("Fräulein") != std::string::npos
                             ? " Frau"
                             : nullptr;
    if (!wanted) return {};
    qvx::RecordPtr salutations(dbCreateOpenRecord(setup_.mainWindow, nullptr, "sAnrede", ktutils::kOpenRead));
    for (BOOL more = salutations && dbGetFirst(salutations.get(), k::AnredeSortIndex); more;
         more = dbGetNext(salutations.get(), k::AnredeSortIndex)) {
        const std::string candidate = TextField(salutations.get(), k::AnredeText);
        if (candidate.find(wanted) != std::string::npos) return candidate;
    }
    return {};
}

// Links an account to a bank, which needs both the account number and the bank code; with one of
// them empty nothing happens. The account is named by its number, so its record need not be stored
// yet.
void QuickBooksRun::AddBankConnection(const std::string& account, const std::string& bankAccount,
                                      const std::string& bankCode)
{
    if (bankAccount.empty() || bankCode.empty()) return;
    const HWND main = setup_.mainWindow;
    qvx::RecordPtr bank(dbCreateOpenRecord(main, nullptr, "sBank", ktutils::kOpenRead));
    if (bank) SetText(bank.get(), k::BankBankleitzahl, bankCode);
    // The code must be known in the bank table, because the bank's name for the new entry is taken
    // from there.
    if (!bank || !dbFind(bank.get(), k::BankBankleitzahl)) {
        Message(s::sQbBlzFehlt, {bankCode, account});
        return;
    }
    CBankListe banks;
    // The list is filled with the account's present connections first, so that the check below can
    // see them.
    banks.FillComboBankVerbindung(main, nullptr, 0, account.c_str(), 0, FALSE);
    // An entry with the same account number means nothing is added, so importing a file twice
    // gives no second entry. The bank code is not compared, and entries marked as deleted do not
    // count.
    for (const CBankListe::Entry& entry : banks.Entries())
        if (!entry.deleted && entry.account == bankAccount) return;
    banks.AddBank({bankCode, TextField(bank.get(), k::BankBezeichnung), bankAccount});
    banks.UpdateBankVerbindung();
}

}  // namespace ktapi::quickbooks
