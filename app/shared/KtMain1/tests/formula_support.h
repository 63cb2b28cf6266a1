#pragma once
// What the tests of formulas, text blocks and search trees share: the
// master-data fixture with the list forms in place and the list print
// going through the form runtime, rows stored directly, and pictures of
// browse lists.
#include <string>

#include "KtMain1/tests/master_data_test.h"
#include "db/db.h"
#include "forms/output.h"
#include "forms/recording.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "host/startup.h"
#include "qtui/browse_view.h"
#include "testing/qt_app.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {

class ListFormTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::InstallListPrint();
        qvx::HeadlessHostDialogs().reset();
        qvx::forms::DefaultRecordingOutput().jobs = 0;
    }
    void TearDown() override
    {
        qvx::SetListPrintHook({});
        MasterDataTest::TearDown();
    }
    // The text of every page of the last printed job.
    static std::string printedText()
    {
        std::string all;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) all += page.allText() + "\n";
        return all;
    }
    static int printedJobs() { return qvx::forms::DefaultRecordingOutput().jobs; }
};

inline std::string TextField(const tagWUXRECORD* record, WORD id)
{
    char text[260] = "";
    GetFieldValue(record, id, text);
    return text;
}

inline void BrowsePicture(HBROWSER list, const std::string& name)
{
    std::string why;
    EXPECT_TRUE(qvx::RenderBrowseToPng(list, PicturePath(name), &why)) << why;
}

}  // namespace masterdata::test
