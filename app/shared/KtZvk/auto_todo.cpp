// The payments module's automatic to-do entries: "payments to execute"
// (998) and "debits to collect" (999), refreshed before the to-do list is
// read, and the library's exports by name: the master data reaches the
// refresh and the payment-type list of a house bank through them, the
// dunning run the reference number, code line and account of its slips.
#include "KtFibu/open_items/slip_services.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/house_bank_properties.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_types.h"
#include "KtZvk/proposal_list.h"
#include "KtZvk/references.h"
#include "KtZvk/vesr.h"
#include "db/db.h"
#include "host/executor.h"
#include "host/module_exports.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;
namespace k = ids::KtrWin;

namespace {

constexpr LONG kToDoZahlungen = 998, kToDoLastschriften = 999;
constexpr LONG kIntroFertig = 10;

void setProfileLong(HWND window, const char* name, LONG value)
{
    RegistrySetValue(window, ktutils::kProfileKey, name, &value, QVT_LONG, ktutils::kProfileScope);
}

// Whether the kind's entry stays as it is: it is switched off, or it is
// on and not due before tomorrow. Otherwise an existing entry is removed.
bool eintragBleibt(tagWUXRECORD* todo, LONG number, const tagKDATE& today)
{
    SetFieldValue(todo, k::ToDoNr, &number);
    if (!dbFind(todo, k::ToDoNr)) return false;
    tagKDATE next{};
    GetFieldValue(todo, k::ToDoNextDate, &next);
    if (!qvx::LongField(todo, k::ToDoAktiv) || DateCmp(&next, &today) > 0) return true;
    dbDelete(todo, k::ToDoNr);
    return false;
}

// The lines of the kind the proposal list holds after adding what is due.
long faelligeZeilen(HWND window, bool pay)
{
    int added = 0;
    GetZVorschlagAutoDefault(window, pay, &added, false);
    const long lines = dbGetNumberFromSQL(window, GetSQLFilter4DlgDaten(true), {qvx::SqlValue(pay ? 1 : 0)});
    return added + (lines > 0 ? lines : 0);
}

bool eintragSpeichern(tagWUXRECORD* todo, LONG number, bool pay, const tagKDATE& today)
{
    ClearRecord(todo);
    SetFieldValue(todo, k::ToDoNr, &number);
    SetFieldValue(todo, k::ToDoName, Text(pay ? z::sToDoZahlungen : z::sToDoLastschriften).c_str());
    qvx::SetLongField(todo, k::ToDoAktiv, 1);
    SetFieldValue(todo, k::ToDoNextDate, &today);
    qvx::SetLongField(todo, k::ToDoHaeufigkeit, 1);
    qvx::SetLongField(todo, k::ToDoIntervall, 0);
    qvx::SetLongField(todo, k::ToDoWieOft, 1);
    SetFieldValue(todo, k::ToDoPersKtoKurzBez, Text(z::sToDoAuto).c_str());
    qvx::SetLongField(todo, k::ToDoProgramm, -1);
    qvx::SetLongField(todo, k::ToDoModule, -1);
    qvx::SetLongField(todo, k::ToDoFunktionNr, -1);
    SetFieldValue(todo, k::ToDoFunktion,
                  pay ? "zvk:Misc_StartAutoMakeZahllist" : "zvk:Misc_StartAutoMakeLastschrift");
    return dbStore(todo, k::ToDoNr) != 0;
}

}  // namespace

LONG AutoMakeToDoList(HWND mainWindow)
{
    LONG autoPropose = 0;
    if (!ZvkGetKonstFlags(mainWindow, nullptr, &autoPropose) || !autoPropose) return 1;
    qvx::RecordPtr todo(dbCreateOpenRecord(mainWindow, nullptr, "*ToDo", ktutils::kOpenReadWrite));
    if (!todo) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, z::sToDoListeFehler);
        return 0;
    }
    tagKDATE today{};
    GetCurDate(&today);
    LONG made = -1;
    for (const bool pay : {true, false}) {
        const LONG number = pay ? kToDoZahlungen : kToDoLastschriften;
        if (eintragBleibt(todo.get(), number, today)) continue;
        if (faelligeZeilen(mainWindow, pay) > 0 && eintragSpeichern(todo.get(), number, pay, today))
            made = pay ? 0 : 1;
    }
    todo.reset();
    if (made >= 0) {
        setProfileLong(mainWindow, "ZVKToDoAutoStart", 1);
        setProfileLong(mainWindow, "ZVKVorschlagIntro", made);
        ToDoExecEx(mainWindow, "zvk:", TRUE, FALSE, FALSE);
        setProfileLong(mainWindow, "ZVKVorschlagIntro", kIntroFertig);
    }
    return 1;
}

namespace {

// The payments library's exports that modules below it reach by name.
const qvx::ModuleRegistration kRegistration(qvx::ModuleExports("KtZvk")
                                                .add("AutoMakeToDoList", &AutoMakeToDoList)
                                                .add("FillComboHB", &FillComboHB)
                                                .add(ktfibu::kGenOPRefNrExport,
                                                     static_cast<ktfibu::ZvkGenOPRefNrProc>(&ZvkGenOPRefNr))
                                                .add(ktfibu::kGenUebwFussZeileExport,
                                                     static_cast<ktfibu::ZvkGenUebwFussZeileProc>(&ZvkGenUebwFussZeile))
                                                .add(ktfibu::kGetVESRKontoExport,
                                                     static_cast<ktfibu::GetVESRKontoProc>(&GetVESRKonto))
                                                .add("ZvkHatHBInfo", &ZvkHatHBInfo)
                                                .add("ZvkDarfHBAnlegen", &ZvkDarfHBAnlegen)
                                                .add("ZvkHBInfo", &ZvkHBInfo)
                                                .add("ZvkSaveHBInfo", &ZvkSaveHBInfo)
                                                .add("ZvkDropHBInfo", &ZvkDropHBInfo)
                                                .add("ZvkRemoveHBData", &ZvkRemoveHBData));

}  // namespace

}  // namespace ktzvk
