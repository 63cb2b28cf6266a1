// The master-data export as a user meets it, through the real Qt widgets on
// a company made from a shipped chart as the wizard makes it: "Export..." of
// the Extras menu opens "Daten Export", articles are chosen, "Ok" asks for
// the file in the file dialog, and the file holds the dummy article that
// carries the currencies of the flat prices (the new company has no
// articles of its own).
#include <gtest/gtest.h>

#include <QFileDialog>

#include <filesystem>
#include <string>

#include "ids/KtApi.h"
#include "utils/files.h"
#include "walk_support.h"

namespace exportwalk {

namespace a = ids::KtApi;
using walktest::chooseMenu;
using walktest::clickItem;
using walktest::Walk;
using walktest::windowWithItem;

TEST(ExportWalk, TheExtrasMenusExportWritesTheChosenMasterData)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make("export-skr03", "EXP", 49, "SKR03 für Personengesellschaften und Einzelunternehmen"))
        << company.error();
    const std::filesystem::path file = company.folder() / "artikel.csv";
    company.show();
    Walk walk;
    walk.add("Extras: Export", company.mainWindow(),
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Extras", "Export..."}); });
    walk.add("Daten Export: Artikel", windowWithItem(a::itExpArtikel, "Daten Export"), [&walk](QWidget* w) {
        auto* articles = qobject_cast<QAbstractButton*>(walktest::item(w, a::itExpArtikel));
        if (!articles) {
            walk.note("kein Knopf Artikel");
            return false;
        }
        // On the button's circle, as the user clicks it.
        QTest::mouseClick(articles, Qt::LeftButton, Qt::NoModifier, QPoint(8, articles->height() / 2));
        return true;
    });
    walk.add("Daten Export: Ok", windowWithItem(a::itExpArtikel, "Daten Export"), [&walk](QWidget* w) {
        auto* articles = qobject_cast<QAbstractButton*>(walktest::item(w, a::itExpArtikel));
        auto* customers = qobject_cast<QAbstractButton*>(walktest::item(w, a::itExpKunden));
        if (!articles || !articles->isChecked() || !customers || customers->isEnabled()) {
            walk.note(std::string("Artikel ") + (articles && articles->isChecked() ? "gewählt" : "nicht gewählt") +
                      ", Kunden " + (customers && customers->isEnabled() ? "frei" : "gesperrt"));
            return false;
        }
        return clickItem(walk, w, a::itExpOk);
    });
    walk.add(
        "Exportieren nach",
        []() -> QWidget* { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&walk, file](QWidget* w) { return walktest::chooseFile(walk, w, file.string()); },
        {"Es wurden 1 Datensätze exportiert."});
    walk.add("Hauptfenster", company.mainWindow(), [](QWidget*) { return true; });
    walk.start();
    walk.finish();
    ASSERT_FALSE(walk.failed()) << walk.failure();
    const std::optional<std::string> text = qvx::ReadWholeFile(file.string());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Dummy-Artikel zur Übertragung der Währung"), std::string::npos) << *text;
}

}  // namespace exportwalk
