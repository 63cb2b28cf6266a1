// From a purchase to its payment proposal, through the real Qt widgets on a
// company made from the SKR 03 chart as the wizard makes it: purchasing
// opened from the task list, a supplier with the IBAN of its bank made in
// the person dialog and a stock-kept article in the article dialog; a new
// purchase order for the supplier with the article typed into the
// order-number cell (the supplier's order data made on the way, as the
// window offers), saved as B000001; the goods receipt taken from it in the
// list of open orders and printed finally, which raises the stock. The
// supplier's invoice for the delivery is then keyed in the ledger's posting
// mask, and the payments application, opened from the task list, proposes
// it for the supplier through its menu. Every message box on the way is
// watched: one the walk does not expect fails it.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTest>

#include <string>

#include "BestellDialog/doc_window.h"
#include "BestellLib/purchase_records.h"
#include "KtUtils/module_instance.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungDialog.h"
#include "ids/ZahlungLib.h"
#include "testing/pdf_text.h"
#include "testing/qt_app.h"
#include "walk_support.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace purchasepaymentwalk {

namespace k = ids::KtrWin;
namespace z = ids::KtZvk;
using walktest::browseList;
using walktest::cellText;
using walktest::chooseMenu;
using walktest::clickItem;
using walktest::fillFields;
using walktest::item;
using walktest::Walk;
using walktest::windowWithItem;

constexpr char kSupplierName[] = "Schraubenwerk Nord";
constexpr char kArticle[] = "SCHRAUBE-M8";
constexpr WORD kBankNew = 3014;             // "Neu" of the person's bank connections
constexpr WORD kFirstStartQuestion = 3003;  // "Wollen Sie nun eine Hausbank anlegen ?"
constexpr WORD kPaymentList = 19968;
constexpr int kBankPage = 2;

// The stock of the article as its quantity row keeps it.
Currency stockOf(HWND window, const char* article)
{
    qvx::RecordPtr q(dbCreateOpenRecord(window, nullptr, "*ArtMenge", ktutils::kOpenRead));
    if (!q) return Currency(-1);
    SetFieldValue(q.get(), k::ArtMengeNr, article);
    return dbFind(q.get(), k::ArtMengeNr) ? qvx::MoneyField(q.get(), k::ArtBestand) : Currency(-1);
}

// Clicks into the cell, types the text and leaves the cell by Tab from the
// event loop: what leaving it opens (a question, a dialog) runs its own
// loop, in which the walk goes on.
bool typeIntoCellThenWait(Walk& walk, QWidget* window, int grid, int row, int field, const QString& text)
{
    QWidget* editor = walktest::clickCell(walk, window, grid, row, field);
    if (!editor) return false;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->selectAll();
    QTest::keyClicks(editor, text);
    QTimer::singleShot(0, editor, [editor] { QTest::keyClick(editor, Qt::Key_Tab); });
    return true;
}

// The header cell of the purchasing window.
std::string header(QWidget* w, WORD field) { return cellText(w, bestelldlg::kItemHeader, 0, field); }

// The master data: the supplier with its bank connection, the article.
void addMasterData(Walk& walk, const std::function<QWidget*()>& documents, std::string& supplier)
{
    walk.add("Stammdaten: Lieferanten", documents, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Lieferanten..."});
    });
    walk.add("Lieferantenliste: Neu", browseList("Lieferanten"),
             [&walk](QWidget* w) { return walktest::clickToolButton(walk, w, "Neu"); });
    walk.add("Lieferant anlegen: Anschrift und Bank", windowWithItem(k::PersKtoName1), [&walk](QWidget* w) {
        return fillFields(walk, w, {{k::PersKtoName1, kSupplierName}, {k::PersKtoOrt, "Bremen"}}) &&
               walktest::showPage(walk, w, kBankPage) && clickItem(walk, w, kBankNew);
    });
    walk.add("Bankverbindung: IBAN", windowWithItem(k::BVBankKonto, "Bankverbindung"), [&walk](QWidget* w) {
        return fillFields(walk, w, {{k::BVBankKonto, "DE89370400440532013000"}, {k::BVBankName, "Commerzbank"}}) &&
               clickItem(walk, w, IDOK);
    });
    walk.add("Lieferant anlegen: OK", walktest::pagedDialog("Lieferanten neu anlegen"),
             [&walk](QWidget* w) { return walktest::finishButton(walk, w); });
    walk.add("Lieferantenliste: neues Konto", browseList("Lieferanten"), [&walk, &supplier](QWidget* w) {
        supplier = walktest::rowWith(w, kSupplierName).toStdString();
        if (supplier.empty()) {
            walk.note("die Liste zeigt den neuen Lieferanten nicht");
            return false;
        }
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.add("Stammdaten: Artikel", documents, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Stammdaten", "Artikel..."});
    });
    walk.add("Artikelliste: Neu", browseList("Artikel"),
             [&walk](QWidget* w) { return walktest::clickToolButton(walk, w, "Neu"); });
    walk.add("Artikel anlegen: mit Lagerführung", windowWithItem(k::ArtNr), [&walk](QWidget* w) {
        if (!fillFields(walk, w, {{k::ArtNr, kArticle}, {k::ArtName1, "Schraube M8"}, {k::ArtVkPreis, "4,00"}}))
            return false;
        auto* stock = qobject_cast<QAbstractButton*>(item(w, k::ArtOptionen));
        if (!stock || !stock->isChecked()) {
            walk.note("\"mit Lagerführung\" ist nicht angekreuzt");
            return false;
        }
        return walktest::finishButton(walk, w);
    });
    walk.add("Artikelliste schließen", browseList("Artikel"), [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
}

// The purchase order typed and saved, the goods receipt taken from it and
// printed finally into a PDF file.
void addPurchase(Walk& walk, const std::function<QWidget*()>& documents, const std::string& pdf, HWND window)
{
    walk.add("Datei: Neu Bestellung", documents, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Datei", "Neu", "Bestellung"});
    });
    walk.add("Lieferantenauswahl", browseList("Lieferanten"),
             [&walk](QWidget* w) { return walktest::chooseRow(walk, w, kSupplierName); });
    // The article is not yet ordered from the supplier: the window offers
    // to record the supplier's order data, its order number and price.
    walk.add("Bestellung: Artikel in die Bestellnummer", documents,
             [&walk](QWidget* w) {
                 if (bestelldlg::Win().currentDocType != bestelllib::doc_kind::kBestellung) {
                     walk.note("keine Bestellung im Fenster");
                     return false;
                 }
                 return typeIntoCellThenWait(walk, w, bestelldlg::kItemPositions, 0, k::BestPosBestNr, kArticle);
             },
             {"nicht zugeordnet"});
    walk.add("Bestelldaten des Lieferanten: EK-Preis", windowWithItem(k::ArtLiefEKPreis, "Bestelldaten Lieferant"),
             [&walk](QWidget* w) {
                 return fillFields(walk, w, {{k::ArtLiefBestellNr, "M8-100"}, {k::ArtLiefEKPreis, "2,50"}}) &&
                        clickItem(walk, w, IDOK);
             });
    walk.add("Bestellung: Menge 20", documents, [&walk](QWidget* w) {
        if (!walktest::typeIntoCell(walk, w, bestelldlg::kItemPositions, 0, k::BestPosMengeStr, "20")) return false;
        const std::string row = cellText(w, bestelldlg::kItemPositions, 0, k::BestPosBestNr) + " " +
                                cellText(w, bestelldlg::kItemPositions, 0, k::BestPosArtNr) + " " +
                                cellText(w, bestelldlg::kItemPositions, 0, k::BestPosEPreis) + " " +
                                cellText(w, bestelldlg::kItemPositions, 0, k::BestPosGPreis);
        if (row != std::string("M8-100 ") + kArticle + " 2,50 50,00") {
            walk.note("die Zeile zeigt \"" + row + "\"");
            return false;
        }
        return chooseMenu(walk, w, {"Datei", "Speichern"});
    });
    walk.add("Bestellung B000001 gespeichert", documents, [&walk](QWidget* w) {
        if (header(w, k::BestDocErfNr) != "B000001") {
            walk.note("der Kopf zeigt \"" + header(w, k::BestDocErfNr) + "\"");
            return false;
        }
        return chooseMenu(walk, w, {"Datei", "Öffnen", "Lagerzugang..."});
    });
    walk.add("Offene Bestellungen: B000001", browseList("Bestellung"),
             [&walk](QWidget* w) { return walktest::chooseRow(walk, w, "B000001"); });
    walk.add("Lagerzugang: Lieferschein", documents, [&walk](QWidget* w) {
        const std::string quantity = cellText(w, bestelldlg::kItemPositions, 0, k::BestPosMengeStr);
        if (bestelldlg::Win().currentDocType != bestelllib::doc_kind::kWareneingang || quantity != "20") {
            walk.note("kein Lagerzugang über 20 im Fenster, die Menge ist \"" + quantity + "\"");
            return false;
        }
        return walktest::typeIntoCell(walk, w, bestelldlg::kItemDeliveryNote, 0, k::BestDocLSNr, "LS-815") &&
               chooseMenu(walk, w, {"Datei", "Drucken", "Drucken..."});
    });
    walk.add("Druckoptionen: in eine Datei", walktest::printOptions(),
             [&walk](QWidget* w) { return walktest::printToFile(walk, w); });
    walk.add(
        "Druckdatei", []() -> QWidget* { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [&walk, pdf](QWidget* w) { return walktest::chooseFile(walk, w, pdf); });
    walk.add("Bestand erhöht, Bestellung geliefert", documents, [&walk, window, pdf](QWidget*) {
        const Currency stock = stockOf(window, kArticle);
        qvx::RecordPtr order = bestelllib::OpenDocuments(window, ktutils::kOpenRead);
        const bool delivered = order &&
                               bestelllib::FindDocumentByNumber(order.get(), bestelllib::doc_kind::kBestellung,
                                                                "B000001") &&
                               qvx::LongField(order.get(), k::BestDocOptGeliefert);
        if (stock != Currency(20) || !delivered) {
            walk.note("der Bestand ist " + stock.ToStr(2, 0) + (delivered ? "" : ", B000001 ist nicht geliefert"));
            return false;
        }
        // The article's normal rate proposes the supplier the input-tax key
        // of 19 %: 50,00 net carry 9,50 tax.
        const Currency tax = qvx::MoneyField(order.get(), k::BestDocSteuer);
        if (tax != Currency(9, 5000)) {
            walk.note("B000001 trägt " + tax.ToStr(2, 0) + " Steuer statt 9,50");
            return false;
        }
        const std::string text = qvx::testing::PdfText(pdf);
        if (text.find("LS-815") == std::string::npos || text.find("B000001") == std::string::npos ||
            text.find("M8-100") == std::string::npos) {
            walk.note("der gedruckte Lagerzugang zeigt nicht LS-815 zu B000001 mit M8-100:\n" + text);
            return false;
        }
        return true;
    });
}

// The supplier's invoice keyed in the ledger's posting mask: 20 screws at
// 2,50 and 19 % input tax on the purchase account 3400.
void addInvoice(Walk& walk, walktest::WalkCompany& company, const std::string& supplier)
{
    walktest::addLedgerOpening(walk, company.mainWindow(), company.main().taskTree());
    walktest::addSupplierInvoice(walk, company.mainWindow(), supplier, "ER-1", "59,50", "S340000");
}

// The payments application: no house bank yet, no proposal at the start;
// the proposal made from the menu.
void addProposal(Walk& walk, walktest::WalkCompany& company, const std::string& supplier)
{
    const auto mainWindow = company.mainWindow();
    const auto payments = [mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return item(w, kPaymentList) ? w : nullptr;
    };
    walk.add("Aufgabenliste: Zahlungsverkehr", mainWindow, [&walk, &company](QWidget*) {
        return walktest::openFromTaskTree(walk, company.main().taskTree(), "Zahlungsverkehr");
    });
    walk.add("Hausbank später anlegen", windowWithItem(kFirstStartQuestion, "Zahlungsverkehr"),
             [&walk](QWidget* w) { return clickItem(walk, w, IDCANCEL); });
    walk.add("Keine Vorschläge beim Start", windowWithItem(ids::ZahlungDialog::itIntroListe),
             [&walk](QWidget* w) { return clickItem(walk, w, IDOK); });
    walk.add("Bearbeiten: Zahlungsvorschläge erstellen", payments, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Bearbeiten", "Zahlungsvorschläge erstellen"});
    });
    walk.add("Zahlungsvorschläge: OK", windowWithItem(ids::ZahlungLib::itZVorVon),
             [&walk](QWidget* w) { return clickItem(walk, w, IDOK); }, {"Es wurde(n) 1 Zahlung(en) übernommen."});
    walk.add("Zahlungsliste mit der Rechnung", payments, [&walk, &supplier](QWidget* w) {
        const std::string line = cellText(w, kPaymentList, 0, z::tDlgKonto) + " " +
                                 cellText(w, kPaymentList, 0, z::tDlgOpNr) + " " +
                                 cellText(w, kPaymentList, 0, z::tDlgZahlBetrag);
        if (line != supplier + " ER-1 59,50") {
            walk.note("die Zahlungsliste zeigt \"" + line + "\"");
            return false;
        }
        return true;
    });
}

TEST(PurchasePaymentWalk, ADeliveredOrdersInvoiceIsProposedForPayment)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(
        company.make("einkauf_zahlung", "EINKAUF", 49, "SKR03 für Personengesellschaften und Einzelunternehmen"))
        << company.error();
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto documents = [mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, bestelldlg::kItemPositions) ? w : nullptr;
    };
    std::string supplier;
    const std::string pdf = (company.folder() / "lagerzugang.pdf").string();

    Walk walk;
    walk.add("Aufgabenliste: Bestellwesen", mainWindow, [&walk, &company](QWidget*) {
        return walktest::openFromTaskTree(walk, company.main().taskTree(), "Bestellwesen");
    });
    addMasterData(walk, documents, supplier);
    addPurchase(walk, documents, pdf, company.window());
    addInvoice(walk, company, supplier);
    addProposal(walk, company, supplier);
    walk.start();
    walk.finish();
    EXPECT_FALSE(walk.failed()) << walk.failure();
}

}  // namespace purchasepaymentwalk
