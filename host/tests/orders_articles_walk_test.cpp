// Articles in a document through the real Qt widgets, on a company made
// from the SKR 03 chart as the wizard makes it: a customer and a cabinet
// with its bill of materials stored as their dialogs store them; in a new
// order the cabinet is looked up in the article list from the article cell
// (F2), its bill of materials comes below it after the question, and the
// menu command explodes it: the components become positions of their own,
// numbered below the cabinet, with their quantities times the cabinet's.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

#include <string>

#include "AuftragDialog/doc_window.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtMain2/tests/dialog_store.h"
#include "controls/grid_api.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "testing/qt_app.h"
#include "walk_support.h"

namespace ordersarticleswalk {

namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;
using walktest::browseList;
using walktest::chooseMenu;
using walktest::chooseRow;
using walktest::item;
using walktest::named;
using walktest::Walk;

constexpr char kCustomer[] = "D000001";
constexpr char kCabinet[] = "SCHRANK";

// The cabinet of two components: four boards and twelve screws.
void storeCabinet(HWND window)
{
    ktabf2::test::StoreArticle(window, kCabinet, "Schaltschrank", Currency(300));
    ktabf2::test::StoreArticle(window, "BRETT", "Brett", Currency(20));
    ktabf2::test::StoreArticle(window, "SCHRAUBE", "Schraube M6", Currency(1));
    CStueckliste bill;
    ASSERT_TRUE(bill.Init(window, kCabinet));
    qvx::RecordPtr line(CreateRecord(window, nullptr, "*StckList"));
    for (auto [component, quantity] : {std::pair{"BRETT", 4}, {"SCHRAUBE", 12}}) {
        ClearRecord(line.get());
        SetFieldValue(line.get(), k::StckListNr, kCabinet);
        SetFieldValue(line.get(), k::StckListArtNr, component);
        qvx::SetMoneyField(line.get(), k::StckListMenge, Currency(quantity));
        SetFieldValue(line.get(), k::StckListMengeStr, std::to_string(quantity).c_str());
        ASSERT_TRUE(bill.Add(line.get()));
    }
    ASSERT_TRUE(bill.Save(kCabinet));
}

// Clicks into the cell of the position table and presses the key.
bool keyInCell(Walk& walk, QWidget* window, int row, int field, Qt::Key key)
{
    QWidget* editor = walktest::clickCell(walk, window, t::itPositions, row, field);
    if (!editor) return false;
    QTimer::singleShot(0, editor, [editor, key] { QTest::keyClick(editor, key); });
    return true;
}

// The rows of the position table: kind, number, article and quantity.
std::string rows()
{
    const HWND table = auftragdlg::Win().posTable;
    std::string out;
    qvx::RecordPtr r(CreateDuplicateRecord(auftragdlg::Win().posWorkRec.get()));
    for (int i = 0; r && i < DlgTableGetSize(table, 0); ++i) {
        if (!auftragdlg::ReadPosRow(i, r.get())) continue;
        out += std::to_string(qvx::LongField(r.get(), k::ABFPosType)) + " " + qvx::TextField(r.get(), k::ABFPosNr) +
               " " + qvx::TextField(r.get(), k::ABFPosArtNr) + " " +
               qvx::MoneyField(r.get(), k::ABFPosMenge).ToStr(0, 0) + "\n";
    }
    return out;
}

TEST(OrdersArticlesWalk, ACabinetLookedUpInTheListBringsItsBillWhichIsExploded)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(
        company.make("auftrag_stueckliste", "STUECK", 49, "SKR03 für Personengesellschaften und Einzelunternehmen"))
        << company.error();
    masterdata::test::StoreNewPerson(company.window(), kCustomer, [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Schreinerei Bauer");
        SetFieldValue(r, k::PersKtoOrt, "Passau");
    });
    ASSERT_NO_FATAL_FAILURE(storeCabinet(company.window()));
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto documents = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, t::itPositions) ? w : nullptr;
    };

    Walk walk;
    walk.add("Programme: Auftragsbearbeitung", mainWindow, [&walk, &company](QWidget*) {
        return walktest::openFromTaskTree(walk, company.main().taskTree(), "Auftragsbearbeitung");
    });
    walk.add("Datei: Neu Auftrag", documents, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Datei", "Neu", "Auftrag"});
    });
    walk.add("Kundenauswahl", browseList("Kunden"), [&walk](QWidget* w) { return chooseRow(walk, w, kCustomer); });
    walk.add("Artikelnummer: Suche (F2)", documents, [&walk](QWidget* w) {
        if (auftragdlg::Win().docVisType != ktabf2::doc_kind::kAuftrag) {
            walk.note("kein Auftrag im Fenster");
            return false;
        }
        return keyInCell(walk, w, 0, k::ABFPosArtNr, Qt::Key_F2);
    });
    walk.add("Artikelliste: Schaltschrank", browseList("Artikel"),
             [&walk](QWidget* w) { return chooseRow(walk, w, kCabinet); }, {"Stückliste zu Artikel"});
    walk.add("Stückliste unter dem Schrank", documents, [&walk](QWidget*) {
        const std::string shown = rows();
        if (shown != "0 1 SCHRANK 1\n5  BRETT 4\n5  SCHRAUBE 12\n") {
            walk.note("die Zeilen sind\n" + shown);
            return false;
        }
        return true;
    });
    walk.add("Menge des Schranks: 2", documents, [&walk](QWidget* w) {
        return walktest::typeIntoCell(walk, w, t::itPositions, 0, k::ABFPosMengeStr, "2");
    });
    walk.add("Bearbeiten: Stückliste auflösen", documents,
             [&walk](QWidget* w) {
                 return chooseMenu(walk, w, {"Bearbeiten", "Stückliste auflösen"});
             },
             {"aufgelöst werden"});
    walk.add("Komponenten als eigene Positionen", documents, [&walk](QWidget*) {
        const std::string shown = rows();
        if (shown != "0 1 SCHRANK 2\n0 1.1 BRETT 8\n0 1.2 SCHRAUBE 24\n") {
            walk.note("die Zeilen sind\n" + shown);
            return false;
        }
        return true;
    });
    walk.start();
    walk.finish();
    EXPECT_FALSE(walk.failed()) << walk.failure();
}

}  // namespace ordersarticleswalk
