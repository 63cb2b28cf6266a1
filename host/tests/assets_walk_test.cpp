// The fixed assets as the first user of a company meets them, through the
// real Qt widgets with mouse and key events, on a company made from a
// shipped chart as the wizard makes it: the ledger opened from the task
// list, a laptop bought in March recorded through the new-asset wizard
// (the short name typed over the one the wizard proposes, the purchase
// posted against the bank), its depreciation of the year posted by the
// closing work's "Abschreibung buchen", the postings read back from the
// ledger, and the fixed-asset schedule printed with the figures worked out
// by hand. Every message box on the way is watched: one the walk does not
// expect fails it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "KtFibu/postings/balances.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "forms/output.h"
#include "host/frame.h"
#include "host/startup.h"
#include "ids/BuchhaltDialog.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtFibu3.h"
#include "ids/KtrWin.h"
#include "qtui/host_window.h"
#include "qtui/print_options_dialog.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/settingsfile.h"
#include "walk_support.h"
#include "wux/wux.h"

namespace assetswalk {

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;
namespace c = ids::KtFibu3;
using walktest::browseList;
using walktest::chooseEntry;
using walktest::chooseMenu;
using walktest::clickItem;
using walktest::clickToolButton;
using walktest::fillFields;
using walktest::finishButton;
using walktest::item;
using walktest::leaveBy;
using walktest::named;
using walktest::next;
using walktest::openFromTaskTree;
using walktest::QtViews;
using walktest::settle;
using walktest::typeInto;
using walktest::Walk;
using walktest::windowWithItem;
using walktest::wizardPage;

// A shipped chart and what the walk's asset books on it: the laptop's
// group (office equipment, of the groups every company starts with), the
// accounts of that group, the bank the purchase is paid from, and the
// figures worked out by hand for a purchase on 15 March, three years,
// linear: ten months of the year's third, which the plan rounds to whole
// currency units (1500 / 3 / 12 * 10 = 416.67 gives 417).
struct Chart {
    const char* name;  // the case's name
    LONG country;
    const char* chart;
    const char* group;
    const char* assetAccount;
    const char* expenseAccount;
    const char* bank;  // as the user types it
    const char* cost;
    const char* costShown;         // as the lists print it
    const char* yearDepreciation;  // cost / 3 / 12 * 10, to whole units
    const char* bookValue;         // cost less the year's depreciation
};

std::ostream& operator<<(std::ostream& out, const Chart& chart) { return out << chart.name; }

class AssetsWalk : public ::testing::TestWithParam<Chart> {};

const QString kWizard = QStringLiteral("Anlageerfassungsassistent");
const QString kClosing = QStringLiteral("Abschlußarbeiten");

// The texts of every row of a list view, the columns joined by blanks.
QStringList rowsOf(QWidget* list)
{
    QStringList rows;
    auto* view = qobject_cast<QAbstractItemView*>(list);
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    for (int r = 0; model && r < model->rowCount(); ++r) {
        QStringList cells;
        for (int col = 0; col < model->columnCount(); ++col) cells << model->index(r, col).data().toString().trimmed();
        rows << cells.join(' ').simplified();
    }
    return rows;
}

// Keys typed into the widget with the focus; a letter beyond ASCII ("ü")
// comes as the key event a German keyboard gives.
void typeKeys(const QString& text)
{
    for (const QChar ch : text) {
        QWidget* w = QApplication::focusWidget();
        if (ch.unicode() < 128) {
            QTest::keyClick(w, ch.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }
    settle();
}

// The account's balance at the end of period 12 of the year, from the ledger.
std::string balance(HWND window, const char* account, LONG year)
{
    Currency saldo;
    if (!GetSaldo(window, nullptr, account, MakePeriode(12, static_cast<unsigned>(year)), &saldo))
        return "(kein Saldo)";
    return saldo.ToStr(2, 1);
}

// The page "Allgemeine Angaben" as the user fills it: the description and
// the location, each left by Tab; the wizard proposes a short name from
// them when the location is left, and the user types the short name of
// the laptop over it; then the bank as contra account.
bool generalPage(Walk& walk, QWidget* w, const Chart& chart)
{
    QWidget* description = item(w, k::AnlBez1);
    if (!description) {
        walk.note("kein Feld Bezeichnung");
        return false;
    }
    typeInto(description, "Laptop ThinkPad T14");
    leaveBy(description, Qt::Key_Tab);
    leaveBy(QApplication::focusWidget(), Qt::Key_Tab);  // the second line stays empty
    if (QApplication::focusWidget() != item(w, k::AnlOrt)) {
        walk.note("Tab führt nicht zum Standort");
        return false;
    }
    typeKeys(QStringLiteral("Büro"));
    leaveBy(QApplication::focusWidget(), Qt::Key_Tab);
    auto* shortName = qobject_cast<QLineEdit*>(item(w, k::AnlKurzBez));
    if (!shortName || QApplication::focusWidget() != shortName) {
        walk.note("Tab führt nicht zur Kurzbezeichnung");
        return false;
    }
    if (shortName->text() != QStringLiteral("Laptop ThinkPad T14 - Büro")) {
        walk.note("vorgeschlagen ist \"" + shortName->text().toStdString() + "\"");
        return false;
    }
    typeKeys(QStringLiteral("Laptop"));
    if (shortName->text() != QStringLiteral("Laptop")) {
        walk.note("die Kurzbezeichnung lautet \"" + shortName->text().toStdString() + "\"");
        return false;
    }
    leaveBy(shortName, Qt::Key_Tab);
    return fillFields(walk, w, {{k::AnlLief, chart.bank}}) && next(walk, w);
}

// The ledger opened from the task list and the asset recorded through the
// new-asset wizard.
void addAssetEntry(Walk& walk, const std::function<QWidget*()>& mainWindow, qvx::QtHostWindow& main, const Chart& chart,
                   LONG year)
{
    walk.add("Aufgabenliste: Finanzbuchhaltung öffnen", mainWindow,
             [&walk, &main](QWidget*) { return openFromTaskTree(walk, main.taskTree(), "Finanzbuchhaltung"); });
    walk.add(
        "Buchungsmaske",
        [mainWindow]() -> QWidget* {
            QWidget* w = mainWindow();
            return item(w, ids::BuchhaltDialog::itHauptZeile) ? w : nullptr;
        },
        [](QWidget*) { return true; });
    walk.add("Stammdaten: Anlagenstamm", mainWindow, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Anlagen", "Anlagenstamm..."});
    });
    walk.add("Anlagen: Neu", browseList("Anlagen"), [&walk](QWidget* w) { return clickToolButton(walk, w, "Neu"); });
    walk.add("Assistent: neu erworben", wizardPage(kWizard, "Erfassung von Anlagegütern"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Assistent: Bezeichnung, Kurzbezeichnung, Gegenkonto", wizardPage(kWizard, "Allgemeine Angaben"),
             [&walk, &chart](QWidget* w) { return generalPage(walk, w, chart); });
    walk.add("Assistent: beweglich", wizardPage(kWizard, "Auswahl der Anlageart"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Assistent: kein GwG", wizardPage(kWizard, "Geringwertiges Wirtschaftsgut"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Assistent: Anschaffung, Kosten, Nutzungsdauer, Gruppe", wizardPage(kWizard, "Angaben zum Anlagegut"),
             [&walk, &chart, year](QWidget* w) {
                 return fillFields(walk, w,
                                   {{k::AnlDate, QStringLiteral("15.03.%1").arg(year)},
                                    {k::AnlKosten, chart.cost},
                                    {k::AnlDauer, "3"},
                                    {k::AnlGruppe, chart.group}}) &&
                        next(walk, w);
             });
    walk.add("Assistent: linear", wizardPage(kWizard, "Auswahl der Abschreibungsart"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Assistent: Beleg des Einkaufs", wizardPage(kWizard, "Angaben für Buchung"), [&walk](QWidget* w) {
        return fillFields(walk, w, {{k::AnlBelegNrEink, "ER-17"}}) && next(walk, w);
    });
    walk.add("Assistent: die Abschreibung des Jahres", wizardPage(kWizard, "Ermittelte Abschreibung"),
             [&walk, &chart, year](QWidget* w) {
                 const QString yearRow = QStringLiteral("13/%1 Linear %2").arg(year).arg(chart.yearDepreciation);
                 const QStringList rows = rowsOf(item(w, m::itWizErgebnis));
                 bool shown = false;
                 for (const QString& row : rows) shown = shown || row.contains(yearRow);
                 // Every year of the plan, to the one in which it ends in
                 // February three years on.
                 for (LONG y = year; y <= year + 3; ++y)
                     shown = shown && !rows.filter(QStringLiteral("13/%1 Linear").arg(y)).isEmpty();
                 if (!shown) {
                     walk.note("das Ergebnis zeigt " + rows.join(" | ").toStdString());
                     return false;
                 }
                 return finishButton(walk, w);
             });
    walk.add("Anlagen: die neue Anlage", browseList("Anlagen"), [&walk](QWidget* w) {
        const QStringList rows = rowsOf(named<QWidget>(w, "rows"));
        if (rows.filter("Laptop").size() != 1) {
            walk.note("die Liste zeigt " + rows.join(" | ").toStdString());
            return false;
        }
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
}

// "Abschreibung buchen" of the closing work: the year's depreciation
// posted month by month from the first open period, then read back from
// the ledger.
void addDepreciationRun(Walk& walk, const std::function<QWidget*()>& mainWindow, HWND window, const Chart& chart,
                        LONG year)
{
    walk.add("Extras: Abschlußarbeiten", mainWindow, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Extras", "Abschlußarbeiten"});
    });
    walk.add("Abschlußarbeiten: Abschreibung buchen", wizardPage(kClosing, "Einführung und Auswahl"),
             [&walk](QWidget* w) {
                 auto* radio = qobject_cast<QAbstractButton*>(item(w, c::itWizAfA));
                 if (!radio || !radio->isEnabled()) {
                     walk.note("\"Abschreibung buchen\" ist nicht frei");
                     return false;
                 }
                 walktest::click(radio);
                 settle();
                 return next(walk, w);
             });
    walk.add("Abschlußarbeiten: AfA buchen", wizardPage(kClosing, "AfA buchen"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Abschlußarbeiten: Zusammenfassung", wizardPage(kClosing, "Zusammenfassung"),
             [&walk](QWidget* w) { return finishButton(walk, w); }, {"wurde erfolgreich durchgeführt"});
    walk.add("Abschlußarbeiten: Abbrechen", wizardPage(kClosing, "Einführung und Auswahl"), [&walk](QWidget* w) {
        auto* cancel = named<QAbstractButton>(w, "cancel");
        if (!cancel) {
            walk.note("kein \"Abbrechen\"");
            return false;
        }
        walktest::clickThenWait(cancel);
        return true;
    });
    walk.add("Hauptbuch: Einkauf und Abschreibung", mainWindow, [&walk, window, &chart, year](QWidget*) {
        const std::string expense = balance(window, chart.expenseAccount, year);
        const std::string asset = balance(window, chart.assetAccount, year);
        if (expense != chart.yearDepreciation || asset != chart.bookValue) {
            walk.note("AfA-Konto " + expense + ", Anlagenkonto " + asset);
            return false;
        }
        return true;
    });
}

// The fixed-asset schedule of the year, asset by asset, printed.
void addSchedule(Walk& walk, const std::function<QWidget*()>& mainWindow, const Chart& chart, LONG year)
{
    walk.add("Report: Anlagelisten", mainWindow, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Report", "Anlagen", "Anlagelisten..."});
    });
    walk.add(
        "Anlagespiegel drucken", [] { return walktest::modal("Anlagelisten"); },
        [&walk, year](QWidget* w) {
            auto* detail = qobject_cast<QAbstractButton*>(item(w, m::tDlgAuswEinzel));
            if (!detail || !chooseEntry(walk, item(w, m::tDlgAuswListArt), "Anlagespiegel") ||
                !fillFields(walk, w, {{m::tDlgAuswPeriode, QStringLiteral("12/%1").arg(year)}}))
                return false;
            if (!detail->isChecked()) walktest::click(detail);
            settle();
            return clickItem(walk, w, 1);
        });
    walk.add("Anlagespiegel: die Zahlen", mainWindow, [&walk, &chart](QWidget*) {
        std::string text;
        for (const std::string& page : ledger::test::RecordedPageTexts()) text += page;
        // Bought in the year: no cost at its start, the acquisition an
        // addition; the year's depreciation, accumulated the same; no book
        // value at the start, the book value at the end.
        const std::size_t line = text.find("Laptop");
        const std::string figures = line == std::string::npos ? std::string() : text.substr(line, 400);
        // The cost stands once, as the addition.
        const std::size_t first = figures.find(chart.costShown);
        const bool once = first != std::string::npos &&
                          figures.find(chart.costShown, first + 1) > figures.find(chart.yearDepreciation);
        if (!once || !ledger::test::HoldsInOrder(figures, {"Laptop", "0,00", chart.costShown, chart.yearDepreciation,
                                                           chart.yearDepreciation, chart.bookValue})) {
            walk.note("der Anlagespiegel zeigt \"" + figures + "\"");
            return false;
        }
        return true;
    });
}

TEST_P(AssetsWalk, ALaptopBoughtInMarchIsDepreciatedAndListed)
{
    const Chart& chart = GetParam();
    const fs::path folder = qvx::testing::TestDir(std::string("anlagen-") + chart.name);
    qvx::SetSettingsPath((folder / "settings.ini").string());
    qvx::HostFrame frame;
    frame.app_folder = KONTORA_PROGRAM_DIR;
    const qvx::DataFolderResult data = qvx::OpenDataFolder(frame, (folder / "daten").string());
    ASSERT_TRUE(data.ok) << data.error;
    const HWND window = frame.window();
    ASSERT_TRUE(KtStart(window, TRUE, FALSE));
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(window, &info) && info->SetTlnNr(1));
    tagKDATE today{};
    GetCurDate(&today);
    const LONG year = today.year;
    const std::string file = (folder / "daten" / "ANLAGEN.ktr").string();
    ASSERT_TRUE(
        ktutils::CreateCompanyFromChart(window, {file, "ANLAGEN", "Anlagen GmbH", chart.country, chart.chart, year}));
    ASSERT_TRUE(info->SetMandantDatei(file.c_str()));

    QtViews views;
    // Prints go to the recording output after an agreed print dialog.
    qvx::forms::SetFormOutput(nullptr);
    qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return true; });
    frame.openMain();
    auto main = std::make_unique<qvx::QtHostWindow>(frame);
    main->resize(1100, 760);
    main->show();
    main->refresh();
    const std::function<QWidget*()> mainWindow = [&main]() -> QWidget* {
        return main && main->isVisible() && !QApplication::activeModalWidget() ? main.get() : nullptr;
    };

    Walk walk;
    addAssetEntry(walk, mainWindow, *main, chart, year);
    addDepreciationRun(walk, mainWindow, window, chart, year);
    addSchedule(walk, mainWindow, chart, year);
    walk.start();
    walk.finish();
    EXPECT_FALSE(walk.failed()) << walk.failure();
    main.reset();
    qvx::SetPrintOptionsDriver(nullptr);
    frame.closeAll();
    KtStop(window, FALSE);
    dbExit(window);
    qvx::SetSettingsPath("");
}

INSTANTIATE_TEST_SUITE_P(
    Charts, AssetsWalk,
    ::testing::Values(Chart{"SKR03", 49, "SKR03 für Personengesellschaften und Einzelunternehmen", "3", "S041000",
                            "S483000", "S1200", "1500", "1.500,00", "417,00", "1.083,00"},
                      Chart{"KMU", 41, "Kontenplan für KMU (Personengesellschaften)", "4", "S152000", "S680000",
                            "S1020", "1800", "1.800,00", "500,00", "1.300,00"}),
    [](const ::testing::TestParamInfo<Chart>& info) { return std::string(info.param.name); });

}  // namespace assetswalk
