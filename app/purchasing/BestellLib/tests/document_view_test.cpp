// The read-only overview of a purchasing document: its rows, sums and
// titles for a purchase order partly received (outstanding quantities and
// values; text rows left out), the goods receipt (its delivery-note number
// in the title and the first header cell) and a price inquiry (no prices);
// its buttons only with the take-over switch; and where it opens: the
// document list's "Übersicht..." (whose "Übernehmen" takes the row), the
// supplier's quick information and the correspondence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BestellLib/purchase_browse.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtAbf/quick_information.h"
#include "KtAbf2/document_viewers.h"
#include "KtMain2/correspondence.h"
#include "KtMain2/correspondence_documents.h"
#include "br/br.h"
#include "br/br_driver.h"
#include "controls/listview.h"
#include "controls/listview_common.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "ids/KtAbf.h"
#include "ids/KtAbf2.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace purch_view {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::KtAbf2;
namespace kind = bestelllib::doc_kind;
using bestelllib::test::kArticle;
using Texts = std::vector<std::string>;

class DocumentView : public bestelllib::test::PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::ClearDialogScripts();
        qvx::ClearBrowseScripts();
        // An order of 4 screws and 2 hours of manual work with a text row
        // between them; 3 screws were received.
        order_ = storeDocument(kind::kBestellung, {{kArticle, 4, Currency(5)},
                                                   {"", 0, Currency(), bestelllib::pos_type::kText},
                                                   {"MONTAGE", 2, Currency(10), bestelllib::pos_type::kManuell}});
        ASSERT_NE(order_, 0);
        receipt_ = storeDocument(kind::kWareneingang, {{kArticle, 3, Currency(5), bestelllib::pos_type::kNormal, 1}},
                                 order_, "LS-77");
        ASSERT_NE(receipt_, 0);
        inquiry_ = storeDocument(kind::kPreisanfrage, {{kArticle, 1, Currency(5)}});
        ASSERT_NE(inquiry_, 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        PurchaseTest::TearDown();
    }
    std::string number(LONG id) { return qvx::TextField(document(id).get(), k::BestDocErfNr); }

    // What the overview showed and how it ended when closed with `button`.
    struct Shown {
        std::string caption, headerTitle, header, total, outstandingText, outstanding;
        Texts rows;
        bool buttons = false;
    };
    Shown view(LONG id, LONG takeOver, WORD button, LONG* code)
    {
        Shown shown;
        qvx::ScriptDialog("BestDocView", [&](qvx::DlgDriver& dlg) {
            shown.caption = dlg.caption();
            shown.headerTitle = dlg.text(t::itBvVorgangTitel);
            shown.header = dlg.text(t::itBvVorgang);
            shown.rows = dlg.entries(t::itBvPositionen);
            shown.total = dlg.text(t::itBvSumme);
            shown.outstandingText = dlg.text(t::itBvAusText);
            shown.outstanding = dlg.text(t::itBvAusstand);
            shown.buttons = dlg.visible(t::itBvUebernehmen) && dlg.visible(t::itBvKommunikation);
            EXPECT_FALSE(dlg.enabled(t::itBvLieferant));
            EXPECT_TRUE(button == IDCANCEL ? dlg.cancel() : dlg.click(button));
        });
        EXPECT_EQ(ViewBestDocument(window(), document(id).get(), takeOver, code), 1);
        return shown;
    }

    LONG order_ = 0, receipt_ = 0, inquiry_ = 0;
};

TEST_F(DocumentView, OrderReceiptAndInquiryShowTheirRowsAndSums)
{
    LONG code = 0;
    const Shown order = view(order_, 0, IDCANCEL, &code);
    EXPECT_EQ(code, IDCANCEL);
    EXPECT_EQ(order.caption, "Info zu Bestellung " + number(order_));
    EXPECT_EQ(order.headerTitle, "Vorgang");
    EXPECT_EQ(order.header, number(order_));
    // 1 of 4 screws outstanding is worth 5,00; the manual work is all
    // outstanding.
    EXPECT_EQ(order.rows, (Texts{"\tSCHRAUBE-8\t4 Stck\t20,00\t€\t1 Stck\t5,00\t€",
                                 "\tMONTAGE\t2 Stck\t20,00\t€\t2 Stck\t20,00\t€"}));
    EXPECT_EQ(order.total, "40,00");
    EXPECT_EQ(order.outstandingText, "Ausstand");
    EXPECT_EQ(order.outstanding, "25,00");
    EXPECT_FALSE(order.buttons) << "without the take-over switch";

    const Shown receipt = view(receipt_, 0, IDCANCEL, &code);
    EXPECT_EQ(receipt.caption, "Info zu Lieferschein LS-77 - " + number(order_));
    EXPECT_EQ(receipt.headerTitle, "Lieferschein");
    EXPECT_EQ(receipt.header, "LS-77");
    EXPECT_EQ(receipt.rows, (Texts{"\tSCHRAUBE-8\t3 Stck\t15,00\t€"}));
    EXPECT_EQ(receipt.total, "15,00");

    const Shown inquiry = view(inquiry_, 1, IDOK, &code);
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(inquiry.caption, "Info zur Preisanfrage " + number(inquiry_));
    EXPECT_EQ(inquiry.rows, (Texts{"\tSCHRAUBE-8\t1 Stck\t \t€"}));
    EXPECT_EQ(inquiry.total, "0,00");
    EXPECT_TRUE(inquiry.buttons);

    // Nothing to show: no record, or a record without a document.
    EXPECT_EQ(ViewBestDocument(window(), nullptr, 1, &code), 0);
    qvx::RecordPtr empty = bestelllib::OpenDocuments(window(), 3);
    ClearRecord(empty.get());
    EXPECT_EQ(ViewBestDocument(window(), empty.get(), 1, &code), 0);
}

// "Übersicht..." of the document list: cancelled, the list stays; taken
// over, the row is taken as with OK.
TEST_F(DocumentView, TheDocumentListsOverviewTakesTheRowOver)
{
    qvx::RecordPtr d = bestelllib::OpenDocuments(window(), 3);
    const std::string orderNumber = number(order_);
    std::string caption;
    qvx::ScriptBrowser("DocLoad", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.command(2030)) << list.error();
        ASSERT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.commandEnabled(2034));
        EXPECT_TRUE(list.command(2034)) << list.error();
        EXPECT_FALSE(list.ended());
        EXPECT_TRUE(list.command(2034)) << list.error();
    });
    qvx::ScriptDialog("BestDocView", [&](qvx::DlgDriver& dlg) {
        caption = dlg.caption();
        EXPECT_TRUE(dlg.visible(t::itBvUebernehmen));
        EXPECT_TRUE(dlg.cancel());
    });
    qvx::ScriptDialog("BestDocView", [&](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.click(t::itBvUebernehmen)); });
    LONG docKind = kind::kBestellung, isNew = -1;
    EXPECT_EQ(BrowseBestellung(window(), d.get(), nullptr, &docKind, &isNew, TRUE), 1);
    EXPECT_EQ(caption, "Info zu Bestellung " + orderNumber);
    EXPECT_EQ(qvx::LongField(d.get(), k::BestDocID), order_);
    EXPECT_EQ(isNew, 0);

    // Without the right for purchase orders OK is off, and so is taking the
    // order over from its overview.
    const DWORD receiptsOnly = 4;
    ASSERT_TRUE(SetModuleRights(window(), 3, &receiptsOnly));
    ClearRecord(d.get());
    qvx::ScriptBrowser("DocLoad", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.command(2030)) << list.error();
        ASSERT_EQ(list.rowCount(), 1);
        EXPECT_FALSE(list.commandEnabled(BRCMD_CHOOSE));
        EXPECT_TRUE(list.command(2034)) << list.error();
        EXPECT_FALSE(list.ended());
        EXPECT_TRUE(list.close());
    });
    qvx::ScriptDialog("BestDocView", [&](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.click(t::itBvUebernehmen)); });
    EXPECT_EQ(BrowseBestellung(window(), d.get(), nullptr, &docKind, &isNew, TRUE), 0);
    EXPECT_EQ(qvx::LongField(d.get(), k::BestDocID), 0);
}

// "Neue Lieferung" and "Als Kopie laden" hand the chosen row back as OK
// does: the receipt is derived from that order, the copy takes its kind.
TEST_F(DocumentView, NewDeliveryAndCopyTakeTheChosenRow)
{
    struct Case {
        WORD command;
        LONG kind;
    };
    for (const Case c : {Case{2037, kind::kWareneingang}, Case{2038, kind::kBestellung}}) {
        qvx::RecordPtr d = bestelllib::OpenDocuments(window(), 3);
        ClearRecord(d.get());
        qvx::ScriptBrowser("DocLoad", [&](qvx::BrowseDriver& list) {
            EXPECT_TRUE(list.command(2030)) << list.error();
            ASSERT_EQ(list.rowCount(), 1);
            EXPECT_TRUE(list.command(c.command)) << list.error();
        });
        LONG docKind = kind::kBestellung, isNew = -1;
        EXPECT_EQ(BrowseBestellung(window(), d.get(), nullptr, &docKind, &isNew, TRUE), 1) << c.command;
        EXPECT_EQ(qvx::LongField(d.get(), k::BestDocID), order_) << c.command;
        EXPECT_EQ(docKind, c.kind) << c.command;
        EXPECT_EQ(isNew, 1) << c.command;
    }
}

// The supplier's quick information and the correspondence show a document
// in the overview without its buttons; a document gone is told.
TEST_F(DocumentView, QuickInformationAndCorrespondenceOpenTheOverview)
{
    // The order is received only in part, so it is still open.
    const std::string orderNumber = number(order_);
    std::vector<std::string> captions;
    const auto record = [&](qvx::DlgDriver& dlg) {
        captions.push_back(dlg.caption());
        EXPECT_FALSE(dlg.visible(t::itBvUebernehmen));
        EXPECT_TRUE(dlg.cancel());
    };
    qvx::ScriptDialog("Schnellauskunft", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(4));
        HWND list = DlgGetItem(DlgMultiGetDlg(d.window(), 4), ids::KtAbf::itAKOffeneBestellungen);
        char line[256] = "";
        ListViewGetItemText(list, 0, line, sizeof line);
        ASSERT_EQ(std::string(line).substr(0, orderNumber.size() + 1), orderNumber + "\t");
        ListViewSetCurSel(list, 0);
        qvx::SendNotify(list, ids::KtAbf::itAKOffeneBestellungen, qvx::NM_CLICK);
        EXPECT_TRUE(d.cancel());
    });
    qvx::ScriptDialog("BestDocView", record);
    PreisSchnellauskunft(window(), nullptr, bestelllib::test::kSupplier, nullptr, FALSE);

    const auto open = [&](LONG source, LONG id) {
        CKorresListe list(window());
        ktmain2::KorresEintrag e;
        e.source = source;
        e.foreignNumber = id;
        list.current.push_back(e);
        return KorrespondenzOeffnen(window(), nullptr, nullptr, &list, &list.current.front());
    };
    qvx::ScriptDialog("BestDocView", record);
    EXPECT_EQ(open(ktmain2::kKorrPreisanfrage, inquiry_), 1);
    EXPECT_EQ(captions, (Texts{"Info zu Bestellung " + orderNumber, "Info zur Preisanfrage " + number(inquiry_)}));
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
    EXPECT_EQ(open(ktmain2::kKorrBestellung, inquiry_ + 100), 1);
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(qvx::HeadlessMessages().shown()[0].text, "Für dieses Dokument sind keine\nInformationen mehr verfügbar.");
    qvx::HeadlessMessages().reset();
}

}  // namespace
}  // namespace purch_view
