// The message table of the grid window on the model, and its destruction.
#include "controls/grid.h"
#include "controls/grid_internal.h"
#include "utils/strings.h"
#include "wux/record.h"

namespace qvx {

using namespace grid;

namespace {

// Cuts the low 16 bits out as an unsigned value. Message cases that need a signed coordinate,
// position or distance convert the result themselves.
WORD loWord(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
WORD hiWord(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }

// Title buffers of message 1350 carry no size: the common title buffer.
constexpr std::size_t TITLE_BUFFER = 256;

}  // namespace

TableGrid::~TableGrid()
{
    // The bound-mode buffers give back their memo references first. The loop then releases those
    // in the grid's own records and runs to recordCount_ inclusive, since the template is stored
    // after the last record; for a bound grid retainMemos does nothing.
    releaseBuffers();
    if (hasBuffer_)
        for (LONG r = 0; r <= recordCount_; ++r) retainMemos(recordPtr(r), false);
}

LRESULT TableGrid::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto ul = static_cast<std::uintptr_t>(lParam);
    switch (msg) {
    case wm::Size:
        setWindowSize(loWord(ul), hiWord(ul));
        return 0;
    case wm::SetFocus:
        // lParam: nonzero when the focus came backward (Shift+Tab, Shift+Enter).
        focusIn(lParam != 0);
        return 0;
    case gwm::ENABLE:
        if (wParam) {
            style_ &= ~WS_DISABLED;
            return 0;
        }
        style_ |= WS_DISABLED;
        // Disabling also ends an edit in progress, and the result of endEdit is the answer to the
        // message.
        return endEdit(false);
    case wm::SetText: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // Only a text starting with '$' is taken as a definition. Other texts are ignored, though
        // the message is still answered with 1.
        if (text && text[0] == '$') setDefinition(text);
        return 1;
    }
    case wm::EraseBackground:
        return 1;
    case wm::SettingChange:
        markAllDirty();
        return 0;
    case gwm::SETCURSOR:
        return 1;
    case gwm::SETFONT:
        if (reinterpret_cast<void*>(wParam) != font_) {
            font_ = reinterpret_cast<void*>(wParam);
            // The low word of lParam is the redraw request, as in WM_SETFONT. An unchanged font
            // handle causes no repaint at all.
            if (loWord(ul)) markAllDirty();
        }
        return 0;
    case gwm::GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case wm::Notify:
        return sendToParent ? sendToParent(msg, wParam, lParam) : 0;
    case gwm::GETDLGCODE:
        return 4;
    case WM_KEYDOWN:
        return keyDown(static_cast<UINT>(wParam), keyState ? keyState() : 0);
    case gwm::KEYUP:
    case WM_CHAR:
        return keyOther(msg, wParam, lParam);
    case wm::Command:
        // The cell controls' focus notifications end here.
        if (hiWord(wParam) == TN_SETFOCUS || hiWord(wParam) == TN_KILLFOCUS) return 0;
        return sendToParent ? sendToParent(msg, wParam, lParam) : 0;
    case gwm::HSCROLL:
    case gwm::VSCROLL:
        // The thumb position arrives in 16 bits and is read as signed, which limits it to 32767;
        // scroll uses it just for SB_THUMBTRACK_CODE.
        scroll(msg == gwm::VSCROLL, loWord(wParam), static_cast<std::int16_t>(hiWord(wParam)));
        return 0;
    case gwm::LB_RESETCONTENT:
        return resetContent();
    case gwm::LB_SETCURSEL:
        return setCurSel(static_cast<LONG>(wParam));
    case gwm::LB_GETCURSEL:
        return currentRecord();
    case gwm::LB_GETCOUNT:
        return recordCount_;
    case gwm::LB_GETTOPINDEX:
        return vScroll_.pos;
    case gwm::LB_GETITEMHEIGHT:
        // One common item height exists only while rows are records without entries of their own;
        // otherwise the answer is 0.
        return ((flags_ & TBL_TRANSPOSED) || rows_.count() > 0) ? 0 : rows_.at(0).size;
    case wm::LButtonDown:
        // Coordinates are signed: 0xFFFF means -1, a point just outside the window, which hitTest
        // rejects. Read as unsigned it would become 65535.
        lButtonDown(static_cast<std::int16_t>(loWord(ul)), static_cast<std::int16_t>(hiWord(ul)),
                    static_cast<UINT>(wParam));
        return 0;
    case wm::LButtonDblClk:
        doubleClick();
        return 0;
    case WM_MOUSEWHEEL:
        // The high word is a signed distance: 0xFF88 is -120, one notch backward.
        wheel(static_cast<std::int16_t>(hiWord(wParam)));
        return 1;
    case TBM_SETDEFINITION:
        setDefinition(reinterpret_cast<const char*>(lParam));
        return 1;
    case TBM_SETFORMATHANDLE:
        return 0;
    case TBM_PUTVALUE:
    case TBM_GETVALUE: {
        const auto* block = reinterpret_cast<const TableValueBlock*>(lParam);
        if (!block) return 0;
        return msg == TBM_PUTVALUE ? setValue(*block) : getValue(*block);
    }
    case TBM_INITONRECORD:
        // wParam must carry the size of the structure. A caller with another layout, or with a
        // null pointer, gets 0 and the grid stays as it was.
        return wParam == sizeof(TableInitInfo) && lParam ? initOnRecord(*reinterpret_cast<TableInitInfo*>(lParam)) : 0;
    case TBM_INSERTRECORD:
        return insertRecord(static_cast<LONG>(wParam), reinterpret_cast<tagWUXRECORD*>(lParam));
    case TBM_CLASSCODE:
        return TABLE_CLASS_CODE;
    case TBM_READRECORD:
        return readRecord(static_cast<LONG>(wParam), reinterpret_cast<tagWUXRECORD*>(lParam));
    case TBM_SETCURRECORD:
        return setCurrentRecord(static_cast<LONG>(wParam), lParam != 0);
    case TBM_SETRECORD:
        return setRecord(static_cast<LONG>(wParam), reinterpret_cast<tagWUXRECORD*>(lParam));
    case TBM_SETSTATE:
        // Here the low word is the record and the high word the field in an upright grid;
        // setCellState swaps them when the grid is transposed.
        return setCellState(static_cast<BYTE>(wParam), loWord(ul), hiWord(ul));
    case TBM_GETCONTROL: {
        const GridCellControl* c = cellControl(static_cast<int>(wParam));
        return c ? c->handle() : 0;
    }
    case TBM_SETHCTRL:
        return lParam ? setHCtrl(static_cast<int>(wParam), *reinterpret_cast<const TableFieldInfo*>(lParam)) : 0;
    case TBM_DELETERECORD:
        return deleteRecord(static_cast<LONG>(wParam));
    case TBM_ENDEDIT:
        return endEdit(wParam != 0);
    case TBM_ACTIVATECURRENT:
        return activateCurrent();
    case TBM_HASENTERSTOP:
        return hasEnterStop() ? 1 : 0;
    case TBM_GETSELCOUNT:
        return selCount();
    case TBM_GETSELITEMS:
        if (!hasBuffer_) return 0;
        getSel(static_cast<int>(wParam), reinterpret_cast<LONG*>(lParam));
        return 1;
    case TBM_SETSEL:
        return setSel(static_cast<LONG>(wParam), lParam != 0, false);
    case TBM_SETSTYLE:
        // The order differs from TBM_SETSTATE: the record is in the high word and the style bits
        // are in the low word. The last argument leaves repainting to the caller.
        return setRowStyle(hiWord(ul), loWord(ul), wParam != 0, false);
    case TBM_SETTITLE:
        return setTitle(loWord(wParam), hiWord(wParam) != 0, reinterpret_cast<const char*>(lParam));
    case TBM_GETTITLE: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer) return 0;
        std::string title;
        const GridLines& lines = hiWord(wParam) ? cols_ : rows_;
        // The high word of wParam selects columns or rows, the low word the index. An index past
        // the end is answered with 1 and leaves the buffer untouched, so a caller should set the
        // buffer to a known content beforehand. A title that cannot be fetched gives 0.
        if (loWord(wParam) >= lines.count()) return 1;
        if (!getTitle(loWord(wParam), hiWord(wParam) != 0, title)) return 0;
        copyText(buffer, TITLE_BUFFER, title);
        return 1;
    }
    case TBM_CONVERTAMOUNTS:
        convertAmounts(static_cast<int>(wParam), static_cast<int>(lParam));
        return 1;
    case TBM_ADDTOOL:
        addTool(reinterpret_cast<HWND>(lParam));
        return 1;
    case TBM_RELAYTOOL:
        return 1;
    case TBM_REMOVETOOL:
        removeTool(reinterpret_cast<HWND>(lParam));
        return 1;
    default:
        return 0;
    }
}

}  // namespace qvx
