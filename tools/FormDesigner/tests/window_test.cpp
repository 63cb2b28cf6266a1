// The designer's main window, driven in the test's process as a user does:
// the library of the command line opens, a form is chosen in the tree, a
// block loads into its band, and closing the window saves it.
#include "designer_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QToolBar>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>

#include "FormDesigner/window/main_window.h"
#include "testing/qt_app.h"
#include "ids/FormDesigner.h"
#include "utils/files.h"

namespace designer_test {
namespace {

using namespace qvx::forms;

namespace ids = ::ids::FormDesigner;

struct DesignerWindow : DocFixture {};

QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text) return parent->child(i);
    return nullptr;
}

// The command's item in the menu bar's menus.
QAction* MenuAction(MainWindow& window, unsigned id)
{
    for (QAction* a : window.actions(id))
        if (qobject_cast<QMenu*>(a->parent())) return a;
    return nullptr;
}

QStringList MenuTitles(QMainWindow& window)
{
    QStringList titles;
    for (QAction* a : window.menuBar()->actions()) titles << a->text();
    return titles;
}

TEST_F(DesignerWindow, OpensTheLibraryOfTheCommandLineAndLoadsAChosenBlock)
{
    const std::string library = CopyOfDefaultLibrary("firma.frm");
    const CommandLine line = ParseCommandLine({library, "-uAnna", "-KTR"});
    MainWindow window(line, Libraries{}, DesignerProfile{});
    EXPECT_EQ(window.user(), "Anna");
    EXPECT_EQ(MenuTitles(window), (QStringList{"&Datei", "&Bearbeiten", "E&xtras", "&?"}));
    EXPECT_TRUE(window.actions(ids::cmdFelddefinitionenDrucken).empty());  // only for the other product line
    ASSERT_FALSE(window.actions(ids::cmdOeffnen).empty());
    EXPECT_FALSE(window.actions(ids::cmdOeffnen)[0]->isEnabled());  // started by the suite
    ASSERT_TRUE(window.openLibrary(line.file));

    // Without a form chooser the tree lists the forms to choose from.
    const auto forms = window.variantTree()->findItems("Kassenbuchstamm", Qt::MatchExactly);
    ASSERT_EQ(forms.size(), 1);
    emit window.variantTree()->itemActivated(forms[0], 0);
    EXPECT_EQ(window.document().formName(), "Kassenbuchstamm");

    QTreeWidgetItem* root = window.variantTree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Kassenbuchstamm");
    QTreeWidgetItem* group = Child(root, "Mandantenbezogene Varianten");
    ASSERT_NE(group, nullptr);
    QTreeWidgetItem* variant = Child(group, "Originalformular");
    ASSERT_NE(variant, nullptr);
    QTreeWidgetItem* head = Child(variant, "Kopf");
    ASSERT_NE(head, nullptr);
    emit window.variantTree()->itemActivated(head, 0);
    ASSERT_NE(window.document().GetBlockHeader(kHead), nullptr);
    EXPECT_EQ(window.windowTitle(), "[firma.frm\\Kassenbuchstamm\\Originalformular\\Kopf] - Velka QVX Varerizodivazozod");
    // The field list shows the loaded band's fields.
    ASSERT_EQ(window.fieldTree()->topLevelItemCount(), 2);
    EXPECT_EQ(window.fieldTree()->topLevelItem(0)->text(0), "Systemfelder");
    window.resize(1200, 900);
    window.show();
    QApplication::processEvents();
    if (const char* tmp = std::getenv("KONTORA_TEST_TMP")) {
        QDir().mkpath(QString(tmp) + "/pictures");
        window.grab().save(QString(tmp) + "/pictures/designer-frame.png");
    }

    // The menu's undo item follows the band's undo steps.
    QAction* undo = MenuAction(window, ids::cmdRueckgaengig);
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "Rückgängig nicht möglich\tStrg+Entf");
    window.bandView(kHead)->editor().SelectElement(0, true);
    window.actions(ids::cmdLoeschen)[0]->trigger();
    EXPECT_EQ(undo->text(), "Rückgängig-Löschen\tStrg+Entf");
    undo->trigger();

    FindText(window.document().band(kHead), "Seite")->setExtraBytes(std::string("Blatt\0", 6));
    window.document().SetModifiedFlag();
    window.close();

    FormDoc saved;
    open(saved, library, "Kassenbuchstamm");
    saved.LoadBlock(Default, "Kopf", kHead, false);
    EXPECT_NE(FindText(saved.band(kHead), "Blatt"), nullptr);
    EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(DesignerWindow, BarsShowAndHideByTheirCommandsAndLaterCommandsSaySo)
{
    MainWindow window(ParseCommandLine({}), Libraries{}, DesignerProfile{});
    window.show();
    // The bars' menu marks what shows.
    std::unique_ptr<QMenu> bars(window.createPopupMenu());
    ASSERT_EQ(bars->actions().size(), 6);
    EXPECT_EQ(bars->actions()[5]->text(), "Statusleiste");
    EXPECT_TRUE(bars->actions()[5]->isChecked());
    bars->actions()[5]->trigger();
    EXPECT_TRUE(window.statusBar()->isHidden());
    EXPECT_FALSE(window.actions(ids::cmdBarStatusleiste)[0]->isChecked());
    window.actions(ids::cmdBarVariantenbaum)[0]->trigger();
    EXPECT_TRUE(window.variantTree()->parentWidget()->isHidden());

    // Without a franking service the tool bar has no stamp.
    auto* tools = window.findChild<QToolBar*>(QStringLiteral("bar%1").arg(ids::cmdBarBearbeiten));
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->actions().size(), 6);
    EXPECT_TRUE(window.actions(ids::sToolBriefmarke).empty());
    window.actions(ids::cmdHilfethemen)[0]->trigger();
    EXPECT_EQ(ShownTexts(),
              std::vector<std::string>{"Dieser Befehl folgt in einer späteren Version des Formulardesigners."});
}

TEST_F(DesignerWindow, OeffnenOpensTheLibraryChosenInTheFileDialog)
{
    const std::string library = CopyOfDefaultLibrary("firma.frm");
    MainWindow window(ParseCommandLine({}), Libraries{}, DesignerProfile{});
    qvx::HeadlessFiles().reset();
    qvx::HeadlessFiles().cancel();
    EXPECT_FALSE(window.askForLibrary());
    EXPECT_EQ(window.variantTree()->topLevelItemCount(), 0);
    qvx::HeadlessFiles().pick(library);
    EXPECT_TRUE(window.askForLibrary());
    EXPECT_GT(window.variantTree()->topLevelItemCount(), 10);
    ASSERT_EQ(qvx::HeadlessFiles().requests().size(), 2u);
    EXPECT_EQ(qvx::HeadlessFiles().requests()[0].title, "Öffnen...");
}

TEST_F(DesignerWindow, ALibraryThatCannotBeReadIsReportedAndNothingOpens)
{
    const std::string missing = (qvx::testing::TestDir("designer") / "fehlt.frm").string();
    MainWindow window(ParseCommandLine({missing}), Libraries{}, DesignerProfile{});
    EXPECT_FALSE(window.openLibrary(missing));
    EXPECT_EQ(window.variantTree()->topLevelItemCount(), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Die Datei\n'" + missing + "'\nkonnte nicht geöffnet werden."});
}

}  // namespace
}  // namespace designer_test
