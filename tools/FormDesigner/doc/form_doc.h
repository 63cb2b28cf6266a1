#pragma once
// The form designer's document: which library and which form are open,
// which block of which variant each of the three bands (head, position,
// foot) shows with the block's header, the elements of each band, the
// form's global fields and those of each band kind. Loading and saving a
// block move elements between the form library and the bands; the storage
// operations change variants and blocks in the library directly.
//
// The library format is the print runtime's (forms/formlib_format.h): the
// designer reads the older streams (names without "30") where both exist
// and always writes the current ones. Every change is made on the whole
// library in memory and written in one go (forms/library_file.h), so a
// failed save leaves the library as it was.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FormDesigner/doc/form_runtime.h"
#include "FormDesigner/doc/frame_services.h"
#include "forms/formlib_format.h"
#include "forms/formlib_records.h"
#include "win/types.h"

namespace qvx::designer {

using forms::Bytes;

// Band kinds, as the block header stores them.
enum BandKind : int { kHead = 1, kPosition = 2, kFoot = 3 };
inline constexpr int kBandCount = 3;

// Resize handles of an element's tracker, one bit each.
inline constexpr std::uint8_t kHandlesLeftRight = 0xA0;
inline constexpr std::uint8_t kHandlesTopBottom = 0x50;
inline constexpr std::uint8_t kHandlesAll = 0xFF;

// An element's place on screen in view pixels (y downwards from the band's top).
struct ElementRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ElementRect&) const = default;
    bool empty() const { return left >= right || top >= bottom; }
};

// One element of a form: its record in the open layout (216 bytes of
// 32-bit words, then the extra bytes such as a text's characters), with
// its tracker rectangle; `changed` marks a rectangle newer than the record.
struct FormElement {
    Bytes record;
    std::uint8_t handles = kHandlesLeftRight;
    bool selected = false;
    bool changed = false;
    ElementRect rect;

    std::uint32_t kind() const { return forms::getU32(record, forms::open::Kind); }
    std::uint32_t get(std::size_t offset) const { return forms::getU32(record, offset); }
    void set(std::size_t offset, std::uint32_t value) { forms::putU32(record, offset, value); }
    // The extra bytes after the fixed part (a text element's text, Windows-1252).
    std::string extraBytes() const;
    // Replaces the extra bytes and sets the record's size and extra length.
    void setExtraBytes(std::string_view bytes);
};

// What a band view shows: the elements of its block in list order, with
// the undo history of its changes (snapshots of the element list).
struct UndoStep {
    unsigned label = 0;  // string id of the step's name
    std::vector<FormElement> elements;
    // The form's global fields and those of the band's kind as they were
    // (field commands change them too); empty without a document.
    std::vector<FormElement> formGlobals;
    std::vector<FormElement> bandGlobals;
};
struct BandContent {
    std::vector<FormElement> elements;
    std::vector<UndoStep> undo;
    // The block's embedded objects as stored ("Objects"), carried unchanged:
    // the designer keeps each object element's index into it.
    Bytes objects;

    void ClearUndo() { undo.clear(); }
    void DeleteAllElements() { elements.clear(); }
};

// What the document asks of the main window. The defaults fit a document
// without window (tests, storage operations run on their own).
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // The window message boxes are shown over.
    virtual HWND messageOwner() { return nullptr; }
    // The change protocol: on or off, and one line written to it.
    virtual bool protocolOn() { return false; }
    virtual void writeProtocol(const std::string& /*text*/) {}
    // "Save without asking".
    virtual bool saveAlways() { return false; }
    // A block was loaded into the band: make its view active and repaint.
    virtual void bandLoaded(int /*band*/) {}
    // The bars' state is restored once, when the first document is set up.
    virtual void restoreBarState() {}
    // A form was chosen: fill the variant tree, refresh the block display.
    virtual void formChosen() {}
};

// What the application hands every document: global mode, the global
// library and the switches the document reads, as the program started.
struct DocumentSettings {
    bool globalMode = false;
    std::string globalLibraryPath;
    bool registryMode = false;  // the form to open comes from the settings
    std::string registryForm;   // that form ("Settings"/"Formular")
    std::string formSettingsKey;  // where the forms' standard fonts are kept
};

// Chooses the form of a library to open; false when the choice is cancelled.
using FormChooser = std::function<bool(const std::string& library, std::string& form)>;

class FormDoc {
public:
    explicit FormDoc(DocumentSettings settings = {}, DocumentHost* host = nullptr);
    ~FormDoc();
    FormDoc(const FormDoc&) = delete;
    FormDoc& operator=(const FormDoc&) = delete;

    void setHost(DocumentHost* host) { host_ = host; }
    void setSettings(DocumentSettings settings) { settings_ = std::move(settings); }

    // --- Lifecycle ---
    bool OnNewDocument();
    // Opens a form of the library: chosen by `choose`, or in registry mode
    // taken from the settings. False (document unchanged) when no form is
    // chosen.
    bool OnOpenDocument(const std::string& path, const FormChooser& choose);
    // Saves every loaded block without asking.
    bool OnSaveDocument();
    // IDYES, IDNO or IDCANCEL; see form_doc.cpp.
    int SaveIfModified(bool ask);

    // The title is always the form name.
    void SetTitle(const std::string&) {}
    const std::string& title() const { return formName_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    bool IsModified() const { return modified_; }

    // --- Blocks ---
    // Loads the block of the variant of the open form into the band of that
    // kind, from the global library (global set) or the document's.
    void LoadBlock(const std::string& variant, const std::string& block, int band, bool global);
    // Writes the band's block back into the library it came from; false
    // when nothing was written.
    bool SaveBlock(int band, const std::string& variant, const std::string& library);

    // The band's block header (null while none is loaded), its variant and
    // its library (empty while none is loaded).
    const forms::BlockHeader* GetBlockHeader(int band) const;
    std::string GetBlockVariant(int band) const;
    std::string GetBlockLibrary(int band) const;

    BandContent& band(int kind) { return bands_[index(kind)].content; }
    const BandContent& band(int kind) const { return bands_[index(kind)].content; }

    // --- Variants and blocks in the library (no result; a storage that
    // cannot be opened ends the operation without a message) ---
    void CreateVariant(const std::string& variant, bool global);
    void RenameVariant(const std::string& from, const std::string& to, bool global);
    void DeleteVariant(const std::string& variant, bool global);
    void DeleteBlock(const std::string& variant, const std::string& block, bool global);
    // A block of the target's name is replaced only when `replace` is set
    // (the user agreed to overwrite it); a block copied onto itself stays.
    void CopyBlock(const std::string& targetVariant, const std::string& block, const std::string& sourceVariant,
                   bool targetGlobal, bool sourceGlobal, bool replace = false);
    void CopyBlockFromDefault(const std::string& targetVariant, const std::string& block, bool global,
                              bool replace = false);
    // A new empty block (header, no fields) in the open library's default
    // variant; false when not written or a block of that name exists.
    bool CreateBlock(const forms::BlockHeader& header);

    // --- State ---
    const std::string& libraryPath() const { return libraryPath_; }
    const std::string& formName() const { return formName_; }
    bool globalMode() const { return settings_.globalMode; }
    const std::string& globalLibraryPath() const { return settings_.globalLibraryPath; }
    FormRuntime& runtime() { return runtime_; }

    // The open form's standard fonts (read when a form opens).
    StandardFonts standardFonts;

    // The global fields the designer edits (data fields).
    std::vector<FormElement> formGlobals;
    std::array<std::vector<FormElement>, kBandCount> bandGlobals;

private:
    // Global records of other kinds (texts, lines ...), which the designer
    // does not edit but writes back with the lists above, so that saving a
    // block never drops what the runtime prints from them.
    std::vector<FormElement> formGlobalsCarried_;
    std::array<std::vector<FormElement>, kBandCount> bandGlobalsCarried_;

    struct Band {
        std::string variant;
        bool fromGlobal = false;
        bool valid = false;
        forms::BlockHeader header;
        BandContent content;
    };
    static int index(int kind) { return kind >= kHead && kind <= kFoot ? kind - 1 : 0; }
    const std::string& pathFor(bool global) const { return global ? settings_.globalLibraryPath : libraryPath_; }
    void resetBands();
    void protocol(unsigned stringId, const std::string& library, const std::string& variant, const std::string& block);
    void reportUnopenable(const std::string& path);

    DocumentSettings settings_;
    DocumentHost* host_ = nullptr;
    std::array<Band, kBandCount> bands_;
    std::string libraryPath_;
    std::string formName_;
    bool modified_ = false;
    FormRuntime runtime_;
};

// The header of a block storage, the older stream first; nullopt when
// neither is there or its size word is not its generation's.
std::optional<forms::BlockHeader> ReadBlockHeader(const cfb::Node& block);

// The element's description for the status bar and the lists ("Text : "
// and its text, "Feld :" and the field name ...).
std::string Description(const FormElement& element);

// A text of the designer's string table.
std::string DesignerString(unsigned id);
// The designer's resources (dialogs and texts).
HINSTANCE DesignerInstance();

// Shows a text of the designer's string table (a format with arguments)
// under the caption string; the button chosen.
int DesignerMessage(HWND owner, unsigned captionId, unsigned style, unsigned textId, ...);

}  // namespace qvx::designer
