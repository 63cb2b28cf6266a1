// The automatic to-do entries of due payments and debits, reached as the
// master data reaches them: through the module registry.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/tests/open_items_support.h"
#include "KtMain1/collection.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "host/module_exports.h"
#include "ids/KtZvk.h"
#include "utils/date.h"
#include "utils/registry.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;
namespace k = ids::KtrWin;
using ledger::test::ItemRow;
using ledger::test::StoreItem;

// Runs the refresh of the to-do list against one supplier item from 2020 and checks what it leaves
// behind. SetUp stores the item, notes today's date and fetches the refresh by name from the
// module registry into refresh_. The tests then turn automatic proposals on with autoPropose, call
// refresh_ and read the result back with entry and intro. Entry number 998 stands for due payments
// and 999 for due debits.
class AutoToDo : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        storePerson("K000001", "Lieferant Eins");
        StoreItem(window(), ItemRow{"K000001", "A1", tagKDATE{1, 2, 2020}, tagKDATE{1, 3, 2020}, "80,00", "80,00", 0, 0,
                                    0, "0", "0", INKASSO_ZAHLUNGSVERKEHR});
        GetCurDate(&today_);
        refresh_ = qvx::GetModuleProc<LONG (*)(HWND)>("KtZvk", "AutoMakeToDoList");
        ASSERT_NE(refresh_, nullptr) << "the master data finds the refresh by name";
    }

    void autoPropose(bool on)
    {
        // The constants are read before the one field is changed, so that writing the record back
        // keeps its other values.
        qvx::RecordPtr konst{CreateRecord(window(), Instance(), "$sZvkK")};
        ZvkReadKonst(window(), konst.get());
        qvx::SetLongField(konst.get(), z::FZvkAutoZahl, on ? 1 : 0);
        ASSERT_TRUE(ZvkWriteKonst(window(), konst.get()));
    }

    // The entry's name, "" when there is none.
    std::string entry(LONG number, tagKDATE* next = nullptr)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ToDo", 0));
        SetFieldValue(r.get(), k::ToDoNr, &number);
        // A missing entry gives "" and leaves the caller's date untouched.
        if (!dbFind(r.get(), k::ToDoNr)) return "";
        if (next) GetFieldValue(r.get(), k::ToDoNextDate, next);
        return qvx::TextField(r.get(), k::ToDoName);
    }

    void storeEntry(LONG number, bool active, const tagKDATE& next)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ToDo", 1));
        ClearRecord(r.get());
        SetFieldValue(r.get(), k::ToDoNr, &number);
        SetFieldValue(r.get(), k::ToDoName, "von Hand");
        qvx::SetLongField(r.get(), k::ToDoAktiv, active ? 1 : 0);
        SetFieldValue(r.get(), k::ToDoNextDate, &next);
        // A failed ASSERT leaves just this helper; the calling test carries on.
        ASSERT_TRUE(dbStore(r.get(), k::ToDoNr));
    }

    LONG intro()
    {
        // -1 differs from the expected 10, so a read that sets nothing fails the check.
        LONG value = -1;
        RegistryGetValue(window(), ktutils::kProfileKey, "ZVKVorschlagIntro", &value, QVT_LONG, ktutils::kProfileScope);
        return value;
    }

    tagKDATE today_{};
    LONG (*refresh_)(HWND) = nullptr;
};

TEST_F(AutoToDo, DuePaymentsMakeAnEntryOnlyWithAutomaticProposals)
{
    // The refresh answers 1 with and without an entry, so its result alone proves little and the
    // table has to be looked at.
    EXPECT_EQ(refresh_(window()), 1);
    EXPECT_EQ(entry(998), "") << "automatic proposals are off";

    autoPropose(true);
    EXPECT_EQ(refresh_(window()), 1);
    tagKDATE next{};
    EXPECT_EQ(entry(998, &next), "Es stehen Zahlungen zum Ausführen an.");
    EXPECT_EQ(DateCmp(&next, &today_), 0);
    EXPECT_EQ(entry(999), "") << "no debit is due";
    EXPECT_EQ(intro(), 10) << "the payments application was started on its list";

    // The remaining columns are read from the record itself, because entry hands out the name and
    // the date and no more.
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ToDo", 0));
    LONG number = 998;
    SetFieldValue(r.get(), k::ToDoNr, &number);
    ASSERT_TRUE(dbFind(r.get(), k::ToDoNr));
    EXPECT_EQ(qvx::TextField(r.get(), k::ToDoFunktion), "zvk:Misc_StartAutoMakeZahllist");
    EXPECT_EQ(qvx::TextField(r.get(), k::ToDoPersKtoKurzBez), "(Auto)");
    EXPECT_EQ(qvx::LongField(r.get(), k::ToDoFunktionNr), -1);
}

TEST_F(AutoToDo, EntriesSwitchedOffOrNotYetDueStay)
{
    autoPropose(true);
    tagKDATE tomorrow{};
    JulianToDate(&tomorrow, DateToJulian(&today_) + 1);
    struct Case {
        bool active;
        tagKDATE next;
        bool renewed;
    };
    // An inactive entry due today and an active one due tomorrow keep the name "von Hand"; an
    // active one due today gets the text of the refresh.
    for (const Case& c : {Case{false, today_, false}, Case{true, tomorrow, false}, Case{true, today_, true}}) {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ToDo", 1));
        LONG number = 998;
        SetFieldValue(r.get(), k::ToDoNr, &number);
        // The entry of the previous round has to go, or the next case would not start from its own
        // stored state.
        if (dbFind(r.get(), k::ToDoNr)) dbDelete(r.get(), k::ToDoNr);
        r.reset();
        storeEntry(998, c.active, c.next);
        EXPECT_EQ(refresh_(window()), 1);
        EXPECT_EQ(entry(998), c.renewed ? "Es stehen Zahlungen zum Ausführen an." : "von Hand") << c.active;
    }
}

}  // namespace
}  // namespace ktzvk::test
