#pragma once
// The fixture of the document print tests: the SKR 03 company of the
// document tests with an article and a customer, a house bank that the
// company's transfer forms name, and invoices made of an order through the
// document interface. Every job goes to the recording output (or, with a
// PicturedPrint, also into a PDF, drawn by the Qt faces of the test
// program's QApplication); the titles of the jobs are kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KtAbf2/document_interface.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/context.h"
#include "forms/form.h"
#include "forms/output.h"
#include "ids/KtrWin.h"
#include "testing/qt_app.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace printmode::test {

namespace k = ids::KtrWin;
namespace kind = ktabf2::doc_kind;

// Keeps the title of every job and hands it on to the recording output.
class TitledOutput : public qvx::forms::FormOutput {
public:
    int output(HFORM form, qvx::forms::OutputChannel channel) override
    {
        titles.push_back(form->Title);
        return qvx::forms::DefaultRecordingOutput().output(form, channel);
    }
    std::vector<std::string> titles;
};

class PrintModeTest : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        if (HasFatalFailure()) return;
        company().frame().global_forms = KONTORA_FORMS;
        auto& recording = qvx::forms::DefaultRecordingOutput();
        recording.last = {};
        recording.jobs = 0;
        recording.result = 1;
        qvx::forms::SetFormOutput(&output_);
        masterdata::test::StoreHouseBankOf(window(), 1, "Hausbank", "1234567890", "70050000", 0);
        companyConstants([](tagWUXRECORD* c) {
            qvx::SetLongField(c, k::FKonstZVKHausbankNr, 1);
            SetFieldValue(c, k::FKonstZVKVZKonst, "Rechnung $O");
            SetFieldValue(c, k::FKonstZVKVZVar, "Kunde $K");
        });
    }
    void TearDown() override
    {
        qvx::forms::SetFormOutput(nullptr);
        qvx::forms::DefaultRecordingOutput().result = 1;
        DocumentInterfaceTest::TearDown();
    }

    // The company constants changed as their dialog stores them.
    void companyConstants(const std::function<void(tagWUXRECORD*)>& change)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
        change(constants);
        ASSERT_TRUE(KtUpdate(window()));
    }
    // The order-processing constants changed as their dialog stores them.
    void orderConstants(const std::function<void(tagWUXRECORD*)>& change)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        change(constants);
        ASSERT_TRUE(KtUpdateFKAbf(window()));
    }
    static void setFlag(tagWUXRECORD* r, WORD field, bool on)
    {
        const BOOL value = on ? TRUE : FALSE;
        SetFieldValue(r, field, &value);
    }
    // Transfer forms of the kind (1 German transfer slip) after invoices.
    void useTransferForms(LONG paymentKind = 1)
    {
        companyConstants([&](tagWUXRECORD* c) { qvx::SetLongField(c, k::FKonstZVKZahlArt, paymentKind); });
        orderConstants([](tagWUXRECORD* c) { setFlag(c, k::FKAbfOptUebwFormular, true); });
    }

    // A customer as the person dialog stores a new one, with cash-discount
    // terms, the number it has at us, a different invoice recipient and a
    // bank connection when given.
    void storeCustomer(const char* number, const char* name, const char* ownNumber, const char* discount = "",
                       const char* recipient = "", const char* bankAccount = "", const char* bankCode = "")
    {
        std::vector<ktmain2::BankDetails> banks;
        if (*bankAccount) banks.push_back({bankCode, "HypoVereinsbank", bankAccount});
        masterdata::test::StoreNewPerson(
            window(), number,
            [&](tagWUXRECORD* r) {
                SetFieldValue(r, k::PersKtoName1, name);
                SetFieldValue(r, k::PersKtoStrasse, "Hauptstraße 5");
                SetFieldValue(r, k::PersKtoLandPlz, "93047");
                SetFieldValue(r, k::PersKtoOrt, "Regensburg");
                SetFieldValue(r, k::PersKtoEigeneKundenNr, ownNumber);
                SetFieldValue(r, k::PersKtoAbwRgEmpf, recipient);
                if (*discount) {
                    qvx::SetLongField(r, k::PersKtoSktTage1, 10);
                    qvx::SetMoneyField(r, k::PersKtoSktSatz1, Currency(std::stod(discount)));
                    qvx::SetLongField(r, k::PersKtoSktTage3, 30);
                }
            },
            banks);
    }

    // A document of the kind for the customer with the given positions
    // (articles of the given quantity, or text rows for a quantity of 0),
    // committed; an invoice takes them over from an order made first. The
    // document is loaded into documents(); its id.
    LONG makeDocument(LONG documentKind, const char* customer = ktabf2::test::kCustomer,
                      std::vector<int> quantities = {3})
    {
        // An invoice with delivery note is its own order.
        const bool ownOrder = documentKind == kind::kAuftrag || documentKind == kind::kRechnungLief;
        LONG id = 0;
        Doc order = records();
        EXPECT_TRUE(ABFDocCreate(window(), order.document.get(), order.position.get(),
                                 ownOrder ? documentKind : kind::kAuftrag, 0, customer, &today_, 1, &order.handle));
        for (int quantity : quantities) {
            tagCY q = Currency(quantity).Cy();
            LONG position = 0;
            const bool text = quantity == 0;
            EXPECT_TRUE(ABFDocAddPosition(order.handle, 0, text ? ktabf2::pos_type::kText : ktabf2::pos_type::kNormal,
                                          nullptr, text ? "Lieferung frei Haus" : ktabf2::test::kArticle, nullptr,
                                          nullptr, &q, 0, &position));
        }
        EXPECT_FALSE(commit(order, &id).empty());
        if (!ownOrder) {
            Doc d = records();
            EXPECT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), documentKind, id, customer, &today_,
                                     1, &d.handle));
            // Every position of the order taken over as it is.
            for (LONG n = 1; n <= LONG(quantities.size()); ++n) {
                LONG position = 0;
                EXPECT_TRUE(ABFDocAddPosition(d.handle, n, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle,
                                              nullptr, nullptr, nullptr, 0, &position));
            }
            EXPECT_FALSE(commit(d, &id).empty());
        }
        return load(id);
    }
    // The stored document loaded into documents(); its id.
    LONG load(LONG id)
    {
        ClearRecord(documents());
        EXPECT_TRUE(ktabf2::FindDocument(documents(), id)) << id;
        return id;
    }

    // The text of the field on the first page of the last job.
    static std::string printed(const char* field)
    {
        const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
        const qvx::forms::RecordedItem* item = pages.empty() ? nullptr : pages.front().fieldText(field);
        return item ? item->text : "";
    }
    const std::vector<std::string>& titles() const { return output_.titles; }

private:
    TitledOutput output_;
};

}  // namespace printmode::test
