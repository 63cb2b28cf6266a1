// The quick-change wizard on screen: six pages (accounts, kind of change,
// ledger data, payment terms, invoicing, summary) and the range dialog.
// The pages only collect the selection and the values; the change itself
// is RunQuickChange.
#include <array>
#include <string>

#include "KtMain1/collection.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/order_combos.h"
#include "KtMain1/payment_terms.h"
#include "KtMain2/evaluation_texts.h"
#include "KtMain2/fields.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/quick_change.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

constexpr char kNoRight[] =
    "Für die Schnelländerung der Personenkonten fehlt Ihnen das Recht, Stammdaten zu bearbeiten.";
constexpr char kNoRestriction[] = "keine Einschränkung";
constexpr char kRestricted[] = "Einschränkung gesetzt";

// The values are page indexes and follow the order of kPageNames, in which build adds the pages.
// The pages from kLedgerPage to kInvoicingPage must stay next to each other, as OnSelPage and
// updateButtons test them as one span.
enum WizardPage { kSelectPage, kKindPage, kLedgerPage, kTermsPage, kInvoicingPage, kSummaryPage };
constexpr const char* kPageNames[] = {"PersSchAenderWiz1", "PersSchAenderWiz2", "PersSchAenderWiz3",
                                      "PersSchAenderWiz4", "PersSchAenderWiz5", "PersSchAenderWiz6"};

// The box of a page that opens a group of changes, and the page it opens.
struct GroupBox {
    WORD box;
    int page;
};
// One row for each page that can be left out; groupChosen treats a page missing here as chosen.
constexpr GroupBox kGroups[] = {
    {m::itSAFibu, kLedgerPage}, {m::itSAZahlung, kTermsPage}, {m::itSARechnung, kInvoicingPage}};

// One change: its tick box, its choice and its summary line, in the order
// of the summary.
enum class Field { Tax, Currency, Group, Favourite, Terms, Dunning, Collection, DirectDebit, PriceGroup, Collective };
struct ChangeBox {
    Field field;
    int page;
    WORD box;
    WORD choice;
    // A format with exactly one %s, filled by summary with the text of the chosen entry.
    const char* line;
};
// Drives the enabling of the lists, the summary and the collected values alike, so a new change
// needs a row here and a case in change(). The page must be the one that holds both items, since
// they are reached through it. The group row names the customers' box; boxOf swaps it for
// suppliers.
constexpr ChangeBox kBoxes[] = {
    {Field::Tax, kLedgerPage, m::itSASteuer, m::itSASteuerWahl, "Steuerberechnung:\t\t%s\r\n\r\n"},
    {Field::Currency, kLedgerPage, m::itSAWaehrung, m::itSAWaehrungWahl, "Währung:\t\t\t%s\r\n\r\n"},
    {Field::Group, kLedgerPage, m::itSAKundengruppe, m::itSAGruppeWahl, "Kundengruppe:\t\t%s\r\n\r\n"},
    {Field::Favourite, kLedgerPage, m::itSAFavorit, m::itSAFavoritWahl, "Favorit:\t\t\t%s\r\n\r\n"},
    {Field::Terms, kTermsPage, m::itSAZkd, m::itSAZkdWahl, "Zahlungskondition:\t\t%s\r\n\r\n"},
    {Field::Dunning, kTermsPage, m::itSAMahnkz, m::itSAMahnkzWahl, "Mahnkennzeichen:\t\t%s\r\n\r\n"},
    {Field::Collection, kTermsPage, m::itSAInkasso, m::itSAInkassoWahl, "Inkassoart:\t\t%s\r\n\r\n"},
    {Field::DirectDebit, kTermsPage, m::itSALastschrift, m::itSALastschriftWahl, "Lastschrift:\t\t%s\r\n\r\n"},
    {Field::PriceGroup, kInvoicingPage, m::itSAPreisgruppe, m::itSAPreisgruppeWahl, "Preisgruppe:\t\t%s\r\n\r\n"},
    {Field::Collective, kInvoicingPage, m::itSASammelRg, m::itSASammelRgWahl, "Sammelrechnung:\t\t%s\r\n\r\n"},
};
constexpr char kSupplierGroupLine[] = "Lieferantengruppe:\t\t%s\r\n\r\n";

// Each entry gets its position as item data, and that number is what chosen later returns. For
// "Ohne Mahnung", "Mahnung" and "Kontoauszug" these are 0, 1 and 2, the values written to the
// account, so reordering the texts would change what is stored.
void addChoices(HWND dialog, WORD item, std::initializer_list<const char*> texts)
{
    LONG value = 0;
    for (const char* text : texts) DlgListAddString(dialog, item, text, value++);
}

// The order must match kQuickTaxCodes, as the item data 0 to 2 serves as the index there. The
// temporary strings behind the pointers live until the addChoices call is over.
void addTaxChoices(HWND dialog, WORD item)
{
    addChoices(
        dialog, item,
        {Text(m::sPersKtoKeineSteuer).c_str(), Text(m::sPersKtoExclusive).c_str(), Text(m::sPersKtoInclusive).c_str()});
}

// Chooses the entry with the value; the first when none has it.
void choose(HWND dialog, WORD item, LONG value)
{
    const int index = DlgListFindIndex(dialog, item, value);
    DlgListSetCurIndex(dialog, item, index < 0 ? 0 : index);
}

// Item data of the selected entry, or 0 when nothing is selected; a caller cannot tell that 0 from
// an entry whose value is 0.
LONG chosen(HWND dialog, WORD item)
{
    const int index = DlgListGetCurIndex(dialog, item);
    return index < 0 ? 0 : DlgListGetItemData(dialog, item, index);
}

// The value of the list's last entry: the widest "to" bound.
LONG lastValue(HWND dialog, WORD item)
{
    // Goes by position, not by size, so the result is the highest value only while the list is
    // filled in rising order. An empty list gives 0.
    const int size = DlgListGetSize(dialog, item);
    return size > 0 ? DlgListGetItemData(dialog, item, size - 1) : 0;
}

std::string chosenText(HWND dialog, WORD item)
{
    char text[128] = "";
    const int index = DlgListGetCurIndex(dialog, item);
    if (index >= 0) DlgListGetString(dialog, item, index, text, sizeof text);
    return text;
}

LONG groupKind(char kind) { return kind == kKindSupplier ? kLieferantenGruppen : kKundenGruppen; }

// ---------------------------------------------------------------- range

// The rows of the range dialog: the from and to items and the bounds they
// hold.
struct RangeTexts {
    WORD from, to;
    // Pointers to members let show and read walk the same rows in opposite directions, so a bound
    // cannot be shown from one field and read back into another.
    std::string QuickChangeRange::*low;
    std::string QuickChangeRange::*high;
};
constexpr RangeTexts kRangeTexts[] = {
    {m::itSAVonNummer, m::itSABisNummer, &QuickChangeRange::numberFrom, &QuickChangeRange::numberTo},
    {m::itSAVonSelkz, m::itSABisSelkz, &QuickChangeRange::selectionFrom, &QuickChangeRange::selectionTo}};
struct RangeChoices {
    WORD from, to;
    LONG QuickChangeRange::*low;
    LONG QuickChangeRange::*high;
};
constexpr RangeChoices kRangeChoices[] = {
    {m::itSAVonSteuer, m::itSABisSteuer, &QuickChangeRange::taxFrom, &QuickChangeRange::taxTo},
    {m::itSAVonWaehrung, m::itSABisWaehrung, &QuickChangeRange::currencyFrom, &QuickChangeRange::currencyTo},
    {m::itSAVonGruppe, m::itSABisGruppe, &QuickChangeRange::groupFrom, &QuickChangeRange::groupTo},
    {m::itSAVonZkd, m::itSABisZkd, &QuickChangeRange::termsFrom, &QuickChangeRange::termsTo}};

// From and to values of the accounts to change, side by side.
class RangeDialog : public CDlg {
public:
    RangeDialog(HWND mainWindow, char kind, std::optional<QuickChangeRange> range)
        : mainWindow_(mainWindow), kind_(kind), range_(std::move(range))
    {
    }
    // After OnOk this holds a value even if no bound was altered, and the wizard then shows the
    // range as set.
    const std::optional<QuickChangeRange>& range() const { return range_; }

    // The lists have to be filled before show runs: defaults reads their first and last entries,
    // and choose can only select what is already in them. The number mask, the group title and the
    // group entries follow the kind, which stays fixed for the life of the dialog.
    int OnInitDialog() override
    {
        HWND d = GetSafeHwnd();
        const char* mask = kind_ == kKindSupplier ? "$SU$FK$L[7]$C[K#]$PK$SB" : "$SU$FK$L[7]$C[D#]$PD$SB";
        for (WORD item : {WORD(m::itSAVonNummer), WORD(m::itSABisNummer)}) DlgItemSetFormat(d, item, mask);
        DlgSetItemValue(d, m::itSAGruppeTitel, QVT_TEXT,
                        Text(kind_ == kKindSupplier ? m::sPersKtoLieferantengruppe : m::sPersKtoKundengruppe).c_str());
        for (WORD item : {WORD(m::itSAVonSteuer), WORD(m::itSABisSteuer)}) addTaxChoices(d, item);
        for (WORD item : {WORD(m::itSAVonWaehrung), WORD(m::itSABisWaehrung)})
            FillComboWaehrung(mainWindow_, d, item, 0, FALSE, nullptr);
        for (WORD item : {WORD(m::itSAVonGruppe), WORD(m::itSABisGruppe)})
            FillComboSchlbez(mainWindow_, d, item, groupKind(kind_), TRUE, nullptr);
        for (WORD item : {WORD(m::itSAVonZkd), WORD(m::itSABisZkd)}) FillComboZKD(mainWindow_, d, item, TRUE);
        show(range_ ? *range_ : defaults());
        return 0;
    }
    // Returns 1 for the four items it serves, also when the user picks nothing and the text stays
    // as it was, and 0 for other items.
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        const WORD item = p->nItemID;
        if (item == m::itSAVonNummer || item == m::itSABisNummer) {
            qvx::RecordPtr account(CreateRecord(mainWindow_, nullptr, "*sPersKto"));
            if (account && BrowsePersKtoReadOnly(mainWindow_, account.get(), nullptr, kind_))
                DlgSetItemValue(GetSafeHwnd(), item, QVT_TEXT, TextField(account.get(), k::PersKtoNummer).c_str());
            return 1;
        }
        if (item == m::itSAVonSelkz || item == m::itSABisSelkz) {
            qvx::RecordPtr code(CreateRecord(mainWindow_, nullptr, "*sKzBaum"));
            if (code && BrowseSelKzBaum(mainWindow_, code.get(), nullptr))
                DlgSetItemValue(GetSafeHwnd(), item, QVT_TEXT, TextField(code.get(), k::SelKzBaumCode).c_str());
            return 1;
        }
        return 0;
    }
    int OnOk() override
    {
        range_ = read();
        return 0;
    }

private:
    // Every account: the from values are the first entries, the to values
    // the last ones.
    QuickChangeRange defaults()
    {
        HWND d = GetSafeHwnd();
        // The text bounds stay empty here and so impose no condition.
        QuickChangeRange r;
        for (const RangeChoices& c : kRangeChoices) {
            // For the tax lists this gives 0 and 2, which rangeParams turns into the codes of '-'
            // and 'I', thus the full span.
            r.*c.low = DlgListGetItemData(d, c.from, 0);
            r.*c.high = lastValue(d, c.to);
        }
        return r;
    }
    void show(const QuickChangeRange& r)
    {
        HWND d = GetSafeHwnd();
        for (const RangeTexts& t : kRangeTexts) {
            DlgSetItemValue(d, t.from, QVT_TEXT, (r.*t.low).c_str());
            DlgSetItemValue(d, t.to, QVT_TEXT, (r.*t.high).c_str());
        }
        for (const RangeChoices& c : kRangeChoices) {
            choose(d, c.from, r.*c.low);
            choose(d, c.to, r.*c.high);
        }
    }
    QuickChangeRange read()
    {
        HWND d = GetSafeHwnd();
        QuickChangeRange r;
        for (const RangeTexts& t : kRangeTexts) {
            r.*t.low = ItemText(d, t.from);
            r.*t.high = ItemText(d, t.to);
        }
        for (const RangeChoices& c : kRangeChoices) {
            r.*c.low = chosen(d, c.from);
            r.*c.high = chosen(d, c.to);
        }
        return r;
    }

    HWND mainWindow_;
    char kind_;
    std::optional<QuickChangeRange> range_;
};

// ---------------------------------------------------------------- wizard

class QuickChangeWizard : public CMultiDlg {
public:
    // Only keeps the window; build has to succeed before Run is called, since it creates the pages
    // and fills their lists.
    explicit QuickChangeWizard(HWND mainWindow) : mainWindow_(mainWindow) {}

    // The steps depend on each other: the pages must exist before fillChoices can reach their
    // lists, and the preset ticks must be in place before showSelection and showKind read them. A
    // single page that cannot be added makes the whole build fail.
    bool build()
    {
        if (!Open(mainWindow_, Instance(), Text(m::sSATitel).c_str(), DLGMULTI_WIZARD, nullptr, nullptr, nullptr))
            return false;
        for (const char* name : kPageNames)
            if (!AddPage(Instance(), name)) return false;
        fillChoices();
        setChecked(kSelectPage, m::itSAKunden, true);
        setChecked(kSelectPage, m::itSABereich, true);
        showSelection();
        showKind();
        return true;
    }

    // Leaves out the pages of groups that are not ticked by moving one page further in the
    // direction of travel. With only the payment terms chosen, Next from page 1 lands on 2 and is
    // sent to 3, Next from 3 lands on 4 and is sent to 5, and Back from 5 lands on 4 and is sent
    // to 3.
    int OnSelPage(tagDLGEVENTPARAMS* p) override
    {
        const int now = p->nPage;
        if (now >= kLedgerPage && now <= kInvoicingPage && !groupChosen(now)) {
            SelectPage(now > p->nPrevPage ? now + 1 : now - 1);
            return 1;
        }
        if (now == kLedgerPage) showGroupChoices();
        if (now == kSummaryPage) SetItemValue(m::itSAZusammenfassung, QVT_TEXT, summary().c_str(), kSummaryPage);
        updateButtons(now);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        const WORD item = p->nItemID;
        switch (item) {
        case m::itSAKunden:
        case m::itSALieferanten:
            // Numbers and groups of one kind do not fit the other, so a range or picks made before
            // are dropped.
            range_.reset();
            picked_.reset();
            showKind();
            showSelection();
            return 1;
        case m::itSABereich:
        case m::itSAManuell:
            // Switching between range and manual choice discards what was set either way, so
            // range_ and picked_ do not hold values at the same time.
            range_.reset();
            picked_.reset();
            showSelection();
            return 1;
        case m::itSABereichAuswahl: chooseRange(); return 1;
        case m::itSAManuellAuswahl: choosePicked(); return 1;
        default: break;
        }
        // Ticking a change enables its list. The group boxes of the kind page match no row and
        // only affect the buttons below.
        for (const ChangeBox& b : kBoxes)
            if (item == boxOf(b)) showBox(b);
        updateButtons(GetCurrentPage());
        return 0;
    }

    // Returns 0 only when the run was done; a No to the question, an empty selection, a cancel or
    // a failure gives 1. RunQuickChange shows the result messages itself, so nothing is reported
    // here.
    int OnOk() override
    {
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, GetSafeHwnd(), m::sSAFrage) != IDYES) return 1;
        return RunQuickChange(mainWindow_, GetSafeHwnd(), selection(), change()) == QuickChangeResult::Done ? 0 : 1;
    }

private:
    bool checked(int page, WORD item)
    {
        LONG on = 0;
        GetItemValue(item, QVT_LONG, &on, page);
        return on != 0;
    }
    void setChecked(int page, WORD item, bool on)
    {
        const LONG value = on ? 1 : 0;
        SetItemValue(item, QVT_LONG, &value, page);
    }
    // Read from the page on each call instead of being kept in a member, so the kind cannot differ
    // from what the user sees.
    char kind() { return checked(kSelectPage, m::itSALieferanten) ? kKindSupplier : kKindCustomer; }
    bool manual() { return checked(kSelectPage, m::itSAManuell); }
    bool groupChosen(int page)
    {
        for (const GroupBox& g : kGroups)
            if (g.page == page) return checked(kKindPage, g.box);
        return true;
    }
    WORD boxOf(const ChangeBox& b)
    {
        // Suppliers have a group box of their own, while the list and the account field are
        // shared.
        return b.field == Field::Group && kind() == kKindSupplier ? WORD(m::itSALieferantengruppe) : b.box;
    }
    // Only the changes of the chosen groups, and for suppliers none of the
    // customers' own.
    bool ticked(const ChangeBox& b)
    {
        // The same four fields that applyChange writes for customers only; the two places have to
        // be kept in step.
        const bool customersOnly = b.page == kInvoicingPage || b.field == Field::Dunning ||
                                   b.field == Field::DirectDebit;
        if (customersOnly && kind() == kKindSupplier) return false;
        // A tick on a page whose group was later unticked remains on that page but no longer
        // counts.
        return groupChosen(b.page) && checked(b.page, boxOf(b));
    }

    // Fills the lists that do not depend on the kind; the group list is left to showGroupChoices.
    // The presets given to choose are item data, not positions, so 1 selects "Mahnung" for dunning
    // and the second of the tax choices.
    void fillChoices()
    {
        HWND ledger = GetPage(kLedgerPage), terms = GetPage(kTermsPage), invoicing = GetPage(kInvoicingPage);
        addTaxChoices(ledger, m::itSASteuerWahl);
        choose(ledger, m::itSASteuerWahl, 1);
        FillComboWaehrung(mainWindow_, ledger, m::itSAWaehrungWahl, 0, FALSE, nullptr);
        addChoices(ledger, m::itSAFavoritWahl, {"Nein", "Ja"});
        choose(ledger, m::itSAFavoritWahl, 0);
        FillComboZKD(mainWindow_, terms, m::itSAZkdWahl, TRUE);
        DlgListSetCurIndex(terms, m::itSAZkdWahl, 0);
        CInkasso(mainWindow_).FillCombo(terms, m::itSAInkassoWahl);
        choose(terms, m::itSAInkassoWahl, 0);
        addChoices(terms, m::itSAMahnkzWahl, {"Ohne Mahnung", "Mahnung", "Kontoauszug"});
        choose(terms, m::itSAMahnkzWahl, 1);
        addChoices(terms, m::itSALastschriftWahl,
                   {Text(m::sPersKtoKeineLastschrift).c_str(), Text(m::sPersKtoEinzug).c_str(),
                    Text(m::sPersKtoAbbuchung).c_str()});
        choose(terms, m::itSALastschriftWahl, 0);
        FillComboPreisArt(mainWindow_, invoicing, m::itSAPreisgruppeWahl, TRUE, FALSE);
        choose(invoicing, m::itSAPreisgruppeWahl, 1);
        addChoices(invoicing, m::itSASammelRgWahl, {"Nein", "Ja"});
        choose(invoicing, m::itSASammelRgWahl, 0);
        // The lists start disabled because no change is ticked yet; showBox enables them.
        for (const ChangeBox& b : kBoxes) DlgItemEnable(GetPage(b.page), b.choice, FALSE);
    }

    // The groups of the kind, filled anew each time the page shows.
    void showGroupChoices()
    {
        HWND ledger = GetPage(kLedgerPage);
        // Saved before the list is cleared and looked up by value afterwards. If the new kind has
        // no group with that value, choose falls back to the first entry.
        const LONG current = chosen(ledger, m::itSAGruppeWahl);
        DlgListClear(ledger, m::itSAGruppeWahl);
        FillComboSchlbez(mainWindow_, ledger, m::itSAGruppeWahl, groupKind(kind()), TRUE, nullptr);
        choose(ledger, m::itSAGruppeWahl, current);
    }

    void showBox(const ChangeBox& b) { DlgItemEnable(GetPage(b.page), b.choice, checked(b.page, boxOf(b))); }

    // What depends on customers or suppliers.
    void showKind()
    {
        const bool customers = kind() == kKindCustomer;
        HWND kinds = GetPage(kKindPage), ledger = GetPage(kLedgerPage), terms = GetPage(kTermsPage);
        DlgSetItemValue(kinds, m::itSAFibuText, QVT_TEXT,
                        customers ? "(Steuerberechnung, Währung, Kundengruppe, Favoriten)"
                                  : "(Steuerberechnung, Währung, Lieferantengruppe, Favoriten)");
        DlgSetItemValue(kinds, m::itSAZahlungText, QVT_TEXT,
                        customers ? "(Zahlungskondition, Standardinkassoart, Mahnkennzeichen, Lastschriftverfahren)"
                                  : "(Zahlungskondition, Standardinkassoart)");
        DlgSetItemValue(kinds, m::itSARechnungText, QVT_TEXT, "(Preisgruppe, Sammelrechnung)");
        for (WORD item : {WORD(m::itSARechnung), WORD(m::itSARechnungText)}) DlgItemShow(kinds, item, customers);
        for (WORD item : {WORD(m::itSAKundengruppe), WORD(m::itSAKundengruppeWarnung)})
            DlgItemShow(ledger, item, customers);
        for (WORD item : {WORD(m::itSALieferantengruppe), WORD(m::itSALieferantengruppeWarnung)})
            DlgItemShow(ledger, item, !customers);
        for (WORD item :
             {WORD(m::itSAMahnkz), WORD(m::itSAMahnkzWahl), WORD(m::itSALastschrift), WORD(m::itSALastschriftWahl)})
            DlgItemShow(terms, item, customers);
        // Hidden boxes must not stay ticked: a leftover invoicing tick would keep its page in the
        // sequence and let updateButtons enable Next on the kind page.
        if (!customers) {
            setChecked(kKindPage, m::itSARechnung, false);
            setChecked(kTermsPage, m::itSAMahnkz, false);
            setChecked(kTermsPage, m::itSALastschrift, false);
        }
        // Both group boxes stand for the one group change.
        const bool group = checked(kLedgerPage, m::itSAKundengruppe) || checked(kLedgerPage, m::itSALieferantengruppe);
        setChecked(kLedgerPage, m::itSAKundengruppe, group);
        setChecked(kLedgerPage, m::itSALieferantengruppe, group);
        // Comes last because the ticks may have changed above, and the state of each list follows
        // its tick.
        for (const ChangeBox& b : kBoxes) showBox(b);
    }

    void showSelection()
    {
        HWND page = GetPage(kSelectPage);
        const bool byHand = manual();
        DlgItemEnable(page, m::itSABereichAuswahl, !byHand);
        DlgItemEnable(page, m::itSAManuellAuswahl, byHand);
        DlgSetItemValue(page, m::itSABereichStatus, QVT_TEXT, range_ ? kRestricted : kNoRestriction);
        DlgSetItemValue(page, m::itSAManuellStatus, QVT_TEXT, picked_ ? kRestricted : kNoRestriction);
        DlgItemShow(page, m::itSABereichStatus, !byHand);
        DlgItemShow(page, m::itSAManuellStatus, byHand);
    }

    // Next needs at least one group on the kind page, and on a group's page at least one ticked
    // change, so a chosen group cannot be passed over without one. On the first page it is always
    // open. Ok is enabled on the summary alone.
    void updateButtons(int page)
    {
        bool next = true;
        if (page == kKindPage) {
            next = false;
            for (const GroupBox& g : kGroups) next = next || checked(kKindPage, g.box);
        } else if (page >= kLedgerPage && page <= kInvoicingPage) {
            next = false;
            for (const ChangeBox& b : kBoxes) next = next || (b.page == page && ticked(b));
        }
        EnableNext(page != kSummaryPage && next);
        EnableOk(page == kSummaryPage);
    }

    // Takes over the bounds only when Run returns 1. Any other end clears a range set earlier,
    // which lifts the restriction instead of keeping the old one.
    void chooseRange()
    {
        RangeDialog dialog(mainWindow_, kind(), range_);
        if (dialog.Open(mainWindow_, Instance(), "PersSchAenderVonBis") && dialog.Run() == 1) {
            range_ = dialog.range();
        } else {
            range_.reset();
        }
        showSelection();
    }

    void choosePicked()
    {
        qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
        picked_.reset();
        if (account && BrowsePersKtoMulti(mainWindow_, account.get(), nullptr, kind())) {
            // From here on a list exists even if no row follows; QuickChangeAccounts then returns
            // it empty and the run ends with NothingSelected.
            picked_.emplace();
            tagWUXRECORD* row = nullptr;
            while (BrowsePersKtoNextRecord(&row)) picked_->push_back(TextField(row, k::PersKtoNummer));
        }
        // Called whether or not the browse succeeded. The numbers were copied into picked_ before,
        // so they do not depend on the browse staying open.
        BrowsePersKtoClose();
        showSelection();
    }

    QuickChangeSelection selection()
    {
        QuickChangeSelection s;
        s.kind = kind();
        if (manual()) {
            s.picked = picked_;
        } else {
            s.range = range_;
        }
        return s;
    }

    // Values are filled in for ticked rows only; the others stay empty and the run leaves those
    // fields alone. Ticking just dunning with "Kontoauszug" gives dunning = 2 and nine empty
    // fields. The tax value stays a choice from 0 to 2, which taxCode later turns into its
    // character.
    QuickChange change()
    {
        QuickChange c;
        for (const ChangeBox& b : kBoxes) {
            if (!ticked(b)) continue;
            const LONG value = chosen(GetPage(b.page), b.choice);
            switch (b.field) {
            case Field::Tax: c.taxChoice = value; break;
            case Field::Currency: c.currency = value; break;
            case Field::Group: c.group = value; break;
            case Field::Favourite: c.favourite = value; break;
            case Field::Terms: c.terms = value; break;
            case Field::Dunning: c.dunning = value; break;
            case Field::Collection: c.collection = value; break;
            case Field::DirectDebit: c.directDebit = value; break;
            case Field::PriceGroup: c.priceGroup = value; break;
            case Field::Collective: c.collectiveInvoice = value; break;
            }
        }
        return c;
    }

    // Goes through the same rows with the same ticked test as change(), so the text names the
    // changes that the run is asked to make.
    std::string summary()
    {
        std::string text = "Folgende Änderungen werden für die\r\ngewählten Datensätze durchgeführt:\r\n\r\n\r\n";
        for (const ChangeBox& b : kBoxes) {
            if (!ticked(b)) continue;
            const char* line = b.field == Field::Group && kind() == kKindSupplier ? kSupplierGroupLine : b.line;
            char formatted[256];
            // The longest format has 24 fixed characters and chosenText gives at most 127, so a
            // line needs no more than 151 of the 256.
            std::snprintf(formatted, sizeof formatted, line, chosenText(GetPage(b.page), b.choice).c_str());
            text += formatted;
        }
        return text + "\r\n\r\nWenn Sie mit der getroffenen Auswahl\r\nzufrieden sind klicken Sie auf \"Ausführen\".";
    }

    HWND mainWindow_;
    std::optional<QuickChangeRange> range_;
    std::optional<std::vector<std::string>> picked_;
};

}  // namespace
}  // namespace ktmain2

using namespace ktmain2;

int PersSAWizWizard(HWND mainWindow)
{
    // Checked before the wizard is built, so without the right no page is opened.
    if (!ktmain1::MayEditMasterData(mainWindow)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, kNoRight);
        return 0;
    }
    QuickChangeWizard wizard(mainWindow);
    if (!wizard.build()) return 0;
    return wizard.Run();
}
