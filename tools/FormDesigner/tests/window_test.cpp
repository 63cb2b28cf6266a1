// The designer's main window, driven in the test's process as a user does:
// the library of the command line opens, a form is chosen in the tree, a
// block loads into its band, its texts and fields are edited through the
// menus and dialogs, and closing the window asks whether to save.
#include "designer_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDir>
#include <QMenu>
#include <QToolBar>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>

#include "FormDesigner/doc/object_props.h"
#include "FormDesigner/window/band_view.h"
#include "FormDesigner/window/main_window.h"
#include "dlg/dlg_driver.h"
#include "testing/qt_app.h"
#include "ids/FormDesigner.h"
#include "host/module_exports.h"
#include "utils/files.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"

namespace designer_test {
namespace {

using namespace qvx::forms;

namespace ids = ::ids::FormDesigner;

struct DesignerWindow : DocFixture {};

constexpr char kSaveQuestion[] = "Das Formular 'Kassenbuchstamm' wurde geändert.\nWollen Sie die Änderungen speichern?";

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
    qvx::HeadlessMessages().answer(IDYES);
    window.close();

    FormDoc saved;
    open(saved, library, "Kassenbuchstamm");
    saved.LoadBlock(Default, "Kopf", kHead, false);
    EXPECT_NE(FindText(saved.band(kHead), "Blatt"), nullptr);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{kSaveQuestion});
}

TEST_F(DesignerWindow, BarsShowAndHideByTheirCommandsAndTheHelpSaysThereIsNone)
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
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Zum Formulardesigner gibt es keine Hilfethemen."});
}

// The action of a context menu with this text.
QAction* MenuItem(QMenu* menu, const QString& text)
{
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// A field list item (group or field) by its text.
QTreeWidgetItem* FieldItem(MainWindow& window, const QString& text)
{
    const auto found = window.fieldTree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found[0] : nullptr;
}

// Chooses the field list's item and a command of its context menu.
bool FieldCommand(MainWindow& window, const QString& itemText, const QString& command)
{
    QTreeWidgetItem* item = FieldItem(window, itemText);
    if (!item) return false;
    window.fieldTree()->setCurrentItem(item);
    std::unique_ptr<QMenu> menu(window.fieldMenu(window.frame().selectedFieldItem));
    QAction* action = MenuItem(menu.get(), command);
    if (!action || !action->isEnabled()) return false;
    action->trigger();
    return true;
}

TEST_F(DesignerWindow, FontAndFieldsChangeThroughTheMenusAndClosingAsksFirst)
{
    qvx::ClearDialogScripts();
    const std::string library = CopyOfDefaultLibrary("walk.frm");
    const Bytes before = FileBytes(library);
    // The other product line's development mode offers every field command.
    const CommandLine line = ParseCommandLine({library, "-uAnna", "-AL", "-QVX"});
    MainWindow window(line, Libraries{}, DesignerProfile{});
    ASSERT_TRUE(window.openLibrary(line.file));
    ASSERT_TRUE(window.chooseForm(kForm));
    ASSERT_TRUE(window.loadBlock(Default, kHeadBlock, false));
    window.show();
    QApplication::processEvents();

    // "Schriftart" gives the selected text the standard font "Schrift 2".
    BandEditor& head = window.bandView(kHead)->editor();
    FormElement* page = FindText(window.document().band(kHead), "Seite");
    ASSERT_NE(page, nullptr);
    head.SelectElement(static_cast<std::size_t>(page - head.elements().data()), true);
    QAction* font = MenuAction(window, ids::cmdSchriftart);
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->isEnabled());
    qvx::ScriptDialog("FONTCHOICE", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.select(ids::itSchriftart, 3));
        EXPECT_EQ(d.text(ids::itSchriftMuster), "Schrift 2");
        EXPECT_TRUE(d.ok());
    });
    font->trigger();
    EXPECT_EQ(FontIndex(*FindText(window.document().band(kHead), "Seite")), 2);
    EXPECT_EQ(MenuAction(window, ids::cmdRueckgaengig)->text(), "Rückgängig-Schriftart ändern\tStrg+Entf");

    // Enter in the format bar's size box sets the typed size once.
    const auto boxes = window.findChildren<QComboBox*>();
    ASSERT_EQ(boxes.size(), 2);
    QComboBox* size = boxes[1];
    const int sizeBefore = OwnFontSize(*FindText(window.document().band(kHead), "Seite"));
    const int entries = size->count();
    size->setEditText("13");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(size->lineEdit(), &enter);
    EXPECT_EQ(OwnFontSize(*FindText(window.document().band(kHead), "Seite")), 130);
    EXPECT_EQ(size->count(), entries);  // the typed size is no new entry
    head.UndoLast();  // one step undoes it
    EXPECT_EQ(OwnFontSize(*FindText(window.document().band(kHead), "Seite")), sizeBefore);
    EXPECT_EQ(FontIndex(*FindText(window.document().band(kHead), "Seite")), 2);

    // What the field commands are enabled on: a group other than the
    // system fields takes new fields, a field of one is edited or deleted.
    struct Rule {
        const char* item;
        bool add, edit;
    };
    for (const Rule& r : {Rule{"Systemfelder", false, false}, Rule{"Seitennummer", false, false},
                          Rule{"Blockfelder", true, false}}) {
        SCOPED_TRACE(r.item);
        ASSERT_NE(FieldItem(window, r.item), nullptr);
        window.fieldTree()->setCurrentItem(FieldItem(window, r.item));
        EXPECT_EQ(FrameCommandState(window.frame(), ids::cmdFeldHinzufuegen).enabled, r.add);
        EXPECT_EQ(FrameCommandState(window.frame(), ids::cmdFeldeigenschaften).enabled, r.edit);
        EXPECT_EQ(FrameCommandState(window.frame(), ids::cmdFeldLoeschen).enabled, r.edit);
    }

    // A block field is added, renamed in its properties and deleted again.
    const int listed = FieldItem(window, "Blockfelder")->childCount();
    // The field page shows the name it was given and takes a new one.
    auto renameOnPage = [](std::string shown, std::string name) {
        qvx::ScriptDialog("Feldeigenschaften", [shown, name](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(ids::itFeldName), shown);
            EXPECT_TRUE(d.enter(ids::itFeldName, name));
            EXPECT_TRUE(d.ok());
        });
    };
    renameOnPage("Neues Feld", "Kundennummer");
    ASSERT_TRUE(FieldCommand(window, "Blockfelder", "Feld hi&nzufügen"));
    ASSERT_NE(FieldItem(window, "Kundennummer"), nullptr);
    EXPECT_EQ(FieldItem(window, "Blockfelder")->childCount(), listed + 1);

    renameOnPage("Kundennummer", "Kundennr. für Käufe");
    ASSERT_TRUE(FieldCommand(window, "Kundennummer", "Feld&eigenschaften"));
    EXPECT_EQ(FieldItem(window, "Kundennummer"), nullptr);
    ASSERT_NE(FieldItem(window, "Kundennr. für Käufe"), nullptr);
    // The band shows the name as the print runtime will print it.
    EXPECT_EQ(DisplayText(window.document().band(kHead).elements.back()), "Kundennr. für Käufe");

    ASSERT_TRUE(FieldCommand(window, "Kundennr. für Käufe", "Feld &löschen"));
    EXPECT_EQ(FieldItem(window, "Kundennr. für Käufe"), nullptr);
    EXPECT_EQ(FieldItem(window, "Blockfelder")->childCount(), listed);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    EXPECT_TRUE(ShownTexts().empty());

    // "Beenden" asks; Cancel keeps the window and the changes, No closes
    // without writing them.
    qvx::HeadlessMessages().answer(IDCANCEL);
    ASSERT_NE(MenuAction(window, ids::cmdBeenden), nullptr);
    MenuAction(window, ids::cmdBeenden)->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.document().IsModified());
    qvx::HeadlessMessages().answer(IDNO);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{kSaveQuestion, kSaveQuestion}));
    EXPECT_EQ(FileBytes(library), before);
}

std::vector<std::string> g_plugInCalls;
void RecordPlugInCall(HWND, const char* library, const char* form)
{
    g_plugInCalls.push_back(std::string(library) + "|" + form);
}

TEST_F(DesignerWindow, PlugInsJoinTheExtrasMenuAndTheBarsLayoutIsKept)
{
    qvx::ModuleExports exports("FdWindowPlugIn");
    exports.add("#2", &RecordPlugInCall);
    qvx::RegisterModule(std::move(exports));
    ASSERT_TRUE(RegistrySetValue(nullptr, "Shared Tools\\FormDesigner.exe\\PlugIns", "Etiketten", "FdWindowPlugIn;2",
                                 QVT_TEXT, 1));
    const std::string library = CopyOfDefaultLibrary("plugins.frm");
    {
        MainWindow window(ParseCommandLine({library}), Libraries{}, DesignerProfile{});
        QMenu* extras = window.menuBar()->actions()[2]->menu();
        ASSERT_NE(extras, nullptr);
        QAction* item = extras->actions().back();
        EXPECT_EQ(item->text(), "Etiketten");
        EXPECT_TRUE(extras->actions()[extras->actions().size() - 2]->isSeparator());
        emit extras->aboutToShow();
        EXPECT_FALSE(item->isEnabled());  // no form open
        ASSERT_TRUE(window.openLibrary(library));
        ASSERT_TRUE(window.chooseForm(kForm));
        emit extras->aboutToShow();
        ASSERT_TRUE(item->isEnabled());
        g_plugInCalls.clear();
        item->trigger();
        EXPECT_EQ(g_plugInCalls, std::vector<std::string>{library + "|" + kForm});

        // The field list is put away; closing keeps the layout.
        window.show();
        window.findChild<QDockWidget*>(QStringLiteral("bar%1").arg(ids::cmdBarFelderliste))->hide();
        window.close();
    }
    qvx::UnregisterModule("FdWindowPlugIn");
    MainWindow again(ParseCommandLine({library}), Libraries{}, DesignerProfile{});
    again.show();
    auto* fields = again.findChild<QDockWidget*>(QStringLiteral("bar%1").arg(ids::cmdBarFelderliste));
    EXPECT_FALSE(fields->isHidden());  // the layout comes with the first form
    ASSERT_TRUE(again.openLibrary(library));
    ASSERT_TRUE(again.chooseForm(kForm));
    EXPECT_TRUE(fields->isHidden());
    EXPECT_TRUE(ShownTexts().empty());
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
