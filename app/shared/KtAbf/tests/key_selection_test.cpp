// The key descriptions of a kind in a from-to selection table: the choices
// of the column and the presets of its from and to rows.
#include <vector>

#include "KtAbf/key_selection.h"
#include "KtAbf/tests/article_test.h"
#include "db/db.h"
#include "controls/format_table.h"
#include "controls/grid_api.h"
#include "controls/grid_cell.h"
#include "dlg/dlg.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/field_values.h"

namespace k = ids::KtrWin;

namespace articles::test {
namespace {

// The fixture dialog's table of positions; its first column (the number)
// shares the table's id.
constexpr WORD kTable = 20608, kNumber = 20608;

class KeySelection : public ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        dialog_ = DlgOpen(window(), ModuleFind("DlgFixture"), "KUNDE", 0);
        ASSERT_TRUE(dialog_);
        row_.reset(CreateRecord(window(), ModuleFind("DlgFixture"), "$tPos"));
        ASSERT_TRUE(row_);
        for (LONG preset : {77, 88}) {
            SetFieldValue(row_.get(), kNumber, &preset);
            DlgTableAddRecord(dialog_, kTable, row_.get(), -1);
        }
    }
    void TearDown() override
    {
        DlgClose(dialog_);
        ArticleTest::TearDown();
    }
    // Only these numbers of the kind exist.
    void keys(LONG kind, std::vector<LONG> numbers)
    {
        qvx::RecordPtr r = open("*sSchlbez");
        for (bool on = dbGetFirst(r.get(), k::SchlbezTypNr); on;)
            on = qvx::LongField(r.get(), k::SchlbezTyp) == kind ? dbDeleteCurr(r.get()) && dbGetFirst(r.get(), k::SchlbezTypNr)
                                                                : dbGetNext(r.get(), k::SchlbezTypNr);
        for (LONG number : numbers)
            store("*sSchlbez", [&](tagWUXRECORD* row) {
                qvx::SetLongField(row, k::SchlbezTyp, kind);
                qvx::SetLongField(row, k::SchlbezNr, number);
                SetFieldValue(row, k::SchlbezBez, "Gruppe");
            });
    }
    std::vector<LONG> presets()
    {
        std::vector<LONG> values;
        for (LONG r : {0, 1}) {
            DlgTableGetRecord(dialog_, kTable, row_.get(), r);
            values.push_back(qvx::LongField(row_.get(), kNumber));
        }
        return values;
    }
    HWND dialog_ = nullptr;
    qvx::RecordPtr row_;
};

TEST_F(KeySelection, FromTheLowestToTheHighestNumberUpToHundred)
{
    struct Case {
        std::vector<LONG> numbers;
        std::vector<LONG> presets;
    };
    const Case cases[] = {
        {{1, 5, 150}, {1, 5}},
        {{3}, {3, 3}},
        {{120, 150}, {120, 88}},  // no number up to 100: the to row stays
        {{}, {77, 88}},           // no entries: both rows stay
    };
    for (const Case& c : cases) {
        keys(1, c.numbers);
        keys(2, {50});  // the neighbouring kinds stay out
        LONG reset[] = {77, 88};
        for (LONG r : {0, 1}) DlgTableItemSetValue(DlgGetItem(dialog_, kTable), 0, r, kNumber, QVT_LONG, &reset[r]);
        EXPECT_EQ(InitSelComboSchlbez(window(), dialog_, nullptr, kNumber, 1), 1);
        EXPECT_EQ(presets(), c.presets) << c.numbers.size() << " numbers";
    }
    // Through the caller's record, which is moved.
    keys(1, {2, 7});
    qvx::RecordPtr record = open("*sSchlbez", 3);
    EXPECT_EQ(InitSelComboSchlbez(window(), dialog_, record.get(), kNumber, 1), 1);
    EXPECT_EQ(presets(), (std::vector<LONG>{2, 7}));
    qvx::TableGrid* grid = qvx::TableFromWindow(DlgGetItem(dialog_, kTable));
    ASSERT_TRUE(grid && grid->cellControl(kNumber));
    qvx::FormatAccess format(grid->cellControl(kNumber)->format());
    ASSERT_TRUE(format);
    EXPECT_EQ(format->listText.value_or(""), "2 Gruppe=2;7 Gruppe=7") << "the kind's keys are the column's choices";
}

TEST_F(KeySelection, AnItemThatIsNoColumnIsLeftAlone)
{
    keys(1, {4});
    EXPECT_EQ(InitSelComboSchlbez(window(), dialog_, nullptr, 3007, 1), 1) << "a combo of the dialog";
    EXPECT_EQ(InitSelComboSchlbez(window(), dialog_, nullptr, 4711, 1), 1) << "no such item";
    EXPECT_EQ(presets(), (std::vector<LONG>{77, 88}));
}

}  // namespace
}  // namespace articles::test
