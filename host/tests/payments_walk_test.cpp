// The payments application as a user meets it, through the real Qt widgets
// with mouse and key events, on a company made from a shipped chart as the
// wizard makes it (SKR 03 and the Swiss KMU chart): a supplier with the
// IBAN of its bank made in the person dialog of the ledger's master data,
// two invoices of the supplier keyed in the posting mask; then the payments
// application opened from the task list, its house bank made in the house
// bank dialog with IBAN and BIC and the bank file agreed, a payment proposal
// made through its menu, the line of the second invoice deleted, the
// preview showing the connection of the person dialog, the payment list
// executed to the bank file, whose recipient is checked, and posted; then
// the bank's MT940 statement chosen in the file dialog and read in the
// statement reconciliation, its line matched with the executed payment and
// confirmed, without posting the payment a second time; a second line, for
// the second invoice, typed in, assigned to that invoice through
// "OP-Aufteilung" and posted, which settles it; on the way a third line
// gets the money-transit account by its short form and is split through
// the account cell's context menu, then deleted again. Every message box on
// the way is watched: one the walk does not expect fails it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDate>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/open_items/open_items.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tlninfo.h"
#include "KtZvk/ascii_file.h"
#include "KtZvk/ch_files.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "db/db.h"
#include "forms/output.h"
#include "host/frame.h"
#include "host/startup.h"
#include "ids/BuchhaltDialog.h"
#include "ids/KtFibu.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungDialog.h"
#include "ids/ZahlungLib.h"
#include "qtui/host_window.h"
#include "qtui/print_options_dialog.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"
#include "utils/files.h"
#include "utils/settingsfile.h"
#include "walk_support.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace paymentswalk {

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;
namespace d = ids::ZahlungDialog;
namespace f = ids::KtFibu;
namespace b = ids::BuchhaltDialog;
using walktest::browseList;
using walktest::chooseEntry;
using walktest::chooseFile;
using walktest::chooseMenu;
using walktest::clickItem;
using walktest::clickToolButton;
using walktest::doubleClickAt;
using walktest::finishButton;
using walktest::item;
using walktest::kOpOk;
using walktest::keyPosting;
using walktest::named;
using walktest::openFromTaskTree;
using walktest::pagedDialog;
using walktest::showPage;
using walktest::QtViews;
using walktest::typeInto;
using walktest::Walk;
using walktest::windowWithItem;

constexpr WORD kListGrid = 19968;
constexpr WORD kOpGrid = 22656;  // the open-item assignment
constexpr WORD kBankNew = 3014;                // "Neu" of the person's bank connections
constexpr WORD kPaymentTypes = 3004;           // the house bank's payment types
constexpr WORD kFirstStartQuestion = 3003;     // "Wollen Sie nun eine Hausbank anlegen ?"
constexpr int kBankPage = 2, kTypesPage = 1, kLedgerPage = 2;
constexpr char kSupplierName[] = "Nordhandel AG";  // typed: the test keys know no umlauts

// A shipped chart with what its walk enters and expects.
struct Case {
    const char* name;
    const char* chart;
    LONG country;
    const char* purchase;  // the contra account of the supplier's invoices
    const char* gross1;    // the invoices' gross amounts as typed
    const char* gross2;
    const char* grossShown;    // the first as the executed payments show it
    const char* supplierCode;  // the supplier's bank code as typed (none beside a German IBAN)
    const char* supplierIban;
    const char* supplierBank;
    const char* bankCode;  // the house bank's, as typed
    const char* bankIban;
    const char* bankBic;
    const char* bankAccount;  // the house bank's G/L accounts as typed; empty: the proposal is taken
    const char* transitAccount;
    const char* ledgerAccount;  // and as stored
    const char* fileType;       // the bank file agreed with the house bank
    int fileTypeNumber;
    const char* currency;       // of the statement
    const char* symbol;         // the currency as the windows show it
    const char* balance;        // of the house bank after both payments
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class PaymentsWalk : public ::testing::TestWithParam<Case> {};

// Takes the number of the new account from the row with its name in the list
// and closes the list.
bool takeNumberAndClose(Walk& walk, QWidget* list, const QString& name, std::string& number)
{
    auto* rows = named<QAbstractItemView>(list, "rows");
    const QAbstractItemModel* m = rows ? rows->model() : nullptr;
    for (int r = 0; m && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString().contains(name))
                number = m->index(r, 0).data().toString().trimmed().toStdString();
    if (number.empty()) {
        walk.note("die Liste zeigt das neue Konto nicht");
        return false;
    }
    QTest::keyClick(list, Qt::Key_Escape);
    return true;
}

// Types into the field of the dialog and leaves it by Tab, as the user does.
bool typeField(Walk& walk, QWidget* w, int id, const QString& text)
{
    QWidget* field = item(w, id);
    if (!field || !field->isVisible()) {
        walk.note("kein Feld " + std::to_string(id));
        return false;
    }
    typeInto(field, text);
    walktest::leaveBy(field, Qt::Key_Tab);
    return true;
}

// The text of a cell of a grid of the window.
std::string cell(QWidget* window, int row, int field, int grid = kListGrid)
{
    QWidget* table = item(window, grid);
    qvx::TableGrid* g = table ? qvx::TableFromWindow(qvx::WidgetWindow(table)) : nullptr;
    return g && row < g->recordCount() ? g->cellText(row, g->fieldIndex(field)) : std::string("(keine Zeile)");
}

// The window of the executed payments while it is shown.
QWidget* gezahltWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Gezahlt" && item(w, d::itGezahltBaum)) return w;
    return nullptr;
}

QWidget* fileDialog(const QString& title)
{
    QWidget* w = QApplication::activeWindow();
    return w && w->windowTitle() == title && qobject_cast<QFileDialog*>(w) ? w : nullptr;
}

std::string readFile(const fs::path& path)
{
    const auto text = qvx::ReadWholeFile(path.string());
    return text ? *text : std::string();
}

Currency itemRest(HWND window, const std::string& supplier, const char* number)
{
    ktfibu::OpoDetails details;
    BOOL settled = FALSE;
    return GetOpoEx(window, supplier.c_str(), number, &settled, &details) ? details.waehrungRest : Currency(-1);
}

// The session: the host, its main window and what the walk learns on the way.
struct Session {
    HWND frame = nullptr;
    std::unique_ptr<qvx::QtHostWindow> main;
    fs::path folder;
    std::string supplier;  // the number the person dialog gave
    std::string bankFile;  // the bank file the execution wrote
    long postings = 0;     // postings before the statement
    tagKDATE valueDate{};  // the day the bank carries the payment out
};

std::function<QWidget*()> mainWindow(Session& s)
{
    return [&s]() -> QWidget* {
        return s.main && s.main->isVisible() && !QApplication::activeModalWidget() ? s.main.get() : nullptr;
    };
}

std::function<QWidget*()> workspace(Session& s)
{
    return [&s]() -> QWidget* {
        QWidget* w = mainWindow(s)();
        return item(w, kListGrid) ? w : nullptr;
    };
}

// The ledger: the supplier with its bank connection made in the person
// dialog, its two invoices keyed in the posting mask.
void addLedgerWork(Walk& walk, Session& s, const Case& c)
{
    walktest::addLedgerOpening(walk, mainWindow(s), s.main->taskTree());
    walk.add("Stammdaten: Lieferanten", mainWindow(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Personenkonten", "Lieferanten..."});
    });
    walk.add("Lieferantenliste: Neu", browseList("Lieferanten"),
             [&walk](QWidget* w) { return clickToolButton(walk, w, "Neu"); });
    walk.add("Lieferant anlegen: Anschrift und Bank", windowWithItem(k::PersKtoName1), [&walk](QWidget* w) {
        return typeField(walk, w, k::PersKtoName1, kSupplierName) && typeField(walk, w, k::PersKtoOrt, "Hamburg") &&
               showPage(walk, w, kBankPage) && clickItem(walk, w, kBankNew);
    });
    walk.add("Bankverbindung: IBAN", windowWithItem(k::BVBankKonto, "Bankverbindung"), [&walk, c](QWidget* w) {
        return (!*c.supplierCode || typeField(walk, w, k::BVBLZ, c.supplierCode)) &&
               typeField(walk, w, k::BVBankKonto, c.supplierIban) &&
               typeField(walk, w, k::BVBankName, QString::fromUtf8(c.supplierBank)) && clickItem(walk, w, IDOK);
    });
    walk.add("Lieferant anlegen: OK", pagedDialog("Lieferanten neu anlegen"),
             [&walk](QWidget* w) { return finishButton(walk, w); });
    walk.add("Lieferantenliste: neues Konto", browseList("Lieferanten"),
             [&walk, &s](QWidget* w) { return takeNumberAndClose(walk, w, kSupplierName, s.supplier); });
    // Two invoices of the supplier, each with its open item.
    walktest::addSupplierInvoice(walk, mainWindow(s), s.supplier, "ER-1", c.gross1, c.purchase);
    walktest::addSupplierInvoice(walk, mainWindow(s), s.supplier, "ER-2", c.gross2, c.purchase);
}

// The house bank made in its dialog: bank and IBAN, the bank file agreed,
// the ledger accounts.
void addHouseBank(Walk& walk, Session& s, const Case& c)
{
    // The first start offers to make the house bank.
    walk.add("Zahlungsverkehr zum ersten Mal: Hausbank anlegen", windowWithItem(kFirstStartQuestion, "Zahlungsverkehr"),
             [&walk](QWidget* w) { return clickItem(walk, w, IDOK); });
    walk.add("Hausbanken: Neu", browseList("Hausbank"),
             [&walk](QWidget* w) { return clickToolButton(walk, w, "Neu"); });
    walk.add("Hausbank anlegen: Bankverbindung", pagedDialog("Hausbank neu anlegen"), [&walk, c](QWidget* w) {
        return typeField(walk, w, k::hbKurzbez, "Hausbank") &&
               (!*c.bankCode || typeField(walk, w, k::hbBankleitzahl, c.bankCode)) &&
               typeField(walk, w, k::hbBankBezeichnung, "Hausbank der Walk AG") &&
               typeField(walk, w, k::hbIBAN, c.bankIban) && typeField(walk, w, k::hbBIC, c.bankBic);
    });
    walk.add("Hausbank anlegen: Zahlungsart", pagedDialog("Hausbank neu anlegen"), [&walk, &s, c](QWidget* w) {
        if (!showPage(walk, w, kTypesPage)) return false;
        auto* list = qobject_cast<QAbstractItemView*>(item(w, kPaymentTypes));
        QStringList seen;
        for (int r = 0; list && list->model() && r < list->model()->rowCount(); ++r) {
            const QModelIndex at = list->model()->index(r, 0);
            const QString line = at.data().toString().mid(1).trimmed();
            seen << line;
            if (line != c.fileType) continue;
            doubleClickAt(list->viewport(), list->visualRect(at).center());
            walktest::settle();
            if (!at.data().toString().startsWith(QChar(2))) {
                walk.note(std::string(c.fileType) + " ist nicht als vereinbart markiert");
                return false;
            }
            list->setCurrentIndex(at);
            w->grab().save(QString::fromStdString((s.folder / "hausbank_zahlungsarten.png").string()));
            return true;
        }
        walk.note("keine Zahlungsart " + std::string(c.fileType) + " unter: " + seen.join(" | ").toStdString());
        return false;
    });
    walk.add("Hausbank anlegen: Finanzbuchhaltung", pagedDialog("Hausbank neu anlegen"),
             [&walk, c](QWidget* w) {
                 return showPage(walk, w, kLedgerPage) &&
                        (!*c.bankAccount || typeField(walk, w, k::hbFibuKto, c.bankAccount)) &&
                        (!*c.transitAccount || typeField(walk, w, k::hbGeldtransitKto, c.transitAccount)) &&
                        finishButton(walk, w);
             },
             {"kreditor K000000 existiert nicht."});
    walk.add("Hausbanken schließen", browseList("Hausbank"), [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    // The first start goes on with the proposals' question: "Keine
    // Vorschläge erstellen" is preset and taken.
    walk.add("Sollen neue Vorschläge erstellt werden?", windowWithItem(d::itIntroListe), [&walk](QWidget* w) {
        auto* list = qobject_cast<QComboBox*>(item(w, d::itIntroListe));
        QStringList shown;
        for (int i = 0; list && i < list->count(); ++i) shown << list->itemText(i);
        const QString offered = shown.join(";") + " / " + (list ? list->currentText() : QString());
        if (offered != "Zahlungsliste;Lastschriftliste;Keine Vorschläge erstellen / Keine Vorschläge erstellen") {
            walk.note("die Auswahl zeigt \"" + offered.toStdString() + "\"");
            return false;
        }
        return clickItem(walk, w, 1);
    });
    walk.add("Hausbank gespeichert", workspace(s), [&walk, &s, c](QWidget*) {
        ktzvk::HausbankDaten bank;
        if (!ktzvk::HausbankLesen(s.frame, 1, &bank)) {
            walk.note("keine Hausbank 1");
            return false;
        }
        char currency[ktutils::kWaehrungCodeSize] = {};
        KtGetISOWaehrungCode(static_cast<int>(bank.waehrung), currency);
        const std::string stored = bank.iban + " " + bank.bic + " " + currency + " " + bank.fibuKonto + " " +
                                   (bank.zahlungsarten & (1u << (c.fileTypeNumber - 1)) ? c.fileType : "-");
        const std::string expected = std::string(c.bankIban) + " " + c.bankBic + " " + c.currency + " " +
                                     c.ledgerAccount + " " + c.fileType;
        if (stored != expected) {
            walk.note("gespeichert ist \"" + stored + "\", nicht \"" + expected + "\"");
            return false;
        }
        return true;
    });
}

// The proposal, the preview and the execution to the bank file.
void addPayment(Walk& walk, Session& s, const Case& c)
{
    walk.add("Aufgabenliste: Zahlungsverkehr öffnen", mainWindow(s),
             [&walk, &s](QWidget*) { return openFromTaskTree(walk, s.main->taskTree(), "Zahlungsverkehr"); });
    addHouseBank(walk, s, c);
    // The empty list has no line to delete: the command is greyed.
    walk.add("Zeile löschen in der leeren Liste grau", workspace(s), [&walk, &s](QWidget* w) {
        auto* main = qobject_cast<QMainWindow*>(w);
        QAction* action = main ? walktest::menuAction(main->menuBar()->actions(), {"Bearbeiten", "Zeile löschen"}) : nullptr;
        if (!action || action->isEnabled()) walk.note("\"Zeile löschen\" ist in der leeren Liste nicht grau");
        // The line to type into is in the ledger's currency, not the mark.
        LONG ledger = -1;
        char code[ktutils::kWaehrungCodeSize] = {};
        if (FibuGetInfo(s.frame, 0, ktutils::kInfoLedgerCurrency, &ledger)) KtGetWaehrungCode(ledger, code);
        if (cell(w, 0, z::tDlgWaehrungNr) != code) {
            walk.note("die leere Zeile steht in \"" + cell(w, 0, z::tDlgWaehrungNr) + "\" statt \"" + code + "\"");
            return false;
        }
        return action && !action->isEnabled();
    });
    walk.add("Bearbeiten: Zahlungsvorschläge erstellen", workspace(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Bearbeiten", "Zahlungsvorschläge erstellen"});
    });
    walk.add("Zahlungsvorschläge: OK", windowWithItem(l::itZVorVon),
             [&walk](QWidget* w) { return clickItem(walk, w, 1); }, {"Es wurde(n) 2 Zahlung(en) übernommen."});
    // The second invoice waits for the statement: its line is deleted.
    walk.add("Zeile von ER-2 löschen", workspace(s),
             [&walk, &s](QWidget* w) {
                 const std::string line = cell(w, 1, z::tDlgKonto) + " " + cell(w, 1, z::tDlgOpNr);
                 if (line != s.supplier + " ER-2") {
                     walk.note("die zweite Zeile zeigt \"" + line + "\"");
                     return false;
                 }
                 return walktest::typeIntoCell(walk, w, kListGrid, 1, z::tDlgOpNr, "ER-2") &&
                        chooseMenu(walk, w, {"Bearbeiten", "Zeile löschen"});
             },
             {"1 Zeile(n) löschen?"});
    walk.add("Zahlungsliste mit dem Vorschlag", workspace(s), [&walk, &s, c](QWidget* w) {
        const std::string line = cell(w, 0, z::tDlgKonto) + " " + cell(w, 0, z::tDlgOpNr) + " " +
                                 cell(w, 0, z::tDlgZahlBetrag) + " " + cell(w, 0, z::tDlgZahlArt) + " | " +
                                 cell(w, 1, z::tDlgOpNr);
        const std::string expected = s.supplier + " ER-1 " + c.gross1 + " Zahlen | (keine Zeile)";
        if (line != expected) {
            walk.note("die Liste zeigt \"" + line + "\", nicht \"" + expected + "\"");
            return false;
        }
        return walktest::typeIntoCell(walk, w, kListGrid, 0, z::tDlgOpNr, "ER-1") &&
               chooseMenu(walk, w, {"Ansicht", "Zahlungsvorschau"});
    });
    walk.add("Zahlungsvorschau: die Bankverbindung des Lieferanten", windowWithItem(d::itVsKonto),
             [&walk, c](QWidget* w) {
                 const auto text = [w](int id) {
                     QWidget* field = item(w, id);
                     return field ? GetWindowText(qvx::WidgetWindow(field)) : std::string("(kein Feld)");
                 };
                 const std::string shown = text(d::itVsKonto) + " " + text(d::itVsBank);
                 const std::string expected = std::string(c.supplierIban) + " " + c.supplierBank;
                 if (shown != expected) {
                     walk.note("die Vorschau zeigt \"" + shown + "\", nicht \"" + expected + "\"");
                     return false;
                 }
                 return clickItem(walk, w, d::itVsOk);
             });
    walk.add("Bearbeiten: Zahlungen ausführen", workspace(s), [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Bearbeiten", "Zahlungen ausführen"});
    });
    walk.add("Zahlungen ausführen: Bankdatei", windowWithItem(l::itExHausbank), [&walk, c](QWidget* w) {
        auto* types = qobject_cast<QComboBox*>(item(w, l::itExZahlungsart));
        for (int i = 0; types && i < types->count(); ++i)
            if (types->itemText(i).startsWith(c.fileType))
                return chooseEntry(walk, types, types->itemText(i)) && clickItem(walk, w, l::itExAusfuehren);
        walk.note(std::string("keine Zahlungsart ") + c.fileType);
        return false;
    });
    // The file's name: the one proposed, in the walk's folder.
    walk.add(
        "Bankdatei: Name",
        []() -> QWidget* {
            QWidget* ascii = windowWithItem(z::ASCII_Datei)();
            return ascii ? ascii : windowWithItem(z::DTA_Datei)();
        },
        [&walk, &s](QWidget* w) {
            auto* name = qobject_cast<QLineEdit*>(item(w, z::ASCII_Datei));
            if (!name) name = qobject_cast<QLineEdit*>(item(w, z::DTA_Datei));
            if (!name) {
                walk.note(std::string("kein Dateiname in \"") + w->windowTitle().toStdString() + "\"");
                return false;
            }
            // The file keeps the processing date proposed (tomorrow); the bank
            // carries it out on the day it receives it, today, which its
            // statement names (s.valueDate): the reconciliation still finds it.
            // The id first: the proposed name follows it.
            if (QWidget* id = item(w, z::DTA_ID); id && id->isVisible() && !typeField(walk, w, z::DTA_ID, "WALK1"))
                return false;
            s.bankFile = (s.folder / fs::path(name->text().toStdString()).filename()).string();
            return typeField(walk, w, name == item(w, z::ASCII_Datei) ? z::ASCII_Datei : z::DTA_Datei,
                             QString::fromStdString(s.bankFile)) &&
                   clickItem(walk, w, IDOK);
        });
    walk.add("Buchen", windowWithItem(l::itBuchenProtokoll, "Buchen"),
             [&walk](QWidget* w) { return clickItem(walk, w, 1); });
    walk.add("Zahlungen ausführen: Beenden", windowWithItem(l::itExHausbank),
             [&walk](QWidget* w) { return clickItem(walk, w, 2); });
    walk.add("Die Bankdatei nennt die IBAN und den Namen", workspace(s), [&walk, &s, c](QWidget* w) {
        if (!cell(w, 0, z::tDlgOpNr).empty()) {
            walk.note("die Liste zeigt noch \"" + cell(w, 0, z::tDlgOpNr) + "\"");
            return false;
        }
        // Swiss bank files write names in capitals.
        const QString file = QString::fromStdString(readFile(s.bankFile)).toUpper();
        for (const QString& part : {QString(c.supplierIban), QString(kSupplierName).toUpper()})
            if (!file.contains(part)) {
                walk.note("die Bankdatei " + s.bankFile + " nennt \"" + part.toStdString() +
                          "\" nicht: " + file.left(400).toStdString());
                return false;
            }
        if (itemRest(s.frame, s.supplier, "ER-1").Value() != 0) {
            walk.note("der Posten ER-1 ist offen: " + itemRest(s.frame, s.supplier, "ER-1").ToStr(2, 1));
            return false;
        }
        return true;
    });
}

// The bank's statement as downloaded from its web site: the payment of
// ER-1 on the day the bank carried it out.
std::string writeStatement(const fs::path& folder, const Case& c, const tagKDATE& day)
{
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", day.year % 100, day.month, day.day);
    const std::string d = date, amount = c.gross1;
    const std::string text = ":20:STARTUMS\r\n:25:" + std::string(c.bankIban) + "\r\n:28C:1/1\r\n:60F:C" + d +
                             c.currency + "0,00\r\n:61:" + d + d.substr(2) + "D" + amount +
                             "NTRFNONREF\r\n:86:020?20ER-1 Nordhandel\r\n:62F:D" + d + c.currency + amount + "\r\n";
    const std::string file = (folder / "auszug.sta").string();
    return qvx::WriteFileAtomically(file, text, 0600) ? file : std::string();
}

// The statement read from its file, matched and posted.
void addStatement(Walk& walk, Session& s, const Case& c)
{
    walk.add("Bearbeiten: Kontoauszug Schnellerfassung", workspace(s), [&walk, &s](QWidget* w) {
        s.postings = dbGetNumberFromSQL(s.frame, "SELECT COUNT(*) FROM bBuchung", {});
        return chooseMenu(walk, w, {"Bearbeiten", "Kontoauszug Schnellerfassung..."});
    });
    walk.add("Kontoauszug Schnellerfassung: Einlesen", windowWithItem(d::itAbglGrid),
             [&walk](QWidget* w) { return clickItem(walk, w, d::itAbglEinlesen); });
    walk.add(
        "MT940-Dateiauswahl", [] { return fileDialog("MT940-Dateiauswahl"); },
        [&walk, &s, c](QWidget* w) {
            const std::string statement = writeStatement(s.folder, c, s.valueDate);
            return !statement.empty() && walktest::chooseFile(walk, w, statement);
        },
        {"Beleg übernommen"});
    walk.add("Protokoll des Einlesevorgangs", [] { return walktest::modal("Protokoll des Einlesevorgangs"); },
             [](QWidget* w) {
                 QTimer::singleShot(0, w, [w] { w->close(); });
                 return true;
             });
    walk.add("Kontoauszug: die Zahlung erkannt", windowWithItem(d::itAbglGrid), [&walk, c](QWidget* w) {
        // Matched with the executed payment: the account the execution
        // posted against, the amount in the bank's currency.
        const std::string line = cell(w, 0, l::tZAKonto, d::itAbglGrid) + " " +
                                 cell(w, 0, l::tZAAusgang, d::itAbglGrid) + " " +
                                 cell(w, 0, l::tZABuchen, d::itAbglGrid);
        if (line != std::string(c.ledgerAccount) + " " + c.gross1 + " -") {
            walk.note("die Zeile zeigt \"" + line + "\"");
            return false;
        }
        return walktest::typeIntoCell(walk, w, d::itAbglGrid, 0, l::tZABuchen, "!");
    });
    walk.add("Kontoauszug: Zeile für ER-2 erfassen", windowWithItem(d::itAbglGrid), [&walk, &s, c](QWidget* w) {
        return walktest::typeIntoCell(walk, w, d::itAbglGrid, 1, l::tZAKonto, QString::fromStdString(s.supplier)) &&
               walktest::typeIntoCell(walk, w, d::itAbglGrid, 1, l::tZAAusgang, c.gross2) &&
               walktest::typeIntoCell(walk, w, d::itAbglGrid, 1, l::tZAOpRefNr, "ER-2") &&
               clickItem(walk, w, d::itAbglOpAufteilung);
    });
    walk.add("Ausgleich Offene Posten: ER-2", windowWithItem(kOpGrid), [&walk, c](QWidget* w) {
        if (!walktest::typeIntoCell(walk, w, kOpGrid, 0, f::tOPNummer, "ER-2")) return false;
        const std::string paid = cell(w, 0, f::tOPZahlBetrag, kOpGrid);
        if (paid != c.gross2) {
            walk.note("der Posten wird mit \"" + paid + "\" bezahlt");
            return false;
        }
        return clickItem(walk, w, kOpOk);
    });
    // The executed payments stand beside the running reconciliation and take
    // the user's clicks.
    walk.add("Kontoauszug: Gezahlte Vorgänge", windowWithItem(d::itAbglGrid),
             [&walk](QWidget* w) { return clickItem(walk, w, d::itAbglGezahlt); });
    walk.add("Gezahlt", gezahltWindow, [&walk, &s, c](QWidget* w) {
        w->grab().save(QString::fromStdString((s.folder / "gezahlt.png").string()));
        auto* tree = qobject_cast<QTreeWidget*>(item(w, d::itGezahltBaum));
        const std::string run = tree && tree->topLevelItemCount() ? tree->topLevelItem(0)->text(0).toStdString() : "";
        const std::string expected = std::string("(") + c.fileType + ") -" + c.grossShown + " " + c.symbol;
        if (run.find(expected) == std::string::npos || run.find("(=") != std::string::npos) {
            walk.note("der Baum zeigt \"" + run + "\", nicht \"" + expected + "\"");
            return false;
        }
        // Through the window system, which drops clicks on windows a modal
        // dialog blocks.
        auto* close = qobject_cast<QPushButton*>(item(w, 2));
        if (!close || !w->windowHandle()) {
            walk.note("kein Knopf \"Schließen\"");
            return false;
        }
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, close->mapTo(w, close->rect().center()));
        return true;
    });
    // A third line typed by hand: the money-transit account by its short
    // form, then split through the account cell's context menu, the split
    // cancelled and the line deleted again.
    walk.add("Kontoauszug: Kurzform $I in der neuen Zeile", windowWithItem(d::itAbglGrid),
             [&walk](QWidget* w) { return walktest::typeIntoCell(walk, w, d::itAbglGrid, 2, l::tZAKonto, "$i"); });
    walk.add("Kontoauszug: Rechtsklick auf das Konto", windowWithItem(d::itAbglGrid), [&walk, &s](QWidget* w) {
        ktzvk::HausbankDaten bank;
        ktzvk::HausbankLesen(s.frame, 1, &bank);
        const std::string account = cell(w, 2, l::tZAKonto, d::itAbglGrid);
        if (account != bank.geldtransitKonto) {
            walk.note("die Kurzform ergab \"" + account + "\", nicht " + bank.geldtransitKonto);
            return false;
        }
        QWidget* table = item(w, d::itAbglGrid);
        qvx::TableGrid* g = qvx::TableFromWindow(qvx::WidgetWindow(table));
        qvx::GridRect at{};
        if (!g->cellRect(2, g->fieldIndex(l::tZAKonto), at)) {
            walk.note("die Kontozelle der dritten Zeile ist nicht zu sehen");
            return false;
        }
        // The menu runs its own loop: the right click is made from the event loop.
        const QPoint point((at.left + at.right) / 2, (at.top + at.bottom) / 2);
        QTimer::singleShot(0, table, [table, point] { walktest::rightClickAt(table, point); });
        return true;
    });
    walk.add(
        "Kontextmenü: Aufteilung", [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
        [&walk](QWidget* w) {
            QStringList entries;
            for (QAction* a : w->actions()) entries << a->text();
            if (entries != QStringList{"Aufteilung", "OP-Aufteilung"}) {
                walk.note("das Kontextmenü bietet " + entries.join(" | ").toStdString());
                return false;
            }
            auto* menu = static_cast<QMenu*>(w);
            const QPoint at = menu->actionGeometry(menu->actions().front()).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
            return true;
        });
    walk.add(
        "Sachkonto-Splitt: Abbrechen", [] { return walktest::modal("Ausgleich: Sachkonto-Splitt"); },
        [&walk](QWidget* w) { return clickItem(walk, w, 2); });
    walk.add("Kontoauszug: die dritte Zeile löschen", windowWithItem(d::itAbglGrid),
             [&walk](QWidget* w) {
                 const std::string account = cell(w, 2, l::tZAKonto, d::itAbglGrid);
                 if (account != "S DIV.") {
                     walk.note("die Aufteilung ergab \"" + account + "\"");
                     return false;
                 }
                 return clickItem(walk, w, d::itAbglLoeschen);
             },
             {"Soll die Zeile wirklich gelöscht werden?"});
    walk.add("Kontoauszug: OK", windowWithItem(d::itAbglGrid), [&walk, &s, c](QWidget* w) {
        if (gezahltWindow()) {
            walk.note("das Fenster \"Gezahlt\" ist noch offen");
            return false;
        }
        const std::string mark = cell(w, 0, l::tZABuchen, d::itAbglGrid) + cell(w, 1, l::tZABuchen, d::itAbglGrid);
        if (mark != "!!") {
            walk.note("die Zeilen sind nicht zum Buchen markiert: \"" + mark + "\"");
            return false;
        }
        // The matched line and the typed one show the bank's currency.
        for (int row : {0, 1}) {
            const std::string currency = cell(w, row, l::tZAWaehrung, d::itAbglGrid);
            if (currency != c.symbol) {
                walk.note("Zeile " + std::to_string(row + 1) + " zeigt die Währung \"" + currency + "\"");
                return false;
            }
        }
        w->grab().save(QString::fromStdString((s.folder / "kontoauszug.png").string()));
        return clickItem(walk, w, 1);
    });
    walk.add("Ergebnis des Abgleichs", windowWithItem(d::itResSach), [&walk](QWidget* w) {
        auto* posted = qobject_cast<QLineEdit*>(item(w, d::itResOP));
        if (!posted || posted->text() != "1") {
            walk.note("OP-Buchungen: " + (posted ? posted->text().toStdString() : std::string("kein Feld")));
            return false;
        }
        return clickItem(walk, w, 1);
    });
    walk.add("Zahlungsliste nach dem Abgleich", workspace(s), [&walk, &s, c](QWidget*) {
        // The statement confirms the payment: marked reconciled, nothing
        // posted twice, the second invoice settled.
        if (dbGetNumberFromSQL(s.frame, "SELECT COUNT(*) FROM BZahl WHERE BZZVerbucht = 1", {}) != 1) {
            walk.note("die Zahlung ist nicht als abgeglichen markiert");
            return false;
        }
        const long postings = dbGetNumberFromSQL(s.frame, "SELECT COUNT(*) FROM bBuchung", {});
        if (postings < s.postings + 1) {
            walk.note("der Abgleich hat ER-2 nicht gebucht");
            return false;
        }
        if (itemRest(s.frame, s.supplier, "ER-2").Value() != 0) {
            walk.note("der Posten ER-2 ist offen: " + itemRest(s.frame, s.supplier, "ER-2").ToStr(2, 1));
            return false;
        }
        // Both invoices went out of the bank.
        tagKDATE today{};
        GetCurDate(&today);
        Currency saldo;
        ktzvk::HausbankGetSaldo(s.frame, 1, today, &saldo, -1);
        if (saldo.ToStr(2, 1) != c.balance) {
            walk.note("die Hausbank steht auf " + saldo.ToStr(2, 1) + ", nicht " + c.balance);
            return false;
        }
        return true;
    });
}

// The extras' reorganisation, asked and agreed to, keeps the house bank.
void addExtras(Walk& walk, Session& s)
{
    walk.add(
        "Extras: Reorganisation", workspace(s),
        [&walk](QWidget* w) { return chooseMenu(walk, w, {"Extras", "Reorganisation..."}); },
        {"Sollen die Daten reorganisiert werden?", "Die Reorganisation wurde erfolgreich abgeschlossen."});
    walk.add("Nach der Reorganisation", workspace(s), [&walk, &s](QWidget*) {
        if (dbGetNumberFromSQL(s.frame, "SELECT COUNT(*) FROM sHBank", {}) != 1) {
            walk.note("die Hausbank fehlt nach der Reorganisation");
            return false;
        }
        return true;
    });
}

TEST_P(PaymentsWalk, FromASupplierInvoiceToAReconciledStatement)
{
    const Case& c = GetParam();
    Session s;
    s.folder = qvx::testing::TestDir(std::string("zahlungsverkehr-") + c.name);
    qvx::SetSettingsPath((s.folder / "settings.ini").string());
    qvx::HostFrame frame;
    frame.app_folder = KONTORA_PROGRAM_DIR;
    const qvx::DataFolderResult data = qvx::OpenDataFolder(frame, (s.folder / "daten").string());
    ASSERT_TRUE(data.ok) << data.error;
    s.frame = frame.window();
    ASSERT_TRUE(KtStart(s.frame, TRUE, FALSE));
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(s.frame, &info) && info->SetTlnNr(1));
    tagKDATE today{};
    GetCurDate(&today);
    const std::string file = (s.folder / "daten" / "ZAHLUNG.ktr").string();
    ASSERT_TRUE(
        ktutils::CreateCompanyFromChart(s.frame, {file, "ZAHLUNG", "Zahlung AG", c.country, c.chart, today.year}));
    ASSERT_TRUE(info->SetMandantDatei(file.c_str()));
    // The new company comes with the payment constants and the payments'
    // work tables.
    qvx::RecordPtr konst(CreateRecord(s.frame, ktzvk::Instance(), "$sZvkK"));
    ASSERT_TRUE(konst && ktzvk::ZvkReadKonst(s.frame, konst.get()));
    EXPECT_EQ(qvx::TextField(konst.get(), z::FKZvkVZKonst), "KNr.$K:");
    for (const char* table : {"Abgleich", "Abgl_OP", "ZAbglDat", "BZahl"})
        EXPECT_EQ(dbGetNumberFromSQL(s.frame, "SELECT COUNT(*) FROM sqlite_master WHERE name = ?", {table}), 1)
            << table;

    QtViews views;
    // Prints go to the recording output after an agreed print dialog.
    qvx::forms::SetFormOutput(nullptr);
    qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return true; });
    frame.openMain();
    s.main = std::make_unique<qvx::QtHostWindow>(frame);
    s.main->resize(1100, 760);
    s.main->show();
    s.main->refresh();

    GetCurDate(&s.valueDate);
    Walk walk;
    addLedgerWork(walk, s, c);
    addPayment(walk, s, c);
    addStatement(walk, s, c);
    addExtras(walk, s);
    walk.start();
    walk.finish();
    EXPECT_FALSE(walk.failed()) << walk.failure();
    s.main.reset();
    qvx::SetPrintOptionsDriver(nullptr);
    frame.closeAll();
    KtStop(s.frame, FALSE);
    dbExit(s.frame);
    qvx::SetSettingsPath("");
}

INSTANTIATE_TEST_SUITE_P(Charts, PaymentsWalk,
                         ::testing::Values(Case{"SKR03",
                                                "SKR03 für Personengesellschaften und Einzelunternehmen",
                                                49,
                                                "S340000",
                                                "1190,00",
                                                "595,00",
                                                "1.190,00",
                                                "",
                                                "DE89370400440532013000",
                                                "Commerzbank Hamburg",
                                                "",
                                                "DE98700500001234567890",
                                                "BYLADEMMXXX",
                                                "",
                                                "",
                                                "S120000",
                                                "ASCII",
                                                ktzvk::kZArtASCII,
                                                "EUR",
                                                "€",
                                                "-1.785,00"},
                                           Case{"KMU",
                                                "Kontenplan für KMU (Personengesellschaften)",
                                                41,
                                                "S420000",
                                                "1081,00",
                                                "540,50",
                                                "1.081,00",
                                                "762",
                                                "CH9300762011623852957",
                                                "UBS Basel",
                                                "4835",
                                                "CH5604835012345678009",
                                                "CRESCHZZ80A",
                                                "S102000",
                                                "S109000",
                                                "S102000",
                                                "DTA",
                                                ktzvk::kZArtDTACH,
                                                "CHF",
                                                "SFR",
                                                "-1.621,50"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace paymentswalk
