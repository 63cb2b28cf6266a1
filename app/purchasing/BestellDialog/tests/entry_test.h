#pragma once
// The fixture of the purchasing window's entry tests: the purchasing test
// company with the window's module state on its main window, and helpers
// for the supplier's articles and discount groups.
#include <gtest/gtest.h>

#include "BestellDialog/doc_window.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtMain2/article_suppliers.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelldlg::test {

namespace k = ids::KtrWin;
using bestelllib::test::kArticle;
using bestelllib::test::kSupplier;

class EntryTest : public bestelllib::test::PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        if (HasFatalFailure()) return;
        Win().mainWnd = window();
    }
    void TearDown() override
    {
        Win().docRec.reset();
        Win().mainWnd = nullptr;
        PurchaseTest::TearDown();
    }

    // A row of the supplier's articles as its grid stores it.
    void storeSupplierArticle(const char* orderNumber, const Currency& price, const Currency& discount,
                              const char* group = "", const Currency& minimum = Currency())
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        ktmain2::ArtLiefInitRow(r.get(), kSupplier);
        SetFieldValue(r.get(), k::ArtLiefArtNr, kArticle);
        SetFieldValue(r.get(), k::ArtLiefBestellNr, orderNumber);
        qvx::SetMoneyField(r.get(), k::ArtLiefEKPreis, price);
        qvx::SetMoneyField(r.get(), k::ArtLiefRabatt, discount);
        qvx::SetMoneyField(r.get(), k::ArtBestellMinimum, minimum);
        SetFieldValue(r.get(), k::ArtRabattGrp, group);
        ASSERT_TRUE(dbStore(r.get(), k::ArtLiefArtLief));
    }

    // The supplier's discount group as the code tables store it.
    void storeDiscountGroup(const char* group, const Currency& rate)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFRabat", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        SetFieldValue(r.get(), k::RGrLieferant, kSupplier);
        SetFieldValue(r.get(), k::RGrNr, group);
        qvx::SetMoneyField(r.get(), k::RGrSatz, rate);
        ASSERT_TRUE(dbStore(r.get(), k::RGrKeyNr));
    }

    qvx::RecordPtr record(const char* table, WORD key, const char* value)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, 3));
        SetFieldValue(r.get(), key, value);
        EXPECT_TRUE(dbFind(r.get(), key)) << table << " " << value;
        return r;
    }
};

}  // namespace bestelldlg::test
