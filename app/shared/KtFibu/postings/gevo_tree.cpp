// The tree of business transactions: its list with the top node
// "Geschäftsvorfälle", the level editor of a node's children, and the
// deletion of a node, whose business transactions move to the top node.
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/gevo.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/search_codes.h"
#include "KtMain1/search_trees.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

constexpr DWORD kTreeEditFlags = 0x24000 | BRF_EDIT | BRF_DELETE | BRF_CHOOSE;
constexpr DWORD kTreeViewFlags = 0x24000 | BRF_CHOOSE;

const ktmain1::SearchTree kGevoTree{"$GEVOBaum", f::GEVOBaumCode,    f::GEVOBaumName, "BrGevoBaum",
                                    "$sBuchArt", f::BuchArtBaumCode, {0, 0, 0, 0, 0}, &Instance};

struct TreeRun {
    HWND mainWindow;
    qvx::RecordPtr types;  // open while a deletion runs
    bool asked = false;    // the move to the top node was confirmed
};

tagTREEVAL codeOf(const tagWUXRECORD* record)
{
    tagTREEVAL code{};
    if (record) GetFieldValue(record, f::GEVOBaumCode, &code);
    return code;
}

}  // namespace

bool EnsureGevoTopNode(HWND mainWindow)
{
    qvx::RecordPtr node(dbCreateOpenRecord(mainWindow, Instance(), "$GEVOBaum", ktutils::kOpenReadWrite));
    if (!node) return false;
    const tagTREEVAL top{};
    SetFieldValue(node.get(), f::GEVOBaumCode, &top);
    if (dbFind(node.get(), f::GEVOBaumCode)) return true;
    ClearRecord(node.get());
    SetFieldValue(node.get(), f::GEVOBaumCode, &top);
    SetFieldValue(node.get(), f::GEVOBaumName, Text(f::sGevoWurzel).c_str());
    return dbStore(node.get(), f::GEVOBaumCode) != 0;
}

namespace {

// The top node never goes; the business transactions of another move to
// the top node after one question per deletion.
int nodeDeleted(TreeRun& run, const tagWUXRECORD* node)
{
    const tagTREEVAL code = codeOf(node);
    if (ktmain1::IsRootCode(code) || !run.types) return 0;
    if (!ktmain1::HasRowsUnder(run.types.get(), f::BuchArtBaumCode, code)) return 1;
    if (!run.asked) {
        if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, run.mainWindow, f::sGevoAstVerschieben) == IDCANCEL) return 0;
        run.asked = true;
    }
    return ktmain1::MoveRowsToRoot(run.types.get(), f::BuchArtBaumCode, code) ? 1 : 0;
}

int treeEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    TreeRun& run = *reinterpret_cast<TreeRun*>(user);
    switch (event) {
    case BREVENT_PRINT: return 1;
    case BREVENT_COMMAND: {
        if (p->nID != BRCMD_EDIT) return 0;
        // Nodes down to the eighth level get children.
        const tagTREEVAL node = codeOf(BrowserGetRecord(p->hBrowser));
        if (ktmain1::ChildLevel(node) >= 1 && ktmain1::EditTreeLevel(run.mainWindow, kGevoTree, node))
            BrowserTreeRefresh(p->hBrowser, &node);
        return 1;
    }
    case BREVENT_TREEDELETE: return nodeDeleted(run, p->pRecord);
    case BREVENT_DELETEBEGIN:
        if (ktmain1::IsRootCode(codeOf(p->pRecord))) return 0;
        run.asked = false;
        run.types.reset(dbCreateOpenRecord(run.mainWindow, Instance(), "$sBuchArt", ktutils::kOpenReadWrite));
        if (!run.types) return 0;
        MouseWait();
        return 1;
    case BREVENT_DELETEEND:
        MouseNormal();
        run.types.reset();
        return 1;
    default: return 0;
    }
}

}  // namespace

}  // namespace ktfibu

using namespace ktfibu;

LONG BrowseGevoBaum(HWND mainWindow, tagWUXRECORD* treeRecord, const tagTREEVAL* start)
{
    if (!EnsureGevoTopNode(mainWindow)) return 0;
    const DWORD flags = ktmain1::MayEditMasterData(mainWindow) ? kTreeEditFlags : kTreeViewFlags;
    TreeRun run{mainWindow, nullptr};
    HBROWSER list = BrowserOpen(mainWindow, Instance(), "BrGevoBaum", treeRecord, flags,
                                reinterpret_cast<LPARAM>(&run));
    if (!list) return 0;
    BrowserOnEvent(list, treeEvent);
    char startText[64] = "";
    if (start) treevaltoa(start, startText);
    const int result = BrowserDo(list, f::GEVOBaumCode, startText);
    BrowserClose(list);
    return result;
}
