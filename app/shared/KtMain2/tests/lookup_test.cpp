// Account quick entry on the fixture company: completion of numbers, short
// names and the sundry account, the quick list with its bound patterns and
// row filter, the account look-up by number, the direct-debit setting, and
// what house banks, bank connections and communication rows take from the
// person accounts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/comm_rows.h"
#include "KtMain2/fields.h"
#include "KtMain2/house_banks.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/tests/accounts_support.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "utils/msgbox.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;
using Texts = std::vector<std::string>;

TEST(TypedAccounts, NumberZerosAndNumericText)
{
    // ledger is what LedgerNumberOf makes of the parsed text; the four members before it are the
    // parts ParseTypedAccount finds.
    struct Case {
        const char* typed;
        const char* text;
        long number;
        int zeros;
        bool numeric;
        const char* ledger;
    };
    // Ledger digits are filled with zeros on the right up to six, so 12 and 1200 both give
    // S120000. Only leading zeros are counted, and they keep their place: 0120 gives number 120,
    // zeros 1 and S012000. "12*" has the number 12 without being numeric. Thirteen digits are
    // numeric, yet the number is 0.
    for (const Case& c :
         {Case{"12", "12", 12, 0, true, "S120000"}, Case{"d12", "D12", 12, 0, true, "S120000"},
          Case{"0120", "0120", 120, 1, true, "S012000"}, Case{"1200", "1200", 1200, 0, true, "S120000"},
          Case{"12*", "12*", 12, 0, false, "S120000"}, Case{"1a2", "1a2", 0, 0, false, "S000000"},
          Case{"Meier", "Meier", 0, 0, false, "S000000"}, Case{"7", "7", 7, 0, true, "S700000"},
          Case{"K", "K", 0, 0, false, "S000000"}, Case{"1234567890123", "1234567890123", 0, 0, true, "S000000"}}) {
        const TypedAccount t = ParseTypedAccount(c.typed);
        EXPECT_EQ(t.text, c.text) << c.typed;
        EXPECT_EQ(t.number, c.number) << c.typed;
        EXPECT_EQ(t.zeros, c.zeros) << c.typed;
        EXPECT_EQ(t.numeric, c.numeric) << c.typed;
        EXPECT_EQ(LedgerNumberOf(t), c.ledger) << c.typed;
    }
    // Longer input is cut to 79 characters.
    EXPECT_EQ(ParseTypedAccount(std::string(100, 'x')).text.size(), 79u);
    // The user's wildcards stay, every other pattern character is literal.
    EXPECT_EQ(TypedLikeText("M*er?"), "M*er?");
    // "#" and "[" are put in brackets and so stand for themselves; "]" needs none, as it has no
    // meaning without an opening bracket.
    EXPECT_EQ(TypedLikeText("50# [A]"), "50[#] [[]A]");
}

TEST(TypedAccounts, StoredNumbersOfTypedAccounts)
{
    // defaultKind applies only to text without a kind letter of its own: "1" with D gives D000001,
    // but "D000001" with K stays a customer.
    struct Case {
        const char* typed;
        char defaultKind;
        const char* stored;  // "" when the text is no account number
    };
    // The kind decides the side that is filled: ledger digits grow to the right (8400 gives
    // S840000), person numbers to the left (k45 gives K000045). Blanks around the text are
    // dropped. A letter alone, an unknown letter, a wildcard or a letter among the digits gives
    // "".
    for (const Case& c : {
             Case{"8400", 'S', "S840000"}, Case{"S8400", 'S', "S840000"}, Case{"s840000", 'S', "S840000"},
             Case{" 8400 ", 'S', "S840000"}, Case{"0027", 'S', "S002700"}, Case{"840000", 'S', "S840000"},
             Case{"D1", 'S', "D000001"}, Case{"1", 'D', "D000001"}, Case{"k45", 'S', "K000045"},
             Case{"D000001", 'K', "D000001"}, Case{"1", 'K', "K000001"},
             Case{"1234567", 'S', ""},  // more digits than an account holds: refused, not cut
             Case{"D1234567", 'S', ""}, Case{"84a0", 'S', ""}, Case{"Kasse", 'S', ""}, Case{"S DIV.", 'S', ""},
             Case{"S", 'S', ""}, Case{"X12", 'S', ""}, Case{"84*", 'S', ""}, Case{"", 'S', ""},
         })
        EXPECT_EQ(StoredAccountNumber(c.typed, c.defaultKind), c.stored) << '"' << c.typed << "\" " << c.defaultKind;
    // And back, as the user types a general-ledger account: the chart's
    // digits, never fewer than four; other numbers stay.
    for (auto [stored, typed] : {std::pair{"S840900", "8409"}, std::pair{"S840000", "8400"},
                                 std::pair{"S840010", "84001"}, std::pair{"S002700", "0027"},
                                 std::pair{"S123456", "123456"}, std::pair{"D000001", "D000001"},
                                 std::pair{"S DIV.", "S DIV."}, std::pair{"", ""}})
        EXPECT_EQ(TypedLedgerNumber(stored), typed) << stored;
}

TEST(TypedAccounts, AcceptedKinds)
{
    // One object goes through all the steps, so their order counts: before the last one the
    // default is already S from "FB", and "DK" leaves it at that.
    CMiniBrowserKonto look;
    EXPECT_EQ(look.DefaultKontoArt(), '*');
    // An unknown letter refuses the whole text, even though D alone would be accepted.
    EXPECT_FALSE(look.SetKontoArt("DX"));
    EXPECT_TRUE(look.SetKontoArt("K"));
    EXPECT_EQ(look.DefaultKontoArt(), 'K');
    EXPECT_TRUE(look.SetKontoArt("R"));
    EXPECT_EQ(look.DefaultKontoArt(), 'A') << "addresses are numbered with A";
    // Both letters are kinds of ledger accounts, which share the number letter S; that is why two
    // kinds can still give one default here.
    EXPECT_TRUE(look.SetKontoArt("FB"));
    EXPECT_EQ(look.DefaultKontoArt(), 'S');
    EXPECT_TRUE(look.SetKontoArt("DK"));
    EXPECT_EQ(look.DefaultKontoArt(), 'S') << "two kinds keep the default";
}

// The accounts overlap on purpose: 12 fits S120000, D000012 and M000012, and MEIER is both a
// supplier and a customer. The tests can so tell which account the look-up prefers and whether it
// keeps to the accepted kinds.
class AccountLookup : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // The five ledger accounts differ in kind, lock and tax kind; the quick list has to filter
        // on the last two, and BrowseKto on the kind.
        for (const AccountRow& a :
             {AccountRow{"S120000", "Bank", 'F'}, AccountRow{"S140000", "Forderungen", 'B'},
              AccountRow{"S157000", "Vorsteuer", 'B', false, 'V'},
              AccountRow{"S177000", "Umsatzsteuer", 'B', false, 'U'}, AccountRow{"S180000", "Privat", 'B', true}})
            StoreAccount(window(), a);
        storePerson("K000001", "MEIER");
        storePerson("D000003", "MEIER");
        storePerson("D000012", "MÜLLER");
        // This pair tells a literal "#" from a digit pattern: read as a pattern, "50#" would also
        // find "501 GRAD".
        storePerson("D000050", "50# RABATT");
        storePerson("D000501", "501 GRAD");
        storePerson("M000012", "SCHULZ");
        // Stands in for the input field; the look-up reads the typed text from this window and
        // writes its answer back to it.
        edit_ = CreateWindowHandle(window());
    }
    void storePerson(const std::string& number, const std::string& shortName, LONG debit = 0)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::PersKtoNummer, number.c_str());
        // The kind of an address differs from the letter A of its number; the others use their
        // first letter.
        const char kind = number[0] == 'A' ? kKindAddress : number[0];
        SetFieldValue(r.get(), k::PersKtoArt, &kind);
        SetFieldValue(r.get(), k::PersKtoKurzbez, shortName.c_str());
        SetFieldValue(r.get(), k::PersKtoLastschrift, &debit);
        ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer)) << number;
    }
    // Runs the look-up in search mode on the typed text: its result and the
    // field's text afterwards.
    std::pair<int, std::string> search(CMiniBrowserKonto& look, const std::string& typed)
    {
        // The text is set anew for each call, because a successful look-up may have replaced it,
        // as "12" becomes "D000012".
        SetWindowText(edit_, typed);
        const int result = look.Search(edit_);
        return {result, GetWindowText(edit_)};
    }
    HWND edit_ = nullptr;
};

TEST_F(AccountLookup, SearchCompletesNumbersNamesAndTheSundryAccount)
{
    // The record of opened lists is shared between tests; clearing it makes the final check speak
    // for this test alone.
    qvx::ClearHeadlessBrowseRuns();
    struct Case {
        const char* kinds;  // nullptr: every kind
        const char* typed;
        const char* field;
        const char* why;
    };
    // Numbers are completed in the field, names stay as typed: "12" becomes D000012, while "meier"
    // is accepted without turning into D000003. With no kinds set, 12 finds the ledger account
    // S120000 first, although a customer and an employee have that number too.
    for (const Case& c : {
             Case{nullptr, "sD", "S DIV.", "the first letter is raised"},
             Case{nullptr, "S D", "S DIV.", ""},
             Case{nullptr, "S DIV.", "S DIV.", "accepted unchanged"},
             Case{"D", "12", "D000012", "customers only"},
             Case{"ABEFTVW", "1200", "S120000", "ledger accounts: digits filled to seven"},
             Case{nullptr, "12", "S120000", "an existing ledger account comes before the persons"},
             Case{nullptr, "m12", "M000012", "a typed kind letter"},
             Case{"DK", "12", "D000012", "customers are tried before suppliers"},
             Case{"D", "meier", "meier", "a customer's short name, though a supplier has it first"},
             Case{"D", "Müller", "Müller", ""},
             Case{"ABEFTVW", "Forderungen", "Forderungen", "a ledger account's designation"},
         }) {
        // A new object per case, so the kinds accepted in one round do not carry over to the next.
        CMiniBrowserKonto look;
        if (c.kinds) {
            ASSERT_TRUE(look.SetKontoArt(c.kinds));
        }
        // Result and field text are compared together: 1 means that the text now names an account.
        EXPECT_EQ(search(look, c.typed), std::make_pair(1, std::string(c.field))) << c.typed << ": " << c.why;
    }
    EXPECT_TRUE(qvx::HeadlessBrowseRuns().empty()) << "no list was needed";
}

TEST_F(AccountLookup, WhatFitsNoAccountOpensTheListFromTheText)
{
    struct Case {
        const char* kinds;
        const char* typed;
        const char* field;  // the text the list starts from
        Texts rows;
    };
    // "Sd" is not taken for the sundry account, although "sD" and "S D" are. Quote marks count as
    // plain characters of a name and so match nothing. "mei" is the start of both MEIER accounts
    // and shows the customer and the supplier.
    for (const Case& c : {
             Case{nullptr, "Sd", "Sd", {}},  // no sundry form
             Case{"M", "meier", "meier", {}},
             Case{"D", "50#", "50#", {"D000050"}},  // "#" is no digit pattern
             Case{"D", "x' OR '1'='1", "x' OR '1'='1", {}},
             Case{"DK", "mei", "mei", {"D000003", "K000001"}},
             Case{"DK", "D13*", "D13*", {}},
         }) {
        CMiniBrowserKonto look;
        if (c.kinds) {
            ASSERT_TRUE(look.SetKontoArt(c.kinds));
        }
        // Filled from inside the script, as the rows can only be read while the list is open.
        Texts shown;
        qvx::ScriptBrowser("MiniBrowser", [&](qvx::BrowseDriver& list) {
            for (long i = 0; i < list.rowCount(); ++i) shown.push_back(list.rowTexts(i)[0]);
            EXPECT_TRUE(list.close());
        });
        // Closing the list gives 0 and leaves the typed text in the field.
        EXPECT_EQ(search(look, c.typed), std::make_pair(0, std::string(c.field))) << c.typed;
        EXPECT_EQ(shown, c.rows) << c.typed;
        // Also shows that a list did open, which an empty shown alone could not tell.
        EXPECT_EQ(look.WasCanceled(), 1);
    }
    // A whole number that no account has stays as typed and opens no list:
    // the field's owner names the missing account.
    CMiniBrowserKonto customers;
    ASSERT_TRUE(customers.SetKontoArt("D"));
    // The lists opened in the loop above are already counted, so the test compares the number
    // before and after instead of expecting none.
    const std::size_t runs = qvx::HeadlessBrowseRuns().size();
    EXPECT_EQ(search(customers, "13"), std::make_pair(0, std::string("13")));
    EXPECT_EQ(qvx::HeadlessBrowseRuns().size(), runs);
}

TEST_F(AccountLookup, TheListShowsTheAcceptedKindsAndTakesTheChosenRow)
{
    CMiniBrowserKonto look;
    ASSERT_TRUE(look.SetKontoArt("ABEFTVW"));
    // Keeps the accounts with tax kind V and those without one. Of the five that begin with S1,
    // S177000 drops out for its kind U and S180000 because it is locked, which leaves three.
    look.SetStArt('V');
    SetWindowText(edit_, "S1");
    qvx::ScriptBrowser("MiniBrowser", [](qvx::BrowseDriver& list) {
        // Locked accounts and other tax kinds are left out.
        ASSERT_EQ(list.rowCount(), 3);
        EXPECT_EQ(list.rowTexts(0), (Texts{"S120000", "Bank"}));
        EXPECT_EQ(list.rowTexts(2), (Texts{"S157000", "Vorsteuer"}));
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("kontoschnellsuche.png"), &why)) << why;
        // The list starts on row 0, so one step down chooses S140000, not the first row.
        EXPECT_TRUE(list.lineDown());
        EXPECT_TRUE(list.choose());
    });
    EXPECT_EQ(look.List(edit_), 1);
    EXPECT_EQ(GetWindowText(edit_), "S140000");
    // Afterwards the object tells the kind of the chosen account.
    EXPECT_EQ(look.KontoArt(), 'S');

    // Persons: every accepted kind, found by number or short name.
    CMiniBrowserKonto persons;
    // The list takes the three kinds together: 12 fits D000012 and M000012, while K000001 has
    // another number. The employee comes second.
    ASSERT_TRUE(persons.SetKontoArt("DKM"));
    SetWindowText(edit_, "12");
    qvx::ScriptBrowser("MiniBrowser", [](qvx::BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 2);
        EXPECT_EQ(list.rowTexts(1), (Texts{"M000012", "SCHULZ"}));
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(persons.List(edit_), 0);
}

TEST_F(AccountLookup, BrowseKtoOpensTheListTheNumberNames)
{
    struct Call {
        std::string start;
        char kind;
        bool readOnly;
    };
    // Static because the browser below must be a lambda without captures, and such a lambda can
    // still reach a static local. It outlives the test, hence the clear before use.
    static std::vector<Call> calls;
    calls.clear();
    // Stands in for the person-account list: it notes what it was asked and puts D000012 into the
    // record, from which BrowseKto takes the number.
    SetPersonAccountBrowser([](HWND, tagWUXRECORD* record, const char* start, char kind, bool readOnly) -> LONG {
        calls.push_back({start, kind, readOnly});
        SetFieldValue(record, k::PersKtoNummer, "D000012");
        return 1;
    });
    // A writable buffer, since the chosen number is written back into it; 16 characters hold each
    // of the numbers used here.
    char number[16] = "D001200";
    EXPECT_EQ(BrowseKto(window(), 'D', number), 1);
    EXPECT_STREQ(number, "D000012");
    std::strcpy(number, "m12");
    EXPECT_EQ(BrowseKtoReadOnly(window(), 0, number, '*'), 1);
    // No account kind begins with x, so the call returns 0 without opening a list and leaves the
    // number alone. The count of two calls below confirms it.
    std::strcpy(number, "x12");
    EXPECT_EQ(BrowseKto(window(), 0, number), 0);
    EXPECT_STREQ(number, "x12");
    ASSERT_EQ(calls.size(), 2u);
    // The trailing zeros of "D001200" are dropped so that the list starts from "D0012". The second
    // call passes "m12" on as typed, and its kind M comes from the letter, as the hint '*' names
    // none.
    EXPECT_EQ(calls[0].start, "D0012");
    EXPECT_EQ(calls[0].kind, 'D');
    EXPECT_FALSE(calls[0].readOnly);
    EXPECT_EQ(calls[1].start, "m12");
    EXPECT_EQ(calls[1].kind, 'M');
    EXPECT_TRUE(calls[1].readOnly);
    SetPersonAccountBrowser(nullptr);
    std::strcpy(number, "D12");
    EXPECT_EQ(BrowseKto(window(), 0, number), 0) << "without the person-account lists";
    EXPECT_STREQ(number, "D12");

    // Other hints and "s" numbers: the ledger accounts of the hint's kind.
    qvx::ScriptBrowser("BrSachkto", [](qvx::BrowseDriver& list) {
        // Hint F narrows the ledger accounts to the one stored with that kind, S120000, even
        // though the start number is S100000.
        EXPECT_EQ(list.rowCount(), 1) << "finance accounts only";
        EXPECT_TRUE(list.choose());
    });
    std::strcpy(number, "S100000");
    EXPECT_EQ(BrowseKto(window(), 'F', number), 1);
    EXPECT_STREQ(number, "S120000");
}

TEST_F(AccountLookup, DirectDebitSettingOfACustomer)
{
    storePerson("D000020", "EINZUG", 1);
    // -1 is none of the settings expected here (0, 1 and 2), so it shows whether the function
    // wrote anything.
    LONG setting = -1;
    EXPECT_EQ(GetLastschriftverfahren(window(), "D000099", nullptr, &setting), 0);
    EXPECT_EQ(setting, -1) << "left as it was";
    // With no web-shop debits on file, the setting comes from the account itself: 1 for this
    // customer, 0 for D000012 below.
    EXPECT_EQ(GetLastschriftverfahren(window(), "D000020", "R1", &setting), 1);
    EXPECT_EQ(setting, 1);
    EXPECT_EQ(GetLastschriftverfahren(window(), "D000012", "R1", &setting), 1) << "no web-shop table: skipped";
    EXPECT_EQ(setting, 0);

    // The look-ups without the web-shop table have to come before this line, since it brings the
    // table into being.
    qvx::RecordPtr debit(dbCreateOpenRecord(window(), nullptr, "*WebShopBankeinzug", 1));
    ASSERT_TRUE(debit);
    // One record object is stored twice with different values and so gives two rows, one for an
    // unknown customer and one for D000012.
    SetFieldValue(debit.get(), ids::KtrWin::WSBankKdNr, "D000099");
    SetFieldValue(debit.get(), ids::KtrWin::WSBankOpNr, "1\" OR \"1\"=\"1");
    ASSERT_TRUE(dbStore(debit.get(), 0));
    SetFieldValue(debit.get(), ids::KtrWin::WSBankKdNr, "D000012");
    SetFieldValue(debit.get(), ids::KtrWin::WSBankOpNr, "R1");
    ASSERT_TRUE(dbStore(debit.get(), 0));
    // A web-shop debit for this customer and document turns the account's own 0 into 2.
    EXPECT_EQ(GetLastschriftverfahren(window(), "D000012", "R1", &setting), 1);
    EXPECT_EQ(setting, 2);
    setting = -1;
    // The quote marks are part of the document number and must match as they stand. The result is
    // 1 even though the customer has no account.
    EXPECT_EQ(GetLastschriftverfahren(window(), "D000099", "1\" OR \"1\"=\"1", &setting), 1);
    EXPECT_EQ(setting, 2) << "debits of a customer not on file";
    setting = -1;
    // Same customer, other document: the debit counts only when both fit, so the setting is not
    // touched.
    EXPECT_EQ(GetLastschriftverfahren(window(), "D000099", "R2", &setting), 0);
    EXPECT_EQ(setting, -1);
}

TEST_F(AccountLookup, TheChequeCreditorIsCreatedOnlyWhenTheUserAgrees)
{
    qvx::HeadlessMessages().answer(IDNO);
    // Declining also returns 1, so the result does not tell whether the account exists; the next
    // line therefore looks for its short name.
    EXPECT_EQ(MakeScheckKreditor(window(), ""), 1);
    EXPECT_EQ(PersKtoKurzbez(window(), "K000000"), "");
    qvx::HeadlessMessages().answer(IDYES);
    // A null number means the same as an empty one: both fall back to K000000.
    EXPECT_EQ(MakeScheckKreditor(window(), nullptr), 1);
    EXPECT_EQ(PersKtoKurzbez(window(), "K000000"), "Scheckkreditor");
    EXPECT_EQ(MakeScheckKreditor(window(), "K000000"), 1) << "exists: no question";
    // The country changes the wording: the new account and its question say "Checkkreditor" from
    // here on.
    setCountry(41);
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(MakeScheckKreditor(window(), "K000009"), 1);
    EXPECT_EQ(PersKtoKurzbez(window(), "K000009"), "Checkkreditor");
    // Three questions for four calls: K000000 is asked about twice, declined and then accepted,
    // and K000009 once. The call for the existing account adds none.
    EXPECT_EQ(Messages(), (Texts{"Achtung:\n\nDer Scheckkreditor K000000 existiert nicht.\nWollen Sie das Konto jetzt "
                                 "anlegen?",
                                 "Achtung:\n\nDer Scheckkreditor K000000 existiert nicht.\nWollen Sie das Konto jetzt "
                                 "anlegen?",
                                 "Achtung:\n\nDer Checkkreditor K000009 existiert nicht.\nWollen Sie das Konto jetzt "
                                 "anlegen?"}));
}

TEST_F(AccountLookup, BankConnectionsOfTheAccountRecord)
{
    qvx::RecordPtr bank(dbCreateOpenRecord(window(), nullptr, "*sBankVb", 1));
    ASSERT_TRUE(bank);
    // Stores two connections of one account through the same record. The index is the key they are
    // told apart by, and it is what the account's active connection refers to.
    for (LONG index : {4, 7}) {
        SetFieldValue(bank.get(), k::BVIndex, &index);
        SetFieldValue(bank.get(), k::BVPersKto, "D000012");
        SetFieldValue(bank.get(), k::BVBLZ, index == 4 ? "70050000" : "10010010");
        SetFieldValue(bank.get(), k::BVBankKonto, "123");
        SetFieldValue(bank.get(), k::BVBankName, index == 4 ? "Sparkasse" : "Postbank");
        ASSERT_TRUE(dbStore(bank.get(), k::BVIndex));
    }
    qvx::RecordPtr account(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
    SetFieldValue(account.get(), k::PersKtoNummer, "D000012");
    ASSERT_TRUE(dbFind(account.get(), k::PersKtoNummer));
    const LONG active = 7;
    // Set in the record after the find and not stored, so the list must take the active connection
    // from the record it is handed.
    SetFieldValue(account.get(), k::PersKtoBankVerbindung, &active);
    CBankListe banks;
    EXPECT_EQ(banks.FillComboBankVerbindung(window(), nullptr, 0, account.get(), FALSE), 1);
    std::vector<std::string> lines;
    for (const CBankListe::Line& l : banks.Lines()) lines.push_back(l.text);
    // The character before the tab marks the state: 2 for the active connection with index 7, 1
    // for the other.
    EXPECT_EQ(lines, (Texts{"\2\tPostbank", "\1\tSparkasse"}));
    EXPECT_EQ(banks.GetAktivBank(), 7);
    // The last argument says that the account is new: the connections on file for its number are
    // then ignored.
    EXPECT_EQ(banks.FillComboBankVerbindung(window(), nullptr, 0, account.get(), TRUE), 1);
    EXPECT_TRUE(banks.Entries().empty()) << "a new account starts without connections";
}

TEST_F(AccountLookup, TheNumbersOfOneAccountAreStoredWithTheAccount)
{
    // No dialog is scripted here, as an unknown account must return before one opens.
    EXPECT_EQ(PromptPersKomm(window(), "D000404"), 0) << "no such account";
    qvx::ScriptDialog("PERSKOMM", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(m::itKommKonto), "D000012");
        EXPECT_TRUE(d.enterCell(m::itKommZeilen, 0, m::KommZeileNr, "089 1234"));
        EXPECT_TRUE(d.enterCell(m::itKommZeilen, 0, m::KommZeileAnsprech, "Frau Müller"));
        // The new row gets index 2, because the dialog starts with two rows; the block read back
        // below has three.
        EXPECT_TRUE(d.click(m::itKommAnfuegen));
        EXPECT_TRUE(d.enterCell(m::itKommZeilen, 2, m::KommZeileName, "Mobil"));
        EXPECT_TRUE(d.enterCell(m::itKommZeilen, 2, m::KommZeileNr, "0171 1"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(PromptPersKomm(window(), "D000012"), 1);
    // Read again from the database, to show that the first row's number and contact reached the
    // account as its telephone and contact fields.
    qvx::RecordPtr account(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
    SetFieldValue(account.get(), k::PersKtoNummer, "D000012");
    ASSERT_TRUE(dbFind(account.get(), k::PersKtoNummer));
    EXPECT_EQ(TextField(account.get(), k::PersKtoTelefon), "089 1234");
    EXPECT_EQ(TextField(account.get(), k::PersKtoAnsprech), "Frau Müller");
    CommBlock* block = nullptr;
    ASSERT_EQ(PersKommRead(window(), &block, "D000012", {}), 1);
    // Stops the test before rows[2] could be read past the end.
    ASSERT_EQ(block->rows.size(), 3u);
    EXPECT_EQ(block->rows[2].number, "0171 1");
    // PersKommRead hands out the block and the caller has to give it back.
    PersKommExit(block);

    // Cancelled: nothing changes.
    qvx::ScriptDialog("PERSKOMM", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enterCell(m::itKommZeilen, 0, m::KommZeileNr, "0"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(PromptPersKomm(window(), "D000012"), 0);
    // The record still holds the values of the earlier find; only a new find shows what is stored
    // after the cancelled dialog.
    ASSERT_TRUE(dbFind(account.get(), k::PersKtoNummer));
    EXPECT_EQ(TextField(account.get(), k::PersKtoTelefon), "089 1234");
}

}  // namespace
}  // namespace masterdata::test
