#pragma once
// The toolbar "QVXToolbar32", built from a toolbar resource (type 1000):
// flat buttons with images and tooltips, separators, and embedded edit
// fields, combo boxes and labels that sit on placeholders. The object keeps
// the buttons in order with their state; the widget lays them out and
// reports the item rectangles back.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"
#include "res/toolbar.h"

namespace qvx {

enum class ToolButtonStyle { Separator, Button, Check, CheckGroup, Placeholder };

struct ToolButton {
    ToolButtonStyle style = ToolButtonStyle::Button;
    WORD command = 0;
    int image = -1;       // index in the toolbar's image list
    int width = 0;        // separators and placeholders: pixels; buttons 0
    DWORD helpContext = 0;
    std::string tooltip;  // UTF-8; empty when none
    bool enabled = true;
    bool checked = false;
    bool hidden = false;
    HWND control = nullptr;  // the embedded control of a placeholder
    Rect rect;               // set by the widget's layout
};

// One image of the toolbar's list: a bitmap of a module.
struct ToolImage {
    HINSTANCE module = nullptr;
    DWORD bitmapId = 0;
};

// The image code of a button text: the bitmap id after the first "I" (one
// digit skipped, then an optional "["), and the tooltip after the next "]"
// without its final "_" (no tooltip when the rest does not end in "_").
struct ToolButtonText {
    std::optional<DWORD> bitmapId;
    std::string tooltip;
};
ToolButtonText ParseToolButtonText(std::string_view text);

// Spacer separator before the right-hand group.
inline constexpr WORD kToolbarSpacerId = 32;
// The library's fallback toolbar.
inline constexpr WORD kFallbackToolbar = 6000;

enum : UINT { QM_TOOLBAR_1310 = 1310, QM_TOOLBAR_COMMANDMENU = 1332 };

class ToolbarControl : public Control {
public:
    explicit ToolbarControl(const ControlCreate& create) : Control(create) {}
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

    const std::vector<ToolButton>& buttons() const { return buttons_; }
    std::vector<ToolButton>& buttons() { return buttons_; }
    const std::vector<ToolImage>& images() const { return images_; }
    bool big() const { return big_; }
    int indexOf(WORD command) const;
    ToolButton* button(WORD command);
    // Reads a resource and appends its items: 1, 0 when neither it nor the
    // fallback exists, -1 when an embedded control cannot be made.
    int read(const std::string& resourceName);
    // Deletes all buttons, the images and the embedded controls.
    void clear();
    int addBitmap(HINSTANCE module, DWORD bitmapId);
    // A button pressed: check buttons toggle, check-group buttons check
    // themselves (and clear the others of their group); the command goes to
    // the parent.
    void press(WORD command);
    // The commands of the pop-up menu of message 1332 (0 = separator).
    struct MenuEntry {
        WORD command = 0;
        std::string text;
        bool grayed = false;
        bool checked = false;
    };
    std::vector<MenuEntry> commandMenu() const;
    std::function<void(int x, int y)> onCommandMenu;
    WORD lastRead() const { return lastRead_; }

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    int readItems(const Toolbar& toolbar, HINSTANCE bitmapModule);
    WORD lastRead_ = 0;
    bool big_ = false;
    bool rightGroup_ = false;
    std::vector<ToolButton> buttons_;
    std::vector<ToolImage> images_;
};

}  // namespace qvx

int ToolbarChange(HWND toolbar, const char* resourceName);
int ToolbarConfig(HWND toolbar);
int ToolbarDeleteItem(HWND toolbar, WORD command);
int ToolbarShowItem(HWND toolbar, WORD command, BOOL show);
int ToolbarEnableItem(HWND toolbar, WORD command, BOOL enable);
int IsToolbarItemEnabled(HWND toolbar, WORD command);
int ToolbarCheckItem(HWND toolbar, WORD command, BOOL check);
int IsToolbarItemChecked(HWND toolbar, WORD command);
// The item rectangle in client coordinates (flag nonzero) or in screen
// coordinates (the screen side converts; headless the client ones).
int ToolbarItemGetRect(HWND toolbar, WORD command, qvx::Rect* rect, BOOL client);
int ToolbarAddBitmap(HWND toolbar, DWORD bitmapId, int* index, HINSTANCE module);
int AreToolbarButtonsBig();
int ToolbarButtonsSetBig(int flag);
int ToolbarGetBitmap(HWND toolbar, WORD command, int* index);
int ToolbarChangeBitmap(HWND toolbar, WORD command, int image);

namespace qvx {
// Converts toolbar client coordinates to the screen; the screen side sets it.
void SetToolbarScreenMapper(std::function<Rect(HWND, const Rect&)> mapper);
}
