// The importer base: default behaviour of every virtual operation, the
// registry of importer classes and the handles of a run's protocol file and
// progress window.
#include "KtApi/import/importer.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "KtApi/module_instance.h"
#include "ids/KtApi.h"
#include "utils/files.h"

namespace ktapi {
namespace {

std::map<std::string, ImporterFactory>& factories()
{
    // A function-local static is built on first use, so ImporterClass objects at namespace scope
    // in other files can register during static initialisation, whatever order those files are
    // initialised in.
    static std::map<std::string, ImporterFactory> map;
    return map;
}

// The objects a run's options name: handle -> object. Handles are never
// reused, so a stale handle in a saved record names nothing.
struct RunTable {
    std::mutex mutex;
    DWORD next = 0;
    std::map<DWORD, void*> objects;

    // Hands out the next number: the first object gets 1, the second 2. A null object gets 0, the
    // value that names nothing, and uses up no number.
    DWORD add(void* object)
    {
        if (!object) return 0;
        std::lock_guard lock(mutex);
        // Past 0xFFFFFFFF the counter wraps to 0; the second increment steps over it to 1, because
        // 0 must keep meaning "no object".
        if (++next == 0) ++next;
        objects[next] = object;
        return next;
    }
    void remove(DWORD handle)
    {
        std::lock_guard lock(mutex);
        objects.erase(handle);
    }
    // The lock covers the lookup, not the use of the result. The table does not own the object, so
    // the caller relies on the run keeping it alive.
    void* find(DWORD handle)
    {
        std::lock_guard lock(mutex);
        auto it = objects.find(handle);
        return it == objects.end() ? nullptr : it->second;
    }
};

// Protocols and progress windows have separate tables because the stored pointers are untyped. The
// same number can stand in both, so a handle must be looked up in the table it came from.
RunTable& protocols()
{
    static RunTable table;
    return table;
}

RunTable& progressWindows()
{
    static RunTable table;
    return table;
}

}  // namespace

void RegisterImporter(const char* className, ImporterFactory factory)
{
    if (className && factory) factories()[className] = factory;
}

ScopedImporterClass::ScopedImporterClass(const char* className, ImporterFactory factory) : name_(className)
{
    // The old factory is saved before the name is changed; previous_ stays null when the name was
    // free, which tells the destructor to erase it. Nested objects for one name must end in
    // reverse order, or an older factory comes back too early.
    auto it = factories().find(name_);
    if (it != factories().end()) previous_ = it->second;
    // Without a factory the name stands for no class meanwhile.
    if (factory) RegisterImporter(className, factory);
    else factories().erase(name_);
}

ScopedImporterClass::~ScopedImporterClass()
{
    if (previous_) factories()[name_] = previous_;
    else factories().erase(name_);
}

bool ImporterRegistered(const std::string& className) { return factories().count(className) != 0; }

std::unique_ptr<CDatenImport> CreateImporter(const std::string& className)
{
    auto it = factories().find(className);
    if (it == factories().end()) return nullptr;
    std::unique_ptr<CDatenImport> importer = it->second();
    // The constructor does not know the registered name, so it is set here; an importer made in
    // another way keeps the default "CDatenImport".
    if (importer) importer->className_ = className;
    return importer;
}

CImportProtokoll* ImportProtocolOf(const tagIMPORTOPTIONS& options)
{
    return static_cast<CImportProtokoll*>(protocols().find(options.ImpProtokoll));
}

CProgressDlg* ImportProgressOf(const tagIMPORTOPTIONS& options)
{
    return static_cast<CProgressDlg*>(progressWindows().find(options.ImpProgress));
}

// Must exist before the options are copied for the run, since a copy carries the handles it finds.
// The members keep their own handles, so the destructor works even if the options have been
// overwritten since.
ImportRunObjects::ImportRunObjects(tagIMPORTOPTIONS& options, CImportProtokoll* protocol, CProgressDlg* progress)
    : protocol_(protocols().add(protocol)), progress_(progressWindows().add(progress))
{
    options.ImpProtokoll = protocol_;
    options.ImpProgress = progress_;
}

ImportRunObjects::~ImportRunObjects()
{
    protocols().remove(protocol_);
    progressWindows().remove(progress_);
}

}  // namespace ktapi

// ------------------------------------------------------------ importer

BOOL CDatenImport::Init(HWND main)
{
    main_ = main;
    return TRUE;
}

bool CDatenImport::IsAvailable() { return true; }

std::string CDatenImport::GetName() { return "Import-Template"; }

UINT CDatenImport::GetDescriptionId() { return 0; }

UINT CDatenImport::GetFilterId() { return 0; }

BOOL CDatenImport::FillSelection(HWND, const char*) { return TRUE; }

bool CDatenImport::SelectFile(char* fileName)
{
    namespace s = ids::KtApi;
    if (!fileName) return false;
    // The importer's own filter, then "all files".
    std::string filter;
    // The two filters are simply joined, so the importer's own string must end with "|"; otherwise
    // its last pattern would run into the "all files" description.
    if (const UINT own = GetFilterId()) filter = ktapi::Text(own);
    filter += ktapi::Text(s::sAlleDateien);
    return DlgOpenFile(main_, ktapi::Text(s::sImportPfadWaehlen).c_str(), filter.c_str(), fileName, 260, 0) != 0;
}

BOOL CDatenImport::GetDefaults(tagIMPORTOPTIONS* capabilities)
{
    if (capabilities) *capabilities = tagIMPORTOPTIONS{};
    return TRUE;
}

int CDatenImport::GetPageCount() { return 0; }

bool CDatenImport::AddPages(CImportWizard*, int) { return false; }

void CDatenImport::SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options)
{
    wizard_ = wizard;
    // A copy: later changes to the caller's record show here after another call. With null options
    // the earlier copy stays, while the wizard pointer is replaced in either case.
    if (options) options_ = *options;
}

bool CDatenImport::IsPageActive(int, const tagIMPORTOPTIONS*) { return true; }

bool CDatenImport::OnPageEvent(int, tagDLGEVENTPARAMS*) { return false; }

// An importer that adds pages has to override this, or the next button stays disabled on them.
bool CDatenImport::IsPageComplete(int) { return false; }

bool CDatenImport::Import(tagIMPORTOPTIONS*) { return false; }
