// The designer's main window, driven in the test's process as a user does:
// the library of the command line opens, a form is chosen in the tree, a
// block loads into its band, and closing the window saves it.
#include "designer_support.h"

#include <QListWidget>
#include <QTreeWidget>

#include "FormDesigner/window/main_window.h"
#include "testing/qt_app.h"
#include "utils/files.h"

namespace designer_test {
namespace {

using namespace qvx::forms;

struct DesignerWindow : DocFixture {};

QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& name)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->data(0, Qt::UserRole + 1).toString() == name) return parent->child(i);
    return nullptr;
}

TEST_F(DesignerWindow, OpensTheLibraryOfTheCommandLineAndLoadsAChosenBlock)
{
    const std::string library = CopyOfDefaultLibrary("firma.frm");
    const CommandLine line = ParseCommandLine({library, "-uAnna", "-KTR"});
    MainWindow window(line, Libraries{}, DesignerProfile{});
    EXPECT_EQ(window.user(), "Anna");
    ASSERT_TRUE(window.openLibrary(line.file));

    QTreeWidgetItem* form = nullptr;
    for (int i = 0; i < window.tree()->topLevelItemCount(); ++i)
        if (window.tree()->topLevelItem(i)->text(0) == "Kassenbuchstamm") form = window.tree()->topLevelItem(i);
    ASSERT_NE(form, nullptr);
    emit window.tree()->itemActivated(form, 0);
    EXPECT_EQ(window.document().formName(), "Kassenbuchstamm");

    QTreeWidgetItem* variant = Child(form, "Default");
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->text(0), "Originalformular");
    QTreeWidgetItem* head = Child(variant, "Kopf");
    ASSERT_NE(head, nullptr);
    emit window.tree()->itemActivated(head, 0);
    ASSERT_NE(window.document().GetBlockHeader(kHead), nullptr);
    QListWidget* band = window.bandList(kHead);
    ASSERT_EQ(band->count(), static_cast<int>(window.document().band(kHead).elements.size()));
    EXPECT_FALSE(band->findItems("Text : Seite", Qt::MatchExactly).isEmpty());

    FindText(window.document().band(kHead), "Seite")->setExtraBytes(std::string("Blatt\0", 6));
    window.document().SetModifiedFlag();
    window.close();

    FormDoc saved;
    open(saved, library, "Kassenbuchstamm");
    saved.LoadBlock(Default, "Kopf", kHead, false);
    EXPECT_NE(FindText(saved.band(kHead), "Blatt"), nullptr);
    EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(DesignerWindow, OeffnenOpensTheLibraryChosenInTheFileDialog)
{
    const std::string library = CopyOfDefaultLibrary("firma.frm");
    MainWindow window(ParseCommandLine({}), Libraries{}, DesignerProfile{});
    qvx::HeadlessFiles().reset();
    qvx::HeadlessFiles().cancel();
    EXPECT_FALSE(window.askForLibrary());
    EXPECT_EQ(window.tree()->topLevelItemCount(), 0);
    qvx::HeadlessFiles().pick(library);
    EXPECT_TRUE(window.askForLibrary());
    EXPECT_GT(window.tree()->topLevelItemCount(), 10);
    ASSERT_EQ(qvx::HeadlessFiles().requests().size(), 2u);
    EXPECT_EQ(qvx::HeadlessFiles().requests()[0].title, "Öffnen...");
}

TEST_F(DesignerWindow, ALibraryThatCannotBeReadIsReportedAndNothingOpens)
{
    const std::string missing = (qvx::testing::TestDir("designer") / "fehlt.frm").string();
    MainWindow window(ParseCommandLine({missing}), Libraries{}, DesignerProfile{});
    EXPECT_FALSE(window.openLibrary(missing));
    EXPECT_EQ(window.tree()->topLevelItemCount(), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Die Datei\n'" + missing + "'\nkonnte nicht geöffnet werden."});
}

}  // namespace
}  // namespace designer_test
