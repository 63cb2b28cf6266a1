// Order processing as its first user meets it, through the real Qt widgets
// with mouse and key events, on a company made from a shipped chart as the
// wizard makes it (SKR 03 and the Swiss KMU chart): order processing opened
// from the main window's programs, a customer made in the person dialog
// and a service article in the article dialog, a new offer for that
// customer with three of the article typed into the position table, saved
// (its number shown), the order, the delivery note and the invoice derived
// and saved one after the other, the invoice printed finally into a PDF
// file (its number R000001) and posted, and its open item in the ledger.
// A second walk cancels a posted invoice by a cancellation invoice made
// through the window and checks the revenue and the open item after it.
// Every message box on the way is watched: one the walk does not expect
// fails it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "KtAbf2/document_kinds.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/posting_cursors.h"
#include "KtUtils/periods.h"
#include "controls/grid_api.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "testing/pdf_text.h"
#include "testing/qt_app.h"
#include "walk_support.h"

namespace orderswalk {

namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;
namespace doc_kind = ktabf2::doc_kind;
using walktest::browseList;
using walktest::chooseMenu;
using walktest::documentOfKind;
using walktest::item;
using walktest::leaveBy;
using walktest::named;
using walktest::openFromTaskTree;
using walktest::rowWith;
using walktest::typeInto;
using walktest::Walk;
using walktest::windowWithItem;

struct Chart {
    const char* name;
    LONG country;
    const char* chart;
    double gross;  // 37,50 with the country's standard tax
};

const Chart kCharts[] = {
    {"SKR03", 49, "SKR03 für Personengesellschaften und Einzelunternehmen", 44.63},
    {"KMU", 41, "Kontenplan für KMU (Personengesellschaften)", 40.54},
};

void PrintTo(const Chart& chart, std::ostream* out) { *out << chart.name; }

constexpr char kCustomer[] = "Kunde Auftrag";
constexpr char kArticle[] = "BERATUNG";  // a service: no stock to deliver from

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

// The text of a header cell of the document window.
std::string header(WORD field)
{
    char text[64] = {};
    DlgTableItemGetValue(auftragdlg::Win().mainDlg, t::itHeader, 0, field, QVT_TEXT, text);
    return text;
}

// The steps that open order processing from the main window's programs
// and make the customer in the person dialog and the service article in
// the article dialog; customer gets the new customer's number.
void addMasterData(Walk& walk, walktest::WalkCompany& company, QString& customer)
{
    const auto mainWindow = company.mainWindow();
    const auto documents = [mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, t::itPositions) ? w : nullptr;
    };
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
    walk.add("Stammdaten: Artikel", documents,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Stammdaten", "Artikel..."}); });
    walk.add("Artikelliste: Neu", browseList("Artikel"),
             [&walk](QWidget* w) { return walktest::clickToolButton(walk, w, "Neu"); });
    walk.add("Artikel anlegen", windowWithItem(k::ArtNr), [&walk](QWidget* w) {
        if (!walktest::fillFields(walk, w,
                                  {{k::ArtNr, kArticle}, {k::ArtName1, "Beratung je Stunde"}, {k::ArtVkPreis, "12,50"}}))
            return false;
        // A service keeps no stock.
        auto* stock = qobject_cast<QAbstractButton*>(item(w, k::ArtOptionen));
        if (!stock) {
            walk.note("kein Feld \"mit Lagerführung\"");
            return false;
        }
        if (stock->isChecked()) {
            QTest::mouseClick(stock, Qt::LeftButton, Qt::NoModifier, QPoint(6, stock->height() / 2));
            walktest::settle();
        }
        if (stock->isChecked()) {
            walk.note("\"mit Lagerführung\" bleibt angekreuzt");
            return false;
        }
        return walktest::finishButton(walk, w);
    });
    walk.add("Artikelliste schließen", browseList("Artikel"), [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
}

// The customer of the walk chosen in the customer list, as the user
// takes a row.
bool chooseCustomer(Walk& walk, QWidget* w)
{
    return walktest::chooseRow(walk, w, kCustomer);
}

// The final print of the document in the window into the PDF file; the
// print asks whether it went well and offers to post the document.
void addFinalPrint(Walk& walk, const std::function<QWidget*()>& documents, const std::string& pdf)
{
    walk.add("Drucken: Endgültig", documents, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Datei", "Drucken", "Endgültig..."});
    });
    walk.add("Druckoptionen: in eine Datei", walktest::printOptions(),
             [&walk](QWidget* w) { return walktest::printToFile(walk, w); });
    walk.add(
        "Druckdatei", []() -> QWidget* { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&walk, pdf](QWidget* w) { return walktest::chooseFile(walk, w, pdf); }, {"War der Ausdruck", "buchen"});
}

// A follow-up document: derived through the menu (the question and the
// take-over statistics expected), saved, stored as a document of the kind.
void addDerive(Walk& walk, const std::function<QWidget*()>& documents, const char* entry, LONG kind, const char* name,
               std::vector<std::string> onSave = {})
{
    walk.add(std::string("Weiterverarbeiten zu: ") + name, documents,
             [&walk, entry](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Weiterverarbeiten zu", entry}); },
             {"weiterverarbeitet", "Übernahme-Statistik"});
    walk.add(
        std::string(name) + " speichern", documentOfKind(documents, kind),
        [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Speichern"}); }, onSave);
    walk.add(std::string(name) + " gespeichert", documents, [&walk, name](QWidget*) {
        if (!auftragdlg::Win().docStored) {
            walk.note(std::string(name) + " nicht gespeichert");
            return false;
        }
        return true;
    });
}

// The contra account of the posting line on the customer's account with
// the voucher number (the revenue account of an invoice); "" when none.
std::string contraAccount(HWND window, const char* customer, const char* voucher)
{
    tagKDATE today{};
    GetCurDate(&today);
    PERIODE period = 0;
    HBUCHUNGREAD cursor = nullptr;
    if (!DateToPeriode(window, &today, &period) || !BuchungReadOpen(window, period, customer, &cursor)) return {};
    std::string found;
    ktfibu::PostingLineRead line;
    for (int ok = BuchungReadFirst(cursor, &line, nullptr); ok && found.empty();
         ok = BuchungReadNext(cursor, &line, nullptr))
        if (line.belegNr == voucher) found = line.gegenKonto;
    BuchungReadClose(cursor);
    return found;
}

// The account's balance up to this month.
Currency balance(HWND window, const std::string& account)
{
    tagKDATE today{};
    GetCurDate(&today);
    PERIODE period = 0;
    Currency saldo;
    if (DateToPeriode(window, &today, &period)) GetSaldo(window, nullptr, account.c_str(), period, &saldo);
    return saldo;
}

class OrdersWalk : public ::testing::TestWithParam<Chart> {};

TEST_P(OrdersWalk, FromAnOfferToThePrintedInvoiceAndItsOpenItem)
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
    const std::string pdf = (company.folder() / "rechnung.pdf").string();

    Walk walk;
    addMasterData(walk, company, customer);
    walk.add("Datei: Neu Angebot", documents,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Neu", "Angebot"}); });
    walk.add("Kundenauswahl", browseList("Kunden"), [&walk](QWidget* w) { return chooseCustomer(walk, w); });
    walk.add("Angebot für den Kunden", documents, [&walk, &customer](QWidget*) {
        const auto& w = auftragdlg::Win();
        if (header(k::ABFDocKundenNr) != customer.toStdString() || header(k::ABFDocErfNr) != "*neu*" ||
            w.docVisType != doc_kind::kAngebot) {
            walk.note("der Kopf zeigt Kunde \"" + header(k::ABFDocKundenNr) + "\", Vorgang \"" +
                      header(k::ABFDocErfNr) + "\", Art " + std::to_string(w.docVisType));
            return false;
        }
        return true;
    });
    walk.add("Angebot: Artikel und Menge 3", documents, [&walk](QWidget* w) {
        if (!walktest::typeIntoCell(walk, w, t::itPositions, 0, k::ABFPosArtNr, kArticle) ||
            !walktest::typeIntoCell(walk, w, t::itPositions, 0, k::ABFPosMengeStr, "3"))
            return false;
        const std::string total = walktest::cellText(w, t::itPositions, 0, k::ABFPosGPreis);
        if (total != "37,50") {
            walk.note("die Zeile kostet \"" + total + "\"");
            return false;
        }
        return true;
    });
    walk.add("Datei: Speichern", documents, [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Speichern"}); });
    walk.add("Angebot gespeichert", documents, [&walk](QWidget*) {
        if (!auftragdlg::Win().docStored || header(k::ABFDocErfNr).empty() || header(k::ABFDocErfNr) == "*neu*") {
            walk.note("der Vorgang heißt \"" + header(k::ABFDocErfNr) + "\"");
            return false;
        }
        return true;
    });
    walk.add("Weiterverarbeiten zu: Auftrag", documents,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Weiterverarbeiten zu", "Auftrag"}); },
             {"weiterverarbeitet"});
    walk.add("Auftrag speichern", documentOfKind(documents, doc_kind::kAuftrag),
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Speichern"}); });
    walk.add("Auftrag gespeichert", documents, [&walk](QWidget*) {
        if (!auftragdlg::Win().docStored || header(k::ABFDocErfNr) == "*neu*") {
            walk.note("der Auftrag heißt \"" + header(k::ABFDocErfNr) + "\"");
            return false;
        }
        return true;
    });
    addDerive(walk, documents, "Lieferschein", doc_kind::kLieferschein, "Lieferschein");
    // The order is fully invoiced: the save offers to set it done.
    addDerive(walk, documents, "Rechnung", doc_kind::kRechnung, "Rechnung", {"komplett abgerechnet"});
    // The final print numbers the invoice and writes it into a PDF file;
    // the document window then starts a new document.
    std::string invoiceNumber;
    addFinalPrint(walk, documents, pdf);
    // The printed invoice and its open item in the ledger, for three
    // hours at 12,50 and the country's tax.
    walk.add("Rechnung als PDF und offener Posten", documents, [&walk, &pdf, &customer, &chart](QWidget*) {
        const std::string text = qvx::testing::PdfText(pdf);
        if (text.find("R000001") == std::string::npos || text.find("37,50") == std::string::npos) {
            walk.note("die PDF-Datei zeigt nicht R000001 über 37,50:\n" + text);
            return false;
        }
        Currency rest;
        const QByteArray account = customer.toLatin1();
        if (!OpGetRestbetrag(auftragdlg::Win().mainWnd, account.constData(), "R000001", &rest) ||
            rest != Currency(chart.gross)) {
            walk.note("der offene Posten R000001 hat den Rest " + rest.ToStr(2, 0));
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

// A posted invoice cancelled through the window: "Neu, Stornorechnung"
// asks for the basis, the invoice number typed brings customer and
// positions, and the final print posts the cancellation invoice, which
// takes the revenue back and settles the invoice's open item.
TEST(OrdersCancelWalk, APostedInvoiceIsCancelledByACancellationInvoice)
{
    const Chart& chart = kCharts[0];
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make("auftrag_storno", "STORNO", chart.country, chart.chart)) << company.error();
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto documents = [mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, t::itPositions) ? w : nullptr;
    };
    QString customer;
    std::string revenueAccount;
    const std::string invoicePdf = (company.folder() / "rechnung.pdf").string();
    const std::string cancelPdf = (company.folder() / "storno.pdf").string();
    const Currency gross(chart.gross);

    Walk walk;
    addMasterData(walk, company, customer);
    walk.add("Datei: Neu Auftrag", documents,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Neu", "Auftrag"}); });
    walk.add("Kundenauswahl", browseList("Kunden"), [&walk](QWidget* w) { return chooseCustomer(walk, w); });
    walk.add("Auftrag: Artikel und Menge 3", documents, [&walk](QWidget* w) {
        return walktest::typeIntoCell(walk, w, t::itPositions, 0, k::ABFPosArtNr, kArticle) &&
               walktest::typeIntoCell(walk, w, t::itPositions, 0, k::ABFPosMengeStr, "3") &&
               chooseMenu(walk, w, {"Datei", "Speichern"});
    });
    addDerive(walk, documents, "Lieferschein", doc_kind::kLieferschein, "Lieferschein");
    addDerive(walk, documents, "Rechnung", doc_kind::kRechnung, "Rechnung", {"komplett abgerechnet"});
    addFinalPrint(walk, documents, invoicePdf);
    // The invoice is posted: its open item and the revenue it booked.
    walk.add("Rechnung gebucht", documents, [&walk, &customer, &revenueAccount, gross](QWidget*) {
        const HWND window = auftragdlg::Win().mainWnd;
        const QByteArray account = customer.toLatin1();
        Currency rest;
        if (!OpGetRestbetrag(window, account.constData(), "R000001", &rest) || rest != gross) {
            walk.note("der offene Posten R000001 hat den Rest " + rest.ToStr(2, 0));
            return false;
        }
        revenueAccount = contraAccount(window, account.constData(), "R000001");
        if (revenueAccount.empty() || balance(window, revenueAccount) == Currency()) {
            walk.note("die Rechnung hat kein Erlöskonto bebucht (\"" + revenueAccount + "\")");
            return false;
        }
        return true;
    });
    walk.add("Datei: Neu Stornorechnung", documents,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Neu", "Stornorechnung"}); });
    walk.add("Storno-Grundlagen: Rechnung R000001", windowWithItem(t::itStRechnung), [&walk](QWidget* w) {
        QWidget* invoice = item(w, t::itStRechnung);
        if (!invoice) {
            walk.note("kein Feld für die Rechnung");
            return false;
        }
        typeInto(invoice, "R000001");
        leaveBy(invoice, Qt::Key_Tab);
        return walktest::clickItem(walk, w, IDOK);
    });
    walk.add("Stornorechnung im Fenster", documentOfKind(documents, doc_kind::kStornorechnung), [&walk, &customer](QWidget* w) {
        const auto& win = auftragdlg::Win();
        const std::string article = walktest::cellText(w, t::itPositions, 0, k::ABFPosArtNr);
        if (header(k::ABFDocKundenNr) != customer.toStdString() || article != kArticle) {
            walk.note("Art " + std::to_string(win.docVisType) + ", Kunde \"" + header(k::ABFDocKundenNr) +
                      "\", Artikel \"" + article + "\"");
            return false;
        }
        return true;
    });
    addFinalPrint(walk, documents, cancelPdf);
    walk.add("Erlös zurückgenommen, offener Posten ausgeglichen", documents,
             [&walk, &customer, &revenueAccount](QWidget*) {
                 const HWND window = auftragdlg::Win().mainWnd;
                 const QByteArray account = customer.toLatin1();
                 Currency rest(1);
                 BOOL settled = FALSE;
                 ktfibu::OpoDetails item;
                 if (!OpGetRestbetrag(window, account.constData(), "R000001", &rest) || rest != Currency() ||
                     !GetOpoEx(window, account.constData(), "R000001", &settled, &item) || !settled) {
                     walk.note("der offene Posten R000001 hat den Rest " + rest.ToStr(2, 0) +
                               (settled ? "" : " und ist nicht ausgeglichen"));
                     return false;
                 }
                 const Currency revenue = balance(window, revenueAccount);
                 if (revenue != Currency()) {
                     walk.note("das Erlöskonto " + revenueAccount + " steht auf " + revenue.ToStr(2, 0));
                     return false;
                 }
                 return true;
             });
    walk.start();
    walk.finish();
    EXPECT_FALSE(walk.failed()) << walk.failure();
}

}  // namespace orderswalk
