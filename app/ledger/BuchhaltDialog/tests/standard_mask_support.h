#pragma once
// The standard posting mask opened with the ledger's workspace on the
// posting fixture, with two business transactions: an outgoing invoice
// (customer on the debit side, output tax, revenue proposed as contra
// account) and a supplier invoice (supplier on the credit side, input tax).
#include <string>

#include "BuchhaltDialog/module_instance.h"
#include "BuchhaltDialog/standard_mask.h"
#include "BuchhaltDialog/tests/entry_support.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/tests/booking_types_support.h"
#include "dlg/dlg_driver.h"
#include "ids/BuchhaltDialog.h"
#include "wux/field_values.h"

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
    // The check state of a row of the main (itHauptZeile) or contra grid.
    int rowFlag(WORD grid, int row)
    {
        qvx::RecordPtr r(CreateRecord(window(), Instance(), 5006));
        if (!r || DlgTableGetRecord(mask(), grid, r.get(), row) < 0) return -1;
        return static_cast<int>(qvx::LongField(r.get(), bf::tDlgFlag));
    }
    // One ledger switch of $sFibuK ("ShowBuchDlg" ...) set or cleared.
    void setLedgerSwitch(WORD field, BOOL on)
    {
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ASSERT_TRUE(r);
        ktfibu::ReadFibuKonst(window(), r.get());
        SetFieldValue(r.get(), field, &on);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
    }
    // Keys a contra row: account, then amount, key and tax when given.
    void keyContra(qvx::DlgDriver& d, int row, const char* account, const char* amount = nullptr,
                   const char* key = nullptr, const char* tax = nullptr)
    {
        if (d.rows(bf::itGegenZeilen) <= row) {
            ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
        }
        ASSERT_EQ(d.rows(bf::itGegenZeilen), row + 1) << (Messages().empty() ? "" : Messages().back());
        // The invoice's contra rows stand on the credit side.
        const WORD column = bf::tDlgHabenBetrag;
        ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, row, bf::tDlgGegenKonto, account)) << d.error();
        if (amount) {
            ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, row, column, amount)) << d.error();
        }
        if (key) {
            ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, row, bf::tDlgSteuerSchl, key)) << d.error();
        }
        if (tax) {
            ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, row, bf::tDlgSteuerBetrag, tax)) << d.error();
        }
    }
    // Keys the customer with amount (and tax) on the main row.
    void keyMain(qvx::DlgDriver& d, const char* amount, char mode, const char* tax = nullptr)
    {
        ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, kCustomer)) << d.error();
        chooseTaxMode(d, mode);
        ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, amount)) << d.error();
        if (tax) {
            ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSteuerBetrag, tax)) << d.error();
        }
    }
    // The open-item dialog of an invoice, confirmed.
    void confirmOpenItems()
    {
        qvx::ScriptDialog("OpRechnung", [](qvx::DlgDriver& op) { EXPECT_TRUE(op.click(kOpRechnungOk)) << op.error(); });
    }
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
