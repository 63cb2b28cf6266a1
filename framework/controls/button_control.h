#pragma once
// The button class "QVXButton32": push buttons, check boxes, radio buttons
// and group boxes whose window text is a format text of "$" codes and a
// caption. The object keeps the parsed codes, the checked state, the menu
// of a menu button, and binds check boxes and radio groups to values.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/control.h"
#include "res/menu.h"

namespace qvx {

// Alignment bits of a button record.
enum : WORD { BA_HCENTER = 1, BA_RIGHT = 2, BA_VCENTER = 4, BA_BOTTOM = 8 };

struct ButtonFormat {
    WORD align = 0;
    WORD frameKind = 0;
    LONG imagePosition = 9;
    DWORD imageId = 0;
    DWORD secondId = 0;
    DWORD paletteId = 0;
    bool aFlag = false;
    bool paletteFlag = false;
    bool flat = false;
    bool menuFlag = false;
    std::string menuName;
    std::optional<DWORD> groupValue;  // "$" digits
    int font = 0;                     // 0 dialog font, 1 fixed ("$Sf"), 2 "$Sv"
    std::string caption;
    bool hasCaption = false;
};

// Parses a button's format text over f (codes change only what they name).
// False for an invalid text: an unknown letter, a non-letter after "$",
// "$$", a "$" at the end or an unknown font letter.
bool ParseButtonFormat(std::string_view text, ButtonFormat& f);

// The menu a button's format text names ("$M[NAME]"), loaded from the
// first library that has it; none when the text names none or no library
// has it.
std::optional<Menu> LoadButtonMenu(std::string_view text);
// Greys (enable false) or enables the entry of the menu with that command,
// at any depth; false when the menu has no such entry.
bool EnableMenuCommand(Menu& menu, WORD command, bool enable);

// The class code of a button style.
int ButtonClassCode(DWORD style);
// Initial alignment bits by style.
WORD ButtonInitialAlign(DWORD style);
// Images drawn beside a caption (others only on buttons without caption).
bool ButtonImageWithCaption(DWORD imageId);

// Private messages of buttons.
enum : UINT { QM_BUTTON_RECOMPOSE = 1357 };

class ButtonControl : public Control {
public:
    explicit ButtonControl(const ControlCreate& create) : Control(create) {}
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

    bool hasRecord() const { return record_ != nullptr; }
    const ButtonFormat* record() const { return record_.get(); }
    int checked() const { return checked_; }  // 0, 1, 2 (indeterminate)
    void setChecked(int state);
    bool isCheck() const { return ButtonClassCode(style()) == 2; }
    bool isRadio() const { return ButtonClassCode(style()) == 3; }
    // A click: automatic check boxes toggle, automatic radio buttons check
    // themselves and clear the rest of their group; then BN_CLICKED (0).
    void click();
    // The image drawn, the menu arrow shown.
    bool drawsImage() const;
    bool hasMenu() const { return record_ && (menu_ || record_->menuFlag); }
    const Menu* menu() const { return menu_.get(); }
    // Shows the menu through the view's hook (1342); the chosen command
    // goes to the owner (the parent, or the toolbar's parent).
    std::function<void()> onShowMenu;
    HWND menuOwner() const;

    // The flat look of CreateCoolButton: drawn flat while the mouse is not
    // over the button and the focus not in it ("hot" otherwise).
    bool coolLook() const { return cool_; }
    bool hot() const { return hot_; }
    bool attachCool();
    void detachCool();
    void setMouseOver(bool over);
    void setFocusInside(bool inside);

    int setValue(int type, const void* value);
    int getValue(int type, void* value);

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    void applyGroupValue();
    std::unique_ptr<ButtonFormat> record_;
    std::shared_ptr<Menu> menu_;
    int checked_ = 0;
    bool groupValuePending_ = false;
    bool cool_ = false;
    bool hot_ = false;
    bool over_ = false;
    bool focus_ = false;
};

// The next window of hwnd's dialog group (wrapping to the group's first);
// groups start at windows with WS_GROUP.
HWND NextGroupItem(HWND hwnd);

}  // namespace qvx

// Value transfer of check boxes and radio buttons (class codes 2 and 3).
int ButtonSetValue(HWND button, int type, const void* value, int classCode);
int ButtonGetValue(HWND button, int type, void* value, int classCode);
// The flat look of buttons: 1 when attached, 0 when the window has it
// already or is no library button. DestroyCoolButton detaches it (1).
int CreateCoolButton(HWND button);
int DestroyCoolButton(HWND button);
// Menu buttons: replace (the button takes the menu) and read the menu.
LRESULT ButtonSetMenu(HWND button, qvx::Menu* menu);
qvx::Menu* ButtonGetMenu(HWND button);
