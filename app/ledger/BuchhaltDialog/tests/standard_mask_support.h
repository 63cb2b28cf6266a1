#pragma once
// The standard posting mask opened with the ledger's workspace on the
// posting fixture, with two business transactions: an outgoing invoice
// (customer on the debit side, output tax, revenue proposed as contra
// account) and a supplier invoice (supplier on the credit side, input tax).
#include <string>

#include "BuchhaltDialog/standard_mask.h"
#include "BuchhaltDialog/tests/entry_support.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/tests/booking_types_support.h"
#include "dlg/dlg_driver.h"
#include "ids/BuchhaltDialog.h"

namespace buchhalt::test {

namespace bf = ids::BuchhaltDialog;

inline constexpr LONG kGevoInvoice = 1;
inline constexpr LONG kGevoSupplier = 2;
inline constexpr WORD kOpRechnungOk = 3005;

class StandardMaskTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        ktfibu::BookingType invoice = Gevo(kGevoInvoice, "Ausgangsrechnung", "D", "E", 'U', 'S');
        invoice.opArt = ktfibu::kOpArtRA;
        invoice.taxSide = 'H';
        invoice.contraAccount = kRevenue;
        StoreBookingType(window(), invoice);
        ktfibu::BookingType supplier = Gevo(kGevoSupplier, "Eingangsrechnung", "A", "K", 'V', 'H');
        supplier.taxSide = 'S';
        StoreBookingType(window(), supplier);
        ASSERT_NE(openLedger(), nullptr);
        ASSERT_TRUE(TheStandardMask().isOpen());
    }

    HWND mask() { return TheStandardMask().dialog(); }
    qvx::DlgDriver driver() { return qvx::DlgDriver(mask()); }

    // Keys voucher number and text of the header.
    void keyHeader(qvx::DlgDriver& d, const char* voucher, const char* text = "Rechnung %B")
    {
        ASSERT_TRUE(d.enter(bf::itBelegNr, voucher)) << d.error();
        ASSERT_TRUE(d.enter(bf::itBuchungstext, text)) << d.error();
    }
    // Chooses the tax mode 'I' or 'E' of a transaction with tax.
    void chooseTaxMode(qvx::DlgDriver& d, char mode)
    {
        ASSERT_TRUE(d.select(bf::itSteuerModus, mode == 'I' ? 0 : 1)) << d.error();
        ASSERT_EQ(TheStandardMask().taxMode(), mode);
    }
};

}  // namespace buchhalt::test
