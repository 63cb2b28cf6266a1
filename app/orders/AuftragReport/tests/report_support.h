#pragma once
// The fixture of the report tests: the SKR 03 company of the document
// tests with two more customers (one of them with a representative) and a
// second article, and helpers that make orders, delivery notes and invoices
// through the document interface and post invoices as their final print
// does, so that the statistics the reports read are the ones posting writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/document_posting.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragLib/tests/order_document_test.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/printed_text.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/tests/test_support.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtrWin.h"
#include "testing/pdf_text.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport::test {

namespace k = ids::KtrWin;
using ktabf2::test::kArticle;  // KABEL-10 at 12,50
inline constexpr char kPlug[] = "STECKER";  // at 2,00
inline constexpr char kHuber[] = "D000001", kMaier[] = "D000002", kAdler[] = "D000003";
inline constexpr char kRepresentative[] = "M000001";
inline constexpr char kFolder[] = "auftragreport";

inline std::string DateText(const tagKDATE& d)
{
    char text[16] = "";
    DateToStr(&d, text);
    return text;
}

struct Line {
    const char* article;
    int quantity;
};

class ReportTest : public auftraglib::test::OrderDocumentTest {
protected:
    void SetUp() override
    {
        OrderDocumentTest::SetUp();
        if (HasFatalFailure()) return;
        company().frame().global_forms = KONTORA_FORMS;
        qvx::HeadlessMessages().reset();
        qvx::ClearDialogScripts();
        ktabf2::test::StoreArticle(window(), kPlug, "Stecker", Currency(2));
        masterdata::test::StoreNewPerson(window(), kRepresentative,
                                         [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Vera Vertrieb");
            SetFieldValue(r, k::PersKtoKurzbez, "Vertrieb");
        });
        masterdata::test::StoreNewPerson(window(), kMaier, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Maier Bau");
            SetFieldValue(r, k::PersKtoLandPlz, "80331");
            SetFieldValue(r, k::PersKtoOrt, "München");
            SetFieldValue(r, k::PersKtoVertreter, kRepresentative);
        });
        masterdata::test::StoreNewPerson(window(), kAdler,
                                         [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Adler Elektro");
            SetFieldValue(r, k::PersKtoKurzbez, "Adler");
        });
        masterdata::test::ChangePerson(window(), kHuber, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoLandPlz, "93047");
        });
    }

    static tagKDATE day(int d, int m) { return tagKDATE{BYTE(d), BYTE(m), WORD(year())}; }

    // An order of the customer on the day with the lines, committed: its id.
    LONG order(const char* customer, const tagKDATE& date, const std::vector<Line>& lines)
    {
        Doc d = records();
        EXPECT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), ktabf2::doc_kind::kAuftrag, 0, customer,
                                 &date, 1, &d.handle));
        for (const Line& l : lines) {
            tagCY quantity = Currency(l.quantity).Cy();
            EXPECT_TRUE(ABFDocAddPosition(d.handle, 0, ktabf2::pos_type::kNormal, nullptr, l.article, nullptr, nullptr,
                                          &quantity, 0, nullptr));
        }
        LONG id = 0;
        EXPECT_NE(commit(d, &id), "");
        return id;
    }
    // A document of the kind made of the order on the day, taking the
    // order's positions 1, 2, ... (of the lines' articles) with the lines'
    // quantities: its id.
    LONG derived(LONG kind, LONG orderId, const char* customer, const tagKDATE& date, const std::vector<Line>& lines)
    {
        Doc d = records();
        EXPECT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), kind, orderId, customer, &date, 1,
                                 &d.handle));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            tagCY none{};
            LONG position = 0;
            EXPECT_TRUE(ABFDocAddPosition(d.handle, LONG(i + 1), ktabf2::pos_type::kNormal, nullptr, lines[i].article,
                                          nullptr, nullptr, &none, 0, &position));
            EXPECT_TRUE(ABFDocUpdatePosition(d.handle, position, Currency(lines[i].quantity).Cy()));
        }
        LONG id = 0;
        EXPECT_NE(commit(d, &id), "");
        return id;
    }
    // An invoice of a new order with the lines, numbered and posted as its
    // final print does.
    LONG invoice(const char* customer, const tagKDATE& date, const std::vector<Line>& lines)
    {
        const LONG id = derived(ktabf2::doc_kind::kRechnung, order(customer, date, lines), customer, date, lines);
        post(id);
        return id;
    }
    // A credit note of its own with the lines, posted.
    LONG creditNote(const char* customer, const tagKDATE& date, const std::vector<Line>& lines)
    {
        Doc d = records();
        EXPECT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), ktabf2::doc_kind::kGutschrift, 0,
                                 customer, &date, 1, &d.handle));
        for (const Line& l : lines) {
            tagCY quantity = Currency(l.quantity).Cy();
            EXPECT_TRUE(ABFDocAddPosition(d.handle, 0, ktabf2::pos_type::kNormal, nullptr, l.article, nullptr, nullptr,
                                          &quantity, 0, nullptr));
        }
        LONG id = 0;
        EXPECT_NE(commit(d, &id), "");
        post(id);
        return id;
    }
    // Numbers and posts the document as the final print does.
    void post(LONG id)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 1));
        qvx::SetLongField(r.get(), k::ABFDocId, id);
        EXPECT_TRUE(dbFind(r.get(), k::ABFDocId));
        EXPECT_EQ(SetRechnungNr(window(), r.get()), 1);
        EXPECT_EQ(BuchSingleDoc(window(), r.get(), nullptr), 1);
        EXPECT_TRUE(dbUpdate(r.get(), k::ABFDocId));
    }

    // The posted sales of the list tests: Huber 3 cables in January
    // (37,50) and 2 plugs in March (4,00), Maier 10 cables and 5 plugs in
    // February (135,00).
    void sales()
    {
        invoice(kHuber, day(10, 1), {{kArticle, 3}});
        invoice(kHuber, day(5, 3), {{kPlug, 2}});
        invoice(kMaier, day(20, 2), {{kArticle, 10}, {kPlug, 5}});
    }

    // A sum of the statistics' turnover, read independently of the reports.
    std::string turnover(const std::string& condition, const std::vector<qvx::SqlValue>& params = {})
    {
        const long sum = dbGetNumberFromSQL(
            window(), ("SELECT SUM(ABFStatUmsatz) FROM AbfStat WHERE " + condition).c_str(), params);
        return Currency(tagCY{sum}).ToStr(2, 1);
    }

    // Runs the command with the dialog script; the printed text into *text.
    LONG run(LONG (*command)(HWND), const char* dialog, const std::string& pdf,
             const std::function<void(qvx::DlgDriver&)>& script, std::string* text = nullptr)
    {
        ktabf2::test::PrintedText out(pdf, kFolder);
        qvx::ScriptDialog(dialog, script);
        const LONG result = command(window());
        if (text) *text = out.text;
        return result;
    }
};

}  // namespace auftragreport::test
