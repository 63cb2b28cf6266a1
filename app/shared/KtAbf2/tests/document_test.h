#pragma once
// The fixture of the document tests: a company made from the shipped SKR 03
// chart as the set-up wizard makes it, open in the test's window, with the
// document and position tables at hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KtAbf2/document_records.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tlninfo.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "wux/field_values.h"

namespace ktabf2::test {

inline constexpr char kSkr03[] = "SKR03 für Personengesellschaften und Einzelunternehmen";

class DocumentTest : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        ledger::test::LedgerTest::SetUp();
        if (HasFatalFailure()) return;
        const std::filesystem::path stamm = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        ktutils::RegisterShippedCharts(window());
        tagKDATE today{};
        GetCurDate(&today);
        year_ = today.year;
        const std::string path = (stamm.parent_path() / "Auftrag.ktr").string();
        ASSERT_TRUE(ktutils::CreateCompanyFromChart(window(), {path, "AUF", "Auftrag GmbH", 49, kSkr03, year_}));
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(path.c_str()));
        documents_ = OpenDocuments(window(), 1);
        positions_ = OpenPositions(window(), 1);
        ASSERT_TRUE(documents_ && positions_);
    }
    void TearDown() override
    {
        documents_.reset();
        positions_.reset();
        ledger::test::LedgerTest::TearDown();
    }

    tagWUXRECORD* documents() { return documents_.get(); }
    tagWUXRECORD* positions() { return positions_.get(); }
    int year() const { return year_; }

private:
    qvx::RecordPtr documents_, positions_;
    int year_ = 0;
};

}  // namespace ktabf2::test
