#pragma once
// Runs a command handler of an order-processing library on the fixture
// company's application "Abf" and checks that it opens the dialog (closed
// again by its cancel button) and reports the command as handled.
#include <gtest/gtest.h>

#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"

namespace orders::test {

inline void ExpectCommandOpensDialog(const char* library, const char* handler, UINT id, const char* dialog)
{
    qvx::fixture::FixtureCompany company;
    ASSERT_NE(qvx::fixture::OpenApplication(company, "Abf"), nullptr);
    qvx::ClearDialogScripts();
    bool shown = false;
    qvx::ScriptDialog(dialog, [&](qvx::DlgDriver& dlg) {
        shown = true;
        EXPECT_TRUE(dlg.cancel());
    });
    auto run = qvx::fixture::Handler(library, handler);
    ASSERT_NE(run, nullptr) << handler;
    EXPECT_EQ(run(id), 1) << handler;
    EXPECT_TRUE(shown) << dialog;
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
}

}  // namespace orders::test
