// The list of documents as the user meets it, through the real Qt widgets,
// on a company made from the shipped SKR 03 as the wizard makes it: a
// customer and a service article made in their dialogs, an order for three
// of the article typed into the document window and saved, its delivery
// note and invoice derived and saved, the invoice printed finally into a PDF file and posted; then "Öffnen" shows
// the list of documents, narrowed to invoices through its kind menu, which
// finds the invoice and prints a copy of it into a second PDF file.
// Every message box on the way is watched: one the walk does not expect
// fails it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "KtAbf2/document_kinds.h"
#include "controls/grid_api.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "testing/pdf_text.h"
#include "testing/qt_app.h"
#include "walk_support.h"

namespace ordersbrowsewalk {

namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;
using walktest::browseList;
using walktest::chooseMenu;
using walktest::item;
using walktest::named;
using walktest::rowWith;
using walktest::selectRow;
using walktest::Walk;
using walktest::windowWithItem;

constexpr char kCustomer[] = "Kunde Liste";
constexpr char kArticle[] = "PRUEFUNG";  // a service: no stock to deliver from
constexpr char kDocuments[] = "Vorgang auswählen";

// An entry of the menu of a toolbar button of the list, chosen as the user
// opens the button's menu and clicks the entry.
bool chooseToolMenu(Walk& walk, QWidget* list, const QStringList& path)
{
    for (QToolBar* bar : list->findChildren<QToolBar*>())
        if (QAction* action = walktest::menuAction(bar->actions(), path); action && action->isEnabled()) {
            QTimer::singleShot(0, action, [action] { action->trigger(); });
            return true;
        }
    walk.note("kein freier Menüpunkt \"" + path.join(" > ").toStdString() + "\"");
    return false;
}

// The rows of the list, a line each, for the message of a failed step.
std::string rowsOf(QWidget* list)
{
    auto* rows = named<QAbstractItemView>(list, "rows");
    const QAbstractItemModel* m = rows ? rows->model() : nullptr;
    std::string text;
    for (int r = 0; m && r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) text += m->index(r, c).data().toString().toStdString() + " ";
        text += "\n";
    }
    return text;
}

TEST(OrdersBrowseWalk, TheInvoiceListFindsTheInvoiceAndPrintsACopy)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make("auftrag_liste", "LISTE", 49, "SKR03 für Personengesellschaften und Einzelunternehmen"))
        << company.error();
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto documents = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, t::itPositions) ? w : nullptr;
    };
    const auto fileDialog = []() -> QWidget* { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
    const std::string invoicePdf = (company.folder() / "rechnung.pdf").string();
    const std::string copyPdf = (company.folder() / "abschrift.pdf").string();

    Walk walk;
    walk.add("Programme: Auftragsbearbeitung", mainWindow, [&walk, &company](QWidget*) {
        return walktest::openFromTaskTree(walk, company.main().taskTree(), "Auftragsbearbeitung");
    });
    walk.add("Stammdaten: Kunden", documents,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Stammdaten", "Kunden..."}); });
    walk.add("Kundenliste: Neu", browseList("Kunden"),
             [&walk](QWidget* w) { return walktest::clickToolButton(walk, w, "Neu"); });
    walk.add("Kunde anlegen", windowWithItem(k::PersKtoName1), [&walk](QWidget* w) {
        return walktest::fillFields(walk, w, {{k::PersKtoName1, kCustomer}, {k::PersKtoOrt, "Regensburg"}}) &&
               walktest::finishButton(walk, w);
    });
    walk.add("Kundenliste schließen", browseList("Kunden"), [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.add("Stammdaten: Artikel", documents,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Stammdaten", "Artikel..."}); });
    walk.add("Artikelliste: Neu", browseList("Artikel"),
             [&walk](QWidget* w) { return walktest::clickToolButton(walk, w, "Neu"); });
    walk.add("Artikel anlegen", windowWithItem(k::ArtNr), [&walk](QWidget* w) {
        return walktest::fillServiceArticle(walk, w, kArticle, "Prüfung je Stunde", "12,50");
    });
    walk.add("Artikelliste schließen", browseList("Artikel"), [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.add("Datei: Neu Auftrag", documents,
             [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Neu", "Auftrag"}); });
    walk.add("Kundenauswahl", browseList("Kunden"), [&walk](QWidget* w) {
        if (!selectRow(walk, w, kCustomer)) return false;
        QTest::keyClick(named<QAbstractItemView>(w, "rows"), Qt::Key_Return);
        return true;
    });
    walk.add("Auftrag: Artikel und Menge 3", documents, [&walk](QWidget* w) {
        return walktest::typeIntoCell(walk, w, t::itPositions, 0, k::ABFPosArtNr, kArticle) &&
               walktest::typeIntoCell(walk, w, t::itPositions, 0, k::ABFPosMengeStr, "3");
    });
    walk.add("Auftrag speichern", documents, [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Speichern"}); });
    // The delivery note, then the invoice, derived and saved.
    const auto derive = [&walk, &documents](const char* entry, LONG kind, std::vector<std::string> onSave) {
        walk.add(
            std::string("Weiterverarbeiten zu: ") + entry, documents,
            [&walk, entry](QWidget* w) {
                if (!auftragdlg::Win().docStored) {
                    walk.note("der Vorgang ist nicht gespeichert");
                    return false;
                }
                return chooseMenu(walk, w, {"Datei", "Weiterverarbeiten zu", entry});
            },
            {"weiterverarbeitet", "Übernahme-Statistik"});
        walk.add(
            std::string(entry) + " speichern", walktest::documentOfKind(documents, kind),
            [&walk](QWidget* w) { return chooseMenu(walk, w, {"Datei", "Speichern"}); }, std::move(onSave));
    };
    // The statistic of a derived document may come after the derive step
    // has ended on a slow machine: its save step takes it too.
    derive("Lieferschein", ktabf2::doc_kind::kLieferschein, {"Übernahme-Statistik"});
    derive("Rechnung", ktabf2::doc_kind::kRechnung, {"komplett abgerechnet", "Übernahme-Statistik"});
    walk.add("Drucken: Endgültig", documents, [&walk](QWidget* w) {
        if (!auftragdlg::Win().docStored) {
            walk.note("die Rechnung ist nicht gespeichert");
            return false;
        }
        return chooseMenu(walk, w, {"Datei", "Drucken", "Endgültig..."});
    });
    walk.add("Druckoptionen: in eine Datei", walktest::printOptions(),
             [&walk](QWidget* w) { return walktest::printToFile(walk, w); });
    walk.add(
        "Druckdatei", fileDialog, [&walk, &invoicePdf](QWidget* w) { return walktest::chooseFile(walk, w, invoicePdf); },
        {"War der Ausdruck", "buchen"});
    walk.add("Datei: Öffnen", documents, [&walk, &invoicePdf](QWidget* w) {
        const std::string text = qvx::testing::PdfText(invoicePdf);
        if (text.find("R000001") == std::string::npos) {
            walk.note("die Rechnung R000001 wurde nicht gedruckt:\n" + text);
            return false;
        }
        return chooseMenu(walk, w, {"Datei", "Öffnen..."});
    });
    walk.add("Vorgangsliste: Auswahl Rechnungen", browseList(kDocuments),
             [&walk](QWidget* w) { return chooseToolMenu(walk, w, {"Auswahl", "Rechnungen"}); });
    walk.add("Vorgangsliste: Abschrift der Rechnung", browseList(kDocuments), [&walk](QWidget* w) {
        if (rowWith(w, "R000001").isEmpty()) {
            walk.note("die Liste der Rechnungen zeigt:\n" + rowsOf(w));
            return false;
        }
        return selectRow(walk, w, "R000001") && chooseToolMenu(walk, w, {"Drucken", "Abschrift"});
    });
    walk.add("Druckoptionen der Abschrift", walktest::printOptions(),
             [&walk](QWidget* w) { return walktest::printToFile(walk, w); });
    walk.add("Druckdatei der Abschrift", fileDialog,
             [&walk, &copyPdf](QWidget* w) { return walktest::chooseFile(walk, w, copyPdf); });
    walk.add("Abschrift als PDF, Liste schließen", browseList(kDocuments), [&walk, &copyPdf](QWidget* w) {
        const std::string text = qvx::testing::PdfText(copyPdf);
        if (text.find("R000001") == std::string::npos || text.find("Abschrift") == std::string::npos ||
            text.find("37,50") == std::string::npos) {
            walk.note("die PDF-Datei zeigt keine Abschrift von R000001 über 37,50:\n" + text);
            return false;
        }
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.start();
    walk.finish();
    EXPECT_FALSE(walk.failed()) << walk.failure();
}

}  // namespace ordersbrowsewalk
