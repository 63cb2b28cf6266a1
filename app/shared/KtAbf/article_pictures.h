#pragma once
// The picture of an article for the web shop: a JPEG file in the company's
// picture folder named by a new GUID (36 characters, no extension); the
// article row holds the name (ArtAbbildung).
//
// A picture chosen on the page (BMP or JPEG) is held in memory until the
// article is stored; it is then written as a new JPEG file. The file it
// replaces, or the one the user removed, is deleted only after the article
// row was stored; when storing the row fails, the new file goes and the
// old name is put back. A picture that cannot be written never keeps the
// article from being stored: the user is told.
#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf {

struct PictureState {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // the picture shown, three bytes a pixel
    bool pending = false;           // a new picture waits to be written
    bool replaced = false;          // it replaces the article's picture
    bool removed = false;           // the user removed the picture
    std::string remembered;         // the file to delete once the article is stored
};

// Reads a picture file: JPEG, or an uncompressed 24- or 32-bit BMP.
bool LoadPictureFile(const std::string& path, bool bmp, PictureState* picture);

// The article shown: its picture loaded (a failure is told and empties the
// name in the record).
void ShowPicture(HWND mainWindow, HWND owner, tagWUXRECORD* article, PictureState* picture);
// A copy: the source's picture pending, so that the copy gets its own file.
void CopyPictureForCopy(HWND mainWindow, HWND owner, tagWUXRECORD* article, PictureState* picture);
// "Bild hinzufügen...": a file chosen by the user.
void ChoosePicture(HWND mainWindow, HWND owner, const std::string& current, PictureState* picture);
// "Bild entfernen".
void RemovePicture(tagWUXRECORD* article, PictureState* picture);
// Before the article row is stored: a pending picture written under a new
// name. False when it could not be written (the user was told).
bool StorePendingPicture(HWND mainWindow, HWND owner, tagWUXRECORD* article, PictureState* picture);
// After the article row was stored (or storing failed).
void FinishPicture(HWND mainWindow, HWND owner, tagWUXRECORD* article, PictureState* picture, bool stored);
// What the page says of the picture: its size, or "Kein Bild".
std::string PictureCaption(const tagWUXRECORD* article, const PictureState& picture);

}  // namespace ktabf
