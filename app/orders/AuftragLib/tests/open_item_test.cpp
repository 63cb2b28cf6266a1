// The open item and the immediate payment of a posted document, on the SKR 03
// company of the document tests with documents made through the document
// interface: an entry number that already names an open item (the dialog
// "OpVergabe"), instalments, credit notes on unpaid, paid and instalment
// invoices, the cash sale with its cash-book hand-over, the card sale, and
// a company without a cash account. Each document is posted as the document
// posting does it: its receivable and revenue lines, the open item, the end
// of the posting and the payments, on one posting handle.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AuftragLib/collection.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/handover_tables.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragLib/module_instance.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_cursors.h"
#include "KtMain1/collection.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/periods.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragLib.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace open_item_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;
namespace kind = ktabf2::doc_kind;
namespace pos = ktabf2::pos_type;
using auftraglib::OpChoice;
using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;

constexpr char kBank[] = "S120000";
constexpr char kCash[] = "S100000";
// The tax on 79,83 is 15,1677, rounded to 15,17, so the gross comes to exactly 95,00. The cash,
// cheque and card tests type or expect that round amount.
constexpr char kCashSaleArticle[] = "KASSE-95";  // 79,83 net: 95,00 with 19 % tax

// The helpers work in a chain: invoice() or creditNote() makes a committed and numbered document,
// instalments() may split it, post() books it on one handle, and item() or itemOf() reads the
// result back. The record returned by the first step has to be the one passed on, because the
// later helpers and the posting set fields in it that these tests do not store themselves.
class OpenItem : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // lines below would run on a company that was not set up.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(FibuGetFirstLastBuchPeriode(window(), &first_, &last_));
        // One open record serves two purposes: instalments() stores its rows through it, and
        // context() hands it to the posting.
        instalments_.reset(dbCreateOpenRecord(window(), nullptr, "*ABFTZ", 1));
        ASSERT_TRUE(instalments_);
        // The second argument counts ten-thousandths, so 8300 stands for 0,83.
        ktabf2::test::StoreArticle(window(), kCashSaleArticle, "Kassenartikel", Currency(79, 8300));
        // Messages shown during the setup must not count, as the tests compare the number and the
        // texts of the messages.
        qvx::HeadlessMessages().reset();
    }

    // The committed document of the handle, numbered as its final print
    // numbers it; a record of the test's own holding it.
    qvx::RecordPtr numbered(Doc& d)
    {
        LONG id = 0;
        // commit() gives back the entry number as text; an empty one means that the document was
        // not committed.
        EXPECT_FALSE(commit(d, &id).empty());
        // The document is looked up again by its id in a record of its own, so two documents, such
        // as an invoice and its credit note, can be held side by side.
        qvx::RecordPtr r = ktabf2::OpenDocuments(window(), 1);
        EXPECT_TRUE(ktabf2::FindDocument(r.get(), id));
        EXPECT_EQ(SetRechnungNr(window(), r.get()), 1);
        return r;
    }
    // An invoice that is also the delivery note, of `quantity` pieces of
    // the article.
    qvx::RecordPtr invoice(int quantity, const char* article = kArticle)
    {
        Doc d = records();
        EXPECT_TRUE(create(d, kind::kRechnungLief, 0));
        // The interface takes the quantity by address, so it needs a named variable rather than a
        // temporary.
        tagCY q = Currency(quantity).Cy();
        LONG position = 0;
        EXPECT_TRUE(ABFDocAddPosition(d.handle, 0, pos::kNormal, nullptr, article, nullptr, nullptr, &q, 0, &position));
        return numbered(d);
    }
    // A credit note of `quantity` pieces on the invoice (the reference the
    // credit-note dialog of the document window gives it).
    qvx::RecordPtr creditNote(tagWUXRECORD* invoice, int quantity)
    {
        Doc d = records();
        // The credit note is derived from the order id that the invoice carries, not from the
        // invoice's own document id.
        EXPECT_TRUE(create(d, kind::kGutschrift, qvx::LongField(invoice, k::ABFDocAuftragId)));
        tagCY none{};
        LONG position = 0;
        // Position 1 of the source document is taken over with quantity 0 first; the credited
        // quantity is then set through the update call, which needs the position number returned
        // here.
        EXPECT_TRUE(ABFDocAddPosition(d.handle, 1, pos::kNormal, nullptr, kArticle, nullptr, nullptr, &none, 0, &position));
        EXPECT_TRUE(ABFDocUpdatePosition(d.handle, position, Currency(quantity).Cy()));
        qvx::RecordPtr credit = numbered(d);
        // The reference goes into the record after numbering and is not stored here. The posting
        // sees it because context() passes this same record.
        SetFieldValue(credit.get(), k::ABFDocRechnungNr, number(invoice).c_str());
        return credit;
    }
    // Instalments of the invoice as the instalment dialog of the document
    // window stores them: the flag, no discount terms and one row each.
    void instalments(tagWUXRECORD* d, const std::vector<std::pair<int, Currency>>& daysAndAmounts)
    {
        const BOOL on = TRUE;
        SetFieldValue(d, k::ABFDocTeilzahlung, &on);
        // Discount terms the document already has are emptied, which leaves the instalment rows to
        // say what is due when.
        for (WORD f : {k::ABFDocSktTage1, k::ABFDocSktTage2, k::ABFDocSktTage3, k::ABFDocSktSatz1, k::ABFDocSktSatz2})
            ClearField(d, f);
        for (const auto& [days, amount] : daysAndAmounts) {
            tagKDATE due{};
            const tagKDATE date = qvx::FieldValue<tagKDATE>(d, k::ABFDocDatum);
            // Adding the days to the Julian day number carries over month and year ends: 40 days
            // after 10 January is 19 February.
            JulianToDate(&due, DateToJulian(&date) + days);
            // The record is reused for the rows, so it is emptied first to keep values of the
            // previous row out of the next one.
            ClearRecord(instalments_.get());
            qvx::SetLongField(instalments_.get(), k::ABFTZDocId, qvx::LongField(d, k::ABFDocId));
            qvx::SetMoneyField(instalments_.get(), k::ABFTZBetrag, amount);
            SetFieldValue(instalments_.get(), k::ABFTZDatum, &due);
            // A failure here ends this helper but not the calling test, which goes on with the
            // rows stored so far.
            ASSERT_TRUE(dbStore(instalments_.get(), k::ABFTZKey));
        }
    }

    static std::string number(const tagWUXRECORD* d) { return qvx::TextField(d, k::ABFDocErfNr); }
    static Currency total(const tagWUXRECORD* d) { return qvx::MoneyField(d, k::ABFDocBuchSumme); }

    // The context holds plain pointers and owns nothing: the handle, the document, the collection
    // and the instalment record must outlive its use. A null collection means that no immediate
    // payment was entered in the dialog.
    BuchDocContext context(BUCHHANDLE handle, tagWUXRECORD* d, tagWUXRECORD* collection)
    {
        BuchDocContext c;
        c.window = window();
        c.handle = handle;
        c.document = d;
        c.firstPeriod = first_;
        c.lastPeriod = last_;
        c.ledger = 1;
        c.collection = collection;
        c.installments = instalments_.get();
        return c;
    }

    // Posts the document as the document posting does, the open-item
    // number chosen with the dialog (invoices) or given; 1 when committed.
    bool post(tagWUXRECORD* d, tagWUXRECORD* collection = nullptr, const std::string& chosenNumber = "")
    {
        BUCHHANDLE h = nullptr;
        // Without a handle there is no error text to fetch, so error_ keeps its earlier content on
        // this way out.
        if (!BuchungOpen(window(), 5, &h)) return false;
        const BuchDocContext c = context(h, d, collection);
        const bool storno = (qvx::LongField(d, k::ABFDocType) & ktabf2::doc_flag::kStorno) != 0;
        OpChoice choice;
        // The number is chosen before the posting begins. If it already names an open item, the
        // dialog "OpVergabe" appears inside this call, so a test has to register its dialog script
        // before calling post().
        bool ok = auftraglib::ChooseOpenItemNumber(c, &choice);
        // A given number replaces the chosen one but leaves the rest of the choice as it is. This
        // lets a test occupy a number that a later invoice will draw.
        if (!chosenNumber.empty()) choice.number = chosenNumber;
        const tagKDATE date = qvx::FieldValue<tagKDATE>(d, k::ABFDocDatum);
        PERIODE period = 0;
        DateToPeriode(window(), &date, &period);
        const ktabf2::DocTaxBuckets buckets = ktabf2::ReadTaxBuckets(d);
        // A negative tax key is turned into 0, and that value serves both the lookup of the
        // revenue account and the revenue line.
        const int key = buckets.keys[0] < 0 ? 0 : static_cast<int>(buckets.keys[0]);
        std::string revenue;
        // The steps are joined with &&, so the first failure skips all later ones and the handle
        // is closed without committing.
        ok = ok &&
             BuchungBeginW(h, static_cast<int>(qvx::LongField(d, k::ABFDocWaehrungIdx)), period, 3, kCustomer,
                           number(d).c_str(), date, "Rechnungsausgang", 'U', storno ? 'S' : 'H', 5, storno, 0, 0) &&
             BuchungGetStTab(h, 'U', key, date, nullptr, nullptr, nullptr, &revenue, nullptr, nullptr);
        const Currency none;
        // For an invoice the customer's line carries the gross total as its first amount and the
        // revenue line the net as its second; the cancelling kind swaps the sides. The 95,00 sale
        // gives 95,00 against 79,83 plus 15,17 tax. Just the first tax bucket is posted, so this
        // helper suits documents with a single tax rate.
        ok = ok &&
             BuchungAddBuchZeile(h, kCustomer, revenue.c_str(), storno ? none : total(d), storno ? total(d) : none, 0,
                                 none, 5) &&
             BuchungAddBuchZeile(h, revenue.c_str(), kCustomer, storno ? buckets.net[0] : none,
                                 storno ? none : buckets.net[0], key, buckets.tax[0], 5);
        DWORD posting = 0;
        // The order matters: the open item is booked while the posting is still being built,
        // BuchungEnd then yields the posting number, and the immediate payments need that number.
        ok = ok && auftraglib::BookDocumentOpenItem(c, choice) && BuchungEnd(h, &posting) &&
             auftraglib::BookImmediatePayments(c, posting, choice);
        // The text has to be fetched before the handle is closed. It is written on failure alone,
        // so error_ may still hold an older text after a later success.
        if (!ok) BuchungGetError(h, &error_);
        // Closing with a false flag gives up everything written on the handle. The result is true
        // when the steps succeeded and the close did too.
        return BuchungClose(h, ok) != 0 && ok;
    }

    // A payment received on the bank for the customer's open item.
    void pay(const std::string& item, const Currency& amount)
    {
        int euro = 0;
        ASSERT_TRUE(KtGetWaehrungIndex("EUR", &euro));
        BUCHHANDLE h = nullptr;
        ASSERT_TRUE(BuchungOpen(window(), 5, &h));
        tagKDATE today{};
        GetCurDate(&today);
        PERIODE period = 0;
        DateToPeriode(window(), &today, &period);
        DWORD posting = 0;
        const bool ok = BuchungWriteSingleSatz(h, &posting, 1, period, "BA-1", today, "Zahlung", nullptr, kBank,
                                               kCustomer, amount.Cy(), '-', '-', 0, nullptr, 4, item.c_str(), nullptr,
                                               nullptr, 0, nullptr, nullptr, nullptr, 0, euro) != 0;
        std::string error;
        if (!ok) BuchungGetError(h, &error);
        ASSERT_TRUE(BuchungClose(h, ok) && ok) << error;
    }

    // The customer's open item, or none.
    bool item(const std::string& nr, ktfibu::OpoDetails* details = nullptr)
    {
        // The details start out fresh, and the caller's copy is overwritten even when nothing is
        // found, so no values of an earlier lookup survive in it.
        ktfibu::OpoDetails d;
        const bool found = GetOpo(window(), kCustomer, nr.c_str(), &d) != 0;
        if (details) *details = d;
        return found;
    }
    ktfibu::OpoDetails itemOf(const std::string& nr)
    {
        ktfibu::OpoDetails d;
        // A missing item is reported with its number but does not stop the test; the comparisons
        // that follow then run on whatever the failed lookup left.
        EXPECT_TRUE(item(nr, &d)) << nr;
        return d;
    }
    // Returns the texts shown since the last reset, in the order in which they are kept.
    std::vector<std::string> messages()
    {
        std::vector<std::string> texts;
        for (const auto& shown : qvx::HeadlessMessages().shown()) texts.push_back(shown.text);
        return texts;
    }

    PERIODE first_ = 0, last_ = 0;
    qvx::RecordPtr instalments_;
    std::string error_;
};

// ---------------------------------------------------------------- OpVergabe

// An earlier invoice was booked under the number the next invoice draws;
// the next invoice, with other payment terms, then asks how to book.
TEST_F(OpenItem, AnEntryNumberNamingAnItemAsksWhetherToBookOntoItOrOpenANewOne)
{
    // newItem picks a new number in the dialog; changeTerms matters when the item is kept and says
    // whether it takes over the terms of the second invoice.
    struct Case {
        const char* what;
        bool newItem;
        bool changeTerms;
    };
    const Case cases[] = {
        {"kept with its terms", false, false},
        {"kept with the document's terms", false, true},
        {"a new number", true, false},
    };
    // A round uses up two invoice numbers: with n as the number of the earlier invoice, its item
    // is booked under n+1, and the next invoice draws n+1. The following round starts at n+2, so
    // the items of the rounds do not collide.
    for (const Case& c : cases) {
        masterdata::test::ChangePerson(window(), kCustomer, [](tagWUXRECORD* r) { qvx::SetLongField(r, k::PersKtoSktTage3, 14); });
        qvx::RecordPtr earlier = invoice(2);
        const std::string taken = ktabf2::NextEntryCounter(number(earlier.get()));
        ASSERT_TRUE(post(earlier.get(), nullptr, taken)) << c.what << ": " << error_;
        const ktfibu::OpoDetails before = itemOf(taken);
        ASSERT_EQ(before.terms.days[2], 14) << c.what;

        // The customer's terms change from 14 to 30 days between the two invoices, so the days on
        // the item show whose terms won.
        masterdata::test::ChangePerson(window(), kCustomer, [](tagWUXRECORD* r) { qvx::SetLongField(r, k::PersKtoSktTage3, 30); });
        qvx::RecordPtr next = invoice(1);
        // The dialog appears because of this match, so the test stops if the counter did not give
        // the expected number.
        ASSERT_EQ(number(next.get()), taken) << c.what;
        // These are filled inside the dialog script, which runs during post(), and are therefore
        // declared outside it and captured by reference.
        std::string text, preset;
        bool refused = false;
        qvx::ScriptDialog("OpVergabe", [&](qvx::DlgDriver& dlg) {
            text = dlg.text(t::itOpvText);
            preset = dlg.text(t::itOpvNummer);
            // The dialog opens with booking onto the existing item and taking over the terms both
            // selected; the number field stays hidden until a new number is asked for.
            EXPECT_EQ(dlg.checked(t::itOpvAlt), 1);
            EXPECT_EQ(dlg.checked(t::itOpvKonditionen), 1);
            EXPECT_FALSE(dlg.visible(t::itOpvNummer));
            if (c.newItem) {
                EXPECT_TRUE(dlg.click(t::itOpvNeu));
                EXPECT_TRUE(dlg.visible(t::itOpvNummer));
                EXPECT_FALSE(dlg.visible(t::itOpvKonditionen));
                // The occupied number is entered on purpose: the dialog must stay open after OK
                // and keep the text. The suggested number is then put back so that the second OK
                // can succeed.
                EXPECT_TRUE(dlg.enter(t::itOpvNummer, taken));
                dlg.ok();
                refused = !dlg.ended();
                EXPECT_EQ(dlg.text(t::itOpvNummer), taken) << "the number stays as typed";
                EXPECT_TRUE(dlg.enter(t::itOpvNummer, preset));
            } else if (!c.changeTerms) {
                // The case with the document's terms needs no action, as the box is already
                // checked.
                EXPECT_TRUE(dlg.setCheck(t::itOpvKonditionen, 0));
            }
            EXPECT_TRUE(dlg.ok()) << dlg.error();
        });
        ASSERT_TRUE(post(next.get())) << c.what << ": " << error_;
        EXPECT_NE(text.find("Der OP mit der Nummer " + taken), std::string::npos) << text;
        char suffix[8];
        // The suggestion is the occupied number plus the last two digits of the year; 2031 would
        // give ".31".
        std::snprintf(suffix, sizeof suffix, ".%02d", year() % 100);
        EXPECT_EQ(preset, taken + suffix) << c.what;

        const ktfibu::OpoDetails after = itemOf(taken);
        if (c.newItem) {
            EXPECT_TRUE(refused) << "a number the customer already has is refused";
            // One message, the refusal of the occupied number. The count holds because the
            // messages are reset at the end of a round.
            EXPECT_EQ(messages().size(), 1u);
            EXPECT_EQ(after.brutto, before.brutto) << "the earlier item is left alone";
            const ktfibu::OpoDetails created = itemOf(preset);
            EXPECT_EQ(created.brutto, total(next.get()));
            EXPECT_EQ(created.terms.days[2], 30);
        } else {
            // Both invoices now share one item: 2 pieces from the earlier and 1 from the next add
            // up to the gross of both documents.
            EXPECT_EQ(after.brutto, before.brutto + total(next.get())) << c.what;
            EXPECT_EQ(after.terms.days[2], c.changeTerms ? 30 : 14) << c.what;
            EXPECT_FALSE(item(preset)) << c.what;
        }
        qvx::HeadlessMessages().reset();
    }
}

// ---------------------------------------------------------------- instalments

TEST_F(OpenItem, ThreeInstalmentsBecomeThreeItemsInDueDateOrder)
{
    qvx::RecordPtr d = invoice(3);
    // The last instalment is the remainder, so the three always add up to the invoice total
    // whatever the article costs.
    const Currency third = total(d.get()) - Currency(20) - Currency(10);
    // Stored out of order: the items follow the due dates.
    instalments(d.get(), {{70, third}, {10, Currency(20)}, {40, Currency(10)}});
    ASSERT_TRUE(post(d.get())) << error_;

    const std::string nr = number(d.get());
    EXPECT_FALSE(item(nr)) << "no item of the whole invoice";
    const std::pair<int, Currency> expected[] = {{10, Currency(20)}, {40, Currency(10)}, {70, third}};
    // The suffix counts from 1 in order of the due dates: .01 is 20,00 after 10 days, .02 is 10,00
    // after 40 days and .03 is the remainder after 70 days.
    for (int i = 0; i < 3; ++i) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, ".%02d", i + 1);
        const ktfibu::OpoDetails it = itemOf(nr + suffix);
        EXPECT_EQ(it.brutto, expected[i].second) << suffix;
        EXPECT_EQ(it.terms.days[2], expected[i].first) << suffix;
    }
}

// ---------------------------------------------------------------- credit notes

TEST_F(OpenItem, ACreditNoteLowersAnUnpaidInvoiceAndStandsAloneOnAPaidOne)
{
    for (const bool paid : {false, true}) {
        // The customer gets 30 days so that the 0 days expected on the credit note's own item
        // cannot come from empty customer terms.
        masterdata::test::ChangePerson(window(), kCustomer, [](tagWUXRECORD* r) { qvx::SetLongField(r, k::PersKtoSktTage3, 30); });
        qvx::RecordPtr inv = invoice(4);
        ASSERT_TRUE(post(inv.get())) << error_;
        const std::string nr = number(inv.get());
        // A part payment of 10,00 is enough: the invoice item then no longer absorbs the credit
        // note, although most of it is still open.
        if (paid) pay(nr, Currency(10));
        qvx::RecordPtr credit = creditNote(inv.get(), 1);
        ASSERT_TRUE(post(credit.get())) << error_;

        const ktfibu::OpoDetails invoiceItem = itemOf(nr);
        if (!paid) {
            EXPECT_EQ(invoiceItem.rest, total(inv.get()) - total(credit.get()));
            EXPECT_FALSE(item(nr + ".S"));
        } else {
            EXPECT_EQ(invoiceItem.rest, total(inv.get()) - Currency(10));
            const ktfibu::OpoDetails own = itemOf(nr + ".S");
            // The credit note's total is positive in the document but becomes a negative gross on
            // its own item, named after the invoice with ".S".
            EXPECT_EQ(own.brutto, -total(credit.get()));
            EXPECT_EQ(own.zkd, 0);
            EXPECT_EQ(own.terms.days[2], 0) << "no payment terms";
        }
    }
}

// With whole total W and credit A, the unpaid case empties .01 and .02 (10,00 each) and takes the
// remaining A - 20 from .03, which held W - 20; that leaves W - A. With 5,00 paid on .02 none of
// the three is lowered, and all of A goes to an item ".S".
TEST_F(OpenItem, ACreditNoteOnInstalmentsLowersThemInOrderUnlessOneIsPaid)
{
    for (const bool onePaid : {false, true}) {
        qvx::RecordPtr inv = invoice(4);
        const Currency whole = total(inv.get());
        const Currency first(10), second(10);
        instalments(inv.get(), {{10, first}, {40, second}, {70, whole - first - second}});
        ASSERT_TRUE(post(inv.get())) << error_;
        const std::string nr = number(inv.get());
        if (onePaid) pay(nr + ".02", Currency(5));

        qvx::RecordPtr credit = creditNote(inv.get(), 2);  // half the invoice: more than .01 and .02 hold
        const BOOL on = TRUE;
        // The credit note's record gets the instalment flag as well; its invoice has no item under
        // the plain number, just the numbered ones.
        SetFieldValue(credit.get(), k::ABFDocTeilzahlung, &on);
        const Currency amount = total(credit.get());
        ASSERT_TRUE(post(credit.get())) << error_;

        const ktfibu::OpoDetails one = itemOf(nr + ".01"), two = itemOf(nr + ".02"), three = itemOf(nr + ".03");
        if (!onePaid) {
            EXPECT_EQ(one.rest, Currency());
            EXPECT_EQ(two.rest, Currency());
            EXPECT_EQ(three.rest, whole - amount);
            EXPECT_FALSE(item(nr + ".S"));
        } else {
            EXPECT_EQ(one.rest, first);
            EXPECT_EQ(two.rest, second - Currency(5));
            EXPECT_EQ(three.rest, whole - first - second);
            EXPECT_EQ(itemOf(nr + ".S").brutto, -amount);
        }
    }
}

// ---------------------------------------------------------------- immediate payment

class CashSale : public OpenItem {
protected:
    // Adds the record that connects the two halves of a cash sale: the dialog "Inkasso" fills it
    // in sale(), and post() has to be given the same record to book what was collected.
    void SetUp() override
    {
        OpenItem::SetUp();
        if (HasFatalFailure()) return;
        collection_.reset(CreateRecord(window(), auftraglib::Instance(), "$tABFInkasso"));
        ASSERT_TRUE(collection_);
    }
    // The sale of 95,00 collected in the dialog "Inkasso" as the script
    // enters it.
    qvx::RecordPtr sale(const std::function<void(qvx::DlgDriver&)>& enter)
    {
        qvx::RecordPtr d = invoice(1, kCashSaleArticle);
        // The scripts enter fixed amounts that rest on this total, so a different price or tax
        // rate shows up here first.
        EXPECT_EQ(total(d.get()), Currency(95));
        // The script is registered before the dialog is opened below. The test's own entries run
        // first, then OK is pressed.
        qvx::ScriptDialog("Inkasso", [&](qvx::DlgDriver& dlg) {
            enter(dlg);
            EXPECT_TRUE(dlg.ok()) << dlg.error();
        });
        EXPECT_EQ(InkassoDlg(window(), d.get(), collection_.get()), 1);
        return d;
    }
    std::vector<qvx::RecordPtr> handedOver()
    {
        std::vector<qvx::RecordPtr> rows;
        qvx::RecordPtr r = auftraglib::OpenCashHandover(window(), 3);
        // The condition also covers a table that could not be opened: the loop is then skipped and
        // the list stays empty.
        for (BOOL ok = r && dbGetFirst(r.get(), k::AbfKbSort); ok; ok = dbGetNext(r.get(), k::AbfKbSort)) {
            // The rows are copied into records of their own, since moving to the next row
            // overwrites the contents of the one being read.
            rows.emplace_back(CreateDuplicateRecord(r.get()));
            CopyRecord(rows.back().get(), r.get());
        }
        return rows;
    }

    qvx::RecordPtr collection_;
};

TEST_F(CashSale, PaidWithOneHundredInCashPostsNinetyFiveAndHandsThemToTheCashBook)
{
    // 100 is handed over for a sale of 95, so 5 is change; the posting, the item and the cash-book
    // row must show 95 and not 100.
    qvx::RecordPtr d = sale([](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.enter(t::itIkBar, "100")); });
    ASSERT_TRUE(post(d.get(), collection_.get())) << error_;

    // The payment step writes the number of its posting back into the document record; 0 means
    // that no such payment was booked.
    const DWORD cashPosting = static_cast<DWORD>(qvx::LongField(d.get(), k::ABFDocBuchNrBar));
    ASSERT_NE(cashPosting, 0u);
    EXPECT_EQ(qvx::LongField(d.get(), k::ABFDocBuchNrScheck), 0);
    ktfibu::PostingHeaderRead header;
    PERIODE period = 0;
    const tagKDATE date = qvx::FieldValue<tagKDATE>(d.get(), k::ABFDocDatum);
    // The posting is looked up by number and period together, so the period is derived from the
    // document date just as post() does.
    DateToPeriode(window(), &date, &period);
    ASSERT_TRUE(GetBuchung(window(), cashPosting, period, &header, nullptr));
    EXPECT_EQ(header.konto, kCustomer);
    EXPECT_EQ(header.gegenKonto, kCash);
    EXPECT_EQ(header.text, "Sofortige Zahlung (bar)");
    EXPECT_EQ(header.belegNr, number(d.get()));
    EXPECT_EQ(header.haben, Currency(95)) << header.haben.ToStr(2, 0) << " / " << header.soll.ToStr(2, 0);
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_EQ(itemOf(number(d.get())).rest, Currency()) << "the cash settles the sale's item";

    const auto rows = handedOver();
    ASSERT_EQ(rows.size(), 1u);
    tagWUXRECORD* row = rows[0].get();
    EXPECT_EQ(qvx::MoneyField(row, k::AbfKbEinnahme), Currency(95));
    // Posting number and period together tie the cash-book row to the payment posting checked
    // above.
    EXPECT_EQ(qvx::FieldValue<DWORD>(row, k::AbfKbTmpBuchNr), cashPosting);
    EXPECT_EQ(qvx::FieldValue<PERIODE>(row, k::AbfKbTmpBuchPer), period);
    EXPECT_EQ(qvx::TextField(row, k::AbfKbBelegNr), number(d.get()));
    EXPECT_EQ(qvx::TextField(row, k::AbfKbTmpSachKto), kCustomer);
    EXPECT_EQ(qvx::LongField(row, k::AbfKbBelegWaehrung), qvx::LongField(d.get(), k::ABFDocWaehrungIdx));
    EXPECT_EQ(qvx::LongField(row, k::AbfKbBuchungGeloescht), 0);
}

TEST_F(CashSale, PaidByChequePostsOnTheChequeAccountAndLeavesTheCashBookAlone)
{
    qvx::RecordPtr d = sale([](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.enter(t::itIkScheck, "95")); });
    ASSERT_TRUE(post(d.get(), collection_.get())) << error_;

    EXPECT_EQ(qvx::LongField(d.get(), k::ABFDocBuchNrBar), 0);
    const DWORD chequePosting = static_cast<DWORD>(qvx::LongField(d.get(), k::ABFDocBuchNrScheck));
    ASSERT_NE(chequePosting, 0u);
    ktfibu::PostingHeaderRead header;
    PERIODE period = 0;
    const tagKDATE date = qvx::FieldValue<tagKDATE>(d.get(), k::ABFDocDatum);
    DateToPeriode(window(), &date, &period);
    ASSERT_TRUE(GetBuchung(window(), chequePosting, period, &header, nullptr));
    // The contra account tells the two payments apart: a cheque goes here, cash goes to kCash.
    EXPECT_EQ(header.gegenKonto, "S133000");
    EXPECT_EQ(header.text, "Sofortige Zahlung (Scheck)");
    EXPECT_EQ(header.haben, Currency(95));
    EXPECT_EQ(itemOf(number(d.get())).rest, Currency());
    EXPECT_TRUE(handedOver().empty()) << "a cheque is no cash receipt";
}

TEST_F(CashSale, PaidByCardLeavesItsItemToTheCardProcedureAndPostsNoPayment)
{
    // The collection procedure "Kreditkarte" as its list stores it.
    qvx::ScriptBrowser("BrInkasso", [&](qvx::BrowseDriver& list) {
        // The script for the entry dialog has to be in place before newRow() opens it, hence one
        // script ahead of each of the two new rows.
        qvx::ScriptDialog("Inkasso", [&](qvx::DlgDriver& dlg) {
            EXPECT_TRUE(dlg.enter(ids::KtMain1::InkassoName, "Lastschrift"));
            EXPECT_TRUE(dlg.ok()) << dlg.error();
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        qvx::ScriptDialog("Inkasso", [&](qvx::DlgDriver& dlg) {
            EXPECT_TRUE(dlg.enter(ids::KtMain1::InkassoName, "Kreditkarte"));
            EXPECT_TRUE(dlg.setCheck(ids::KtMain1::itInkassoReferenz, 1));
            EXPECT_TRUE(dlg.ok()) << dlg.error();
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_TRUE(list.close());
    });
    ktmain1::BrowseInkasso(window());
    LONG card = 0;
    ASSERT_TRUE(CInkasso(window()).GetIdFromName("Kreditkarte", &card));
    // "Lastschrift" was stored first, so "Kreditkarte" gets number 2. The item's index is compared
    // with this value further down, and being different from 1 it cannot match by merely pointing
    // at the first entry.
    ASSERT_EQ(card, 2);

    qvx::RecordPtr d = sale([](qvx::DlgDriver& dlg) {
        EXPECT_TRUE(dlg.enter(t::itIkKarte, "95"));
        EXPECT_TRUE(dlg.enter(t::itIkKartenNr, "4111111111111234"));
        EXPECT_TRUE(dlg.enter(t::itIkGueltig, "12/2029"));
    });
    ASSERT_TRUE(post(d.get(), collection_.get())) << error_;

    const ktfibu::OpoDetails it = itemOf(number(d.get()));
    EXPECT_EQ(it.inkassoIdx, card);
    EXPECT_EQ(it.inkassoFlags, DWORD{9});
    // The item keeps the last four digits; the twelve before them are replaced by asterisks.
    EXPECT_EQ(it.kredKart, "************1234");
    EXPECT_EQ(it.rest, Currency(95)) << "open until the card company pays";
    EXPECT_EQ(qvx::LongField(d.get(), k::ABFDocBuchNrBar), 0);
    EXPECT_TRUE(handedOver().empty());
}

// Without a cash account in the constants the sale is not posted at all.
TEST_F(CashSale, WithoutACashAccountNothingIsPosted)
{
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    // Both cash account fields are emptied, so neither can stand in for the other, and the change
    // is stored before the sale is made.
    SetFieldValue(constants, k::FKAbfKassenKonto, "");
    SetFieldValue(constants, k::FKAbfKassenKontoEUR, "");
    ASSERT_TRUE(KtUpdateFKAbf(window()));

    // The collection dialog still accepts the cash; the missing account comes to light when the
    // document is posted.
    qvx::RecordPtr d = sale([](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.enter(t::itIkBar, "100")); });
    EXPECT_FALSE(post(d.get(), collection_.get()));
    EXPECT_EQ(messages(), std::vector<std::string>{auftraglib::Text(t::sKassenkontoFehlt)});
    // The sale's own item is gone too, because it was booked on the same handle as the payment
    // that failed.
    EXPECT_FALSE(item(number(d.get()))) << "the whole posting is rolled back";
    EXPECT_TRUE(handedOver().empty());
}

}  // namespace
}  // namespace open_item_test
