/*
 * Maps a picture number of a module to the icon shown for it. One constant table holds the rows;
 * callers either walk them all through a span or ask for the row of one number, and both ways lead
 * to the same constants, so nothing is copied and the pointers stay valid.
 */
#include "controls/library_icons.h"

#include <array>

namespace qvx {

namespace {

constexpr std::string_view kLibrary = "QVXClass";

// A row whose first and last number are equal stands for a single picture. Picture 148 has a
// second row for 151 instead of a range, because a range from 148 to 151 would also claim 149 and
// 150. A row that leaves out the fifth value counts as themed.
constexpr std::array kIcons{
    // Toolbar and button pictures.
    PictureIcon{kLibrary, kBmpOpen, 2, "document-open"},
    PictureIcon{kLibrary, kBmpBack, 21, "go-previous"},
    PictureIcon{kLibrary, kBmpPrint, 39, "document-print"},
    PictureIcon{kLibrary, kBmpEdit, 60, "document-edit"},
    PictureIcon{kLibrary, kBmpCancel, 65, "process-stop"},
    PictureIcon{kLibrary, kBmpSave, 69, "document-save"},
    PictureIcon{kLibrary, kBmpNote, 86, "kontora-note", false},
    PictureIcon{kLibrary, kBmpNoteEmpty, 89, "kontora-note-empty", false},
    PictureIcon{kLibrary, kBmpTextModules, 146, "insert-text"},
    PictureIcon{kLibrary, kBmpDone, kBmpDone, "kontora-done", false},
    PictureIcon{kLibrary, 151, 151, "kontora-done", false},
    // The edit fields' buttons.
    PictureIcon{kLibrary, kBmpLookup, kBmpLookup, "kontora-lookup", false},
    PictureIcon{kLibrary, kBmpCalendar, kBmpCalendar, "x-office-calendar"},
    PictureIcon{kLibrary, kBmpFirst, kBmpFirst, "go-first"},
    PictureIcon{kLibrary, kBmpPrevious, kBmpPrevious, "go-previous"},
    PictureIcon{kLibrary, kBmpLast, kBmpLast, "go-last"},
    PictureIcon{kLibrary, kBmpNext, kBmpNext, "go-next"},
    PictureIcon{kLibrary, kBmpDelete, kBmpDelete, "edit-delete"},
    PictureIcon{kLibrary, kBmpSearch, kBmpSearch, "edit-find"},
    // The memo toolbar.
    PictureIcon{kLibrary, kBmpMemoOpen, kBmpMemoOpen, "document-open"},
    PictureIcon{kLibrary, kBmpMemoSaveAs, kBmpMemoSaveAs, "document-save-as"},
    PictureIcon{kLibrary, kBmpMemoTextModules, kBmpMemoTextModules, "insert-text"},
    PictureIcon{kLibrary, kBmpMemoBold, kBmpMemoBold, "format-text-bold"},
    PictureIcon{kLibrary, kBmpMemoItalic, kBmpMemoItalic, "format-text-italic"},
    PictureIcon{kLibrary, kBmpMemoUnderline, kBmpMemoUnderline, "format-text-underline"},
    PictureIcon{kLibrary, kBmpMemoColor, kBmpMemoColor, "kontora-text-color", false},
    PictureIcon{kLibrary, kBmpMemoLeft, kBmpMemoLeft, "format-justify-left"},
    PictureIcon{kLibrary, kBmpMemoRight, kBmpMemoRight, "format-justify-right"},
    PictureIcon{kLibrary, kBmpMemoCenter, kBmpMemoCenter, "format-justify-center"},
    // The browse lists' own commands (the others use the pictures above).
    PictureIcon{kLibrary, kBmpNew, kBmpNew, "document-new"},
    PictureIcon{kLibrary, kBmpCopy, kBmpCopy, "edit-copy"},
    // Pictures of the suite's modules.
    PictureIcon{"KtUtils", kBmpTipOfTheDay, kBmpTipOfTheDay, "kontora-tip", false},
    PictureIcon{"KtUtils", kBmpChartCopy, kBmpChartCopy, "edit-copy"},
    PictureIcon{"KtUtils", kBmpChartBack, kBmpChartBack, "go-previous"},
    PictureIcon{"KtUtils", kBmpChartForward, kBmpChartForward, "go-next"},
    PictureIcon{"KtMain2", kBmpAddArticles, kBmpAddArticles, "list-add"},
};

}  // namespace

std::span<const PictureIcon> PictureIcons() { return kIcons; }

const PictureIcon* FindPictureIcon(std::string_view module, DWORD bitmapId)
{
    // Both ends of a range belong to it: number 20 of "QVXClass" lies in 19 to 21 and gives
    // "go-previous". The module name must match in case too, and the first fitting row wins, so a
    // new range must not overlap an earlier one of the same module.
    for (const PictureIcon& icon : kIcons)
        if (icon.module == module && bitmapId >= icon.first && bitmapId <= icon.last) return &icon;
    return nullptr;
}

}  // namespace qvx
