// The data-structure upgrade of a company last upgraded by an older program:
// tables of an older structure gain the columns of today's definitions and
// keep their rows; a missing table is made; the protocol is shown once.
#include <gtest/gtest.h>

#include <filesystem>

#include "KtUtils/tests/test_support.h"
#include "KtUtils/upgrade.h"
#include "db/db.h"
#include "host/host_dialogs.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;

namespace {

class Upgrade : public ktutils::test::CompanyTest {
protected:
    // The company as an older program left it: version 0, the fiscal-year
    // headers without most of their columns, no installation-date table.
    HWND openVersionZero()
    {
        HWND w = open();
        for (LONG year : {2024, 2025}) {
            qvx::RecordPtr h(dbCreateOpenRecord(w, nullptr, "*bFibuHd", 1));
            SetFieldValue(h.get(), k::FKopfBuchJahr, &year);
            EXPECT_TRUE(dbStore(h.get(), k::FKopfBuchJahr));
        }
        for (const char* sql : {"SELECT FKopfBuchJahr, FKopfAbgMonat INTO tmpAlt FROM bFibuHd", "DROP TABLE bFibuHd",
                                "SELECT FKopfBuchJahr, FKopfAbgMonat INTO bFibuHd FROM tmpAlt", "DROP TABLE tmpAlt",
                                "DROP TABLE DOB", "UPDATE sFKonst SET FKonstTabUpdMPlatz = 0, FKonstVersion = 0"})
            EXPECT_TRUE(dbCommandSQL(w, sql)) << sql;
        EXPECT_FALSE(dbCheckSQL(w, "SELECT FKopfEUR FROM bFibuHd"));
        qvx::HeadlessHostDialogs().reset();
        return w;
    }
    LONG storedVersion(HWND w)
    {
        qvx::RecordPtr konst(dbCreateOpenRecord(w, nullptr, "*sFKonst", 3));
        LONG version = 0;
        if (dbGetFirst(konst.get(), 0)) GetFieldValue(konst.get(), k::FKonstTabUpdMPlatz, &version);
        return version;
    }
};

TEST_F(Upgrade, AVersionZeroCompanyGetsTodaysStructureWithoutLosingRows)
{
    HWND w = openVersionZero();
    const std::string file = company_->companyFile();

    const int result = DatenAktualisierung(w, file.c_str(), FALSE);
    // Tables the lists name before the dictionary defines them are no error.
    EXPECT_EQ(result, ktutils::kUpgradeDone);
    EXPECT_TRUE(dbCheckSQL(w, "SELECT FKopfEUR, FKopfBuchWaehrung FROM bFibuHd"));
    EXPECT_TRUE(dbCheckSQL(w, "SELECT DOBNr FROM DOB"));
    qvx::RecordPtr headers(dbCreateOpenRecord(w, nullptr, "*bFibuHd", 3));
    EXPECT_EQ(dbGetRecordCount(headers.get()), 3);
    EXPECT_EQ(storedVersion(w), ktutils::ProgramVersionNumber(w));
    // The copy is gone once the upgrade succeeded.
    EXPECT_FALSE(fs::exists(fs::path(company_->folder()) / "Backup" / fs::path(file).filename()));

    const auto views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NE(views[0].text.find("Protokoll Datenaktualisierung vom"), std::string::npos);
    EXPECT_NE(views[0].text.find("Datenaktualisierung beendet"), std::string::npos);
    // The protocol is a private file that is gone with the protocol object.
    EXPECT_FALSE(fs::exists(views[0].path));
    EXPECT_NE(views[0].text.find("erfolgreich abgeschlossen"), std::string::npos) << views[0].text;
    EXPECT_EQ(views[0].text.find("RecordResource"), std::string::npos) << views[0].text;

    // Current now: untouched, no copy, no protocol.
    EXPECT_EQ(DatenAktualisierung(w, file.c_str(), FALSE), ktutils::kUpgradeCurrent);
    EXPECT_EQ(qvx::HeadlessHostDialogs().views().size(), 1u);
}

}  // namespace
