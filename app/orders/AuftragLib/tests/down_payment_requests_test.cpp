// The amount a new down-payment request proposes from the documents of its
// order or project, counted in date order.
#include <gtest/gtest.h>

#include <vector>

#include "AuftragLib/down_payments.h"
#include "KtAbf2/document_kinds.h"

namespace downpay_request_test {
namespace {

namespace flag = ktabf2::doc_flag;

constexpr LONG kOrder = flag::kAuftrag | flag::kMitMengen;
constexpr LONG kDelivery = flag::kLieferschein | flag::kMitMengen;
constexpr LONG kInvoice = flag::kRechnung | flag::kMitMengen;
// Carries both the invoice and the delivery flag, so one total of 3,000 raises delivered and
// invoiced alike and leaves nothing to propose.
constexpr LONG kInvoiceWithDelivery = flag::kRechnung | flag::kLieferschein | flag::kMitMengen;
// With no order, delivery or invoice flag set, the total counts as an earlier request.
constexpr LONG kRequest = 0;
constexpr LONG kCancelledDelivery = kDelivery | flag::kStorno;

struct Doc {
    LONG flags;
    // Whole currency units, positive even for a cancelled document: the sign comes from the flags.
    int total;
};

TEST(DownPaymentProposal, IsWhatWasDeliveredAndNeitherInvoicedNorRequested)
{
    // The order within each list matters: an invoice reduces the requests counted before it, 2,000
    // - 1,500 = 500, and stops at zero when there are none.
    const struct {
        const char* what;
        std::vector<Doc> documents;
        int ordered, delivered, invoiced, earlier, proposal;
    } cases[] = {
        {"order 10,000, delivered 6,000", {{kOrder, 10000}, {kDelivery, 6000}}, 10000, 6000, 0, 0, 6000},
        {"an earlier request of 2,000",
         {{kOrder, 10000}, {kDelivery, 6000}, {kRequest, 2000}}, 10000, 6000, 0, 2000, 4000},
        {"a cancelled delivery counts negative",
         {{kOrder, 10000}, {kDelivery, 6000}, {kCancelledDelivery, 1000}}, 10000, 5000, 0, 0, 5000},
        {"an invoice of 1,000 and nothing else", {{kInvoice, 1000}}, 0, 0, 1000, 0, 0},
        {"an invoice takes up the earlier requests",
         {{kOrder, 10000}, {kDelivery, 6000}, {kRequest, 2000}, {kInvoice, 1500}}, 10000, 6000, 1500, 500, 4000},
        {"an invoice with delivery is delivered and invoiced",
         {{kOrder, 10000}, {kInvoiceWithDelivery, 3000}}, 10000, 3000, 3000, 0, 0},
        {"cut to whole hundreds", {{kOrder, 10000}, {kDelivery, 6099}}, 10000, 6099, 0, 0, 6000},
        {"more requested than delivered", {{kDelivery, 1000}, {kRequest, 2500}}, 0, 1000, 0, 2500, 0},
    };
    for (const auto& c : cases) {
        // A new basis for each case, since the sums accumulate over its documents.
        auftraglib::DownPaymentBasis basis;
        for (const Doc& d : c.documents) auftraglib::AddToDownPaymentBasis(basis, d.flags, Currency(d.total));
        EXPECT_EQ(basis.ordered, Currency(c.ordered)) << c.what;
        EXPECT_EQ(basis.delivered, Currency(c.delivered)) << c.what;
        EXPECT_EQ(basis.invoiced, Currency(c.invoiced)) << c.what;
        EXPECT_EQ(basis.earlier, Currency(c.earlier)) << c.what;
        // The proposal is delivered less invoiced less earlier requests, 6,000 - 1,500 - 500 =
        // 4,000, cut down to whole hundreds (6,099 gives 6,000) and zero where the difference is
        // negative, as with 1,000 - 2,500.
        EXPECT_EQ(auftraglib::ProposedDownPayment(basis), Currency(c.proposal)) << c.what;
    }
}

}  // namespace
}  // namespace downpay_request_test
