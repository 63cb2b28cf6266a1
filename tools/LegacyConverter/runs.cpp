// The company run and the shared-data run.
#include "runs.h"

#include <algorithm>
#include <filesystem>

#include "db/db.h"
#include "files.h"
#include "old_forms.h"
#include "utils/msgbox.h"
#include "win/module.h"

namespace legacy {
namespace {


// Appends a slash where the last character is something else: "ALT/01" becomes "ALT/01/", while
// "Conv_01/" stays as it is. The test for an empty string has to come first, since back() on an
// empty string is undefined.
std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// The definitions of the data dictionary are those of the suite's
// application definition and libraries, linked into the program.
bool DefinitionsPresent(HWND window)
{
    if (ModuleFind("KtrWin"))
        return true;
    qvx::showMessageCaptioned(MB_OK | MB_ICONERROR, window, kCaption, "Library AlWuxDll.Dll nicht gefunden");
    return false;
}

// Derives the form library from the target and hands it to ConvertForms. For a company
// "Ziel/M1.ktr" gives "Ziel/M1.frm"; for the shared data "data/global.qvx" gives
// "data/formular.frm", because there only the folder of the target counts.
void FormStep(RunContext& run, const RunOptions& options, bool sharedData)
{
    if (!options.convertForms)
        return;
    namespace fs = std::filesystem;
    FormStepOptions forms;
    forms.sourceFolder = run.source;
    if (sharedData) {
        forms.library = (fs::path(options.target).parent_path() / "formular.frm").string();
        forms.variant = "Konvertiertes Formular";
        forms.global = true;
    } else {
        forms.library = fs::path(options.target).replace_extension(".frm").string();
        forms.variant = "Default";
        forms.global = false;
    }
    // Without a given template, "formular.frt" is looked for in the folder of the library, so this
    // must follow the choice of the library.
    forms.formTemplate = options.formTemplate.empty()
                             ? (fs::path(forms.library).parent_path() / "formular.frt").string()
                             : options.formTemplate;
    ConvertForms(run, forms);
}

// Has to come after FormStep, which still writes its results to the protocol closed here.
void Finish(RunContext& run)
{
    run.view.Status("Konvertierung beendet");
    run.protocol.Close();
}

}  // namespace

// Returns false only for the three obstacles before the first conversion: no definitions, no
// protocol, no company file. True means that the steps were gone through; a table that could not
// be taken over shows in the protocol and not in the result.
bool CompanyRun(HWND window, RunView& view, const RunOptions& options)
{
    if (!DefinitionsPresent(window))
        return false;
    Protocol protocol;
    // Opened before the company file, so that a declined overwriting of the protocol leaves no new
    // company file behind.
    if (!protocol.Open(window, options.target))
        return false;
    std::error_code ec;
    // With the error_code a failed look-up gives false instead of throwing, and the target is then
    // created.
    bool exists = std::filesystem::exists(options.target, ec);
    if (!(exists ? dbOpenMandant(window, options.target.c_str()) : dbCreateMandant(window, options.target.c_str()))) {
        qvx::showMessageCaptioned(MB_OK | MB_ICONERROR, window, kCaption,
                                  "Mandant " + options.target + " kann nicht geöffnet werden !");
        return false;
    }
    RunContext run{window, protocol, view, WithSlash(options.source)};
    protocol.Header(false, options.source, options.target);
    // The company constants decide about all other input: without them neither settings files nor
    // data files are converted, but the steps further down still run.
    if (FindInFolder(run.source, "sFKonst.seq").empty()) {
        protocol.Write("Achtung: Firmenkonstanten nicht gefunden !\n");
        protocol.Write("\tMandant nicht vollständig !\n\n");
    } else {
        ConvertSeqFile(run, "sFKonst.seq", "*SFKONST");
        if (!FindInFolder(run.source, "sFibuK.seq").empty())
            ConvertSeqFile(run, "sFibuK.seq", "$SFIBUK");
        if (!FindInFolder(run.source, "sAbfKons.seq").empty())
            ConvertSeqFile(run, "sAbfKons.seq", "*SABFKONS");
        for (const auto& name : FilesMatching(run.source, "*.dat"))
            ConvertTable(run, name, false);
    }
    CopyChartOfAccounts(run);
    CopyBankConnections(run);
    // Needs the converted settings and text modules: a module name in the order settings is what
    // leads to the text.
    InsertAdvertisingTexts(run);
    SetCollectionFlags(run);
    protocol.EndOfData();
    dbOpenMandant(window, nullptr);
    FormStep(run, options, false);
    Finish(run);
    return true;
}

// Unlike the company run this one opens no target itself. If nothing is chosen, or `chooseTables`
// is empty, no table is converted, but the protocol and the form step still take place.
bool SharedDataRun(HWND window, RunView& view, const RunOptions& options, const TableChoice& chooseTables)
{
    if (!DefinitionsPresent(window))
        return false;
    Protocol protocol;
    if (!protocol.Open(window, options.target))
        return false;
    RunContext run{window, protocol, view, WithSlash(options.source)};
    protocol.Header(true, options.source, options.target);
    // The positions are the table numbers that `chooseTables` receives and returns, so a change of
    // order must be made there too.
    static const char* const kTables[4] = {"sPlz.dat", "sBank.dat", "sLand.dat", "sAnrede.dat"};
    std::vector<bool> present;
    for (const char* table : kTables)
        present.push_back(!FindInFolder(run.source, table).empty());
    std::vector<int> chosen = chooseTables ? chooseTables(present) : std::vector<int>{};
    // A table must be both present and chosen. With sBank.dat absent and {1, 2} chosen, only
    // sLand.dat is converted. ConvertTable gets the file name from the path that was found.
    for (int i = 0; i < 4; ++i)
        if (present[i] && std::find(chosen.begin(), chosen.end(), i) != chosen.end())
            ConvertTable(run, std::filesystem::path(FindInFolder(run.source, kTables[i])).filename().string(), true);
    protocol.EndOfData();
    FormStep(run, options, true);
    Finish(run);
    return true;
}

}  // namespace legacy
