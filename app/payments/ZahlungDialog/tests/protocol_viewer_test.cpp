// The protocol viewer shows the text under its title with saving offered.
#include "ZahlungDialog/protocol_viewer.h"

#include <gtest/gtest.h>

#include "fixture/company.h"
#include "host/host_dialogs.h"

namespace zvkdlg::test {
namespace {

TEST(ProtocolViewer, ShowsTheTextUnderItsTitle)
{
    qvx::fixture::FixtureCompany company;
    qvx::HeadlessHostDialogs().reset();
    ASSERT_EQ(ZeigeProtokoll(company.window(), "Zeile 1\r\nZeile 2\r\n", "Protokoll"), 1);
    const auto views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].title, "Protokoll");
    EXPECT_NE(views[0].text.find("Zeile 2"), std::string::npos) << views[0].text;
    EXPECT_EQ(views[0].flags, 8);
}

}  // namespace
}  // namespace zvkdlg::test
