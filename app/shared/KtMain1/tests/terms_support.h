#pragma once
// The master-data fixture for payment terms, collection procedures and
// dunning levels: list prints go through the form runtime into the
// recording output, with the forms of these lists as the global library.
#include <cstdlib>
#include <string>
#include <vector>

#include "KtMain1/module_instance.h"
#include "KtMain1/tests/master_data_test.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/output.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "host/startup.h"
#include "ids/KtMain1.h"
#include "qtui/browse_view.h"
#include "qtui/print_options_dialog.h"
#include "qtui/print_output.h"
#include "testing/qt_app.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {

namespace m = ids::KtMain1;
using qvx::BrowseDriver;
using qvx::DlgDriver;
using qvx::ScriptBrowser;
using qvx::ScriptDialog;

// Prints drawn as PDF pictures below the master-data folder.
class PicturedPrint : public ktutils::test::PicturedPrint {
public:
    explicit PicturedPrint(std::string name) : ktutils::test::PicturedPrint(std::move(name), "masterdata") {}
};

class TermsTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::InstallListPrint();
        qvx::HeadlessHostDialogs().reset();
        qvx::forms::DefaultRecordingOutput().last = {};
    }
    void TearDown() override
    {
        qvx::SetListPrintHook({});
        MasterDataTest::TearDown();
    }

    // A company table of KtMain1 opened read-write.
    qvx::RecordPtr table(const char* name) const
    {
        return qvx::RecordPtr(dbCreateOpenRecord(window(), ktmain1::Instance(), name, 1));
    }
    // The next list print goes to the printer with every row.
    static void printAll()
    {
        qvx::HeadlessHostDialogs().answerSelection({.all = true, .from = {}, .to = {}, .preview = false});
    }
    // The text of the pages printed last.
    static std::string printed()
    {
        std::string all;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) all += page.allText() + "\n";
        return all;
    }
    static void listPicture(qvx::BrowseDriver& list, const std::string& name)
    {
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath(name), &why)) << why;
    }

public:
    struct Entry {
        std::string text;
        LONG data;
        bool operator==(const Entry&) const = default;
    };

protected:
    // A dialog of the dialog tests with a drop-down list (item kCombo).
    static constexpr WORD kCombo = 3014;
    HWND comboDialog() const { return DlgOpen(window(), ModuleFind("DlgFixture"), "Suchbaum2", 0); }
    static std::vector<Entry> entries(HWND dialog, WORD item)
    {
        std::vector<Entry> list;
        for (int i = 0; i < DlgListGetSize(dialog, item); ++i) {
            char text[DLG_TEXT_SIZE] = "";
            DlgListGetString(dialog, item, i, text, sizeof text);
            list.push_back({text, DlgListGetItemData(dialog, item, i)});
        }
        return list;
    }
};

inline std::ostream& operator<<(std::ostream& out, const TermsTest::Entry& e)
{
    return out << '"' << e.text << "\"/" << e.data;
}

}  // namespace masterdata::test
