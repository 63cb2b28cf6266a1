// The expert posting mask: opening and closing as the module's main dialog,
// its start, the preparation of each new posting, the period, the commands
// and posting.
#include "BuchhaltDialog/expert_mask.h"

#include <memory>

#include "BuchhaltDialog/entry_posting.h"
#include "BuchhaltDialog/expert_accounts.h"
#include "BuchhaltDialog/expert_mask_p.h"
#include "BuchhaltDialog/last_posting.h"
#include "BuchhaltDialog/ledger_menu.h"
#include "BuchhaltDialog/ledger_settings.h"
#include "BuchhaltDialog/module_instance.h"
#include "BuchhaltDialog/posting_list.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/open_items/op_assignment_dialog.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/balance_lines.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_browse.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/entry.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "host/window_services.h"
#include "ids/Zavi.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace buchhalt {

using namespace exp_ids;
namespace b = ids::BuchhaltDialog;
namespace z = ids::Zavi;

namespace {

// Commands of the ledger menu and toolbar the mask handles.
constexpr UINT kCmdMemo = z::cmdQVX_EditBuchMemo;
constexpr UINT kCmdBrowse = z::cmdQVX_EditBuchBrowser;
constexpr UINT kCmdOpOverview = z::mnuOpUebersicht;
constexpr UINT kCmdOpRepost = z::mnuOpUmbuchung;
constexpr UINT kCmdLastPostings = z::mnuLetzteBuchung;
constexpr UINT kCmdAutoNumber = z::mnuBelegNrAutomatik;
// The mask's own keys (accelerators 6806 of expert.rsc): Ctrl+Return and
// Alt+O post, Alt+L and Alt+H split.
constexpr int kAccelerators = 6806;
// Private event value: OpenExpertMask sends it once the dialog exists, and OnCustomEvent answers
// it by running initialise().
constexpr UINT kCustomInit = 1;
// Module 1 right 0x10: changing postings in the posting list.
constexpr DWORD kRightChangePostings = 0x10;
constexpr char kAskPeriod[] = "FrageNachPeriodenWechsel";
// Product variants whose years have twelve periods.
bool twelvePeriods(HWND mainWindow)
{
    const LONG variant = KtGetAppType(mainWindow);
    return variant == ktutils::kVariantStart || variant == ktutils::kVariantOffice;
}

// Owns the open mask and is null while none is open. It is filled only after a successful start,
// so the functions below can take a non-null pointer as a usable mask.
std::unique_ptr<CExpMask> mask_;

}  // namespace

// The return value says only that the event was handled. Whether the start succeeded travels
// through initialised_, which OpenExpertMask reads directly after sending the event.
int CExpMask::OnCustomEvent(tagDLGEVENTPARAMS* p)
{
    if (p->lParam != static_cast<LPARAM>(kCustomInit)) return 0;
    initialised_ = initialise();
    return 1;
}

// Sets up the mask once, before the first posting. The accounting mode comes first because it
// decides which fields are shown, and prepare() comes late because it needs the period, the
// currency and the filled lists. False is returned when income-surplus accounting has no revenue
// key to offer.
bool CExpMask::initialise()
{
    InitFibuMenu(mainWindow_, 1);
    LONG lastYear = 0;
    FibuGetFirstLastJahr(mainWindow_, nullptr, &lastYear);
    entry_.setIncomeSurplus(LedgerSetting(mainWindow_, lastYear, kSettingIncomeSurplus) != 0);
    const bool eur = entry_.incomeSurplus();
    if (eur) {
        FillComboSchlbez(mainWindow_, m_hWnd, kEurKonto, ktmain2::kEurHauptkonten, FALSE, nullptr);
        if (DlgListGetSize(m_hWnd, kEurKonto) <= 0) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sKeineEurUmsatzkonten);
            return false;
        }
        DlgListSetCurIndex(m_hWnd, kEurKonto, 0);
        // The order of the two entries matters: incomeExpenseChosen takes index 1 as expense and
        // any other index as income.
        ListAddString(kEurArt, Text(b::sEinnahme).c_str(), 0);
        ListAddString(kEurArt, Text(b::sAusgabe).c_str(), 1);
        DlgListSetCurIndex(m_hWnd, kEurArt, 0);
        // The debit field is hidden here but stays in use: revenueKeyChosen writes the key's
        // collective account into it, and the other methods go on reading the debit account from
        // there.
        for (WORD item :
             {kSoll, b::itSollkontoText, b::itSollSplitt, b::itHabenSplitt, b::itSollSplittText, b::itHabenSplittText})
            ShowItem(item, FALSE);
        setText(b::itHabenkontoText, Text(b::sKontoTitel));
    } else {
        for (WORD item : {kEurArt, kEurKonto, b::itEurArtText, b::itEurKontoText}) ShowItem(item, FALSE);
    }
    MenuEnableItem(mainWindow_, kCmdOpInfo, FALSE);
    MenuEnableItem(mainWindow_, kCmdAccountInfo, FALSE);
    enable(b::itExpOk, false);

    ExpertPosting& p = entry_.posting();
    p.belegDatum = PostingDate(mainWindow_);
    SetItemValue(kDatum, QVT_DATE, &p.belegDatum);
    LONG ledgerCurrency = 0;
    FibuGetInfo(mainWindow_, 0, ktutils::kInfoLedgerCurrency, &ledgerCurrency);
    currencyFollowsAccount_ = LedgerSetting(mainWindow_, 0, kSettingCurrencyFromAccount) != 0;
    initPeriod();

    BOOL autoNumber = TRUE;
    // Without a stored value automatic numbering is on; the assignment after a failed read
    // restores that default whatever the call left in the variable.
    if (!GlobGetValue(mainWindow_, kGlobBelegNrAuto, QVT_BOOL, "1", &autoNumber)) autoNumber = TRUE;
    autoNumber_ = autoNumber != 0;
    MenuCheckItem(mainWindow_, kCmdAutoNumber, autoNumber_);
    MenuCheckItem(mainWindow_, kCmdLastPostings, PostingList().isVisible());

    // The list has to be filled before setVoucherCurrency, which looks the currency up in it to
    // select the entry.
    FillComboWaehrung(mainWindow_, m_hWnd, kWaehrung, static_cast<int>(ledgerCurrency), FALSE, nullptr);
    setVoucherCurrency(static_cast<int>(ledgerCurrency));
    if (KtGetLand(mainWindow_) == ktutils::kSchweiz) EnableItem(kWaehrung, FALSE);

    prepare();
    StatusSetText(mainWindow_, 0, "");
    StatusSetText(mainWindow_, 2, "");
    LONG ask = 0;
    RegistryGetValue(mainWindow_, ktutils::kProfileKey, kAskPeriod, &ask, QVT_BOOL, ktutils::kProfileScope);
    askPeriod_ = ask != 0;
    return true;
}

// The period of the last posting, else the working period, kept inside the
// open periods; the period field takes only open periods.
void CExpMask::initPeriod()
{
    PERIODE periode = 0;
    if (!FibuGetLast(mainWindow_, nullptr, &periode, nullptr, nullptr, FALSE))
        FibuGetBuchPeriode(mainWindow_, &periode);
    FibuGetFirstLastBuchPeriode(mainWindow_, &firstOpen_, &lastOpen_);
    // Period number 0 in the first open period means there is no range to keep to. The period is
    // then shown as it is, with the field disabled, instead of being forced between two unusable
    // limits.
    if (PeriodeGetPeriode(firstOpen_) == 0) {
        EnableItem(kPeriode, FALSE);
        setPeriod(periode);
        return;
    }
    const unsigned number = PeriodeGetPeriode(periode);
    // Numbers 1 to 13 pass; 0 and anything from 14 upward fall back to the first open period. The
    // two limits then apply: with March to June open, January becomes March and August becomes
    // June.
    if (number == 0 || number >= 14) periode = firstOpen_;
    if (periode < firstOpen_) periode = firstOpen_;
    if (periode > lastOpen_) periode = lastOpen_;
    setPeriod(periode);
    EnableItem(kPeriode, TRUE);
    // The field takes any period; one outside the open periods is refused
    // with words when it is left, never moved silently into the range.
    SetItemFormat(kPeriode, twelvePeriods(mainWindow_) ? "$SS$FP12" : "$SS$FP");
}

// Keeps the posting and the field on the same period and takes the ledger currency of that
// period's year with it, since a change of year can change the currency. Period 0 is ignored, and
// when the year's currency cannot be read the posting keeps the one it had.
void CExpMask::setPeriod(PERIODE periode)
{
    if (!periode) return;
    ExpertPosting& p = entry_.posting();
    p.periode = periode;
    SetItemValue(kPeriode, QVT_PERIODE, &periode);
    LONG currency = 0;
    if (FibuGetInfo(mainWindow_, static_cast<LONG>(PeriodeGetJahr(periode)), ktutils::kInfoYearCurrency, &currency))
        p.waehrung = static_cast<int>(currency);
}

// The posting takes the currency even when the list has no entry for it; just the selection stays
// as it was in that case.
void CExpMask::setVoucherCurrency(int currency)
{
    entry_.posting().belegWaehrung = currency;
    const int index = DlgListFindIndex(m_hWnd, kWaehrung, currency);
    if (index >= 0) DlgListSetCurIndex(m_hWnd, kWaehrung, index);
    KtSetDlgWaehrung(m_hWnd, currency);
}

void CExpMask::storePeriod()
{
    const PERIODE periode = entry_.posting().periode;
    if (periode) GlobSetValue(mainWindow_, kGlobBuchPeriode, QVT_PERIODE, &periode);
}

// The voucher head as the fields hold it.
void CExpMask::readHead()
{
    ExpertPosting& p = entry_.posting();
    p.belegNr = text(kBelegNr);
    GetItemValue(kDatum, QVT_DATE, &p.belegDatum);
    PERIODE periode = 0;
    // An unreadable or empty period field must not wipe the period, so the posting then keeps the
    // one set by setPeriod.
    if (GetItemValue(kPeriode, QVT_PERIODE, &periode) && periode) p.periode = periode;
    p.text = text(kText);
}

// Brings the mask back to an empty posting at the start, after a posting and after discarding.
// Voucher number, date and period are left in their fields, so the next posting of a series
// continues from them. While it runs the busy flag is set, and post() returns at once if a command
// arrives in between.
void CExpMask::prepare()
{
    entry_.setBusy(true);
    ExpertPosting& p = entry_.posting();
    entry_.clear();
    ShowMemoButton(mainWindow_, false);
    setText(kText, "");
    for (WORD item : {kHaben, kSoll, kBrutto, kSteuer}) ClearItem(item);
    DlgListSetCurIndex(m_hWnd, kStSchl, -1);
    setText(b::itExpSteuerArt, "--------");
    lock(kHaben, false);
    lock(kBrutto, false);
    lock(kStSchl, false);
    enable(b::itSollSplitt, true);
    enable(b::itHabenSplitt, true);
    // With the fields just emptied, these calls carry the empty accounts into the posting and put
    // dashes into the name and balance fields. They must follow the clearing above, or the old
    // accounts would be taken over again.
    refreshDisplay(true);
    refreshDisplay(false);
    showControlSum();
    // The hidden debit field was cleared above while the revenue key list kept its selection, so
    // the collective account is fetched again from that key. In the other mode the debit field is
    // unlocked for typing.
    if (entry_.incomeSurplus()) {
        lock(kSoll, true);
        revenueKeyChosen();
    } else {
        lock(kSoll, false);
    }
    enable(b::itExpOk, false);
    focus(kBelegNr);
    // Runs for the first posting after opening: the number proposed is the last one used, raised
    // by 1. Later numbers are raised in post(), and there only with automatic numbering switched
    // on.
    if (firstPreparation_) {
        firstPreparation_ = false;
        std::string belegNr;
        if (FibuGetLast(mainWindow_, nullptr, nullptr, &belegNr, nullptr, TRUE)) {
            IncrementString(belegNr, 1);
            setText(kBelegNr, belegNr);
        }
        GetItemValue(kDatum, QVT_DATE, &rememberedDate_);
        PERIODE datePeriod = 0;
        DateToPeriode(mainWindow_, &rememberedDate_, &datePeriod);
        // When the date lies in the posting period, the pair counts as already agreed. Otherwise
        // kNoPeriodAgreed is stored, so the differing period is not recorded as one the user
        // accepted.
        rememberedPeriod_ = datePeriod == p.periode ? datePeriod : kNoPeriodAgreed;
    }
    entry_.setBusy(false);
}

// The posting period follows a changed voucher date, or (with the user's
// option) the mask asks whether it should, once per date and period.
void CExpMask::periodQuestion()
{
    tagKDATE date{};
    GetItemValue(kDatum, QVT_DATE, &date);
    PERIODE datePeriod = 0;
    DateToPeriode(mainWindow_, &date, &datePeriod);
    const PeriodQuestion question = DecidePeriodQuestion(date, datePeriod, entry_.posting().periode, firstOpen_,
                                                         lastOpen_, rememberedDate_, rememberedPeriod_, askPeriod_);
    if (question == PeriodQuestion::None) return;
    const bool closed = PeriodBefore(datePeriod, firstOpen_);
    // Follow moves the period without a box; Ask moves it only on Yes. The message box sits behind
    // the && so that it does not appear for the other outcomes.
    const bool follow = question == PeriodQuestion::Follow ||
                        (question == PeriodQuestion::Ask &&
                         DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow_, b::sPeriodeAnpassen) == IDYES);
    // Agreeing to follow into a closed period ends here as well. The date is remembered but not
    // the period, because nothing was agreed about it.
    if (question == PeriodQuestion::ClosedMessage || (follow && closed)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sPeriodeNichtBebuchbar);
        rememberedDate_ = date;
        return;
    }
    if (question == PeriodQuestion::NoYearMessage) {
        char day[32] = "";
        DateToStr(&date, day);
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sKeinBuchungsjahr, day,
                  PeriodText(mainWindow_, entry_.posting().periode).c_str());
        rememberedDate_ = date;
        return;
    }
    // A date beyond the last open period does not move the posting period: with June as the last
    // open one, a July date leaves it unchanged. What is remembered afterwards is the period
    // actually in force, whether the user followed or declined.
    if (follow && !PeriodBefore(lastOpen_, datePeriod)) setPeriod(datePeriod);
    rememberedDate_ = date;
    rememberedPeriod_ = entry_.posting().periode;
}

// The control sum of the ledger constants with the gross amount of the
// posting added when its main account matches their pattern.
void CExpMask::showControlSum()
{
    const ExpertPosting& p = entry_.posting();
    // The gross field is in voucher currency while the control sum runs in ledger currency, so the
    // amount is converted before it is added. The field is read directly, not the posting, so the
    // display depends on what the mask shows at the time of the call.
    Currency amount = money(kBrutto);
    if (p.belegWaehrung != p.waehrung) amount.DoConvert(p.belegWaehrung, p.waehrung);
    tagCY sum = amount.Cy();
    FibuUpdateKontrollSumme(mainWindow_, entry_.mainAccount().c_str(), &sum);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(p.waehrung, code);
    qvx::StringPtr status(
        StringLoadf(nullptr, Instance(), b::sKontrollsumme, FALSE, Currency(sum).ToStr(2, 1).c_str(), code));
    StatusSetText(mainWindow_, 1, status ? status.get() : "");
}

// With the setting on, the left side of the || decides and no box appears.
bool CExpMask::confirmEntry()
{
    return LedgerSetting(mainWindow_, 0, kSettingNoConfirmation) != 0 ||
           DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow_, b::sEingabeBuchen) == IDOK;
}

// The steps run from what can be abandoned to what cannot: read and check the head, assign open
// items, ask for confirmation, write. Leaving at one of the dialogs or on a failed write keeps the
// entry in the mask. Only after the write are the last posting, the posting list and the period
// updated.
void CExpMask::post()
{
    if (entry_.busy()) return;
    readHead();
    const EntryCheck check = entry_.check();
    if (!check.ok()) {
        // prepare() sets the focus to the voucher number itself, so it has to run before the focus
        // goes to the field the check names.
        if (check.restart) prepare();
        if (check.focus == EntryField::Text) focus(kText);
        if (check.focus == EntryField::Gross) focus(kBrutto);
        if (check.focus == EntryField::Credit) focus(kHaben);
        if (check.focus == EntryField::Debit) focus(debitField());
        return;
    }
    ExpertPosting& p = entry_.posting();
    std::unique_ptr<ktfibu::OpZeilen> rows;
    if (p.opArt != 0) {
        // With generalUm both amounts go to the assignment with their sign turned, for example
        // 119.00 as -119.00. They are turned together so that voucher and ledger amount keep the
        // same direction.
        Currency amount = p.generalUm ? -p.brutto : p.brutto;
        Currency ledger = p.generalUm ? -p.bruttoLedger : p.bruttoLedger;
        const bool invoice = ktfibu::IsAssignInvoiceKind(p.opArt);
        const std::string main = entry_.mainAccount();
        // The voucher number is handed over for invoice kinds only; other kinds pass an empty
        // text. A false answer ends posting before anything is written.
        if (!OPDialog(mainWindow_, static_cast<int>(p.opArt), main.c_str(), invoice ? p.belegNr.c_str() : "",
                      p.belegDatum, &amount, p.belegWaehrung, &ledger, p.waehrung, &rows))
            return;
    }
    if (!confirmEntry()) return;
    // Stands in when the posting has no open items, so the text and the write take one kind of
    // argument. It must live as long as opRows, which may refer to it.
    const ktfibu::OpZeilen noRows;
    const ktfibu::OpZeilen& opRows = rows ? *rows : noRows;
    // Expanded once, so that the posting written and the remembered last posting carry the same
    // text.
    const std::string postingText = ExpertPostingText(p, opRows);
    if (!entry_.write(opRows, postingText)) return;
    // Remembered only once the posting is committed.
    const std::vector<ExpertLine> lines = entry_.lines();
    LastBuchSetKopf(static_cast<LONG>(lines.size()), p.buchArt, kSplitInclusive, p.belegNr.c_str(), p.belegDatum,
                    postingText.c_str());
    // Lines are numbered from 0 and their count was given with the head above. This has to happen
    // before prepare(), which clears the posting the values come from.
    for (std::size_t i = 0; i < lines.size(); ++i)
        LastBuchSetZeile(p.belegDatum, static_cast<LONG>(i), lines[i].konto.c_str(), lines[i].soll, lines[i].haben,
                         lines[i].stSchl, lines[i].steuer);
    PostingList().add(p.buchungsNr);
    storePeriod();
    showControlSum();
    prepare();
    // prepare() left the number just posted in the field, so raising that text by 1 gives the next
    // one, 1001 becoming 1002.
    if (autoNumber_) {
        std::string belegNr = text(kBelegNr);
        IncrementString(belegNr, 1);
        setText(kBelegNr, belegNr);
    }
}

void CExpMask::discard()
{
    // The focus moves before the question, so a No also leaves the user in the voucher number,
    // with the entry kept.
    focus(kBelegNr);
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow_, b::sVerwerfen) == IDYES) prepare();
}

// The open-item list of the customers or suppliers (overview) or of the
// main account (information); only while no side is split.
void CExpMask::openItems(bool overview)
{
    if (entry_.posting().split) return;
    const LONG showSettled = LedgerSetting(mainWindow_, 0, kSettingShowSettledItems);
    const std::string main = entry_.mainAccount();
    char account[16] = "*";
    // For main account "D10000" the overview lists "D*", the information just that account.
    // Without a person as main account the overview keeps "*", and the information has nothing to
    // list and returns.
    if (IsPersonAccountText(main)) {
        if (overview) {
            account[0] = main[0];
            account[1] = '*';
            account[2] = 0;
        } else {
            qvx::copyText(account, sizeof account, main);
        }
    } else if (!overview) {
        return;
    }
    char number[32] = "";
    BrowseOpoEx(mainWindow_, account, showSettled, number, FALSE);
}

int CExpMask::OnClick(tagDLGEVENTPARAMS* p)
{
    const WORD id = p->nItemID;
    switch (id) {
    case b::itExpOk: post(); return 1;
    case b::cmdBuchen:
    case b::cmdExpBuchen:
        // The keyboard commands do not pass through the button, so its state is checked here
        // through the flag that enable() keeps. The split commands below do the same with theirs.
        if (okEnabled_) post();
        return 1;
    case 2: discard(); return 1;
    case b::itSollSplitt:
    case b::cmdSollSplitt:
        if (debitSplitEnabled_) splitCommand(true);
        return 1;
    case b::itHabenSplitt:
    case b::cmdHabenSplitt:
        if (creditSplitEnabled_) splitCommand(false);
        return 1;
    case kStSchl: taxKeyChosen(); return 1;
    case kWaehrung: {
        const int index = DlgListGetCurIndex(m_hWnd, kWaehrung);
        // The currency is the entry's item data, not its position in the list.
        if (index >= 0) setVoucherCurrency(static_cast<int>(DlgListGetItemData(m_hWnd, kWaehrung, index)));
        return 1;
    }
    case kEurArt: incomeExpenseChosen(); return 1;
    case kEurKonto: revenueKeyChosen(); return 1;
    case kCmdOpOverview: openItems(true); return 1;
    case kCmdOpRepost: ktfibu2::OPUmbuchungsWizard2(mainWindow_); return 1;
    case kCmdLastPostings:
        PostingList().toggle();
        MenuCheckItem(mainWindow_, kCmdLastPostings, PostingList().isVisible());
        return 1;
    case kCmdAutoNumber: {
        autoNumber_ = !autoNumber_;
        const BOOL value = autoNumber_;
        // The new state is stored at once, and initialise() reads it back at the next opening.
        GlobSetValue(mainWindow_, kGlobBelegNrAuto, QVT_BOOL, &value);
        MenuCheckItem(mainWindow_, kCmdAutoNumber, autoNumber_);
        return 1;
    }
    default: return 0;
    }
}

// Closing the window discards the entry as "Verwerfen" does.
int CExpMask::OnCancel(tagDLGEVENTPARAMS*)
{
    discard();
    return 1;
}

int CExpMask::toolbar(LONG command)
{
    switch (command) {
    case kCmdMemo: EditPostingMemo(mainWindow_, &entry_.posting().memo); return 1;
    case kCmdBrowse:
        BrowseBuchung(mainWindow_, nullptr, nullptr, HasModuleRight(mainWindow_, 1, kRightChangePostings) ? 1 : 0);
        return 1;
    case kCmdOpInfo:
        // The toolbar can send the command while the menu item is disabled, so the item's state,
        // set by refreshDisplay, decides here too.
        if (MenuIsItemEnabled(mainWindow_, kCmdOpInfo)) openItems(false);
        return 1;
    case kCmdAccountInfo: {
        if (!MenuIsItemEnabled(mainWindow_, kCmdAccountInfo) || currentAccount_.empty()) return 1;
        std::string name;
        FindKontoKurzBez(mainWindow_, IsPersonAccountText(currentAccount_), currentAccount_.c_str(), &name);
        ktfibu::FibuBrowseSalden(mainWindow_, static_cast<LONG>(PeriodeGetJahr(entry_.posting().periode)),
                                 currentAccount_.c_str(), name.c_str());
        return 1;
    }
    default: return 0;
    }
}

bool OpenExpertMask(HWND mainWindow)
{
    // A mask still open is closed first, which also stores its period before the new one chooses
    // its own.
    CloseExpertMask(mainWindow);
    auto mask = std::make_unique<CExpMask>(mainWindow);
    if (!mask->Open(mainWindow, Instance(), "ExpMask")) return false;
    // The mask widens with the window from its anchor: the text, the
    // names and the amounts stretch, what stands right of it moves along.
    DlgItemShow(mask->GetSafeHwnd(), ids::BuchhaltDialog::itExpAnker, FALSE);
    DlgAutoSizeBegin(mask->GetSafeHwnd(), ids::BuchhaltDialog::itExpAnker);
    // The result is read right after the event, which relies on the event being handled before the
    // call returns. On failure the local pointer still owns the mask and destroys it on return,
    // and it never becomes the main dialog.
    DlgCustomEvent(mask->GetSafeHwnd(), kCustomInit, 0);
    // Without a revenue key the income-surplus mode has nothing to post
    // against: the mask closes again (its message said so).
    if (!mask->initialised()) return false;
    mask_ = std::move(mask);
    SetMainDialog(mainWindow, mask_->GetSafeHwnd(), kAccelerators);
    return true;
}

void CloseExpertMask(HWND mainWindow)
{
    if (!mask_) return;
    // Ownership moves to a local first, so ExpertMaskDialog() already answers null while the mask
    // is being taken down. The period is stored last, before the object goes at the end of the
    // function.
    std::unique_ptr<CExpMask> mask = std::move(mask_);
    RemoveMainDialog(mainWindow);
    mask->storePeriod();
}

LONG ExpertToolbarCommand(HWND, UINT commandId)
{
    // The mask's own answer is dropped: the caller gets 1 for unknown commands and for a closed
    // mask too.
    if (mask_) mask_->toolbar(static_cast<LONG>(commandId));
    return 1;
}

HWND ExpertMaskDialog() { return mask_ ? mask_->GetSafeHwnd() : nullptr; }

}  // namespace buchhalt
