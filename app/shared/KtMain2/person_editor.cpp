// The pages of the person-account edit dialog: their set-up by kind, filling
// them from the account, the look-ups and field reactions, the bank and
// communication pages, and keeping phone, fax and contact person alike on
// the pages and in the communication rows.
#include "KtMain2/person_editor.h"

#include <cstring>

#include "KtMain1/code_tables.h"
#include "KtMain1/collection.h"
#include "KtMain1/order_combos.h"
#include "KtMain1/payment_terms.h"
#include "KtMain2/evaluation_texts.h"
#include "KtMain2/fields.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtMain2/person_edit.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/text.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

using qvx::LongField;

namespace {

// Runs the pages of the account dialog for both the browse lists and the stand-alone frame. The
// calls build on one another: pageNames fixes which pages exist and at which position, setUp takes
// the frame with those pages opened and prepares their lists, and fill loads an account; after
// that the event methods react to the user. Phone, fax and contact person exist twice, on the
// pages and in the communication block comm_, and pageChanged carries them across whenever the
// user moves between pages. A page that the kind does not have yields a null window, which the
// helpers tolerate.
constexpr WORD kCommGrid = m::itKommZeilen;
constexpr int kCommGridRecord = 5053;
constexpr WORD kSelectionText = m::itPersKtoSelText;
constexpr WORD kTermsText = m::itPersKtoZkdText;
constexpr WORD kRepresentativeName = m::itPersKtoVertreterName;
constexpr WORD kRecipientName = m::itPersKtoRgEmpfName;
constexpr WORD kBankList = m::itPersKtoBankListe;
constexpr LONG kMaxPurposeLength = 55;

bool customerOrSupplier(char kind) { return kind == kKindCustomer || kind == kKindSupplier; }

// A null page is accepted, so callers need not check whether the kind has that page.
void show(HWND page, std::initializer_list<WORD> items, bool visible)
{
    if (!page) return;
    for (WORD item : items) DlgItemShow(page, item, visible ? TRUE : FALSE);
}

void setText(HWND page, WORD item, const std::string& text)
{
    if (page) DlgSetItemValue(page, item, QVT_TEXT, text.c_str());
}

// The purpose-of-payment fields and their menu buttons take part only with
// an own purpose of payment.
void enablePurpose(HWND page, bool own)
{
    for (WORD item :
         {WORD(k::PersKtoVZKonst), WORD(k::PersKtoVZVar), WORD(m::itPersKtoVZKonstMenu), WORD(m::itPersKtoVZVarMenu)})
        DlgItemEnable(page, item, own ? TRUE : FALSE);
}

constexpr WORD kInfoTitles[] = {m::itMaInfo1, m::itMaInfo2, m::itMaInfo3, m::itMaInfo4,
                                m::itMaInfo5, m::itMaInfo6, m::itMaInfo7, m::itMaInfo8};

// The employees' info lines are titled by the first eight descriptions of
// their kind, in number order; lines without one keep their own title.
void showInfoTitles(HWND mainWindow, HWND page)
{
    // Walks the index of type and number from number 0 upwards. It stops at the end of the table
    // or at the first row of another type: with three descriptions, titles 1 to 3 are replaced and
    // 4 to 8 stay as the page defines them.
    qvx::RecordPtr key(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    if (!key) return;
    const LONG kind = kMaZusatzZeilen;
    LONG number = 0;
    SetFieldValue(key.get(), k::SchlbezTyp, &kind);
    SetFieldValue(key.get(), k::SchlbezNr, &number);
    BOOL found = dbFindGreaterEq(key.get(), k::SchlbezTypNr);
    for (WORD title : kInfoTitles) {
        if (!found || qvx::LongField(key.get(), k::SchlbezTyp) != kind) return;
        setText(page, title, TextField(key.get(), k::SchlbezBez) + ":");
        found = dbGetNext(key.get(), k::SchlbezTypNr);
    }
}

// The entries of a choice field's combo box: data the choice's number.
void fillChoices(HWND page, WORD item, std::initializer_list<UINT> texts)
{
    // The position in the list becomes the stored value, so reordering the texts at a call would
    // change the meaning of saved accounts.
    LONG choice = 0;
    for (UINT text : texts) DlgListAddString(page, item, Text(text).c_str(), choice++);
}

// The short name of an account, empty when there is none of that number.
std::string shortNameOf(HWND mainWindow, const std::string& number)
{
    // An empty number returns before the table is opened. An unknown number gives the same empty
    // text, which clears a name left over from an earlier entry.
    if (number.empty()) return {};
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!account) return {};
    SetFieldValue(account.get(), k::PersKtoNummer, number.c_str());
    return dbFind(account.get(), k::PersKtoNummer) ? TextField(account.get(), k::PersKtoKurzbez) : std::string();
}

std::string selectionText(HWND mainWindow, const std::string& code)
{
    if (code.empty()) return {};
    qvx::RecordPtr node(dbCreateOpenRecord(mainWindow, nullptr, "*sKzBaum", ktutils::kOpenRead));
    if (!node) return {};
    SetFieldValue(node.get(), k::SelKzBaumCode, code.c_str());
    return dbFind(node.get(), k::SelKzBaumCode) ? TextField(node.get(), k::SelKzBaumName) : std::string();
}

// Reads the row through a temporary grid record. The result is -1 when the record or the row is
// not available, whereas a readable row without a value gives 0.
LONG commKindOfCurrentRow(HWND mainWindow, HWND page, int row)
{
    qvx::RecordPtr gridRow(CreateRecord(mainWindow, Instance(), kCommGridRecord));
    if (!gridRow || DlgTableGetRecord(page, kCommGrid, gridRow.get(), row) < 0) return -1;
    LONG kind = 0;
    GetFieldValue(gridRow.get(), m::KommZeileTyp, &kind);
    return kind;
}

// A row that cannot be read counts as empty, which makes tableNewRow refuse to add another one
// below it.
bool commRowEmpty(HWND mainWindow, HWND page, int row)
{
    qvx::RecordPtr gridRow(CreateRecord(mainWindow, Instance(), kCommGridRecord));
    if (!gridRow || row < 0 || DlgTableGetRecord(page, kCommGrid, gridRow.get(), row) < 0) return true;
    return TextField(gridRow.get(), m::KommZeileName).empty() && TextField(gridRow.get(), m::KommZeileNr).empty();
}

}  // namespace

// The distance from the first command of a menu picks the letter, so the eight command ids of each
// menu must be consecutive and in the order of the letters. The command two after
// cmdVZKundennummer gives "$P" for the constant part; cmdVZOpNummer gives "$O" for the variable
// part. Commands outside both ranges give nullopt, which lets clicked go on to its other cases.
std::optional<PurposeVariable> PurposeVariableOf(WORD command)
{
    // The letters in the order of the two menus' commands.
    static constexpr std::string_view kConstant = "KZPSATMJ", kVariable = "ORDBKZPS";
    const auto code = [](char letter) { return std::string{'$', letter}; };
    if (command >= m::cmdVZKundennummer && command <= m::cmdVZJahr)
        return PurposeVariable{code(kConstant[command - m::cmdVZKundennummer]), false};
    if (command >= m::cmdVZOpNummer && command <= m::cmdVZVarSkontobetrag)
        return PurposeVariable{code(kVariable[command - m::cmdVZOpNummer]), true};
    return std::nullopt;
}

// The limit itself is already refused: 52 characters plus a two-character code make 54 and pass,
// while 53 plus two make 55 and give nullopt. The length is counted on the UTF-8 text, not in
// bytes.
std::optional<std::string> AppendedPurpose(const std::string& text, const std::string& code)
{
    std::string next = text + code;
    if (static_cast<LONG>(qvx::utf8Length(next)) >= kMaxPurposeLength) return std::nullopt;
    return next;
}

PersonEditor::PersonEditor(HWND mainWindow, char kind, EditSetting setting)
    : mainWindow_(mainWindow), kind_(kind), setting_(setting), korres_(mainWindow)
{
}

PersonEditor::~PersonEditor() { releaseComm(); }

// Clearing the pointer makes repeated calls harmless, such as cancelled followed by the
// destructor, and tells fill and pageChanged to read the block again.
void PersonEditor::releaseComm()
{
    if (comm_) PersKommExit(comm_);
    comm_ = nullptr;
}

// Builds the page list and, as a side effect, the page numbers that the other methods use, so it
// has to run before setUp and the caller must open the pages in this order. A customer with edit
// right gets address 0, invoicing 1 and bank 2 in both settings; then the browser has
// correspondence 3, communication 4, terms 5 and ledger 6, while the stand-alone dialog has terms
// 3, ledger 4, correspondence 5 and communication 6.
std::vector<PageSpec> PersonEditor::pageNames(bool mayEdit)
{
    std::vector<PageSpec> names;
    auto add = [&](int& number, HINSTANCE instance, const char* name) {
        // The size before the insertion is the index the new page will have.
        number = static_cast<int>(names.size());
        names.push_back({instance, name});
    };
    pages_ = {};
    const bool browser = setting_ == EditSetting::Browser;
    add(pages_.address, Instance(), "PersKtoAdresse");
    // In the stand-alone dialog employees and addresses also get the invoicing page; the employee
    // page appears in the browser alone.
    if (customerOrSupplier(kind_) || !browser)
        add(pages_.invoicing, Instance(), "PersKtoAbf");
    else
        add(pages_.employee, Instance(), "MaZusatzinfo");
    add(pages_.bank, Instance(), "PersKtoBank");
    auto addCommunication = [&] {
        // Without the edit right both pages are left out, so no communication block is read in
        // fill or pageChanged.
        if (!mayEdit) return;
        add(pages_.correspondence, Instance(), "PersKtoKorres");
        add(pages_.comm, Instance(), "PersKtoKomm");
    };
    if (browser) addCommunication();
    if (customerOrSupplier(kind_)) {
        add(pages_.terms, Instance(), "PersKtoZKD");
        add(pages_.ledger, Instance(), "PersKtoFibu");
    }
    if (!browser) addCommunication();
    return names;
}

// Null before setUp has stored the frame and for a page with a negative number, meaning one that
// is not in the dialog.
HWND PersonEditor::page(int number) const { return number >= 0 && frame_ ? DlgMultiGetDlg(frame_, number) : nullptr; }

// Prepares what depends on the kind but not on the account: combo boxes, titles and hidden fields.
// It must run before fill, which selects entries in the combo boxes filled here.
void PersonEditor::setUp(HWND frame)
{
    frame_ = frame;
    // No page has been left yet, so the first pageChanged carries nothing over from a previous
    // one.
    lastPage_ = -1;
    korres_.attach(page(pages_.correspondence));
    const bool customer = kind_ == kKindCustomer, supplier = kind_ == kKindSupplier;
    if (HWND address = page(pages_.address)) {
        FillComboLand(mainWindow_, address, k::PersKtoLaendercode);
        show(address, {m::itPersKtoWechseln}, false);  // no online-services client on this system
        if (customer || supplier) show(address, {k::PersKtoIsVertreter, k::PersktoProvKz}, false);
        if (kind_ == kKindAddress) {
            // Addresses use the same field as their prospect mark, so its caption is replaced
            // rather than another field shown.
            SetWindowText(DlgGetItem(address, k::PersKtoIsVertreter), Text(m::sPersKtoInteressent));
            show(address, {k::PersktoProvKz, k::PersKtoFavorit}, false);
        }
        if (kind_ == kKindEmployee) {
            FillComboSchlbez(mainWindow_, address, k::PersktoProvKz, kProvVertreter, TRUE, nullptr);
            show(address, {k::PersKtoHomepage, k::PersKtoFavorit, m::itPersKtoWechseln}, false);
        }
    }
    if (HWND invoicing = page(pages_.invoicing)) {
        FillComboSchlbez(mainWindow_, invoicing, k::PersKtoVersand, kVersandArten, TRUE, nullptr);
        FillComboPreisArt(mainWindow_, invoicing, k::PersKtoPreisGruppe, FALSE, FALSE);
        if (customer) setText(invoicing, m::itPersKtoEigeneNrTitel, Text(m::sPersKtoEigeneLiefNr) + ":");
        // Price group, collective invoice, representative and differing invoice recipient are
        // hidden for suppliers, together with their titles and names.
        if (supplier)
            show(invoicing,
                 {k::PersKtoPreisGruppe, k::PersKtoSammelRg, k::PersKtoVertreter, kRepresentativeName, kRecipientName,
                  k::PersKtoAbwRgEmpf, m::itPersKtoPreisGruppeTitel, m::itPersKtoVertreterTitel,
                  m::itPersKtoRgEmpfTitel},
                 false);
    }
    if (HWND terms = page(pages_.terms)) {
        CInkasso(mainWindow_).FillCombo(terms, k::PersKtoInkasso);
        // The order gives the values: 0 no dunning, 1 dunning, 2 account statement. The direct
        // debit list below works the same way, with 0 for none.
        fillChoices(terms, k::PersKtoMahnkz, {m::sPersKtoKeineMahnung, m::sPersKtoMahnung, m::sPersKtoKontoauszug});
        fillChoices(terms, k::PersKtoLastschrift,
                    {m::sPersKtoKeineLastschrift, m::sPersKtoEinzug, m::sPersKtoAbbuchung});
        if (supplier)
            show(terms,
                 {k::PersKtoMahnkz, k::PersKtoKredKte, k::PersKtoKredDat, k::PersKtoLetzteMahnung,
                  m::itPersKtoMahnkzTitel, m::itPersKtoKarteTitel, m::itPersKtoKarteBis, m::itPersKtoMahnungTitel},
                 false);
        // The terms page exists for customers and suppliers only, so this takes direct debit away
        // from suppliers.
        if (!customer) show(terms, {k::PersKtoLastschrift, m::itPersKtoLastschriftTitel}, false);
    }
    if (HWND ledger = page(pages_.ledger)) {
        setText(ledger, m::itPersKtoGruppeTitel,
                Text(customer ? m::sPersKtoKundengruppe : m::sPersKtoLieferantengruppe) + ":");
        FillComboSchlbez(mainWindow_, ledger, k::PersKtoStSchl, customer ? kSteuerKunden : kSteuerLieferanten, TRUE,
                         nullptr);
        FillComboSchlbez(mainWindow_, ledger, k::PersKtoGruppe, customer ? kKundenGruppen : kLieferantenGruppen, TRUE,
                         nullptr);
        // The entries carry a character code as data instead of a running number, so their order
        // here is free.
        const struct {
            UINT text;
            char code;
        } taxes[] = {{m::sPersKtoKeineSteuer, '-'}, {m::sPersKtoInclusive, 'I'}, {m::sPersKtoExclusive, 'E'}};
        for (const auto& tax : taxes)
            DlgListAddString(ledger, k::PersKtoStBerechnung, Text(tax.text).c_str(), tax.code);
        // Looks the entry up by its code, not its position, so the preselection survives a change
        // in the order above.
        DlgListSetCurIndex(ledger, k::PersKtoStBerechnung, DlgListFindIndex(ledger, k::PersKtoStBerechnung, 'E'));
        FillComboWaehrung(mainWindow_, ledger, k::PersKtoDefWaehrungIdx, 0, FALSE, nullptr);
        if (!IsDATEVInstalled(mainWindow_))
            show(ledger, {k::PersKtoDATEVNr, k::PersKtoDATEVDatum, m::itPersKtoDatevTitel}, false);
        if (supplier) show(ledger, {k::PersKtoDreieckgesch}, false);
    }
    if (HWND employee = page(pages_.employee); employee && kind_ == kKindEmployee)
        showInfoTitles(mainWindow_, employee);
    if (HWND employee = page(pages_.employee); employee && kind_ == kKindAddress) {
        for (WORD title : kInfoTitles) DlgItemShow(employee, title, FALSE);
        // Relies on the eight info fields having consecutive ids. Addresses share the page with
        // employees but have no info lines.
        for (WORD item = k::MAZusInfo1; item <= k::MAZusInfo8; ++item) DlgItemShow(employee, item, FALSE);
    }
}

// Loads an account into the pages. The record is kept as a bare pointer and later written to by
// the bank and postal code reactions, so it must stay valid while the user works on it. The
// general transfer to the pages comes first, because the steps after it overwrite single items
// with defaults, masked values and looked-up names.
void PersonEditor::fill(tagWUXRECORD* record, bool isNew)
{
    account_ = record;
    isNew_ = isNew;
    DlgMultiSetRecord(frame_, -1, record);
    // Both start equal; currencyChanged moves shownCurrency_ along with each new choice and leaves
    // startCurrency_ alone.
    startCurrency_ = shownCurrency_ = LongField(record, k::PersKtoDefWaehrungIdx);
    group_ = LongField(record, k::PersKtoGruppe);
    const std::string number = TextField(record, k::PersKtoNummer);
    if (HWND address = page(pages_.address)) {
        // Only representatives among the employees have a commission key.
        if (kind_ == kKindEmployee)
            DlgItemShow(address, k::PersktoProvKz, LongField(record, k::PersKtoIsVertreter) ? TRUE : FALSE);
        LONG country = LongField(record, k::PersKtoLaendercode);
        // An account without a country shows the one from KtGetLand. This selects the entry on the
        // page and does not touch the record.
        if (country == 0) country = KtGetLand(mainWindow_);
        DlgListSetCurIndex(address, k::PersKtoLaendercode, DlgListFindIndex(address, k::PersKtoLaendercode, country));
    }
    // The card number is kept masked; an older row is shown masked too.
    if (HWND terms = page(pages_.terms))
        setText(terms, k::PersKtoKredKte, MaskedCardNumber(TextField(record, k::PersKtoKredKte)));
    for (int number : {pages_.address, pages_.invoicing, pages_.terms}) showNames(page(number));
    if (HWND bank = page(pages_.bank)) {
        showPurpose(bank, LongField(record, k::PersKtoEigenerVZ));
        banks_.FillComboBankVerbindung(mainWindow_, bank, kBankList, number.c_str(),
                                       LongField(record, k::PersKtoBankVerbindung), isNew ? TRUE : FALSE);
        showBankButtons(bank);
    }
    if (pages_.correspondence >= 0) korres_.show(number.c_str(), record);
    // A new account must not inherit the rows of the one shown before. Dropping the block makes
    // the code below read it afresh.
    if (isNew) releaseComm();
    if (pages_.comm >= 0) {
        // A block that is already held is not read again, which keeps rows the user has changed
        // but not yet saved. The record's contact person, phone and fax are then laid over it in
        // either case.
        if (!comm_) {
            const MainNumbers main{TextField(record, k::PersKtoTelefon), TextField(record, k::PersKtoAnsprech),
                                   TextField(record, k::PersKtoTelefax), TextField(record, k::PersKtoAnsprechFAX)};
            PersKommRead(mainWindow_, &comm_, number.c_str(), main);
        }
        PersKommSetAnsprech(comm_, TextField(record, k::PersKtoAnsprech).c_str());
        PersKommSetPhoneFax(comm_, TextField(record, k::PersKtoTelefon).c_str(),
                            TextField(record, k::PersKtoTelefax).c_str());
        fillComm();
    }
    showCreditLimitTitle();
    if (kind_ == kKindEmployee) loadEmployeeExtras(number);
}

// The names beside the numbers of a page: selection code, payment terms,
// representative and invoice recipient.
void PersonEditor::showNames(HWND page)
{
    if (!page) return;
    if (DlgGetItem(page, kSelectionText))
        setText(page, kSelectionText, selectionText(mainWindow_, ItemText(page, k::PersKtoSelmerkmal)));
    if (DlgGetItem(page, kTermsText)) showTerms(page);
    if (DlgGetItem(page, kRepresentativeName)) {
        setText(page, kRepresentativeName, shortNameOf(mainWindow_, ItemText(page, k::PersKtoVertreter)));
        setText(page, kRecipientName, shortNameOf(mainWindow_, ItemText(page, k::PersKtoAbwRgEmpf)));
    }
}

void PersonEditor::showTerms(HWND page)
{
    char name[kZkdNameSize] = "";
    LONG number = 0;
    DlgGetItemValue(page, k::PersKtoZKD, QVT_LONG, &number);
    // Failure empties the buffer, so an unknown number clears the text instead of leaving an old
    // name beside it.
    if (!GetZKDBezeichnung(mainWindow_, number, name)) name[0] = 0;
    setText(page, kTermsText, name);
}

// Appends the currency code to the title, for example " [EUR]:", and passes the same currency to
// the ledger page. It reads shownCurrency_, so callers must set that first.
void PersonEditor::showCreditLimitTitle()
{
    HWND ledger = page(pages_.ledger);
    if (!ledger) return;
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(static_cast<int>(shownCurrency_), code);
    setText(ledger, m::itPersKtoKreditlimitTitel, Text(m::sPersKtoKreditlimit) + " [" + code + "]:");
    KtSetDlgWaehrung(ledger, static_cast<int>(shownCurrency_));
}

// The two choices exclude each other and are set as a pair: without an own purpose, the fixed one
// is 0, the standard one is 1 and the purpose fields are disabled.
void PersonEditor::showPurpose(HWND page, LONG own)
{
    LONG fixed = own ? 1 : 0;
    DlgSetItemValue(page, m::itPersKtoVZFest, QVT_BOOL, &fixed);
    LONG standard = own ? 0 : 1;
    DlgSetItemValue(page, m::itPersKtoVZStandard, QVT_BOOL, &standard);
    enablePurpose(page, own != 0);
}

void PersonEditor::insertPurposeVariable(HWND page, const PurposeVariable& variable)
{
    // The dialog engine keeps an edit item's text without caret or
    // selection, so both settings append at the end.
    const WORD field = variable.variablePart ? WORD(k::PersKtoVZVar) : WORD(k::PersKtoVZKonst);
    // When the code no longer fits, the field keeps its text and no message appears.
    if (const std::optional<std::string> text = AppendedPurpose(ItemText(page, field), variable.code))
        setText(page, field, *text);
}

// Editing and deleting need at least one live bank connection, so this has to follow each change
// to the list.
void PersonEditor::showBankButtons(HWND page)
{
    const BOOL any = banks_.LiveCount() > 0 ? TRUE : FALSE;
    DlgItemEnable(page, m::itPersKtoBankBearbeiten, any);
    DlgItemEnable(page, m::itPersKtoBankLoeschen, any);
}

void PersonEditor::fillComm()
{
    if (HWND comm = page(pages_.comm))
        InitKommTable(mainWindow_, comm, comm_, m::itPersKtoKommWaehlen, m::itPersKtoKommLoeschen);
}

// The communication table into the block, and its phone, fax and contact
// person onto the other pages.
void PersonEditor::takeComm()
{
    HWND comm = page(pages_.comm);
    if (!comm || !comm_) return;
    // The table goes into the block first, since the phone, fax and contact person fetched next
    // come from the block. Fetched earlier, they would be the values from before the user's edits.
    AddEntries(mainWindow_, comm, comm_);
    std::string phone, fax, contact;
    PersKommGetPhoneFax(comm_, &phone, &fax);
    PersKommGetAnsprech(comm_, &contact);
    setText(page(pages_.address), k::PersKtoTelefon, phone);
    setText(page(pages_.address), k::PersKtoTelefax, fax);
    // The contact person is on the invoicing or the employee page, depending on the kind and
    // setting; the missing one is skipped by setText.
    for (int number : {pages_.invoicing, pages_.employee}) setText(page(number), k::PersKtoAnsprech, contact);
}

// Phone, fax and contact person of the pages into the block.
void PersonEditor::pushMainNumbers()
{
    if (!comm_) return;
    if (HWND address = page(pages_.address))
        PersKommSetPhoneFax(comm_, ItemText(address, k::PersKtoTelefon).c_str(),
                            ItemText(address, k::PersKtoTelefax).c_str());
    for (int number : {pages_.invoicing, pages_.employee})
        if (HWND contact = page(number)) PersKommSetAnsprech(comm_, ItemText(contact, k::PersKtoAnsprech).c_str());
}

// First settles the page being left, then prepares the one being entered. With communication as
// page 4, going from 0 to 4 pushes the numbers into the block and fills the table from it; going
// from 4 to 0 takes the table back and updates the other pages.
void PersonEditor::pageChanged(int now)
{
    const int previous = lastPage_;
    if (previous >= 0 && previous == pages_.comm) takeComm();
    if (previous >= 0 && previous != pages_.comm) pushMainNumbers();
    if (now == pages_.comm && pages_.comm >= 0) {
        // The block may have been released since fill, or not read yet; it is then rebuilt from
        // the account's stored values.
        if (!comm_ && account_) {
            const MainNumbers main{TextField(account_, k::PersKtoTelefon), TextField(account_, k::PersKtoAnsprech),
                                   TextField(account_, k::PersKtoTelefax), TextField(account_, k::PersKtoAnsprechFAX)};
            PersKommRead(mainWindow_, &comm_, TextField(account_, k::PersKtoNummer).c_str(), main);
        }
        // Needed even after the push above, because the block may just have been read and would
        // otherwise show stored numbers instead of typed ones.
        pushMainNumbers();
        fillComm();
    }
    lastPage_ = now;
}

void PersonEditor::fieldChanged(HWND page, WORD item)
{
    // The correspondence page handles its own fields. The null test matters because a dialog
    // without that page could otherwise match a null window.
    if (page && page == korres_.page()) {
        korres_.onClick(item);
        return;
    }
    switch (item) {
    case k::PersKtoName1:
    case k::PersKtoName2:
    case k::PersKtoKurzbez: {
        const std::string text = ItemText(page, item);
        const std::string trimmed(qvx::trim(text));
        // Written back only when trimming removed something, so an already trimmed field is not
        // set again.
        if (trimmed != text) setText(page, item, trimmed);
        return;
    }
    case k::PersKtoOrt:
        // A short name that is already there is never replaced. If name or town is missing, the
        // proposal is empty and the field stays as it is.
        if (ItemText(page, k::PersKtoKurzbez).empty()) {
            const std::string proposal = ProposedShortName(ItemText(page, k::PersKtoName1),
                                                           ItemText(page, k::PersKtoOrt));
            if (!proposal.empty()) setText(page, k::PersKtoKurzbez, proposal);
        }
        return;
    case k::PersKtoLandPlz:
    case k::PersKtoHausLandPlz: postalCodeChanged(page, item); return;
    case k::PersKtoLaendercode: countryChanged(page); return;
    case k::PersKtoAnrede:
    case k::PersKtoZuHaenden: salutationChosen(page, item); return;
    case k::PersKtoVertreter:
    case k::PersKtoAbwRgEmpf:
    case k::PersKtoSelmerkmal:
    case k::PersKtoZKD: showNames(page); return;
    case k::PersKtoDefWaehrungIdx: currencyChanged(page); return;
    case m::KommZeileTyp: {
        // One standard mail recipient per account.
        const int current = DlgTableGetCurIndex(page, kCommGrid);
        // Searching the other rows matters only if the changed row has just become the standard
        // mail recipient.
        if (commKindOfCurrentRow(mainWindow_, page, current) != kCommMailPrint) return;
        for (int row = 0; row < DlgTableGetSize(page, kCommGrid); ++row) {
            if (row == current || commKindOfCurrentRow(mainWindow_, page, row) != kCommMailPrint) continue;
            DLLMsgBox(Instance(), ktutils::kInfoBox, page, m::sPersKtoMailDruckDoppelt);
            LONG voice = kCommVoice;
            // The row just changed gives way and becomes a voice row; the older recipient keeps
            // its kind.
            DlgTableItemSetValue(page, kCommGrid, current, m::KommZeileTyp, QVT_CHOICE, &voice);
            return;
        }
        return;
    }
    default: return;
    }
}

// A typed postal code completes town (and, for the postal address, the
// area codes of phone and fax) without a list.
void PersonEditor::postalCodeChanged(HWND page, WORD item)
{
    const bool postal = item == k::PersKtoLandPlz;
    const WORD townItem = postal ? WORD(k::PersKtoOrt) : WORD(k::PersKtoHausOrt);
    const std::string code = ItemText(page, item);
    // A code equal to the account's own is not looked up, so a town or area code the user has
    // corrected by hand is not overwritten.
    if (account_ && code == TextField(account_, item)) return;
    char plz[12] = "", town[36] = "", phone[24] = "", fax[24] = "";
    // PlzFind both reads and fills these buffers, so the field texts are copied in beforehand and
    // written back after a hit. Without a hit the page stays untouched.
    qvx::copyText(plz, sizeof plz, code);
    if (postal) {
        qvx::copyText(phone, sizeof phone, ItemText(page, k::PersKtoTelefon));
        qvx::copyText(fax, sizeof fax, ItemText(page, k::PersKtoTelefax));
    }
    PlzFindBuffers buffers{plz, sizeof plz, town, sizeof town};
    // Phone and fax are handed over for the postal address alone; the house address must not
    // change the account's numbers.
    if (postal) buffers = {plz, sizeof plz, town, sizeof town, phone, sizeof phone, fax, sizeof fax};
    if (!PlzFind(mainWindow_, buffers, FALSE)) return;
    setText(page, item, plz);
    setText(page, townItem, town);
    if (!postal) return;
    setText(page, k::PersKtoTelefon, phone);
    setText(page, k::PersKtoTelefax, fax);
    // Moves the comparison value at the top of this method forward, so leaving the field again
    // with the same code causes no second look-up.
    if (account_) SetFieldValue(account_, item, plz);
    // Brings the block level with the page at once, without waiting for the next change of page.
    if (comm_) PersKommSetPhoneFax(comm_, phone, fax);
}

// Customers and suppliers without a VAT number get the country's prefix.
void PersonEditor::countryChanged(HWND page)
{
    // Written with this-> because the parameter hides the method page. Kinds without a ledger page
    // return here, as do accounts whose VAT number already has text.
    HWND ledger = this->page(pages_.ledger);
    if (!ledger || !ItemText(ledger, k::PersKtoUstIdNr).empty()) return;
    const int index = DlgListGetCurIndex(page, k::PersKtoLaendercode);
    if (index < 0) return;
    char prefix[8] = "";
    if (GetEGUStKz(mainWindow_, DlgListGetItemData(page, k::PersKtoLaendercode, index), prefix))
        setText(ledger, k::PersKtoUstIdNr, prefix);
}

// A number typed as salutation or attention line takes that text of the
// account's country, with its placeholders filled in.
void PersonEditor::salutationChosen(HWND page, WORD item)
{
    const std::string typed(qvx::trim(ItemText(page, item)));
    // Limits the reaction to one to three digits: "12" is looked up as number 12, while "1234" or
    // a word stays as typed. It also keeps std::stol from throwing on text or on a number too
    // large.
    if (typed.empty() || typed.find_first_not_of("0123456789") != std::string::npos || typed.size() > 3) return;
    qvx::RecordPtr salutation(dbCreateOpenRecord(mainWindow_, nullptr, "sAnrede", ktutils::kOpenRead));
    if (!salutation) return;
    const LONG isSalutation = item == k::PersKtoAnrede ? 1 : 0;
    LONG country = KtGetLand(mainWindow_);
    if (HWND address = this->page(pages_.address)) {
        const int index = DlgListGetCurIndex(address, k::PersKtoLaendercode);
        // The country selected on the address page wins over the default, even if it has not been
        // stored in the record.
        if (index >= 0) country = DlgListGetItemData(address, k::PersKtoLaendercode, index);
    }
    const LONG number = std::stol(typed);
    SetFieldValue(salutation.get(), k::AnredeIsAnrede, &isSalutation);
    SetFieldValue(salutation.get(), k::AnredeLaenderCode, &country);
    SetFieldValue(salutation.get(), k::AnredeNr, &number);
    if (!dbFind(salutation.get(), k::AnredeMainIndex)) return;
    // Both names come from the address page, but the contact person is read from the page holding
    // the edited field.
    HWND address = this->page(pages_.address);
    const std::string text = PersKtoAnredeExpand(TextField(salutation.get(), k::AnredeText),
                                                 ItemText(address, k::PersKtoName1), ItemText(address, k::PersKtoName2),
                                                 ItemText(page, k::PersKtoAnsprech));
    setText(page, item, std::string(qvx::utf8Left(text, 80)));
}

// A new currency: the credit limit may be converted from the currency shown
// before.
void PersonEditor::currencyChanged(HWND page)
{
    const int index = DlgListGetCurIndex(page, k::PersKtoDefWaehrungIdx);
    if (index < 0) return;
    const LONG currency = DlgListGetItemData(page, k::PersKtoDefWaehrungIdx, index);
    // Choosing the currency already shown asks no question, which also prevents converting the
    // same amount twice.
    if (currency == shownCurrency_) return;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, page, m::sPersKtoKreditlimitUmrechnen) == IDYES) {
        // Converts from the currency shown last, not from the account's original one. After a
        // change from 1 to 2, a further change to 3 converts from 2 to 3.
        Currency limit;
        DlgGetItemValue(page, k::PersKtoKreditlimit, QVT_CURRENCY, &limit);
        if (limit.DoConvert(static_cast<int>(shownCurrency_), static_cast<int>(currency)))
            DlgSetItemValue(page, k::PersKtoKreditlimit, QVT_CURRENCY, &limit);
    }
    // Moves on even when the user declines; the amount then stays and counts in the new currency.
    // The title is refreshed afterwards because it reads this value.
    shownCurrency_ = currency;
    showCreditLimitTitle();
}

// Answers 1 when the click was dealt with and 0 when it was not. The correspondence page is asked
// first, then the purpose menus' commands, and the single buttons come last.
int PersonEditor::clicked(HWND page, WORD item)
{
    if (page && page == korres_.page()) return korres_.onClick(item);
    if (const std::optional<PurposeVariable> variable = PurposeVariableOf(item)) {
        insertPurposeVariable(page, *variable);
        return 1;
    }
    switch (item) {
    case m::itPersKtoBankNeu:
        // The new connection becomes the account's active one only if the account has none yet,
        // that is, if its stored number is below 1.
        if (banks_.NewBank() && account_ && LongField(account_, k::PersKtoBankVerbindung) < 1) {
            LONG active = banks_.GetAktivBank();
            SetFieldValue(account_, k::PersKtoBankVerbindung, &active);
        }
        banks_.FillComboBankVerbindung();
        showBankButtons(page);
        return 1;
    case m::itPersKtoBankBearbeiten: {
        const int index = DlgListGetCurIndex(page, kBankList);
        // Without a selection there is no item data to pass on, so the user is asked to choose an
        // institute first.
        if (index < 0) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, page, m::sPersKtoInstitutWaehlen);
            return 1;
        }
        banks_.EditBank(DlgListGetItemData(page, kBankList, index));
        banks_.FillComboBankVerbindung();
        showBankButtons(page);
        return 1;
    }
    case m::itPersKtoBankLoeschen: {
        const int index = DlgListGetCurIndex(page, kBankList);
        if (index < 0) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, page, m::sPersKtoInstitutWaehlen);
            return 1;
        }
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, page, m::sPersKtoBankLoeschen) != IDYES) return 1;
        // The list entry's data identifies the connection, so it must be read before the list is
        // refilled.
        banks_.DeleteBank(DlgListGetItemData(page, kBankList, index));
        banks_.FillComboBankVerbindung();
        showBankButtons(page);
        return 1;
    }
    case m::itPersKtoVZStandard:
    case m::itPersKtoVZFest: {
        LONG fixed = 0;
        // Either button leads here and the fixed one alone is read, since the two are
        // alternatives.
        DlgGetItemValue(page, m::itPersKtoVZFest, QVT_BOOL, &fixed);
        enablePurpose(page, fixed != 0);
        return 1;
    }
    case m::itPersKtoKommLoeschen: {
        const int row = DlgTableGetCurIndex(page, kCommGrid);
        if (row >= kFixedRows) DlgTableDelIndex(page, kCommGrid, row);  // phone and fax stay
        // Counted after the deletion: once only the fixed rows are left, the button goes grey.
        DlgItemEnable(page, m::itPersKtoKommLoeschen, DlgTableGetSize(page, kCommGrid) > kFixedRows ? TRUE : FALSE);
        return 1;
    }
    case m::itPersKtoKommWaehlen:
        DoDial(mainWindow_, page, account_ ? TextField(account_, k::PersKtoNummer).c_str() : "");
        return 1;
    case kCommGrid: {
        const LONG kind = commKindOfCurrentRow(mainWindow_, page, -1);
        // Fax and both mail kinds turn the button into "send"; voice leaves it as "dial". For
        // other kinds, or a row that could not be read, it carries the dial text but is disabled.
        const bool sends = kind == kCommFax || kind == kCommMail || kind == kCommMailPrint;
        DlgItemEnable(page, m::itPersKtoKommWaehlen, kind == kCommVoice || sends ? TRUE : FALSE);
        setText(page, m::itPersKtoKommWaehlen, Text(sends ? m::sKommSenden : m::sKommAnwaehlen));
        return 1;
    }
    case k::PersKtoIsVertreter:
        if (kind_ == kKindEmployee) {
            LONG representative = 0;
            DlgGetItemValue(page, k::PersKtoIsVertreter, QVT_BOOL, &representative);
            // Follows the check box at once, by the same rule fill applies to the stored value.
            DlgItemShow(page, k::PersktoProvKz, representative ? TRUE : FALSE);
        }
        return 1;
    default: return 0;
    }
}

void PersonEditor::bankChosen(HWND page)
{
    const int index = DlgListGetCurIndex(page, kBankList);
    if (index < 0 || !account_) return;
    LONG active = banks_.SetNewAktivBank(DlgListGetItemData(page, kBankList, index));
    // A negative answer means no connection was made active, so the account keeps its former one
    // and the list is not refilled.
    if (active < 0) return;
    SetFieldValue(account_, k::PersKtoBankVerbindung, &active);
    banks_.FillComboBankVerbindung();
}

// A further row is added only once the current one has a name or a number, which stops empty rows
// from piling up. It reports 1 whether or not a row was added.
int PersonEditor::tableNewRow(HWND page)
{
    if (commRowEmpty(mainWindow_, page, DlgTableGetCurIndex(page, kCommGrid))) return 1;
    qvx::RecordPtr gridRow(CreateRecord(mainWindow_, Instance(), kCommGridRecord));
    if (!gridRow) return 1;
    DlgTableAddRecord(page, kCommGrid, gridRow.get(), -1);
    DlgItemEnable(page, m::itPersKtoKommLoeschen, TRUE);
    return 1;
}

// The account's own phone and fax are shorter than a further row's number.
void PersonEditor::tableCell(HWND page, WORD field, int row)
{
    // Set again whenever a cell gets the focus, because the permitted length depends on the row
    // while the item is the same for the whole column.
    if (field == m::KommZeileNr) DlgItemSetFormat(page, m::KommZeileNr, row < kFixedRows ? "$L[23]" : "$L[40]");
}

// Opens the list that belongs to a field, starting from what is typed there. If the user leaves a
// list without choosing, the field keeps its text; for fields with a name beside them the name is
// refreshed anyway, as the typed number may be new. Answers 0 for fields without a list.
int PersonEditor::lookedUp(HWND page, WORD item)
{
    switch (item) {
    case k::PersKtoSelmerkmal: {
        qvx::RecordPtr node(dbCreateOpenRecord(mainWindow_, nullptr, "*sKzBaum", ktutils::kOpenRead));
        if (node && BrowseSelKzBaum(mainWindow_, node.get(), ItemText(page, item).c_str()))
            setText(page, item, TextField(node.get(), k::SelKzBaumCode));
        showNames(page);
        return 1;
    }
    case k::PersKtoZKD: {
        LONG number = 0;
        DlgGetItemValue(page, item, QVT_LONG, &number);
        if (BrowseZKD(mainWindow_, &number)) {
            LONG days[3] = {};
            Currency rates[2];
            char name[kZkdNameSize] = "";
            DlgSetItemValue(page, item, QVT_LONG, &number);
            // Choosing terms also copies their three day counts and two discount rates into the
            // account's own fields. If they cannot be read, the number alone changes.
            if (GetZKD(mainWindow_, number, days, rates, name)) {
                const WORD dayItems[] = {k::PersKtoSktTage1, k::PersKtoSktTage2, k::PersKtoSktTage3};
                for (int i = 0; i < 3; ++i) DlgSetItemValue(page, dayItems[i], QVT_LONG, &days[i]);
                DlgSetItemValue(page, k::PersKtoSktSatz1, QVT_CURRENCY, &rates[0]);
                DlgSetItemValue(page, k::PersKtoSktSatz2, QVT_CURRENCY, &rates[1]);
            }
        }
        showNames(page);
        return 1;
    }
    case k::PersKtoVertreter:
    case k::PersKtoAbwRgEmpf: {
        // The chosen account comes back in a record of its own; the list's
        // record stays as it is.
        qvx::RecordPtr chosen(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
        if (!chosen) return 1;
        const std::string start = ItemText(page, item);
        // A representative is picked from the marked employees, a differing invoice recipient from
        // the customers.
        const LONG taken = item == k::PersKtoVertreter
                               ? BrowseVertreterReadOnly(mainWindow_, chosen.get(), start.c_str())
                               : BrowsePersKtoReadOnly(mainWindow_, chosen.get(), start.c_str(), kKindCustomer);
        if (taken) setText(page, item, TextField(chosen.get(), k::PersKtoNummer));
        showNames(page);
        return 1;
    }
    case k::PersKtoAnrede:
    case k::PersKtoZuHaenden: {
        qvx::RecordPtr salutation(dbCreateOpenRecord(mainWindow_, nullptr, "sAnrede", ktutils::kOpenRead));
        if (!salutation) return 1;
        LONG country = account_ ? LongField(account_, k::PersKtoLaendercode) : 0;
        if (BrowseAnrede(mainWindow_, salutation.get(), country, item == k::PersKtoAnrede ? 1 : 0)) {
            HWND address = this->page(pages_.address);
            const std::string text = PersKtoAnredeExpand(
                TextField(salutation.get(), k::AnredeText), ItemText(address, k::PersKtoName1),
                ItemText(address, k::PersKtoName2), ItemText(page, k::PersKtoAnsprech));
            // Cut to the same 80 characters as in salutationChosen, so both ways of picking a
            // salutation give the same result.
            setText(page, item, std::string(qvx::utf8Left(text, 80)));
        }
        return 1;
    }
    case k::PersKtoOrt: {
        char plz[12], town[36];
        qvx::copyText(plz, sizeof plz, ItemText(page, k::PersKtoLandPlz));
        qvx::copyText(town, sizeof town, ItemText(page, k::PersKtoOrt));
        // TRUE allows the selection list, unlike the silent completion in postalCodeChanged. No
        // phone or fax buffers are passed, so those numbers stay as they are.
        if (PlzFind(mainWindow_, {plz, sizeof plz, town, sizeof town}, TRUE)) {
            setText(page, k::PersKtoLandPlz, plz);
            setText(page, k::PersKtoOrt, town);
        }
        return 1;
    }
    default: return 0;
    }
}

// Throws away the communication block with its unsaved rows and lets the correspondence part undo
// its work. The undo is skipped when the dialog had no correspondence page.
void PersonEditor::cancelled()
{
    releaseComm();
    if (pages_.correspondence >= 0) korres_.undo();
}

}  // namespace ktmain2
