#pragma once
// The common dialogs as objects: each holds its dialog's settings as
// properties, opens the dialog with Show and leaves the choice in its
// properties. Show answers true for a choice; a cancelled dialog leaves
// the properties as they were and sets the object's error (code -1 and the
// cancel text in the user's language; code 0 after a choice).
//
// The dialogs are the run time's: the file dialog (utils/files.h) and the
// colour and font dialogs of the control library (controls/memo.h), so
// they run headless with scripted answers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/types.h"

namespace scriptdialogs {

// The texts' language: 7 (German) when the user's locale is German, else
// 9 (English).
int UserLanguage();
// The cancel text of the common dialogs in that language.
std::string CancelText(int language);

// The error of a dialog object: 0 after a choice, -1 after a cancel.
class ScriptDialogsError {
public:
    long Code() const { return code_; }
    const std::string& Message() const { return message_; }
    void Set(long code, std::string message)
    {
        code_ = code;
        message_ = std::move(message);
    }

private:
    long code_ = 0;
    std::string message_;
};

// One chosen file: its folder and name.
class File {
public:
    File(std::string folder, std::string name) : folder_(std::move(folder)), name_(std::move(name)) {}
    // The folder and the name.
    std::string Name() const;
    // The folder with a separator at the end.
    std::string Path() const;
    const std::string& ShortName() const { return name_; }

private:
    std::string folder_, name_;
};

// The files of the last choice, numbered from 1.
class Files {
public:
    long Count() const { return static_cast<long>(files_.size()); }
    // The file at that place (1-based); null outside.
    const File* Item(long place) const;
    const std::string& Folder() const { return folder_; }
    void Clear();
    void Set(std::string folder, const std::vector<std::string>& names);
    auto begin() const { return files_.begin(); }
    auto end() const { return files_.end(); }

private:
    std::string folder_;
    std::vector<File> files_;
};

// What all dialog objects share: owner, title and error.
class DialogObject {
public:
    HWND hWndOwner = nullptr;
    std::string Title;
    const ScriptDialogsError& Error() const { return error_; }

protected:
    // Sets the error after the dialog and gives Show's result.
    bool finish(bool chosen);
    ScriptDialogsError error_;
};

class BrowseFolder : public DialogObject {
public:
    std::string Text;    // the instruction shown above the folders
    std::string Folder;  // the choice, with a separator at the end; the start folder
    bool ShowNetworkFolder = true;
    bool Show();
};

class OpenFile : public DialogObject {
public:
    std::string Filter;  // "Description|*.ext|Description|*.a;*.b"
    std::string DefaultExt;
    std::string DefaultFileName;
    std::string InitialDir;
    bool Multiselect = false;
    bool NoReadOnlyReturn = false;
    bool FileMustExist = true;
    const scriptdialogs::Files& Files() const { return files_; }
    bool Show();

protected:
    bool show(int flags);
    scriptdialogs::Files files_;
};

class SaveFile : public OpenFile {
public:
    bool CreatePrompt = true;
    SaveFile() { FileMustExist = false; }
    bool Show();
};

class ChooseColor : public DialogObject {
public:
    // 0x00BBGGRR.
    std::uint32_t Color = 0;
    long Red() const { return Color & 0xFF; }
    long Green() const { return (Color >> 8) & 0xFF; }
    long Blue() const { return (Color >> 16) & 0xFF; }
    // Replace one byte by the value's low 8 bits; the top byte is cleared.
    void SetRed(long value) { setByte(0, value); }
    void SetGreen(long value) { setByte(8, value); }
    void SetBlue(long value) { setByte(16, value); }
    bool Show();

private:
    void setByte(int shift, long value);
};

// A font as the font dialog takes and gives it.
struct ScriptFont {
    std::string name = "Arial";
    long sizeTenths = 80;  // tenths of a point
    long weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// The font dialog offers face, size, weight, italic and underline; the
// underline only with Effects and EnableUnderline. Strikethrough is kept.
class ChooseFont : public DialogObject {
public:
    ScriptFont Font;
    bool Effects = true;
    bool EnableUnderline = true;
    bool Show();
};

}  // namespace scriptdialogs
