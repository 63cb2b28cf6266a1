// The database protocol: lines of the protocol file taken into $DbProt with
// running numbers after the stored maximum, printed for a date range and
// deleted by an administrator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "KtUtils/db_protocol.h"
#include "KtUtils/queries.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "qtui/dialog_view.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace fs = std::filesystem;
namespace id = ids::KtUtils;
using ktutils::testing::KtUtilsTest;

// The values of IDYES and IDNO in Windows, used to answer message boxes in advance.
constexpr int kYes = 6;
constexpr int kNo = 7;

class DbProtocol : public KtUtilsTest {
protected:
    // The base class goes first because it provides the company used next. The job counter starts
    // at 0 so that a test can expect exactly one print job.
    void SetUp() override
    {
        KtUtilsTest::SetUp();
        company().frame().global_forms = KTUTILS_FORMS;
        qvx::forms::DefaultRecordingOutput().jobs = 0;
    }

    // Three lines: the switch, a changed company name, a text.
    void writeProtocol()
    {
        // ProtoWriteString writes whether or not the protocol is switched on: the first text comes
        // before the switch and the last after it. The protocol is on only around the update, so
        // the changed name gives exactly one line.
        ASSERT_TRUE(ProtoWriteString(window(), "Protokoll eingeschaltet!"));
        ASSERT_TRUE(SetProtoOn(window(), TRUE));
        qvx::RecordPtr konst(dbCreateOpenRecord(window(), nullptr, "*sFKonst", 1));
        ASSERT_TRUE(konst && dbGetFirst(konst.get(), ids::KtrWin::FKonstID));
        SetFieldValue(konst.get(), ids::KtrWin::FKonstName1, "Muster & Söhne GmbH");
        ASSERT_TRUE(dbUpdate(konst.get(), ids::KtrWin::FKonstID));
        ASSERT_TRUE(SetProtoOn(window(), FALSE));
        ASSERT_TRUE(ProtoWriteString(window(), "Protokoll ausgeschaltet!"));
    }
    long rows() { return dbGetNumberFromSQL(window(), "SELECT Count(*) FROM DbProt"); }
    long highest() { return dbGetNumberFromSQL(window(), ktutils::sql::kProtHoechsteNummer); }
    // n starts at -1, which no running number uses, so -1 means that no number has been noted in
    // the profile.
    std::int32_t profileNumber()
    {
        std::int32_t n = -1;
        RegistryGetValue(window(), "Profile", "ProtLfdNr", &n, QVT_LONG, 0);
        return n;
    }
    // Stores a row that has nothing but its number, to set the maximum from which an import has to
    // continue.
    void storeRow(std::uint32_t number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtUtils"), "$DbProt", 1));
        ASSERT_NE(r, nullptr);
        SetFieldValue(r.get(), id::DbpNummer, &number);
        ASSERT_TRUE(dbStore(r.get(), id::DbpNummer));
    }
    std::string lastMessage()
    {
        auto shown = qvx::HeadlessMessages().shown();
        return shown.empty() ? std::string() : shown.back().plain;
    }
};

// After the profile was reset the numbering continues after the stored
// maximum; the file is emptied and the number noted.
TEST_F(DbProtocol, ImportNumbersRowsAfterTheStoredMaximum)
{
    // The stored maximum is 41 and the profile says 5. The three lines must become 42, 43 and 44;
    // counting on from the profile would give 6 to 8.
    storeRow(41);
    const std::int32_t stale = 5;
    ASSERT_TRUE(RegistrySetValue(window(), "Profile", "ProtLfdNr", &stale, QVT_LONG, 0));
    writeProtocol();
    ASSERT_TRUE(fs::exists(ktutils::ProtocolFile(window())));

    EXPECT_EQ(ImportDbProtocol(window()), 1);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(highest(), 44);
    EXPECT_EQ(profileNumber(), 44);
    // Neither the protocol file nor the import file may remain, otherwise the next import could
    // take the same lines again.
    EXPECT_FALSE(fs::exists(ktutils::ProtocolFile(window())));
    EXPECT_FALSE(fs::exists(ktutils::ProtocolImportFile(window())));

    qvx::RecordPtr r(dbCreateOpenRecord(window(), ModuleFind("KtUtils"), "$DbProt", 3));
    // The second of the numbers 42 to 44, and so the line for the changed company name.
    const std::uint32_t change = 43;
    SetFieldValue(r.get(), id::DbpNummer, &change);
    ASSERT_TRUE(dbFind(r.get(), id::DbpNummer));
    char text[64] = {};
    GetFieldValue(r.get(), id::DbpRecId, text);
    EXPECT_STREQ(text, "sFKonst");
    GetFieldValue(r.get(), id::DbpAction, text);
    EXPECT_STREQ(text, "Ändern");
    GetFieldValue(r.get(), id::DbpTln, text);
    EXPECT_STREQ(text, "Test");
    const char* fields = nullptr;
    // For this field GetFieldValue delivers a pointer to the text instead of filling a buffer like
    // the calls above.
    GetFieldValue(r.get(), id::DbpFields, &fields);
    ASSERT_NE(fields, nullptr);
    EXPECT_NE(std::string(fields).find("Muster & Söhne GmbH"), std::string::npos);
    tagKDATE date{};
    GetFieldValue(r.get(), id::DbpDate, &date);
    // The date is that of the test run, so only a plausible year can be checked.
    EXPECT_GT(date.year, 2000);

    // Nothing to import: nothing changes.
    EXPECT_EQ(ImportDbProtocol(window()), 1);
    EXPECT_EQ(rows(), 4);
}

// A cancelled import keeps nothing of its run and keeps the lines, also
// those written meanwhile; the next import takes them all.
TEST_F(DbProtocol, ACancelledImportKeepsTheLinesForTheNextOne)
{
    writeProtocol();
    // Cancels after the first progress step, while the import is running. No row and no noted
    // number may remain from it.
    qvx::HeadlessProgress().cancelAfter(1);
    EXPECT_EQ(ImportDbProtocol(window()), 0);
    // rfind with position 0 tests for a prefix, as the message may go on after these words.
    EXPECT_EQ(lastMessage().rfind("Fehler beim Einlesen der Protokolldatei", 0), 0u) << lastMessage();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(profileNumber(), -1);
    // Written between the two imports. The next one has to take the three kept lines and this one,
    // numbered 1 to 4, because the cancelled run used up no numbers.
    ASSERT_TRUE(ProtoWriteString(window(), "Neue Zeile"));

    EXPECT_EQ(ImportDbProtocol(window()), 1);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(highest(), 4);
}

// The range dialog, the print with the changed fields from the event
// procedure, and the deletion after "Ja".
TEST_F(DbProtocol, PrintTheRangeAndDeleteThePrintedRows)
{
    // The test does not import anything itself: ShowDbProtocol has to take in the file before it
    // prints.
    writeProtocol();
    qvx::ScriptDialog("ProtAusw", [this](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Protokolldatei drucken");
        EXPECT_EQ(d.rows(id::TPVonDatum), 1);
        std::string error;
        EXPECT_TRUE(qvx::RenderDialogToPng(d.window(), picturePath("protausw.png"), &error)) << error;
        // The answer has to be given before ok(), since the question whether to delete comes up
        // while OK is being handled.
        d.answer(kYes);  // delete the printed rows
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(ShowDbProtocol(window()), 1);
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, 1);
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].allText().find("Muster & Söhne GmbH"), std::string::npos);
    EXPECT_NE(pages[0].allText().find("Protokoll eingeschaltet!"), std::string::npos);
    // The three lines of writeProtocol, all of them inside the range offered by the dialog.
    EXPECT_EQ(lastMessage(), "3 Datensätze gelöscht");
    EXPECT_EQ(rows(), 0);
}

TEST_F(DbProtocol, OnlyAdministratorsDeleteAndEmptyRangesPrintNothing)
{
    writeProtocol();
    // PrintDbProtocol is called directly here, so the lines are imported first.
    ASSERT_EQ(ImportDbProtocol(window()), 1);
    HWND dialog = DlgOpen(window(), ModuleFind("KtUtils"), "ProtAusw", 0);
    ASSERT_NE(dialog, nullptr);
    qvx::RecordPtr range(CreateRecord(window(), ModuleFind("KtUtils"), 5010));
    // Day, month, year. The range lies long before the lines just written, so nothing matches: the
    // result is 0 and a message says so.
    const tagKDATE from{1, 1, 1990}, to{31, 12, 1990};
    SetFieldValue(range.get(), id::TPVonDatum, &from);
    SetFieldValue(range.get(), id::TPBisDatum, &to);
    ASSERT_GE(DlgTableAddRecord(dialog, id::TPVonDatum, range.get(), -1), 0);
    EXPECT_EQ(PrintDbProtocol(window(), dialog), 0);
    EXPECT_EQ(lastMessage(), "Keine Änderungen seit dem letzten Protokolldruck!");

    // Open range: everything; "Nein" keeps the rows for the next print.
    ClearRecord(range.get());
    ASSERT_TRUE(DlgTableSetRecord(dialog, id::TPVonDatum, range.get(), 0));
    qvx::HeadlessMessages().answer(kNo);
    // The print counts as done whatever the answer about deleting is, so the result is 1 with all
    // three rows still stored.
    EXPECT_EQ(PrintDbProtocol(window(), dialog), 1);
    EXPECT_EQ(rows(), 3);

    // The second bit opens the protocol but does not make the user an administrator. Deleting is
    // refused and the rows stay.
    const DWORD protocolRight = 0x4000 | 0x100;
    ASSERT_TRUE(SetModuleRights(window(), 0, &protocolRight));
    EXPECT_EQ(DeleteDbProtocol(window(), dialog), 0);
    EXPECT_EQ(lastMessage(), "Nur ein Administrator darf Protokolleinträge löschen.");
    EXPECT_EQ(rows(), 3);
    DlgClose(dialog);

    const DWORD accessOnly = 0x4000;
    // Without that bit ShowDbProtocol itself refuses. No script is registered for its dialog here,
    // because the refusal has to come before it opens.
    ASSERT_TRUE(SetModuleRights(window(), 0, &accessOnly));
    EXPECT_EQ(ShowDbProtocol(window()), 0);
    EXPECT_EQ(lastMessage(), "Sie haben keine Berechtigung für das Datenbankprotokoll.");
}

}  // namespace
