// The craft-trade DOS importer: its pages, the basics and the run.
#include "KtApi/dos/craft_import.h"

#include <cstring>
#include <functional>

#include "KtAbf/constants_transaction.h"
#include "KtApi/dos/craft_readers.h"
#include "KtApi/dos/dos_file.h"
#include "KtApi/import/import_wizard.h"
#include "KtApi/module_instance.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace ktapi::dos;
namespace k = ids::KtrWin;
namespace s = ids::KtApi;

namespace {

// Registers the craft-trade importer, which extends the plain DOS import with basics, an article
// tree and its own article reader. The wizard methods add one page to the base's and keep its two
// choices in takeTree_ and newBranch_. Import then runs basics, tree, articles and the base import
// in that order, each only if the steps before it succeeded. The basics come from one fixed block,
// which storeBasics spreads over price groups, metal prices and the constants record.
const ktapi::ImporterClass<CMVODosImport> mvoRegistration("CMVODosImport");

// The end of the last field read: the four-byte wage factor at 522.
constexpr std::size_t kBasicsLength = 526;

// A missing page or an unreadable value counts as not checked.
bool checked(HWND page, WORD item)
{
    BOOL on = FALSE;
    return page && DlgGetItemValue(page, item, QVT_BOOL, &on) && on;
}

void check(HWND page, WORD item, bool on)
{
    const BOOL value = on ? TRUE : FALSE;
    if (page) DlgSetItemValue(page, item, QVT_BOOL, &value);
}

// The fields of HWGRUND.DAT, read in order from its one block.
class Basics {
public:
    // Keeps a reference, so the bytes must outlive this object. The readers do not check their
    // offsets; the caller makes sure beforehand that the block has kBasicsLength bytes.
    explicit Basics(const std::string& bytes) : bytes_(bytes) {}
    std::string text(std::size_t at, std::size_t width) const
    {
        return DosText({reinterpret_cast<const BYTE*>(bytes_.data()) + at, width});
    }
    Currency single(std::size_t at) const { return money(DosSingle(span(at, 4))); }
    Currency real(std::size_t at) const { return money(DosDouble(span(at, 8))); }
    uint32_t day(std::size_t at) const { return DosUnsigned(span(at, 4)); }
    BYTE byte(std::size_t at) const { return static_cast<BYTE>(bytes_[at]); }

private:
    std::span<const BYTE> span(std::size_t at, std::size_t width) const
    {
        return {reinterpret_cast<const BYTE*>(bytes_.data()) + at, width};
    }
    static Currency money(double amount)
    {
        Currency c(amount);
        c.Round(2, 0);
        return c;
    }
    const std::string& bytes_;
};

// One price group (key descriptions of kind 10): the given fields set on
// the row, which is updated or made.
bool storePriceGroup(tagWUXRECORD* keys, LONG number, const std::function<void(tagWUXRECORD*)>& set)
{
    ClearRecord(keys);
    setLong(keys, k::SchlbezTyp, ktmain2::kPreisGruppen);
    setLong(keys, k::SchlbezNr, number);
    // The lookup comes before the caller's values are set, so it cannot overwrite them, and its
    // result decides between update and store.
    const bool exists = dbFind(keys, k::SchlbezTypNr) != FALSE;
    set(keys);
    return (exists ? dbUpdate(keys, k::SchlbezTypNr) : dbStore(keys, k::SchlbezTypNr)) != FALSE;
}

// Writes price groups and metal prices first and the constants last; the first failure returns
// false and leaves the rest undone. The constants record belongs to the caller.
bool storeBasics(HWND main, const Basics& b, tagWUXRECORD* constants)
{
    qvx::RecordPtr keys(dbCreateOpenRecord(main, nullptr, "*sSchlbez", ktutils::kOpenReadWrite));
    qvx::RecordPtr metals(dbCreateOpenRecord(main, nullptr, "sNEKurs", ktutils::kOpenReadWrite));
    if (!keys || !metals) return false;
    for (LONG i = 0; i < 6; ++i) {
        // Six groups get the numbers 4 to 9. The block keeps names, material factors and wage
        // factors in three separate runs: for i = 2, group 6, they stand at 42, 134 and 158.
        const bool ok = storePriceGroup(keys.get(), 4 + i, [&](tagWUXRECORD* r) {
            setText(r, k::SchlbezBez, b.text(21 * i, 21));
            qvx::SetMoneyField(r, k::SchlbezMatFaktor, b.single(126 + 4 * i));
            qvx::SetMoneyField(r, k::SchlbezLohnFaktor, b.single(150 + 4 * i));
        });
        if (!ok) return false;
    }
    static constexpr WORD groups[] = {k::FKAbfPreisGrp1, k::FKAbfPreisGrp2, k::FKAbfPreisGrp3};
    // Groups 1 to 3 have only a name in the block, which goes both into the key descriptions and
    // into the constants.
    for (LONG i = 0; i < 3; ++i) {
        const std::string name = b.text(174 + 21 * i, 21);
        if (!storePriceGroup(keys.get(), 1 + i, [&](tagWUXRECORD* r) { setText(r, k::SchlbezBez, name); }))
            return false;
        setText(constants, groups[i], name);
    }
    static constexpr WORD metalNames[] = {k::FKAbfNEMaterial1, k::FKAbfNEMaterial2, k::FKAbfNEMaterial3,
                                          k::FKAbfNEMaterial4};
    static constexpr WORD quotes[] = {k::NEKurs1, k::NEKurs2, k::NEKurs3, k::NEKurs4};
    ClearRecord(metals.get());
    for (int i = 0; i < 4; ++i) {
        // The metal names go into the constants whether or not there is a date; the prices wait in
        // their own record until the day below proves usable.
        setText(constants, metalNames[i], b.text(237 + 11 * i, 11));
        qvx::SetMoneyField(metals.get(), quotes[i], b.real(281 + 8 * i));
    }
    // The metal prices only with the day they were quoted on.
    const uint32_t day = b.day(313);
    tagKDATE date{};
    // Zero and all bits set both count as no date. The prices are then left out without failing
    // the basics.
    if (day != 0 && day != 0xFFFFFFFFu && JulianToDate(&date, day)) {
        SetFieldValue(metals.get(), k::NEKursDatum, &date);
        const bool exists = dbKeyFind(metals.get(), k::NEKursDatum) != FALSE;
        if (!(exists ? dbUpdate(metals.get(), k::NEKursDatum) : dbStore(metals.get(), k::NEKursDatum))) return false;
    }
    // The price units of the constants: 1, 10, 100, 1000.
    LONG unit = 1;
    for (int i = 0; i < 4; ++i, unit *= 10) SetVectorFieldValue(constants, k::FKAbfPreisEinheit, i, &unit);
    qvx::SetMoneyField(constants, k::FKAbfRundenBis1, b.real(454));
    qvx::SetMoneyField(constants, k::FKAbfRundenBis2, b.real(462));
    static constexpr WORD roundings[] = {k::FKAbfRundung1, k::FKAbfRundung2, k::FKAbfRundung3};
    // The file holds one code byte per rounding, which RoundingStep turns into an amount.
    for (int i = 0; i < 3; ++i) qvx::SetMoneyField(constants, roundings[i], RoundingStep(b.byte(470 + i)));
    static constexpr WORD times[] = {k::FKAbfZeitGrp1, k::FKAbfZeitGrp2, k::FKAbfZeitGrp3};
    for (int i = 0; i < 3; ++i) setText(constants, times[i], b.text(480 + 14 * i, 14));
    qvx::SetMoneyField(constants, k::FKAbfLohnErlFaktor, b.single(522));
    return dbUpdate(constants, k::FKAbfKey) != FALSE;
}

}  // namespace

namespace ktapi::dos {

// The table is in hundredths, and a code outside 0 to 5 gives 100.00. The second constructor
// argument counts ten-thousandths, hence the factor 100: code 3 is 50 hundredths, passed as 0 and
// 5000, which is 0.50.
Currency RoundingStep(int code)
{
    static constexpr int hundredths[] = {1, 5, 10, 50, 100, 1000};
    const int h = code >= 0 && code < 6 ? hundredths[code] : 10000;
    return Currency(h / 100, (h % 100) * 100);
}

}  // namespace ktapi::dos

std::string CMVODosImport::GetName() { return ktapi::Text(s::sMvoName); }

UINT CMVODosImport::GetDescriptionId() { return s::sMvoBeschreibung; }

BOOL CMVODosImport::GetDefaults(tagIMPORTOPTIONS* o)
{
    if (!CKTRDosImport::GetDefaults(o)) return FALSE;
    // Set after the base's defaults, so the basics are imported unless the user turns them off.
    o->ImpGrundlagen = 1;
    return TRUE;
}

bool CMVODosImport::AddPages(CImportWizard* wizard, int first)
{
    if (!CKTRDosImport::AddPages(wizard, first)) return false;
    // The index assumes that the base adds exactly one page, at first. If that changes,
    // IsPageActive and IsPageComplete would answer for the wrong page.
    treePageIndex_ = first + 1;
    treePage_ = wizard->AddPage(ktapi::Instance(), "ImportWizMVODOS01");
    return treePage_ != nullptr;
}

void CMVODosImport::SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options)
{
    CKTRDosImport::SetOptions(wizard, options);
    // Taking the tree is preselected, and the new-branch box is enabled to match.
    check(treePage_, kTakeTree, true);
    if (treePage_) DlgItemEnable(treePage_, kNewBranch, TRUE);
}

bool CMVODosImport::IsPageActive(int page, const tagIMPORTOPTIONS* options)
{
    // The tree page is shown only when articles are to be imported.
    if (page == treePageIndex_) return options && options->ImpArtikel;
    return CKTRDosImport::IsPageActive(page, options);
}

bool CMVODosImport::OnPageEvent(int event, tagDLGEVENTPARAMS* p)
{
    // Reacts only to a click on the tree box of this page. The result is false in either case.
    if (!p || event != DLGEVENT_CLICK || p->nItemID != kTakeTree || p->hDlg != treePage_) return false;
    takeTree_ = checked(treePage_, kTakeTree);
    // A new branch only goes with the tree.
    DlgItemEnable(treePage_, kNewBranch, takeTree_ ? TRUE : FALSE);
    if (!takeTree_) check(treePage_, kNewBranch, false);
    return false;
}

bool CMVODosImport::IsPageComplete(int page)
{
    if (page != treePageIndex_) return CKTRDosImport::IsPageComplete(page);
    // Reads both boxes again when the page is left, so the choices are right even without a click.
    // The page never holds the wizard back.
    takeTree_ = checked(treePage_, kTakeTree);
    newBranch_ = takeTree_ && checked(treePage_, kNewBranch);
    return true;
}

// The basics are optional: without a readable HWGRUND.DAT this succeeds and does nothing. A block
// that is too short or a failed store shows a message and returns false, which stops the whole
// import.
bool CMVODosImport::ImportGrundlagen(const tagIMPORTOPTIONS& options)
{
    const auto content = qvx::ReadWholeFile(ResolveDosPath(DosCompanyFolder(options), "HWGRUND.DAT"));
    if (!content) return true;
    bool ok = false;
    if (content->size() >= kBasicsLength) {
        const Basics basics(*content);
        ok = ktabf::InConstantsTransaction(main_, [&](tagWUXRECORD* constants) {
                 return storeBasics(main_, basics, constants) ? ktabf::MarkResult::Done : ktabf::MarkResult::Failed;
             }) == ktabf::MarkResult::Done;
    }
    if (ok) {
        // The constants this program holds are read again.
        tagWUXRECORD* held = nullptr;
        // The record is fetched only for the refresh, so its lock is given back at once. A failed
        // fetch does not undo the success.
        if (KtGetFKAbf(main_, &held, TRUE)) KtUnlockFKAbf(main_);
        return true;
    }
    DLLMsgBox(ktapi::Instance(), MB_ICONINFORMATION | MB_DEFBUTTON2, main_, s::sMvoGrundlagenFehler);
    return false;
}

bool CMVODosImport::Import(tagIMPORTOPTIONS* options)
{
    if (!options) return false;
    // Keeps a copy of the options in the importer before any step runs.
    options_ = *options;
    bool ok = !options->ImpGrundlagen || ImportGrundlagen(*options);
    // -1 stands for no imported tree. The tree must come before the articles because their reader
    // is given its branch.
    LONG branch = -1;
    if (ok && takeTree_) {
        CDosArtikelbaum tree;
        ok = tree.ImportTree(main_, *options, newBranch_);
        branch = tree.Branch();
    }
    if (ok && options->ImpArtikel) {
        CDosHwArtikel articles(branch);
        ok = articles.Run(main_, options);
    }
    // The base import runs last, and not at all after a failed step.
    return ok && RunImport(options, false);
}
