/*
 * Keeps two shared tables the controls draw with: system colours by index, starting from built-in
 * defaults, and a scheme derived from them and from the stored settings. ClassesInitColor builds
 * the scheme in one pass, and the scheme getters run it on first use through currentScheme.
 * SetSystemColor changes only the first table, so derived values such as the shadow stay as they
 * were until ClassesInitColor runs again; SetQVXColors does both steps. Each rebuild also hands
 * three colours to the format locale.
 */
#include "controls/classes.h"

#include <array>

#include "controls/format_locale.h"
#include "utils/registry.h"
#include "utils/values.h"

LONG lStatusHeight = 24;

namespace qvx {

namespace {

// Classic defaults of the system colours until the screen side sets its own.
std::array<DWORD, 31>& systemColors()
{
    // The initialiser runs once, on the first call; indexes it does not assign stay 0.
    static std::array<DWORD, 31> c = [] {
        std::array<DWORD, 31> a{};
        a[COLOR_DESKTOP] = 0x808000;
        a[COLOR_WINDOW] = 0xFFFFFF;
        a[COLOR_WINDOWFRAME] = 0x000000;
        a[COLOR_WINDOWTEXT] = 0x000000;
        a[COLOR_HIGHLIGHT] = 0x800000;
        a[COLOR_HIGHLIGHTTEXT] = 0xFFFFFF;
        a[COLOR_BTNFACE] = 0xC0C0C0;
        a[COLOR_BTNSHADOW] = 0x808080;
        a[COLOR_GRAYTEXT] = 0x808080;
        a[COLOR_BTNTEXT] = 0x000000;
        a[COLOR_3DHILIGHT] = 0xFFFFFF;
        a[COLOR_3DDKSHADOW] = 0x000000;
        a[COLOR_INFOBK] = 0xE1FFFF;
        return a;
    }();
    return c;
}

struct Scheme {
    DWORD colors[6] = {};
    DWORD popup = 0;
    DWORD shadow = 0;
    bool beep = true;
    bool rightTitle = false;
    // False until ClassesInitColor has run once; currentScheme tests it to fill the scheme on
    // demand.
    bool read = false;
};

Scheme& scheme()
{
    static Scheme s;
    return s;
}

// The order follows the library indexes 128 to 133, so index - 128 picks the name: 130 gives
// "QVXBrowser".
const char* const kValueNames[6] = {"QVXDialogText", "QVXDialog", "QVXBrowser",
                                    "QVXBrowserText", "QVXTitle", "QVXTitleText"};

DWORD readColor(const char* name, DWORD fallback)
{
    DWORD v = 0;
    return RegistryGetValue(nullptr, "colors", name, &v, QVT_ULONG, 1) ? v : fallback;
}

const Scheme& currentScheme()
{
    if (!scheme().read) ClassesInitColor();
    return scheme();
}

}  // namespace

void SetSystemColor(int index, DWORD color)
{
    // An index outside the table is ignored, and the mask clears the top byte of the colour.
    if (index >= 0 && index < static_cast<int>(systemColors().size())) systemColors()[index] = color & 0xFFFFFF;
}

DWORD SystemColor(int index)
{
    if (index < 0 || index >= static_cast<int>(systemColors().size())) return 0;
    return systemColors()[index];
}

DWORD SchemeShadowColor() { return currentScheme().shadow; }

bool SchemeColorSetting(int index, DWORD& color)
{
    if (index < QC_DIALOGTEXT || index > QC_TITLETEXT) return false;
    DWORD v = 0;
    // Asks the settings instead of the scheme, where defaults are already mixed in; color stays
    // untouched on false.
    if (!RegistryGetValue(nullptr, "colors", kValueNames[index - QC_DIALOGTEXT], &v, QVT_ULONG, 1)) return false;
    color = v;
    return true;
}
DWORD PopupBackColor() { return currentScheme().popup; }
bool SystemBeepOn() { return currentScheme().beep; }
bool RightTitle() { return currentScheme().rightTitle; }

}  // namespace qvx

using namespace qvx;

int ClassesInitColor()
{
    // Uses scheme() directly, since currentScheme would call back into this function while read is
    // still false.
    Scheme& s = scheme();
    const DWORD defaults[6] = {SystemColor(COLOR_BTNTEXT), SystemColor(COLOR_BTNFACE), 0x80FFFF,
                               SystemColor(COLOR_WINDOWTEXT), 0xFFFF80, SystemColor(COLOR_WINDOWTEXT)};
    for (int i = 0; i < 6; ++i) s.colors[i] = readColor(kValueNames[i], defaults[i]);
    s.popup = readColor("QVXSPopup", SystemColor(COLOR_INFOBK));
    const DWORD face = SystemColor(COLOR_BTNFACE);
    const DWORD shadow = SystemColor(COLOR_BTNSHADOW);
    // The built-in face 0xC0C0C0 and shadow 0x808080 reach the last branch; a shadow set to
    // 0xC0C0C0 would vanish against that face and becomes 0x808080.
    if (face == 0x808080) s.shadow = 0;
    else if (shadow == 0 || shadow == face) s.shadow = 0x808080;
    else s.shadow = shadow;
    s.beep = true;
    BOOL right = 0;
    s.rightTitle = RegistryGetValue(nullptr, nullptr, "RightTitle", &right, QVT_BOOL, 1) && right;
    s.read = true;
    // The format engine falls back to these for $St, $Sw and $Sg.
    FormatLocale locale = formatLocale();
    locale.titleColor = s.colors[QC_TITLE - 128];
    locale.buttonFaceColor = face;
    locale.windowTextColor = SystemColor(COLOR_WINDOWTEXT);
    setFormatLocale(locale);
    return 1;
}

int QVXIsNewShell() { return 1; }
void ClassesAccess() {}
int Is8514() { return 0; }

DWORD GetQVXColor(int index)
{
    // Indexes 31 to 127 pass this test but lie beyond the table, so SystemColor answers 0 for
    // them.
    if (index >= 0 && index < 128) return SystemColor(index);
    if (index >= QC_DIALOGTEXT && index <= QC_TITLETEXT) return currentScheme().colors[index - 128];
    return 0;
}

int SetQVXColors(int count, const int* indexes, const DWORD* colors)
{
    // With a null array or a count of 0 nothing is stored and only the rebuild below happens.
    for (int i = 0; i < count && indexes && colors; ++i) {
        const int index = indexes[i];
        if (index >= QC_DIALOGTEXT && index <= QC_TITLETEXT) {
            const DWORD v = colors[i];
            RegistrySetValue(nullptr, "colors", kValueNames[index - 128], &v, QVT_ULONG, 1);
        } else if (index >= 0 && index < 128) {
            SetSystemColor(index, colors[i]);
        }
    }
    return ClassesInitColor();
}
