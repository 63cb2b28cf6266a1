// The project list: the page of a project with its statistics in value and
// time (minutes or man-days), the customer cell that takes the customer's
// address, the correspondence page, and the project list printed from the
// list in the order the user chose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "KtAbf2/project_browse.h"
#include "KtAbf2/project_correspondence.h"
#include "KtAbf2/project_prints.h"
#include "KtAbf2/projects.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtAbf2/tests/printed_text.h"
#include "KtMain2/correspondence.h"
#include "KtMain2/correspondence_files.h"
#include "KtUtils/currencies.h"
#include "br/br_driver.h"
#include "controls/listview.h"
#include "dlg/dlg_driver.h"
#include "forms/list_print.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "ids/KtAbf2.h"
#include "testing/pdf_text.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace project_list_test {
namespace {

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;
namespace p = ktabf2::projects;
using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;
using qvx::testing::HasLine;

constexpr WORD kStatistics = s::itProjStatistik;
constexpr WORD kSortOrder = 101;  // the selection prompt's list of sort orders
enum : int { kBudget = 0, kOrdered = 1, kReports = 5, kDifference = 6 };

class ProjectListTest : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::SetListPrintHook(FormPrintList);
        qvx::HeadlessHostDialogs().reset();
        qvx::HeadlessMessages().reset();
    }
    void TearDown() override
    {
        qvx::SetListPrintHook({});
        DocumentInterfaceTest::TearDown();
    }
    std::string storeProject(const char* name, const Currency& budgetMinutes = Currency())
    {
        qvx::RecordPtr r(CreateRecord(window(), nullptr, "*ABFProj"));
        p::InitNewProject(window(), r.get(), today_);
        SetFieldValue(r.get(), k::ABFProjName, name);
        SetFieldValue(r.get(), k::ABFProjKundenNr, kCustomer);
        qvx::SetMoneyField(r.get(), k::ABFProjBudgetZeit, budgetMinutes);
        EXPECT_TRUE(p::StoreNewProject(window(), r.get()));
        return qvx::TextField(r.get(), k::ABFProjNr);
    }
    // An order of the project for `quantity` of the article at 12,50.
    void order(const std::string& project, int quantity, LONG* id = nullptr)
    {
        Doc d = records();
        ASSERT_TRUE(create(d, ktabf2::doc_kind::kAuftrag, 0));
        SetFieldValue(d.document.get(), k::ABFDocProjektNr, project.c_str());
        tagCY added = Currency(quantity).Cy();
        LONG position = 0;
        ASSERT_TRUE(ABFDocAddPosition(d.handle, 0, ktabf2::pos_type::kNormal, nullptr, kArticle, nullptr, nullptr,
                                      &added, 0, &position));
        ASSERT_NE(commit(d, id), "");
    }
    qvx::RecordPtr stored(const std::string& number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFProj", 3));
        SetFieldValue(r.get(), k::ABFProjNr, number.c_str());
        EXPECT_TRUE(dbFind(r.get(), k::ABFProjNr)) << number;
        return r;
    }
    // Runs the list over all projects with the script on the project's
    // edit dialog (opened by `open` on the list).
    void editInList(const std::function<bool(qvx::BrowseDriver&)>& open,
                    const std::function<void(qvx::DlgDriver&)>& page)
    {
        qvx::ScriptBrowser("BRPROJEKT", [&](qvx::BrowseDriver& list) {
            qvx::ScriptDialog("PROJEKT", page);
            EXPECT_TRUE(open(list)) << list.error();
            EXPECT_TRUE(list.close());
        });
        BrowseProjektEx(window(), nullptr, 0, nullptr, FALSE);
    }
};

// The statistics of a project with an order and a budget time of 960
// minutes: value and time of budget, order, work reports and what is left;
// in man-days the budget shows as 2, and 1,5 days typed are stored as 720
// minutes.
TEST_F(ProjectListTest, PageShowsStatisticsAndTakesTheBudgetTimeInEitherUnit)
{
    const std::string number = storeProject("Neubau Halle", Currency(960));
    ASSERT_NO_FATAL_FAILURE(order(number, 4));
    editInList([](qvx::BrowseDriver& list) { return list.editRow(); },
               [&](qvx::DlgDriver& d) {
                   char code[8] = "";
                   KtGetWaehrungCode(p::StatisticsCurrency(window()), code);
                   EXPECT_EQ(d.text(s::itProjWaehrung), std::string("Währung: ") + code);
                   EXPECT_EQ(d.rows(kStatistics), 7);
                   EXPECT_EQ(d.cellText(kStatistics, kOrdered, s::ProjStatZeile), "Auftrag");
                   EXPECT_EQ(d.cellText(kStatistics, kOrdered, s::ProjStatWert), "50,00");
                   EXPECT_EQ(d.cellText(kStatistics, kDifference, s::ProjStatWert), "50,00");
                   EXPECT_EQ(d.cellText(kStatistics, kBudget, s::ProjStatZeit), "960,00");
                   EXPECT_EQ(d.cellText(kStatistics, kDifference, s::ProjStatZeit), "960,00");
                   EXPECT_TRUE(d.cellEditable(kStatistics, kBudget, s::ProjStatZeit));
                   EXPECT_FALSE(d.cellEditable(kStatistics, kOrdered, s::ProjStatWert));
                   EXPECT_FALSE(d.cellEditable(kStatistics, kReports, s::ProjStatZeit));
                   EXPECT_EQ(d.checked(s::itProjMinuten), 1);

                   EXPECT_TRUE(d.click(s::itProjTage));
                   EXPECT_EQ(d.cellText(kStatistics, kBudget, s::ProjStatZeit), "2,00");
                   EXPECT_TRUE(d.enterCell(kStatistics, kBudget, s::ProjStatZeit, "1,5")) << d.error();
                   EXPECT_TRUE(d.enterCell(kStatistics, kBudget, s::ProjStatWert, "800")) << d.error();
                   EXPECT_EQ(d.cellText(kStatistics, kDifference, s::ProjStatZeit), "1,50");
                   EXPECT_TRUE(d.click(s::itProjMinuten));
                   EXPECT_EQ(d.cellText(kStatistics, kBudget, s::ProjStatZeit), "720,00");
                   EXPECT_TRUE(d.ok());
               });
    qvx::RecordPtr r = stored(number);
    EXPECT_EQ(qvx::MoneyField(r.get(), k::ABFProjBudgetZeit), Currency(720));
    EXPECT_EQ(qvx::MoneyField(r.get(), k::ABFProjBudget), Currency(800));
    EXPECT_EQ(qvx::MoneyField(r.get(), k::ABFProjBestellt), Currency(50));
}

// A new project: the next number, started today; an unknown customer number
// is refused and the cell gets the last confirmed one back, a known one
// brings the customer's short name and address.
TEST_F(ProjectListTest, NewProjectTakesTheCustomersAddressAndRefusesUnknownNumbers)
{
    storeProject("Neubau Halle");
    editInList([](qvx::BrowseDriver& list) { return list.newRow(); },
               [&](qvx::DlgDriver& d) {
                   EXPECT_EQ(d.text(k::ABFProjNr), "000002");
                   char date[16] = "";
                   DateToStr(&today_, date);
                   EXPECT_EQ(d.text(k::ABFProjStart), date);
                   EXPECT_TRUE(d.enter(k::ABFProjName, "Umbau Büro"));
                   EXPECT_TRUE(d.enter(k::ABFProjKundenNr, "D999999"));
                   EXPECT_EQ(d.messages().size(), 1u);
                   EXPECT_EQ(d.text(k::ABFProjKundenNr), "");
                   EXPECT_TRUE(d.enter(k::ABFProjKundenNr, kCustomer));
                   EXPECT_EQ(d.text(k::ABFProjLiefOrt), "Regensburg");
                   EXPECT_TRUE(d.ok());
               });
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Die Kunden-Nummer D999999 existiert nicht");
    qvx::RecordPtr r = stored("000002");
    EXPECT_EQ(qvx::TextField(r.get(), k::ABFProjKundenNr), kCustomer);
    EXPECT_EQ(qvx::TextField(r.get(), k::ABFProjLiefOrt), "Regensburg");
    qvx::RecordPtr customer(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
    SetFieldValue(customer.get(), k::PersKtoNummer, kCustomer);
    ASSERT_TRUE(dbFind(customer.get(), k::PersKtoNummer));
    EXPECT_EQ(qvx::TextField(r.get(), k::ABFProjKundeKurzbez), qvx::TextField(customer.get(), k::PersKtoKurzbez));
}

// The correspondence page lists the project's rows with their recipient;
// a row deleted on the page goes when the project is stored; a file of the
// project opens through the desktop's opener once it exists, an order of
// the project in its document overview while it is stored.
TEST_F(ProjectListTest, CorrespondencePageListsOpensAndDeletesTheProjectsRows)
{
    const std::string number = storeProject("Neubau Halle");
    const std::string folder = ktmain2::CorrespondenceFolder(window());
    std::filesystem::create_directories(folder);
    const std::string letter = folder + "/angebot.odt", gone = folder + "/fehlt.odt";
    {
        std::ofstream(letter) << "x";
    }
    ASSERT_TRUE(AddKorrespondenz(window(), kCustomer, &today_, "Angebotsbrief", letter.c_str(), 0, number.c_str(), 1));
    ASSERT_TRUE(AddKorrespondenz(window(), kCustomer, &today_, "Verloren", gone.c_str(), 0, number.c_str(), 1));
    const std::string other = folder + "/anderes.odt";
    ASSERT_TRUE(AddKorrespondenz(window(), kCustomer, &today_, "Anderes", other.c_str(), 0, "999", 1));
    // The order's printout, recorded as correspondence of the project, and
    // a row whose document is gone.
    LONG orderId = 0;
    ASSERT_NO_FATAL_FAILURE(order(number, 2, &orderId));
    ASSERT_TRUE(AddKorrespondenz(window(), kCustomer, &today_, "Auftrag", "", orderId, number.c_str(),
                                 ktmain2::kKorrAuftrag));
    ASSERT_TRUE(AddKorrespondenz(window(), kCustomer, &today_, "Weg", "", orderId + 100, number.c_str(),
                                 ktmain2::kKorrAuftrag));
    std::vector<std::string> opened;
    ktmain2::SetCorrespondenceOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    editInList([](qvx::BrowseDriver& list) { return list.editRow(); },
               [&](qvx::DlgDriver& d) {
                   ASSERT_EQ(d.pageCount(), 2);
                   EXPECT_TRUE(d.selectPage(1));
                   HWND view = DlgGetItem(DlgMultiGetDlg(d.window(), 1), s::itProjKorrListe);
                   ASSERT_EQ(ListViewGetItemCount(view), 4);
                   // The order opens in the document overview; a gone one opens nothing.
                   int overviews = 0;
                   qvx::ScriptDialog("DocView", [&](qvx::DlgDriver& view) {
                       ++overviews;
                       EXPECT_TRUE(view.cancel());
                   });
                   ListViewSetCurSel(view, 2);
                   EXPECT_TRUE(d.click(s::itProjKorrOeffnen));
                   ListViewSetCurSel(view, 3);
                   EXPECT_TRUE(d.click(s::itProjKorrOeffnen));
                   EXPECT_EQ(overviews, 1);
                   char text[512] = "";
                   ListViewGetItemText(view, 0, text, sizeof text);
                   EXPECT_EQ(std::string(text).substr(0, std::string(kCustomer).size() + 1),
                             std::string(kCustomer) + "\t");
                   ListViewSetCurSel(view, 0);
                   EXPECT_TRUE(d.click(s::itProjKorrOeffnen));
                   ListViewSetCurSel(view, 1);
                   EXPECT_TRUE(d.click(s::itProjKorrOeffnen));  // its file is gone: nothing opens
                   qvx::HeadlessMessages().answer(IDOK);
                   EXPECT_TRUE(d.click(s::itProjKorrLoeschen));
                   EXPECT_EQ(ListViewGetItemCount(view), 3);
                   EXPECT_TRUE(d.ok());

               });
    ktmain2::SetCorrespondenceOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{letter});
    CKorresListe rows(window());
    ASSERT_TRUE(rows.InitListe(nullptr, number.c_str()));
    ASSERT_EQ(rows.current.size(), 3u);
    EXPECT_EQ(rows.current.front().shortName, "Angebotsbrief");

    // Without the right to edit master data, or with the setting that turns
    // person correspondence off, the list has the project page only.
    EXPECT_TRUE(p::ProjectCorrespondenceOffered(window()));
    ASSERT_TRUE(RegistrySetValue(window(), "DDE\\sPersKto", "DisablePersKorr", "1", QVT_TEXT, 1));
    EXPECT_FALSE(p::ProjectCorrespondenceOffered(window()));
    editInList([](qvx::BrowseDriver& list) { return list.editRow(); },
               [](qvx::DlgDriver& d) {
                   EXPECT_EQ(d.pageCount(), 1);
                   EXPECT_TRUE(d.ok());
               });
    RegistrySetValue(window(), "DDE\\sPersKto", "DisablePersKorr", nullptr, QVT_TEXT, 1);
}

// The list printed from the project list in the order of the customer:
// its heading names the order, each project shows what is left of its
// budget time and order volume after the work reports; a failed print is
// reported.
TEST_F(ProjectListTest, ListPrintsInTheChosenOrderWithWhatIsLeftOfTheBudget)
{
    const std::string first = storeProject("Neubau Halle", Currency(960));
    const std::string second = storeProject("Umbau Büro");
    ASSERT_NO_FATAL_FAILURE(order(first, 4));
    ktabf2::test::PrintedText printed("projektliste", "ktabf2");
    qvx::HeadlessHostDialogs().answerSelection({true, "", "", false});
    qvx::ScriptDialog("AUSWAHL", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Auswahl Projektstamm");
        EXPECT_TRUE(d.select(kSortOrder, 1));  // the customer number's key
        EXPECT_TRUE(d.click(1));
    });
    qvx::ScriptBrowser("BRPROJEKT", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.print()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseProjektEx(window(), nullptr, 0, nullptr, FALSE);
    const std::string& t = printed.text;
    EXPECT_TRUE(HasLine(t, {"Projektliste sortiert nach Kundennummer"})) << t;
    EXPECT_TRUE(HasLine(t, {kCustomer, first, "Neubau Halle"})) << t;
    EXPECT_TRUE(HasLine(t, {"50,00", "50,00", "960,00", "960,00"})) << t;
    EXPECT_TRUE(HasLine(t, {kCustomer, second, "Umbau Büro"})) << t;

    qvx::SetListPrintHook([](const qvx::ListPrintJob&) { return -1; });
    qvx::HeadlessHostDialogs().answerSelection({true, "", "", false});
    qvx::ScriptDialog("AUSWAHL", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.click(1)); });
    qvx::HeadlessMessages().reset();
    qvx::RecordPtr list(dbCreateOpenRecord(window(), nullptr, "*ABFProj", 3));
    EXPECT_EQ(p::PrintProjectList(window(), list.get()), 0);
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, "Es ist ein Fehler beim Druck der Projektliste aufgetreten");
}

// The overview's options: work reports are not kept by this system, so
// "Rapporte" prints the projects' headers without their documents; the
// currency starts as the ledger currency of the posting year, and the
// project number is looked up in the project list.
TEST_F(ProjectListTest, OverviewOfReportsOnlyPrintsTheProjectsWithoutTheirDocuments)
{
    const std::string number = storeProject("Neubau Halle");
    ASSERT_NO_FATAL_FAILURE(order(number, 4));
    ktabf2::test::PrintedText printed("projektuebersicht_rapporte", "ktabf2");
    qvx::ScriptDialog("PRJPRINT", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.entries(s::itPrjUebersichtOption),
                  (std::vector<std::string>{"Abf-Vorgänge/Rapporte", "Abf-Vorgänge", "Rapporte"}));
        EXPECT_EQ(d.curIndex(s::itPrjUebersichtOption), 0);
        EXPECT_GE(d.curIndex(s::itPrjUebersichtWaehrung), 0);
        // The number's look-up chooses from every project.
        qvx::ScriptBrowser("BRPROJEKT", [](qvx::BrowseDriver& list) { EXPECT_TRUE(list.choose()); });
        EXPECT_TRUE(d.lookup(s::itPrjUebersichtVonNr));
        EXPECT_EQ(d.text(s::itPrjUebersichtVonNr), number);
        EXPECT_TRUE(d.select(s::itPrjUebersichtOption, 2));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(ProjListe(window()), 1);
    EXPECT_TRUE(HasLine(printed.text, {"Projekt", number, "Neubau Halle"})) << printed.text;
    EXPECT_EQ(printed.text.find("Auftrag "), std::string::npos) << printed.text;
    EXPECT_EQ(p::PrintProjectOverview(window(), {"", ""}, {"", ""}, 7), p::kNoData);
}

}  // namespace
}  // namespace project_list_test
