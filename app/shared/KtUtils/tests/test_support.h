#pragma once
// Shared helpers of the KtUtils tests: the fixture company with KtUtils's
// tables, the pictures of dialogs and lists and the texts of the message
// boxes shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KtUtils/context.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "forms/output.h"
#include "qtui/dialog_view.h"
#include "qtui/print_options_dialog.h"
#include "qtui/print_output.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"

namespace ktutils::test {

// A PNG path below $KONTORA_TEST_TMP/<folder>.
inline std::string PicturePath(const std::string& name, const char* folder = "ktutils")
{
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / folder;
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Draws the dialog (or multi-page frame) into PicturePath(name, folder).
inline void Picture(HWND dialog, const std::string& name, const char* folder = "ktutils")
{
    std::string why;
    EXPECT_TRUE(qvx::RenderDialogToPng(dialog, PicturePath(name, folder), &why)) << why;
}

// Keeps every printed job in the recording output and draws it as a PDF
// too, whose first page becomes the picture <name>.png below the folder. A
// print that asks for its options gets them confirmed as loaded.
class PicturedPrint : public qvx::forms::FormOutput {
public:
    PicturedPrint(std::string name, std::string folder) : name_(std::move(name)), folder_(std::move(folder))
    {
        qvx::InstallQtFormOutput();
        qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return true; });
        qvx::forms::SetFormOutput(this);
    }
    ~PicturedPrint() override
    {
        qvx::SetPrintOptionsDriver(nullptr);
        qvx::RemoveQtFormOutput();
    }
    int output(HFORM form, qvx::forms::OutputChannel channel) override
    {
        const std::string pdf = PicturePath(name_ + ".pdf", folder_.c_str());
        qvx::QtPdfOutput writer;
        EXPECT_TRUE(writer.writePdf(form, pdf, 1));
        const std::string command =
            "pdftoppm -png -r 70 -singlefile '" + pdf + "' '" + PicturePath(name_, folder_.c_str()) + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return qvx::forms::DefaultRecordingOutput().output(form, channel);
    }

private:
    std::string name_, folder_;
};

// The plain texts of the message boxes shown since the responder was reset.
inline std::vector<std::string> Messages()
{
    std::vector<std::string> texts;
    for (const auto& shown : qvx::HeadlessMessages().shown()) texts.push_back(shown.plain);
    return texts;
}

// The fixture company, started as a module starts it (KtStart), with the currencies of a German company before its
// euro conversion (0 the mark, 1 the euro); every scripted dialog and list
// must have run when the test ends.
class CompanyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvx::HeadlessMessages().reset();
        qvx::ClearDialogScripts();
        qvx::ClearBrowseScripts();
    }
    void TearDown() override
    {
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        EXPECT_EQ(qvx::PendingBrowseScripts(), 0u);
        if (company_) KtStop(company_->window(), FALSE);
        qvx::SetSettingsPath("");
    }
    HWND open(qvx::fixture::FixtureOptions options = {})
    {
        options.libraries.push_back("KtUtils");
        company_ = std::make_unique<qvx::fixture::FixtureCompany>(std::move(options));
        // The test's own company list, then the context as a module start makes it.
        qvx::SetSettingsPath(company_->folder() + "/settings.ini");
        EXPECT_TRUE(KtStart(company_->window(), FALSE, FALSE));
        const double rates[] = {1.95583, 1.0};
        const char* const codes[] = {"DM", "EUR"};
        EXPECT_TRUE(Currency::SetCurrencies(2, rates, codes, 1, 1));
        return company_->window();
    }
    std::unique_ptr<qvx::fixture::FixtureCompany> company_;
};

}  // namespace ktutils::test
