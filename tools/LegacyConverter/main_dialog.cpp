// The main dialog of the converter.
#include "main_dialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "BtrieveReader/btrieve.h"
#include "db/db.h"
#include "controls/status_control.h"
#include "dlg/dlg.h"
#include "files.h"
#include "host/text_services.h"
#include "runs.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/profile_file.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"

namespace legacy {
namespace {

namespace fs = std::filesystem;

// Item numbers of the CONVERTER dialog, which must agree with its template. Number 1, used
// directly below, is the OK button that starts a run; 1011 to 1014 belong to the SHAREDTABLES
// dialog.
enum : WORD {
    kSource = 1000, kTarget = 1001, kCopy = 1002, kProtocol = 1003, kProgress = 1004, kPrograms = 1005,
    kStatus = 1006, kChoose = 1007, kShared = 1008, kCompany = 1009, kForms = 1010, kProgramsLabel = 1015,
};
constexpr char kKey[] = "LegacyConverter";

// Lives on the stack of RunConverterDialog and reaches OnEvent as the dialog's user value, so it
// must outlast DlgDo.
struct State {
    HWND main = nullptr;
    HeadlessHost* host = nullptr;
    ConverterStart start;
    // Set from the "Fachzweig" value; hides the choice between shared and company data and
    // everything about forms, which leaves the company run.
    bool productLine = false;
    // Set when a run has returned. CheckSource then does nothing, so a later click cannot enable
    // the target and the start button again through it.
    bool done = false;
};

HINSTANCE Instance() { return ModuleFind("LegacyConverter"); }

std::string ItemText(HWND dialog, WORD item)
{
    char text[DLG_TEXT_SIZE] = {};
    DlgGetItemValue(dialog, item, QVT_TEXT, text, sizeof text);
    return text;
}

bool Checked(HWND dialog, WORD item)
{
    LONG v = 0;
    DlgGetItemValue(dialog, item, QVT_LONG, &v);
    return v != 0;
}

void Check(HWND dialog, WORD item, bool on)
{
    LONG v = on ? 1 : 0;
    DlgSetItemValue(dialog, item, QVT_LONG, &v);
}

int Ask(HWND owner, UINT style, const char* caption, const std::string& text)
{
    return qvx::showMessageCaptioned(style, owner, caption, text);
}

// "/alt/01->Daten/Mandant.ktr" gives "/alt/01". Without an arrow find returns npos, and substr
// then yields the whole entry.
std::string SourceOf(const std::string& entry) { return entry.substr(0, entry.find("->")); }

class DialogView : public RunView {
public:
    explicit DialogView(HWND dialog) : dialog_(dialog) {}
    void Status(const std::string& text) override { DlgSetItemValue(dialog_, kStatus, QVT_TEXT, text.c_str()); }
    // The bar takes 16-bit values. Without the limit a count of 70000 would wrap to 4464; with it,
    // range and position both stop at 65535.
    void Range(int n) override { ProgressSetRange(DlgGetItem(dialog_, kProgress), 0, static_cast<WORD>(std::min(n, 65535))); }
    void Position(int n) override { ProgressSetValue(DlgGetItem(dialog_, kProgress), static_cast<WORD>(std::min(n, 65535))); }

private:
    HWND dialog_;
};

void FillLists(HWND dialog, const State& s, bool sharedData)
{
    DlgListClear(dialog, kSource);
    DlgListClear(dialog, kPrograms);
    SourceLists lists = FindSources(SettingsFolder(s.main), sharedData);
    for (const auto& entry : lists.sources)
        DlgListAddString(dialog, kSource, entry.c_str(), 0);
    for (const auto& entry : lists.programs)
        DlgListAddString(dialog, kPrograms, entry.c_str(), 0);
    // The first entry chosen, and as the box's text.
    if (!lists.sources.empty()) {
        DlgListSetCurIndex(dialog, kSource, 0);
        DlgSetItemValue(dialog, kSource, QVT_TEXT, lists.sources.front().c_str());
    }
    if (!lists.programs.empty()) {
        DlgListSetCurIndex(dialog, kPrograms, 0);
        DlgSetItemValue(dialog, kPrograms, QVT_TEXT, lists.programs.front().c_str());
    }
}

// The start button needs a valid source. The target and its chooser also need an entry without
// "->", because in a company run the part after the arrow already fixes the target.
void CheckSource(HWND dialog, const State& s)
{
    if (s.done)
        return;
    bool shared = Checked(dialog, kShared);
    std::string entry = ItemText(dialog, kSource);
    bool valid = SourceValid(entry, shared);
    bool fixed = !shared && entry.find("->") != std::string::npos;
    DlgItemEnable(dialog, kTarget, valid && !fixed);
    DlgItemEnable(dialog, kChoose, valid && !fixed);
    DlgItemEnable(dialog, 1, valid);
}

void SourceChosen(HWND dialog, const State& s)
{
    std::string entry = ItemText(dialog, kSource);
    // With the module folder "/prog", the entry "/alt/01->Daten/Mandant.ktr" sets the target to
    // "/prog/Daten/Mandant.ktr"; the 2 skips the arrow itself. An entry without an arrow leaves
    // the target's text alone.
    if (std::size_t arrow = entry.find("->"); arrow != std::string::npos && Checked(dialog, kCompany))
        DlgSetItemValue(dialog, kTarget, QVT_TEXT, (s.start.moduleDir + "/" + entry.substr(arrow + 2)).c_str());
    CheckSource(dialog, s);
}

// The program folder is where SharedDataCopy looks for the *.frf files, so its list is open only
// for shared data with forms.
void FormsChanged(HWND dialog) { DlgItemEnable(dialog, kPrograms, Checked(dialog, kForms) && Checked(dialog, kShared)); }

void ChooseTarget(HWND dialog, const State& s)
{
    std::string folder;
    // The folder stored under KMDP is proposed first, the module folder when that value is missing
    // or empty.
    if (!RegistryGetString(s.main, kKey, "KMDP", folder, 1) || folder.empty())
        folder = s.start.moduleDir;
    bool shared = Checked(dialog, kShared);
    std::string name = folder + (shared ? "/Global.qvx" : "/*.ktr");
    // name goes in as the proposal and comes back as the chosen path; a cancelled choice leaves
    // the target as it was.
    if (!DlgOpenFile(dialog, shared ? "Zieldatei festlegen" : "Mandantendatei festlegen",
                     shared ? "global.qvx" : "*.ktr", name, 1))
        return;
    // "firma" and "firma.old" both become "firma.ktr", the same rule StartRun applies to a typed
    // name.
    if (!shared)
        name = fs::path(name).replace_extension(".ktr").string();
    DlgSetItemValue(dialog, kTarget, QVT_TEXT, name.c_str());
}

void ShowProtocol(HWND dialog)
{
    std::string target = ItemText(dialog, kTarget);
    if (target.empty()) {
        Ask(dialog, MB_OK | MB_ICONWARNING, kCaption, "Achtung, kein Zielmandant angegeben !");
        return;
    }
    // The protocol is looked for beside the target under the same base name: "data/global.qvx"
    // leads to "data/global.cop".
    TextViewFile(dialog, fs::path(target).replace_extension(".cop").c_str(), "Konvertierungsprotokoll", 2);
}

// Returns the indexes 0 to 3 of the ticked tables, empty when the dialog cannot be opened or is
// left without OK. present must hold at least four flags, since the handler reads that many
// unchecked.
std::vector<int> ChooseSharedTables(HWND main, const std::vector<bool>& present)
{
    struct Choice {
        std::vector<bool> present;
        std::vector<int> chosen;
    } choice{present, {}};
    HWND d = DlgOpen(main, Instance(), "SHAREDTABLES", reinterpret_cast<LPARAM>(&choice));
    if (!d)
        return {};
    // One handler serves both events: at the start it enables the boxes of the tables that are
    // present, at OK it collects the ticked ones. It works on choice through a pointer, which
    // holds because DlgDo ends before this function returns.
    DlgOnEvent(d, 0, DLGEVENT_INIT | DLGEVENT_OK, [](int event, tagDLGEVENTPARAMS* p, LPARAM user) {
        auto* c = reinterpret_cast<Choice*>(user);
        for (int i = 0; i < 4; ++i) {
            auto item = static_cast<WORD>(1011 + i);
            if (event == DLGEVENT_INIT)
                DlgItemEnable(p->hDlg, item, c->present[static_cast<std::size_t>(i)]);
            else if (Checked(p->hDlg, item))
                c->chosen.push_back(i);
        }
        return 0;
    });
    if (DlgDo(d) != 1)
        choice.chosen.clear();
    DlgClose(d);
    return choice.chosen;
}

// The checks and questions before a run, then the run; the dialog stays open.
void StartRun(HWND dialog, State& s)
{
    bool shared = Checked(dialog, kShared);
    std::string entry = ItemText(dialog, kSource);
    std::string source = SourceOf(entry);
    std::string target = ItemText(dialog, kTarget);
    // The source is tested again at this moment, because the text or the folder may have changed
    // since CheckSource enabled the button.
    if (!SourceValid(entry, shared)) {
        Ask(dialog, MB_OK | MB_ICONWARNING, kCaption, "Bitte geben Sie ein gültiges Ausgangsverzeichnis an!");
        return;
    }
    if (target.empty()) {
        Ask(dialog, MB_OK | MB_ICONWARNING, kCaption, "Bitte geben Sie ein Zielverzeichnis an!");
        return;
    }
    std::error_code ec;
    // Shared data goes into an existing global database, so the file must be there and bear that
    // name in any letter case. A company run writes to a file of its own, and an existing one is
    // replaced after the question.
    if (shared) {
        std::string name = fs::path(target).filename().string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name != "global.qvx") {
            Ask(dialog, MB_OK | MB_ICONWARNING, kCaption, "Die Zieldatei (\"Global.qvx\") wurde nicht korrekt angegeben !");
            return;
        }
        if (!fs::exists(target, ec)) {
            Ask(dialog, MB_OK | MB_ICONWARNING, kCaption,
                "Die Zieldatei \"Global.qvx\" existiert nicht !\nBitte geben Sie einen anderen Dateinamen an!");
            return;
        }
    } else {
        target = fs::path(target).replace_extension(".ktr").string();
        // Written back so that ShowProtocol later derives the .cop name from the same path the run
        // used.
        DlgSetItemValue(dialog, kTarget, QVT_TEXT, target.c_str());
        if (fs::exists(target, ec)) {
            if (Ask(dialog, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, kCaption,
                    "Die Zieldatei existiert bereits !\nWollen Sie die vorhandenen Daten\nmit den konvertierten Daten "
                    "ersetzen ?")
                != IDYES)
                return;
            fs::remove(target, ec);
        }
    }
    DialogView view(dialog);
    RunOptions options;
    options.target = target;
    // The productLine test stands beside the check box because that mode offers no forms at all.
    options.convertForms = s.start.formsAvailable && !s.productLine && Checked(dialog, kForms);
    options.oldProgram = ItemText(dialog, kPrograms);
    std::string kmdp;
    if (RegistryGetString(s.main, kKey, "KMDP", kmdp, 1) && !kmdp.empty())
        options.formTemplate = kmdp + "/formular.frt";
    // Both copy functions change source to the folder of the copy, so this must come before
    // options.source is filled; the run then reads the copy and not the folder the user chose.
    bool copied = shared ? SharedDataCopy(s.main, view, source, options.oldProgram)
                         : CompanyCopy(s.main, view, source);
    if (!copied)
        return;
    options.source = source;
    // Empty for shared data, which has no company file.
    s.host->company_file = shared ? std::string() : target;
    if (shared) {
        // The global database of the target's folder.
        dbExit(s.main);
        // Changed while the database layer is shut down, so that the following dbInit works with
        // the new folder: "/prog/data/global.qvx" gives "/prog/data".
        s.host->data_folder = fs::path(target).parent_path().string();
        dbInit(s.main, 5, 0, 40);
        // The run calls back with the tables it found and gets the chosen indexes. Capturing s by
        // reference is sound here, as the call happens while StartRun is still active.
        SharedDataRun(s.main, view, options, [&s](const std::vector<bool>& present) {
            return ChooseSharedTables(s.main, present);
        });
    } else {
        CompanyRun(s.main, view, options);
    }
    // Set whatever the run achieved; its failures are in the protocol, whose button is enabled
    // next.
    s.done = true;
    DlgItemEnable(dialog, kProtocol, TRUE);
    for (WORD item : std::initializer_list<WORD>{kTarget, kChoose, kCopy, 1})
        DlgItemEnable(dialog, item, FALSE);
}

// Clicks handled here return 1, events left to the dialog return 0.
int OnEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* s = reinterpret_cast<State*>(user);
    HWND d = p->hDlg;
    if (event == DLGEVENT_INIT) {
        if (!s->start.formsAvailable) {
            for (WORD item : {kForms, kPrograms, kProgramsLabel})
                DlgItemShow(d, item, FALSE);
        } else {
            Check(d, kForms, true);
        }
        // Must follow the forms block above, which ticks the forms box; here the tick is taken
        // back.
        if (s->productLine) {
            for (WORD item : {kShared, kCompany, kForms, kProgramsLabel, kPrograms})
                DlgItemShow(d, item, FALSE);
            Check(d, kForms, false);
        }
        DlgItemEnable(d, kTarget, FALSE);
        DlgItemEnable(d, kChoose, FALSE);
        Check(d, kCopy, true);
        DlgItemEnable(d, kCopy, FALSE);  // the copy is never left out
        DlgItemEnable(d, 1, FALSE);
        // Has to be ticked before SourceChosen, which fills in the target of an arrow entry only
        // when the company box is on.
        Check(d, kCompany, true);
        FillLists(d, *s, false);
        SourceChosen(d, *s);
        // The dialog opens with company data chosen, and the program list belongs to shared data.
        DlgItemEnable(d, kPrograms, FALSE);
        DlgItemEnable(d, kProtocol, FALSE);
        return 0;
    }
    if (event == DLGEVENT_OK) {
        StartRun(d, *s);
        return 1;
    }
    // A source typed by hand is judged when the user leaves the box. Only the buttons follow; the
    // target's text is not replaced.
    if (event == DLGEVENT_EXIT && p->nItemID == kSource) {
        CheckSource(d, *s);
        return 0;
    }
    if (event != DLGEVENT_CLICK)
        return 0;
    switch (p->nItemID) {
    case kSource: SourceChosen(d, *s); break;
    case kShared:
    case kCompany: {
        bool shared = p->nItemID == kShared;
        FillLists(d, *s, shared);
        // The default target comes before SourceChosen, which may replace it with the one named
        // behind an arrow. In the other order that target would be lost.
        DlgSetItemValue(d, kTarget, QVT_TEXT, shared ? "data/global.qvx" : "");
        SourceChosen(d, *s);
        FormsChanged(d);
        break;
    }
    case kForms: FormsChanged(d); break;
    case kChoose: ChooseTarget(d, *s); break;
    case kProtocol: ShowProtocol(d); break;
    default: return 0;
    }
    return 1;
}

}  // namespace

bool NoFormsSwitch(const std::vector<std::string>& args)
{
    for (const auto& a : args) {
        // Eight characters are one mark and the seven of "noforms": "/NoForms" and "-NOFORMS"
        // count, "--noforms" with nine does not.
        if (a.size() != 8 || (a[0] != '/' && a[0] != '-'))
            continue;
        std::string word = a.substr(1);
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        if (word == "noforms")
            return true;
    }
    return false;
}

// The order here is the order of the entries in both lists. A third value names the target file
// below the module folder, which FindSources appends behind "->"; null leaves the target to the
// user.
const std::vector<OldProduct>& OldProducts()
{
    static const std::vector<OldProduct> products = {
        {"qvxfibu.ini", "Finanzbuchhaltung", nullptr},   {"qvxabf.ini", "Auftragsbearbeitung", nullptr},
        {"qvxlohn.ini", "Lohnbuchhaltung", nullptr},     {"qvxkasse.ini", "Kassenbuch", nullptr},
        {"qvxzahl.ini", "Zahlungsverkehr", nullptr},     {"qvxbest.ini", "Bestellwesen", nullptr},
        {"qvxchef.ini", "Chefübersicht", nullptr},       {"qvxplus.ini", "Komplettpaket", "Daten/Mandant.ktr"},
    };
    return products;
}

// Empty when the value is not stored; FindSources then returns empty lists.
std::string SettingsFolder(HWND window)
{
    std::string folder;
    RegistryGetString(window, kKey, "Einstellungsverzeichnis", folder, 1);
    return folder;
}

// Reads each product's settings file and skips products without one. The program folder and the
// data folder are judged separately, so a product can add to one list and not to the other.
SourceLists FindSources(const std::string& settingsFolder, bool sharedData)
{
    SourceLists lists;
    if (settingsFolder.empty())
        return lists;
    for (const auto& product : OldProducts()) {
        std::string ini = FindInFolder(settingsFolder, product.settingsFile);
        auto file = ini.empty() ? std::nullopt : qvx::ProfileFile::load(ini);
        if (!file)
            continue;
        std::string exec = file->get("Path", "ExecDir", "");
        // A program folder counts only if the class library is found in it, which passes over
        // entries of removed installations.
        if (!exec.empty() && !FindInFolder(exec, "qvxclass.dll").empty())
            lists.programs.push_back(exec);
        std::string base = file->get("Path", "BaseDir", "");
        if (base.empty())
            continue;
        // For shared data the base folder itself is the source, marked by stln.seq; for companies
        // it is each suitable subfolder.
        if (sharedData) {
            if (!FindInFolder(base, "stln.seq").empty())
                lists.sources.push_back(base);
            continue;
        }
        std::vector<std::string> folders;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(base, ec)) {
            std::string name = entry.path().filename().string();
            // "01" with an sfkonst.seq is offered. "Conv_01" fails the digit test, so the copies
            // made by CompanyCopy do not appear as sources.
            if (entry.is_directory(ec) && !name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))
                && !FindInFolder(entry.path().string(), "sfkonst.seq").empty())
                folders.push_back(entry.path().string() + (product.companyFile ? std::string("->") + product.companyFile : ""));
        }
        // Sorted as text within one product, so "10" comes before "2"; the products keep their own
        // order.
        std::sort(folders.begin(), folders.end());
        lists.sources.insert(lists.sources.end(), folders.begin(), folders.end());
    }
    return lists;
}

// Tests for the same marker files as FindSources, so listed and typed entries follow one rule.
bool SourceValid(const std::string& entry, bool sharedData)
{
    std::string folder = SourceOf(entry);
    return !folder.empty() && !FindInFolder(folder, sharedData ? "stln.seq" : "sfkonst.seq").empty();
}

bool RunConverterDialog(HWND mainWindow, HeadlessHost& host, const ConverterStart& start)
{
    State s;
    s.main = mainWindow;
    s.host = &host;
    s.start = start;
    SetProp(mainWindow, btrv::kPropMarker, reinterpret_cast<void*>(btrv::kMarker));
    // The data folder answer starts as a folder of the converter's own below
    // the temporary folder, where the database layer keeps its
    // global database until a shared-data run names the target's.
    std::error_code ec;
    fs::path work = (host.temp_folder.empty() ? fs::temp_directory_path(ec) : fs::path(host.temp_folder)) / "LegacyConverter";
    fs::create_directories(work, ec);
    host.data_folder = work.string();
    // Needs data_folder to be set already. If it fails, neither database layer is open and there
    // is nothing to close.
    if (!dbInit(mainWindow, 5, 0, 40)) {
        Ask(nullptr, MB_OK | MB_ICONWARNING, "Achtung", "Jet-Datenbank kann nicht gestartet werden !");
        return false;
    }
    std::string reason;
    // The engine is loaded first, and dbBtrvInit is tried only if that worked. If no reason was
    // given, the message does without its second line.
    if (!btrv::LoadEngine(mainWindow, &reason) || !dbBtrvInit(mainWindow, 0, 0)) {
        Ask(nullptr, MB_OK | MB_ICONWARNING, "Achtung",
            "Btrieve Datenbank kann nicht gestartet werden !" + (reason.empty() ? std::string() : "\n" + reason));
        dbExit(mainWindow);
        return false;
    }
    DWORD productLine = 0;
    // A missing value counts as 0, the normal mode.
    s.productLine = RegistryGetValue(mainWindow, kKey, "Fachzweig", &productLine, QVT_LONG, 1) && productLine != 0;
    HWND dialog = DlgOpen(mainWindow, Instance(), "CONVERTER", reinterpret_cast<LPARAM>(&s));
    if (dialog) {
        // -1 has all bits set, so the handler receives all kinds of event and picks out its own.
        DlgOnEvent(dialog, 0, -1, OnEvent);
        DlgDo(dialog);
        DlgClose(dialog);
    }
    dbExit(mainWindow);
    dbBtrvExit(mainWindow);
    // True says that the dialog was opened, not that a conversion took place.
    return dialog != nullptr;
}

}  // namespace legacy
