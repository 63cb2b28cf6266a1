// The first use of the suite as a new user meets it, through the real Qt
// widgets with mouse and key events: the first start on an empty data
// folder and its wizard, a company from a shipped chart of accounts, a
// customer and a supplier, an invoice and its payment with discount in the
// standard posting mask, the open items settled, a fixed asset bought from
// the supplier through the new-asset wizard, and a new article in order
// processing found again in its list. Every message box on
// the way is watched: one the walk does not expect fails the walk with the
// step that showed it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/context.h"
#include "KtUtils/periods.h"
#include "controls/grid.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "host/frame.h"
#include "host/startup.h"
#include "ids/BuchhaltDialog.h"
#include "ids/KtFibu.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "qt/control_widgets.h"
#include "qtui/browse_view.h"
#include "qtui/dialog_view.h"
#include "qtui/host_dialogs_qt.h"
#include "qtui/host_window.h"
#include "qtui/print_output.h"
#include "qtui/qtpresenters.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"
#include "walk_support.h"
#include "utils/settingsfile.h"
#include "win/host.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace firstwalk {

using walktest::activate;
using walktest::browseList;
using walktest::chooseEntry;
using walktest::chooseMenu;
using walktest::chooseTransaction;
using walktest::click;
using walktest::clickItem;
using walktest::clickThenWait;
using walktest::clickToolButton;
using walktest::doubleClickAt;
using walktest::finishButton;
using walktest::item;
using walktest::keyPosting;
using walktest::kNotInThisVersion;
using walktest::kStepTimeoutMs;
using walktest::kTickMs;
using walktest::kUnwindTicks;
using walktest::leaveBy;
using walktest::menuAction;
using walktest::modal;
using walktest::named;
using walktest::openFromTaskTree;
using walktest::plain;
using walktest::QtViews;
using walktest::rowsOf;
using walktest::settle;
using walktest::typeInto;
using walktest::typeIntoCell;
using walktest::Walk;
using walktest::windowWithItem;
using walktest::next;
using walktest::wizardPage;
using walktest::fillFields;

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace u = ids::KtUtils;
namespace bf = ids::BuchhaltDialog;
namespace fi = ids::KtFibu;

// A shipped chart of accounts and what a company on it books.
struct Chart {
    const char* name;       // the case's name
    const char* country;    // the country in the set-up wizard
    const char* listEntry;  // the start of the chart's entry in the wizard's list
    const char* state;      // the tax office's state, where the country asks for one
    const char* taxNumber;
    int vatPermille;      // the standard rate, in tenths of a percent
    const char* revenue;  // the revenue account at that rate
    const char* bank;
    const char* machines;      // the asset account of the walk's asset group
    const char* depreciation;  // and its depreciation account
};

std::ostream& operator<<(std::ostream& out, const Chart& c) { return out << c.name; }

// The program folder of the build, with the shipped charts and forms.
std::string programFolder() { return KONTORA_PROGRAM_DIR; }

class FirstUseWalk : public ::testing::TestWithParam<Chart> {
protected:
    void SetUp() override
    {
        folder_ = qvx::testing::TestDir("erste-schritte");
        qvx::SetSettingsPath((folder_ / "settings.ini").string());
    }
    void TearDown() override { qvx::SetSettingsPath(""); }

    fs::path folder_;
};

// Selects the list entry that starts with the text by a click on it.
bool clickListEntry(Walk& walk, QWidget* list, const QString& start)
{
    auto* l = qobject_cast<QAbstractItemView*>(list);
    if (!l || !l->model()) {
        walk.note("keine Liste");
        return false;
    }
    QStringList entries;
    for (int i = 0; i < l->model()->rowCount(); ++i) {
        const QModelIndex index = l->model()->index(i, 0);
        const QString text = index.data().toString();
        entries << text;
        if (!text.startsWith(start)) continue;
        l->scrollTo(index);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualRect(index).center());
        settle();
        return true;
    }
    walk.note("kein Eintrag \"" + start.toStdString() + "\" in der Liste: " + entries.join(" | ").toStdString());
    return false;
}

// The first start's wizard (titled as the program) and the set-up wizard
// of a new company on the chart.
void addFirstStart(Walk& walk, const Chart& chart, const QString& start)
{
    const QString setup = QStringLiteral("Mandant anlegen");
    walk.add("Kennwort des Administrators", wizardPage(start, "Kennwort des Administrators"), [&walk](QWidget* w) {
        QWidget* first = item(w, u::itAdminKennwort);
        QWidget* second = item(w, u::itAdminKennwort2);
        if (!first || !second) return false;
        typeInto(first, "geheim123");
        typeInto(second, "geheim123");
        return next(walk, w);
    });
    walk.add("Neuen Mandant anlegen", wizardPage(start, "Mandant"), [&walk](QWidget* w) {
        QWidget* neu = item(w, u::itStartNeu);
        if (!neu) return false;
        click(neu);
        settle();
        return finishButton(walk, w);
    });
    walk.add("Mandant anlegen: Einleitung", wizardPage(setup, "Mandant anlegen"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Mandant anlegen: Name und Datei", wizardPage(setup, "Name und Datei"), [&walk, chart](QWidget* w) {
        QWidget* name = item(w, k::FKonstKurzbez);
        if (!name) return false;
        if (!chooseEntry(walk, item(w, u::itWizLand), QString::fromUtf8(chart.country))) return false;
        typeInto(name, QStringLiteral("Erste Schritte ") + chart.name);
        leaveBy(name, Qt::Key_Tab);
        return next(walk, w);
    });
    walk.add("Mandant anlegen: Anschrift", wizardPage(setup, "Anschrift"), [&walk](QWidget* w) {
        for (auto [id, text] : {std::pair{int(k::FKonstName1), "Erste Schritte Handel"},
                                std::pair{int(k::FKonstLandPlz), "10115"}, std::pair{int(k::FKonstOrt), "Berlin"}}) {
            QWidget* field = item(w, id);
            if (!field) {
                walk.note("Feld " + std::to_string(id) + " fehlt");
                return false;
            }
            typeInto(field, QString::fromUtf8(text));
            leaveBy(field, Qt::Key_Tab);
        }
        return next(walk, w);
    });
    walk.add("Mandant anlegen: Steuerberater", wizardPage(setup, "Steuerberater"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Mandant anlegen: Finanzamt", wizardPage(setup, "Finanzamt"), [&walk, chart](QWidget* w) {
        if (*chart.state && !chooseEntry(walk, item(w, k::FKonstBundeslandD), QString::fromUtf8(chart.state)))
            return false;
        if (*chart.taxNumber) {
            QWidget* number = item(w, k::FKonstSteuerNr);
            if (!number) {
                walk.note("kein Feld für die Steuernummer");
                return false;
            }
            typeInto(number, QString::fromUtf8(chart.taxNumber));
            leaveBy(number, Qt::Key_Tab);
        }
        return next(walk, w);
    });
    // The taxation page shows only where the charts offer a choice.
    walk.add(
        "Mandant anlegen: Versteuerung",
        [setup] {
            QWidget* w = wizardPage(setup, "Versteuerung und Gewinnermittlung")();
            return w ? w : wizardPage(setup, "Kontenrahmen")();
        },
        [&walk](QWidget* w) {
            auto* label = named<QLabel>(w, "pageTitle");
            return label->text() == "Kontenrahmen" || next(walk, w);
        });
    walk.add("Mandant anlegen: Kontenrahmen", wizardPage(setup, "Kontenrahmen"), [&walk, chart](QWidget* w) {
        if (!clickListEntry(walk, item(w, u::itWizKontenrahmen), QString::fromUtf8(chart.listEntry))) return false;
        auto* button = named<QPushButton>(w, "next");
        if (!button || !button->isEnabled()) {
            walk.note(std::string("der Klick auf \"") + chart.listEntry +
                      "…\" wählt keinen Kontenrahmen, \"Weiter\" bleibt gesperrt");
            return false;
        }
        return next(walk, w);
    });
    walk.add("Mandant anlegen: Erstes Wirtschaftsjahr", wizardPage(setup, "Erstes Wirtschaftsjahr"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Mandant anlegen: Zusammenfassung", wizardPage(setup, "Zusammenfassung"),
             [&walk](QWidget* w) { return finishButton(walk, w); });
}

// What the walk learns on its way and the main window it works in.
struct Session {
    std::unique_ptr<qvx::QtHostWindow> window;
    HWND frame = nullptr;        // the host's window, whose company the walk made
    QString customer, supplier;  // account numbers the master-data dialogs gave
};

// The main window when no modal window stands above it.
std::function<QWidget*()> mainWindow(Session& s)
{
    return [&s]() -> QWidget* {
        return s.window && s.window->isVisible() && !QApplication::activeModalWidget() ? s.window.get() : nullptr;
    };
}

// Fills the address page of a new customer or supplier and stores it.
bool fillPerson(Walk& walk, QWidget* w, const QString& name)
{
    QWidget* nameField = item(w, k::PersKtoName1);
    QWidget* town = item(w, k::PersKtoOrt);
    if (!nameField || !town) {
        walk.note("keine Felder für Name und Ort");
        return false;
    }
    typeInto(nameField, name);
    leaveBy(nameField, Qt::Key_Tab);
    typeInto(town, "Berlin");
    leaveBy(town, Qt::Key_Tab);
    return finishButton(walk, w);
}

// The list shows the new account: its number is taken from the row with the
// name (the first column), and the list is closed.
bool takeNumberAndClose(Walk& walk, QWidget* list, const QString& name, QString& number)
{
    auto* rows = named<QAbstractItemView>(list, "rows");
    const QAbstractItemModel* m = rows ? rows->model() : nullptr;
    QStringList seen;
    for (int r = 0; m && r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
        seen << cells.join(" ");
        if (cells.join(" ").contains(name)) number = cells.value(0).trimmed();
    }
    if (number.isEmpty()) {
        walk.note("die Liste zeigt das neue Konto nicht: " + seen.join(" | ").toStdString());
        return false;
    }
    QTest::keyClick(list, Qt::Key_Escape);
    return true;
}

// A new customer or supplier is in a group of its kind, whose collective
// account its postings go through.
bool hasGroup(Walk& walk, Session& s, const QString& number)
{
    qvx::RecordPtr accounts(dbCreateOpenRecord(s.frame, nullptr, "*sPersKto", 0));
    const QByteArray key = number.toLatin1();
    LONG group = 0;
    if (accounts) SetFieldValue(accounts.get(), k::PersKtoNummer, key.constData());
    if (!accounts || !dbFind(accounts.get(), k::PersKtoNummer)) {
        walk.note("das Konto " + number.toStdString() + " ist nicht gespeichert");
        return false;
    }
    GetFieldValue(accounts.get(), k::PersKtoGruppe, &group);
    qvx::RecordPtr groups(dbCreateOpenRecord(s.frame, nullptr, "*sSchlbez", 0));
    const LONG kind = key.startsWith('D') ? 1 : 2;  // the key descriptions of customer or supplier groups
    if (groups) {
        SetFieldValue(groups.get(), k::SchlbezTyp, &kind);
        SetFieldValue(groups.get(), k::SchlbezNr, &group);
    }
    if (!groups || !dbFind(groups.get(), k::SchlbezTypNr)) {
        walk.note("das Konto " + number.toStdString() + " hat keine Gruppe (" + std::to_string(group) + ")");
        return false;
    }
    return true;
}

// The open-item dialogs of a posting: their "Ok", their grid of open items
// (named as its first column) and the sum of the discounts.
constexpr int kOpOk = 3005;
constexpr int kOpGrid = fi::tOPNummer;
constexpr int kOpSkonto = fi::tOPSkontoSumme;

// Whether the field of the window shows the text; what it shows instead is
// the step's failure.
bool shows(Walk& walk, QWidget* w, int id, const QString& expected, const std::string& what)
{
    auto* field = qobject_cast<QLineEdit*>(item(w, id));
    if (field && field->text().trimmed() == expected) return true;
    walk.note(what + " ist \"" + (field ? field->text().toStdString() : std::string()) + "\", nicht " +
              expected.toStdString());
    return false;
}

// The posting's total tax, where the mask asks for it before posting (else
// the next window is there): the proposal must be the tax expected.
void addTaxConfirmation(Walk& walk, const std::string& name, const QString& next, const QString& expected)
{
    const QString title = QStringLiteral("Steuerbetrag eingeben");
    walk.add(
        name, [title, next]() -> QWidget* { return modal(title) ? modal(title) : modal(next); },
        [&walk, title, expected](QWidget* w) {
            if (!w->windowTitle().startsWith(title)) return true;
            return shows(walk, w, bf::itNoSteuerBetrag, expected, "der Steuerbetrag") && clickItem(walk, w, IDOK);
        },
        {"Soll die Eingabe gebucht werden"});
}

// The amounts of the chart's country: the invoice's gross amount and the
// payment less 2 % discount, in the mask's format.
QString money(long cents) { return QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar('0')); }
long grossCents(const Chart& c) { return 10000 + c.vatPermille * 10; }
long paidCents(const Chart& c) { return grossCents(c) - (grossCents(c) * 2 + 50) / 100; }

// The posting mask ready for the next posting: the last one was written
// (its question answered) and the mask emptied its main row.
std::function<QWidget*()> postingMaskReady(Session& s)
{
    return [&s]() -> QWidget* {
        QWidget* main = mainWindow(s)();
        return main && rowsOf(main, bf::itHauptZeile, {bf::tDlgKonto}) == "[]" ? main : nullptr;
    };
}

// The year of the mask's period field ("12/2026").
QString maskYear(QWidget* w)
{
    auto* period = qobject_cast<QLineEdit*>(item(w, bf::itPeriode));
    return period ? period->text().section('/', 1).trimmed() : QString();
}

// The posting mask set to December by the user, then the voucher date
// 15.1. typed: the period follows the date, the period text says January.
void addJanuaryVoucherDate(Walk& walk, Session& s)
{
    walk.add("Buchungsmaske: Periode Dezember, Belegdatum 15.1.", mainWindow(s), [&walk](QWidget* w) {
        QWidget* period = item(w, bf::itPeriode);
        QWidget* date = item(w, bf::itBelegDatum);
        const QString year = maskYear(w);
        if (!period || !date || year.isEmpty()) {
            walk.note("keine Felder Buchungsperiode und Belegdatum");
            return false;
        }
        typeInto(period, "12/" + year);
        leaveBy(period, Qt::Key_Tab);
        if (!shows(walk, w, bf::itPeriode, "12/" + year, "die Buchungsperiode")) return false;
        typeInto(date, "15.1.");
        leaveBy(date, Qt::Key_Tab);
        return shows(walk, w, bf::itBelegDatum, "15.01." + year, "das Belegdatum") &&
               shows(walk, w, bf::itPeriode, "01/" + year, "die Buchungsperiode nach dem Belegdatum");
    });
}

// The invoice went to January, and the mask keeps its voucher date for the
// next voucher.
bool postedInJanuary(Walk& walk, Session& s, QWidget* w)
{
    PERIODE period = 0;
    tagKDATE date{};
    if (!FibuGetLast(s.frame, nullptr, &period, nullptr, &date, FALSE) || PeriodeGetPeriode(period) != 1) {
        walk.note("die Rechnung steht in Periode " + std::to_string(PeriodeGetPeriode(period)));
        return false;
    }
    return shows(walk, w, bf::itBelegDatum, QStringLiteral("15.01.") + maskYear(w), "das Belegdatum nach dem Buchen");
}

void addConsistencyCheck(Walk& walk, Session& s);

// The open-item list of a fresh company opens at once: its dunning levels
// came with the company.
void addOpenItemList(Walk& walk, Session& s)
{
    walk.add("Report: OP-Liste", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Report", "Offene Posten", "OP-Liste..."});
    });
    walk.add("OP-Liste schließen", [] { return modal("OP-Liste"); },
             [&walk](QWidget* w) { return clickItem(walk, w, IDCANCEL); });
}

// After the company: the ledger from the main window, a customer and a
// supplier, the invoice and its payment with discount, the open items.
void addFirstWork(Walk& walk, Session& s, const Chart& chart)
{
    // The update after the set-up may report; a report of anything but
    // success fails the walk.
    walk.add(
        "Protokoll Datenaktualisierung",
        [&s]() -> QWidget* {
            QWidget* report = modal("Protokoll Datenaktualisierung");
            return report ? report : modal("Tipp des Tages") ? modal("Tipp des Tages") : mainWindow(s)();
        },
        [&walk](QWidget* w) {
            if (!w->windowTitle().startsWith("Protokoll Datenaktualisierung")) return true;
            auto* text = w->findChild<QWidget*>("text");
            const QString report = text ? text->property("plainText").toString() : QString();
            if (!report.contains("erfolgreich abgeschlossen") || report.contains("nicht")) {
                walk.note("das Protokoll meldet: " + report.simplified().left(300).toStdString());
                return false;
            }
            QTest::keyClick(w, Qt::Key_Escape);
            return true;
        });
    walk.add(
        "Tipp des Tages",
        [&s]() -> QWidget* { return modal("Tipp des Tages") ? modal("Tipp des Tages") : mainWindow(s)(); },
        [](QWidget* w) {
            if (w->windowTitle().startsWith("Tipp des Tages")) QTest::keyClick(w, Qt::Key_Escape);
            return true;
        });
    walk.add("Hauptfenster: Buchhaltung öffnen", mainWindow(s), [&walk, &s](QWidget*) {
        return openFromTaskTree(walk, s.window->taskTree(), "Finanzbuchhaltung");
    });
    walk.add(
        "Buchungsmaske",
        [&s]() -> QWidget* {
            QWidget* main = mainWindow(s)();
            return item(main, bf::itHauptZeile) ? main : nullptr;
        },
        [](QWidget*) { return true; });
    addOpenItemList(walk, s);
    addConsistencyCheck(walk, s);
    walk.add("Stammdaten: Kunden", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Personenkonten", "Kunden..."});
    });
    walk.add("Kundenliste: Neu", browseList("Kunden"), [&walk](QWidget* w) { return clickToolButton(walk, w, "Neu"); });
    walk.add("Kunde anlegen", windowWithItem(k::PersKtoName1),
             [&walk](QWidget* w) { return fillPerson(walk, w, "Kunde Erste Schritte"); });
    walk.add("Kundenliste: neues Konto", browseList("Kunden"), [&walk, &s](QWidget* w) {
        return takeNumberAndClose(walk, w, "Kunde Erste Schritte", s.customer) && hasGroup(walk, s, s.customer);
    });
    walk.add("Stammdaten: Lieferanten", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Personenkonten", "Lieferanten..."});
    });
    walk.add("Lieferantenliste: Neu", browseList("Lieferanten"),
             [&walk](QWidget* w) { return clickToolButton(walk, w, "Neu"); });
    walk.add("Lieferant anlegen", windowWithItem(k::PersKtoName1),
             [&walk](QWidget* w) { return fillPerson(walk, w, "Lieferant Erste Schritte"); });
    walk.add("Lieferantenliste: neues Konto", browseList("Lieferanten"), [&walk, &s](QWidget* w) {
        return takeNumberAndClose(walk, w, "Lieferant Erste Schritte", s.supplier) && hasGroup(walk, s, s.supplier);
    });
    addJanuaryVoucherDate(walk, s);
    walk.add("Ausgangsrechnung buchen", mainWindow(s),
             [&walk, &s, chart](QWidget* w) {
                 return keyPosting(walk, w, "Ausgangsrechnung", "RE-1", "Rechnung RE-1", s.customer,
                                   money(grossCents(chart)), bf::tDlgSollBetrag, chart.revenue);
             },
             {"Soll die Eingabe gebucht werden"});
    addTaxConfirmation(walk, "Steuerbetrag der Rechnung", "Neuanlage Offene Posten", money(grossCents(chart) - 10000));
    walk.add(
        "Neuanlage Offene Posten", [] { return modal("Neuanlage Offene Posten"); },
        [&walk](QWidget* w) { return clickItem(walk, w, kOpOk); }, {"Soll die Eingabe gebucht werden"});
    walk.add("Rechnung im Januar, Belegdatum bleibt", postingMaskReady(s),
             [&walk, &s](QWidget* w) { return postedInJanuary(walk, s, w); });
    walk.add("Zahlungseingang mit 2 % Skonto buchen", postingMaskReady(s), [&walk, &s, chart](QWidget* w) {
        // The second posting goes from the header into the rows by Tab, as
        // the first one could.
        return keyPosting(walk, w, "Zahlungseingang", "ZE-1", "Zahlung RE-1", s.customer, money(paidCents(chart)),
                          bf::tDlgHabenBetrag, chart.bank, true);
    });
    addTaxConfirmation(walk, "Steuerbetrag der Zahlung", "Ausgleich Offene Posten", "0,00");
    walk.add(
        "Ausgleich Offene Posten mit Skonto", [] { return modal("Ausgleich Offene Posten"); },
        [&walk, chart](QWidget* w) {
            // The payment is assigned to the invoice by its number; the
            // customer took 2 % discount, which the user types in.
            const std::vector<int> columns{fi::tOPNummer, fi::tOPRgRestBetrag, fi::tOPZahlBetrag, fi::tOPSkontoBetrag,
                                           fi::tOPBetragNeu};
            const QString discount = money(grossCents(chart) - paidCents(chart));
            if (!typeIntoCell(walk, w, kOpGrid, 0, fi::tOPNummer, "RE-1")) return false;
            const std::string proposed = rowsOf(w, kOpGrid, columns);
            const std::string expected = "[RE-1/" + money(grossCents(chart)).toStdString() + "/" +
                                         money(paidCents(chart)).toStdString() + "/0,00/" + discount.toStdString() +
                                         "]";
            if (proposed != expected) {
                walk.note("der Vorschlag für RE-1 ist " + proposed + ", nicht " + expected);
                return false;
            }
            if (!typeIntoCell(walk, w, kOpGrid, 0, fi::tOPSkontoBetrag, discount)) return false;
            const std::string settled = rowsOf(w, kOpGrid, {fi::tOPBetragNeu, fi::tOPAusgleich});
            if (settled != "[0,00/1]") {
                walk.note("mit dem Skonto ist RE-1 nicht ausgeglichen: Rest/Ausgleich " + settled);
                return false;
            }
            return shows(walk, w, kOpSkonto, discount, "die Summe der Skonti") && clickItem(walk, w, kOpOk);
        },
        {"Soll die Eingabe gebucht werden"});
    // The open items of the customer: the account in the main row, then the
    // information on its open items.
    walk.add("OP-Auskunft öffnen", postingMaskReady(s), [&walk, &s](QWidget* w) {
        if (!typeIntoCell(walk, w, bf::itHauptZeile, 0, bf::tDlgKonto, s.customer)) return false;
        return chooseMenu(walk, w, {"Bearbeiten", "OP-Auskunft"});
    });
    walk.add("OP-Auskunft: Rechnung ausgeglichen", browseList("Offene Posten"), [&walk](QWidget* w) {
        auto* rows = named<QAbstractItemView>(w, "rows");
        const QAbstractItemModel* m = rows ? rows->model() : nullptr;
        int number = -1, rest = -1;
        for (int c = 0; m && c < m->columnCount(); ++c) {
            const QString title = m->headerData(c, Qt::Horizontal).toString();
            if (title == "OP-Nummer") number = c;
            if (title == "Rest") rest = c;
        }
        QStringList seen;
        for (int r = 0; m && number >= 0 && rest >= 0 && r < m->rowCount(); ++r) {
            const QString item = m->index(r, number).data().toString().trimmed();
            const QString left = m->index(r, rest).data().toString().trimmed();
            seen << item + " " + left;
            if (item == "RE-1" && left == "0,00") {
                QTest::keyClick(w, Qt::Key_Escape);
                return true;
            }
        }
        walk.note("die OP-Auskunft zeigt RE-1 nicht ausgeglichen: " + seen.join(" | ").toStdString());
        return false;
    });
    // The DATEV exchange of the Extras menu (German companies only) opens
    // its wizard.
    if (std::string(chart.country) != "Deutschland") return;
    walk.add("DATEV-Schnittstelle öffnen", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Extras", "DATEV-Schnittstelle..."});
    });
    walk.add("DATEV-Assistent schließen", [] { return modal("DATEV-Assistent"); }, [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
}

// The row of a browse list whose cells hold the text made current and
// marked with the space bar.
bool markRow(Walk& walk, QWidget* list, const QString& text)
{
    auto* rows = named<QAbstractItemView>(list, "rows");
    const QAbstractItemModel* m = rows ? rows->model() : nullptr;
    for (int r = 0; m && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString().trimmed() == text) {
                rows->setFocus();
                rows->setCurrentIndex(m->index(r, 0));
                QTest::keyClick(rows, Qt::Key_Space);
                return true;
            }
    walk.note("die Liste zeigt " + text.toStdString() + " nicht");
    return false;
}

// The new article deleted again with the deletion tool, chosen by hand from
// the article list.
void addArticleDeletion(Walk& walk, Session& s)
{
    walk.add("Stammdaten: Artikel löschen", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Artikel löschen..."});
    });
    walk.add("Artikel löschen: Auswahl", [] { return modal("Artikel löschen"); },
             [&walk](QWidget* w) { return clickItem(walk, w, 3003); });
    walk.add("Artikelauswahl: 4711-A markieren", browseList("Artikel"), [&walk](QWidget* w) {
        return markRow(walk, w, "4711-A") && clickToolButton(walk, w, "Übernehmen");
    });
    walk.add("Artikel löschen: OK", [] { return modal("Artikel löschen"); },
             [&walk](QWidget* w) { return clickItem(walk, w, IDOK); },
             {"Wollen Sie das Löschprogramm jetzt starten?", "Es wurde ein Datensatz gelöscht."});
    // The deletion runs inside the dialog with its buttons disabled; the
    // dialog is closed when the run has ended and its report may still come.
    walk.add(
        "Artikel löschen: schließen",
        []() -> QWidget* {
            QWidget* w = modal("Artikel löschen");
            auto* close = w ? qobject_cast<QPushButton*>(item(w, IDCANCEL)) : nullptr;
            return close && close->isEnabled() ? w : nullptr;
        },
        [&walk](QWidget* w) { return clickItem(walk, w, IDCANCEL); }, {"Es wurde ein Datensatz gelöscht."});
    walk.add("Artikel gelöscht", mainWindow(s), [&walk, &s](QWidget*) {
        qvx::RecordPtr articles(dbCreateOpenRecord(s.frame, nullptr, "*sArtikel", 0));
        if (articles) SetFieldValue(articles.get(), k::ArtNr, "4711-A");
        if (articles && !dbFind(articles.get(), k::ArtNr)) return true;
        walk.note("der Artikel 4711-A ist noch da");
        return false;
    });
}

// Order processing from the task tree: a new article through the article
// list of its master-data menu, its price typed the German way, and the
// article found again in the list.
void addArticleWork(Walk& walk, Session& s)
{
    walk.add("Hauptfenster: Auftragsbearbeitung öffnen", mainWindow(s),
             [&walk, &s](QWidget*) { return openFromTaskTree(walk, s.window->taskTree(), "Auftragsbearbeitung"); });
    walk.add("Stammdaten: Artikel", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Artikel..."});
    });
    walk.add("Artikelliste: Neu", browseList("Artikel"),
             [&walk](QWidget* w) { return clickToolButton(walk, w, "Neu"); });
    walk.add("Artikel anlegen", windowWithItem(k::ArtNr), [&walk](QWidget* w) {
        const std::pair<int, const char*> fields[] = {
            {k::ArtNr, "4711-A"}, {k::ArtName1, "Gartenschlauch 20 m"}, {k::ArtVkPreis, "1.234,50"}};
        for (auto [id, text] : fields) {
            QWidget* field = item(w, id);
            if (!field) {
                walk.note("kein Feld " + std::to_string(id));
                return false;
            }
            typeInto(field, QString::fromUtf8(text));
            leaveBy(field, Qt::Key_Tab);
        }
        // The article's tax rate and revenue group come with the chart.
        auto* tax = qobject_cast<QComboBox*>(item(w, k::ArtUstSatz));
        auto* revenue = qobject_cast<QComboBox*>(item(w, k::ArtErlGrp));
        if (!tax || !revenue || tax->count() < 3 || !tax->currentText().startsWith("1 ") || revenue->count() < 1) {
            walk.note("Steuersatz \"" + (tax ? tax->currentText().toStdString() : std::string()) + "\" aus " +
                      std::to_string(tax ? tax->count() : 0) + ", " + std::to_string(revenue ? revenue->count() : 0) +
                      " Erlösgruppen");
            return false;
        }
        auto* price = qobject_cast<QLineEdit*>(item(w, k::ArtVkPreis));
        if (!price || price->text() != "1234,50") {
            walk.note("der Preis steht als \"" + (price ? price->text().toStdString() : std::string()) + "\"");
            return false;
        }
        return finishButton(walk, w);
    });
    // The prices of the articles with a bill of materials rolled up from
    // the list's toolbar, for all articles; the options dialog is
    // confirmed as offered.
    walk.add("Artikelliste: Stüli berechnen", browseList("Artikel"),
             [&walk](QWidget* w) { return clickToolButton(walk, w, "Stüli berechnen..."); });
    walk.add(
        "Preise berechnen: für alle Artikel", [] { return modal("Preise berechnen"); },
        [&walk](QWidget* w) {
            auto* all = qobject_cast<QAbstractButton*>(item(w, 3002));
            if (!all || !all->isEnabled()) {
                walk.note("\"für alle Artikeln\" fehlt");
                return false;
            }
            clickThenWait(all);
            return clickItem(walk, w, IDOK);
        });
    walk.add("Stückliste berechnen: OK", [] { return modal("Stückliste berechnen"); },
             [&walk](QWidget* w) { return clickItem(walk, w, IDOK); });
    walk.add("Artikelliste: der neue Artikel", browseList("Artikel"), [&walk](QWidget* w) {
        QString number;
        return takeNumberAndClose(walk, w, "Gartenschlauch 20 m", number) &&
               (number == "4711-A" || (walk.note("die Liste zeigt " + number.toStdString()), false));
    });
    addArticleDeletion(walk, s);
}

// A kind of asset in the depreciation table of the company's country,
// under a heading, as data: the wizard offers it on its page
// "Auswahl aus AfA-Tabelle".
constexpr char kTableKind[] = "Drehbänke";
constexpr LONG kTableLife = 5;

bool storeTableKind(Session& s)
{
    const LONG country = KtGetLand(s.frame);
    const auto store = [&](WORD chapter, WORD entry, const char* name, LONG life) {
        qvx::RecordPtr r(dbCreateOpenRecord(s.frame, nullptr, "AfATabel", 1));
        if (!r) return false;
        tagTREEVAL code{};
        code.level[9] = chapter;
        code.level[8] = entry;
        const LONG group = life ? 1 : 0;
        const tagCY rate = Currency(life ? 100 / life : 0).Cy();
        SetFieldValue(r.get(), k::AfATabelleLand, &country);
        SetFieldValue(r.get(), k::AfATabelleCode, &code);
        SetFieldValue(r.get(), k::AfATabelleName, name);
        SetFieldValue(r.get(), k::AfATabelleND, &life);
        SetFieldValue(r.get(), k::AfATabelleP, &rate);
        SetFieldValue(r.get(), k::AfATabelleGr, &group);
        return dbStore(r.get(), k::AfATabelleLandCode) != 0;
    };
    return store(2, 0, "Maschinen", 0) && store(2, 5, kTableKind, kTableLife);
}

// The kind chosen by mouse: a click on the heading's arrow opens it, a
// click on the kind chooses it.
bool chooseTableKind(Walk& walk, QWidget* w)
{
    QTreeWidget* tree = nullptr;
    for (QTreeWidget* t : w->findChildren<QTreeWidget*>())
        if (t->isVisible()) tree = t;
    const auto find = [&](const QString& start) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0).startsWith(start)) return *it;
        return nullptr;
    };
    QTreeWidgetItem* heading = tree ? find("Maschinen") : nullptr;
    if (!heading) {
        walk.note("die AfA-Tabelle zeigt die Überschrift nicht");
        return false;
    }
    const QRect row = tree->visualItemRect(heading);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() - tree->indentation() / 2, row.center().y()));
    settle();
    QTreeWidgetItem* kind = find(kTableKind);
    if (!kind || tree->visualItemRect(kind).isEmpty()) {
        walk.note("die Art des Anlagegutes ist nicht zu sehen");
        return false;
    }
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(kind).center());
    settle();
    return true;
}

// The field's text as the page shows it.
QString fieldText(QWidget* w, int id)
{
    auto* edit = qobject_cast<QLineEdit*>(item(w, id));
    return edit ? edit->text() : QString();
}

// A fixed asset bought from the walk's supplier: an asset group of its own
// beside those every company starts with first, then the new-asset wizard
// page by page with the purchase posted, the asset in the list, and the
// asset lists and (in Austria) the investment allowance opened from the
// menus.
void addAssetWork(Walk& walk, Session& s, const Chart& chart)
{
    const QString wizard = QStringLiteral("Anlageerfassungsassistent");
    walk.add("Stammdaten: Anlagegruppen", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Anlagen", "Anlagegruppen..."});
    });
    walk.add("Anlagengruppen: Neu", browseList("Anlagengruppen"),
             [&walk](QWidget* w) { return clickToolButton(walk, w, "Neu"); });
    walk.add("Anlagengruppe anlegen", windowWithItem(k::SchlbezSammelKonto2), [&walk, chart](QWidget* w) {
        return fillFields(walk, w,
                          {{k::SchlbezNr, "9"},
                           {k::SchlbezBez, "Drehmaschinen"},
                           {k::SchlbezSammelKonto, chart.machines},
                           {k::SchlbezSammelKonto2, chart.depreciation}}) &&
               finishButton(walk, w);
    });
    walk.add("Anlagengruppen schließen", browseList("Anlagengruppen"), [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.add("AfA-Tabelle des Landes", mainWindow(s), [&s](QWidget*) { return storeTableKind(s); });
    walk.add("Stammdaten: Anlagenstamm", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Anlagen", "Anlagenstamm..."});
    });
    walk.add("Anlagen: Neu", browseList("Anlagen"), [&walk](QWidget* w) { return clickToolButton(walk, w, "Neu"); });
    walk.add("Assistent: neu erworben", wizardPage(wizard, "Erfassung von Anlagegütern"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Assistent: Bezeichnung und Lieferant", wizardPage(wizard, "Allgemeine Angaben"),
             [&walk, &s](QWidget* w) {
                 return fillFields(walk, w, {{k::AnlBez1, "Drehbank"}, {k::AnlLief, s.supplier}}) && next(walk, w);
             });
    walk.add("Assistent: beweglich", wizardPage(wizard, "Auswahl der Anlageart"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Assistent: kein GwG", wizardPage(wizard, "Geringwertiges Wirtschaftsgut"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Assistent: Art aus der AfA-Tabelle", wizardPage(wizard, "Auswahl aus AfA-Tabelle"),
             [&walk](QWidget* w) { return chooseTableKind(walk, w) && next(walk, w); });
    walk.add("Assistent: Kosten", wizardPage(wizard, "Angaben zum Anlagegut"), [&walk](QWidget* w) {
        const QString life = fieldText(w, k::AnlDauer), group = fieldText(w, k::AnlGruppe);
        if (life != QString::number(kTableLife) || group != "1") {
            walk.note("aus der AfA-Tabelle kamen Nutzungsdauer " + life.toStdString() + " und Gruppe " +
                      group.toStdString());
            return false;
        }
        return fillFields(walk, w, {{k::AnlKosten, "10000"}}) && next(walk, w);
    });
    walk.add("Assistent: linear", wizardPage(wizard, "Auswahl der Abschreibungsart"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Assistent: Beleg des Einkaufs", wizardPage(wizard, "Angaben für Buchung"), [&walk](QWidget* w) {
        return fillFields(walk, w, {{k::AnlBelegNrEink, "ER-1"}}) && next(walk, w);
    });
    walk.add("Assistent: Fertig stellen", wizardPage(wizard, "Ermittelte Abschreibung"),
             [&walk](QWidget* w) { return finishButton(walk, w); });
    walk.add("Anlagen: die neue Anlage", browseList("Anlagen"), [&walk](QWidget* w) {
        QString number;
        return takeNumberAndClose(walk, w, "Drehbank", number);
    });
    walk.add("Report: Anlagelisten", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Report", "Anlagen", "Anlagelisten..."});
    });
    walk.add("Anlagelisten schließen", [] { return modal("Anlagelisten"); },
             [&walk](QWidget* w) { return clickItem(walk, w, 2); });
    // The investment allowance is Austrian: only there the menus offer it.
    if (std::string(chart.country) != "Österreich") return;
    walk.add("Report: IFB-Listen", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Report", "Anlagen", "IFB-Listen..."});
    });
    walk.add("IFB-Jahresaufstellung schließen", [] { return modal("IFB-Jahresaufstellung"); },
             [&walk](QWidget* w) { return clickItem(walk, w, 2); });
    walk.add("Extras: IFB-Zuordnung", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Extras", "IFB-Zuordnung..."});
    });
    walk.add("Investitionsfreibetrag schließen", [] { return modal("Investitionsfreibetrag"); },
             [&walk](QWidget* w) { return clickItem(walk, w, 2); });
}

// A second asset of the company, stored as data beside the one the wizard
// recorded: in the asset list the user opens it, types a shorter useful
// life on the page "Eckwerte", looks at the plan and saves it; the stored
// plan follows the new life.
constexpr LONG kAssetGroup = 1;
constexpr LONG kEditedAsset = 2;
constexpr LONG kAssetLife = 6, kShorterLife = 4;

// The stored form of a chart's account number ("4830" is S483000).
QString ledgerNumber(const char* chartNumber)
{
    return (QStringLiteral("S") + chartNumber).leftJustified(7, '0');
}

bool storeAsset(Walk& walk, Session& s, const Chart& chart)
{
    LONG first = 0;
    tagKDATE acquired{};
    if (!FibuGetFirstLastJahr(s.frame, &first, nullptr) || !PeriodeToDate(s.frame, MakePeriode(1, first), &acquired)) {
        walk.note("kein Geschäftsjahr");
        return false;
    }
    qvx::RecordPtr groups(dbCreateOpenRecord(s.frame, nullptr, "*sSchlbez", 1));
    qvx::RecordPtr asset(dbCreateOpenRecord(s.frame, nullptr, "*sAnlagen", 1));
    qvx::RecordPtr history(dbCreateOpenRecord(s.frame, nullptr, "*sAnlHist", 1));
    if (!groups || !asset || !history) return false;
    const LONG kind = 19, number = kEditedAsset, movable = 1, addition = 2;
    SetFieldValue(groups.get(), k::SchlbezTyp, &kind);
    SetFieldValue(groups.get(), k::SchlbezNr, &kAssetGroup);
    if (!dbFind(groups.get(), k::SchlbezTypNr)) {
        SetFieldValue(groups.get(), k::SchlbezBez, "Maschinen");
        if (!dbStore(groups.get(), k::SchlbezTypNr)) return false;
    }
    const PERIODE end = MakePeriode(12, static_cast<unsigned>(first + kAssetLife - 1));
    const LONG endYear = first + kAssetLife - 1;
    const tagCY cost = Currency(12000).Cy();
    SetFieldValue(asset.get(), k::AnlNummer, &number);
    SetFieldValue(asset.get(), k::AnlKurzBez, "Fräsmaschine");
    SetFieldValue(asset.get(), k::AnlBez1, "Fräsmaschine");
    SetFieldValue(asset.get(), k::AnlGruppe, &kAssetGroup);
    // The accounts of its group, as the wizard takes them.
    SetFieldValue(asset.get(), k::AnlKonto, ledgerNumber(chart.machines).toLatin1().constData());
    SetFieldValue(asset.get(), k::AnlAfAKto, ledgerNumber(chart.depreciation).toLatin1().constData());
    SetFieldValue(asset.get(), k::AnlDate, &acquired);
    SetFieldValue(asset.get(), k::AnlKosten, &cost);
    SetFieldValue(asset.get(), k::AnlDauer, &kAssetLife);
    SetFieldValue(asset.get(), k::AnlBeweglich, &movable);
    SetFieldValue(asset.get(), k::AnlPerFertig, &end);
    SetFieldValue(asset.get(), k::AnlJahrFertig, &endYear);
    SetFieldValue(history.get(), k::wAnlID, &number);
    SetFieldValue(history.get(), k::sHistVorgang, &addition);
    SetFieldValue(history.get(), k::sHistDatum, &acquired);
    SetFieldValue(history.get(), k::sHistWert, &cost);
    SetFieldValue(history.get(), k::sHistND, &kAssetLife);
    return dbStore(asset.get(), k::AnlNummer) && dbStore(history.get(), k::HistIdDatumVor);
}

// The years of the stored plan that carry depreciation, as "year: amount".
std::string storedPlan(Session& s)
{
    qvx::RecordPtr rows(dbCreateOpenRecord(s.frame, nullptr, "*sAusw", 0));
    std::string out;
    const LONG number = kEditedAsset;
    if (rows) SetFieldValue(rows.get(), k::tAnlID, &number);
    for (bool found = rows && dbFindGreaterEq(rows.get(), k::AuswIdPer); found;
         found = dbGetNext(rows.get(), k::AuswIdPer)) {
        LONG asset = 0;
        PERIODE period = 0;
        tagCY amount{};
        GetFieldValue(rows.get(), k::tAnlID, &asset);
        GetFieldValue(rows.get(), k::sAuswPer, &period);
        GetFieldValue(rows.get(), k::sAuswAfA, &amount);
        if (asset != number) break;
        if (PeriodeGetPeriode(period) == 13 && amount.int64) out += Currency(amount).ToStr(2, 1) + " ";
    }
    return out;
}

void addAssetEditWork(Walk& walk, Session& s, const Chart& chart)
{
    walk.add("Anlage im Bestand", mainWindow(s), [&walk, &s, chart](QWidget*) { return storeAsset(walk, s, chart); });
    walk.add("Anlagenstamm öffnen", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Anlagen", "Anlagenstamm..."});
    });
    walk.add("Anlage bearbeiten", browseList("Anlage"), [&walk](QWidget* w) {
        auto* rows = named<QAbstractItemView>(w, "rows");
        int row = -1;
        for (int r = 0; rows && rows->model() && r < rows->model()->rowCount() && row < 0; ++r)
            for (int c = 0; c < rows->model()->columnCount() && row < 0; ++c)
                if (rows->model()->index(r, c).data().toString() == QStringLiteral("Fräsmaschine")) row = r;
        if (row < 0) {
            walk.note("die Liste zeigt die Anlage nicht");
            return false;
        }
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                          rows->visualRect(rows->model()->index(row, 0)).center());
        settle();
        return clickToolButton(walk, w, "Bearbeiten");
    });
    walk.add(
        "Nutzungsdauer 4 Jahre", [] { return modal("Anlage bearbeiten"); },
        [&walk](QWidget* w) {
            auto* pages = named<QTabWidget>(w, "pages");
            if (!pages || pages->count() != 4) {
                walk.note("der Dialog hat nicht die vier Seiten");
                return false;
            }
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(1).center());
            settle();
            QWidget* life = item(w, k::AnlDauer);
            if (!life) {
                walk.note("kein Feld Nutzungsdauer");
                return false;
            }
            typeInto(life, QString::number(kShorterLife));
            leaveBy(life, Qt::Key_Tab);
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(3).center());
            settle();
            if (pages->currentIndex() != 3) {
                walk.note("die Seite Abschreibung öffnet nicht");
                return false;
            }
            QWidget* ok = named<QWidget>(w, "ok");
            if (!ok) return false;
            clickThenWait(ok);
            return true;
        });
    walk.add("Anlagenstamm schließen", browseList("Anlage"), [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.add("Abschreibung über 4 Jahre", mainWindow(s), [&walk, &s](QWidget*) {
        const std::string plan = storedPlan(s);
        // The last year leaves the memo value of a new company, 1,00.
        if (plan != "3.000,00 3.000,00 3.000,00 2.999,00 ") {
            walk.note("gespeichert ist der Plan " + plan);
            return false;
        }
        return true;
    });
}

// With fixed assets kept, the user sets the asset accounts of the ledger
// constants (the depreciation run and the disposals post to them) on the
// page "Anlagenbuchhaltung" of "Zavi-Konstanten".
void addAssetConstants(Walk& walk, Session& s, const Chart& chart)
{
    walk.add("Stammdaten: Zavi-Konstanten", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Zavi-Konstanten..."});
    });
    walk.add(
        "Zavi-Konstanten: Konten der Anlagenbuchhaltung", [] { return modal("FiBu-Konstanten"); },
        [&walk, chart](QWidget* w) {
            auto* pages = named<QTabWidget>(w, "pages");
            int page = -1;
            for (int i = 0; pages && i < pages->count(); ++i)
                if (pages->tabText(i).remove('&') == "Anlagenbuchhaltung") page = i;
            if (page < 0) {
                walk.note("keine Seite \"Anlagenbuchhaltung\"");
                return false;
            }
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier,
                              pages->tabBar()->tabRect(page).center());
            settle();
            const QString expense = ledgerNumber(chart.depreciation);
            return fillFields(walk, w,
                              {{fi::SAfAKto, expense},
                               {fi::AufwKto, expense},
                               {fi::ErtrKto, chart.revenue},
                               {fi::AbgrKto, expense}}) &&
                   finishButton(walk, w);
        });
}

// The consistency check from the ledger's menu: the master-data check with
// its protocol, shown in the viewer, and the wizard left by "Abbrechen".
void addConsistencyCheck(Walk& walk, Session& s)
{
    const QString wizard = QStringLiteral("Konsistenzprüfungsassistent");
    walk.add("Extras: Datenprüfung", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Extras", "Datenprüfung..."});
    });
    walk.add("Konsistenzprüfung: Einführung", wizardPage(wizard, "Konsistenzprüfung - Einführung"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Konsistenzprüfung: Stammdatenprüfung", wizardPage(wizard, "Konsistenzprüfung - Auswahl"),
             [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Konsistenzprüfung: Prüfung starten", wizardPage(wizard, "Konsistenzprüfung - Stammdaten"),
             [&walk](QWidget* w) { return finishButton(walk, w); });
    walk.add("Resultate lesen und schließen", [] { return modal("Resultate"); }, [&walk](QWidget* w) {
        auto* text = named<QPlainTextEdit>(w, "text");
        const QString protocol = text ? text->toPlainText() : QString();
        if (!protocol.startsWith("Mandantendatei: ") || !protocol.contains("Prüfung erfolgreich beendet: ")) {
            walk.note("das Protokoll lautet \"" + protocol.left(4000).toStdString() + "\"");
            return false;
        }
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.add("Konsistenzprüfung: Abbrechen", wizardPage(wizard, "Konsistenzprüfung - Auswahl"), [&walk](QWidget* w) {
        auto* cancel = named<QPushButton>(w, "cancel");
        if (!cancel) {
            walk.note("kein \"Abbrechen\"");
            return false;
        }
        clickThenWait(cancel);
        return true;
    });
    walk.add("Hauptfenster nach der Prüfung", mainWindow(s), [](QWidget*) { return true; });
}

TEST_P(FirstUseWalk, FromTheFirstStartToASettledInvoice)
{
    const Chart& chart = GetParam();
    qvx::HostFrame frame;
    frame.app_folder = programFolder();
    qvx::InstanceLock lock;
    // The host's start as the program runs it, with the Qt views in place.
    QtViews views;
    qvx::DataFolderResult data = qvx::StartDataFolder(frame, (folder_ / "daten").string(), lock);
    ASSERT_TRUE(data.ok) << data.error;
    ASSERT_TRUE(data.firstStart);

    Walk walk;
    Session session;
    session.frame = frame.window();
    char title[HOST_TEXT_BUFFER] = "";
    SendMessage(frame.window(), HM_APP_TITLE, 0, reinterpret_cast<LPARAM>(title));
    addFirstStart(walk, chart, QString::fromUtf8(title));
    addFirstWork(walk, session, chart);
    addAssetWork(walk, session, chart);
    addAssetEditWork(walk, session, chart);
    addAssetConstants(walk, session, chart);
    addConsistencyCheck(walk, session);
    addArticleWork(walk, session);
    walk.start();
    const bool started = frame.start(true);
    if (started && !walk.failed()) {
        session.window = std::make_unique<qvx::QtHostWindow>(frame);
        session.window->resize(1000, 720);
        session.window->show();
        session.window->refresh();
        walk.finish();
    }
    EXPECT_FALSE(walk.failed()) << walk.failure();
    EXPECT_TRUE(started || walk.failed()) << "Der Start wurde abgebrochen.";
    session.window.reset();
    frame.closeAll();
    dbExit(frame.window());
}

INSTANTIATE_TEST_SUITE_P(
    Charts, FirstUseWalk,
    ::testing::Values(Chart{"SKR03", "Deutschland", "SKR03", "Berlin", "27/123/45678", 190, "S840000", "S120000",
                            "0210", "4830"},
                      Chart{"SKR04", "Deutschland", "SKR04", "Berlin", "27/123/45678", 190, "S440000", "S180000",
                            "0440", "6220"},
                      Chart{"RLG", "Österreich", "RLG", "", "12 345/6789", 200, "S400000", "S280000", "0400", "7010"},
                      Chart{"KMU", "Schweiz", "Kontenplan für KMU", "", "", 81, "S320000", "S102000", "1500",
                            "6800"}),
    [](const ::testing::TestParamInfo<Chart>& info) { return std::string(info.param.name); });

}  // namespace firstwalk
