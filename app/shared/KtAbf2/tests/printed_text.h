#pragma once
// Reading a print back: every job printed while the object lives is drawn
// as a PDF (<name>.pdf below the test pictures' folder) and its text, as
// pdftotext reads it, is kept; the print options are confirmed as loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtUtils/tests/test_support.h"
#include "forms/output.h"
#include "qtui/print_output.h"
#include "testing/pdf_text.h"
#include "testing/qt_app.h"

namespace ktabf2::test {

class PrintedText : public qvx::forms::FormOutput {
public:
    PrintedText(std::string name, const char* folder) : name_(std::move(name)), folder_(folder)
    {
        qvx::InstallQtFormOutput();
        qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return true; });
        qvx::forms::SetFormOutput(this);
    }
    ~PrintedText() override
    {
        qvx::forms::SetFormOutput(nullptr);
        qvx::SetPrintOptionsDriver(nullptr);
        qvx::RemoveQtFormOutput();
    }
    int output(HFORM form, qvx::forms::OutputChannel channel) override
    {
        const std::string pdf = ktutils::test::PicturePath(name_ + ".pdf", folder_);
        qvx::QtPdfOutput writer;
        EXPECT_TRUE(writer.writePdf(form, pdf, 1));
        text += qvx::testing::PdfText(pdf);
        ++jobs;
        return qvx::forms::DefaultRecordingOutput().output(form, channel);
    }

    std::string text;
    int jobs = 0;

private:
    std::string name_;
    const char* folder_;
};

}  // namespace ktabf2::test
