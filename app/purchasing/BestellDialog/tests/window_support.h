#pragma once
// The purchasing document window opened with the purchasing application,
// as the host opens it, on the SKR 03 company of the purchasing tests with
// the supplier K000001 and the stock-kept article SCHRAUBE-8 (stock 5,
// minimum 10), which the supplier carries at 1,50. The window is reached
// through Win(); rows are put into its table as the article entry leaves
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BestellDialog/doc_window.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtMain2/article_suppliers.h"
#include "br/br_driver.h"
#include "controls/grid_api.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "forms/output.h"
#include "host/window_services.h"
#include "ids/BestellDialog.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "ids/Zudi.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace bestelldlg::test {

namespace k = ids::KtrWin;
namespace l = ids::BestellLib;
namespace z = ids::Zudi;
using bestelllib::test::kArticle;
using bestelllib::test::kSupplier;

class WindowTest : public bestelllib::test::PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::ClearDialogScripts();
        qvx::ClearBrowseScripts();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
        ktmain2::ArtLiefInitRow(row.get(), kSupplier);
        SetFieldValue(row.get(), k::ArtLiefArtNr, kArticle);
        SetFieldValue(row.get(), k::ArtLiefBestellNr, kArticle);
        qvx::SetMoneyField(row.get(), k::ArtLiefEKPreis, Currency(1, 5000));
        ASSERT_TRUE(dbStore(row.get(), k::ArtLiefLiefArt));
    }
    void TearDown() override
    {
        company().frame().closeAll();
        qvx::ClearDialogScripts();
        qvx::ClearBrowseScripts();
        PurchaseTest::TearDown();
    }

    // Purchasing opened as the host opens it; false when the window stayed shut.
    bool openApplication()
    {
        workspace_ = qvx::fixture::OpenApplication(company(), "Zudi");
        return workspace_ != nullptr && Win().mainDlg != nullptr;
    }
    // Only these rights of purchasing (set before the application opens).
    void grant(DWORD rights) { SetModuleRights(window(), kPurchaseRights, &rights); }

    LONG command(UINT id) { return company().frame().command(workspace_, id, true); }
    bool present(UINT id) { return workspace_->menu() && workspace_->menu()->findCommand(id) != nullptr; }
    bool enabled(UINT id) { return MenuIsItemEnabled(Win().mainWnd, id) != 0; }

    // The next supplier choice takes the supplier (none: it is cancelled).
    static void chooseSupplier(const char* number)
    {
        qvx::ScriptBrowser("BrLieferanten", [number](qvx::BrowseDriver& list) {
            if (!number) {
                EXPECT_TRUE(list.close());
                return;
            }
            EXPECT_TRUE(list.search(number)) << list.error();
            EXPECT_TRUE(list.choose()) << list.error();
        });
    }
    // A new purchase order for the supplier, from the menu.
    void newOrder()
    {
        chooseSupplier(kSupplier);
        ASSERT_EQ(command(z::cmdDateiNeu_Bestellung), 1);
        ASSERT_EQ(Win().currentDocType, bestelllib::doc_kind::kBestellung);
    }
    // A row as the article entry leaves it: the article, quantity and unit
    // price, 19 % input tax (key 9 of the chart's codes is not assumed: the
    // tax key of the company's first input-tax rate).
    void putArticleRow(int row, const char* article, int quantity, const Currency& price)
    {
        qvx::RecordPtr r = NewPosRecord();
        if (row < RowCount()) {
            ASSERT_TRUE(ReadRow(row, r.get()));
        }
        qvx::SetLongField(r.get(), k::BestPosType, bestelllib::pos_type::kNormal);
        SetFieldValue(r.get(), k::BestPosBestNr, article);
        SetFieldValue(r.get(), k::BestPosArtNr, article);
        SetFieldValue(r.get(), l::BestPosBestNrAlt, article);
        SetFieldValue(r.get(), k::BestPosName1, "Schraube M8");
        SetFieldValue(r.get(), k::BestPosEinheit, "Stck");
        qvx::SetLongField(r.get(), k::BestPosArtOption, bestelllib::kMitLagerfuehrung);
        qvx::SetMoneyField(r.get(), k::BestPosMenge, Currency(quantity));
        qvx::SetMoneyField(r.get(), l::BestPosMengeAlt, Currency(quantity));
        SetFieldValue(r.get(), k::BestPosMengeStr, std::to_string(quantity).c_str());
        qvx::SetMoneyField(r.get(), k::BestPosEPreis, price);
        qvx::SetMoneyField(r.get(), l::BestPosEPreisAlt, price);
        qvx::SetMoneyField(r.get(), k::BestPosGPreis, price * quantity);
        qvx::SetMoneyField(r.get(), l::BestPosSummeAlt, price * quantity);
        if (row < RowCount())
            ASSERT_TRUE(WriteRow(row, r.get()));
        else
            ASSERT_GE(DlgTableAddRecord(Win().mainDlg, kItemPositions, r.get(), -1), 0);
    }
    void putTextRow(const char* text)
    {
        qvx::RecordPtr r = NewPosRecord();
        qvx::SetLongField(r.get(), k::BestPosType, bestelllib::pos_type::kText);
        SetFieldValue(r.get(), k::BestPosNr, "9");
        SetFieldValue(r.get(), k::BestPosText, &text);
        ASSERT_GE(DlgTableAddRecord(Win().mainDlg, kItemPositions, r.get(), -1), 0);
    }
    qvx::RecordPtr row(int index)
    {
        qvx::RecordPtr r = NewPosRecord();
        EXPECT_TRUE(ReadRow(index, r.get())) << index;
        return r;
    }
    std::string rowText(int index, WORD field) { return qvx::TextField(row(index).get(), field); }
    Currency ordered() { return stockFigure(k::ArtBestellt); }
    Currency stock() { return stockFigure(k::ArtBestand); }

    static std::vector<std::string> shownTexts()
    {
        std::vector<std::string> texts;
        for (const auto& m : qvx::HeadlessMessages().shown()) texts.push_back(m.plain);
        return texts;
    }
    static std::string text(UINT id) { return Text(id); }

    qvx::Workspace* workspace_ = nullptr;
};

}  // namespace bestelldlg::test
