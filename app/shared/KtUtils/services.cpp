/*
 * Bundles helpers that combine the window's company and participant context with records, forms,
 * list items and the registry. The form services first read the company constants, settle the
 * currencies from them and then fill the form's system fields one after the other. The account
 * search walks an index from the fixed start of its pattern, and the overload without a record
 * opens one and passes it on. Records opened here are held by owning pointers, so they are
 * released on every return path.
 */
#include "KtUtils/services.h"

#include <cstring>
#include <filesystem>

#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/form_designer.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/process.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGlobBuchungsDatum = 20004;
constexpr UINT kLastStringId = 65535;

constexpr int kSysDatum = 1;
constexpr int kSysFirma = 5;
constexpr int kSysTeilnehmer = 6;
constexpr int kSysWaehrung = 7;
constexpr int kSysTitel = 8;
constexpr int kSysZielWaehrung = 14;
constexpr int kSysZielName = 15;
constexpr int kSysHinweis = 16;
constexpr int kSysDruckWaehrung = 17;

constexpr char kOhneMandant[] = "(ohne Mandant)";
constexpr char kOhneTeilnehmer[] = "(ohne Teilnehmer)";

// The zeroed buffer makes the result an empty text when the lookup writes nothing.
std::string code(int index)
{
    char text[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(index, text);
    return text;
}

std::string name(int index)
{
    char text[ktutils::kWaehrungNameSize] = {};
    KtGetWaehrungName(index, text);
    return text;
}

// The field of a record by its column name (tables other subsystems define).
WORD fieldByName(const tagWUXRECORD* record, const char* column)
{
    // 0 stands for a missing definition or column, and FindSachKonto gives up on it.
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def) return 0;
    for (const FIELDDEF& field : def->definition().fields)
        if (field.name == column) return field.id;
    return 0;
}

// Currencies of a print: source, target and print currency as the form gets them.
struct PrintCurrencies {
    int source, target, print;
};

// The order of the steps matters, because the target falls back on the source already resolved and
// the print currency on both. With ledger currency 1 and -1 passed three times, source and target
// become 1 and print 0; with ledger currency 0, print becomes 1. Where source and target differ,
// print defaults to the source, and without both it is forced to the source even if the caller
// named another one.
PrintCurrencies printCurrencies(const ktutils::FirmaInfo& firma, int source, int target, BOOL both, int print)
{
    if (source == -1) source = static_cast<int>(firma.fibuWaehrung);
    if (target == -1) target = source;
    if (print == -1) print = source != target ? source : (source == 1 ? 0 : 1);
    if (!both && source != target) print = source;
    return {source, target, print};
}

}  // namespace

namespace ktutils {

FirmaInfo ReadFirmaInfo(HWND mainWindow)
{
    // Without company constants the default values are returned, with found still false.
    FirmaInfo info;
    tagWUXRECORD* konst = nullptr;
    if (!KtGetFKonst(mainWindow, &konst, FALSE)) return info;
    char text[64] = {};
    GetFieldValue(konst, ids::KtrWin::FKonstKurzbez, text);
    std::int32_t currency = 0;
    GetFieldValue(konst, ids::KtrWin::FKonstFibuWaehrung, &currency);
    info = {true, text, currency, KtGetLand(mainWindow)};
    return info;
}

}  // namespace ktutils

int DoStdImportExport(HWND mainWindow, HINSTANCE instance, const char* file, const char* table, WORD key, BOOL import)
{
    char data[260] = {};
    if (!file || !table || !GetDataPath(mainWindow, data, sizeof data)) return 0;
    const std::string folder = (fs::path(data) / "STAMM").string();
    // Only an import writes to the table, so an export opens it for reading alone.
    qvx::RecordPtr record(
        dbCreateOpenRecord(mainWindow, instance, table, import ? ktutils::kOpenReadWrite : ktutils::kOpenRead));
    if (!record) return 0;
    const BOOL ok = import ? dbImport(folder.c_str(), file, record.get(), key)
                           : dbExport(folder.c_str(), file, record.get(), key);
    return ok ? 1 : 0;
}

int DoExtImport(HWND mainWindow, HINSTANCE instance, const char* file, const char* table, WORD key)
{
    return DoStdImportExport(mainWindow, instance, file, table, key, TRUE);
}

// Missing strings leave a gap in the values instead of shifting them: with first id 100 and first
// value 5, id 102 gets 7 even if 101 has no text.
int FillComboStrings(HWND dialog, WORD item, HINSTANCE instance, UINT firstId, UINT lastId, LONG firstValue,
                     LONG select)
{
    // The second bound also ends the loop when lastId is the largest UINT, which id could never
    // exceed.
    for (UINT id = firstId; id <= lastId && id <= kLastStringId; ++id) {
        const std::string text = ktutils::LoadText(id, instance);
        const auto data = static_cast<std::int16_t>(firstValue + static_cast<LONG>(id - firstId));
        if (!text.empty()) DlgListAddString(dialog, item, text.c_str(), data);
    }
    // The selection is narrowed to 16 bits like the items' data, so that the two can match.
    const auto value = static_cast<std::int16_t>(select);
    DlgSetItemValue(dialog, item, QVT_SHORT, &value);
    return 1;
}

int FormSetSysFields(HWND mainWindow, HFORM form, UINT titleId, int source, int target, BOOL both, int print)
{
    // The local string keeps the text alive during the call. Title id 0 becomes a null title,
    // which leaves the form's title field untouched.
    const std::string title = titleId ? ktutils::LoadText(titleId) : std::string();
    return FormSetSysFields(mainWindow, form, titleId ? title.c_str() : nullptr, source, target, both, print);
}

int FormSetSysFields(HWND mainWindow, HFORM form, const char* title, int source, int target, BOOL both, int print)
{
    const ktutils::FirmaInfo firma = ktutils::ReadFirmaInfo(mainWindow);
    // Without company constants the currencies stay as passed, and the form gets no currency info.
    if (firma.found) {
        const PrintCurrencies c = printCurrencies(firma, source, target, both, print);
        source = c.source;
        target = c.target;
        print = c.print;
        // Without both, the form is given the target as its source too. The local source keeps its
        // value, because the note further down still has to tell whether amounts were converted.
        if (both)
            FormSetCurrencyInfo(form, source, target, print);
        else
            FormSetCurrencyInfo(form, target, target, print);
    }
    FormSetSysFieldStr(form, kSysFirma, firma.found ? firma.kurzbez.c_str() : kOhneMandant);
    if (title) FormSetSysFieldStr(form, kSysTitel, title);
    char participant[260] = {};
    if (!GetTeilnehmerName(mainWindow, participant, sizeof participant) || !*participant)
        qvx::copyText(participant, sizeof participant, kOhneTeilnehmer);
    FormSetSysFieldStr(form, kSysTeilnehmer, participant);
    tagKDATE date{};
    GlobGetValue(mainWindow, kGlobBuchungsDatum, QVT_DATE, "", &date);
    FormSetSysFieldValue(form, kSysDatum, QVT_DATE, &date);
    FormSetSysFieldStr(form, kSysZielWaehrung, code(target).c_str());
    FormSetSysFieldStr(form, kSysWaehrung, code(target).c_str());
    FormSetSysFieldStr(form, kSysDruckWaehrung, code(print).c_str());
    FormSetSysFieldStr(form, kSysZielName, name(target).c_str());
    // The note names both currencies only when they differ. Otherwise the field is written with an
    // empty text.
    std::string note;
    if (source != target) {
        qvx::StringPtr text(StringLoadf(nullptr, ktutils::Instance(), ids::KtUtils::sUmgerechnet, FALSE,
                                        name(source).c_str(), name(target).c_str()));
        if (text) note = text.get();
    }
    FormSetSysFieldStr(form, kSysHinweis, note.c_str());
    return 1;
}

int FindSachKonto(HWND mainWindow, const char* pattern, char* number, std::size_t size)
{
    if (!pattern || !number || size == 0) return 0;
    // A record that could not be opened arrives as null in the other overload, which then returns
    // 0.
    qvx::RecordPtr konto(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    return FindSachKonto(konto.get(), pattern, number, size);
}

int FindSachKonto(tagWUXRECORD* konto, const char* pattern, char* number, std::size_t size)
{
    if (!konto || !pattern || !number || size == 0) return 0;
    const WORD bezeichnung = fieldByName(konto, "SachKtoBezeichnung");
    const WORD nummer = fieldByName(konto, "SachKtoNummer");
    if (!bezeichnung || !nummer) return 0;
    // The search starts at the text before the first wildcard: "Bank*" starts at "Bank", while
    // "*bank" has an empty prefix and starts at the beginning of the index. A pattern without
    // wildcards is used whole.
    const std::string prefix(pattern, std::strcspn(pattern, "*?"));
    SetFieldValue(konto, bezeichnung, prefix.c_str());
    // Rows that do not match are skipped, so the scan goes on until a match or the end of the
    // index.
    for (BOOL ok = dbFindGreaterEq(konto, bezeichnung); ok; ok = dbGetNext(konto, bezeichnung)) {
        char text[260] = {};
        GetFieldValue(konto, bezeichnung, text);
        if (!MatchPattern(pattern, text)) continue;
        char found[64] = {};
        GetFieldValue(konto, nummer, found);
        qvx::copyText(number, size, found);
        return 1;
    }
    return 0;
}

int IsDATEVInstalled(HWND mainWindow)
{
    std::int32_t value = 0;
    // A stored value decides alone: a stored 0 switches DATEV off for a German company too.
    if (RegistryGetValue(mainWindow, "Profile", "DATEV", &value, QVT_LONG, ktutils::kProfileScope))
        return value ? 1 : 0;
    // Without the profile value a German company works with its tax
    // adviser's DATEV: the DATEV export is offered to it, and its masters
    // show the DATEV numbers the export asks for.
    return KtGetLand(mainWindow) == ktutils::kDeutschland ? 1 : 0;
}

int ZvkMitBtx(HWND mainWindow)
{
    std::int32_t value = 0;
    // Without a profile value the switch counts as off.
    return RegistryGetValue(mainWindow, "Profile", "ZvkMitBtx", &value, QVT_BOOL, ktutils::kProfileScope) ? value : 0;
}

long CountAnlagen(HWND mainWindow)
{
    // Creating and opening are separate steps so that a table without a definition (0) can be told
    // from one that fails to open (-1).
    qvx::RecordPtr anlagen(CreateRecord(mainWindow, nullptr, "*sAnlagen"));
    if (!anlagen) return 0;
    if (!dbOpenRecord(anlagen.get(), ktutils::kOpenRead)) return -1;
    dbGetLast(anlagen.get(), fieldByName(anlagen.get(), "AnlNummer"));
    return dbGetRecordCount(anlagen.get());
}

int KtStartFormDesigner(HWND mainWindow)
{
    // The buffers start empty, so a path that is not filled in stays an empty text; an empty
    // application path prevents the start below.
    char company[260] = {}, data[260] = {}, app[260] = {}, participant[260] = {};
    GetMandantInfo(mainWindow, 0, company, nullptr, sizeof company);
    GetDataPath(mainWindow, data, sizeof data);
    GetAppPath(mainWindow, app, sizeof app);
    GetTeilnehmerName(mainWindow, participant, sizeof participant);
    const std::string registry = qvx::registryKey(mainWindow, "", ktutils::kSuiteScope);
    const std::string global = (fs::path(data) / "formular.frm").string();
    // The company's form library lies beside the company file and differs in the extension only:
    // "Muster.abc" gives "Muster.FRM".
    const std::string companyForms = fs::path(company).replace_extension(".FRM").string();
    const std::string program = (fs::path(app) / ktutils::kFormDesignerProgram).string();

    using ktutils::kFormDesignerSettings;
    // The designer is started only after both settings were stored, since it is meant to find its
    // libraries there. If storing fails or the program does not exist, nothing is started and the
    // result is still 1.
    const bool stored = RegistrySetValue(mainWindow, kFormDesignerSettings, "GlobalLibrary", global.c_str(),
                                         QVT_TEXT, ktutils::kSuiteScope) &&
                        RegistrySetValue(mainWindow, kFormDesignerSettings, "KontoraReg", registry.c_str(),
                                         QVT_TEXT, ktutils::kSuiteScope);
    if (stored && *app && FileExist(program.c_str()))
        qvx::StartProgram(program, {companyForms, std::string("-u") + participant, "-KTR"});
    return 1;
}

// Adapts the start to the signature of a menu command; the command id is not used.
LONG ktutils::StartFormDesignerCommand(HWND mainWindow, UINT) { return KtStartFormDesigner(mainWindow); }
