// The web-shop catalogue editor as a user meets it, through the real Qt
// widgets on a company made from the SKR 03 chart as the wizard makes it:
// "Online-Katalogangebot bearbeiten..." of order processing's Extras menu
// opens the editor on a new catalogue; the ticket of the host names no
// shop; "Neuer Ast" adds a category, "Speichern" keeps it and
// "Schliessen" writes the catalogue list.
#include <gtest/gtest.h>

#include <QComboBox>

#include <string>

#include "KtApi/catalog/catalog_store.h"
#include "Ticket/shop_catalog.h"
#include "db/db.h"
#include "ids/AuftragDialog.h"
#include "walk_support.h"
#include "wux/record_ptr.h"

namespace catalogwalk {

namespace t = ids::AuftragDialog;
using walktest::chooseMenu;
using walktest::item;
using walktest::Walk;

constexpr int kTree = 3001;

TEST(CatalogWalk, TheExtrasMenuOpensTheCatalogueEditor)
{
    walktest::WalkCompany company;
    ASSERT_TRUE(company.make("katalog-skr03", "KAT", 49, "SKR03 für Personengesellschaften und Einzelunternehmen"))
        << company.error();
    // The online-services ticket as the host keeps it: the built-in one.
    ticket::Ticket siteTicket;
    ticket::TicketServices onlineServices(siteTicket);
    ktutils::SetHostOnlineServices(company.window(), &onlineServices);
    company.show();
    const auto mainWindow = company.mainWindow();
    const auto documents = [&mainWindow]() -> QWidget* {
        QWidget* w = mainWindow();
        return w && item(w, t::itPositions) ? w : nullptr;
    };
    const auto editor = walktest::windowWithItem(kTree, "Online-Katalogangebot bearbeiten");

    Walk walk;
    walk.add("Programme: Auftragsbearbeitung", mainWindow, [&walk, &company](QWidget*) {
        return walktest::openFromTaskTree(walk, company.main().taskTree(), "Auftragsbearbeitung");
    });
    walk.add("Extras: Online-Katalogangebot bearbeiten", documents, [&walk](QWidget* w) {
        return chooseMenu(walk, w, {"Extras", "Online-Katalogangebot bearbeiten..."});
    });
    walk.add("Katalog: Neuer Ast", editor, [&walk](QWidget* w) {
        auto* shops = qobject_cast<QComboBox*>(item(w, 3021));
        if (!shops || shops->currentText() != "Nicht vorhanden" || shops->isEnabled()) {
            walk.note("Webshop: " + (shops ? shops->currentText().toStdString() : std::string("fehlt")));
            return false;
        }
        const bool clicked = walktest::clickItem(walk, w, 3006);
        walktest::settle();
        return clicked;
    });
    walk.add("Katalog: Speichern", editor, [&walk](QWidget* w) {
        const bool clicked = walktest::clickItem(walk, w, 3010);
        walktest::settle();
        return clicked;
    }, {"Katalogdaten erfolgreich gespeichert."});
    walk.add("Katalog: Schliessen", editor, [&walk](QWidget* w) { return walktest::clickItem(walk, w, 2); });
    walk.add("Hauptfenster", documents, [](QWidget*) { return true; });
    walk.start();
    walk.finish();
    ktutils::SetHostOnlineServices(company.window(), nullptr);
    ASSERT_FALSE(walk.failed()) << walk.failure();

    qvx::RecordPtr shops(dbCreateOpenRecord(company.window(), nullptr, "*WebShop", 1));
    qvx::RecordPtr rows(dbCreateOpenRecord(company.window(), nullptr, "*WebShopCatalogTreeNew", 1));
    const auto list = ktapi::catalog::LoadCatalogList(company.window(), shops.get());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Neuer Katalog");
    const auto tree = ktapi::catalog::LoadCatalogRows(rows.get(), 0);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[1].label, "Neue Kategorie");
}

}  // namespace catalogwalk
