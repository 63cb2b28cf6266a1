// The house-bank list in its four forms, the balance of a house bank, its
// home-banking data and the reads of the payment runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/postings/balances.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "controls/listview.h"
#include "dlg/dlg.h"
#include "utils/values.h"
#include "win/module.h"

namespace ktzvk::test {
namespace {

// Fills a real dialog control in each mode and reads it back, so the forms of the list can be
// compared as plain text.
class HouseBankLists : public ZvkTest {
protected:
    // The list of the sample dialog filled in the mode: its entries and the
    // number selected.
    std::pair<std::vector<std::string>, LONG> fill(int mode, int* result)
    {
        HWND dialog = DlgOpen(window(), ModuleFind("DlgFixture"), "SuchBaum2", 0);
        EXPECT_TRUE(dialog);
        // Modes 2 and 3 fill a list view, modes 0 and 1 a box with plain entries. The two kinds
        // are also read back differently below.
        const WORD control = mode >= 2 ? 3016 : 3015;
        // The three columns have to exist before the list is filled.
        if (mode >= 2) DlgItemSetFormat(dialog, control, "$W[100'Bank'|80'Saldo'|40'Währung']");
        *result = FillComboHausbank(window(), dialog, control, mode);
        std::pair<std::vector<std::string>, LONG> shown;
        if (mode >= 2) {
            HWND view = DlgGetItem(dialog, control);
            for (LONG i = 0; i < ListViewGetItemCount(view); ++i) {
                char text[200] = {};
                // The text fetched for an item covers its whole row, so balance and currency can
                // be searched for in the same string as the bank.
                ListViewGetItemText(view, static_cast<int>(i), text, sizeof text);
                shown.first.emplace_back(text);
            }
        } else {
            shown.first = qvx::DlgDriver(dialog).entries(control);
        }
        // The control's value is the number of the selected house bank, not its position: with
        // banks 2 and 5 the first entry gives 2, even where the list shows names alone.
        DlgGetItemValue(dialog, control, QVT_LONG, &shown.second);
        DlgClose(dialog);
        return shown;
    }
};

TEST_F(HouseBankLists, AnEmptyCompanyListsNothing)
{
    // Starting at -1 proves that the 0 expected below was written by the call.
    int result = -1;
    EXPECT_TRUE(fill(2, &result).first.empty());
    EXPECT_EQ(result, 0);
    const auto names = fill(0, &result);
    // The result is no count of entries: an empty company gives 0 in mode 2 but 1 in mode 0, with
    // nothing listed in either.
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(names.first.empty());
}

TEST_F(HouseBankLists, FourFormsOfTheList)
{
    // Bank 2 posts to an account without postings, bank 5 to the company's
    // "Bank" account S120000 with its balance.
    storeHouseBank(2);
    storeAccount("S121000", "Postbank", 'F');
    setHouseBankAccounts(2, "S121000", "S136000", "K000000");
    storeHouseBank(5);
    qvx::RecordPtr balance(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
    tagKDATE today{};
    GetCurDate(&today);
    PERIODE periode = MakePeriode(today.month, today.year);
    // The two amounts net to 1500 - 250 = 1250, the balance expected for bank 5 in the list and
    // from HausbankGetSaldo.
    ASSERT_TRUE(UpdateSaldo(balance.get(), "S120000", periode, Currency(1500).Cy(), Currency(250).Cy(), FALSE, FALSE));
    // The record is given up before the list reads the balances.
    balance.reset();

    int result = 0;
    auto shown = fill(0, &result);
    EXPECT_EQ(shown.first, (std::vector<std::string>{"Hausbank", "Hausbank"}));
    EXPECT_EQ(shown.second, 2) << "the first house bank selected";
    EXPECT_EQ(fill(1, &result).first, (std::vector<std::string>{"2 - Hausbank", "5 - Hausbank"}));
    shown = fill(3, &result);
    ASSERT_EQ(shown.first.size(), 2u);
    EXPECT_NE(shown.first[0].find("0,00"), std::string::npos) << "no postings: " << shown.first[0];
    EXPECT_NE(shown.first[1].find("1.250,00"), std::string::npos) << shown.first[1];
    EXPECT_NE(shown.first[1].find("EUR"), std::string::npos) << shown.first[1];

    Currency saldo;
    // An account without postings is no failure: the call returns 1 and sets the balance to 0.
    EXPECT_EQ(HausbankGetSaldo(window(), 2, today, &saldo, -1), 1);
    EXPECT_EQ(saldo.Value(), Currency(0).Value());
    EXPECT_EQ(HausbankGetSaldo(window(), 5, today, &saldo, -1), 1);
    EXPECT_EQ(saldo.Value(), Currency(1250).Value());
}

TEST_F(HouseBankLists, OnlineDataAndTheReadsOfTheRuns)
{
    storeHouseBank(3, 1u << 1);
    // A marker value: when there is no online data the call returns 0 and must leave the caller's
    // path as it was.
    std::string path = "alt";
    tagKDATE date{};
    EXPECT_EQ(GetOnlineDaten(window(), 3, &path, &date), 0);
    EXPECT_EQ(path, "alt");
    const tagKDATE given{31, 1, 2026};
    EXPECT_EQ(SetOnlineDaten(window(), 3, &given), 1);
    EXPECT_EQ(GetOnlineDaten(window(), 3, &path, &date), 1);
    EXPECT_EQ(date.day, 31);
    EXPECT_EQ(SetOnlineDaten(window(), 3, nullptr), 1);
    tagKDATE today{};
    GetCurDate(&today);
    // The path may be null when just the date is wanted.
    EXPECT_EQ(GetOnlineDaten(window(), 3, nullptr, &date), 1);
    EXPECT_EQ(DateToJulian(&date), DateToJulian(&today)) << "a null date stores today";

    std::string name, code;
    int currency = -1;
    EXPECT_EQ(HausbankGetData(window(), 3, &name, &code, nullptr, nullptr, &currency), 1);
    EXPECT_EQ(code, "70050000");
    EXPECT_EQ(currency, 0);
    // House bank 9 was not stored, which is reported by 0.
    EXPECT_EQ(HausbankGetData(window(), 9, &name, nullptr, nullptr, nullptr, nullptr), 0);
    // The last argument is a mask and not a type number. The bank was stored with bit 1, so bit 1
    // gives 1, bit 3 gives 0, and an empty mask gives 0 as well.
    EXPECT_EQ(HausbankZArtSupported(window(), 3, 1u << 1), 1);
    EXPECT_EQ(HausbankZArtSupported(window(), 3, 1u << 3), 0);
    EXPECT_EQ(HausbankZArtSupported(window(), 3, 0), 0);
}

}  // namespace
}  // namespace ktzvk::test
