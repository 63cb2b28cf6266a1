#pragma once
// The fixture of the journal tests: the SKR 03 company of the document
// tests with its customer and article, invoices made, numbered and posted
// as the document window does it (which writes the journal rows), and
// readers of the journal rows and the next page number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/document_posting.h"
#include "AuftragLib/invoice_number.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "forms/output.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragreport::test {

class JournalTest : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        if (HasFatalFailure()) return;
        company().frame().global_forms = KONTORA_FORMS;
        qvx::HeadlessMessages().reset();
        qvx::forms::DefaultRecordingOutput().last.pages.clear();
    }

    // An order of `quantity` of the article and its invoice, numbered and
    // posted as the final print does it; the invoice's entry number.
    std::string postedInvoice(int quantity, tagKDATE date = {}, const char* customer = ktabf2::test::kCustomer)
    {
        if (!date.year) date = today_;
        const LONG order = committed(ktabf2::doc_kind::kAuftrag, 0, quantity, date, customer);
        return posted(committed(ktabf2::doc_kind::kRechnung, order, quantity, date, customer));
    }
    // A credit note of its own for `quantity` of the article, posted.
    std::string postedCreditNote(int quantity)
    {
        return posted(committed(ktabf2::doc_kind::kGutschrift, 0, quantity, today_));
    }

public:
    struct JournalRowState {
        std::string erfNr;
        bool printed = false;
        LONG page = 0;
        bool documentMarked = false;
        bool operator==(const JournalRowState&) const = default;
    };
protected:
    // The journal's rows by document id, with the mark of their documents.
    std::vector<JournalRowState> journalRows()
    {
        namespace k = ids::KtrWin;
        std::vector<JournalRowState> rows;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*RABuch", 3));
        for (bool on = r && dbGetFirst(r.get(), k::RADocId); on; on = dbGetNext(r.get(), k::RADocId)) {
            qvx::RecordPtr d = document(qvx::LongField(r.get(), k::RADocId));
            rows.push_back({qvx::TextField(r.get(), k::RADocErfNr), !FieldValueIsNull(r.get(), k::RADocOptGedruckt),
                            qvx::LongField(r.get(), k::RASeitenNr),
                            !FieldValueIsNull(d.get(), k::ABFDocOptRAGedruckt)});
        }
        return rows;
    }
    // The next page number as the company file holds it.
    LONG storedNextPage()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sABFKons", 3));
        EXPECT_TRUE(r && dbGetFirst(r.get(), ids::KtrWin::FKAbfKey));
        return r ? qvx::LongField(r.get(), ids::KtrWin::FKAbfSeiteRABuch) : -1;
    }
    // The texts of the boxes shown since the last call.
    std::vector<std::string> shown()
    {
        std::vector<std::string> texts;
        for (const auto& box : qvx::HeadlessMessages().shown()) texts.push_back(box.plain);
        qvx::HeadlessMessages().reset();
        return texts;
    }
    // A day of the current month.
    tagKDATE day(int d) const { return {BYTE(d), today_.month, today_.year}; }
    // The titles (system field 8) of the last job's pages.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> t;
        for (const auto& page : printedPages())
            if (const auto* title = page.systemFieldText(8)) t.push_back(title->text);
        return t;
    }
    // The pages of the last print job.
    static const std::vector<qvx::forms::RecordedPage>& printedPages()
    {
        return qvx::forms::DefaultRecordingOutput().last.pages;
    }

    // A document of `quantity` of the article (of a position 1 taken from
    // the order when one is given) committed; its id.
    LONG committed(LONG docKind, LONG order, int quantity, tagKDATE date,
                   const char* customer = ktabf2::test::kCustomer)
    {
        Doc d = records();
        EXPECT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), docKind, order, customer, &date, 1,
                                 &d.handle));
        tagCY amount = Currency(quantity).Cy();
        EXPECT_TRUE(ABFDocAddPosition(d.handle, order ? 1 : 0, ktabf2::pos_type::kNormal, nullptr,
                                      ktabf2::test::kArticle, nullptr, nullptr, order ? nullptr : &amount, 0, nullptr));
        LONG id = 0;
        EXPECT_NE(commit(d, &id), "");
        return id;
    }
private:
    std::string posted(LONG id)
    {
        EXPECT_TRUE(ktabf2::FindDocument(documents(), id));
        EXPECT_EQ(SetRechnungNr(window(), documents()), 1);
        EXPECT_TRUE(ktabf2::FindDocument(documents(), id));
        EXPECT_EQ(BuchSingleDoc(window(), documents(), nullptr), 1);
        return qvx::TextField(documents(), ids::KtrWin::ABFDocErfNr);
    }
};

}  // namespace auftragreport::test
