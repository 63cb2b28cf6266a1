// Article positions of the document window as a table of cases: what the
// article, the customer and the constants bring to a row typed by the
// user — a quantity from the alternative unit, the customer's price group,
// a discount tier, and the warning of a delivery note that takes the stock
// below its limits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/tests/window_support.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtMain2/tests/dialog_store.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace auftragdlg::article_rows_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace c = ids::Abf;
using test::Money;

class ArticleRows : public test::WindowTest {
protected:
    // The order-processing constants changed as their dialog stores them.
    void orderConstants(const std::function<void(tagWUXRECORD*)>& change)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        change(constants);
        ASSERT_TRUE(KtUpdate(window()));
    }
    // A discount tier as its list stores it: one threshold with its rate.
    void storeTier(LONG number, const char* threshold, const char* rate)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*PrsStaff", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        qvx::SetLongField(r.get(), k::PrsStaffNr, number);
        SetFieldValue(r.get(), k::PrsStaffBez, "ab Menge");
        SetVectorFieldValue(r.get(), k::PrsStaffMenge, 0, &Money(threshold).Cy());
        SetVectorFieldValue(r.get(), k::PrsStaffRabatt, 0, &Money(rate).Cy());
        ASSERT_TRUE(dbStore(r.get(), k::PrsStaffNr));
    }
};

TEST_F(ArticleRows, WhatArticleCustomerAndConstantsBringToATypedRow)
{
    ktabf2::test::StoreArticle(window(), "ROHR", "Kupferrohr", Money("10"), 0, [](tagWUXRECORD* r) {
        SetFieldValue(r, k::ArtAltME, "m");
        qvx::SetMoneyField(r, k::ArtAltFaktor, Money("2,5"));  // one piece is 2,5 m
    });
    ktabf2::test::StoreArticle(window(), "LAMPE", "Leuchte", Money("12,5"), 0, [](tagWUXRECORD* r) {
        SetVectorFieldValue(r, k::ArtVkPreis, 1, &Money("9,9").Cy());
        qvx::SetLongField(r, k::ArtRabattStaffel, 2);
    });
    masterdata::test::StoreNewPerson(window(), "D000002", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Großhandel Maier");
        SetFieldValue(r, k::PersKtoOrt, "Landshut");
        qvx::SetLongField(r, k::PersKtoPreisGruppe, 2);
    });
    storeTier(2, "5", "10");
    orderConstants([](tagWUXRECORD* constants) {
        const BOOL tiers = TRUE;
        SetVectorFieldValue(constants, k::FKAbfVKStaffel, 0, &tiers);
    });

    const struct {
        const char* what;
        const char* customer;
        UINT command;
        std::vector<std::pair<WORD, const char*>> typed;
        std::vector<std::pair<WORD, const char*>> amounts;  // of the row afterwards
        const char* quantityText;
        const char* message;  // part of the last message shown, or none
    } cases[] = {
        {"the alternative unit gives the quantity",
         "D000001",
         c::cmdDateiNeu_Angebot,
         {{k::ABFPosArtNr, "ROHR"}, {k::ABFPosAltMengeStr, "10"}},
         {{k::ABFPosMenge, "4"}, {k::ABFPosGPreis, "40"}},
         "4",
         nullptr},
        {"the customer's price group",
         "D000002",
         c::cmdDateiNeu_Auftrag,
         {{k::ABFPosArtNr, "LAMPE"}, {k::ABFPosMengeStr, "2"}},
         {{k::ABFPosEPreis, "9,9"}, {k::ABFPosGPreis, "19,8"}},
         "2",
         nullptr},
        {"a discount tier from five pieces",
         "D000001",
         c::cmdDateiNeu_Angebot,
         {{k::ABFPosArtNr, "LAMPE"}, {k::ABFPosMengeStr, "5"}},
         {{k::ABFPosEPreis, "12,5"}, {k::ABFPosRabattSatz, "10"}, {k::ABFPosRabatt, "-6,25"}},
         "5",
         nullptr},
        {"below the tier no discount",
         "D000001",
         c::cmdDateiNeu_Angebot,
         {{k::ABFPosArtNr, "LAMPE"}, {k::ABFPosMengeStr, "4"}},
         {{k::ABFPosRabattSatz, "0"}, {k::ABFPosRabatt, "0"}},
         "4",
         nullptr},
        {"a delivery note takes the stock below zero",
         "D000001",
         c::cmdDateiNeu_Lieferschein,
         {{k::ABFPosArtNr, ktabf2::test::kArticle}, {k::ABFPosMengeStr, "3"}},
         {{k::ABFPosMenge, "3"}},
         "3",
         "Neuer Bestand: -3 Stck"},
    };
    for (const auto& x : cases) {
        SCOPED_TRACE(x.what);
        Win().docClean = true;  // the previous case's document goes without a question
        chooseCustomer(x.customer);
        ASSERT_EQ(command(x.command), 1);
        qvx::HeadlessMessages().reset();
        for (const auto& [field, text] : x.typed) {
            qvx::DlgDriver d = driver();
            EXPECT_TRUE(d.enterCell(t::itPositions, 0, field, text)) << d.error();
        }
        qvx::RecordPtr r(CreateDuplicateRecord(Win().posWorkRec.get()));
        ASSERT_TRUE(ReadPosRow(0, r.get()));
        for (const auto& [field, amount] : x.amounts)
            EXPECT_EQ(qvx::MoneyField(r.get(), field), Money(amount)) << field;
        EXPECT_EQ(qvx::TextField(r.get(), k::ABFPosMengeStr), x.quantityText);
        const std::vector<std::string> shown = qvx::fixture::ShownTexts();
        if (!x.message) {
            EXPECT_TRUE(shown.empty()) << shown.front();
        } else {
            // The article itself warns already (one piece), the quantity again.
            ASSERT_FALSE(shown.empty());
            EXPECT_NE(shown.back().find(x.message), std::string::npos) << shown.back();
        }
    }
}

}  // namespace
}  // namespace auftragdlg::article_rows_test
