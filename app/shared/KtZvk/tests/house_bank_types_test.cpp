// The payment types page of the house-bank dialog: the master data's list
// reaches this library's filler by name and shows every type of the
// company's country with its agreement mark; agreeing and revoking refill
// it. Also the house bank's accounts with its bank data, and amounts with
// their currency code.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KtMain2/house_banks.h"
#include "KtUtils/tests/test_support.h"
#include "KtZvk/currency_text.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_types.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "br/br_driver.h"
#include "utils/registry.h"

namespace ktzvk::test {
namespace {

using Lines = std::vector<std::string>;

constexpr WORD kTypeList = 3004;

// An entry is a mark character, a tab and the type's name. Character 2 marks an agreed type,
// character 1 one that is not.
std::string agreed(const char* text) { return std::string("\2\t") + text; }
std::string open(const char* text) { return std::string("\1\t") + text; }

// Drives the types page through the real list and dialog, so the expected entries are the ones a
// user would see.
class HouseBankTypes : public ZvkTest {
protected:
    // Has to be called before the dialog opens, because the list gets its BTX line from this
    // setting.
    void switchBtx(bool on)
    {
        const std::int32_t value = on ? 1 : 0;
        ASSERT_TRUE(RegistrySetValue(window(), "Profile", "ZvkMitBtx", &value, QVT_BOOL, 0));
    }
    // Opens the stored house bank on its payment types page and runs the
    // steps there.
    void onTypesPage(LONG number, const std::function<void(qvx::DlgDriver&)>& steps)
    {
        // Both scripts are laid ready first and run inside BrowseHausbank, which returns after the
        // list has been closed. The references captured here therefore stay valid.
        qvx::ScriptBrowser("BrHausBank", [&](qvx::BrowseDriver& list) {
            qvx::ScriptDialog("HausBank", [&](qvx::DlgDriver& d) {
                ASSERT_TRUE(d.selectPage(1));
                steps(d);
            });
            EXPECT_TRUE(list.search(std::to_string(number)));
            // The result is not checked, as the steps may end the dialog with OK or with cancel.
            list.editRow();
            EXPECT_TRUE(list.close());
        });
        BrowseHausbank(window(), nullptr, nullptr);
    }
    // Returns the type numbers stored behind the entries, in list order. They belong to the page's
    // own window, so that is fetched from the dialog first.
    static std::vector<LONG> types(qvx::DlgDriver& d)
    {
        std::vector<LONG> out;
        HWND page = DlgMultiGetDlg(d.window(), 1);
        for (int i = 0; i < static_cast<int>(d.entries(kTypeList).size()); ++i)
            out.push_back(DlgListGetItemData(page, kTypeList, i));
        return out;
    }
};

TEST_F(HouseBankTypes, EveryTypeOfTheCountryWithItsMark)
{
    struct Case {
        LONG country;
        DWORD mask;
        bool btx;
        Lines lines;
        std::vector<LONG> types;
    };
    // Type n is bit n - 1 of the mask in every country. In the third case 0x1700 sets bits 8, 9,
    // 10 and 12, which are types 9, 10, 11 and 13: Überweisung, Scheck, Lastschrift and EDIFACT.
    // The numbers also show that the list is not sorted by type.
    const std::vector<Case> cases = {
        {49, 0x7 | 0x20, false,
         {agreed("Überweisung"), open("DTA"), agreed("ONLINE"), agreed("Lastschrift"), agreed("Scheck"),
          open("ASCII")},
         {1, 4, 6, 3, 2, 25}},
        {49, 0x10, true,
         {open("Überweisung"), open("DTA"), open("ONLINE"), agreed("BTX"), open("Lastschrift"), open("Scheck"),
          open("ASCII")},
         {1, 4, 6, 5, 3, 2, 25}},
        {43, 0x1700, false,
         {agreed("Überweisung"), open("DTA"), agreed("EDIFACT"), agreed("Lastschrift"), agreed("Scheck"),
          open("ASCII")},
         {9, 12, 13, 11, 10, 25}},
        {41, 0x200000 | 0x40000 | 0x1000000, false,
         {open("DTA"), open("SAD"), open("EZAG"), open("BAD"), open("LSV"), agreed("VESR"), agreed("Check"),
          agreed("ASCII")},
         {17, 18, 23, 21, 20, 19, 22, 25}},
    };
    LONG number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        // Country and BTX setting come before the dialog, which takes the lines from them. Each
        // case also gets a house bank of its own, so no mask carries over from the case before.
        setCountry(c.country);
        switchBtx(c.btx);
        storeHouseBank(++number, c.mask);
        onTypesPage(number, [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.entries(kTypeList), c.lines);
            EXPECT_EQ(types(d), c.types);
            EXPECT_TRUE(d.cancel());
        });
    }
}

TEST_F(HouseBankTypes, AgreeingAndRevokingRefillsTheListAndIsStored)
{
    storeAccount("S001200", "Bank", 'F');
    storeAccount("S001360", "Geldtransit", 'F');
    storePerson("K000000", "Scheckkreditor");
    // Mask 0x7 agrees the types 1, 2 and 3: Überweisung, Scheck and Lastschrift.
    storeHouseBank(1, 0x7);
    setHouseBankAccounts(1, "S001200", "S001360", "K000000");
    switchBtx(true);
    onTypesPage(1, [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.dblClick(kTypeList, 3));  // BTX agreed
        // The list was refilled by the double click, but the selection must stay on the line that
        // was clicked.
        EXPECT_EQ(d.curIndex(kTypeList), 3);
        // A refused type changes nothing in the mask; it leads to the one message checked at the
        // end.
        EXPECT_TRUE(d.dblClick(kTypeList, 2));  // ONLINE refused next to BTX
        EXPECT_TRUE(d.dblClick(kTypeList, 0));  // Überweisung revoked
        EXPECT_EQ(d.entries(kTypeList),
                  (Lines{open("Überweisung"), open("DTA"), open("ONLINE"), agreed("BTX"), agreed("Lastschrift"),
                         agreed("Scheck"), open("ASCII")}));
        EXPECT_EQ(d.curIndex(kTypeList), 0);
        ktutils::test::Picture(d.window(), "hausbankzart.png", "payments");
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    HausbankDaten bank;
    ASSERT_TRUE(HausbankLesen(window(), 1, &bank));
    // From 0x7 the transfer bit 0x1 was taken away and BTX, 0x10, added: 0x16. The refused online
    // bit 0x20 is not in it.
    EXPECT_EQ(bank.zahlungsarten, DWORD(0x2 | 0x4 | 0x10));
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].text, "BTX kann nicht zusammen mit ONLINE ausgewählt werden.");
}

TEST_F(HouseBankTypes, AccountsWithTheBankData)
{
    storeHouseBank(1, 0, "1234567890", "70050000");
    // Marker values show which strings the call writes.
    std::string gl = "alt", transit = "alt", creditor = "alt", name = "alt", code = "alt", account = "alt";
    EXPECT_EQ(ZvkGetHbKontenEx(window(), 1, &gl, nullptr, nullptr, &name, &code, &account), 1);
    EXPECT_EQ(name, "Stadtsparkasse München");
    EXPECT_EQ(code, "70050000");
    EXPECT_EQ(account, "1234567890");
    // Every output may be null, which turns the call into a mere question whether the house bank
    // exists.
    EXPECT_EQ(ZvkGetHbKontenEx(window(), 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);

    EXPECT_EQ(ZvkGetHbKontenEx(window(), 7, &gl, &transit, &creditor, &name, &code, &account), 0);
    // The joined text is empty exactly when all six strings are, so one comparison covers them.
    EXPECT_EQ(gl + transit + creditor + name + code + account, "") << "a missing house bank empties them";
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty()) << "and says nothing";
}

TEST_F(HouseBankTypes, AmountsWithTheirCurrencyCode)
{
    // The second number counts ten-thousandths: 5000 in the next line is 0.50, giving 1.234,50.
    // The sign stands before the digits and the code after them.
    EXPECT_EQ(CurrencyToStr(Currency(980, 0), 0), "980,00 EUR");
    EXPECT_EQ(CurrencyToStr(-Currency(1234, 5000), 0), "-1.234,50 EUR");
}

}  // namespace
}  // namespace ktzvk::test
