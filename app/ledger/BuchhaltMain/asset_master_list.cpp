// The asset master list with history: selection of the assets, the blocks
// of one asset and the selection dialog.
#include "BuchhaltMain/asset_master_list.h"

#include <string>

#include "BuchhaltMain/asset_register.h"
#include "BuchhaltMain/asset_schedule.h"
#include "BuchhaltMain/asset_support.h"
#include "BuchhaltMain/list_forms.h"
#include "BuchhaltMain/module_instance.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu2/dialog_support.h"
#include "KtFibu3/depreciation_rows.h"
#include "KtUtils/account_display.h"
#include "KtUtils/company_dialog.h"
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
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace masterlist {
namespace {

// Prints each selected asset as a block of bands: head, master data, method, movements and, by the
// choice made, the year rows, a closing value or the value and remaining life a range asked for.
// MasterList::run walks the assets, selected tests one and hands back the value and life it found,
// and printAsset sends the records to the form. The table records are shared by these steps;
// yearEnd leaves the row it found in rows_ for its caller. AnlageListeStamm runs the dialog, where
// onEvent checks the entries that chosen reads.
enum Band : int {
    kBandHeader = 1, kBandHead = 2, kBandData = 3, kBandLinear = 4, kBandDeclining = 5, kBandPerformance = 6,
    kBandHistory = 7, kBandValue = 8, kBandLife = 9, kBandYear = 10, kBandAllowance = 11, kBandFooter = 12
};
// The ids must run without a gap from kHead on, because records_ is indexed by id - kHead: kIfb
// gives 5015 - 5009 = 6, the last of seven places.
enum Record : int { kHead = 5009, kData = 5010, kMethod = 5011, kHistory = 5012, kYear = 5013, kRest = 5014, kIfb = 5015 };

// The texts of the history kinds 0 to 12; kinds 6 and 12 print only the date.
constexpr const char* kKindTexts[] = {"Wechsel zu linearer AfA", "Änderung der Nutzungsdauer", "Zugang", "Teilabgang",
                                      "Zuschreibung", "ap. AfA", "", "Verkauf", "Verlust", "Umbuchung", "SonderAfA",
                                      "Übernahme", ""};

tagWUXRECORD* openRead(HWND mainWindow, const char* table)
{
    tagWUXRECORD* r = dbCreateOpenRecord(mainWindow, nullptr, table, ktutils::kOpenRead);
    if (r) ClearRecord(r);
    return r;
}

const char* yesNo(bool on) { return on ? "Ja" : "Nein"; }

class MasterList {
public:
    MasterList(HWND mainWindow, const MasterListChoice& choice)
        : main_(mainWindow), choice_(choice), assets_(openRead(mainWindow, "*sAnlagen")),
          history_(openRead(mainWindow, "*sAnlHist")), rows_(openRead(mainWindow, "*sAusw")),
          groups_(openRead(mainWindow, "*sSchlbez")), types_(openRead(mainWindow, "*SAfATab"))
    {
        for (int id : {kHead, kData, kMethod, kHistory, kYear, kRest, kIfb})
            records_[id - kHead].reset(CreateRecord(mainWindow, Instance(), id));
    }
    ~MasterList()
    {
        // run clears form_ after finishing, so a form is exited here only if the run was left
        // early.
        if (form_) FormExit(form_);
    }
    int run();

private:
    tagWUXRECORD* record(int id) { return records_[id - kHead].get(); }
    bool ready() const;
    bool open();
    void print(int band, int id);
    bool yearEnd(LONG asset, LONG year);
    bool selected(const tagWUXRECORD* asset, Currency* value, LONG* life);
    void printAsset(const tagWUXRECORD* asset, bool inLife, const Currency& value, LONG life);
    void printMethod(const tagWUXRECORD* asset);
    void printHistory(const tagWUXRECORD* asset);
    void printValueHistory(const tagWUXRECORD* asset);
    LONG fiscalYear(const tagKDATE& date) const;

    HWND main_;
    MasterListChoice choice_;
    qvx::RecordPtr assets_, history_, rows_, groups_, types_;
    qvx::RecordPtr records_[7];
    HFORM form_ = nullptr;
    // Keeps open from trying the form again after a failure.
    bool failed_ = false;
};

bool MasterList::ready() const
{
    for (const auto& r : records_)
        if (!r) return false;
    return assets_ && history_ && rows_ && groups_ && types_;
}

bool MasterList::open()
{
    if (form_) return true;
    if (failed_) return false;
    form_ = OpenListForm(main_, ModuleText(m::sTitelHistorie), "Historie", choice_.printCurrency, kBandHeader,
                         [](HFORM form) { FormSetRecord(form, SETFOOTER, kBandFooter, nullptr); });
    failed_ = !form_;
    return form_ != nullptr;
}

// The caller fills the record first; print only binds it to the band and outputs it.
void MasterList::print(int band, int id)
{
    FormSetRecord(form_, SETBLOCK, band, record(id));
    FormPrintBlock(form_, band);
}

LONG MasterList::fiscalYear(const tagKDATE& date) const
{
    // A fiscal year need not match the calendar year, so the ledger's periods decide, not
    // date.year.
    PERIODE p = 0;
    DateToPeriode(main_, &date, &p);
    return static_cast<LONG>(PeriodeGetJahr(p));
}

// Looks for the asset's row of the year's end. On success rows_ holds that row until the next
// search, and callers read their amounts from there.
bool MasterList::yearEnd(LONG asset, LONG year)
{
    ClearRecord(rows_.get());
    qvx::SetLongField(rows_.get(), k::tAnlID, asset);
    qvx::SetLongField(rows_.get(), k::sAuswPer, static_cast<LONG>(ktfibu3::YearRow(static_cast<unsigned>(year))));
    return dbFind(rows_.get(), k::AuswIdPer) != 0;
}

// Both bounds are included and a missing one leaves its side open: from 100 without an upper bound
// takes 100 and all above.
template <typename T>
bool inRange(const T& value, const std::optional<T>& from, const std::optional<T>& to)
{
    return (!from || *from <= value) && (!to || value <= *to);
}

// Whether the asset is printed; the book value and remaining life the
// range tests found.
bool MasterList::selected(const tagWUXRECORD* asset, Currency* value, LONG* life)
{
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    // The number range applies to both kinds of list; two zeros switch it off.
    if ((choice_.fromNumber || choice_.toNumber) && (number < choice_.fromNumber || number > choice_.toNumber))
        return false;
    // The ranges are not applied to a value history or to an asset whose life does not include the
    // year. value and life stay as the caller set them, and printAsset does not read them then.
    if (choice_.valueHistory || !YearInAssetLife(main_, asset, choice_.year)) return true;
    if (choice_.fromValue || choice_.toValue) {
        // Without a row for the year there is no book value to compare, so the asset is left out.
        if (!yearEnd(number, choice_.year)) return false;
        *value = qvx::MoneyField(rows_.get(), k::sAuswRest);
        if (!inRange(*value, choice_.fromValue, choice_.toValue)) return false;
    }
    // The remaining life is the difference of two years: an asset finished in 2028 has 4 years
    // left in a list for 2024.
    if (choice_.fromLife || choice_.toLife) {
        *life = static_cast<LONG>(PeriodeGetJahr(static_cast<PERIODE>(qvx::LongField(asset, k::AnlPerFertig)))) -
                choice_.year;
        if (!inRange(*life, choice_.fromLife, choice_.toLife)) return false;
    }
    return true;
}

void MasterList::printMethod(const tagWUXRECORD* asset)
{
    tagWUXRECORD* r = record(kMethod);
    ClearRecord(r);
    switch (qvx::LongField(asset, k::AnlAbschrArt)) {
    case AbschrLinear: {
        const LONG life = qvx::LongField(asset, k::AnlDauer);
        // The rate below divides by the life, so a life under 1 ends the method block with a
        // message; the rest of the asset is still printed.
        if (life < 1) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, main_, m::sKeineNutzungsdauer);
            return;
        }
        // 100 percent spread over the life: 8 years give 12.5.
        Currency rate(100);
        rate /= Currency(life);
        qvx::SetMoneyField(r, m::EPAfA, rate);
        print(kBandLinear, kMethod);
        return;
    }
    case AbschrDegressiv:
        qvx::SetMoneyField(r, m::EPAfA, qvx::MoneyField(asset, k::AnlDegrP));
        SetFieldValue(r, m::EWechselDL, yesNo(qvx::LongField(asset, k::AnlWechselAfAArt) != 0));
        print(kBandDeclining, kMethod);
        return;
    case AbschrLeistung:
        qvx::SetMoneyField(r, m::ELEh, qvx::MoneyField(asset, k::AnlLeiEh));
        SetFieldValue(r, m::ELDim, qvx::TextField(asset, k::AnlLeiDim).c_str());
        qvx::SetMoneyField(r, m::ELEhMtl, qvx::MoneyField(asset, k::AnlLeiGuessMtl));
        print(kBandPerformance, kMethod);
        return;
    default: return;
    }
}

void MasterList::printHistory(const tagWUXRECORD* asset)
{
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    const tagKDATE bought = qvx::FieldValue<tagKDATE>(asset, k::AnlDate);
    tagWUXRECORD* h = history_.get();
    tagWUXRECORD* line = record(kHistory);
    ClearRecord(h);
    qvx::SetLongField(h, k::wAnlID, number);
    SetFieldValue(h, k::sHistDatum, &bought);
    // The search starts at the asset's number and purchase date and follows the index until
    // another number comes up. Rows dated before the purchase are not reached.
    for (BOOL row = dbFindGreaterEq(h, k::HistIdDatumVor); row && qvx::LongField(h, k::wAnlID) == number;
         row = dbGetNext(h, k::HistIdDatumVor)) {
        const LONG kind = qvx::LongField(h, k::sHistVorgang);
        const tagKDATE date = qvx::FieldValue<tagKDATE>(h, k::sHistDatum);
        ClearRecord(line);
        SetFieldValue(line, m::EDatum, &date);
        // Guards the index into the 13 texts; a kind outside 0 to 12 leaves the text field
        // cleared.
        if (kind >= 0 && kind <= 12) SetFieldValue(line, m::EVorgang, kKindTexts[kind]);
        switch (kind) {
        case 0:
        case 1: qvx::SetLongField(line, m::EDauer, qvx::LongField(h, k::sHistND)); break;
        case 2:
        case 7:
            qvx::SetMoneyField(line, m::EWert, qvx::MoneyField(h, k::sHistWert));
            qvx::SetLongField(line, m::EUVSt, qvx::LongField(h, k::sHistUSt));
            SetFieldValue(line, m::EKonto, ktutils::AccountDisplayNumber(qvx::TextField(h, k::sHistKonto)).c_str());
            qvx::SetMoneyField(line, m::EMenge, qvx::MoneyField(h, k::sHistMenge));
            // The purchase itself is the addition dated like AnlDate; its useful life comes from
            // the asset, and later additions show none.
            if (kind == 2 && DateCmp(&date, &bought) == 0)
                qvx::SetLongField(line, m::EDauer, qvx::LongField(asset, k::AnlDauer));
            // This block is printed before the line of the addition it belongs to, because that
            // line is output after the switch.
            if (kind == 2 && qvx::LongField(h, k::sHistIFBFrist)) {
                tagWUXRECORD* ifb = record(kIfb);
                ClearRecord(ifb);
                qvx::SetMoneyField(ifb, m::EIFBSatz, qvx::MoneyField(h, k::sHistIFBSatz));
                qvx::SetLongField(ifb, m::EIFBFrist, qvx::LongField(h, k::sHistIFBFrist));
                qvx::SetMoneyField(ifb, m::EIFBBetrag, qvx::MoneyField(h, k::sHistIFBBetrag));
                print(kBandAllowance, kIfb);
            }
            break;
        case 3:
        case 4:
        case 5:
        case 11: qvx::SetMoneyField(line, m::EWert, qvx::MoneyField(h, k::sHistWert)); break;
        case 9: SetFieldValue(line, m::EKonto, ktutils::AccountDisplayNumber(qvx::TextField(h, k::sHistKonto)).c_str()); break;
        case 10:
            // The type of the special depreciation is read from the asset, not from the movement,
            // so each such row of an asset shows the same name.
            qvx::SetLongField(types_.get(), k::SAfATyp, qvx::LongField(asset, k::AnlSonderTyp));
            if (dbFind(types_.get(), k::SAfATyp))
                SetFieldValue(line, m::EInfo, qvx::TextField(types_.get(), k::SAfABez).c_str());
            break;
        // Kinds 6, 8 and 12 and unknown ones have no further fields.
        default: break;
        }
        print(kBandHistory, kHistory);
    }
}

void MasterList::printValueHistory(const tagWUXRECORD* asset)
{
    const LONG number = qvx::LongField(asset, k::AnlNummer);
    // An asset recorded without its depreciation start starts at its
    // acquisition.
    tagKDATE effective = qvx::FieldValue<tagKDATE>(asset, k::AnlEffDate);
    if (!DateIsValid(&effective)) effective = qvx::FieldValue<tagKDATE>(asset, k::AnlDate);
    const LONG start = fiscalYear(effective);
    // Prints whatever row is in rows_, so each call has to follow a yearEnd that returned true.
    auto line = [this]() {
        tagWUXRECORD* r = record(kYear);
        ClearRecord(r);
        qvx::SetLongField(r, m::EPer, qvx::LongField(rows_.get(), k::sAuswPer));
        qvx::SetMoneyField(r, m::ERestW, qvx::MoneyField(rows_.get(), k::sAuswRest));
        // The columns "AfA kumuliert" and "SAfA kumuliert": what was written
        // off up to the year's end, not the year's share.
        qvx::SetMoneyField(r, m::EAfAK, qvx::MoneyField(rows_.get(), k::sAuswKAfA));
        qvx::SetMoneyField(r, m::ESAfAK, qvx::MoneyField(rows_.get(), k::sAuswSAfASumme));
        print(kBandYear, kYear);
    };
    // A taken-over asset may have year rows from before its start. They are printed first, from
    // the purchase year on, and a year without a row is skipped.
    if (qvx::LongField(asset, k::AnlAlt))
        for (LONG y = qvx::FieldValue<tagKDATE>(asset, k::AnlDate).year; y < start; ++y)
            if (yearEnd(number, y)) line();
    // Here the first year without a row ends the list: rows for 2021 to 2023 and a start in 2021
    // give three lines, and the search for 2024 stops.
    for (LONG y = start; yearEnd(number, y); ++y) line();
}

void MasterList::printAsset(const tagWUXRECORD* asset, bool inLife, const Currency& value, LONG life)
{
    // Everything up to FormBlockEnd belongs to one asset; a return in between would leave the
    // block open.
    FormBlockBegin(form_);
    tagWUXRECORD* head = record(kHead);
    ClearRecord(head);
    qvx::SetLongField(head, m::ENr, qvx::LongField(asset, k::AnlNummer));
    SetFieldValue(head, m::EKurzBez, qvx::TextField(asset, k::AnlKurzBez).c_str());
    print(kBandHead, kHead);

    tagWUXRECORD* data = record(kData);
    ClearRecord(data);
    SetFieldValue(data, m::EBez1, qvx::TextField(asset, k::AnlBez1).c_str());
    SetFieldValue(data, m::EBez2, qvx::TextField(asset, k::AnlBez2).c_str());
    SetFieldValue(data, m::EOrt, qvx::TextField(asset, k::AnlOrt).c_str());
    qvx::SetLongField(groups_.get(), k::SchlbezTyp, 19);
    qvx::SetLongField(groups_.get(), k::SchlbezNr, qvx::LongField(asset, k::AnlGruppe));
    // A group that is not found leaves EGrp empty, since the record was cleared above.
    if (dbFind(groups_.get(), k::SchlbezTypNr))
        SetFieldValue(data, m::EGrp, qvx::TextField(groups_.get(), k::SchlbezBez).c_str());
    SetFieldValue(data, m::EAnlKto, ktutils::AccountDisplayNumber(qvx::TextField(asset, k::AnlKonto)).c_str());
    SetFieldValue(data, m::EAfAKto, ktutils::AccountDisplayNumber(qvx::TextField(asset, k::AnlAfAKto)).c_str());
    // The movable flag goes first, so such an asset prints beweglich whatever AnlNAbnutzbar says;
    // that flag is turned round for the other two texts.
    const char* kind = qvx::LongField(asset, k::AnlBeweglich)     ? "beweglich"
                       : !qvx::LongField(asset, k::AnlNAbnutzbar) ? "abnutzbar"
                                                                   : "nicht abnutzbar";
    SetFieldValue(data, m::EAnlArt, kind);
    SetFieldValue(data, m::EVereinf, yesNo(qvx::LongField(asset, k::AnlVereinfachung) != 0));
    char method[32] = "";
    // A low-value asset shows GwG in place of its method.
    if (qvx::LongField(asset, k::AnlGering))
        std::snprintf(method, sizeof method, "GwG");
    else
        GetAbschreibungsartText(static_cast<tagAbschreibungsart>(qvx::LongField(asset, k::AnlAbschrArt)), method);
    SetFieldValue(data, m::EAfAArt, method);
    print(kBandData, kData);

    printMethod(asset);
    printHistory(asset);

    const bool valueRange = choice_.fromValue || choice_.toValue;
    const bool lifeRange = choice_.fromLife || choice_.toLife;
    tagWUXRECORD* rest = record(kRest);
    // Three closings are possible: the year rows, the value after the life when no range was
    // given, or one block per range. An asset within its life and without ranges gets none.
    if (choice_.valueHistory) {
        printValueHistory(asset);
    } else if (!inLife && !valueRange && !lifeRange) {
        // An asset past its life closes with the value it was left with.
        tagWUXRECORD* line = record(kHistory);
        // The record still holds the last movement, so it is cleared before it carries the closing
        // value alone.
        ClearRecord(line);
        qvx::SetMoneyField(line, m::EWert, AfterLife(rows_.get(), asset, LedgerAmount(main_, kInfoMemoValue)).rw);
        print(kBandHistory, kHistory);
    } else {
        if (valueRange) {
            ClearRecord(rest);
            // selected fills value only for an asset within its life; past it the value comes from
            // AfterLife.
            qvx::SetMoneyField(rest, m::ERW31,
                               inLife ? value : AfterLife(rows_.get(), asset, LedgerAmount(main_, kInfoMemoValue)).rw);
            qvx::SetLongField(rest, m::EAuswBJ, choice_.year);
            print(kBandValue, kRest);
        }
        if (lifeRange) {
            ClearRecord(rest);
            qvx::SetLongField(rest, m::ERDauer, inLife ? life : 0);
            qvx::SetLongField(rest, m::EAuswBJ, choice_.year);
            print(kBandLife, kRest);
        }
    }
    FormBlockEnd(form_);
}

int MasterList::run()
{
    if (!ready()) return 0;
    // Without a year the ledger's own is taken; the dialog lets an empty year through when no
    // range is given.
    if (!choice_.year) FibuGetBuchJahr(main_, &choice_.year);
    tagWUXRECORD* asset = assets_.get();
    // AnlKD runs by purchase date, which the break below relies on; a value history runs by number
    // and takes every date.
    const WORD key = choice_.valueHistory ? k::AnlNummer : k::AnlKD;
    // The assets acquired up to the end of the fiscal year.
    const tagKDATE lastDay = YearEndDate(main_, choice_.year);
    for (BOOL row = dbGetFirst(asset, key); row; row = dbGetNext(asset, key)) {
        if (!choice_.valueHistory) {
            const tagKDATE bought = qvx::FieldValue<tagKDATE>(asset, k::AnlDate);
            if (DateCmp(&bought, &lastDay) > 0) break;
        }
        Currency value;
        LONG life = 0;
        if (!selected(asset, &value, &life)) continue;
        if (!open()) return 0;
        printAsset(asset, choice_.valueHistory || YearInAssetLife(main_, asset, choice_.year), value, life);
    }
    if (!form_) return 0;
    FinishListForm(form_);
    form_ = nullptr;
    return 1;
}

// ------------------------------------------------------------ the dialog

struct ListDialog {
    HWND main;
    qvx::RecordPtr record;
    LONG firstYear = 0, lastYear = 0;
};

template <typename T>
std::optional<T> bound(HWND dialog, WORD item, int type)
{
    // An empty item gives no bound, which differs from an entered 0: a remaining life from 0 to 0
    // finds the assets in their last year.
    if (ktutils::ItemText(dialog, item).empty()) return std::nullopt;
    T value{};
    DlgGetItemValue(dialog, item, type, &value);
    return value;
}

std::optional<Currency> amountBound(HWND dialog, WORD item)
{
    const auto cy = bound<tagCY>(dialog, item, QVT_CURRENCY);
    return cy ? std::optional<Currency>(Currency(*cy)) : std::nullopt;
}

// Called in onEvent to check the entries and again after the dialog ends, so check and printing
// share one conversion. The dialog must still be open.
MasterListChoice chosen(HWND dialog)
{
    MasterListChoice c;
    c.valueHistory = ktfibu2::ItemLong(dialog, m::tDlgListArt, QVT_CHOICE) == 1;
    c.year = ktfibu2::ItemLong(dialog, m::tDlgBJ);
    c.fromNumber = ktfibu2::ItemLong(dialog, m::tDlgAuswAnlNr);
    c.toNumber = ktfibu2::ItemLong(dialog, m::tDlgAuswAnlNrBis);
    c.fromValue = amountBound(dialog, m::tDlgAnlRW31);
    c.toValue = amountBound(dialog, m::tDlgAnlRW31Bis);
    c.fromLife = bound<LONG>(dialog, m::tDlgRND, QVT_LONG);
    c.toLife = bound<LONG>(dialog, m::tDlgRNDBis, QVT_LONG);
    c.printCurrency = static_cast<int>(ktfibu2::ChosenData(dialog, m::itAdWaehrung));
    return c;
}

void switchKind(HWND dialog)
{
    // The year and the ranges count only for the list by selection (choice 0); a value history
    // leaves them aside.
    const bool selection = ktfibu2::ItemLong(dialog, m::tDlgListArt, QVT_CHOICE) == 0;
    for (WORD item : {m::tDlgBJ, m::tDlgAnlRW31, m::tDlgAnlRW31Bis, m::tDlgRND, m::tDlgRNDBis})
        DlgItemEnable(dialog, item, selection);
}

int onEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const ListDialog& d = *reinterpret_cast<ListDialog*>(user);
    // Tested before the kind of event, so that the items are switched on a click as well as on a
    // change.
    if (p->nItemID == m::tDlgListArt) {
        switchKind(p->hDlg);
        return 1;
    }
    if (event != DLGEVENT_CLICK || p->nItemID != IDOK) return 0;
    const MasterListChoice c = chosen(p->hDlg);
    WORD focus = 0;
    UINT message = 0;
    const bool noRanges = !c.fromValue && !c.toValue && !c.fromLife && !c.toLife;
    // The number range is checked for both kinds of list; equal bounds pass and select one asset.
    if (c.fromNumber > c.toNumber) {
        focus = m::tDlgAuswAnlNr, message = m::sVonGroesserBis;
    } else if (c.valueHistory || (noRanges && !c.year)) {
        // A value history needs nothing more, and without ranges an empty year is filled in by
        // run.
        return 0;
    } else if (c.fromValue && c.toValue && *c.fromValue > *c.toValue) {
        focus = m::tDlgAnlRW31, message = m::sVonGroesserBis;
    } else if (c.fromLife && c.toLife && *c.fromLife > *c.toLife) {
        focus = m::tDlgRND, message = m::sVonGroesserBis;
    } else if (!c.year) {
        // Value and remaining life refer to a year, so a range without one is refused.
        focus = m::tDlgBJ, message = m::sFeldLeer;
    } else {
        return 0;
    }
    if (message == m::sFeldLeer) {
        const char* title = GetFieldTitle(d.record.get(), m::tDlgBJ);
        DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg, message, title ? title : "");
    } else {
        DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg, message);
    }
    DlgItemSetFocus(p->hDlg, focus);
    return 1;
}

}  // namespace
}  // namespace masterlist

int PrintAssetMasterList(HWND mainWindow, const MasterListChoice& choice)
{
    masterlist::MasterList list(mainWindow, choice);
    return list.run();
}

}  // namespace buchhaltmain

int AnlageListeStamm(HWND mainWindow)
{
    namespace ml = buchhaltmain::masterlist;
    namespace bm = buchhaltmain;
    // d is handed to onEvent as a pointer and has to live until the dialog is closed.
    ml::ListDialog d{mainWindow, qvx::RecordPtr(CreateRecord(mainWindow, bm::Instance(), 5005))};
    if (!d.record) return 0;
    HWND dialog = DlgOpen(mainWindow, bm::Instance(), "AnlDruck", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    ktfibu::FillChoiceList(dialog, d.record.get(), m::tDlgListArt);
    LONG ledgerCurrency = 0;
    FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &ledgerCurrency);
    FillComboWaehrung(mainWindow, dialog, m::itAdWaehrung, static_cast<int>(ledgerCurrency), FALSE, nullptr);
    FibuGetFirstLastJahr(mainWindow, &d.firstYear, &d.lastYear);
    LONG current = 0;
    FibuGetBuchJahr(mainWindow, &current);
    // With ledger years 2020 to 2024 the bracket becomes [2020;2024;1.00].
    const std::string mask = "$L[6]$F%$SS$SI$W[" + std::to_string(d.firstYear) + ";" + std::to_string(d.lastYear) + ";1.00]";
    DlgItemSetFormat(dialog, m::tDlgBJ, mask.c_str());
    ktfibu2::SetItemLong(dialog, m::tDlgBJ, current);
    bm::PresetAssetNumberRange(mainWindow, dialog, m::tDlgAuswAnlNr, m::tDlgAuswAnlNrBis);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_CHANGE, ml::onEvent);
    int printed = 0;
    if (DlgDo(dialog)) {
        const bm::MasterListChoice choice = ml::chosen(dialog);
        // The choice holds its own values, so the dialog can go before printing starts.
        DlgClose(dialog);
        printed = bm::PrintAssetMasterList(mainWindow, choice);
        if (!printed) DLLMsgBox(bm::Instance(), ktutils::kInfoBox, mainWindow, m::sKeineDaten);
    } else {
        DlgClose(dialog);
    }
    return printed;
}
