// The DATEV export as the first user of a company meets it, through the
// real Qt widgets with mouse and key events, on a company made from a
// shipped chart as the wizard makes it: a customer and a supplier made in
// the person dialog, a period's postings (written by the ledger's posting
// functions, as the mask's keying is the first-use walk's), then the
// ledger's DATEV interface from its Extras menu, its wizard page by page
// with the adviser's basics, a movements export into a folder chosen in
// the folder dialog, and the file read back: every posting of the period
// with the DATEV numbers the chart and the person dialog gave. DATEV is the
// German advisers' data centre: outside Germany the ledger offers no DATEV
// interface. Every message box on the way is watched: one the walk does
// not expect fails it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KtFibu/postings/booking_types.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/tlninfo.h"
#include "datev/extf.h"
#include "db/db.h"
#include "ids/BuchhaltDialog.h"
#include "ids/KtFibu2.h"
#include "ids/KtrWin.h"
#include "testing/qt_app.h"
#include "utils/currency.h"
#include "utils/files.h"
#include "walk_support.h"
#include "win/window.h"

namespace datevwalk {

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace f2 = ids::KtFibu2;
namespace bf = ids::BuchhaltDialog;
using walktest::browseList;
using walktest::chooseMenu;
using walktest::clickItem;
using walktest::clickToolButton;
using walktest::fillFields;
using walktest::item;
using walktest::modal;
using walktest::named;
using walktest::openFromTaskTree;
using walktest::Walk;

constexpr LONG kSalesInvoice = 2007, kPurchaseInvoice = 2005, kPaymentIn = 2001, kPaymentOut = 2002;
constexpr LONG kCashPurchase = 2006;
constexpr char kWizard[] = "DATEV-Assistent";

// A shipped chart, and whether the ledger offers the DATEV interface for
// a company on it.
struct Chart {
    const char* name;
    int countryCode;
    const char* chart;
    bool datev;
};

// The accounts of the walk's postings on SKR 03.
constexpr char kRevenue[] = "S840000";   // revenue at 19 %, tax key 1
constexpr char kPurchase[] = "S340000";  // goods at 19 % input tax, key 9
constexpr char kOffice[] = "S493000";    // office supplies, key 9
constexpr char kBank[] = "S120000", kCash[] = "S100000";

std::ostream& operator<<(std::ostream& out, const Chart& c) { return out << c.name; }

// The walk's company and what the walk learns on its way.
struct Session {
    walktest::WalkCompany company;
    QString customer, supplier;
};

std::function<QWidget*()> mainWindow(Session& s) { return s.company.mainWindow(); }

// A page of the DATEV wizard by its title.
std::function<QWidget*()> page(const QString& title) { return walktest::wizardPage(kWizard, title); }

// A new customer or supplier from its list in the master-data menu: the
// name and town typed, stored with OK, its number read from the list.
void addPerson(Walk& walk, Session& s, const QString& menu, const QString& list, const QString& name, QString& number)
{
    walk.add("Stammdaten: " + menu.toStdString(), mainWindow(s), [&walk, menu](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Personenkonten", menu + "..."});
    });
    walk.add(list.toStdString() + ": Neu", browseList(list),
             [&walk](QWidget* w) { return clickToolButton(walk, w, "Neu"); });
    walk.add(name.toStdString() + " anlegen", walktest::windowWithItem(k::PersKtoName1), [&walk, name](QWidget* w) {
        return fillFields(walk, w, {{k::PersKtoName1, name}, {k::PersKtoOrt, "Berlin"}}) &&
               walktest::finishButton(walk, w);
    });
    walk.add(list.toStdString() + ": das neue Konto", browseList(list), [&walk, name, &number](QWidget* w) {
        auto* rows = named<QAbstractItemView>(w, "rows");
        const QAbstractItemModel* m = rows ? rows->model() : nullptr;
        for (int r = 0; m && r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString().contains(name))
                    number = m->index(r, 0).data().toString().trimmed();
        if (number.isEmpty()) {
            walk.note("die Liste zeigt " + name.toStdString() + " nicht");
            return false;
        }
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
}

// One posting of today through the ledger's posting function, with the
// transaction's open-item kind and tax.
bool post(HWND window, LONG transaction, const char* number, const char* text, const std::string& debit,
          const std::string& credit, const Currency& net, int taxKey, const Currency& tax)
{
    LONG opArt = 0;
    char taxKind = '-', taxSide = '-';
    if (GetBuchArt(window, transaction, &opArt, &taxKind, &taxSide, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr) != 1)
        return false;
    tagKDATE today{};
    GetCurDate(&today);
    PERIODE period = 0;
    BUCHHANDLE h = nullptr;
    if (!DateToPeriode(window, &today, &period) || !BuchungOpen(window, ktfibu::kBuchAutoSteuer, &h)) return false;
    DWORD posting = 0;
    const bool posted = BuchungWriteSingleSatz(h, &posting, 1, period, number, today, text, nullptr, debit.c_str(),
                                               credit.c_str(), net.Cy(), taxKind, taxSide, taxKey, &tax.Cy(), opArt,
                                               opArt ? number : nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                               0, -1) != 0;
    return BuchungClose(h, posted ? 1 : 0) && posted;
}

// The period's postings: an invoice to the customer and its payment, an
// invoice of the supplier and its payment, office supplies paid in cash.
bool postPeriod(Walk& walk, Session& s)
{
    const std::string customer = s.customer.toStdString(), supplier = s.supplier.toStdString();
    const bool ok = post(s.company.window(), kSalesInvoice, "RE-1", "Rechnung RE-1", customer, kRevenue, Currency(1000),
                         1, Currency(190)) &&
                    post(s.company.window(), kPurchaseInvoice, "ER-1", "Wareneinkauf", kPurchase, supplier,
                         Currency(400), 9, Currency(76)) &&
                    post(s.company.window(), kPaymentIn, "RE-1", "Zahlung RE-1", kBank, customer, Currency(1190), 0,
                         Currency()) &&
                    post(s.company.window(), kPaymentOut, "ER-1", "Zahlung ER-1", supplier, kBank, Currency(476), 0,
                         Currency()) &&
                    post(s.company.window(), kCashPurchase, "K-1", "Bürobedarf", kOffice, kCash, Currency(50), 9,
                         Currency(9, 5000));
    if (!ok) walk.note("die Buchungen der Periode sind nicht gebucht");
    return ok;
}

// The text of a static as it draws it: at most 256 bytes of its window text.
std::string shownText(QWidget* label) { return GetWindowText(qvx::WidgetWindow(label)).substr(0, 256); }

// The height the static's whole text needs, wrapped at its width.
int neededHeight(QWidget* label)
{
    const QString text = QString::fromStdString(GetWindowText(qvx::WidgetWindow(label)));
    return QFontMetrics(label->font())
        .boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, text)
        .height();
}

// The lines of the postings file in the folder as "account contra BU-key
// side amount", sorted.
std::vector<std::string> exportedLines(Walk& walk, const fs::path& folder)
{
    std::vector<std::string> lines;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (e.path().filename().string().rfind("EXTF_Buchungsstapel", 0) != 0) continue;
        const std::optional<std::string> bytes = qvx::ReadWholeFile(e.path().string());
        qvx::datev::Batch batch;
        std::string error;
        if (!bytes || !qvx::datev::ReadBatch(*bytes, batch, error)) {
            walk.note("die Datei " + e.path().filename().string() + " ist nicht lesbar: " + error);
            return {};
        }
        for (const qvx::datev::Posting& p : batch.postings)
            lines.push_back(p.account + " " + p.contra + " " + (p.buKey.empty() ? "-" : p.buKey) + " " + p.side + " " +
                            qvx::datev::FormatCents(p.cents));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The DATEV wizard from the Extras menu: the introduction read in full, the
// export with the adviser's basics (the first export asks for them), the
// DATEV account references of the person accounts, the movements of the
// year's periods, the folder chosen in the folder dialog, the transfer
// started from the summary.
void addDatevExport(Walk& walk, Session& s, const fs::path& target, LONG year, const std::string& result)
{
    walk.add("Extras: DATEV-Schnittstelle", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Extras", "DATEV-Schnittstelle..."});
    });
    walk.add("Einführung", page("Einführung"), [&walk](QWidget* w) {
        // Each paragraph shows whole: its last words are drawn and its lines
        // fit the label's height.
        for (auto [id, end] : {std::pair{int(f2::itDatevEinfuehrung), "von ihm."},
                               std::pair{int(f2::itDatevEinfuehrungDateien), "aus ihm gelesen."}}) {
            QWidget* text = item(w, id);
            const std::string shown = text ? shownText(text) : std::string();
            if (!text || !shown.ends_with(end) || neededHeight(text) > text->height()) {
                walk.note("die Einführung zeigt \"" + shown + "\" in " + std::to_string(text ? text->height() : 0) +
                          " Punkten Höhe");
                return false;
            }
        }
        return walktest::next(walk, w);
    });
    walk.add("Richtung: Export", page("Richtung"), [&walk](QWidget* w) {
        auto* exportButton = qobject_cast<QAbstractButton*>(item(w, f2::itDatevExport));
        if (!exportButton || !exportButton->isChecked()) {
            walk.note("der Export ist nicht gewählt");
            return false;
        }
        return walktest::next(walk, w);
    });
    walk.add("Grundlagen", page("Grundlagen"), [&walk](QWidget* w) {
        return fillFields(walk, w,
                          {{f2::GrundBeraterName, "Kanzlei"},
                           {f2::GrundBeraterNr, "12345"},
                           {f2::GrundDFVKuerzel, "AB"},
                           {f2::GrundDatevMandant, "123"}}) &&
               walktest::next(walk, w);
    });
    walk.add("Kontonummern: DATEV-Kontenverweise", page("Kontonummern"), [&walk](QWidget* w) {
        auto* rule = qobject_cast<QComboBox*>(item(w, f2::GrundVerweisRegel));
        QStringList entries;
        for (int i = 0; rule && i < rule->count(); ++i) entries << rule->itemText(i);
        if (entries != QStringList{"Kontora-Kontonummern", "DATEV-Kontenverweise"} ||
            rule->currentText() != "DATEV-Kontenverweise") {
            walk.note("die Verweisregel bietet \"" + entries.join(" | ").toStdString() + "\", gewählt ist \"" +
                      (rule ? rule->currentText().toStdString() : std::string()) + "\"");
            return false;
        }
        return walktest::next(walk, w);
    });
    walk.add("Personenkonten", page("Personenkonten"), [&walk](QWidget* w) { return walktest::next(walk, w); });
    walk.add("Übergabeart: Kontenbewegungen", page("Übergabeart"), [&walk](QWidget* w) {
        QWidget* movements = item(w, f2::itDatevArtBewegungen);
        if (!movements) return false;
        // On the button's circle, as the user clicks it.
        QTest::mouseClick(movements, Qt::LeftButton, Qt::NoModifier, QPoint(8, movements->height() / 2));
        walktest::settle();
        auto* button = qobject_cast<QAbstractButton*>(movements);
        if (!button || !button->isChecked()) {
            walk.note("Kontenbewegungen sind nicht gewählt");
            return false;
        }
        return walktest::next(walk, w);
    });
    walk.add("Stornobuchungen", page("Stornobuchungen"), [&walk](QWidget* w) { return walktest::next(walk, w); });
    walk.add("Doppelübergaben", page("Doppelübergaben"), [&walk](QWidget* w) { return walktest::next(walk, w); });
    walk.add("Zeitraum: das Jahr", page("Zeitraum"), [&walk](QWidget* w) {
        return fillFields(walk, w, {{f2::VorVonPeriode, "1"}, {f2::VorBisPeriode, "12"}}) && walktest::next(walk, w);
    });
    walk.add("Buchungsauswahl: alle", page("Buchungsauswahl"), [&walk](QWidget* w) { return walktest::next(walk, w); });
    walk.add("Abrechnung", page("Abrechnung"), [&walk, year](QWidget* w) {
        return fillFields(walk, w, {{f2::VorAbrechnungsJahr, QString::number(year)}}) && walktest::next(walk, w);
    });
    walk.add("Zielverzeichnis: Verzeichnis...", page("Zielverzeichnis"),
             [&walk](QWidget* w) { return clickItem(walk, w, f2::itDatevOrdnerWahl); });
    walk.add(
        "Verzeichnisauswahl",
        []() -> QWidget* { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&walk, target](QWidget* w) { return walktest::chooseFile(walk, w, target.string()); });
    walk.add("Zielverzeichnis gewählt", page("Zielverzeichnis"), [&walk, target](QWidget* w) {
        auto* folder = qobject_cast<QLineEdit*>(item(w, f2::itDatevOrdner));
        if (!folder || folder->text().toStdString() != target.string()) {
            walk.note("das Zielverzeichnis ist \"" + (folder ? folder->text().toStdString() : std::string()) + "\"");
            return false;
        }
        return walktest::next(walk, w);
    });
    walk.add("Zusammenfassung: Übergabe starten", page("Zusammenfassung"),
             [&walk](QWidget* w) { return clickItem(walk, w, f2::itDatevStart); }, {result});
    walk.add("Vorläufe: Beenden", page("Vorläufe"), [&walk](QWidget* w) { return walktest::finishButton(walk, w); });
}

// The company shown, with a folder made for the adviser's files.
fs::path showCompany(Session& s)
{
    const fs::path target = s.company.folder() / "an-den-steuerberater";
    fs::create_directories(target);
    s.company.show();
    return target;
}

void addOpenLedger(Walk& walk, Session& s)
{
    walk.add("Aufgabenliste: Finanzbuchhaltung öffnen", mainWindow(s), [&walk, &s](QWidget*) {
        return openFromTaskTree(walk, s.company.main().taskTree(), "Finanzbuchhaltung");
    });
}

class DatevWalk : public ::testing::TestWithParam<Chart> {};

TEST_P(DatevWalk, ThePeriodsPostingsReachTheAdvisersFile)
{
    const Chart& chart = GetParam();
    Session s;
    ASSERT_TRUE(s.company.make(std::string("datev-") + chart.name, "DATEV", chart.countryCode, chart.chart))
        << s.company.error();
    const fs::path target = showCompany(s);
    Walk walk;
    addOpenLedger(walk, s);
    walk.add(
        "Buchungsmaske",
        [&s]() -> QWidget* {
            QWidget* w = mainWindow(s)();
            return item(w, bf::itHauptZeile) ? w : nullptr;
        },
        [](QWidget*) { return true; });
    if (!chart.datev) {
        walk.add("keine DATEV-Schnittstelle", mainWindow(s), [&walk](QWidget* w) {
            auto* main = qobject_cast<QMainWindow*>(w);
            if (walktest::menuAction(main->menuBar()->actions(), {"Extras", "DATEV-Schnittstelle..."})) {
                walk.note("das Menü Extras bietet die DATEV-Schnittstelle");
                return false;
            }
            return true;
        });
        // The task list still names it: it says why there is none.
        walk.add("Aufgabenliste: DATEV-Export", mainWindow(s),
                 [&walk, &s](QWidget*) { return openFromTaskTree(walk, s.company.main().taskTree(), "DATEV-Export"); },
                 {"steht sie nicht zur Verfügung"});
    } else {
        addPerson(walk, s, "Kunden", "Kunden", "Kunde DATEV", s.customer);
        addPerson(walk, s, "Lieferanten", "Lieferanten", "Lieferant DATEV", s.supplier);
        walk.add("Buchungen der Periode", mainWindow(s), [&walk, &s](QWidget*) { return postPeriod(walk, s); });
        tagKDATE today{};
        GetCurDate(&today);
        addDatevExport(walk, s, target, today.year,
                       "DATEV-Übergabe beendet: 5 Sätze verarbeitet, 0 Warnung(en) oder Fehler.");
    }
    walk.add("Hauptfenster", mainWindow(s), [](QWidget*) { return true; });
    walk.start();
    walk.finish();
    EXPECT_FALSE(walk.failed()) << walk.failure();
    if (chart.datev && !walk.failed()) {
        // Every posting of the period, with the chart's account numbers, the
        // DATEV numbers the person dialog gave and the gross amounts: the
        // invoices on DATEV's automatic accounts without a key, the office
        // supplies with the input-tax key 9 (DATEV takes the tax out).
        EXPECT_EQ(exportedLines(walk, target), (std::vector<std::string>{
                                                   "1000 4930 9 H 59,50",     // office supplies paid in cash
                                                   "10001 8400 - S 1190,00",  // the customer's invoice
                                                   "1200 10001 - S 1190,00",  // and its payment
                                                   "3400 70001 - S 476,00",   // the supplier's invoice
                                                   "70001 1200 - S 476,00",   // and its payment
                                               }));
    }
}

// The sample company the program ships, opened as the first start opens
// it: its year's export through the wizard writes every posting (its
// customers and suppliers, made without DATEV numbers, get theirs on the
// way), in a file of the format.
TEST(DatevSampleWalk, TheSampleCompanysYearReachesTheAdvisersFile)
{
    Session s;
    ASSERT_TRUE(s.company.makeOnSample("datev-beispiel")) << s.company.error();
    const fs::path target = showCompany(s);
    Walk walk;
    addOpenLedger(walk, s);
    addDatevExport(walk, s, target, 2025,
                   "DATEV-Übergabe beendet: 57 Sätze verarbeitet, 0 Warnung(en) oder Fehler. Neue DATEV-Kontonummern "
                   "für Kunden und Lieferanten: 5.");
    walk.add("Hauptfenster", mainWindow(s), [](QWidget*) { return true; });
    walk.start();
    walk.finish();
    ASSERT_FALSE(walk.failed()) << walk.failure();
    const std::vector<std::string> lines = exportedLines(walk, target);
    EXPECT_EQ(lines.size(), 57u);
    // Every customer and supplier with the number the lists show it by.
    for (const char* datev : {"10001 ", "10002 ", "10003 ", "70001 ", "70002 "})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [datev](const std::string& l) {
            return l.find(datev) != std::string::npos;
        })) << datev;
}

INSTANTIATE_TEST_SUITE_P(Charts, DatevWalk,
                         ::testing::Values(Chart{"SKR03", 49, "SKR03 für Personengesellschaften und Einzelunternehmen",
                                                 true},
                                           Chart{"KMU", 41, "Kontenplan für KMU (Personengesellschaften)", false}),
                         [](const ::testing::TestParamInfo<Chart>& info) { return std::string(info.param.name); });

}  // namespace datevwalk
