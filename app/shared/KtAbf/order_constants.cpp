/*
 * Edits the order-processing constants in a dialog of six pages, prints them and answers two
 * questions about their account structure. PromptFKAbf fetches the record with a lock, and
 * ConstantsDialog works on that same record through constants_: fill() spreads it over the pages,
 * apply() collects it again and KtUpdateFKAbf saves it. Currency conversions and price group names
 * go to the database as soon as they run, not with that save. Therefore leaving without OK still
 * has to store the currency indexes of converted groups, which KeepConvertedCurrencies does after
 * the unlock.
 */
#include "KtAbf/order_constants.h"

#include <array>
#include <string>

#include "KtAbf/module_instance.h"
#include "KtAbf/price_groups.h"
#include "KtFibu/dialog_choices.h"
#include "KtMain1/text_blocks.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/list_support.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf {
namespace {

// The values follow the order in which Build() adds the pages, and GetPage() is called with them.
// FirmenKonst4 is added before FirmenKonst3, so the texts page is 4 and the calculation page 5;
// moving a page means changing both places.
enum ConstantsPage {
    kNumbersPage = 0,
    kOptionsPage = 1,
    kPrintingPage = 2,
    kPricesPage = 3,
    kTextsPage = 4,
    kCalcPageKonst = 5
};
constexpr int kGroups = 3;
constexpr WORD kTaxKindItem[kGroups] = {3031, 3032, 3033};
constexpr WORD kCurrencyItem[kGroups] = {3034, 3035, 3036};
// Item ids are unique only within a page: 3020 is the cash title on the numbers page and the
// delivery editor on the texts page, so each must be addressed through its own page.
constexpr WORD kStatisticsText = 3008, kCashTitle = 3020, kEuroCashTitle = 3021, kLohnTitle = 3030;
constexpr WORD kTextKind = 3015, kTextEditor = 3019, kDeliveryEditor = 3020, kRemoveTexts = 3018;
constexpr WORD kPriceGroupsButton = 3014, kPrintConstants = 1243;
// kVariables and kVariableTexts belong together by position: item 1240 inserts $A, 1241 $E and
// 1242 $M.
constexpr WORD kVariables[] = {1240, 1241, 1242};
constexpr const char* kVariableTexts[] = {"$A", "$E", "$M"};
constexpr WORD kMetalItems[] = {3003,  3110,  3111,  3112,  3113,  3114,  13627,
                                13628, 13629, 13630, 13656, 13657, 13658, 13659};
constexpr LONG kYesNoCancel = 35;
constexpr LONG kLegacyNet = 1000;  // an old stored tax kind that means net
constexpr int kFormVariant = 14;
// The position in this list is the number stored in FKAbfErlKtoAufbau, so SxxExxx is 2. Inserting
// or reordering entries would change the meaning of stored constants, and 0 must stay the entry
// for none, which the two account checks below test for.
constexpr const char* kAccountStructures[] = {"(keine)", "SxExxxx", "SxxExxx", "SxxxExx", "SxxxxEx",
                                              "SxxxxxE", "SxEExxx", "SxxEExx", "SxxxEEx", "SxxxxEE"};

// The general-ledger accounts of cash sales and cheques.
bool isCashAccount(WORD item)
{
    return item == k::FKAbfKassenKonto || item == k::FKAbfKassenKontoEUR || item == k::FKAbfScheckKonto;
}

std::string memoText(const tagWUXRECORD* record, WORD field) { return qvx::TextField(record, field); }

void setMemo(tagWUXRECORD* record, WORD field, const std::string& text)
{
    const char* value = text.c_str();
    SetFieldValue(record, field, &value);
}

// The text of a text block by its key ("" when there is none).
std::string textBlock(HWND mainWindow, const std::string& key)
{
    if (key.empty()) return "";
    char* text = nullptr;
    std::string result;
    if (TbsGetMemo(mainWindow, key.c_str(), &text) && text) result = text;
    // Runs also when TbsGetMemo finds nothing; the result is a copy, so it outlives the text.
    StringFree(&text);
    return result;
}

class ConstantsDialog : public CMultiDlg {
public:
    explicit ConstantsDialog(HWND mainWindow) : mainWindow_(mainWindow) {}
    bool Build(tagWUXRECORD* constants);
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnOk() override;
    // The currency of each price group as its prices now stand in the
    // database: a conversion is committed when it runs.
    const std::array<LONG, kGroups>& convertedCurrencies() const { return currencies_; }

private:
    bool swiss() const { return KtGetLand(mainWindow_) == ktutils::kSchweiz; }
    void fill();
    void showMetals(bool on);
    void showTextKind();
    bool apply();
    void writePriceGroupNames();
    bool checkCashAccount(HWND page, WORD item);
    void showCashTitles();
    void insertVariable(const char* variable);

    HWND mainWindow_;
    tagWUXRECORD* constants_ = nullptr;
    // The account structure as loaded, kept to notice a change in apply() and to put it back when
    // the question is answered with No.
    LONG structure_ = 0;
    std::array<LONG, kGroups> currencies_{};
    std::array<LONG, kGroups> taxKinds_{};
    // The kind the text editor shows: 0 letterhead, 1 advertising text. It chooses the memo that
    // the editor's text is saved to.
    LONG textKind_ = 0;
};

bool ConstantsDialog::Build(tagWUXRECORD* constants)
{
    constants_ = constants;
    if (!Open(mainWindow_, Instance(), Text(a::sKonstantenTitel).c_str(), DLGMULTI_PAGES, nullptr, "AbfKonstTb",
              nullptr))
        return false;
    for (const char* page :
         {"Firmenkonst1", "FirmenkonstOpt", "FirmenKonstDruck", "FirmenKonst2", "FirmenKonst4", "FirmenKonst3"})
        if (!AddPage(Instance(), page)) return false;
    fill();
    SelectPage(kNumbersPage);
    return true;
}

void ConstantsDialog::fill()
{
    HWND options = GetPage(kOptionsPage), printing = GetPage(kPrintingPage);
    HWND prices = GetPage(kPricesPage), texts = GetPage(kTextsPage), calc = GetPage(kCalcPageKonst);
    // The lists first, so that the record selects their entries.
    for (LONG i = 0; i < LONG(std::size(kAccountStructures)); ++i)
        DlgListAddString(prices, k::FKAbfErlKtoAufbau, kAccountStructures[i], i);
    const UINT documents[] = {a::sDocAngebot, a::sDocAuftrag, a::sDocLieferschein, a::sDocRechnung, a::sDocBarrechnung};
    for (LONG i = 0; i < 5; ++i) DlgListAddString(options, k::FKAbfDocDefault, Text(documents[i]).c_str(), i);
    const UINT orders[] = {a::sBestPreisanfrage, a::sBestBestellung, a::sBestWareneingang};
    for (LONG i = 0; i < 3; ++i) DlgListAddString(options, k::FKAbfBestDefault, Text(orders[i]).c_str(), i);
    FillComboSchlbez(mainWindow_, prices, k::FKAbfBruttoAuf, ktmain2::kSteuerKunden, FALSE, nullptr);
    FillComboSchlbez(mainWindow_, prices, k::FKAbfStFrei, ktmain2::kSteuerArtikel, FALSE, nullptr);
    for (WORD choice : {k::FKABFRundungSumme, k::FKAbfRundungArt}) ktfibu::FillChoiceList(prices, constants_, choice);
    DlgListAddString(texts, kTextKind, "Firmenkopftext", 0);
    DlgListAddString(texts, kTextKind, "Werbetext", 1);
    SetRecord(constants_, -1);
    structure_ = qvx::LongField(constants_, k::FKAbfErlKtoAufbau);

    showCashTitles();
    qvx::SetLongField(constants_, k::FKAbfMitLager, 1);
    // For a Swiss company the option is switched off as well as hidden; if it were only hidden, a
    // stored value would stay on in the page.
    if (swiss()) {
        const LONG off = 0;
        DlgSetItemValue(printing, k::FKAbfOptConvertEndsumme, QVT_BOOL, &off);
        DlgItemShow(printing, k::FKAbfOptConvertEndsumme, FALSE);
        DlgItemShow(prices, kStatisticsText, FALSE);
    } else {
        char name[ktutils::kWaehrungNameSize] = "";
        KtGetWaehrungName(int(qvx::LongField(constants_, k::FKAbfStatistikIdx)), name);
        DlgSetItemValue(prices, kStatisticsText, QVT_TEXT, (Text(a::sStatistikwaehrung) + name).c_str());
    }
    for (int i = 0; i < kGroups; ++i) {
        LONG currency = 0, tax = 0;
        GetVectorFieldValue(constants_, k::FKAbfCurrencyIdx, i, &currency);
        GetVectorFieldValue(constants_, k::FKAbfUSTPauschal, i, &tax);
        currencies_[size_t(i)] = currency;
        taxKinds_[size_t(i)] = tax;
        FillComboWaehrung(mainWindow_, prices, kCurrencyItem[i], int(currency), TRUE, nullptr);
        DlgListAddString(prices, kTaxKindItem[i], Text(a::sNetto).c_str(), 0);
        DlgListAddString(prices, kTaxKindItem[i], Text(a::sBrutto).c_str(), 1);
        // Only 0 and the old 1000 show as net; any other stored number, say 7, shows as gross.
        // apply() then stores just 0 or 1.
        const LONG shown = (tax == 0 || tax == kLegacyNet) ? 0 : 1;
        DlgSetItemValue(prices, kTaxKindItem[i], QVT_LONG, &shown);
    }
    // The text editors show the memos of the constants.
    DlgSetItemValue(texts, kTextKind, QVT_LONG, &textKind_);
    showTextKind();
    DlgSetItemValue(texts, kDeliveryEditor, QVT_TEXT, memoText(constants_, k::FKAbfNachLiefMemo).c_str());
    showMetals(qvx::LongField(constants_, k::FKAbfMitNeMetall) != 0);
    int statCurrency = 0;
    KtGetAbfStatWaehrung(mainWindow_, &statCurrency);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(statCurrency, code);
    DlgSetItemValue(calc, kLohnTitle, QVT_TEXT, ("Mittellohn pro min [" + std::string(code) + "]:").c_str());
    KtSetDlgWaehrung(calc, statCurrency);
}

// The two cash accounts are titled with the currencies of their cash; a
// Swiss company has no euro cash account.
void ConstantsDialog::showCashTitles()
{
    HWND numbers = GetPage(kNumbersPage);
    const WORD titles[] = {kCashTitle, kEuroCashTitle};
    // The loop counter is itself the currency index: 0 titles the first cash account, 1 the euro
    // account.
    for (int currency = 0; currency < 2; ++currency) {
        char code[ktutils::kWaehrungCodeSize] = "";
        KtGetWaehrungCode(currency, code);
        const std::string title = Text(a::sKassenkonto) + " [" + code + "]:";
        DlgSetItemValue(numbers, titles[currency], QVT_TEXT, title.c_str());
    }
    for (WORD item : {kEuroCashTitle, WORD(k::FKAbfKassenKontoEUR)}) DlgItemShow(numbers, item, !swiss());
}

// A variable of the delivery text goes where the user left the caret in
// the editor (in place of a selection), not behind the text.
void ConstantsDialog::insertVariable(const char* variable)
{
    HWND texts = GetPage(kTextsPage);
    int start = 0, end = 0;
    // The selection is read before the focus moves and set again afterwards, so that whatever
    // focusing does to it cannot shift the place of insertion. With equal start and end nothing is
    // replaced and the variable is only inserted.
    DlgItemGetSel(texts, kDeliveryEditor, &start, &end);
    DlgItemSetFocus(texts, kDeliveryEditor);
    DlgItemSetSel(texts, kDeliveryEditor, start, end);
    DlgItemReplaceSel(texts, kDeliveryEditor, variable);
}

void ConstantsDialog::showMetals(bool on)
{
    for (WORD item : kMetalItems) DlgItemShow(GetPage(kCalcPageKonst), item, on);
}

// "Textart": the letterhead or the advertising text with its key.
void ConstantsDialog::showTextKind()
{
    HWND texts = GetPage(kTextsPage);
    DlgItemShow(texts, k::FKAbfFormKopf, textKind_ == 0);
    DlgItemShow(texts, k::FKAbfWerbung, textKind_ == 1);
    const WORD memo = textKind_ == 0 ? k::FKAbfFormKopfMemo : k::FKAbfWerbungMemo;
    // This replaces what stands in the editor, so a caller must first save the text typed for the
    // kind shown before, as OnClick() does.
    DlgSetItemValue(texts, kTextEditor, QVT_TEXT, memoText(constants_, memo).c_str());
}

// The price groups' names as the key descriptions of kind 10.
void ConstantsDialog::writePriceGroupNames()
{
    qvx::RecordPtr names(dbCreateOpenRecord(mainWindow_, nullptr, "*sSchlbez", ktmain2::kOpenReadWrite));
    if (!names) return;
    for (LONG n = 1; n <= kGroups; ++n) {
        const std::string name = ktutils::ItemText(GetPage(kPricesPage), WORD(k::FKAbfPreisGrp1 + n - 1));
        qvx::SetLongField(names.get(), k::SchlbezTyp, ktmain2::kPreisGruppen);
        qvx::SetLongField(names.get(), k::SchlbezNr, n);
        const bool exists = dbFind(names.get(), k::SchlbezTypNr);
        // After a failed search the record is cleared so that no left-over field gets into the new
        // row; type and number are then set again, because clearing empties the key too.
        if (!exists) {
            ClearRecord(names.get());
            qvx::SetLongField(names.get(), k::SchlbezTyp, ktmain2::kPreisGruppen);
            qvx::SetLongField(names.get(), k::SchlbezNr, n);
        }
        SetFieldValue(names.get(), k::SchlbezBez, name.c_str());
        exists ? dbUpdate(names.get(), k::SchlbezTypNr) : dbStore(names.get(), k::SchlbezTypNr);
    }
}

// The pages into the record, with the questions and recalculations a
// changed account structure, currency or tax kind asks for. False keeps
// the dialog open.
bool ConstantsDialog::apply()
{
    HWND prices = GetPage(kPricesPage), texts = GetPage(kTextsPage);
    // The editors hold the memo of the kind shown; the other kind keeps its own.
    const std::string editor = ktutils::ItemText(texts, kTextEditor);
    const std::string delivery = ktutils::ItemText(texts, kDeliveryEditor);
    GetRecord(constants_, -1);
    const LONG structure = qvx::LongField(constants_, k::FKAbfErlKtoAufbau);
    // Asked before any group is converted: Cancel leaves with the prices as they were, No puts the
    // old structure back into the record and goes on, Yes keeps the new one.
    if (structure != structure_) {
        const int answer = DLLMsgBox(Instance(), kYesNoCancel, GetSafeHwnd(), a::sKontenaufbauGeaendert);
        if (answer == IDCANCEL) return false;
        if (answer == IDNO) qvx::SetLongField(constants_, k::FKAbfErlKtoAufbau, structure_);
    }
    for (int i = 0; i < kGroups; ++i) {
        const LONG chosen = ktutils::SelectedData(prices, kCurrencyItem[i], currencies_[size_t(i)]);
        if (chosen != currencies_[size_t(i)]) {
            // confirmed separates a refusal from a failure: both return 0, but only a conversion
            // that was agreed to and then failed gets the message.
            LONG confirmed = 0;
            if (PreisgruppeUmrechnen(mainWindow_, GetSafeHwnd(), i, int(currencies_[size_t(i)]), int(chosen),
                                     &confirmed))
                currencies_[size_t(i)] = chosen;
            else if (confirmed)
                DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), a::sPreisumrechnungFehler, i + 1);
        }
        // Stores the currency the prices are really in. If group 0 is to go from currency 0 to 1,
        // a successful conversion stores 1; otherwise 0 stays, although 1 was chosen in the combo.
        SetVectorFieldValue(constants_, k::FKAbfCurrencyIdx, i, &currencies_[size_t(i)]);
        const LONG tax = ktutils::SelectedData(prices, kTaxKindItem[i], 0);
        SetVectorFieldValue(constants_, k::FKAbfUSTPauschal, i, &tax);
        if (tax != taxKinds_[size_t(i)]) {
            if (!GrundpreiseAnpassen(mainWindow_, GetSafeHwnd(), i, tax))
                DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), a::sGrundpreisFehler, i + 1);
            // Moved along so that a later apply(), such as OK after printing, does not adjust the
            // same base prices a second time; currencies_ does the same for the conversions.
            taxKinds_[size_t(i)] = tax;
        }
    }
    writePriceGroupNames();
    const std::string head = qvx::TextField(constants_, k::FKAbfFormKopf);
    const std::string advert = qvx::TextField(constants_, k::FKAbfWerbung);
    setMemo(constants_, k::FKAbfFormKopfMemo, textBlock(mainWindow_, head));
    setMemo(constants_, k::FKAbfWerbungMemo, textBlock(mainWindow_, advert));
    // The editor's text goes in last: the two lines above set the memos from the text blocks and
    // would otherwise overwrite what was typed for the kind shown.
    setMemo(constants_, textKind_ == 0 ? k::FKAbfFormKopfMemo : k::FKAbfWerbungMemo, editor);
    setMemo(constants_, k::FKAbfNachLiefMemo, delivery);
    return true;
}

// A cash or cheque account must be a financial account of the chart.
bool ConstantsDialog::checkCashAccount(HWND page, WORD item)
{
    const std::string number = std::string(qvx::trim(ktutils::ItemText(page, item)));
    // An empty field passes. An account table that cannot be opened counts like a missing account
    // and gets the message.
    if (number.empty()) return true;
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktmain2::kOpenRead));
    if (account) SetFieldValue(account.get(), k::SachKtoNummer, number.c_str());
    if (account && dbFind(account.get(), k::SachKtoNummer) && qvx::CharField(account.get(), k::SachKtoKontenArt) == 'F')
        return true;
    const std::string what = Text(item == k::FKAbfScheckKonto ? a::sScheckkonto : a::sKassenkonto);
    DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), a::sKontoFehlt, what.c_str());
    DlgItemSetFocus(page, item);
    return false;
}

int ConstantsDialog::OnExit(tagDLGEVENTPARAMS* p)
{
    if (!p || !p->bChanged) return 0;
    if (isCashAccount(p->nItemID)) checkCashAccount(p->hDlg, p->nItemID);
    if (p->nItemID == k::FKAbfFormKopf || p->nItemID == k::FKAbfWerbung) {
        // A key whose block has text fills the editor and the memo, an unknown key is emptied and
        // gets the focus back, and an empty key leaves the editor alone. A block without text
        // counts as unknown, because textBlock() returns an empty string for both.
        const std::string key = std::string(qvx::trim(ktutils::ItemText(p->hDlg, p->nItemID)));
        const std::string text = textBlock(mainWindow_, key);
        if (!text.empty()) {
            DlgSetItemValue(p->hDlg, kTextEditor, QVT_TEXT, text.c_str());
            setMemo(constants_, p->nItemID == k::FKAbfFormKopf ? k::FKAbfFormKopfMemo : k::FKAbfWerbungMemo, text);
        } else if (!key.empty()) {
            DlgSetItemValue(p->hDlg, p->nItemID, QVT_TEXT, "");
            DlgItemSetFocus(p->hDlg, p->nItemID);
        }
    }
    return 0;
}

int ConstantsDialog::OnClick(tagDLGEVENTPARAMS* p)
{
    if (!p) return 0;
    HWND texts = GetPage(kTextsPage);
    switch (p->nItemID) {
    case kTextKind: {
        // The editor's text stays with the kind it was written for.
        setMemo(constants_, textKind_ == 0 ? k::FKAbfFormKopfMemo : k::FKAbfWerbungMemo,
                ktutils::ItemText(texts, kTextEditor));
        // textKind_ may change only now: it had to name the old kind's memo while the editor was
        // saved, and showTextKind() needs the new one.
        textKind_ = ktutils::SelectedData(texts, kTextKind, 0);
        showTextKind();
        return 1;
    }
    case k::FKAbfMitNeMetall: showMetals(ktutils::IsChecked(p->hDlg, k::FKAbfMitNeMetall)); return 1;
    // The memos in the record are emptied along with the page; otherwise the next switch of the
    // text kind would bring the other kind's old text back.
    case kRemoveTexts:
        for (WORD item : {WORD(k::FKAbfFormKopf), WORD(k::FKAbfWerbung), kTextEditor})
            DlgSetItemValue(texts, item, QVT_TEXT, "");
        setMemo(constants_, k::FKAbfFormKopfMemo, "");
        setMemo(constants_, k::FKAbfWerbungMemo, "");
        return 1;
    case kPriceGroupsButton: {
        // The typed names are stored before the list opens, so that it works on them rather than
        // on older ones. After a choice all three are read back, since they may have been edited
        // there.
        writePriceGroupNames();
        qvx::RecordPtr chosen(dbCreateOpenRecord(mainWindow_, nullptr, "*sSchlbez", ktmain2::kOpenRead));
        if (chosen && BrowseSchlBez(mainWindow_, chosen.get(), ktmain2::kPreisGruppen))
            for (LONG n = 1; n <= kGroups; ++n) {
                char name[64] = "";
                if (GetSchlBez(mainWindow_, ktmain2::kPreisGruppen, n, name))
                    DlgSetItemValue(GetPage(kPricesPage), WORD(k::FKAbfPreisGrp1 + n - 1), QVT_TEXT, name);
            }
        return 1;
    }
    case kPrintConstants:
        // PrintFKAbf prints the record, not the pages, so the pages go into it first, with the
        // same questions and conversions as on OK.
        apply();
        PrintFKAbf(mainWindow_, constants_);
        return 1;
    default: break;
    }
    for (size_t i = 0; i < std::size(kVariables); ++i)
        if (p->nItemID == kVariables[i]) {
            insertVariable(kVariableTexts[i]);
            return 1;
        }
    return 0;
}

int ConstantsDialog::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (!p) return 0;
    const WORD item = p->nItemID;
    if (item == k::FKAbfFormKopf || item == k::FKAbfWerbung) {
        char name[ktmain1::kTextBlockNameSize] = "";
        char* text = nullptr;
        if (BrowseTbs(mainWindow_, &text, name)) {
            DlgSetItemValue(p->hDlg, item, QVT_TEXT, name);
            DlgSetItemValue(p->hDlg, kTextEditor, QVT_TEXT, text ? text : "");
            setMemo(constants_, item == k::FKAbfFormKopf ? k::FKAbfFormKopfMemo : k::FKAbfWerbungMemo,
                    text ? text : "");
        }
        StringFree(&text);
        return 1;
    }
    if (item == k::FKAbfStandardLief) {
        qvx::RecordPtr person(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktmain2::kOpenRead));
        const std::string typed = ktutils::ItemText(p->hDlg, item);
        if (person && BrowsePersKtoReadOnly(mainWindow_, person.get(), typed.c_str(), 'K') == 1)
            DlgSetItemValue(p->hDlg, item, QVT_TEXT, qvx::TextField(person.get(), k::PersKtoNummer).c_str());
        return 1;
    }
    if (isCashAccount(item)) {
        qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktmain2::kOpenRead));
        const std::string typed = ktutils::ItemText(p->hDlg, item);
        // The list is asked for accounts of kind F, the one checkCashAccount() accepts, and is
        // given what was typed so far.
        if (account && BrowseSachKto(mainWindow_, account.get(), typed.c_str(), "F") == 1)
            DlgSetItemValue(p->hDlg, item, QVT_TEXT, qvx::TextField(account.get(), k::SachKtoNummer).c_str());
        return 1;
    }
    return 0;
}

// Here 1 keeps the dialog open, after Cancel in apply() and after a failed save, so that the
// entries are not lost. A second OK does not repeat conversions already done, as currencies_ has
// moved on.
int ConstantsDialog::OnOk()
{
    if (!apply()) return 1;
    if (!KtUpdateFKAbf(mainWindow_)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), a::sKonstantenNichtGespeichert);
        return 1;
    }
    return 0;
}

// Discarding the constants must not leave a group's prices in the currency
// they were converted to under the index of the old one: the indexes of
// converted groups are stored on their own.
bool KeepConvertedCurrencies(HWND mainWindow, const std::array<LONG, kGroups>& currencies)
{
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return false;
    bool converted = false;
    for (int i = 0; i < kGroups; ++i) {
        LONG stored = 0;
        GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &stored);
        // With 0, 0, 1 stored and the second group converted to currency 1, currencies is 0, 1, 1;
        // the difference in the second place causes all three to be written.
        converted = converted || stored != currencies[size_t(i)];
    }
    if (!converted) return true;
    // The lock is taken only now that there is something to write. KtUnlockFKAbf follows only when
    // the update fails.
    if (!KtGetFKAbf(mainWindow, &constants, TRUE) || !constants) return false;
    for (int i = 0; i < kGroups; ++i) SetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &currencies[size_t(i)]);
    if (KtUpdateFKAbf(mainWindow)) return true;
    KtUnlockFKAbf(mainWindow);
    return false;
}

}  // namespace

}  // namespace ktabf

LONG PromptFKAbf(HWND mainWindow)
{
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(mainWindow, &constants, TRUE) || !constants) return 0;
    ktabf::ConstantsDialog dialog(mainWindow);
    const LONG result = dialog.Build(constants) ? dialog.Run() : 0;
    if (result != IDOK) {
        // The unlock comes first, since KeepConvertedCurrencies() fetches the constants anew and
        // takes the lock itself when it needs it.
        KtUnlockFKAbf(mainWindow);
        ktabf::KeepConvertedCurrencies(mainWindow, dialog.convertedCurrencies());
    }
    return result == IDOK ? 1 : 0;
}

// *result is 1 when an account structure is chosen and -1 when none is; 0 together with the return
// value 0 means the constants could not be read.
LONG KtCheckABFErloesKonto(HWND mainWindow, LONG* result)
{
    *result = 0;
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return 0;
    *result = qvx::LongField(constants, k::FKAbfErlKtoAufbau) != 0 ? 1 : -1;
    return 1;
}

// Without the option FKAbfOptWEFibu the answer is -1 whatever the account structure; only option
// and structure together give 1. Unreadable constants give 0 in both places, as above.
LONG KtCheckABFAufwandKonto(HWND mainWindow, LONG* result)
{
    *result = 0;
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return 0;
    if (!qvx::LongField(constants, k::FKAbfOptWEFibu))
        *result = -1;
    else
        *result = qvx::LongField(constants, k::FKAbfErlKtoAufbau) != 0 ? 1 : -1;
    return 1;
}

// Works on the record it is given, so the dialog can print entries that are not saved yet. Returns
// 1 only when each block it prints and the final FormPrint succeeded.
LONG PrintFKAbf(HWND mainWindow, tagWUXRECORD* constants)
{
    using namespace ktabf;
    constexpr int kBlocks = 10;
    constexpr int kNotInSwitzerland = 7;
    HFORM form = FormInit(mainWindow, Text(a::sKonstantenDruck).c_str());
    if (!form) return 0;
    if (!FormOpen(form, "KtAbf", "ABF-Konstanten", kFormVariant)) {
        // FormInit succeeded, so FormExit is due even though the form could not be opened.
        FormExit(form);
        return 0;
    }
    FormSetSysFields(mainWindow, form, "", -1, -1, TRUE, 1);
    for (int block = 1; block <= kBlocks; ++block) FormSetRecord(form, SETBLOCK, block, constants);
    bool ok = true;
    const bool swiss = KtGetLand(mainWindow) == ktutils::kSchweiz;
    // Block 7 is left out for a Swiss company. The print call stands left of && so that a failed
    // block does not stop the ones after it, while ok stays false.
    for (int block : {1, 2, 3, 4, 5, 6, 7, 8, 10})
        if (block != kNotInSwitzerland || !swiss) ok = FormPrintBlock(form, block) && ok;
    FormClose(form);
    ok = FormPrint(form) && ok;
    FormExit(form);
    return ok ? 1 : 0;
}
