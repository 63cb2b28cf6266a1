// The article quick change and the quick information through the real Qt
// widgets, on a company made from the SKR 03 chart as the wizard makes it:
// from the order-processing window's master-data menu, next to the article
// list, the wizard raises every sales price of the articles by 10 % and
// reports the count; the quick information refuses its turnover page
// until a customer is given.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>

#include <string>

#include "KtAbf/article_record.h"
#include "KtAbf2/tests/document_articles.h"
#include "db/db.h"
#include "ids/AuftragDialog.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "testing/qt_app.h"
#include "walk_support.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ordersquickchangewalk {

namespace t = ids::AuftragDialog;
namespace a = ids::KtAbf;
namespace k = ids::KtrWin;
using walktest::chooseMenu;
using walktest::item;
using walktest::Walk;

// The first sales price of the article as stored.
std::string price(HWND window, const char* number)
{
    // Reads through a record of its own from the article table, so what comes back is the stored
    // price and not a value held by an open window.
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sArtikel", 3));
    SetFieldValue(r.get(), k::ArtNr, number);
    // An article that is not found gives "(fehlt)", which equals no price and so fails the
    // comparison and shows up in the step's note.
    if (!r || !dbFind(r.get(), k::ArtNr)) return "(fehlt)";
    return ktabf::MoneyElement(r.get(), k::ArtVkPreis, 0).ToStr(2, 0);
}

// Ticks the check box, as the user clicks it.
bool tick(Walk& walk, QWidget* window, int id)
{
    // The cast gives null both for a missing item and for one that is no button, so one test
    // covers both.
    auto* box = qobject_cast<QAbstractButton*>(item(window, id));
    if (!box || !box->isEnabled()) {
        walk.note("kein freies Kästchen " + std::to_string(id));
        return false;
    }
    // A click toggles and the state is not read first, so callers use this only for a box that
    // starts out clear.
    walktest::click(box);
    walktest::settle();
    return true;
}

// The master data is stored first, then the steps are queued, and they run once the walk is
// started. They capture locals by reference, so these must outlive finish(). The texts in braces
// after a step are the message boxes it expects.
TEST(OrdersQuickChangeWalk, TheWizardRaisesThePricesAndTheQuickInformationAsksForACustomer)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make("artikel_schnellaenderung", "SCHNELL", 49,
                             "SKR03 für Personengesellschaften und Einzelunternehmen"))
        << company.error();
    // The second argument counts ten-thousandths: 12 and 4900 make 12,49. Ten percent more is
    // 13,739, so this price also tests the rounding to 13,74.
    ktabf2::test::StoreArticle(company.window(), "SCHRAUBE", "Schraube M6", Currency(12, 4900));
    ktabf2::test::StoreArticle(company.window(), "MUTTER", "Mutter M6", Currency(2));
    company.show();
    const auto mainWindow = company.mainWindow();
    // Gives the main window only while it holds the position table, and null before order
    // processing is open.
    const auto documents = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, t::itPositions) ? w : nullptr;
    };
    const QString wizard = "Artikelschnelländerung";

    Walk walk;
    walk.add("Programme: Auftragsbearbeitung", mainWindow, [&walk, &company](QWidget*) {
        return walktest::openFromTaskTree(walk, company.main().taskTree(), "Auftragsbearbeitung");
    });
    walk.add("Stammdaten: Artikel schnell ändern", documents, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Artikel schnell ändern..."});
    });
    walk.add("Artikelauswahl: alle Artikel", walktest::wizardPage(wizard, "Artikelauswahl"),
             [&walk](QWidget* w) { return walktest::next(walk, w); });
    walk.add("Datenfelder: Preisfindung", walktest::wizardPage(wizard, "Datenfelder"),
             [&walk](QWidget* w) { return tick(walk, w, a::itASPreisfindung); });
    walk.add("Datenfelder: weiter", walktest::wizardPage(wizard, "Datenfelder"),
             [&walk](QWidget* w) { return walktest::next(walk, w); });
    walk.add("Preise um 10 % erhöhen", walktest::wizardPage(wizard, "Preisfindung (Preise, Rabatte)"),
             [&walk](QWidget* w) {
                 // The tick comes first because the amount must accept input right after it.
                 if (!tick(walk, w, a::itASPreise)) return false;
                 QWidget* amount = item(w, a::itASPreisBetrag);
                 if (!amount || !amount->isEnabled()) {
                     walk.note("der Betrag der Preise nimmt keine Eingabe an");
                     return false;
                 }
                 walktest::typeInto(amount, "10");
                 // Leaving the field by Tab ends the entry, as a user would, before the next step
                 // presses on.
                 walktest::leaveBy(amount, Qt::Key_Tab);
                 return true;
             });
    walk.add("Preisfindung: weiter", walktest::wizardPage(wizard, "Preisfindung (Preise, Rabatte)"),
             [&walk](QWidget* w) { return walktest::next(walk, w); });
    walk.add("Arbeitszeiten: weiter", walktest::wizardPage(wizard, "Arbeitszeiten"),
             [&walk](QWidget* w) { return walktest::next(walk, w); });
    walk.add("Abschluß: ausführen", walktest::wizardPage(wizard, "Abschluß"), [&walk](QWidget* w) {
        QWidget* text = item(w, a::itASZusammenfassung);
        // Read as a Qt property, so the widget's class does not matter; without such a property
        // the text is empty and the check below fails with a note.
        const std::string summary = text ? text->property("plainText").toString().toStdString() : "";
        // Checked before finishing, so a wrong amount or scope stops the walk while the prices are
        // still unchanged.
        if (summary.find("(alle VK-Preise):\t+10%.") == std::string::npos) {
            walk.note("die Zusammenfassung lautet\n" + summary);
            return false;
        }
        return walktest::finishButton(walk, w);
    }, {"Änderungen wirklich durchführen?", "Datensätze geändert."});
    walk.add("Preise erhöht", documents, [&walk, &company](QWidget*) {
        const std::string screw = price(company.window(), "SCHRAUBE"), nut = price(company.window(), "MUTTER");
        // 12,49 gives 13,74 and 2,00 gives 2,20; two articles show that the change reached more
        // than one record.
        if (screw != "13,74" || nut != "2,20") {
            walk.note("die Preise sind " + screw + " und " + nut);
            return false;
        }
        return true;
    });
    walk.add("Stammdaten: Schnellauskunft", documents, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Schnellauskunft..."});
    });
    walk.add("Umsatz ohne Kunden", walktest::windowWithItem(a::itAKPerson, "Schnellauskunft"), [&walk](QWidget* w) {
        auto* tabs = w->findChild<QTabBar*>();
        if (!tabs || tabs->count() != 6) {
            walk.note("die Schnellauskunft zeigt keine sechs Seiten");
            return false;
        }
        // Index 1 is the second tab; no customer has been entered, so the message expected below
        // must come.
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        return true;
    }, {"Bitte geben Sie einen Kunden an!"});
    walk.add("zurück auf den Daten: schließen", walktest::windowWithItem(a::itAKPerson, "Schnellauskunft"),
             [&walk](QWidget* w) {
                 auto* tabs = w->findChild<QTabBar*>();
                 // The refused change must leave the first page, index 0, current.
                 if (!tabs || tabs->currentIndex() != 0) {
                     walk.note("die Schnellauskunft steht nicht auf der ersten Seite");
                     return false;
                 }
                 // Closing is put off to the event loop, so the window does not close while this
                 // step is still using it.
                 QTimer::singleShot(0, w, [w] { w->close(); });
                 return true;
             });
    // Does nothing itself; reaching it shows that the main window still has its position table
    // after the close.
    walk.add("wieder im Auftragsfenster", documents, [](QWidget*) { return true; });
    walk.start();
    walk.finish();
    EXPECT_FALSE(walk.failed()) << walk.failure();
}

}  // namespace ordersquickchangewalk
