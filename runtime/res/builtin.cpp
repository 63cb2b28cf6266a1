// Registers the compilers of this folder's formats. CompileResources calls
// it, so the registrations do not depend on static initialisation.
#include <mutex>

#include "res/appdef.h"
#include "res/bitmap.h"
#include "res/dictionary.h"
#include "res/browse.h"
#include "res/dialog.h"
#include "res/menu.h"
#include "res/rcdata.h"
#include "res/restypes.h"
#include "res/stringtable.h"
#include "res/toolbar.h"

namespace qvx {

// May be called any number of times, also from several threads: the first call registers, and a
// call that comes meanwhile waits until it is done.
void RegisterBuiltinResourceCompilers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A multi compiler gets the whole source set and gives its resources their types and ids
        // itself, as CompileCommandMaps does.
        RegisterMultiResourceCompiler("strings", &CompileStringTables);
        RegisterMultiResourceCompiler("commands", &CompileCommandMaps);
        // A compiler registered this way gets one block and returns just the bytes, so the
        // resource type is given here.
        RegisterResourceCompiler("menu", kResMenu, &CompileMenu);
        RegisterResourceCompiler("accelerators", kResAccelerator, &CompileAccelerators);
        RegisterResourceCompiler("tasktree", kResTaskTree, &CompileTaskTree);
        RegisterResourceCompiler("browse", kResBrowse, &CompileBrowseDef);
        RegisterResourceCompiler("layout", kResDialogLayout, &CompileDialogLayout);
        RegisterResourceCompiler("dialog", kResDialog, &CompileDialogTemplate);
        RegisterResourceCompiler("toolbar", kResToolbar, &CompileToolbar);
        RegisterResourceCompiler("rcdata", kResRcData, &CompileRcData);
        RegisterResourceCompiler("bitmap", kResBitmap, &CompileBitmap);
        RegisterMultiResourceCompiler("dictionary", &dict::CompileDictionaries);
        RegisterMultiResourceCompiler("tablelist", &dict::CompileTableLists);
    });
}

}  // namespace qvx
