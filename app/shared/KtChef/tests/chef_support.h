#pragma once
// The fixture of the overview items' tests: the sample company the build
// makes (a copy per test), opened by the ledger fixture's participant, and
// the five windows of an overview (tree, result list, chart, picture) below
// the main window. Items placed in the tree are deleted with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KtChef/item.h"
#include "KtChef/module_instance.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtUtils/tlninfo.h"
#include "controls/chart.h"
#include "controls/listview.h"
#include "controls/picture_control.h"
#include "controls/treeview.h"
#include "db/db.h"
#include "testing/test_dir.h"

namespace ktchef::test {

namespace fs = std::filesystem;

// The sample company's year.
inline constexpr LONG kSampleYear = 2025;

class ChefTest : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        ledger::test::LedgerTest::SetUp();
        folder_ = qvx::testing::TestDir("ktchef");
        const fs::path copy = folder_ / "beispiel.ktr";
        fs::copy_file(KONTORA_SAMPLE_COMPANY, copy, fs::copy_options::overwrite_existing);
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info));
        ASSERT_TRUE(info->SetMandantDatei(copy.string().c_str())) << ::testing::PrintToString(ledger::test::Messages());
        windows_.main = window();
        windows_.tree = qvx::CreateTreeView(control(3004));
        // The tree owns the items of its nodes, as the overview's tree does.
        SendMessage(windows_.tree, 1280, 0, reinterpret_cast<LPARAM>("$SD"));
        windows_.list = qvx::CreateListView(control(3005));
        windows_.chart = qvx::CreateGraphicControl(control(3007));
        windows_.picture = qvx::CreatePictureControl(control(3010));
        ASSERT_TRUE(windows_.tree && windows_.list && windows_.chart && windows_.picture);
    }

    qvx::ControlCreate control(WORD id)
    {
        qvx::ControlCreate c;
        c.parent = window();
        c.id = id;
        return c;
    }
    // A new item of the class on the test's windows.
    template <class Item>
    Item* make()
    {
        return new Item(windows_.main, windows_.chart, windows_.list, windows_.picture, windows_.tree);
    }
    // Places the item at the top of the tree (which then owns it).
    template <class Item>
    Item* placed(Item* item)
    {
        HTREEITEM node = TreeViewInsertItemEx(windows_.tree, TVI_LAST, nullptr, item->GetTitle(0).c_str(),
                                              reinterpret_cast<LPARAM>(static_cast<TreeItemObject*>(item)),
                                              item->GetIconIndex(), item->GetIconIndex());
        item->SetTreeItem(node);
        return item;
    }
    // The texts of the node's direct children, in tree order.
    std::vector<std::string> childTexts(HTREEITEM node) const
    {
        std::vector<std::string> texts;
        for (HTREEITEM c = TreeViewGetChildItem(windows_.tree, node); c;
             c = reinterpret_cast<HTREEITEM>(
                 SendMessage(windows_.tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c)))) {
            char text[200] = "";
            TreeViewGetItemText(windows_.tree, c, text, sizeof text);
            texts.push_back(text);
        }
        return texts;
    }
    static PERIODE period(unsigned p, LONG year = kSampleYear) { return MakePeriode(p, static_cast<unsigned>(year)); }
    // Calculates the item for the period and expects a result.
    static void calculate(CCLItem& item, PERIODE p)
    {
        ASSERT_EQ(item.Calculate(&p, 0), 1);
        ASSERT_TRUE(item.IsCalculated()) << item.GetTitle(1) << ": " << dbErrorMessage(item.Windows().main);
    }
    // Rows keyed by the first cell: the cell of the column.
    static std::map<std::string, std::string> column(const CCLItem& item, std::size_t c, std::size_t key = 0)
    {
        std::map<std::string, std::string> cells;
        for (const auto& row : item.Rows()) cells[row.at(key)] = row.at(c);
        return cells;
    }
    // The names of the stored queries of the company.
    std::vector<std::string> storedQueries(const char* prefix)
    {
        std::vector<std::string> names;
        dbEachRowSQL(window(), "SELECT name FROM sqlite_master WHERE type = 'view'", {}, [&](const qvx::DbRow& r) {
            std::string n(r.text(0));
            if (n.rfind(prefix, 0) == 0) names.push_back(n);
            return true;
        });
        return names;
    }

    fs::path folder_;
    ItemWindows windows_;
};

}  // namespace ktchef::test
