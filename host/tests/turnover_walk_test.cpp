// The turnover in the executive overview as the user meets it, through the
// real Qt widgets, on the sample company the program ships: the overview
// opened from the task list, the sample's year typed in, the turnover by
// customers shown as a list, a customer chosen below "Neu" from the
// customer list (a turnover item of its own in the tree), and its turnover
// broken down by articles. Every message box on the way is watched: one the
// walk does not expect fails it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <string>

#include "ids/ChefMain.h"
#include "testing/qt_app.h"
#include "walk_support.h"

namespace turnoverwalk {

namespace m = ids::ChefMain;
using walktest::chooseMenu;
using walktest::item;
using walktest::Walk;

// The rows of a list view: the cells of each row joined by " | ".
QStringList rows(QWidget* list)
{
    auto* view = qobject_cast<QTreeView*>(list);
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    QStringList out;
    for (int r = 0; model && r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString().trimmed();
        out << cells.join(" | ");
    }
    return out;
}

// The node reached from the top by the texts of the path, each a child of
// the one before; null when one is missing.
QTreeWidgetItem* nodeAt(QTreeWidget* tree, const QStringList& path)
{
    QTreeWidgetItem* node = nullptr;
    for (const QString& text : path) {
        QTreeWidgetItem* found = nullptr;
        const int count = node ? node->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* c = node ? node->child(i) : tree->topLevelItem(i);
            if (c->text(0) == text) found = c;
        }
        if (!found) return nullptr;
        if (node) tree->expandItem(node);
        walktest::settle();
        node = found;
    }
    return node;
}

// Clicks the node of the path as the user does.
bool clickPath(Walk& walk, QWidget* window, const QStringList& path)
{
    auto* tree = qobject_cast<QTreeWidget*>(item(window, m::itBaum));
    QTreeWidgetItem* node = tree ? nodeAt(tree, path) : nullptr;
    if (!node) {
        walk.note("kein Eintrag \"" + path.join(" > ").toStdString() + "\" im Baum");
        return false;
    }
    tree->scrollToItem(node);
    walktest::settle();
    const QPoint at = tree->visualItemRect(node).center();
    // Choosing "Neu" opens a list with its own loop: the click comes from
    // the event loop, so that the walk goes on in that list.
    QTimer::singleShot(0, tree, [tree, at] {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    });
    return true;
}

TEST(TurnoverWalk, TheSampleCompanysTurnoverOfACustomerChosenInTheTreeByArticles)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(company.makeOnSample("umsatz-beispiel")) << company.error();
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto overview = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, m::itBaum) ? w : nullptr;
    };
    // The overview while its result list shows a row with the text.
    const auto showing = [&overview](const QString& text) {
        return [&overview, text]() -> QWidget* {
            QWidget* w = overview();
            return w && rows(item(w, m::itErgebnis)).filter(text).size() > 0 ? w : nullptr;
        };
    };
    const QStringList customers = {"ABF-Daten", "Umsatz", "Nach Kunden"};

    Walk walk;
    walk.add("Programme: Chefübersicht", mainWindow, [&walk, &company](QWidget*) {
        return walktest::openFromTaskTree(walk, company.main().taskTree(), "Chefübersicht");
    });
    walk.add("Periode 12/2025", overview, [](QWidget* w) {
        QWidget* period = item(w, m::itPeriode);
        walktest::typeInto(period, "12/2025");
        walktest::leaveBy(period, Qt::Key_Tab);
        return true;
    });
    walk.add("Baum: Umsatz nach Kunden", overview, [&walk, &customers](QWidget* w) {
        return clickPath(walk, w, customers);
    });
    // The turnover comes as a chart; the user wants the list.
    walk.add("Ansicht: Liste", overview,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Ansicht", "Grafik", "Liste"}); });
    walk.add("Umsatz der Kunden", showing("D000002"), [&walk, &customers](QWidget* w) {
        const QStringList shown = rows(item(w, m::itErgebnis));
        // The sample's December invoices: 418,00 and 207,60.
        if (shown.filter("418,00").isEmpty() || shown.filter("207,60").isEmpty()) {
            walk.note("die Liste zeigt: " + shown.join(" / ").toStdString());
            return false;
        }
        return clickPath(walk, w, customers + QStringList{"Neu"});
    });
    walk.add("Kunden: D000002", walktest::browseList("Kunde"),
             [&walk](QWidget* w) { return walktest::chooseRow(walk, w, "D000002"); });
    // The chosen customer's node, once the list is closed.
    const auto withCustomer = [&overview, &customers]() -> QWidget* {
        QWidget* w = overview();
        auto* tree = w ? qobject_cast<QTreeWidget*>(item(w, m::itBaum)) : nullptr;
        return tree && nodeAt(tree, customers + QStringList{"D000002"}) ? w : nullptr;
    };
    walk.add("Baum: D000002 nach Artikeln", withCustomer, [&walk, &customers](QWidget* w) {
        return clickPath(walk, w, customers + QStringList{"D000002", "Nach Artikeln"});
    });
    walk.add("Ansicht: Liste der Artikel", overview,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Ansicht", "Grafik", "Liste"}); });
    // 40 fittings at 3,20 and 2 books at 39,80; nothing of D000001.
    const auto articlesShown = [&walk](QWidget* w) {
        const QStringList shown = rows(item(w, m::itErgebnis));
        if (shown.size() != 2 || shown.filter("128,00").isEmpty() || shown.filter("79,60").isEmpty()) {
            walk.note("die Liste zeigt: " + shown.join(" / ").toStdString());
            return false;
        }
        return true;
    };
    walk.add("Artikel des Kunden", showing("PF-22"), [&walk, &customers, articlesShown](QWidget* w) {
        return articlesShown(w) && clickPath(walk, w, customers);
    });
    // The same by the result list's context menu: "Details" on the row.
    walk.add("Rechtsklick auf D000002", showing("D000002"), [&walk](QWidget* w) {
        auto* list = qobject_cast<QTreeView*>(item(w, m::itErgebnis));
        const int row = rows(list).indexOf(QRegularExpression("^D000002 .*"));
        if (row < 0) {
            walk.note("keine Zeile D000002");
            return false;
        }
        QWidget* viewport = list->viewport();
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        // The menu runs its own loop: the right click is made from the event loop.
        QTimer::singleShot(0, viewport, [viewport, at] { walktest::rightClickAt(viewport, at); });
        return true;
    });
    walk.add(
        "Kontextmenü: Details > Nach Artikeln", [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
        [&walk](QWidget* w) {
            auto* menu = static_cast<QMenu*>(w);
            QStringList entries;
            QAction* details = nullptr;
            for (QAction* a : menu->actions()) {
                entries << a->text();
                if (a->text() == "Details") details = a;
            }
            QAction* articles = nullptr;
            for (QAction* a : details && details->menu() ? details->menu()->actions() : QList<QAction*>())
                if (a->text() == "Nach Artikeln") articles = a;
            if (!articles || !articles->isEnabled()) {
                walk.note("das Kontextmenü bietet " + entries.join(" | ").toStdString());
                return false;
            }
            articles->trigger();
            menu->close();
            return true;
        });
    walk.add("Artikel des Kunden über Details", showing("PF-22"), [&walk, articlesShown](QWidget* w) {
        // The row's child is chosen in the tree.
        auto* tree = qobject_cast<QTreeWidget*>(item(w, m::itBaum));
        const QTreeWidgetItem* node = tree ? tree->currentItem() : nullptr;
        if (!node || node->text(0) != "Nach Artikeln" || !node->parent() || node->parent()->text(0) != "D000002") {
            walk.note("im Baum gewählt: " + (node ? node->text(0).toStdString() : std::string("nichts")));
            return false;
        }
        return articlesShown(w);
    });
    walk.start();
    walk.finish();
    ASSERT_FALSE(walk.failed()) << walk.failure();
}

}  // namespace turnoverwalk
