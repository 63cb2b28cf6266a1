#pragma once
// Shared helpers of the system module's tests: the fixture company with the
// system module opened by the host and the program log (pictures and message
// texts as the KtUtils tests take them).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "KtUtils/context.h"
#include "KtUtils/tests/test_support.h"
#include "utils/msgbox.h"

namespace ktsys::test {

using ktutils::test::Messages;
using ktutils::test::PicturePath;

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fixture company with the suite's applications as the KtUtils tests
// make it, but without a participant context; the host has opened the system
// module on the main workspace, and the log goes to a file of the test's
// folder.
class SystemTest : public ktutils::test::CompanyTest {
protected:
    void TearDown() override
    {
        if (company_) company_->frame().closeAll();
        CompanyTest::TearDown();
        qvx::SetLogPath("");
    }
    HWND open(qvx::fixture::FixtureOptions options = {})
    {
        HWND w = CompanyTest::open(std::move(options));
        KtStop(w, FALSE);
        log_ = company_->folder() + "/kontora.log";
        qvx::SetLogPath(log_);
        EXPECT_NE(company_->frame().openMain(), nullptr);
        return w;
    }
    std::string log_;
};

}  // namespace ktsys::test
