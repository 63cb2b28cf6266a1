#pragma once
// Message boxes, the error box and the program log.
//
// DLLMsgBox shows a text of the calling module: a string id of the module
// instance or a text, used as printf format for the arguments. The text
// carries layout codes, interpreted for display (everything else is shown
// exactly; the arguments' own text is never read as layout):
//   $c $C   start a centred line (at the start of the text or right after a
//           line break: centre that line)
//   $l $L   start a left-aligned line, $r $R a right-aligned one
//   $s $S   strong (bold) text from here on
//   $f $F   normal text from here on
//   $v $V   the variable part of a text (italic) from here on
//   $$      a dollar sign
// "\n" breaks the line; a new line starts left-aligned and keeps the font.
// Any other "$" is shown as written.
//
// Presentation goes through a MessagePresenter. Without one installed, the
// headless responder answers: it returns the answers a test scripted, in
// order, and the default button when none is left, and records every box.
#include <cstdarg>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

// Button ids.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Style bits: buttons (low four bits), icon, default button.
enum : UINT {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    // Yes, yes to all (answered as IDOK), no, cancel: the overwrite
    // question of a run over many records.
    MB_YESALLNOCANCEL = 0x6,
    MB_TYPEMASK = 0xF,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
};

// Shows a message; returns the id of the button chosen. An id below 65536
// (also as a pointer value) is a string of the instance.
int DLLMsgBox(HINSTANCE instance, UINT style, HWND owner, const char* text, ...)
    __attribute__((format(printf, 4, 5)));
int DLLMsgBox(HINSTANCE instance, UINT style, HWND owner, UINT stringId, ...);

// Reports a failure that should not happen: the message followed by the
// module, the source file (its name without folders) and the line; also
// written to the log.
int DLLErrBox(HINSTANCE instance, int line, const char* source, const char* module, UINT style,
              HWND owner, const char* text, ...) __attribute__((format(printf, 7, 8)));
int DLLErrBox(HINSTANCE instance, int line, const char* source, const char* module, UINT style,
              HWND owner, UINT stringId, ...);

// Writes one line to the program log: time, process, level (unless -1) and
// the formatted text.
void LogMsg(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The last system error (errno) as text; also written to the log.
std::string LogLastError();

namespace qvx {

enum class MsgAlign { Left, Center, Right };
enum class MsgFont { Normal, Strong, Variable };

struct MsgRun {
    std::string text;
    MsgFont font = MsgFont::Normal;
};

struct MsgLine {
    MsgAlign align = MsgAlign::Left;
    std::vector<MsgRun> runs;
    std::string plain() const;
};

struct MsgLayout {
    std::vector<MsgLine> lines;
    // The text as shown, lines joined by "\n", without layout codes.
    std::string plain() const;
};

// A piece of a formatted text; literal pieces (argument values) are shown as
// they are, the others are read for layout codes.
struct MsgPiece {
    std::string text;
    bool literal = false;
};

MsgLayout parseMessageLayout(const std::vector<MsgPiece>& pieces);
MsgLayout parseMessageLayout(std::string_view text);

// printf formatting that keeps the argument values apart from the format's
// own text. %n writes nothing. A format without words of its own, only
// "%s" conversions between blanks, line breaks and punctuation ("%s",
// "%s\n%s"), joins finished message texts: its arguments are read for
// layout codes as the format's own text is.
std::vector<MsgPiece> formatPieces(const char* format, va_list args);
std::string joinPieces(const std::vector<MsgPiece>& pieces);

// A format with module texts put in place of its first "%s" conversions, in
// order: the layout codes of those texts are then read as the format's own,
// while values passed as arguments stay literal. A percent sign of a text
// stays a percent sign; conversions beyond the texts stay conversions.
std::string FormatWithTexts(std::string_view format, std::initializer_list<std::string_view> texts);

enum class MsgIcon { None, Error, Question, Warning, Information };

struct MessageBoxRequest {
    UINT style = 0;
    HWND owner = nullptr;
    std::string caption;
    std::string text;   // formatted, with its layout codes
    MsgLayout layout;
    std::vector<int> buttons;
    int defaultButton = IDOK;
    MsgIcon icon = MsgIcon::None;
    // The buttons' captions in the order of buttons; empty: the presenter's
    // own words.
    std::vector<std::string> buttonTexts;
};

// Buttons of a style in their order, and its default button (the n-th of
// MB_DEFBUTTONn, the last one when there are fewer).
std::vector<int> messageButtons(UINT style);
int messageDefaultButton(UINT style);
MsgIcon messageIcon(UINT style);

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the box modally; returns one of request.buttons.
    virtual int show(const MessageBoxRequest& request) = 0;
};

// Installs the presenter of the process (not owned); null returns to the
// headless responder.
void SetMessagePresenter(MessagePresenter* presenter);

class ScriptedResponder : public MessagePresenter {
public:
    struct Shown {
        UINT style = 0;
        std::string caption;
        std::string text;   // formatted, with its layout codes
        std::string plain;  // as displayed
        int answer = 0;
        bool scripted = false;  // false: nobody answered, the default button was taken
        std::vector<std::string> buttonTexts;
        MsgLayout layout;
    };

    // Queues the answer for the next box. An answer that is not one of the
    // box's buttons is not taken: the box gets its default button.
    void answer(int button);
    // Forgets queued answers and recorded boxes.
    void reset();
    std::size_t pending() const;
    std::vector<Shown> shown() const;

    int show(const MessageBoxRequest& request) override;

private:
    mutable std::mutex mutex_;
    std::deque<int> answers_;
    std::vector<Shown> shown_;
};

// The responder that answers while no presenter is installed.
ScriptedResponder& HeadlessMessages();

// Shows a box through the presenter in force (caption from the owner's host
// or the module); used by DLLMsgBox and DLLErrBox.
int showMessage(HINSTANCE instance, UINT style, HWND owner, const std::vector<MsgPiece>& pieces);
// Shows a plain text (no layout codes read) under a caption of the caller's.
int showMessageCaptioned(UINT style, HWND owner, std::string caption, std::string_view text);
// Shows a box laid out by the caller (layout, caption, button texts); its
// buttons, default button and icon follow its style.
int showMessageRequest(MessageBoxRequest request);

// The log file: SetLogPath, else $KONTORA_LOG, else
// $XDG_STATE_HOME/kontora/kontora.log (~/.local/state/kontora/kontora.log,
// the home folder from the user database when HOME is not set); empty when
// no folder of the user is known, and the lines then go to the error output.
std::string logPath();
void SetLogPath(std::string path);

}  // namespace qvx
