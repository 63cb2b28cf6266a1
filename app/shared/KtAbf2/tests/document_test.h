#pragma once
// The fixture of the document tests: a company made from the shipped SKR 03
// chart as the set-up wizard makes it, open in the test's window, with the
// document and position tables at hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "KtAbf2/document_records.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "db/pg_connection.h"
#include "fixture/company.h"
#include "fixture/made_file_cache.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "wux/field_values.h"

namespace ktabf2::test {

inline constexpr char kSkr03[] = "SKR03 für Personengesellschaften und Einzelunternehmen";

class DocumentTest : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        if (onServer() && !qvx::fixture::TestServerSocket())
            GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
        ledger::test::LedgerTest::SetUp();
        if (HasFatalFailure()) return;
        const std::filesystem::path stamm = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        std::string path = (stamm.parent_path() / "Auftrag.ktr").string();
        ASSERT_NO_FATAL_FAILURE(makeCompany(path));
        if (onServer()) {
            ASSERT_NO_FATAL_FAILURE(moveOntoServer(&path));
        }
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
        if (!IsSkipped()) ledger::test::LedgerTest::TearDown();
        if (!database_.empty()) admin()->exec("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    }

    // The company in a fresh database of the test server, as the company
    // file moved there names it (a test of the server overrides this).
    virtual bool onServer() const { return false; }

    tagWUXRECORD* documents() { return documents_.get(); }
    tagWUXRECORD* positions() { return positions_.get(); }
    // The company's first fiscal year: this year.
    static int year()
    {
        tagKDATE today{};
        GetCurDate(&today);
        return today.year;
    }

private:
    // The company is made once per build of the test program (that takes
    // seconds; fixture/made_file_cache.h) and copied for each test.
    void makeCompany(const std::string& path)
    {
        const int firstYear = year();
        ASSERT_TRUE(qvx::fixture::CopyMadeFile("documents-skr03-" + std::to_string(firstYear), path,
                                               [&](const std::filesystem::path& file) {
                                                   return ktutils::CreateCompanyFromChart(
                                                       window(), {file.string(), "AUF", "Auftrag GmbH", 49,
                                                                  kSkr03, firstYear});
                                               }));
    }

    static std::unique_ptr<qvx::db::PgConnection> admin()
    {
        return qvx::db::PgConnection::open({qvx::fixture::TestServerSocket(), "", "kontora", "kontora"});
    }

    // Moves the company in the file onto the server; *path becomes the file
    // that names the server's database.
    void moveOntoServer(std::string* path)
    {
        static int made = 0;
        database_ = "docs_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
        auto connection = admin();
        connection->exec("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
        connection->exec("CREATE DATABASE " + database_);
        const std::string serverFile = (std::filesystem::path(*path).parent_path() / "Auftrag-Server.ktr").string();
        ASSERT_TRUE(qvx::dbCreateServerMandant(window(), serverFile.c_str(),
                                          {qvx::fixture::TestServerSocket(), "", database_, "kontora"}, path->c_str()));
        *path = serverFile;
    }

    qvx::RecordPtr documents_, positions_;
    std::string database_;
};

}  // namespace ktabf2::test
