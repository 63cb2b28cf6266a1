// Numbering and defaults of new person accounts on the fixture company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/fields.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/tests/accounts_support.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;
using qvx::LongField;

// The helpers work on the account table itself: store() puts rows in, and next() asks for a number
// without storing it, so repeated calls do not use numbers up.
class PersonNumbering : public MasterDataTest {
protected:
    qvx::RecordPtr accounts() { return qvx::RecordPtr(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1)); }
    void store(const std::vector<std::string>& numbers)
    {
        qvx::RecordPtr r = accounts();
        for (const std::string& number : numbers) {
            // One record serves the whole list, so it is emptied first; otherwise fields of the
            // previous account would carry over into the next row.
            ClearRecord(r.get());
            SetFieldValue(r.get(), k::PersKtoNummer, number.c_str());
            // The first letter doubles as the kind, except that numbers beginning with A take
            // kKindAddress.
            const char kind = number[0] == 'A' ? kKindAddress : number[0];
            SetFieldValue(r.get(), k::PersKtoArt, &kind);
            // A failed ASSERT_TRUE leaves only this helper; the calling test runs on with the rows
            // stored so far.
            ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer)) << number;
        }
    }
    // The number the next account of the kind gets ("" when none).
    std::string next(char kind, LONG limit = kPersonNumberLimit)
    {
        qvx::RecordPtr r = accounts();
        // The X is a marker. When no number is found the field must still hold it, which next()
        // reports as ""; a field overwritten in spite of the failure comes back as "changed".
        SetFieldValue(r.get(), k::PersKtoNummer, "X");
        if (!PersKtoNextFreeNumber(window(), r.get(), kind, limit))
            return TextField(r.get(), k::PersKtoNummer) == "X" ? "" : "changed";
        EXPECT_EQ(CharField(r.get(), k::PersKtoArt), kind);
        return TextField(r.get(), k::PersKtoNummer);
    }
};

TEST_F(PersonNumbering, NextNumberPerKind)
{
    EXPECT_EQ(next(kKindCustomer), "D000001");
    EXPECT_EQ(next(kKindAddress), "A000001") << "addresses are numbered with A";
    // The highest number counts, not the first gap: after D000003 and D000007 comes D000008,
    // although D000001 is free.
    store({"D000003", "D000007", "K000010"});
    EXPECT_EQ(next(kKindCustomer), "D000008");
    EXPECT_EQ(next(kKindSupplier), "K000011");
    EXPECT_EQ(next(kKindEmployee), "M000001") << "the number below the key has another prefix";
    EXPECT_EQ(next(kKindNone), "");
    EXPECT_EQ(next(kKindCustomer, 0), "");
    // Two calls above were refused, but only one message was shown.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Das Konto kann nicht angelegt werden!"});
}

TEST_F(PersonNumbering, TakenTopNumbersLeadBelowTheirRun)
{
    // With D999999 taken nothing follows the highest number, so the search goes down past the run
    // D999998 to D999999 and ends at D999997.
    store({"D000001", "D000002", "D999998", "D999999"});
    EXPECT_EQ(next(kKindCustomer), "D999997");
    EXPECT_EQ(next(kKindCustomer, 2), "") << "every number up to the limit is taken";
    EXPECT_EQ(Messages(), std::vector<std::string>{"Das Konto kann nicht angelegt werden!"});
}

TEST_F(PersonNumbering, DefaultsOfANewAccount)
{
    store({"K000004"});
    qvx::RecordPtr r = accounts();
    ASSERT_EQ(SetDefaultFields(window(), r.get(), kKindSupplier), 1);
    EXPECT_EQ(TextField(r.get(), k::PersKtoNummer), "K000005");
    EXPECT_EQ(LongField(r.get(), k::PersKtoLaendercode), 49);
    EXPECT_EQ(LongField(r.get(), k::PersKtoStSchl), 1);
    EXPECT_EQ(CharField(r.get(), k::PersKtoStBerechnung), 'E');
    EXPECT_EQ(LongField(r.get(), k::PersKtoMahnkz), 1);
    EXPECT_EQ(LongField(r.get(), k::PersKtoPreisGruppe), 1);

    // A record only created, not opened on its table, keeps its number.
    qvx::RecordPtr loose(CreateRecord(window(), nullptr, "*sPersKto"));
    ASSERT_TRUE(loose);
    SetFieldValue(loose.get(), k::PersKtoNummer, "D000042");
    SetDefaultFields(window(), loose.get(), kKindCustomer);
    EXPECT_EQ(TextField(loose.get(), k::PersKtoNummer), "D000042");

    // The same record is filled a second time for a Swiss company, so PersKtoStBerechnung has to
    // be overwritten, E becoming I, while PersKtoStSchl stays 1.
    setCountry(ktutils::kSchweiz);
    SetDefaultFields(window(), r.get(), kKindCustomer);
    EXPECT_EQ(CharField(r.get(), k::PersKtoStBerechnung), 'I');
    EXPECT_EQ(LongField(r.get(), k::PersKtoStSchl), 1);
}

// A new customer or supplier is in the company's first group of its kind,
// so that its postings find a collective account.
TEST_F(PersonNumbering, ANewAccountStartsInTheFirstGroupOfItsKind)
{
    // Group 5 is stored before group 3, so the expected 3 shows that the lowest key wins, not the
    // row stored first. The employee group is there to be ignored.
    for (const KeyRow& key : {KeyRow{kLieferantenGruppen, 5, "Ausland"}, KeyRow{kLieferantenGruppen, 3, "Inland"},
                              KeyRow{kMitarbeiterGruppen, 1, "Vertrieb"}})
        StoreKey(window(), key);
    const auto groupOfNew = [&](char kind) {
        qvx::RecordPtr r = accounts();
        SetDefaultFields(window(), r.get(), kind);
        return LongField(r.get(), k::PersKtoGruppe);
    };
    EXPECT_EQ(groupOfNew(kKindSupplier), 3);
    EXPECT_EQ(groupOfNew(kKindCustomer), 0) << "without customer groups the field stays empty";
    EXPECT_EQ(groupOfNew(kKindEmployee), 0) << "employee groups are not posting groups";
}

// A new customer or supplier gets the DATEV number the lists show it by;
// when another account has that number, the one after the highest of its
// kind's range (a number outside the range or of the other kind does not
// count), and none when the range is used up.
TEST_F(PersonNumbering, ANewAccountGetsTheDatevNumberItIsShownBy)
{
    // The record is filled but never stored, so each call starts from the same table contents.
    const auto datevOfNew = [&](char kind) {
        qvx::RecordPtr r = accounts();
        SetDefaultFields(window(), r.get(), kind);
        return TextField(r.get(), k::PersKtoDATEVNr);
    };
    // On an empty table the accounts would be D000001 and K000001, which gives 10000 + 1 and 70000
    // + 1.
    EXPECT_EQ(datevOfNew(kKindCustomer), "10001");
    EXPECT_EQ(datevOfNew(kKindSupplier), "70001");
    EXPECT_EQ(datevOfNew(kKindEmployee), "");
    store({"D000001", "D000002", "D000005", "K000001", "K000002"});
    const std::pair<const char*, const char*> given[] = {{"D000001", "10041"}, {"D000002", "10006"},
                                                         {"D000005", "70500"}, {"K000001", "70003"},
                                                         {"K000002", "99999"}};
    qvx::RecordPtr r = accounts();
    for (auto [number, datev] : given) {
        // The number is the search key. The DATEV number is set only after dbFind has loaded the
        // row, so that the update keeps the other fields.
        SetFieldValue(r.get(), k::PersKtoNummer, number);
        ASSERT_TRUE(dbFind(r.get(), k::PersKtoNummer));
        SetFieldValue(r.get(), k::PersKtoDATEVNr, datev);
        ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
    }
    // The highest number in the customer range is 10041, held by D000001, so 10042 follows. The
    // 70500 of D000005 lies outside that range and is passed over.
    EXPECT_EQ(datevOfNew(kKindCustomer), "10042") << "D000006: 10006 is taken";
    // K000002 holds 99999, the top of the supplier range, so nothing can follow it.
    EXPECT_EQ(datevOfNew(kKindSupplier), "") << "K000003: 70003 is taken and the range used up";
}

}  // namespace
}  // namespace masterdata::test
