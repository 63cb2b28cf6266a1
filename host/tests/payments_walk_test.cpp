// The payments application as a user meets it, through the real Qt widgets
// with mouse and key events, on a company made from the shipped SKR 03 as
// the wizard makes it: a supplier with 2 % discount in ten days and a house
// bank, an invoice of the supplier posted, then the payments application
// opened from the task list, the house bank's payment types agreed through
// the master-data menu, a payment proposal made through its menu, the
// payment list executed with the first transfer type of the house bank and
// posted, and the supplier's item settled; then the bank's MT940 statement
// read in the statement reconciliation, its line matched with the executed
// payment and confirmed, without posting the payment a second time; a
// second line of the statement, for a later invoice, typed in, assigned
// to that invoice through "OP-Aufteilung" and posted, which settles it; on
// the way a third line gets the money-transit account by its short form and
// is split through the account cell's context menu, then deleted again.
// Every message box on the way is watched: one the walk does not expect
// fails it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <filesystem>
#include <memory>
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/booking_types.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/tlninfo.h"
#include "KtZvk/ascii_file.h"
#include "KtZvk/online_banking.h"
#include "KtZvk/transfer_forms.h"
#include "db/db.h"
#include "forms/output.h"
#include "host/frame.h"
#include "host/startup.h"
#include "ids/KtFibu.h"
#include "ids/KtZvk.h"
#include "ids/ZahlungDialog.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungLib.h"
#include "KtZvk/payment_constants.h"
#include "qtui/host_window.h"
#include "qtui/print_options_dialog.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"
#include "utils/files.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "walk_support.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace paymentswalk {

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;
namespace d = ids::ZahlungDialog;
namespace f = ids::KtFibu;
using walktest::chooseMenu;
using walktest::clickItem;
using walktest::openFromTaskTree;
using walktest::item;
using walktest::QtViews;
using walktest::Walk;
using walktest::windowWithItem;
using walktest::browseList;
using walktest::clickToolButton;
using walktest::doubleClickAt;

constexpr char kChart[] = "SKR03 für Personengesellschaften und Einzelunternehmen";
constexpr char kSupplier[] = "K000001";
constexpr char kPurchase[] = "S340000";  // Wareneingang 19 % Vorsteuer
constexpr LONG kPurchaseInvoice = 2005;  // the business transaction of a purchase invoice
constexpr WORD kListGrid = 19968;
constexpr WORD kOpGrid = 22656, kOpOk = 3005;  // the open-item assignment

// The supplier with its bank, and the
// company's house bank in euro posting to the bank account.
void storeMasterData(HWND window)
{
    qvx::RecordPtr person(dbCreateOpenRecord(window, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
    ASSERT_TRUE(person);
    const LONG group = 1;
    const char kind = 'K';
    SetFieldValue(person.get(), k::PersKtoNummer, kSupplier);
    SetFieldValue(person.get(), k::PersKtoArt, &kind);
    SetFieldValue(person.get(), k::PersKtoKurzbez, "GROSSHANDEL");
    SetFieldValue(person.get(), k::PersKtoName1, "Süd-Großhandel AG");
    SetFieldValue(person.get(), k::PersKtoGruppe, &group);
    SetFieldValue(person.get(), k::PersKtoBankKto1, "0123456789");
    SetFieldValue(person.get(), k::PersKtoBLZ1, "70050000");
    ASSERT_TRUE(dbStore(person.get(), k::PersKtoNummer));

    qvx::RecordPtr bank(dbCreateOpenRecord(window, nullptr, "*sHBank", ktutils::kOpenReadWrite));
    ASSERT_TRUE(bank);
    const LONG number = 1;
    SetFieldValue(bank.get(), k::hbNummer, &number);
    SetFieldValue(bank.get(), k::hbKurzbez, "Sparkasse");
    SetFieldValue(bank.get(), k::hbBankKonto, "1234567890");
    SetFieldValue(bank.get(), k::hbBankleitzahl, "70050000");
    SetFieldValue(bank.get(), k::hbBankBezeichnung, "Stadtsparkasse München");
    SetFieldValue(bank.get(), k::hbFibuKto, "S120000");
    SetFieldValue(bank.get(), k::hbGeldtransitKto, "S136000");
    // The account is kept in euro.
    int euro = -1;
    ASSERT_TRUE(KtInitWaehrung(window) && KtGetWaehrungIndex("EUR", &euro));
    const LONG currency = euro;
    SetFieldValue(bank.get(), k::HBWhrgNr, &currency);
    ASSERT_TRUE(dbStore(bank.get(), k::hbNummer));
}

// A supplier's invoice of today with 19 % input tax: RE-1 of 1000.00 gross
// with 2 % discount in ten days, RE-2 of 500.00 without.
void postInvoice(HWND window, const char* number = "RE-1")
{
    const bool first = std::string(number) == "RE-1";
    LONG opArt = 0;
    char taxKind = '-', taxSide = '-';
    ASSERT_EQ(GetBuchArt(window, kPurchaseInvoice, &opArt, &taxKind, &taxSide, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr),
              1);
    tagKDATE today{};
    GetCurDate(&today);
    PERIODE period = 0;
    ASSERT_TRUE(DateToPeriode(window, &today, &period));
    // 840.34 + 159.66 = 1000.00; 420.17 + 79.83 = 500.00
    const Currency net = first ? Currency(840, 3400) : Currency(420, 1700);
    const Currency tax = first ? Currency(159, 6600) : Currency(79, 8300);
    BUCHHANDLE h = nullptr;
    ASSERT_TRUE(BuchungOpen(window, ktfibu::kBuchAutoSteuer, &h));
    DWORD posting = 0;
    const bool posted = BuchungWriteSingleSatz(h, &posting, 1, period, number, today, "Wareneinkauf", nullptr,
                                               kPurchase, kSupplier, net.Cy(), taxKind, taxSide, 9, &tax.Cy(), opArt,
                                               number, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, -1);
    std::string error;
    BuchungGetError(h, &error);
    ASSERT_TRUE(posted) << error;
    ASSERT_TRUE(BuchungClose(h, 1)) << error;
    if (!first) return;
    // The item's terms: 2 % discount within ten days.
    qvx::RecordPtr item(dbCreateOpenRecord(window, ktfibu::Instance(), "$bOpoMain", ktutils::kOpenReadWrite));
    ASSERT_TRUE(item);
    SetFieldValue(item.get(), f::OpMainKonto, kSupplier);
    SetFieldValue(item.get(), f::OpMainNummer, "RE-1");
    ASSERT_TRUE(dbFind(item.get(), f::OpMainMainIndex));
    const LONG days = 10;
    SetFieldValue(item.get(), f::OpMainZKDSktTage1, &days);
    SetFieldValue(item.get(), f::OpMainZKDSktSatz1, &Currency(2).Cy());
    ASSERT_TRUE(dbUpdate(item.get(), f::OpMainMainIndex));
}

// The house bank also reads its statements as MT940 files the user picks;
// the bank's statement of today with the payment of 980.00.
std::string prepareStatement(HWND window, const fs::path& folder)
{
    qvx::RecordPtr bank(dbCreateOpenRecord(window, nullptr, "*sHBank", ktutils::kOpenReadWrite));
    const LONG number = 1;
    const LONG types = (1 << (ktzvk::kZArtUeberweisungD - 1)) | (1 << (ktzvk::kZArtBTX - 1));
    SetFieldValue(bank.get(), k::hbNummer, &number);
    if (!dbFind(bank.get(), k::hbNummer)) return {};
    SetFieldValue(bank.get(), k::HBZArten, &types);
    if (!dbUpdate(bank.get(), k::hbNummer)) return {};
    LONG pick = -10;
    RegistrySetValue(window, "Profile", "KEIN_BTX", &pick, QVT_LONG, 0);
    tagKDATE today{};
    GetCurDate(&today);
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", today.year % 100, today.month, today.day);
    const std::string d = date;
    const std::string text = "70050000\r\n1234567890\r\n\r\n:20:STARTUMS\r\n:25:70050000/1234567890\r\n:28C:12/1\r\n"
                             ":60F:C" + d + "EUR0,00\r\n:61:" + d + d.substr(2) + "D980,00NTRFNONREF\r\n"
                             ":86:020?20RE-1 Sued-Grosshandel\r\n:62F:C" + d + "EUR4020,00\r\n";
    const std::string file = (folder / "auszug.sta").string();
    return qvx::WriteFileAtomically(file, text, 0600) ? file : std::string();
}

Currency itemRest(HWND window, const char* number = "RE-1")
{
    ktfibu::OpoDetails details;
    BOOL settled = FALSE;
    return GetOpoEx(window, kSupplier, number, &settled, &details) ? details.waehrungRest : Currency(-1);
}

// The window of the executed payments while it is shown.
QWidget* gezahltWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Gezahlt" && item(w, d::itGezahltBaum)) return w;
    return nullptr;
}

// The text of a cell of the workspace's list.
std::string cell(QWidget* main, int row, int field, int grid = kListGrid)
{
    QWidget* table = item(main, grid);
    TableGrid* g = table ? qvx::TableFromWindow(qvx::WidgetWindow(table)) : nullptr;
    return g && row < g->recordCount() ? g->cellText(row, g->fieldIndex(field)) : std::string("(keine Zeile)");
}

// The house bank's payment types from the master-data menu: every German
// type listed with its agreement mark, ASCII agreed by a double click and
// stored with the house bank (the cheque creditor it names is created on
// the way).
void addHouseBankTypes(Walk& walk, const std::function<QWidget*()>& workspace, HWND window, const fs::path& folder)
{
    constexpr int kTypeList = 3004;
    walk.add("Stammdaten: Hausbanken", workspace, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Hausbanken..."});
    });
    walk.add("Hausbank bearbeiten", browseList("Hausbank"), [&walk](QWidget* w) {
        auto* rows = walktest::named<QAbstractItemView>(w, "rows");
        if (!rows || !rows->model() || rows->model()->rowCount() != 1) {
            walk.note("die Liste zeigt nicht die eine Hausbank");
            return false;
        }
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                          rows->visualRect(rows->model()->index(0, 0)).center());
        walktest::settle();
        return clickToolButton(walk, w, "Bearbeiten");
    });
    walk.add("Zahlungsarten: ASCII vereinbaren", [] { return walktest::modal("Hausbank bearbeiten"); },
             [&walk, &folder](QWidget* w) {
                 auto* pages = walktest::named<QTabWidget>(w, "pages");
                 if (!pages || pages->count() != 3) {
                     walk.note("der Dialog hat nicht die drei Seiten");
                     return false;
                 }
                 QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier,
                                   pages->tabBar()->tabRect(1).center());
                 walktest::settle();
                 auto* list = qobject_cast<QAbstractItemView*>(item(w, kTypeList));
                 if (!list || !list->model()) {
                     walk.note("keine Liste der Zahlungsarten");
                     return false;
                 }
                 // Each line: its mark (1 not agreed, 2 agreed) and the type.
                 QStringList lines;
                 for (int r = 0; r < list->model()->rowCount(); ++r) {
                     const QString line = list->model()->index(r, 0).data().toString();
                     lines << QString::number(line.isEmpty() ? 0 : line.front().unicode()) + line.mid(1).trimmed();
                 }
                 const QString expected = "2Überweisung 1DTA 1ONLINE 2Lastschrift 2Scheck 1ASCII";
                 if (lines.join(' ') != expected) {
                     walk.note("die Liste zeigt \"" + lines.join(' ').toStdString() + "\"");
                     return false;
                 }
                 const QPoint at = list->visualRect(list->model()->index(5, 0)).center();
                 doubleClickAt(list->viewport(), at);
                 walktest::settle();
                 if (!list->model()->index(5, 0).data().toString().startsWith(QChar(2))) {
                     walk.note("ASCII ist nicht als vereinbart markiert");
                     return false;
                 }
                 w->grab().save(QString::fromStdString((folder / "hausbank_zahlungsarten.png").string()));
                 QWidget* ok = walktest::named<QWidget>(w, "ok");
                 if (!ok) return false;
                 walktest::clickThenWait(ok);
                 return true;
             },
             {"Der Scheckkreditor K000000 existiert nicht."});
    walk.add("Hausbanken schließen", browseList("Hausbank"), [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.add("Hausbank mit ASCII gespeichert", workspace, [&walk, window](QWidget*) {
        ktzvk::HausbankDaten bank;
        const DWORD expected = 0x7 | (1u << (ktzvk::kZArtASCII - 1));
        if (!ktzvk::HausbankLesen(window, 1, &bank) || bank.zahlungsarten != expected) {
            walk.note("gespeichert sind die Zahlungsarten " + std::to_string(bank.zahlungsarten));
            return false;
        }
        return true;
    });
}

TEST(PaymentsWalk, FromASupplierInvoiceToASettledItem)
{
    const fs::path folder = qvx::testing::TestDir("zahlungsverkehr");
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
    const std::string file = (folder / "daten" / "ZAHLUNG.ktr").string();
    ASSERT_TRUE(ktutils::CreateCompanyFromChart(window, {file, "ZAHLUNG", "Zahlung GmbH", 49, kChart, today.year}));
    ASSERT_TRUE(info->SetMandantDatei(file.c_str()));
    storeMasterData(window);
    postInvoice(window);
    ASSERT_EQ(itemRest(window).ToStr(2, 1), "1.000,00");

    QtViews views;
    // Prints go to the recording output after an agreed print dialog.
    qvx::forms::SetFormOutput(nullptr);
    qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return true; });
    frame.openMain();
    auto main = std::make_unique<qvx::QtHostWindow>(frame);
    main->resize(1100, 760);
    main->show();
    main->refresh();
    const auto mainWindow = [&main]() -> QWidget* {
        return main && main->isVisible() && !QApplication::activeModalWidget() ? main.get() : nullptr;
    };
    const auto workspace = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return item(w, kListGrid) ? w : nullptr;
    };

    long postingsBefore = 0;
    std::string statement;
    Walk walk;
    walk.add("Aufgabenliste: Zahlungsverkehr öffnen", mainWindow, [&walk, &main](QWidget*) {
        return openFromTaskTree(walk, main->taskTree(), "Zahlungsverkehr");
    });
    // The first opening asks whether to make proposals: "Keine Vorschläge
    // erstellen" is preset and taken.
    walk.add("Sollen neue Vorschläge erstellt werden?", windowWithItem(ids::ZahlungDialog::itIntroListe),
             [&walk](QWidget* w) { return clickItem(walk, w, 1); });
    walk.add("Zahlungsliste", workspace, [](QWidget*) { return true; });
    addHouseBankTypes(walk, workspace, window, folder);
    walk.add("Bearbeiten: Zahlungsvorschläge erstellen", workspace, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Bearbeiten", "Zahlungsvorschläge erstellen"});
    });
    walk.add(
        "Zahlungsvorschläge: OK", windowWithItem(l::itZVorVon),
        [&walk](QWidget* w) { return clickItem(walk, w, 1); },
        {"Es wurde(n) 1 Zahlung(en) übernommen."});
    walk.add("Zahlungsliste mit dem Vorschlag", workspace, [&walk](QWidget* w) {
        const std::string line = cell(w, 0, z::tDlgKonto) + " " + cell(w, 0, z::tDlgOpNr) + " " +
                                 cell(w, 0, z::tDlgZahlBetrag) + " " + cell(w, 0, z::tDlgZahlArt);
        if (line != "K000001 RE-1 980,00 Zahlen") {
            walk.note("die Liste zeigt \"" + line + "\"");
            return false;
        }
        return chooseMenu(walk, w, {"Bearbeiten", "Zahlungen ausführen"});
    });
    walk.add("Zahlungen ausführen: Ausführen", windowWithItem(l::itExHausbank),
             [&walk](QWidget* w) { return clickItem(walk, w, l::itExAusfuehren); });
    walk.add("Buchen", windowWithItem(l::itBuchenProtokoll, "Buchen"), [&walk](QWidget* w) { return clickItem(walk, w, 1); });
    walk.add("Zahlungen ausführen: Beenden", windowWithItem(l::itExHausbank),
             [&walk](QWidget* w) { return clickItem(walk, w, 2); });
    walk.add("Zahlungsliste ohne die ausgeführte Zeile", workspace, [&walk, window, &folder, &postingsBefore, &statement](QWidget* w) {
        if (!cell(w, 0, z::tDlgOpNr).empty()) {
            walk.note("die Liste zeigt noch \"" + cell(w, 0, z::tDlgOpNr) + "\"");
            return false;
        }
        if (itemRest(window).Value() != 0) {
            walk.note("der Posten RE-1 ist offen: " + itemRest(window).ToStr(2, 1));
            return false;
        }
        // A later invoice the statement pays without a run.
        postInvoice(window, "RE-2");
        if (itemRest(window, "RE-2").ToStr(2, 1) != "500,00") {
            walk.note("die Rechnung RE-2 ist nicht offen");
            return false;
        }
        postingsBefore = dbGetNumberFromSQL(window, "SELECT COUNT(*) FROM bBuchung", {});
        statement = prepareStatement(window, folder);
        if (statement.empty()) {
            walk.note("der Kontoauszug ist nicht angelegt");
            return false;
        }
        return chooseMenu(walk, w, {"Bearbeiten", "Kontoauszug Schnellerfassung..."});
    });
    walk.add("Kontoauszug Schnellerfassung: Einlesen", windowWithItem(d::itAbglGrid),
             [&walk](QWidget* w) { return clickItem(walk, w, d::itAbglEinlesen); });
    walk.add(
        "MT940-Dateiauswahl",
        []() -> QWidget* {
            QWidget* w = QApplication::activeWindow();
            return w && w->windowTitle() == "MT940-Dateiauswahl" ? w : nullptr;
        },
        [&statement, &walk](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            if (!files) {
                walk.note(std::string("Dateiauswahl ist ") + w->metaObject()->className());
                return false;
            }
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            if (!name) {
                walk.note("die Dateiauswahl hat kein Namensfeld");
                return false;
            }
            QTimer::singleShot(0, name, [name, &statement] {
                name->setText(QString::fromStdString(statement));
                QTest::keyClick(name, Qt::Key_Return);
            });
            return true;
        },
        {"Beleg übernommen"});
    walk.add("Protokoll des Einlesevorgangs", [] { return walktest::modal("Protokoll des Einlesevorgangs"); },
             [](QWidget* w) {
                 QTimer::singleShot(0, w, [w] { w->close(); });
                 return true;
             });
    walk.add("Kontoauszug: die Zahlung erkannt", windowWithItem(d::itAbglGrid), [&walk](QWidget* w) {
        const std::string line = cell(w, 0, l::tZAKonto, d::itAbglGrid) + " " +
                                 cell(w, 0, l::tZAAusgang, d::itAbglGrid) + " " +
                                 cell(w, 0, l::tZABuchen, d::itAbglGrid);
        // The transfer went out through the bank's account when it was executed.
        if (line != "S120000 980,00 -") {
            walk.note("die Zeile zeigt \"" + line + "\"");
            return false;
        }
        return walktest::typeIntoCell(walk, w, d::itAbglGrid, 0, l::tZABuchen, "!");
    });
    walk.add("Kontoauszug: Zeile für RE-2 erfassen", windowWithItem(d::itAbglGrid), [&walk](QWidget* w) {
        return walktest::typeIntoCell(walk, w, d::itAbglGrid, 1, l::tZAKonto, kSupplier) &&
               walktest::typeIntoCell(walk, w, d::itAbglGrid, 1, l::tZAAusgang, "500") &&
               walktest::typeIntoCell(walk, w, d::itAbglGrid, 1, l::tZAOpRefNr, "RE-2") &&
               clickItem(walk, w, d::itAbglOpAufteilung);
    });
    walk.add("Ausgleich Offene Posten: RE-2", windowWithItem(kOpGrid), [&walk](QWidget* w) {
        if (!walktest::typeIntoCell(walk, w, kOpGrid, 0, f::tOPNummer, "RE-2")) return false;
        const std::string paid = cell(w, 0, f::tOPZahlBetrag, kOpGrid);
        if (paid != "500,00") {
            walk.note("der Posten wird mit \"" + paid + "\" bezahlt");
            return false;
        }
        return clickItem(walk, w, kOpOk);
    });
    // The executed payments stand beside the running reconciliation and take
    // the user's clicks.
    walk.add("Kontoauszug: Gezahlte Vorgänge", windowWithItem(d::itAbglGrid),
             [&walk](QWidget* w) { return clickItem(walk, w, d::itAbglGezahlt); });
    walk.add("Gezahlt", gezahltWindow, [&walk, &folder](QWidget* w) {
        w->grab().save(QString::fromStdString((folder / "gezahlt.png").string()));
        auto* tree = qobject_cast<QTreeWidget*>(item(w, d::itGezahltBaum));
        const std::string run = tree && tree->topLevelItemCount() ? tree->topLevelItem(0)->text(0).toStdString() : "";
        if (run.find("(Überweisung) -980,00") == std::string::npos) {
            walk.note("der Baum zeigt \"" + run + "\"");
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
    walk.add("Kontoauszug: Rechtsklick auf das Konto", windowWithItem(d::itAbglGrid), [&walk](QWidget* w) {
        const std::string account = cell(w, 2, l::tZAKonto, d::itAbglGrid);
        if (account != "S136000") {
            walk.note("die Kurzform ergab \"" + account + "\"");
            return false;
        }
        QWidget* table = item(w, d::itAbglGrid);
        TableGrid* g = qvx::TableFromWindow(qvx::WidgetWindow(table));
        GridRect at{};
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
        [&walk, &folder](QWidget* w) {
            QStringList entries;
            for (QAction* a : w->actions()) entries << a->text();
            if (entries != QStringList{"Aufteilung", "OP-Aufteilung"}) {
                walk.note("das Kontextmenü bietet " + entries.join(" | ").toStdString());
                return false;
            }
            w->grab().save(QString::fromStdString((folder / "kontextmenue.png").string()));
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
    walk.add("Kontoauszug: OK", windowWithItem(d::itAbglGrid), [&walk, &folder](QWidget* w) {
        if (gezahltWindow()) {
            walk.note("das Fenster \"Gezahlt\" ist noch offen");
            return false;
        }
        const std::string mark = cell(w, 0, l::tZABuchen, d::itAbglGrid) + cell(w, 1, l::tZABuchen, d::itAbglGrid);
        if (mark != "!!") {
            walk.note("die Zeilen sind nicht zum Buchen markiert: \"" + mark + "\"");
            return false;
        }
        w->grab().save(QString::fromStdString((folder / "kontoauszug.png").string()));
        return clickItem(walk, w, 1);
    });
    walk.add("Ergebnis des Abgleichs", windowWithItem(d::itResSach), [&walk, &folder](QWidget* w) {
        auto* posted = qobject_cast<QLineEdit*>(item(w, d::itResOP));
        if (!posted || posted->text() != "1") {
            walk.note("OP-Buchungen: " + (posted ? posted->text().toStdString() : std::string("kein Feld")));
            return false;
        }
        w->grab().save(QString::fromStdString((folder / "abgleich_ergebnis.png").string()));
        return clickItem(walk, w, 1);
    });
    walk.add("Zahlungsliste nach dem Abgleich", workspace, [&walk, window, &postingsBefore](QWidget*) {
        // The statement confirms the payment: marked reconciled, nothing
        // posted twice, the bank's balance the paid amount.
        if (dbGetNumberFromSQL(window, "SELECT COUNT(*) FROM BZahl WHERE BZZVerbucht = 1", {}) != 1) {
            walk.note("die Zahlung ist nicht als abgeglichen markiert");
            return false;
        }
        // One posting: the line of RE-2.
        if (dbGetNumberFromSQL(window, "SELECT COUNT(*) FROM bBuchung", {}) != postingsBefore + 1) {
            walk.note("der Abgleich hat die Zahlung noch einmal oder RE-2 nicht gebucht");
            return false;
        }
        if (itemRest(window, "RE-2").Value() != 0) {
            walk.note("der Posten RE-2 ist offen: " + itemRest(window, "RE-2").ToStr(2, 1));
            return false;
        }
        tagKDATE today{};
        GetCurDate(&today);
        Currency saldo;
        ktzvk::HausbankGetSaldo(window, 1, today, &saldo, -1);
        if (saldo.ToStr(2, 1) != "-1.480,00") {
            walk.note("die Hausbank steht auf " + saldo.ToStr(2, 1));
            return false;
        }
        return true;
    });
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

}  // namespace paymentswalk
