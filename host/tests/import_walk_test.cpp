// The data-import wizard as the user reaches it, through the real Qt
// widgets, on a company made from a shipped chart as the wizard makes it:
// from the Extras menu of the suite's main window and from the navigator's
// Extras menu, each time its welcome page with the question for the source,
// left with "Abbrechen". Every message box on the way is watched: one the
// walk does not expect fails it.
#include <gtest/gtest.h>

#include <QPushButton>

#include <string>

#include "ids/KtApi.h"
#include "testing/qt_app.h"
#include "walk_support.h"

namespace importwalk {

namespace a = ids::KtApi;
using walktest::chooseMenu;
using walktest::item;
using walktest::Walk;

constexpr char kWizard[] = "Datenübernahme-Assistent";

// The welcome page (its title found it): the question for the source and
// the list of sources are there; the user leaves with "Abbrechen".
bool welcomeAndCancel(Walk& walk, QWidget* w)
{
    if (!item(w, a::itImpFrageProdukt) || !item(w, a::itImpQuellen)) {
        walk.note("die Willkommensseite zeigt nicht die Frage nach der Quelle");
        return false;
    }
    auto* cancel = walktest::named<QPushButton>(w, "cancel");
    if (!cancel) {
        walk.note("kein Knopf \"Abbrechen\"");
        return false;
    }
    walktest::clickThenWait(cancel);
    return true;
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

}  // namespace importwalk
