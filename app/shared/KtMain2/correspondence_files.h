#pragma once
// The files of the correspondence: the company's document folder, the
// checks that keep a file operation inside it, and opening a file for the
// user. A file is opened by handing its path to the desktop's opener
// (`xdg-open`) as one argument, never through a shell; it is deleted only
// when its real path (links resolved) lies inside the document folder.
#include <functional>
#include <string>
#include <string_view>

#include "win/types.h"

namespace ktmain2 {

// The path of the open company's file; empty without a company.
std::string CompanyFile(HWND mainWindow);
// The document folder of the open company: "Dokumente" beside the company
// file; empty without a company.
std::string CorrespondenceFolder(HWND mainWindow);
// A name that stays one file name inside a folder: not empty, no "/" or
// "\", not "." or "..".
bool IsPlainFileName(std::string_view name);
// The folder of one account's documents below the document folder; empty
// when the account number is no plain file name.
std::string AccountDocumentFolder(HWND mainWindow, std::string_view account);
// True when the existing file's real path lies inside the folder.
bool FileInsideFolder(const std::string& path, const std::string& folder);

enum class FileRemoval { kDeleted, kMissing, kOutside, kFailed };
// Deletes the file when it lies inside the company's document folder.
FileRemoval RemoveCorrespondenceFile(HWND mainWindow, const std::string& path);

// Opens a file with the desktop's program for it; true when it started.
using CorrespondenceOpener = std::function<bool(const std::string& path)>;
// Replaces the opener (tests); an empty one restores `xdg-open`.
void SetCorrespondenceOpener(CorrespondenceOpener opener);
bool OpenCorrespondenceFile(const std::string& path);

}  // namespace ktmain2
