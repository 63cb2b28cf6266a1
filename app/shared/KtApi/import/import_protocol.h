#pragma once
// The protocol file of an import: a text file that the wizard creates in
// the user's temporary folder, heads with the date and the summary, lets
// the importer fill line by line (ImportMessage), closes with the date of
// the end, shows in the text viewer and deletes.
#include <cstdio>
#include <string>

class CImportProtokoll {
public:
    CImportProtokoll() = default;
    ~CImportProtokoll();
    CImportProtokoll(const CImportProtokoll&) = delete;
    CImportProtokoll& operator=(const CImportProtokoll&) = delete;

    // Creates (or empties) the file for writing; on failure shows the
    // system's error text in a message box and answers false.
    bool Open(const std::string& path);
    // Creates a new file with a unique name in the user's temporary folder
    // (only this user may read it); false with the error text shown.
    bool OpenTemporary();
    // Writes the text and a line end; false when the file is not open or
    // the write failed.
    bool WriteString(const std::string& text);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }
    // The error text of the last failed operation.
    const std::string& ErrorText() const { return error_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
};
