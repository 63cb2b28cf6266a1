// From an empty data folder to a working company: the first-start wizard
// asks for the administrator's password, the set-up wizard makes the
// company with its first fiscal year, and the host opens it.
#include <gtest/gtest.h>

#include <filesystem>

#include "KtUtils/company_dialog.h"
#include "KtUtils/company_files.h"
#include "KtUtils/context.h"
#include "KtUtils/first_start.h"
#include "KtUtils/setup_wizard.h"
#include "KtUtils/tests/test_support.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "host/frame.h"
#include "host/host_dialogs.h"
#include "host/startup.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "qtui/dialog_view.h"
#include "testing/test_dir.h"
#include "utils/msgbox.h"
#include "utils/settingsfile.h"
#include "win/host.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace u = ids::KtUtils;
using ktutils::test::Messages;
using ktutils::test::PicturePath;
using qvx::DlgDriver;

namespace {

void picture(DlgDriver& d, const std::string& name) { ktutils::test::Picture(d.window(), name); }

bool anyMessage(const std::string& part)
{
    for (const std::string& m : Messages())
        if (m.find(part) != std::string::npos) return true;
    return false;
}

// The host's frame on a data folder of its own, as the program starts.
class FirstStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvx::HeadlessMessages().reset();
        qvx::ClearDialogScripts();
        folder_ = qvx::testing::TestDir("firststart").string();
        qvx::SetSettingsPath(folder_ + "/settings.ini");
        ASSERT_TRUE(qvx::OpenDataFolder(frame_, folder_).ok);
    }
    void TearDown() override
    {
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        KtStop(frame_.window(), FALSE);
        frame_.closeAll();
        dbExit(frame_.window());
        qvx::SetSettingsPath("");
    }
    std::string title()
    {
        char text[HOST_TEXT_BUFFER] = "";
        SendMessage(frame_.window(), HM_APP_TITLE, 0, reinterpret_cast<LPARAM>(text));
        return text[0] ? text : "Mandant";
    }
    HWND window() { return frame_.window(); }

    qvx::HostFrame frame_;
    std::string folder_;
};

// The set-up wizard through its pages: a German company, a wrong tax number
// refused first, no chart of accounts configured yet.
void setUpCompany(DlgDriver& d)
{
    EXPECT_EQ(d.pageCount(), 9);
    picture(d, "fkonstwiz_start.png");
    ASSERT_TRUE(d.next());
    EXPECT_FALSE(d.nextEnabled());  // no short name yet
    // Typing the short name is enough, before the field is left; emptied
    // again, Next goes off.
    EXPECT_TRUE(d.type(k::FKonstKurzbez, "Neue Firma"));
    EXPECT_TRUE(d.nextEnabled());
    EXPECT_TRUE(d.type(k::FKonstKurzbez, ""));
    EXPECT_FALSE(d.nextEnabled());
    EXPECT_TRUE(d.enter(k::FKonstKurzbez, "Neue Firma"));
    // The file name is put in shape when it is left, not while it is typed.
    EXPECT_TRUE(d.type(u::itWizDatei, "Neue Firma GmbH.alt"));
    EXPECT_EQ(d.text(u::itWizDatei), "Neue Firma GmbH.alt");
    EXPECT_TRUE(d.leave());
    EXPECT_EQ(d.text(u::itWizDatei), "Neue_Firma_GmbH.ktr");
    EXPECT_EQ(d.curIndex(u::itWizLand), 0);  // Deutschland
    EXPECT_TRUE(d.nextEnabled());
    picture(d, "fkonstwiz_name.png");
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.page(), ktutils::kWizAddress);
    EXPECT_TRUE(d.enter(k::FKonstName1, "Neue Firma GmbH"));
    EXPECT_TRUE(d.enter(k::FKonstLandPlz, "80331"));
    EXPECT_TRUE(d.enter(k::FKonstOrt, "München"));
    picture(d, "fkonstwiz_edit.png");
    ASSERT_TRUE(d.next());
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.page(), ktutils::kWizTaxOffice);
    EXPECT_TRUE(d.selectText(k::FKonstBundeslandD, "Bayern"));
    EXPECT_TRUE(d.enter(k::FKonstSteuerNr, "1234567890"));
    qvx::HeadlessMessages().reset();
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.page(), ktutils::kWizTaxOffice);  // ten digits do not fit Bavaria
    EXPECT_TRUE(anyMessage("nicht gültig"));
    EXPECT_TRUE(d.enter(k::FKonstSteuerNr, "12345678901"));
    picture(d, "fkonstwiz_finanz.png");
    ASSERT_TRUE(d.next());
    // Without charts the country offers no choice of methods: straight to the charts.
    EXPECT_EQ(d.page(), ktutils::kWizChart);
    EXPECT_TRUE(d.nextEnabled());
    picture(d, "fkonstwiz_skr.png");
    ASSERT_TRUE(d.next());
    EXPECT_TRUE(d.enter(u::itWizJahr, "2026"));
    picture(d, "fkonstwiz_bujahr.png");
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.page(), ktutils::kWizSummary);
    EXPECT_NE(d.text(u::itWizZusammenfassung).find("Neue_Firma_GmbH.ktr"), std::string::npos);
    EXPECT_NE(d.text(u::itWizZusammenfassung).find("Januar 2026"), std::string::npos);
    picture(d, "fkonstwiz_info2.png");
    EXPECT_TRUE(d.ok());
}

TEST_F(FirstStart, FromAnEmptyDataFolderToACompanyWithItsFiscalYear)
{
    ASSERT_TRUE(ktutils::AdministratorNeedsPassword(window()));
    qvx::ScriptDialog(title(), [&](DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 3);  // administrator, company, document date
        EXPECT_TRUE(d.enter(u::itAdminKennwort, "geheim12"));
        EXPECT_TRUE(d.enter(u::itAdminKennwort2, "geheim13"));
        picture(d, "appstart_admin.png");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 0);
        EXPECT_TRUE(anyMessage("stimmen nicht"));
        EXPECT_TRUE(d.enter(u::itAdminKennwort, "geheim12"));
        EXPECT_TRUE(d.enter(u::itAdminKennwort2, "geheim12"));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 1);
        EXPECT_EQ(d.checked(u::itStartBeispiel), 1);  // the company list is empty
        EXPECT_TRUE(d.click(u::itStartNeu));
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.okEnabled());
        picture(d, "appstart2.png");
        qvx::ScriptDialog("Mandant anlegen", setUpCompany);
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(AppStartWizard(window()), 1);

    // The administrator has his password, and the empty one no longer logs in.
    EXPECT_FALSE(ktutils::AdministratorNeedsPassword(window()));
    EXPECT_TRUE(KtCheckTln(window(), "QVX", "geheim12", nullptr));
    EXPECT_FALSE(KtCheckTln(window(), "QVX", "", nullptr));

    const fs::path file = fs::path(folder_) / "Neue_Firma_GmbH.ktr";
    EXPECT_TRUE(fs::exists(file));
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &konst, FALSE));
    char shortName[64] = "";
    GetFieldValue(konst, k::FKonstKurzbez, shortName);
    EXPECT_STREQ(shortName, "Neue Firma");
    LONG mark = 0, version = 0;
    GetFieldValue(konst, k::FKonstID, &mark);
    GetFieldValue(konst, k::FKonstVersion, &version);
    EXPECT_EQ(mark, 4437);
    EXPECT_EQ(version, 9);
    qvx::RecordPtr headers(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 3));
    ASSERT_EQ(dbGetRecordCount(headers.get()), 1);
    ASSERT_TRUE(dbGetFirst(headers.get(), k::FKopfBuchJahr));
    LONG year = 0;
    GetFieldValue(headers.get(), k::FKopfBuchJahr, &year);
    EXPECT_EQ(year, 2026);
    // No scratch file stays beside the company.
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

    // The company constants of the new company, page by page.
    qvx::ScriptDialog("Mandant bearbeiten - Neue Firma", [](DlgDriver& d) {
        const char* const names[] = {"fkonstedit.png",   "fkonstbujahr_edit.png", "fkonststeuer.png",
                                     "fkonstfinanz.png", "fkonstmailtext.png",    "fkonstzvk.png"};
        for (int page = 0; page < 6; ++page) {
            EXPECT_TRUE(d.selectPage(page));
            picture(d, names[page]);
        }
        EXPECT_EQ(d.text(k::FKonstSteuerNr), "12345678901");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(KtEditMandant(window()), 1);
}

// The sample company the host brought into the data folder is the first
// start's preselected choice; it opens and is brought to the program's
// level with a protocol free of faults.
TEST_F(FirstStart, TheSampleCompanyOpensAsPreselected)
{
    fs::copy_file(KONTORA_SAMPLE_COMPANY, fs::path(folder_) / "beispiel.ktr");
    qvx::HeadlessHostDialogs().reset();
    qvx::ScriptDialog(title(), [&](DlgDriver& d) {
        EXPECT_TRUE(d.enter(u::itAdminKennwort, "geheim12"));
        EXPECT_TRUE(d.enter(u::itAdminKennwort2, "geheim12"));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.checked(u::itStartBeispiel), 1);
        ASSERT_TRUE(d.next());  // the document date
        EXPECT_TRUE(d.ok()) << d.error();
    });
    ASSERT_EQ(AppStartWizard(window()), 1) << ::testing::PrintToString(Messages());
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &konst, FALSE));
    char shortName[64] = "";
    GetFieldValue(konst, k::FKonstKurzbez, shortName);
    EXPECT_STREQ(shortName, "BEISPIEL");
    const auto views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NE(views[0].text.find("erfolgreich abgeschlossen"), std::string::npos) << views[0].text;
}

}  // namespace

namespace {

class FirstStartOnACompany : public ktutils::test::CompanyTest {};

// A participant 1 without password gets one first; a list entry whose file
// is gone leaves the list; the chosen company opens and is upgraded.
TEST_F(FirstStartOnACompany, AnExistingCompanyOpensAndAMissingOneLeavesTheList)
{
    HWND w = open();
    EXPECT_TRUE(dbCommandSQL(w, "UPDATE sTln SET TlnPassword = '' WHERE TlnNr = 1"));
    std::string name = "Weg";
    ASSERT_TRUE(RegisterMandant(w, nullptr, (company_->folder() + "/Weg.ktr").c_str(), name));
    EXPECT_TRUE(dbCommandSQL(w, "UPDATE sFKonst SET FKonstTabUpdMPlatz = 0"));
    char title[HOST_TEXT_BUFFER] = "";
    SendMessage(w, HM_APP_TITLE, 0, reinterpret_cast<LPARAM>(title));
    qvx::ScriptDialog(title[0] ? title : "Mandant", [](DlgDriver& d) {
        EXPECT_TRUE(d.enter(u::itAdminKennwort, "kurz"));
        EXPECT_TRUE(d.enter(u::itAdminKennwort2, "kurz"));
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), 0);  // too short
        EXPECT_TRUE(anyMessage("mindestens 8 Zeichen"));
        EXPECT_TRUE(d.enter(u::itAdminKennwort, "lang genug"));
        EXPECT_TRUE(d.enter(u::itAdminKennwort2, "lang genug"));
        ASSERT_TRUE(d.next());
        ASSERT_EQ(d.page(), 1);
        // "Weg", the first entry, has no file: it leaves the list at once.
        EXPECT_TRUE(anyMessage("nicht vorhanden"));
        ASSERT_EQ(d.entries(u::itStartMandanten).size(), 1u);
        EXPECT_EQ(d.checked(u::itStartBestehend), 1);
        EXPECT_TRUE(d.select(u::itStartMandanten, 0));
        EXPECT_TRUE(d.nextEnabled());
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.checked(u::itStartSystemdatum), 1);
        picture(d, "appstart3.png");
        EXPECT_TRUE(d.ok());
    });
    qvx::HeadlessHostDialogs().reset();  // views of earlier tests do not count
    EXPECT_EQ(AppStartWizard(w), 1);
    EXPECT_TRUE(KtCheckTln(w, "Test", "lang genug", nullptr));
    char file[260] = "", shortName[260] = "";
    ASSERT_TRUE(GetMandantInfo(w, 1, file, shortName));
    EXPECT_EQ(fs::path(file).filename(), "MUSTER.ktr");
    // The company was upgraded on the way and its protocol shown.
    EXPECT_EQ(qvx::HeadlessHostDialogs().views().size(), 1u);
}

}  // namespace
