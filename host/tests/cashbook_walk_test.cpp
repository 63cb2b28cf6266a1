// The cash book as its first user meets it, through the real Qt widgets
// with mouse and key events, on a company made from a shipped chart as the
// wizard makes it (SKR 03 and the Swiss KMU chart): the cash book opened
// from the task list, a cash register made in its dialog and its January
// book chosen, whatever month it is; a cash sale with output tax typed in
// at once with the company's own voucher type, a voucher type for office
// supplies made in its dialog (the account typed as the chart writes it,
// a mistyped one refused as typed), the office supplies with input tax and
// cash paid into the bank typed below, all posted to the ledger, and the
// cash report printed into a PDF file. Every message box on the way is
// watched: one the walk does not expect fails it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <string>
#include <vector>

#include "KasseLib/registers.h"
#include "KtFibu/postings/balances.h"
#include "ids/KasseDialog.h"
#include "ids/KasseLib.h"
#include "ids/KasseReport.h"
#include "testing/pdf_text.h"
#include "testing/qt_app.h"
#include "walk_support.h"
#include "win/window.h"

namespace cashbookwalk {

namespace d = ids::KasseDialog;
namespace l = ids::KasseLib;
namespace r = ids::KasseReport;
using walktest::chooseMenu;
using walktest::clickItem;
using walktest::fillFields;
using walktest::item;
using walktest::leaveBy;
using walktest::openFromTaskTree;
using walktest::settle;
using walktest::Walk;
using walktest::windowWithItem;

// A shipped chart and what the walk books on it.
struct Chart {
    const char* name;  // the case's name
    LONG country;
    const char* chart;
    const char* officeAccount;  // office supplies, as the chart writes it
    const char* officeStored;   // and as it is stored
    const char* officeTaxKey;   // its input-tax key
    const char* typo;           // a number the chart does not have
    // The ledger after posting: account and balance of revenue, output
    // tax, office supplies, input tax and money transit.
    std::vector<std::pair<const char*, const char*>> balances;
};

const Chart kCharts[] = {
    {"SKR03",
     49,
     "SKR03 für Personengesellschaften und Einzelunternehmen",
     "4930",
     "S493000",
     "9",
     "4939",
     {{"S840000", "-100,00"}, {"S177600", "-19,00"}, {"S493000", "20,00"}, {"S157600", "3,80"}, {"S136000", "50,00"}}},
    {"KMU",
     41,
     "Kontenplan für KMU (Personengesellschaften)",
     "6500",
     "S650000",
     "19",
     "6509",
     {{"S320000", "-110,08"}, {"S220000", "-8,92"}, {"S650000", "22,02"}, {"S117100", "1,78"}, {"S109000", "50,00"}}},
};

void PrintTo(const Chart& chart, std::ostream* out) { *out << chart.name; }

constexpr char kCashAccount[] = "S100000";  // "1000" in both charts
constexpr LONG kOfficeType = 7;             // after the company's six voucher types

TableGrid* gridOf(QWidget* window)
{
    QWidget* table = item(window, d::itZeilen);
    return table ? qvx::TableFromWindow(qvx::WidgetWindow(table)) : nullptr;
}

std::string cell(QWidget* window, int row, int field, int grid = d::itZeilen)
{
    return walktest::cellText(window, grid, row, field);
}

// Where the cursor stands in the cash book: "row/field".
std::string cursor(QWidget* window)
{
    TableGrid* g = gridOf(window);
    LONG row = -1;
    int field = 0;
    if (!g || !g->getFocus(&row, &field)) return "außerhalb der Tabelle";
    return std::to_string(row) + "/" + std::to_string(field);
}

// The user clicks into a cell of the cash book.
bool clickCell(Walk& walk, QWidget* window, int row, int field)
{
    TableGrid* g = gridOf(window);
    QWidget* table = item(window, d::itZeilen);
    GridRect at{};
    if (!g || !g->cellRect(row, g->fieldIndex(field), at)) {
        walk.note("keine Zelle " + std::to_string(field) + " in Zeile " + std::to_string(row + 1));
        return false;
    }
    walktest::activate(table);
    QTest::mouseClick(table, Qt::LeftButton, Qt::NoModifier,
                      QPoint((at.left + at.right) / 2, (at.top + at.bottom) / 2));
    settle();
    return true;
}

// Types into the cell the cursor stands in, which must be the row's field
// (nothing typed: the value stays), and goes on with Tab.
bool typeHere(Walk& walk, QWidget* window, int row, int field, const QString& text)
{
    const std::string expected = std::to_string(row) + "/" + std::to_string(field);
    QWidget* editor = QApplication::focusWidget();
    if (cursor(window) != expected || !editor) {
        walk.note("der Cursor steht in " + cursor(window) + (editor ? "" : " ohne Eingabefeld") + ", nicht in " +
                  expected);
        return false;
    }
    if (!text.isEmpty()) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->selectAll();
        QTest::keyClicks(editor, text);
    }
    leaveBy(editor, Qt::Key_Tab);
    return true;
}

// One line from its date on: the date (kept when empty), the voucher type,
// the posting text the type gives, the amount in the cell of its side; then
// Tab until the next row is there.
bool typeLine(Walk& walk, QWidget* window, int row, const QString& date, const QString& type, int amountField,
              const QString& amount)
{
    if (!typeHere(walk, window, row, d::tDlgBelegDate, date) || !typeHere(walk, window, row, d::tDlgBelegArt, type) ||
        !typeHere(walk, window, row, d::tDlgBuchText, {}) || !typeHere(walk, window, row, amountField, amount))
        return false;
    for (int i = 0; i < 4 && cursor(window).rfind(std::to_string(row + 1) + "/", 0) != 0; ++i)
        if (QWidget* focus = QApplication::focusWidget()) leaveBy(focus, Qt::Key_Tab);
    if (cursor(window) != std::to_string(row + 1) + "/" + std::to_string(d::tDlgBelegDate)) {
        walk.note("nach der Zeile " + std::to_string(row + 1) + " steht der Cursor in " + cursor(window));
        return false;
    }
    return true;
}

// The rows of a list.
QStringList rowsOf(QWidget* w, int id)
{
    auto* list = qobject_cast<QAbstractItemView*>(item(w, id));
    QStringList rows;
    for (int row = 0; list && list->model() && row < list->model()->rowCount(); ++row)
        rows << list->model()->index(row, 0).data().toString();
    return rows;
}

QString fieldText(QWidget* w, int id)
{
    if (auto* edit = qobject_cast<QLineEdit*>(item(w, id))) return edit->text();
    if (auto* box = qobject_cast<QComboBox*>(item(w, id))) return box->currentText();
    if (QWidget* other = item(w, id)) return QString::fromStdString(GetWindowText(qvx::WidgetWindow(other))).trimmed();
    return QStringLiteral("(kein Feld)");
}

// The entries a choice offers, joined by ";".
QString entries(QWidget* w, int id)
{
    auto* box = qobject_cast<QComboBox*>(item(w, id));
    QStringList all;
    for (int i = 0; box && i < box->count(); ++i) all << box->itemText(i);
    return all.join(';');
}

class CashBookWalk : public ::testing::TestWithParam<Chart> {};

TEST_P(CashBookWalk, FromTheRegisterToThePrintedCashReport)
{
    const Chart& chart = GetParam();
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make(std::string("kassenbuch_") + chart.name, "KASSE", chart.country, chart.chart))
        << company.error();
    const HWND window = company.window();
    const QString year = QString::number(company.year());
    const std::string pdf = (company.folder() / "kassenbericht.pdf").string();
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto cashBook = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return item(w, d::itZeilen) ? w : nullptr;
    };

    Walk walk;
    walk.add("Aufgabenliste: Kassenbuch öffnen", mainWindow,
             [&walk, &company](QWidget*) { return openFromTaskTree(walk, company.main().taskTree(), "Kassenbuch"); });
    walk.add("Kassenauswahl: Neu", windowWithItem(l::itPeriodenListe), [&walk](QWidget* w) {
        if (rowsOf(w, l::itRegisterListe) != QStringList{}) {
            walk.note("die neue Firma hat schon Kassen: " + rowsOf(w, l::itRegisterListe).join(" | ").toStdString());
            return false;
        }
        return clickItem(walk, w, l::itKasseNeu);
    });
    walk.add("Neue Kasse", windowWithItem(l::itKasseEroeffBestand), [&walk, &year](QWidget* w) {
        if (!fillFields(
                walk, w,
                {{l::itKasseBez, "Hauptkasse"}, {l::itKasseKonto, "1000"}, {l::itKasseEroeffDatum, "01.01." + year}}))
            return false;
        if (fieldText(w, l::itKasseKonto) != kCashAccount) {
            walk.note("das Kassenkonto steht als \"" + fieldText(w, l::itKasseKonto).toStdString() + "\"");
            return false;
        }
        return clickItem(walk, w, IDOK);
    });
    walk.add("Kassenauswahl: Januar übernehmen", windowWithItem(l::itPeriodenListe), [&walk](QWidget* w) {
        const QStringList registers = rowsOf(w, l::itRegisterListe), periods = rowsOf(w, l::itPeriodenListe);
        if (registers.size() != 1 || !registers.front().startsWith("Hauptkasse")) {
            walk.note("die Kassenliste zeigt " + registers.join(" | ").toStdString());
            return false;
        }
        int january = -1;
        for (int i = 0; i < periods.size() && january < 0; ++i)
            if (periods[i].contains("Januar")) january = i;
        auto* list = qobject_cast<QAbstractItemView*>(item(w, l::itPeriodenListe));
        if (january < 0 || !list) {
            walk.note("keine Periode Januar unter " + periods.join(" | ").toStdString());
            return false;
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(january, 0)).center());
        settle();
        return clickItem(walk, w, IDOK);
    });
    // The book of January, whatever month it is: a new line takes a date of
    // January, and Tab goes from the voucher number to the date.
    walk.add("Kassenbuch: Bareinnahme", cashBook, [&walk, &year](QWidget* w) {
        walktest::activate(w);
        // Alt and a letter reach every item of "Datei": "Buchungsübergabe"
        // and "Beenden" must not share their access key.
        auto* window = qobject_cast<QMainWindow*>(w);
        QStringList keys;
        if (window && !window->menuBar()->actions().isEmpty())
            for (const QAction* a : window->menuBar()->actions().front()->menu()->actions())
                if (const qsizetype amp = a->text().indexOf('&'); amp >= 0) {
                    const QString key = a->text().mid(amp + 1, 1).toLower();
                    if (keys.contains(key)) {
                        walk.note("zwei Einträge im Menü Datei mit der Taste " + key.toStdString());
                        return false;
                    }
                    keys << key;
                }
        const std::string number = cell(w, 0, d::tDlgBelegNr), date = cell(w, 0, d::tDlgBelegDate);
        if (number != "1" || date != "01.01." + year.toStdString()) {
            walk.note("die erste Zeile beginnt mit \"" + number + "\" vom \"" + date + "\"");
            return false;
        }
        return typeHere(walk, w, 0, d::tDlgBelegNr, "K-1") &&
               typeLine(walk, w, 0, "05.01." + year, "1", d::tDlgEinnahme, "119,00");
    });
    walk.add("Stammdaten: Belegarten", cashBook, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Belegarten..."});
    });
    walk.add("Belegarten: Neu", walktest::browseList("Belegart"), [&walk](QWidget* w) {
        auto* rows = walktest::named<QAbstractItemView>(w, "rows");
        if (!rows || !rows->model() || rows->model()->rowCount() != kOfficeType - 1) {
            walk.note("die Liste zeigt nicht die sechs Belegarten der neuen Firma");
            return false;
        }
        return walktest::clickToolButton(walk, w, "Neu");
    });
    walk.add("Belegart Bürobedarf", windowWithItem(l::BelArtKonto),
             [&walk, &chart](QWidget* w) {
                 if (entries(w, l::BelArtIsEinnahme) != "Ausgabe;Einnahme" ||
                     entries(w, l::BelArtStArt) != "VSt;USt;Keine") {
                     walk.note("die Auswahlen bieten \"" + entries(w, l::BelArtIsEinnahme).toStdString() + "\" und \"" +
                               entries(w, l::BelArtStArt).toStdString() + "\"");
                     return false;
                 }
                 // A slip of the finger first: the account number the chart lacks is
                 // refused as typed.
                 if (!fillFields(walk, w,
                                 {{l::BelArtBez, "Bürobedarf"},
                                  {l::BelArtBuchText, "Bürobedarf"},
                                  {l::BelArtKonto, chart.typo},
                                  {l::BelArtKonto, chart.officeAccount}}))
                     return false;
                 // The account as stored, the side and tax it fixes.
                 const QString shown = fieldText(w, l::BelArtKonto) + " " + fieldText(w, l::BelArtIsEinnahme) + " " +
                                       fieldText(w, l::BelArtStArt) + " " + fieldText(w, l::BelArtStSchl);
                 const QString expected = QString(chart.officeStored) + " Ausgabe VSt " + chart.officeTaxKey;
                 if (shown != expected) {
                     walk.note("die Belegart zeigt \"" + shown.toStdString() + "\"");
                     return false;
                 }
                 return walktest::finishButton(walk, w);
             },
             {std::string("Das Gegenkonto ") + chart.typo + " ist nicht vorhanden."});
    walk.add("Belegarten schließen", walktest::browseList("Belegart"), [&walk](QWidget* w) {
        auto* rows = walktest::named<QAbstractItemView>(w, "rows");
        if (!rows || !rows->model() || rows->model()->rowCount() != kOfficeType) {
            walk.note("die neue Belegart fehlt in der Liste");
            return false;
        }
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.add("Kassenbuch: Bürobedarf", cashBook, [&walk, &year](QWidget* w) {
        if (cell(w, 0, d::tDlgBuchText) != "Bareinnahme" ||
            cell(w, 1, d::tDlgBelegDate) != "05.01." + year.toStdString()) {
            walk.note("die erste Zeile heißt \"" + cell(w, 0, d::tDlgBuchText) + "\", die zweite ist vom \"" +
                      cell(w, 1, d::tDlgBelegDate) + "\"");
            return false;
        }
        // Back from the voucher types, the cashier clicks into the new row.
        return clickCell(walk, w, 1, d::tDlgBelegDate) &&
               typeLine(walk, w, 1, {}, QString::number(kOfficeType), d::tDlgAusgabe, "23,80");
    });
    walk.add("Kassenbuch: Bankeinzahlung", cashBook,
             [&walk](QWidget* w) { return typeLine(walk, w, 2, {}, "3", d::tDlgAusgabe, "50,00"); });
    walk.add("Kassenbuch: Buchungsübergabe", cashBook,
             [&walk](QWidget* w) {
                 const std::string sums = cell(w, 0, d::tDlgFussSumme, d::itSummen) + " " +
                                          cell(w, 1, d::tDlgFussSumme, d::itSummen) + " " +
                                          cell(w, 2, d::tDlgFussSumme, d::itSummen);
                 if (sums != "119,00 73,80 45,20") {
                     walk.note("die Summen zeigen \"" + sums + "\"");
                     return false;
                 }
                 return chooseMenu(walk, w, {"Datei", "Buchungsübergabe"});
             },
             {"Wollen Sie Ihre Kassenzeilen jetzt buchen?"});
    walk.add("Buchungsübergabe: Ergebnis", windowWithItem(l::itInfoGebucht), [&walk](QWidget* w) {
        if (fieldText(w, l::itInfoGebucht) != "3") {
            walk.note("gebucht: \"" + fieldText(w, l::itInfoGebucht).toStdString() + "\"");
            return false;
        }
        return clickItem(walk, w, IDOK);
    });
    walk.add("Hauptbuch: die Buchungen", cashBook, [&walk, &chart, window](QWidget* w) {
        for (int row = 0; row < 3; ++row)
            if (cell(w, row, d::tDlgVerarb) != "3") {
                walk.note("Zeile " + std::to_string(row + 1) + " ist nicht gebucht");
                return false;
            }
        kasse::KassenDaten k;
        GetKasseDaten(&k);
        std::string ledger;
        auto balances = chart.balances;
        balances.emplace_back(kCashAccount, "45,20");
        for (const auto& [account, expected] : balances) {
            Currency saldo;
            GetSaldo(window, nullptr, account, k.buchPer, &saldo);
            if (saldo.ToStr(2, 1) != expected) ledger += std::string(account) + " " + saldo.ToStr(2, 1) + "; ";
        }
        if (!ledger.empty()) {
            walk.note("das Hauptbuch zeigt " + ledger);
            return false;
        }
        return chooseMenu(walk, w, {"Report", "Kassenbericht..."});
    });
    walk.add("Kassenbericht: Druck", windowWithItem(r::itJahr), [&walk](QWidget* w) {
        if (fieldText(w, r::itVon) != "1" || fieldText(w, r::itBis) != "1") {
            walk.note("der Bericht geht von Periode " + fieldText(w, r::itVon).toStdString() + " bis " +
                      fieldText(w, r::itBis).toStdString());
            return false;
        }
        return clickItem(walk, w, IDOK);
    });
    walk.add("Druckoptionen: in eine Datei", walktest::printOptions(),
             [&walk](QWidget* w) { return walktest::printToFile(walk, w); });
    walk.add(
        "Druckdatei", []() -> QWidget* { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&walk, &pdf](QWidget* w) { return walktest::chooseFile(walk, w, pdf); }, {"War der Ausdruck des"});
    // The report as its reader sees it: the January book, its three lines,
    // the sums and the balance.
    walk.add("Kassenbericht als PDF", cashBook, [&walk, &pdf, &year](QWidget*) {
        std::ifstream in(pdf, std::ios::binary);
        char head[5] = {};
        in.read(head, sizeof head);
        if (std::string(head, sizeof head) != "%PDF-") {
            walk.note("keine PDF-Datei " + pdf);
            return false;
        }
        const std::string text = qvx::testing::PdfText(pdf);
        std::size_t at = 0;
        for (const std::string& part :
             {"Hauptkasse 1/" + year.toStdString() + " Januar", std::string("Bareinnahme"), std::string("Bürobedarf"),
              std::string("Einzahlung auf das Bankkonto"), std::string("119,00"), std::string("73,80"),
              std::string("Kassenbestand"), std::string("45,20")}) {
            at = text.find(part, at);
            if (at == std::string::npos) {
                walk.note("der Kassenbericht zeigt nicht \"" + part + "\" an seiner Stelle:\n" + text);
                return false;
            }
        }
        return true;
    });
    walk.start();
    walk.finish();
    EXPECT_FALSE(walk.failed()) << walk.failure();
}

INSTANTIATE_TEST_SUITE_P(Charts, CashBookWalk, ::testing::ValuesIn(kCharts),
                         [](const ::testing::TestParamInfo<Chart>& info) { return std::string(info.param.name); });

}  // namespace cashbookwalk
