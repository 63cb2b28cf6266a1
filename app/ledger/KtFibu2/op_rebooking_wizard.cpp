// The open-item rebooking wizard: the user picks a customer or supplier
// account, chooses several of its open items, names the item that collects
// them (an existing one or a new number) and its terms; the wizard then logs
// each chosen item and merges the others into the collecting item.
//
// All or nothing: the log lines and the merges run in one transaction; the
// first failed step rolls everything back and the user is told so.
#include <list>
#include <string>

#include "KtFibu/open_items/op_repost.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu2/dialog_support.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtFibu2/module_instance.h"
#include "KtMain1/collection.h"
#include "KtMain1/payment_terms.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "controls/edit_control.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu2;
namespace k = ids::KtrWin;

namespace ktfibu2 {
namespace {

// The values are the page numbers in the order build() adds the pages, so kPages must list its
// names in this same order.
enum Page { kAccountPage, kItemsPage, kNumberPage, kTermsPage };
constexpr const char* kPages[] = {"OpUmbuchung", "OpUmbuchung1", "OpUmbuchung2", "OpUmbuchung2a"};

// Marks of the first column of the item list.
constexpr char kNotChosen[] = "\x01";
constexpr char kChosen[] = "\x02";

// The collection flags in the order of their check boxes.
constexpr WORD kFlagBoxes[] = {f::itOpUmMahnwesen, f::itOpUmZahlungsverkehr, f::itOpUmKonditionen, f::itOpUmReferenz};

// One open item of the account.
struct Item {
    // A copy taken when the account was loaded; rebook() works from these values and does not read
    // the items again.
    ktfibu::OpoDetails details;
    bool chosen = false;
    // Stored as the row data in both lists, so a row leads back to its item whatever its position.
    // With items 0, 1 and 2 and only 0 and 2 chosen, row 1 of the second list carries 2.
    LONG index = 0;
};

std::string DateText(const tagKDATE& date)
{
    char text[16] = "";
    DateToStr(&date, text, sizeof text);
    return text;
}

std::string Amount(const Currency& amount) { return amount.ToStr(2, 0); }

std::string CurrencyCode(LONG index)
{
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(static_cast<int>(index), code, sizeof code);
    return code;
}

// The invoice date plus the third day count, the net days. Going through the Julian day number
// carries over month and year ends: 20 January plus 30 days gives 19 February.
tagKDATE DueDate(const ktfibu::OpoDetails& d)
{
    tagKDATE due{};
    JulianToDate(&due, DateToJulian(&d.rgDatum) + d.terms.days[2]);
    return due;
}

bool Later(const tagKDATE& a, const tagKDATE& b) { return DateCmp(&a, &b) > 0; }

// Ignores case, so a collecting number typed as "a12" still matches the open item "A12" and
// rebook() does not merge that item into itself.
bool SameNumber(const std::string& a, const std::string& b) { return qvx::compareNoCase(a, b) == 0; }

// Four pages share the state kept here. The account page yields the number, from which loadItems()
// fills items_; double clicks set the chosen flags; listChosen() shows the chosen items and
// proposes one of them, which also fills the terms page. Nothing is written to the ledger before
// OnOk() calls rebook(), which reads the terms back from the controls. Next is enabled page by
// page, so a later page can count on a known account, at least one chosen item and a number.
class RebookingWizard : public CMultiDlg {
public:
    explicit RebookingWizard(HWND main) : main_(main) {}

    bool build()
    {
        if (!Open(main_, Instance(), Text(f::sOpUmbTitel).c_str(), DLGMULTI_WIZARD, nullptr, nullptr, nullptr))
            return false;
        for (const char* name : kPages)
            if (!AddPage(Instance(), name)) return false;
        // From here on the controls are reached through GetPage(), so the pages must have been
        // added before.
        attachAccountCompleter();
        CInkasso(main_).FillCombo(GetPage(kTermsPage), f::itOpUmInkassoart);
        FillComboWaehrung(main_, GetPage(kTermsPage), f::itOpUmWaehrung, -1, FALSE, nullptr);
        EnableNext(FALSE);
        return true;
    }

    // Lists and terms are rebuilt only on the way forward. Going back from the number page to the
    // items page therefore keeps the marks, while coming forward from the account page loads the
    // items anew and drops them.
    int OnSelPage(tagDLGEVENTPARAMS* p) override
    {
        const bool forward = p->nPage > p->nPrevPage;
        switch (p->nPage) {
        case kAccountPage: EnableNext(!text(f::OpUmKto).empty()); break;
        case kItemsPage:
            if (forward) loadItems();
            // Zero right after loadItems(), so Next waits for the first mark; on the way back the
            // old count still holds.
            EnableNext(chosenCount_ > 0);
            break;
        case kNumberPage:
            if (forward) listChosen();
            EnableNext(!text(f::OpUmNr).empty());
            break;
        case kTermsPage:
            if (forward) enterTerms();
            break;
        default: break;
        }
        return 0;
    }

    // Validates a field when the user leaves it; 1 for the three fields handled here, 0 for the
    // rest.
    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == f::OpUmKto) {
            findAccount();
            return 1;
        }
        if (p->nItemID == f::OpUmNr) {
            EnableNext(!text(f::OpUmNr).empty());
            return 1;
        }
        if (p->nItemID == f::OpUmRgDatum) {
            tagKDATE date{};
            GetItemValue(f::OpUmRgDatum, QVT_DATE, &date, kTermsPage);
            // Year 0 counts as no date and blocks OK.
            EnableOk(date.year != 0);
            return 1;
        }
        return 0;
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == f::OpUmKto) {
            const std::string typed = text(f::OpUmKto);
            char number[16] = "";
            // Copies at most 15 characters into the zeroed buffer, so the terminator is kept.
            typed.copy(number, sizeof number - 1);
            // A number starting with k or K opens the browser with 'K'; anything else, an empty
            // field included, with 'D'.
            const char hint = !typed.empty() && (typed[0] == 'k' || typed[0] == 'K') ? 'K' : 'D';
            if (BrowseKto(main_, hint, number)) {
                SetItemValue(f::OpUmKto, QVT_TEXT, number, kAccountPage);
                // The number was set by code, so the name and the Next button are refreshed here
                // directly.
                findAccount();
            }
            return 1;
        }
        if (p->nItemID == f::OpUmZKD) {
            // Goes in as the current value of the field and is written back below as the chosen
            // one. The invoice date and the collection settings stay as they are.
            LONG id = ItemLongOn(kTermsPage, f::OpUmZKD);
            if (BrowseZKD(main_, &id)) {
                LONG days[3] = {};
                Currency rates[2];
                GetZKD(main_, id, days, rates, nullptr);
                ktfibu::OpoTerms terms;
                terms.days = {days[0], days[1], days[2]};
                terms.rates = {rates[0], rates[1]};
                SetItemValue(f::OpUmZKD, QVT_LONG, &id, kTermsPage);
                showTerms(terms);
            }
            return 1;
        }
        return 0;
    }

    // Without a current row toggle() does nothing, whereas propose() gets null and falls back to
    // the terms of the account.
    int OnDblClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == f::itOpUmListe) {
            toggle(static_cast<int>(ListViewGetCurSel(view(kItemsPage, f::itOpUmListe))));
            return 1;
        }
        if (p->nItemID == f::itOpUmNeuListe) {
            propose(itemOfRow(static_cast<int>(ListViewGetCurSel(view(kNumberPage, f::itOpUmNeuListe)))));
            return 1;
        }
        return 0;
    }

    // Entering the number field: the item of the current row proposes the
    // terms; without one they come from the account.
    int OnFocus(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != f::OpUmNr) return 0;
        proposal_ = itemOfRow(static_cast<int>(ListViewGetCurSel(view(kNumberPage, f::itOpUmNeuListe))));
        // Unlike propose(), this leaves the number alone, so one the user has typed survives
        // coming back to the field.
        fillTerms(proposal_);
        EnableNext(!text(f::OpUmNr).empty());
        return 1;
    }

    // A false from rebook() covers a failed step as well as a failed start or commit of the
    // transaction; the message is the same for all.
    int OnOk() override
    {
        if (rebook()) return 0;
        DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), f::sOpUmbFehlgeschlagen);
        return 1;
    }

private:
    // Passes -1 instead of a page, so handlers of one page can read the number or account entered
    // on another. The buffer holds 63 characters and the terminator.
    std::string text(WORD item)
    {
        char buffer[64] = "";
        GetItemValue(item, QVT_TEXT, buffer, -1, sizeof buffer);
        return buffer;
    }

    LONG ItemLongOn(int page, WORD item)
    {
        LONG value = 0;
        GetItemValue(item, QVT_LONG, &value, page);
        return value;
    }

    std::string account() { return text(f::OpUmKto); }

    // Customers and suppliers by number, with the look-up button and the
    // quick list of matching accounts while typing.
    void attachAccountCompleter()
    {
        SetItemFormat(f::OpUmKto, "$SU$FK$L[7]$C[DK#]$PD$SB", kAccountPage);
        auto* completer = new CMiniBrowserKonto;
        completer->SetKontoArt("DK");
        // A completer the edit control accepts is left to it; one it refuses is still owned here
        // and must be deleted.
        if (!EditSetMiniBrowser(DlgGetItem(GetPage(kAccountPage), f::OpUmKto), completer)) delete completer;
    }

    HWND view(int page, WORD item) { return DlgGetItem(GetPage(page), item); }

    // The account's short name beside the number; Next only for a known
    // customer or supplier.
    void findAccount()
    {
        std::string number = account();
        if (!number.empty()) {
            // Turns "d100" into "D100". The cast to unsigned char is needed because toupper is
            // undefined for negative char values. The result goes back into the field, so
            // account() returns this spelling from then on.
            number[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(number[0])));
            SetItemValue(f::OpUmKto, QVT_TEXT, number.c_str(), kAccountPage);
        }
        qvx::RecordPtr person(dbCreateOpenRecord(main_, nullptr, "*sPersKto", ktutils::kOpenRead));
        bool found = false;
        // A record that could not be opened is treated like an unknown account: the name shows the
        // "no account" text and Next stays off.
        if (person && !number.empty()) {
            SetFieldValue(person.get(), k::PersKtoNummer, number.c_str());
            found = dbFind(person.get(), k::PersKtoNummer) != 0;
        }
        const std::string name = found ? qvx::TextField(person.get(), k::PersKtoKurzbez) : Text(f::sOpUmbKeinKonto);
        SetItemValue(f::itOpUmKurzbez, QVT_TEXT, name.c_str(), kAccountPage);
        EnableNext(found);
    }

    // The account's items with a rest, each with its row.
    void loadItems()
    {
        ListViewClear(view(kItemsPage, f::itOpUmListe));
        items_.clear();
        // Rows, items and count are reset together, as Next depends on the count matching the
        // marks.
        chosenCount_ = 0;
        const std::string konto = account();
        std::string after;
        ktfibu::OpoDetails d;
        while (GetOpoFromKtoOnly(main_, konto.c_str(), after.c_str(), &d)) {
            // The number last read is the position for the next call, starting from "". It must be
            // taken over before the zero-rest test, or a skipped item would be asked for again and
            // the loop would not end.
            after = d.nummer;
            if (d.rest == Currency()) continue;
            // The size before the insertion is the next free index; skipped items use none. Rests
            // of 50, 0 and 20 give two items with the indexes 0 and 1.
            Item item{d, false, static_cast<LONG>(items_.size())};
            items_.push_back(item);
            ListViewInsertItem(view(kItemsPage, f::itOpUmListe), -1, itemRow(items_.back()).c_str(), item.index);
        }
    }

    // One tab-separated row, the mark first. toggle() rebuilds the whole row through this too, so
    // both uses keep the same column order.
    std::string itemRow(const Item& item) const
    {
        const ktfibu::OpoDetails& d = item.details;
        return std::string(item.chosen ? kChosen : kNotChosen) + "\t" + d.nummer + "\t" + DateText(d.rgDatum) + "\t" +
               CurrencyCode(d.waehrung) + "\t" + Amount(d.waehrungRest) + "\t" + Amount(d.rest) + "\t" +
               DateText(DueDate(d)) + "\t" + Amount(d.skonto) + "\t" + std::to_string(d.zkd) + "\t" +
               std::to_string(d.mahnKz) + "\t";
    }

    // Null when no item has the index; callers must test for it.
    Item* itemAt(LONG index)
    {
        for (Item& item : items_)
            if (item.index == index) return &item;
        return nullptr;
    }

    void toggle(int row)
    {
        if (row < 0) return;
        HWND list = view(kItemsPage, f::itOpUmListe);
        Item* item = itemAt(static_cast<LONG>(ListViewGetItemData(list, row)));
        if (!item) return;
        item->chosen = !item->chosen;
        // Kept in step with the flags instead of counting anew: two marks set and one removed
        // leave 1, so Next stays enabled.
        chosenCount_ += item->chosen ? 1 : -1;
        ListViewSetItemText(list, row, itemRow(*item).c_str());
        EnableNext(chosenCount_ > 0);
    }

    Item* itemOfRow(int row)
    {
        if (row < 0) return nullptr;
        return itemAt(static_cast<LONG>(ListViewGetItemData(view(kNumberPage, f::itOpUmNeuListe), row)));
    }

    // The chosen items; the one with the latest invoice date (the first of
    // equal dates) proposes the number and the terms.
    void listChosen()
    {
        // Called on the way forward, when at least one item is marked, so a proposal is normally
        // found.
        HWND list = view(kNumberPage, f::itOpUmNeuListe);
        ListViewClear(list);
        Item* proposal = nullptr;
        int proposalRow = -1, row = 0;
        for (Item& item : items_) {
            if (!item.chosen) continue;
            const ktfibu::OpoDetails& d = item.details;
            ListViewInsertItem(list, -1,
                               (d.nummer + "\t" + DateText(d.rgDatum) + "\t" + Amount(d.waehrungRest) + "\t" +
                                CurrencyCode(d.waehrung))
                                   .c_str(),
                               item.index);
            // The strict comparison lets the first of several equal dates win. The row counts
            // listed items only: with items 1 and 3 chosen and 3 the later one, the proposal is
            // row 1.
            if (!proposal || Later(d.rgDatum, proposal->details.rgDatum)) {
                proposal = &item;
                proposalRow = row;
            }
            ++row;
        }
        // The selection has to match the proposal, because OnFocus() takes its item from the
        // current row.
        if (proposal) ListViewSetCurSel(list, proposalRow);
        propose(proposal);
    }

    // With null the terms come from the account and the number field keeps its content.
    void propose(Item* item)
    {
        proposal_ = item;
        fillTerms(item);
        if (item) SetItemValue(f::OpUmNr, QVT_TEXT, item->details.nummer.c_str(), kNumberPage);
        EnableNext(!text(f::OpUmNr).empty());
    }

    void showTerms(const ktfibu::OpoTerms& t)
    {
        SetItemValue(f::ZKDTage1, QVT_LONG, &t.days[0], kTermsPage);
        SetItemValue(f::ZKDTage2, QVT_LONG, &t.days[1], kTermsPage);
        SetItemValue(f::ZKDNettoTage, QVT_LONG, &t.days[2], kTermsPage);
        SetItemValue(f::ZKDSatz1, QVT_CURRENCY, &t.rates[0], kTermsPage);
        SetItemValue(f::ZKDSatz2, QVT_CURRENCY, &t.rates[1], kTermsPage);
    }

    // Bit n belongs to the box at position n of kFlagBoxes, and readTerms() packs them the same
    // way. Flags of 5 (binary 101) check the first and third box and clear the other two.
    void showCollection(DWORD flags, LONG kind)
    {
        for (std::size_t bit = 0; bit < std::size(kFlagBoxes); ++bit) {
            const LONG on = (flags >> bit) & 1u;
            SetItemValue(kFlagBoxes[bit], QVT_LONG, &on, kTermsPage);
        }
        HWND page = GetPage(kTermsPage);
        const int index = DlgListFindIndex(page, f::itOpUmInkassoart, kind);
        // A kind the list does not contain selects its first entry.
        DlgListSetCurIndex(page, f::itOpUmInkassoart, index < 0 ? 0 : index);
    }

    // The terms page from the item, or without one from the account.
    void fillTerms(const Item* item)
    {
        if (item) {
            const ktfibu::OpoDetails& d = item->details;
            SetItemValue(f::OpUmZKD, QVT_LONG, &d.zkd, kTermsPage);
            SetItemValue(f::OpUmRgDatum, QVT_DATE, &d.rgDatum, kTermsPage);
            showTerms(d.terms);
            showCollection(d.inkassoFlags, d.inkassoIdx);
            return;
        }
        qvx::RecordPtr person(dbCreateOpenRecord(main_, nullptr, "*sPersKto", ktutils::kOpenRead));
        if (!person) return;
        SetFieldValue(person.get(), k::PersKtoNummer, account().c_str());
        // For an unknown account the terms page keeps what it shows; the fields are set only after
        // the record was found.
        if (!dbFind(person.get(), k::PersKtoNummer)) return;
        const LONG zkd = qvx::LongField(person.get(), k::PersKtoZKD);
        tagKDATE today{};
        // An account has no invoice date to offer, so today is proposed.
        GetCurDate(&today);
        ktfibu::OpoTerms t;
        t.days = {qvx::LongField(person.get(), k::PersKtoSktTage1), qvx::LongField(person.get(), k::PersKtoSktTage2),
                  qvx::LongField(person.get(), k::PersKtoSktTage3)};
        GetFieldValue(person.get(), k::PersKtoSktSatz1, &t.rates[0]);
        GetFieldValue(person.get(), k::PersKtoSktSatz2, &t.rates[1]);
        SetItemValue(f::OpUmZKD, QVT_LONG, &zkd, kTermsPage);
        SetItemValue(f::OpUmRgDatum, QVT_DATE, &today, kTermsPage);
        showTerms(t);
        const LONG kind = qvx::LongField(person.get(), k::PersKtoInkasso);
        DWORD flags = 0;
        // An item carries its own flags; for an account they are looked up by its collection kind,
        // starting from 0.
        CInkasso(main_).GetInfo(kind, nullptr, &flags);
        showCollection(flags, kind);
    }

    // OK while a number is given; the currency is chosen only for a new
    // item.
    void enterTerms()
    {
        const std::string number = text(f::OpUmNr);
        EnableOk(!number.empty());
        // Only the existence matters, hence the null outputs. It is tested on entering the page,
        // when the number has been settled.
        const bool exists = GetOpoEx(main_, account().c_str(), number.c_str(), nullptr, nullptr) != 0;
        DlgItemEnable(GetPage(kTermsPage), f::itOpUmWaehrung, !exists);
    }

    // The result keeps a bare pointer into *reference. The caller must therefore hold that string
    // unchanged for as long as it uses the result.
    ktfibu::OpUmbuchungNeu readTerms(std::string* reference)
    {
        ktfibu::OpUmbuchungNeu neu;
        HWND page = GetPage(kTermsPage);
        neu.zkd = ItemLongOn(kTermsPage, f::OpUmZKD);
        GetItemValue(f::OpUmRgDatum, QVT_DATE, &neu.rgDatum, kTermsPage);
        *reference = ktutils::ItemText(page, f::OpUmRefNr);
        neu.refNr = reference->c_str();
        for (std::size_t bit = 0; bit < std::size(kFlagBoxes); ++bit)
            if (ItemLongOn(kTermsPage, kFlagBoxes[bit])) neu.inkassoFlags |= 1u << bit;
        neu.inkassoIdx = ChosenData(page, f::itOpUmInkassoart);
        neu.waehrung = ChosenData(page, f::itOpUmWaehrung);
        neu.tage = {ItemLongOn(kTermsPage, f::ZKDTage1), ItemLongOn(kTermsPage, f::ZKDTage2),
                    ItemLongOn(kTermsPage, f::ZKDNettoTage)};
        GetItemValue(f::ZKDSatz1, QVT_CURRENCY, &neu.saetze[0], kTermsPage);
        GetItemValue(f::ZKDSatz2, QVT_CURRENCY, &neu.saetze[1], kTermsPage);
        return neu;
    }

    // Logs every chosen item with the total of all of them, then merges each
    // chosen item of another number into the new one; one transaction.
    bool rebook()
    {
        // Declared before the terms and left alone until the end, since they point into it.
        std::string reference;
        const ktfibu::OpUmbuchungNeu neu = readTerms(&reference);
        const std::string konto = account(), number = text(f::OpUmNr);
        // The total is in the ledger currency and is logged so.
        LONG ledger = 0;
        FibuGetInfo(main_, 0, ktutils::kInfoLedgerCurrency, &ledger);
        // Sums the rests of all chosen items, the collecting one included if it is marked. Rests
        // of 100, 50 and -30 put 120 on each of the three log lines.
        Currency total;
        for (const Item& item : items_)
            if (item.chosen) total += item.details.rest;
        if (!dbBeginTrans(main_)) return false;
        bool ok = true;
        // All log lines are written before the first merge touches an item. Once a step fails, ok
        // keeps the remaining steps of both loops from running.
        for (const Item& item : items_)
            if (ok && item.chosen)
                ok = WriteOPUmBuchLine(main_, konto.c_str(), number.c_str(), item.details.nummer.c_str(), total,
                                       static_cast<int>(ledger)) != 0;
        // The collecting item is logged but not merged. Choosing A1, A2 and A3 with the number A2
        // gives three log lines and two merges, A1 and A3 into A2.
        for (const Item& item : items_)
            if (ok && item.chosen && !SameNumber(item.details.nummer, number))
                ok = OPUmbuchen(main_, konto.c_str(), number.c_str(), item.details.nummer.c_str(), neu) != 0;
        if (!ok) {
            dbAbortTrans(main_);
            return false;
        }
        // A failed commit also returns false, so success is reported only after the transaction
        // has ended properly.
        return dbEndTrans(main_, 0) != 0;
    }

    HWND main_;
    // A list keeps its elements in place while it grows, so the pointers from itemAt() hold until
    // loadItems() clears it.
    std::list<Item> items_;
    int chosenCount_ = 0;
    // Points into items_ and does not own the item; null when the terms come from the account.
    Item* proposal_ = nullptr;
};

}  // namespace

int OPUmbuchungsWizard2(HWND main)
{
    RebookingWizard wizard(main);
    if (!wizard.build()) return 0;
    return wizard.Run();
}

}  // namespace ktfibu2
