#pragma once
// The designer's main frame without the screen: its settings, the current
// tool, the variant tree and the field list as plain item trees, the
// commands of its menus and bars with their update rules, and the caption.
// The Qt frame (window/main_window.h) shows these trees and routes every
// menu and bar command through FrameCommands(); tests drive the same
// functions headless through a FrameWindow of their own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FormDesigner/doc/band_editor.h"

namespace qvx::designer {

// The frame's thirteen settings ("Settings" of the program's profile).
struct FrameSettings {
    int proto = 1;
    int zoom = 100;
    int grid = 1;
    int gridX = 0;
    int snapToGrid = 0;
    int xGrid = 5;
    int yGrid = 5;
    int blockSync = 1;
    int lineGrid = 1;
    int textBackground = 1;
    int saveAlways = 0;
    int fastOpen = 0;
    int insertOriginal = 1;
};
// Read at the frame's start (defaults for what is missing), written back
// whole when it closes.
FrameSettings ReadFrameSettings();
void WriteFrameSettings(const FrameSettings& settings);
// The docking layout of the bars ("Toolbar State" beside the settings), as
// text the window makes of it; empty when none was kept.
std::string ReadBarLayout();
void WriteBarLayout(const std::string& layout);

// An item of the variant tree or the field list: text, image index of the
// tree's image list and its data value (see frame.cpp for the meanings).
struct TreeItem {
    std::string text;
    int image = 0;
    std::uint32_t data = 0;
    bool expanded = false;
    TreeItem* parent = nullptr;
    std::vector<std::unique_ptr<TreeItem>> children;

    TreeItem* add(std::string itemText, int itemImage, std::uint32_t itemData);
    // The first child whose text is exactly this, or null.
    TreeItem* childNamed(std::string_view name) const;
    bool hasChildWithData(std::uint32_t value) const;
    void remove(const TreeItem* child);
    void clear() { children.clear(); }
    // Children ordered by text, or (stably) by data.
    void sortByText();
    void sortByData();
};

// Data values of the variant tree's items.
enum VariantItem : std::uint32_t {
    kTreeRoot = 0,
    kGlobalGroup = 1,
    kCompanyGroup = 2,
    kDefaultVariant = 3,
    kNamedVariant = 4,
    kBlockItem = 5,  // + band kind
};
// Data values of the field list's groups.
enum FieldGroup : std::uint32_t { kSystemFields = 0, kBlockFields = 1, kGlobalFields = 2, kGeneralFields = 3 };

// The band a block of that stored band type loads into: head, position
// or foot; any other type loads into the position band.
int BandOfType(std::uint32_t bandType);

// Modes of the program's start that the frame consults.
struct FrameModes {
    bool al = false;           // "AL": other product line's libraries
    bool development = false;  // "QVX": blocks and fields may be created
    bool registry = false;     // the form comes from the settings
    bool ktr = false;          // started by the suite
};

// A block chosen for import: its storage name and band.
struct ChosenBlock {
    std::string name;
    int band = kPosition;
};

// What the frame needs of its window; the defaults fit a test without one.
class FrameWindow {
public:
    virtual ~FrameWindow() = default;
    // The band view's editor (null while the view does not exist) and
    // the active band (0 when no view is active).
    virtual BandEditor* editor(int band) = 0;
    virtual int activeBand() = 0;
    virtual void repaint(int /*band, 0 all*/) {}
    virtual void setCaption(const std::string& /*caption*/) {}
    virtual void variantTreeChanged() {}
    virtual void fieldListChanged() {}
    // The designer's exchange format on the clipboard (empty when none).
    virtual void putOnClipboard(const Bytes& /*data*/) {}
    virtual Bytes clipboardElements() { return {}; }
    // The bars by control id; whether a format bar button is down.
    virtual bool barVisible(unsigned /*id*/) { return false; }
    virtual void showBar(unsigned /*id*/, bool /*show*/) {}
    virtual bool buttonDown(unsigned /*id*/) { return false; }
    // Lets the user name a new variant in the tree.
    virtual void editLabel(TreeItem* /*item*/) {}
    // "Öffnen" and choosing another form of the library; closing.
    virtual bool askForLibrary() { return false; }
    virtual bool reopenLibrary() { return false; }
    virtual void closeFrame() {}
    virtual HWND messageOwner() { return nullptr; }
    // "Blockauswahl": blocks of the form in the global library's default
    // variant; "Blockeigenschaften" of a new block in the library's
    // default variant (its name, id and band). False when cancelled.
    virtual bool chooseBlocks(const std::string& /*globalLibrary*/, const std::string& /*form*/,
                              std::vector<ChosenBlock>& /*chosen*/)
    {
        return false;
    }
    virtual bool askNewBlock(const std::string& /*library*/, const std::string& /*form*/, std::string& /*name*/,
                             std::uint32_t& /*id*/, int& /*band*/)
    {
        return false;
    }
};

class Frame {
public:
    Frame(FormDoc& doc, FrameWindow& window, FrameModes modes, std::string user);

    FormDoc& doc() { return doc_; }
    const FormDoc& doc() const { return doc_; }
    FrameWindow& window() const { return window_; }
    const FrameModes& modes() const { return modes_; }
    const std::string& user() const { return user_; }

    FrameSettings settings;
    // The current drawing tool (a tool command id).
    unsigned tool() const { return tool_; }
    void SelectTool(unsigned toolId);
    // Brings a band editor in line with the settings and the current tool.
    void ApplySettings(BandEditor& editor) const;
    void ApplySettingsToAll();

    // The active band's editor when its band has a block, else null.
    BandEditor* activeEditor() const;
    bool hasBlock(int band) const { return doc_.GetBlockHeader(band) != nullptr; }

    // --- Variant tree ---
    TreeItem variantTree;  // its children are the tree's top items
    TreeItem* selectedVariantItem = nullptr;
    void FillVariantTree();
    // Double click or "Block bearbeiten" on the selected block.
    void OpenSelectedBlock();
    void InsertVariant();
    bool CanDeleteVariant() const;
    void DeleteSelectedVariant();
    void DeleteSelectedBlock();
    // "Block einfügen": in development mode a new empty block (asked for
    // by the window), otherwise blocks imported from the global library
    // (chosen in the window).
    void InsertBlock();
    // Development mode: a new empty block in the default variant of the
    // open library, selected variant item; false when it was not written.
    bool CreateEmptyBlock(const std::string& name, std::uint32_t blockId, int band);
    // Imports blocks (name, band) of the global library's default
    // variant into the selected variant, asking before one is overwritten.
    void ImportBlocks(const std::vector<ChosenBlock>& blocks);
    // A block item dropped on an item of the tree: copied when that is a variant.
    void DropBlock(const TreeItem* block, TreeItem* target);
    // The storage name of a variant item and whether it is the global library's.
    static std::string VariantStorageName(const TreeItem& variant);
    static bool IsGlobalVariant(const TreeItem& variant);

    // --- Field list ---
    TreeItem fieldList;
    TreeItem* selectedFieldItem = nullptr;  // reset whenever the list is rebuilt
    void FillFieldList(int band);
    // Whether a right click on a field item offers the field commands
    // ("Feld&eigenschaften", in development mode also deleting and adding).
    bool OffersFieldMenu(const TreeItem* item) const;
    // A field item dropped at (x, y) of the band's view.
    bool DropField(TreeItem* field, int band, int x, int y);

    // The caption from the active band's block (unchanged without one).
    void UpdateCaption();
    std::string Caption(int band) const;

    // Set by the field-definition print and the reorganisation while they run.
    bool fieldDefinitionPrint = false;
    bool reorganising = false;

    // The print runtime running in the designer asks its host window for
    // paths and the user (messages 1366, 1368, 1370, 1375, 1425, 1426);
    // handled is false for every other message. programPath is the
    // program's own file, whose ".frx"/".frm" siblings hold the report of
    // the field-definition print.
    std::string programPath;
    LRESULT AnswerHostMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) const;

    // Asks whether to save the changed blocks; true on Yes or No.
    bool QuerySave();

private:
    void addVariants(const cfb::Node& form, TreeItem& group) const;
    void markFieldUsage(int band);
    std::string blockDisplayName(const std::string& storageName) const;
    std::string blockStorageName(const std::string& displayName) const;
    bool askOverwrite(const std::string& block) const;

    FormDoc& doc_;
    FrameWindow& window_;
    FrameModes modes_;
    std::string user_;
    unsigned tool_;
};

// A command of the frame's menus and bars: its handler and its update rule.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool checkable = false;  // the rule sets the check mark
    std::string text;  // a new menu text; empty keeps the menu's
};
struct FrameCommand {
    unsigned id;
    void (*run)(Frame&);
    CommandState (*update)(const Frame&);  // null: always enabled
};
// Every command the frame routes, one entry each.
const std::vector<FrameCommand>& FrameCommands();
const FrameCommand* FindFrameCommand(unsigned id);
// Runs the command when its update rule enables it; false otherwise.
bool RunFrameCommand(Frame& frame, unsigned id);
CommandState FrameCommandState(const Frame& frame, unsigned id);

// The format bar's boxes: a standard font (entries 0 to 4) or a face name
// found by its beginning among the entries; a size in points from text.
// Each applies to the selection of the active band as one undo step.
// ApplyFontName answers the entry chosen, or -1 (the box is emptied).
int ApplyFontName(Frame& frame, int selected, const std::string& typed, const std::vector<std::string>& entries);
void ApplyFontSize(Frame& frame, const std::string& text);

}  // namespace qvx::designer
