/*
 * Holds the designer document's open and save cycle, the queries on its three bands, and helpers
 * for element records, texts and messages. Opening a form empties the bands and then records
 * library, form name and fonts; a band answers the block queries only while its valid flag is set.
 * Saving walks the bands that hold a block and writes each back to the library it came from. The
 * host is optional, so each call to it is preceded by a null check.
 */
#include "FormDesigner/doc/form_doc.h"

#include <cstdarg>
#include <cstring>

#include "ids/FormDesigner.h"
#include "utils/codepage.h"
#include "utils/msgbox_caption.h"
#include "win/module.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;

namespace {

// The zero-terminated name of a field record (48 bytes at 60), as UTF-8.
std::string fieldName(const FormElement& e)
{
    const char* p = reinterpret_cast<const char*>(e.record.data() + forms::open::FieldName);
    // The limit of 48 covers a name that fills the whole field without a closing zero.
    return cp1252ToUtf8(std::string_view(p, strnlen(p, 48)));
}

}  // namespace

HINSTANCE DesignerInstance() { return ModuleRegister("FormDesigner"); }

std::string DesignerString(unsigned id)
{
    const std::string* s = ModuleFindString(DesignerInstance(), id);
    return s ? *s : std::string();
}

std::string FormElement::extraBytes() const
{
    if (record.size() <= forms::kOpenRecordSize) return {};
    return std::string(record.begin() + forms::kOpenRecordSize, record.end());
}

void FormElement::setExtraBytes(std::string_view bytes)
{
    // Cutting to the fixed part drops the old extra bytes before the new ones are appended. The
    // bytes passed in must not point into this same record, as it is changed while they are read.
    record.resize(forms::kOpenRecordSize);
    record.insert(record.end(), bytes.begin(), bytes.end());
    set(forms::open::RecordSize, static_cast<std::uint32_t>(record.size()));
    set(forms::open::ExtraLength, static_cast<std::uint32_t>(bytes.size()));
}

std::string Description(const FormElement& e)
{
    switch (e.kind()) {
    case forms::kText: {
        std::string text = e.extraBytes();
        // The stored text may carry a closing zero, so it is cut at the first one before the
        // conversion.
        text.resize(strnlen(text.c_str(), text.size()));
        return DesignerString(ids::sText) + cp1252ToUtf8(text);
    }
    case forms::kDataField:
    case forms::kSystemField: return DesignerString(ids::sFeld) + fieldName(e);
    case forms::kLine: return DesignerString(ids::sLinie);
    case forms::kFrame: return DesignerString(ids::sRechteck);
    case forms::kPicture: return DesignerString(ids::sBild);
    case forms::kOleObject: return DesignerString(ids::sObjekt);
    default: return {};
    }
}

int DesignerMessage(HWND owner, unsigned captionId, unsigned style, unsigned textId, ...)
{
    std::string format = DesignerString(textId);
    va_list args;
    va_start(args, textId);
    std::vector<MsgPiece> pieces = formatPieces(format.c_str(), args);
    va_end(args);
    return showMessage(DesignerString(captionId), style, owner, pieces);
}

FormDoc::FormDoc(DocumentSettings settings, DocumentHost* host) : settings_(std::move(settings)), host_(host) {}

FormDoc::~FormDoc() { runtime_.Unbind(); }

// Clears what identifies each band's block but leaves its elements and undo steps; OnOpenDocument
// empties those itself.
void FormDoc::resetBands()
{
    for (Band& b : bands_) {
        b.variant.clear();
        b.valid = false;
        b.header = {};
    }
}

bool FormDoc::OnNewDocument()
{
    libraryPath_.clear();
    formName_.clear();
    resetBands();
    if (host_) host_->restoreBarState();
    return true;
}

bool FormDoc::OnOpenDocument(const std::string& path, const FormChooser& choose)
{
    std::string form;
    if (!settings_.registryMode) {
        // Global mode offers the forms of the global library, yet the path given here still
        // becomes the document's library below.
        const std::string& offered = settings_.globalMode ? settings_.globalLibraryPath : path;
        if (!choose || !choose(offered, form)) return false;
    } else {
        form = settings_.registryForm;
    }
    if (host_) host_->restoreBarState();
    // Up to this point no document state has changed, so a cancelled or empty choice keeps the
    // open form.
    if (form.empty()) return false;

    for (Band& b : bands_) {
        b.content.DeleteAllElements();
        b.content.ClearUndo();
        b.content.objects.clear();
    }
    // This clears path and form name, so both have to be assigned after it.
    OnNewDocument();
    libraryPath_ = path;
    formName_ = form;
    modified_ = false;
    // The fonts are looked up by form name, so formName_ must already be the new one.
    LoadStandardFonts(standardFonts, settings_.formSettingsKey, formName_);
    if (host_) host_->formChosen();
    return true;
}

bool FormDoc::OnSaveDocument() { return SaveIfModified(false) != IDCANCEL; }

// When asking, an unmodified document gives IDNO without a message, Cancel keeps the modified
// flag, and No clears it without writing. When not asking, or with the host's saveAlways, a
// modified document gives IDYES and is saved at once.
int FormDoc::SaveIfModified(bool ask)
{
    int answer;
    if (ask && !(host_ && host_->saveAlways())) {
        if (!modified_) return IDNO;
        answer = DesignerMessage(host_ ? host_->messageOwner() : nullptr, ids::sWarnung,
                                 MB_YESNOCANCEL | MB_ICONQUESTION, ids::sFormularGeaendert, formName_.c_str());
        // The flag is cleared before the blocks are written, so that a block that fails below can
        // set it again.
        if (answer != IDCANCEL) modified_ = false;
    } else {
        answer = modified_ ? IDYES : IDNO;
        modified_ = false;
    }
    if (answer == IDYES) {
        for (int kind = kHead; kind <= kFoot; ++kind) {
            if (!GetBlockHeader(kind)) continue;
            // A block that could not be written keeps the document modified,
            // so its changes are offered for saving again.
            if (!SaveBlock(kind, GetBlockVariant(kind), GetBlockLibrary(kind))) modified_ = true;
        }
    }
    return answer;
}

const forms::BlockHeader* FormDoc::GetBlockHeader(int kind) const
{
    // A kind outside 1 to 3 is answered from the head band, because index falls back to slot 0.
    const Band& b = bands_[index(kind)];
    return b.valid ? &b.header : nullptr;
}

std::string FormDoc::GetBlockVariant(int kind) const
{
    const Band& b = bands_[index(kind)];
    return b.valid ? b.variant : std::string();
}

std::string FormDoc::GetBlockLibrary(int kind) const
{
    const Band& b = bands_[index(kind)];
    // The path is worked out from the current settings at each call; the band remembers only
    // whether its block came from the global library.
    return b.valid ? pathFor(b.fromGlobal) : std::string();
}

void FormDoc::protocol(unsigned stringId, const std::string& library, const std::string& variant,
                       const std::string& block)
{
    // The protocol line is the string's text followed by library, variant and block, joined with
    // backslashes.
    if (host_ && host_->protocolOn())
        host_->writeProtocol(DesignerString(stringId) + library + "\\" + variant + "\\" + block);
}

void FormDoc::reportUnopenable(const std::string& path)
{
    DesignerMessage(host_ ? host_->messageOwner() : nullptr, ids::sFehler, MB_OK | MB_ICONERROR,
                    ids::sDateiNichtGeoeffnet, path.c_str());
}

}  // namespace qvx::designer
