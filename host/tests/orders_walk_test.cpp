// Order processing as its first user meets it, through the real Qt widgets
// with mouse and key events, on a company made from a shipped chart as the
// wizard makes it (SKR 03 and the Swiss KMU chart): order processing opened
// from the main window's programs, a customer made in the person dialog,
// and a new offer for that customer in the document window. Every message
// box on the way is watched: one the walk does not expect fails it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QMainWindow>
#include <QTest>

#include <string>

#include "AuftragDialog/doc_window.h"
#include "controls/grid_api.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "testing/qt_app.h"
#include "walk_support.h"

namespace orderswalk {

namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;
using walktest::browseList;
using walktest::chooseMenu;
using walktest::item;
using walktest::leaveBy;
using walktest::named;
using walktest::openFromTaskTree;
using walktest::typeInto;
using walktest::Walk;
using walktest::windowWithItem;

struct Chart {
    const char* name;
    LONG country;
    const char* chart;
};

const Chart kCharts[] = {
    {"SKR03", 49, "SKR03 für Personengesellschaften und Einzelunternehmen"},
    {"KMU", 41, "Kontenplan für KMU (Personengesellschaften)"},
};

void PrintTo(const Chart& chart, std::ostream* out) { *out << chart.name; }

constexpr char kCustomer[] = "Kunde Auftrag";

// Fills the address page of the new customer and stores it.
bool fillCustomer(Walk& walk, QWidget* w)
{
    QWidget* name = item(w, k::PersKtoName1);
    QWidget* town = item(w, k::PersKtoOrt);
    if (!name || !town) {
        walk.note("keine Felder für Name und Ort");
        return false;
    }
    typeInto(name, kCustomer);
    leaveBy(name, Qt::Key_Tab);
    typeInto(town, "Bern");
    leaveBy(town, Qt::Key_Tab);
    return walktest::finishButton(walk, w);
}

// The row of the list whose cells hold the text: its first cell, "" when none.
QString rowWith(QWidget* list, const QString& text, int* row = nullptr)
{
    auto* rows = named<QAbstractItemView>(list, "rows");
    const QAbstractItemModel* m = rows ? rows->model() : nullptr;
    for (int r = 0; m && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString().contains(text)) {
                if (row) *row = r;
                return m->index(r, 0).data().toString().trimmed();
            }
    return {};
}

// The text of a header cell of the document window.
std::string header(WORD field)
{
    char text[64] = {};
    DlgTableItemGetValue(auftragdlg::Win().mainDlg, t::itHeader, 0, field, QVT_TEXT, text);
    return text;
}

class OrdersWalk : public ::testing::TestWithParam<Chart> {};

TEST_P(OrdersWalk, FromTheProgramsToAnOfferForACustomer)
{
    const Chart& chart = GetParam();
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make(std::string("auftrag_") + chart.name, "AUFTRAG", chart.country, chart.chart))
        << company.error();
    company.show();
    const auto mainWindow = company.mainWindow();
    // The document window is the main view of order processing.
    const auto documents = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, t::itPositions) ? w : nullptr;
    };
    QString customer;

    Walk walk;
    walk.add("Programme: Auftragsbearbeitung", mainWindow, [&walk, &company](QWidget*) {
        return openFromTaskTree(walk, company.main().taskTree(), "Auftragsbearbeitung");
    });
    walk.add("Stammdaten: Kunden", documents,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Stammdaten", "Kunden..."}); });
    walk.add("Kundenliste: Neu", browseList("Kunden"),
             [&walk](QWidget* w) { return walktest::clickToolButton(walk, w, "Neu"); });
    walk.add("Kunde anlegen", windowWithItem(k::PersKtoName1), [&walk](QWidget* w) { return fillCustomer(walk, w); });
    walk.add("Kundenliste: neues Konto", browseList("Kunden"), [&walk, &customer](QWidget* w) {
        customer = rowWith(w, kCustomer);
        if (customer.isEmpty()) {
            walk.note("die Liste zeigt den neuen Kunden nicht");
            return false;
        }
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.add("Datei: Neu Angebot", documents,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Neu", "Angebot"}); });
    walk.add("Kundenauswahl", browseList("Kunden"), [&walk](QWidget* w) {
        int row = -1;
        auto* rows = named<QAbstractItemView>(w, "rows");
        if (rowWith(w, kCustomer, &row).isEmpty() || !rows) {
            walk.note("die Auswahl zeigt den Kunden nicht");
            return false;
        }
        rows->setFocus();
        rows->setCurrentIndex(rows->model()->index(row, 0));
        QTest::keyClick(rows, Qt::Key_Return);
        return true;
    });
    walk.add("Angebot für den Kunden", documents, [&walk, &customer](QWidget*) {
        const auto& w = auftragdlg::Win();
        if (header(k::ABFDocKundenNr) != customer.toStdString() || header(k::ABFDocErfNr) != "*neu*" ||
            w.docVisType != 0) {
            walk.note("der Kopf zeigt Kunde \"" + header(k::ABFDocKundenNr) + "\", Vorgang \"" +
                      header(k::ABFDocErfNr) + "\", Art " + std::to_string(w.docVisType));
            return false;
        }
        return true;
    });
    walk.start();
    walk.finish();
    EXPECT_FALSE(walk.failed()) << walk.failure();
}

INSTANTIATE_TEST_SUITE_P(Charts, OrdersWalk, ::testing::ValuesIn(kCharts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace orderswalk
