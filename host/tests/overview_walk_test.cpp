// The executive overview as the user meets it, through the real Qt widgets,
// on the sample company the program ships: opened from the task list, the
// open items chosen in its tree and shown as a list instead of the chart
// they come in, the period typed in
// (the open items calculated anew for it), and the list exported into a
// spreadsheet file chosen in the file dialog; and the order backlog broken
// down by customer. Every message box on the way is watched: one the walk
// does not expect fails it.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "ids/ChefMain.h"
#include "testing/qt_app.h"
#include "walk_support.h"

namespace overviewwalk {

namespace m = ids::ChefMain;
namespace fs = std::filesystem;
using walktest::chooseMenu;
using walktest::item;
using walktest::Walk;

// The texts of the first cells of a list view's rows.
QStringList firstCells(QWidget* list)
{
    auto* view = qobject_cast<QTreeView*>(list);
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    QStringList cells;
    for (int r = 0; model && r < model->rowCount(); ++r) cells << model->index(r, 0).data().toString();
    return cells;
}

// A node of the tree, made visible and clicked as the user does.
bool clickNode(Walk& walk, QWidget* window, const QString& text)
{
    auto* tree = qobject_cast<QTreeWidget*>(item(window, m::itBaum));
    const auto found = tree ? tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
    if (found.isEmpty()) {
        walk.note("kein Eintrag \"" + text.toStdString() + "\" im Baum");
        return false;
    }
    for (QTreeWidgetItem* parent = found.front()->parent(); parent; parent = parent->parent())
        tree->expandItem(parent);
    tree->scrollToItem(found.front());
    walktest::settle();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(found.front()).center());
    return true;
}

// A child node of a node, made visible and clicked.
bool clickChild(Walk& walk, QWidget* window, const QString& parent, const QString& text)
{
    auto* tree = qobject_cast<QTreeWidget*>(item(window, m::itBaum));
    const auto parents = tree ? tree->findItems(parent, Qt::MatchExactly | Qt::MatchRecursive)
                              : QList<QTreeWidgetItem*>();
    for (int i = 0; !parents.isEmpty() && i < parents.front()->childCount(); ++i) {
        QTreeWidgetItem* child = parents.front()->child(i);
        if (child->text(0) != text) continue;
        tree->expandItem(parents.front());
        tree->scrollToItem(child);
        walktest::settle();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(child).center());
        return true;
    }
    walk.note("kein Eintrag \"" + text.toStdString() + "\" unter \"" + parent.toStdString() + "\"");
    return false;
}

TEST(OverviewWalk, TheSampleCompanysOpenItemsAreShownForAnotherPeriodAndExported)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make("chef-beispiel", "LEER", 49, "SKR03 für Personengesellschaften und Einzelunternehmen"))
        << company.error();
    // The data folder's first start put the sample company there.
    const fs::path sample = company.folder() / "daten" / "beispiel.ktr";
    ASSERT_TRUE(fs::exists(sample));
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(company.window(), &info) && info->SetMandantDatei(sample.string().c_str()));
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto overview = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, m::itBaum) ? w : nullptr;
    };
    const auto fileDialog = []() -> QWidget* { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
    const std::string sheet = (company.folder() / "offene-posten.xlsx").string();

    Walk walk;
    walk.add("Programme: Chefübersicht", mainWindow, [&walk, &company](QWidget*) {
        return walktest::openFromTaskTree(walk, company.main().taskTree(), "Chefübersicht");
    });
    walk.add("Baum: OPs", overview, [&walk](QWidget* w) { return clickNode(walk, w, "OPs"); });
    // The open items come as a chart; the user wants the list.
    walk.add("Ansicht: Liste", overview, [&walk](QWidget* w) { return chooseMenu(walk, w, {"Ansicht", "Grafik", "Liste"}); });
    // The list the overview shows once the item is calculated.
    const auto withRows = [&overview]() -> QWidget* {
        QWidget* w = overview();
        return w && !firstCells(item(w, m::itErgebnis)).isEmpty() ? w : nullptr;
    };
    walk.add("Liste der OPs, Periode 12/2025", withRows, [&walk](QWidget* w) {
        const QStringList rows = firstCells(item(w, m::itErgebnis));
        if (!rows.contains("Debitoren") && !rows.contains("Kreditoren")) {
            auto* tree = qobject_cast<QTreeWidget*>(item(w, m::itBaum));
            const QString chosen = tree && tree->currentItem() ? tree->currentItem()->text(0) : QString("(nichts)");
            walk.note("gewählt ist " + chosen.toStdString() + ", die Liste zeigt: " + rows.join(" | ").toStdString());
            return false;
        }
        QWidget* period = item(w, m::itPeriode);
        walktest::typeInto(period, "12/2025");
        walktest::leaveBy(period, Qt::Key_Tab);
        return true;
    });
    walk.add("Exportieren: Excel", withRows, [&walk](QWidget* w) {
        auto* period = qobject_cast<QLineEdit*>(item(w, m::itPeriode));
        if (!period || period->text() != "12/2025") {
            walk.note("die Periode ist " + (period ? period->text().toStdString() : std::string("(keine)")));
            return false;
        }
        const QStringList rows = firstCells(item(w, m::itErgebnis));
        if (!rows.contains("Debitoren") && !rows.contains("Kreditoren")) {
            walk.note("die OPs der Periode 12 fehlen");
            return false;
        }
        return chooseMenu(walk, w, {"Export", "Excel..."});
    });
    walk.add("Exportdatei", fileDialog, [&walk, &sheet](QWidget* w) { return walktest::chooseFile(walk, w, sheet); });
    walk.add("Chefübersicht", overview, [](QWidget*) { return true; });
    walk.start();
    walk.finish();
    ASSERT_FALSE(walk.failed()) << walk.failure();
    ASSERT_TRUE(fs::exists(sheet));
    EXPECT_GT(fs::file_size(sheet), 0u);
}

TEST(OverviewWalk, TheSampleCompanysOrderBacklogIsBrokenDownByCustomer)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make("chef-bestand", "LEER", 49, "SKR03 für Personengesellschaften und Einzelunternehmen"))
        << company.error();
    const fs::path sample = company.folder() / "daten" / "beispiel.ktr";
    ASSERT_TRUE(fs::exists(sample));
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(company.window(), &info) && info->SetMandantDatei(sample.string().c_str()));
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto overview = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, m::itBaum) ? w : nullptr;
    };
    // The list of the chosen item once it shows the rows wanted.
    const auto listing = [&overview](QStringList wanted) {
        return [&overview, wanted]() -> QWidget* {
            QWidget* w = overview();
            return w && firstCells(item(w, m::itErgebnis)) == wanted ? w : nullptr;
        };
    };

    Walk walk;
    walk.add("Programme: Chefübersicht", mainWindow, [&walk, &company](QWidget*) {
        return walktest::openFromTaskTree(walk, company.main().taskTree(), "Chefübersicht");
    });
    // The backlog comes as a chart; the user wants the list: one row, the
    // two open orders of the sample summed.
    walk.add("Baum: Auftragsbestand", overview, [&walk](QWidget* w) { return clickNode(walk, w, "Auftragsbestand"); });
    walk.add("Ansicht: Liste", overview, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Ansicht", "Grafik", "Liste"});
    });
    walk.add("Baum: Nach Kunden", listing({"625,60"}),
             [&walk](QWidget* w) { return clickChild(walk, w, "Auftragsbestand", "Nach Kunden"); });
    walk.add("Ansicht: Liste der Kunden", overview, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Ansicht", "Grafik", "Liste"});
    });
    walk.add("Kunden des Auftragsbestands", listing({"D000001", "D000002"}), [](QWidget*) { return true; });
    walk.start();
    walk.finish();
    ASSERT_FALSE(walk.failed()) << walk.failure();
}

}  // namespace overviewwalk
