#pragma once
// The form print interface: one print job per form handle. A module opens a
// form of the form libraries, sets its form-event procedure, binds its
// records to the bands, prints header, blocks and footer and hands the job
// to the output:
//   FormInit -> FormOpen -> FormSetEvent -> FormSetRecord ... ->
//   FormPrintHeader -> FormPrintBlock ... -> FormPrintFooter -> FormPrint ->
//   FormClose -> FormExit
// Every function takes the form handle first and returns nonzero for
// success and 0 for failure or a null handle.
#include "forms/attributes.h"
#include "forms/form.h"
#include "forms/formlib_convert.h"
#include "forms/formlib_read.h"
#include "utils/list.h"

// Band types of FormSetRecord.
enum : int { SETFIRSTHEADER = 1, SETHEADER = 2, SETBLOCK = 3, SETFOOTER = 4, SETLASTFOOTER = 5 };

// Option bits of the FormOpen family.
enum : DWORD {
    FORMOPEN_PRINTDIALOG = 0x4,
    FORMOPEN_PREVIEW = 0x8,
    FORMOPEN_NOPREVIEW = 0x10,
    FORMOPEN_VALUEEVENTS = 0x200,
    FORMOPEN_CHANNEL1OFF = 0x400,
    FORMOPEN_CHANNEL2OFF = 0x800,
    FORMOPEN_CHANNEL3OFF = 0x1000,
    FORMOPEN_NOOUTPUT = 0x2000,
};

// ------------------------------------------------------------------ job life
HFORM FormInit(HWND hWndMain, const char* title);
// Texts after the title (each optional): global and company form library,
// user and company name; SettingsWrite replaces the settings store for the
// print options; text9..11 start the form designer from the options.
HFORM FormInitExtra(HWND hWndMain, const char* title, const char* globalPath, const char* mandantPath,
                    const char* user, const char* mandantName, void* reserved, FORMSETTINGSPROC settingsWrite,
                    const char* text9, const char* text10, const char* text11);
BOOL FormExit(HFORM form);

BOOL FormOpen(HFORM form, const char* library, const char* name, DWORD options);
BOOL FormOpenEx(HFORM form, const char* library, const char* name, DWORD options, BOOL usePrintingOffset);
BOOL FormOpenExEx(HFORM form, const char* library, const char* name, DWORD options, BOOL usePrintingOffset,
                  const char* variant);
BOOL FormOpenExExEx(HFORM form, const char* library, const char* name, DWORD options, BOOL usePrintingOffset,
                    const char* variant, const char* optionsKey);
BOOL FormOpenExExWithId(HFORM form, const char* library, int id, DWORD flags, BOOL usePrintingOffset,
                        const char* optionsKey);
BOOL FormClose(HFORM form);

// ------------------------------------------------------------------ job data
BOOL FormGetInfo(HFORM form, int* pageNumber, int* lastPageIndex, int* outputResult);
BOOL FormSetSysFieldStr(HFORM form, int number, const char* text);
BOOL FormSetSysFieldValue(HFORM form, int number, int valueType, const void* value);
BOOL FormSetRecord(HFORM form, int type, int blockId, tagWUXRECORD* record);
BOOL FormSetEvent(HFORM form, FORMEVENTPROC proc, void* user);
BOOL FormSetCurrencyInfo(HFORM form, int source, int print, int complement);
BOOL FormSetCopyCount(HFORM form, int copies);
BOOL FormSetVariant(HFORM form, BOOL globVariant, BOOL origVariant, const char* variantName);
// kind 1 metafile, 2 bitmap, 4 icon; the job owns the picture from now on.
BOOL FormSetPictureHandle(HFORM form, int kind, int slot, qvx::forms::Picture* picture);
BOOL FormSetPictureFile(HFORM form, int kind, int slot, const char* fileName);
BOOL FormSetFaxAttributes(HFORM form, const char* number, const char* recipient);

// ------------------------------------------------------------------ printing
BOOL FormPrintHeader(HFORM form);
BOOL FormPrintBlock(HFORM form, int blockId);
BOOL FormPrintLineFeed(HFORM form);
BOOL FormPrintFormFeed(HFORM form);
BOOL FormPrintFooter(HFORM form);
BOOL FormNewPage(HFORM form);
BOOL FormPrint(HFORM form);
BOOL _FormPrintEx(HFORM form);
BOOL FormGetBlockHeight(HFORM form, int blockId, int* height, int* variable);
BOOL FormGetRemaining(HFORM form, int* remaining);
BOOL FormSetFooterHeight(HFORM form, int height);
BOOL FormSetLastFooterHeight(HFORM form, int height);
BOOL FormBlockBegin(HFORM form);
BOOL FormBlockEnd(HFORM form);
BOOL FormRepeatBlock(HFORM form, int blockId, int count);
// Lists of ints (ListNew(sizeof(int))), one entry per column.
BOOL FormDuplicateBlock(HFORM form, int blockId, HLIST widths, HLIST alignments, HLIST fieldIds);
BOOL FormGetBlocks(HFORM form, int* count, std::uint8_t*** blocks);
BOOL FormGetGlobals(HFORM form, int* n1, std::uint8_t** p1, int* n2, std::uint8_t** p2, int* n3, std::uint8_t** p3,
                    int* n4, std::uint8_t** p4);
int FormGetIdFromName(HFORM form, const char* name);
const char* FormGetNameFromId(HFORM form, int blockId);

namespace qvx::forms {

// The host's text answer to a window message (company name, folders ...),
// empty when the host does not answer.
std::string HostText(HWND main, UINT msg);

}  // namespace qvx::forms
