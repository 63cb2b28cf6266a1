// The data-import wizard as the user reaches it, through the real Qt
// widgets, on a company made from a shipped chart as the wizard makes it:
// from the Extras menu of the suite's main window and from the navigator's
// Extras menu, each time its welcome page with the question for the source,
// left with "Abbrechen"; then a delimited text file for customers up to
// the column assignment, which shows the file's columns. Every message box on the way is watched: one the walk does
// not expect fails it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPushButton>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ids/KtApi.h"
#include "testing/qt_app.h"
#include "walk_support.h"

namespace importwalk {

namespace a = ids::KtApi;
using walktest::chooseMenu;
using walktest::clickEntry;
using walktest::item;
using walktest::tickBox;
using walktest::Walk;

constexpr char kWizard[] = "Datenübernahme-Assistent";

// The wizard left with "Abbrechen".
bool cancelWizard(Walk& walk, QWidget* w)
{
    auto* cancel = walktest::named<QPushButton>(w, "cancel");
    if (!cancel) {
        walk.note("kein Knopf \"Abbrechen\"");
        return false;
    }
    walktest::clickThenWait(cancel);
    return true;
}

// The welcome page (its title found it): the question for the source and
// the list of sources are there; the user leaves with "Abbrechen".
bool welcomeAndCancel(Walk& walk, QWidget* w)
{
    if (!item(w, a::itImpFrageProdukt) || !item(w, a::itImpQuellen)) {
        walk.note("die Willkommensseite zeigt nicht die Frage nach der Quelle");
        return false;
    }
    return cancelWizard(walk, w);
}

TEST(ImportWalk, TheSystemMenuAndTheNavigatorOpenTheImportWizard)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make("import-wizard", "IMPORT", 49, "SKR03 für Personengesellschaften und Einzelunternehmen"))
        << company.error();
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto wizard = walktest::wizardPage(kWizard, "Willkommen");

    // The main window once it shows the navigator.
    const auto navigator = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && w->windowTitle().startsWith("Kontora Navigator") ? w : nullptr;
    };
    // The suite's own window before.
    const auto suite = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && !w->windowTitle().startsWith("Kontora Navigator") ? w : nullptr;
    };

    Walk walk;
    walk.add("Extras: Import", suite,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Extras", "Import..."}); });
    walk.add("Datenübernahme-Assistent: Willkommen", wizard,
             [&walk](QWidget* w) { return welcomeAndCancel(walk, w); });
    walk.add("Programme: Kontora Navigator", mainWindow, [&walk, &company](QWidget*) {
        return walktest::openFromTaskTree(walk, company.main().taskTree(), "Kontora Navigator");
    });
    walk.add("Navigator: Extras, Import", navigator,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Extras", "Import..."}); });
    walk.add("Datenübernahme-Assistent aus dem Navigator", wizard,
             [&walk](QWidget* w) { return welcomeAndCancel(walk, w); });
    walk.add("Hauptfenster", mainWindow, [](QWidget*) { return true; });
    walk.start();
    walk.finish();
    ASSERT_FALSE(walk.failed()) << walk.failure();
}

// The rows of the dialog's list, their cells joined by tabs.
std::vector<std::string> rows(QWidget* w, int id)
{
    std::vector<std::string> out;
    auto* list = qobject_cast<QAbstractItemView*>(item(w, id));
    const QAbstractItemModel* m = list ? list->model() : nullptr;
    for (int r = 0; m && r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
        out.push_back(cells.join('\t').toStdString());
    }
    return out;
}

TEST(ImportWalk, CustomersFromATextFileThroughTheWizard)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make("import-text", "TEXT", 49, "SKR03 für Personengesellschaften und Einzelunternehmen"))
        << company.error();
    const std::string file = (company.folder() / "kunden.txt").string();
    std::ofstream(file, std::ios::binary) << "101;Meier;Meier GmbH\n102;Schulz;Schulz KG\n";
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto page = [](const char* title) { return walktest::wizardPage(kWizard, title); };

    Walk walk;
    std::vector<std::string> preview, mapping;
    std::string protocol;
    walk.add("Extras: Import", mainWindow,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Extras", "Import..."}); });
    walk.add("Willkommen: Textdateien", page("Willkommen"), [&walk](QWidget* w) {
        return clickEntry(walk, w, a::itImpQuellen, "Textdateien (.txt, .asc, ...)") && walktest::next(walk, w);
    });
    walk.add("Dateiauswahl: die Datei, Stammdaten", page("Dateiauswahl"), [&walk, &file](QWidget* w) {
        QWidget* path = item(w, a::itImpPfad);
        if (!path) return false;
        walktest::typeInto(path, QString::fromStdString(file));
        walktest::leaveBy(path, Qt::Key_Tab);
        return tickBox(walk, w, a::itImpStammdaten) && walktest::next(walk, w);
    });
    walk.add("Stammdatenübernahme: Kunden", page("Stammdatenübernahme"), [&walk](QWidget* w) {
        return tickBox(walk, w, a::itImpPersonen) && tickBox(walk, w, a::itImpKunden) && walktest::next(walk, w);
    });
    walk.add("ASCII-Import Optionen", page("ASCII-Import Optionen"), [&walk, &preview](QWidget* w) {
        preview = rows(w, a::itAscVorschau);
        return walktest::next(walk, w);
    });
    walk.add("Feldzuordnung: Nummer, Kurzbezeichnung, Name 1", page("Feldzuordnung"), [&walk, &mapping](QWidget* w) {
        // A row of the file's columns, then the program's field, then "<".
        const auto clickRow = [w](int id, int row) {
            auto* list = qobject_cast<QAbstractItemView*>(item(w, id));
            if (!list || row >= list->model()->rowCount()) return false;
            const QModelIndex index = list->model()->index(row, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
            walktest::settle();
            return true;
        };
        const std::vector<std::string> fields = rows(w, a::itAscFelder);
        const char* const wanted[] = {"PersKtoNummer", "PersKtoKurzbez", "PersKtoName1"};
        for (int column = 0; column < 3; ++column) {
            const auto field = std::find(fields.begin(), fields.end(), wanted[column]);
            if (field == fields.end() || !clickRow(a::itAscZuordnung, column) ||
                !clickRow(a::itAscFelder, static_cast<int>(field - fields.begin())) ||
                !walktest::clickItem(walk, w, a::itAscZuordnen))
                return false;
            walktest::settle();  // the click is taken before the next row is chosen
        }
        mapping = rows(w, a::itAscZuordnung);
        return walktest::next(walk, w);
    });
    walktest::addImportEnd(walk, kWizard, mainWindow, &protocol);
    walk.start();
    walk.finish();
    ASSERT_FALSE(walk.failed()) << walk.failure();
    ASSERT_EQ(preview.size(), 2u);
    EXPECT_NE(preview[0].find("Meier GmbH"), std::string::npos) << preview[0];
    ASSERT_EQ(mapping.size(), 3u) << "one row per column of the file";
    EXPECT_NE(mapping[0].find("PersKtoNummer"), std::string::npos) << mapping[0];
    EXPECT_NE(mapping[2].find("PersKtoName1"), std::string::npos) << mapping[2];
    EXPECT_NE(protocol.find("Datensatz 'D000101/Meier' geschrieben"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("Datensatz 'D000102/Schulz' geschrieben"), std::string::npos) << protocol;
}

}  // namespace importwalk
