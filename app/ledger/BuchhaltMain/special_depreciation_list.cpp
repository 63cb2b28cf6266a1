// The printed list "SonderAfA-Typen": for one acquisition year every type of
// a number range that has rates for it, with its basic values and the rates.
#include <cstdio>
#include <string>

#include "BuchhaltMain/module_instance.h"
#include "BuchhaltMain/special_depreciation_types.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

constexpr char kFormLibrary[] = "BuchhaltMain";
constexpr char kFormName[] = "SonderAfA-Typen";
constexpr DWORD kFormOptions = 6;
constexpr int kHeaderBlock = 1, kTypeBlock = 2, kRatesBlock = 3;
constexpr int kPageNumberField = 0;

// Zero stands for a field left empty, which selectionEvent() refuses.
struct Selection {
    LONG year = 0, from = 0, to = 0;
};

LONG itemNumber(HWND dialog, WORD item)
{
    LONG value = 0;
    DlgGetItemValue(dialog, item, QVT_LONG, &value);
    return value;
}

// OK: a year and a complete, ordered range of types, else the dialog stays.
int selectionEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    if (event != DLGEVENT_OK) return 0;
    // The address given to DlgOpen() comes back here, so the values land directly in the caller's
    // variable.
    auto* s = reinterpret_cast<Selection*>(user);
    *s = Selection{itemNumber(p->hDlg, m::itListeJahr), itemNumber(p->hDlg, m::itListeVon),
                   itemNumber(p->hDlg, m::itListeBis)};
    UINT refusal = 0;
    // The first failing test picks the message: 5 to 3 is refused as a reversed range, while 5 to
    // 0 counts as incomplete.
    if (!s->year)
        refusal = m::sJahrFuerAusdruck;
    else if (!s->from || !s->to)
        refusal = m::sVonBisLeer;
    else if (s->from > s->to)
        refusal = m::sVonGroesserBis;
    if (!refusal) return 0;
    DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg, refusal);
    return 1;
}

// The list of one year; the form opens with the first type printed.
class TypeListPrint {
public:
    TypeListPrint(HWND mainWindow, tagWUXRECORD* types, tagWUXRECORD* rates)
        : mainWindow_(mainWindow), types_(types), rates_(rates)
    {
    }
    ~TypeListPrint()
    {
        // Reached with a form only if finish() has not run; finish() and a failed open() reset
        // form_, so no form is exited twice.
        if (form_) FormExit(form_);
    }
    bool print(const Selection& s);
    // Hands the printed list to the output; false when nothing was printed.
    bool finish();

private:
    bool open(LONG year);
    void printType();

    HWND mainWindow_;
    tagWUXRECORD* types_;
    tagWUXRECORD* rates_;
    // These initialisers use mainWindow_, which therefore has to be declared above them.
    qvx::RecordPtr type_{CreateRecord(mainWindow_, Instance(), "#5017")};
    qvx::RecordPtr yearRates_{CreateRecord(mainWindow_, Instance(), "#5018")};
    HFORM form_ = nullptr;
};

bool TypeListPrint::open(LONG year)
{
    const std::string title = ktutils::LoadText(m::sSonderAfATypen, Instance());
    form_ = FormInit(mainWindow_, title.c_str());
    if (!form_) return false;
    if (!FormOpen(form_, kFormLibrary, kFormName, kFormOptions)) {
        // Released and reset at once, because print() and finish() take a set form_ as a form
        // ready for printing.
        FormExit(form_);
        form_ = nullptr;
        return false;
    }
    char forYear[32] = "";
    // The loaded text is itself the format and receives the year as an int, so its placeholder
    // must fit that type; a result longer than 31 characters is cut.
    std::snprintf(forYear, sizeof forYear, ktutils::LoadText(m::sFuerJahr, Instance()).c_str(), static_cast<int>(year));
    const std::string header = title + forYear;
    FormSetRecord(form_, SETFIRSTHEADER, kHeaderBlock, nullptr);
    FormSetRecord(form_, SETHEADER, kHeaderBlock, nullptr);
    // The blocks are bound to the two records once; printType() afterwards only refills the same
    // records before each block is printed.
    FormSetRecord(form_, SETBLOCK, kTypeBlock, type_.get());
    FormSetRecord(form_, SETBLOCK, kRatesBlock, yearRates_.get());
    const LONG page = 1;
    FormSetSysFieldValue(form_, kPageNumberField, QVT_LONG, &page);
    // The header text must be filled in before the header is printed.
    FillFormHeader(mainWindow_, form_, header.c_str());
    FormPrintHeader(form_);
    return true;
}

// Prints from the current positions of types_ and rates_, so print() has to place both on matching
// records before the call.
void TypeListPrint::printType()
{
    ClearRecord(type_.get());
    qvx::SetLongField(type_.get(), m::tTyp, qvx::LongField(types_, k::SAfATyp));
    SetFieldValue(type_.get(), m::tBez, qvx::TextField(types_, k::SAfABez).c_str());
    qvx::SetMoneyField(type_.get(), m::tP, qvx::MoneyField(types_, k::SAfAP));
    qvx::SetLongField(type_.get(), m::tDauer, qvx::LongField(types_, k::SAfADauer));
    qvx::SetLongField(type_.get(), m::tVonJahr, qvx::LongField(types_, k::SAfAVon));
    qvx::SetLongField(type_.get(), m::tBisJahr, qvx::LongField(types_, k::SAfABis));
    FormPrintBlock(form_, kTypeBlock);
    ClearRecord(yearRates_.get());
    qvx::SetLongField(yearRates_.get(), m::tJahr, qvx::LongField(rates_, k::SJAfAJahr));
    // Both sets of rate fields are walked with the same index, which needs consecutive ids from
    // tPJ1 and from SAfAPJ1.
    for (int i = 0; i < kRateYears; ++i)
        qvx::SetMoneyField(yearRates_.get(), static_cast<WORD>(m::tPJ1 + i),
                           qvx::MoneyField(rates_, static_cast<WORD>(k::SAfAPJ1 + i)));
    FormPrintBlock(form_, kRatesBlock);
    FormPrintLineFeed(form_);
}

bool TypeListPrint::print(const Selection& s)
{
    // The block records are created with the object, and a failure there shows up only here.
    if (!type_ || !yearRates_) return false;
    ClearRecord(rates_);
    qvx::SetLongField(rates_, k::SJAfAJahr, s.year);
    // Rows come by year and then type, beginning with the year's lowest type; the loop ends at the
    // first row of another year.
    for (bool found = dbFindGreaterEq(rates_, k::SJAfAJahrTyp); found && qvx::LongField(rates_, k::SJAfAJahr) == s.year;
         found = dbGetNext(rates_, k::SJAfAJahrTyp)) {
        const LONG type = qvx::LongField(rates_, k::SJAfATyp);
        // Outside the range a row is skipped and the loop goes on: with 2 to 4 chosen and rates
        // for types 1, 3 and 5, only 3 is printed.
        if (type < s.from || type > s.to) continue;
        ClearRecord(types_);
        qvx::SetLongField(types_, k::SAfATyp, type);
        if (!dbFind(types_, k::SAfATyp)) continue;
        // Opening this late means that a selection without a match leaves form_ null, by which
        // finish() knows that there is nothing to hand over.
        if (!form_ && !open(s.year)) return false;
        printType();
    }
    return true;
}

bool TypeListPrint::finish()
{
    if (!form_) return false;
    // The form is closed before it is printed and released last; the reset then keeps the
    // destructor away from it.
    FormClose(form_);
    FormPrint(form_);
    FormExit(form_);
    form_ = nullptr;
    return true;
}

}  // namespace

}  // namespace buchhaltmain

LONG SonderAfAListe(HWND mainWindow)
{
    using namespace buchhaltmain;
    qvx::RecordPtr types(dbCreateOpenRecord(mainWindow, nullptr, "*SAfATab", ktutils::kOpenRead));
    qvx::RecordPtr rates(dbCreateOpenRecord(mainWindow, nullptr, "*SJAfA", ktutils::kOpenRead));
    if (!types || !rates) return 0;
    // Lives outside the dialog, so the chosen values are still there after DlgClose().
    Selection selection;
    const HWND dialog = DlgOpen(mainWindow, Instance(), "SAfADr", reinterpret_cast<LPARAM>(&selection));
    if (!dialog) return 0;
    // The handler must be attached before DlgDo() runs the dialog, or OK would neither check nor
    // fill the selection.
    DlgOnEvent(dialog, 0, DLGEVENT_OK, selectionEvent);
    LONG first = 0, last = 0;
    FibuGetFirstLastJahr(mainWindow, &first, &last);
    DlgSetItemValue(dialog, m::itListeJahr, QVT_LONG, &first);
    LONG lowest = 0, highest = 0;
    // The range is preset to the lowest and highest stored numbers; an empty table leaves both at
    // 0, which the OK handler does not accept.
    if (dbGetFirst(types.get(), k::SAfATyp)) lowest = qvx::LongField(types.get(), k::SAfATyp);
    if (dbGetLast(types.get(), k::SAfATyp)) highest = qvx::LongField(types.get(), k::SAfATyp);
    DlgSetItemValue(dialog, m::itListeVon, QVT_LONG, &lowest);
    DlgSetItemValue(dialog, m::itListeBis, QVT_LONG, &highest);
    const bool confirmed = DlgDo(dialog) != 0;
    DlgClose(dialog);
    if (!confirmed) return 0;
    TypeListPrint list(mainWindow, types.get(), rates.get());
    // finish() runs only after a successful print(); the one message covers both an empty result
    // and a form that could not be opened.
    if (!list.print(selection) || !list.finish()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sKeineDaten);
        return 0;
    }
    return 1;
}
