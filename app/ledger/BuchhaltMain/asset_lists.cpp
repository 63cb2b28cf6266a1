// The asset register and the fixed-asset schedule: the walk over the
// assets in group order, the form output and the selection dialog.
#include "BuchhaltMain/asset_lists.h"

#include <string>

#include "BuchhaltMain/asset_schedule.h"
#include "BuchhaltMain/asset_support.h"
#include "BuchhaltMain/list_forms.h"
#include "BuchhaltMain/module_instance.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu2/dialog_support.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/account_display.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// Walks the assets in the order of their group or account, works out one line of figures per
// asset, adds it to the running group sums and prints both through a list form. The first asset in
// range opens the form and prints a group header, a change of group prints the sums and the next
// header, and the end of the walk prints the last sums. The header resets the sums, so printing
// them has to come first. AnlageSpiegelVermoegen fills the dialog, onListEvent checks it, and the
// chosen AssetListChoice goes to PrintAssetList.
constexpr int kRecordGroup = 5007, kRecordSchedule = 5006, kRecordRegister = 5008;

// The bands of the two forms.
struct Bands {
    const char* form;
    UINT title, progress;
    int record;
    int header, group, detail, sum, footer;
};
constexpr Bands kScheduleBands{"Anlagespiegel", m::sTitelAnlagespiegel, m::sFortschrittSpiegel, kRecordSchedule,
                               1, 2, 3, 4, 5};
// Band 2 is left out here because openForm takes it as the header of a register with single
// assets, so the group band starts at 3.
constexpr Bands kRegisterBands{"Anlagevermögen", m::sTitelAnlagevermoegen, m::sFortschrittVermoegen,
                               kRecordRegister, 1, 3, 4, 5, 6};

class AssetListPrint {
public:
    // A record that could not be created stays null here; run tests them before it uses one.
    AssetListPrint(HWND mainWindow, const AssetListChoice& choice)
        : main_(mainWindow), choice_(choice), bands_(choice.schedule ? kScheduleBands : kRegisterBands),
          tables_(mainWindow)
    {
        ktfibu::LedgerInfo(main_, 0, kInfoMemoValue, memo_.CyPtr());
        LONG monthly = 0;
        ktfibu::LedgerInfo(main_, 0, kInfoMonthlyAccruals, &monthly);
        monthly_ = monthly != 0;
        end_ = YearEndDate(main_, choice.year);
        // The year end moved back one year: with an end of 31.12.2023, start_ is 31.12.2022, the
        // closing day of the year before.
        start_ = end_;
        start_.year = static_cast<WORD>(start_.year - 1);
        group_.reset(CreateRecord(main_, Instance(), kRecordGroup));
        detail_.reset(CreateRecord(main_, Instance(), bands_.record));
        sum_.reset(CreateRecord(main_, Instance(), bands_.record));
        footer_.reset(CreateRecord(main_, Instance(), bands_.record));
    }
    // form_ is still set here only when run was left before FinishListForm, since run clears it
    // afterwards.
    ~AssetListPrint()
    {
        if (form_) FormExit(form_);
    }

    int run();

private:
    bool inRange(const tagWUXRECORD* asset) const;
    std::string groupName(const tagWUXRECORD* asset, std::string* key);
    bool openForm();
    void printGroupHeader(const std::string& name, const std::string& key);
    void printSums();
    void printLine(tagWUXRECORD* record, const tagWUXRECORD* asset, const ScheduleLine* s, const RegisterLine* r);
    bool addAsset(const tagWUXRECORD* asset);

    HWND main_;
    AssetListChoice choice_;
    Bands bands_;
    AssetTables tables_;
    qvx::RecordPtr group_, detail_, sum_, footer_;
    HFORM form_ = nullptr;
    bool headerPrinted_ = false;
    Currency memo_;
    bool monthly_ = false;
    tagKDATE start_{}, end_{};
    std::string groupName_;
    ScheduleLine scheduleSums_;
    RegisterLine registerSums_;
};

bool AssetListPrint::inRange(const tagWUXRECORD* asset) const
{
    // With just one bound at 0 the range still applies: 0 to 20 takes the numbers up to 20, while
    // 5 to 0 would take none and is refused by the dialog.
    if (!choice_.fromNumber && !choice_.toNumber) return true;
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    return choice_.fromNumber <= number && number <= choice_.toNumber;
}

// The name of the asset's group or account; a name not found keeps the
// previous one.
std::string AssetListPrint::groupName(const tagWUXRECORD* asset, std::string* key)
{
    std::string& name = groupName_;
    if (choice_.byAccount) {
        *key = qvx::TextField(asset, k::AnlKonto);
        // The search value is written into the table's record first, as dbFind looks for what the
        // key field holds.
        SetFieldValue(tables_.accounts.get(), k::SachKtoNummer, key->c_str());
        if (dbFind(tables_.accounts.get(), k::SachKtoNummer))
            name = qvx::TextField(tables_.accounts.get(), k::SachKtoBezeichnung);
    } else {
        const LONG number = qvx::LongField(asset, k::AnlGruppe);
        *key = std::to_string(number);
        // The key is made of type and number, so both are set before the search over SchlbezTypNr.
        qvx::SetLongField(tables_.groups.get(), k::SchlbezTyp, ktmain2::kAnlagenGruppen);
        qvx::SetLongField(tables_.groups.get(), k::SchlbezNr, number);
        if (dbFind(tables_.groups.get(), k::SchlbezTypNr)) name = qvx::TextField(tables_.groups.get(), k::SchlbezBez);
    }
    return name;
}

bool AssetListPrint::openForm()
{
    const std::string sort = ModuleText(choice_.byAccount ? m::sNachKonten : m::sNachGruppen);
    std::string title;
    if (choice_.schedule) {
        title = ModuleText(m::sTitelAnlagespiegel) + ModuleTextF(m::sFuerJahr, static_cast<int>(choice_.year)) + sort;
    } else {
        title = ModuleText(m::sTitelAnlagevermoegen) +
                ModuleTextF(m::sZeitraumVon, int{start_.day}, int{start_.month}, int{start_.year}) +
                ModuleTextF(m::sZeitraumBis, int{end_.day}, int{end_.month}, int{end_.year}) + sort;
    }
    // A register with single assets needs band 2 as its header; the schedule and the register with
    // sums alone use band 1.
    const int header = !choice_.schedule && choice_.detail ? 2 : 1;
    form_ = OpenListForm(main_, title, bands_.form, choice_.printCurrency, header, [this](HFORM form) {
        if (choice_.schedule) {
            FormSetSysFieldValue(form, 10, QVT_DATE, &end_);
            FormSetSysFieldValue(form, 9, QVT_DATE, &start_);
        }
        // Both footers are empty while the form opens; the band with the sum text is set below,
        // once the opening has succeeded.
        FormSetRecord(form, SETFOOTER, 0, nullptr);
        FormSetRecord(form, SETLASTFOOTER, 0, nullptr);
    });
    if (!form_) return false;
    headerPrinted_ = true;
    SetFieldValue(footer_.get(), choice_.schedule ? m::SpText : m::VText, ModuleText(m::sSumme).c_str());
    FormSetRecord(form_, SETFOOTER, bands_.footer, footer_.get());
    FormSetRecord(form_, SETLASTFOOTER, bands_.footer, footer_.get());
    return true;
}

void AssetListPrint::printGroupHeader(const std::string& name, const std::string& key)
{
    ClearRecord(group_.get());
    SetFieldValue(group_.get(), m::szBez, name.c_str());
    // Account numbers are brought into their display form; a group number is printed as it is.
    const std::string shown = choice_.byAccount ? ktutils::AccountDisplayNumber(key) : key;
    SetFieldValue(group_.get(), m::szKtoGrp, shown.c_str());
    FormSetRecord(form_, SETBLOCK, bands_.group, group_.get());
    FormPrintBlock(form_, bands_.group);
    scheduleSums_ = ScheduleLine{};
    registerSums_ = RegisterLine{};
}

// Prints one line from either kind of figures. A null asset makes it a sum line without number and
// name; a non-null s makes it a schedule line, and otherwise r must point to register figures.
void AssetListPrint::printLine(tagWUXRECORD* record, const tagWUXRECORD* asset, const ScheduleLine* s,
                               const RegisterLine* r)
{
    using qvx::SetMoneyField;
    // The records are reused from line to line, so a field not set this time would keep the last
    // asset's value.
    ClearRecord(record);
    if (asset) {
        qvx::SetLongField(record, choice_.schedule ? m::SpAnlNr : m::VAnlNr, qvx::LongField(asset, k::AnlNummer));
        SetFieldValue(record, choice_.schedule ? m::SpKurzbez : m::VKurzbez,
                      qvx::TextField(asset, k::AnlKurzBez).c_str());
    }
    if (s) {
        SetMoneyField(record, m::SpAHK, s->ahk);
        SetMoneyField(record, m::SpZu, s->zu);
        SetMoneyField(record, m::SpAb, s->ab);
        SetMoneyField(record, m::SpZuschr, s->zuschr);
        SetMoneyField(record, m::SpUmb, s->umb);
        SetMoneyField(record, m::SpAfA, s->afa);
        SetMoneyField(record, m::SpKAfA, s->kafa);
        SetMoneyField(record, m::SpRW1, s->rw1);
        SetMoneyField(record, m::SpRW31, s->rw31);
        SetMoneyField(record, m::SpRWAbgang, s->rwAbgang);
    } else {
        if (asset) {
            const tagKDATE bought = qvx::FieldValue<tagKDATE>(asset, k::AnlDate);
            SetFieldValue(record, m::VDatum, &bought);
            qvx::SetLongField(record, m::VND, qvx::LongField(asset, k::AnlDauer));
        }
        SetMoneyField(record, m::VZu, r->zu);
        SetMoneyField(record, m::VAb, r->ab);
        SetMoneyField(record, m::VZuschr, r->zuschr);
        SetMoneyField(record, m::VRW1, r->rw1);
        // The register's record carries the year-end value in VAfA and the
        // depreciation in VRW31; the form places them accordingly.
        SetMoneyField(record, m::VAfA, r->rw31);
        SetMoneyField(record, m::VRW31, r->afa);
    }
    const int band = asset ? bands_.detail : bands_.sum;
    FormSetRecord(form_, SETBLOCK, band, record);
    FormPrintBlock(form_, band);
}

void AssetListPrint::printSums()
{
    printLine(sum_.get(), nullptr, choice_.schedule ? &scheduleSums_ : nullptr, &registerSums_);
}

// False when the asset is left out of the list.
bool AssetListPrint::addAsset(const tagWUXRECORD* asset)
{
    if (choice_.schedule) {
        const auto line = ScheduleValues(main_, tables_, asset, choice_.year, memo_);
        if (!line) return false;
        scheduleSums_ += *line;
        // The comma joins the line and its line feed into one statement, so both depend on detail;
        // the sums above are added in either case.
        if (choice_.detail) printLine(detail_.get(), asset, &*line, nullptr), FormPrintLineFeed(form_);
    } else {
        const auto line = RegisterValues(main_, tables_, asset, choice_.year, memo_, monthly_);
        if (!line) return false;
        registerSums_ += *line;
        if (choice_.detail) printLine(detail_.get(), asset, nullptr, &*line), FormPrintLineFeed(form_);
    }
    return true;
}

int AssetListPrint::run()
{
    // An invalid end date would leave the comparison with the purchase dates without meaning, so
    // nothing is printed then.
    if (!tables_.ok() || !group_ || !detail_ || !sum_ || !footer_ || !DateIsValid(&end_)) return 0;
    tagWUXRECORD* asset = tables_.assets.get();
    // The index has to fit the grouping: an asset is compared only with the one before, so the
    // assets of a group must follow each other.
    const WORD key = choice_.byAccount ? k::AnlSachKtoNummer : k::AnlGruppeNummer;
    CProgressDlg progress(bands_.progress, Instance());
    progress.SetRange(0, static_cast<int>(dbGetRecordCount(asset)));
    std::string previous;
    for (BOOL row = dbGetFirst(asset, key); row; row = dbGetNext(asset, key)) {
        const tagKDATE bought = qvx::FieldValue<tagKDATE>(asset, k::AnlDate);
        if (DateCmp(&bought, &end_) > 0 || !inRange(asset)) continue;
        std::string groupKey;
        const std::string name = groupName(asset, &groupKey);
        // Opening is put off to this point so that a selection without assets leaves no empty form
        // behind.
        if (!form_) {
            if (!openForm()) return 0;
            progress.Create(nullptr);
            printGroupHeader(name, groupKey);
        } else if (name != previous) {
            // The name decides on a new group, not the key. Neighbouring keys with the same name
            // therefore share one header and one sum line, shown under the first key.
            printSums();
            FormPrintLineFeed(form_);
            FormPrintLineFeed(form_);
            printGroupHeader(name, groupKey);
        }
        previous = name;
        // The result is not needed: a left-out asset has added nothing, but its group header
        // stands, and run reports a printed list.
        addAsset(asset);
        // Cancelling ends the walk, not the list: the sums so far and the footer are still printed
        // and the form is finished.
        if (progress.CheckCancelButton()) break;
        progress.OffsetPos(1);
    }
    progress.DestroyWindow();
    if (!form_) return 0;
    printSums();
    FormPrintFooter(form_);
    FinishListForm(form_);
    form_ = nullptr;
    return headerPrinted_ ? 1 : 0;
}

// ------------------------------------------------------------ the dialog

struct ListDialog {
    HWND main;
    // With monthly accruals the register may be asked for with a period other than 12.
    bool monthly;
    qvx::RecordPtr record;
};

PERIODE itemPeriod(HWND dialog, WORD item)
{
    // The 0 stands if the dialog delivers no period, and refusal treats it as an empty field.
    PERIODE value = 0;
    DlgGetItemValue(dialog, item, QVT_PERIODE, &value);
    return value;
}

// The message for a wrong selection; 0 when it may be printed.
UINT refusal(HWND dialog, const ListDialog& d, WORD* focus)
{
    using ktfibu2::ItemLong;
    if (ItemLong(dialog, m::tDlgAuswAnlNr) > ItemLong(dialog, m::tDlgAuswAnlNrBis)) {
        *focus = m::tDlgAuswAnlNr;
        return m::sVonGroesserBis;
    }
    const PERIODE period = itemPeriod(dialog, m::tDlgAuswPeriode);
    *focus = m::tDlgAuswPeriode;
    if (!period) return m::sFeldLeer;
    const bool schedule = ItemLong(dialog, m::tDlgAuswListArt, QVT_CHOICE) == 1;
    // The schedule needs period 12 in any case, the register only without monthly accruals:
    // 06/2024 passes for a register with monthly accruals and is refused otherwise.
    if ((schedule || !d.monthly) && PeriodeGetPeriode(period) != 12) return m::sNurPeriode12;
    return 0;
}

// Returns 1 for a refused selection and 0 for all else, including the click that confirms a valid
// one.
int onListEvent(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    if (p->nItemID != IDOK) return 0;
    // The pointer comes from DlgOpen in AnlageSpiegelVermoegen, whose local d outlives the dialog.
    ListDialog& d = *reinterpret_cast<ListDialog*>(user);
    WORD focus = 0;
    if (const UINT message = refusal(p->hDlg, d, &focus)) {
        if (message == m::sFeldLeer) {
            // This message takes the field's title as an argument, so a null title is replaced
            // before it is formatted as text.
            const char* title = GetFieldTitle(d.record.get(), m::tDlgAuswPeriode);
            DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg, message, title ? title : "");
        } else {
            DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg, message);
        }
        DlgItemSetFocus(p->hDlg, focus);
        return 1;
    }
    return 0;
}

}  // namespace

int PrintAssetList(HWND mainWindow, const AssetListChoice& choice)
{
    AssetListPrint list(mainWindow, choice);
    return list.run();
}

}  // namespace buchhaltmain

using namespace buchhaltmain;

int AnlageSpiegelVermoegen(HWND mainWindow)
{
    LONG monthly = 0;
    ktfibu::LedgerInfo(mainWindow, 0, kInfoMonthlyAccruals, &monthly);
    ListDialog d{mainWindow, monthly != 0, qvx::RecordPtr(CreateRecord(mainWindow, Instance(), 5005))};
    if (!d.record) return 0;
    HWND dialog = DlgOpen(mainWindow, Instance(), "AnlListe", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    for (WORD field : {WORD(m::tDlgAuswListArt), WORD(m::tDlgAuswSort)})
        ktfibu::FillChoiceList(dialog, d.record.get(), field);
    LONG ledgerCurrency = 0;
    FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &ledgerCurrency);
    FillComboWaehrung(mainWindow, dialog, m::itAlWaehrung, static_cast<int>(ledgerCurrency), FALSE, nullptr);
    LONG first = 0, last = 0;
    FibuGetFirstLastJahr(mainWindow, &first, &last);
    // With ledger years 2020 to 2024 the bracket becomes [012020;122024], from period 01 of the
    // first year to period 12 of the last.
    const std::string mask = "$FP$SS$W[01" + std::to_string(first) + ";12" + std::to_string(last) + "]";
    DlgItemSetFormat(dialog, m::tDlgAuswPeriode, mask.c_str());
    PERIODE current = 0, lastOpen = 0;
    FibuGetFirstLastBuchPeriode(mainWindow, &current, &lastOpen);
    // Without monthly accruals refusal would reject any other period, so 05/2024 is preset as
    // 12/2024.
    if (!monthly) current = MakePeriode(12, PeriodeGetJahr(current));
    DlgSetItemValue(dialog, m::tDlgAuswPeriode, QVT_PERIODE, &current);
    PresetAssetNumberRange(mainWindow, dialog, m::tDlgAuswAnlNr, m::tDlgAuswAnlNrBis);
    DlgItemSetFocus(dialog, m::tDlgAuswListArt);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, onListEvent);
    int printed = 0;
    if (DlgDo(dialog)) {
        // The values are read before DlgClose, since the dialog no longer exists while the list is
        // printed.
        AssetListChoice choice;
        choice.schedule = ktfibu2::ItemLong(dialog, m::tDlgAuswListArt, QVT_CHOICE) == 1;
        choice.byAccount = ktfibu2::ItemLong(dialog, m::tDlgAuswSort, QVT_CHOICE) == 1;
        choice.detail = ktfibu2::ItemLong(dialog, m::tDlgAuswEinzel) != 0;
        // Only the year of the period goes on; the printing derives its dates from it.
        choice.year = static_cast<LONG>(PeriodeGetJahr(itemPeriod(dialog, m::tDlgAuswPeriode)));
        choice.fromNumber = ktfibu2::ItemLong(dialog, m::tDlgAuswAnlNr);
        choice.toNumber = ktfibu2::ItemLong(dialog, m::tDlgAuswAnlNrBis);
        choice.printCurrency = static_cast<int>(ktfibu2::ChosenData(dialog, m::itAlWaehrung));
        DlgClose(dialog);
        printed = PrintAssetList(mainWindow, choice);
        if (!printed) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sKeineDaten);
    } else {
        DlgClose(dialog);
    }
    return printed;
}
