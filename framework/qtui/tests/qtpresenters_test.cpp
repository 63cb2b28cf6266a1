/*
 * Drives the Qt presenters through the toolkit-neutral calls, DLLMsgBox, showMessageRequest,
 * Progress, DlgComp and the export clipboard, and checks what arrives in the real Qt widgets.
 * Message boxes block their caller, so those tests queue timers first, which read and click the
 * box from inside its own event loop. Progress windows do not block and are looked up among the
 * top-level widgets. The last test stands apart from the fixture and covers Qt's own translated
 * dialogs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <cstdlib>
#include <string>

#include "db/export_file.h"
#include "qtui/qtpresenters.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

using namespace qvx;

namespace {

// TearDown runs even after a failed ASSERT, so the presenters never stay installed for the next
// test.
class QtPresenters : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallQtPresenters();
    }
    void TearDown() override { RemoveQtPresenters(); }
};

}  // namespace

TEST_F(QtPresenters, MessageBoxShowsLayoutAndReturnsTheClickedButton)
{
    QString title, text;
    // Should the box not be found, close it anyway rather than wait forever.
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    // Queued before the blocking call, this fires once the box is up. The captured locals are
    // still alive then, because DLLMsgBox has not returned. A failed ASSERT leaves only the
    // lambda.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Nein") b->click();
    });
    int answer = DLLMsgBox(nullptr, 36, nullptr, "$c$fDer Ausdruck der\n$c$s%s", "Salden<liste>");
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(title, "Kontora");
    // The argument's angle brackets must arrive as &lt; and &gt;; unescaped, Qt would take <liste>
    // for a tag and not show it.
    EXPECT_TRUE(text.contains("<p align=\"center\" style=\"margin:0\"><b>Salden&lt;liste&gt;</b></p>")) << text.toStdString();
}

// A box laid out by its caller (a bold heading, button captions of its own),
// drawn into a picture; a progress window without Cancel has no button.
TEST_F(QtPresenters, MessageBoxWithCaptionsOfItsOwn)
{
    QStringList words;
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Captions are read before the click, which ends the box.
        for (QAbstractButton* b : box->buttons()) words << b->text();
        if (const char* tmp = std::getenv("KONTORA_TEST_TMP"))
            box->grab().save(QString::fromStdString(std::string(tmp) + "/qt-meldung-eigen.png"));
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&No") b->click();
    });
    MessageBoxRequest request;
    request.style = MB_YESNO | MB_ICONQUESTION;
    request.caption = "Formularbibliothek";
    request.layout.lines = {MsgLine{MsgAlign::Left, {MsgRun{"Reorganize the library?", MsgFont::Strong}}},
                            MsgLine{MsgAlign::Left, {MsgRun{"A copy is kept beside it.", MsgFont::Normal}}}};
    request.buttonTexts = {"&Yes", "&No"};
    EXPECT_EQ(showMessageRequest(request), IDNO);
    // Sorting makes the check independent of the order in which the box lists its buttons.
    words.sort();
    EXPECT_EQ(words, (QStringList{"&No", "&Yes"}));

    ProgressState state;
    state.title = "Ohne Abbruch";
    state.cancelButton = false;
    Progress window(state);
    QProgressDialog* dialog = nullptr;
    // Matched by title, so another progress dialog still alive cannot be taken for this one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->windowTitle() == "Ohne Abbruch") dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QPushButton*>(), nullptr);
}

TEST_F(QtPresenters, ProgressDialogCancelStopsTheRun)
{
    HDLGCOMP comp = DlgCompOpen(nullptr, 3, "Artikel löschen", 0, 10);
    EXPECT_TRUE(DlgCompUpdate(comp, 1));
    QProgressDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Artikel löschen");
    EXPECT_EQ(dialog->value(), 1);
    dialog->cancel();
    // The cancel reaches the running work through the next update, which returned true before and
    // now returns false. The handle is still closed afterwards.
    EXPECT_FALSE(DlgCompUpdate(comp, 2));
    DlgCompClose(comp);
}

TEST_F(QtPresenters, ExportsToTheClipboardReachTheSystemClipboard)
{
    ASSERT_TRUE(CurrentExportClipboard().setText("Nummer\tName\n1\tSchraube\n"));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Nummer\tName\n1\tSchraube\n");
    // The other direction: text set by Qt directly must be readable through the export clipboard.
    QApplication::clipboard()->setText("von außen");
    EXPECT_EQ(CurrentExportClipboard().text(), "von außen");
}

// Qt's own dialogs speak German: the labels of the colour dialog and of the
// file dialog come from Qt's translations; drawn for a look.
TEST(QtTranslations, QtsOwnDialogsShowGermanLabels)
{
    // Installed before the dialogs are built, so that they look up their labels in German.
    QTranslator* translator = qvx::InstallQtGermanTranslations();
    ASSERT_NE(translator, nullptr);
    auto labels = [](QWidget& w) {
        QStringList texts;
        for (QLabel* l : w.findChildren<QLabel*>()) texts << l->text();
        return texts.join("|").toStdString();
    };
    QColorDialog colours;
    // Only Qt's own version of the dialog has QLabel children to search.
    colours.setOption(QColorDialog::DontUseNativeDialog);
    colours.adjustSize();
    EXPECT_NE(labels(colours).find("Benutzerdefinierte Farben"), std::string::npos) << labels(colours);
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_NE(labels(files).find("Datei"), std::string::npos) << labels(files);
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    if (tmp) colours.grab().save(QString::fromStdString(std::string(tmp) + "/qt-farbdialog.png"));
    // The translator is application-wide; left installed, it would change the captions later tests
    // see.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
