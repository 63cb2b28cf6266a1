/*
 * Loads BMP and JPEG pixels into a PictureState, writes them out as a JPEG file and keeps the
 * picture name in the article record in step with that. Showing, copying, choosing and removing
 * set up the pixels and flags while the article is edited. StorePendingPicture has to run before
 * the article row is written, because it puts the new name into the record, and FinishPicture
 * afterwards with the outcome of that write. Between the two, the name of the old file travels in
 * remembered.
 */
#include "KtAbf/article_pictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "KtAbf/article_record.h"
#include "KtAbf/module_instance.h"
#include "KtUtils/module_instance.h"
#include "controls/jpeg_file.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf {
namespace {

constexpr std::size_t kMaxPath = 260;
constexpr int kMaxSide = 65500;

// Builds a little-endian number from its highest byte down: the bytes 10 02 (hex) give 0x02, then
// 0x0210 = 528. The caller must have checked that the bytes lie inside b.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

bool readBmp(const std::string& path, PictureState* p)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 54 bytes are the file header (14) and the info header (40), so the fixed offsets read below
    // exist.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    const std::uint32_t offset = le(b, 10, 4);
    const auto width = static_cast<std::int32_t>(le(b, 18, 4));
    const auto rawHeight = static_cast<std::int32_t>(le(b, 22, 4));
    const std::uint32_t bits = le(b, 28, 2), compression = le(b, 30, 4);
    // The height may be negative, which marks rows stored from the top down. Bounding both sides
    // also keeps the negation and the size products below from overflowing.
    if ((bits != 24 && bits != 32) || compression != 0 || width <= 0 || width > kMaxSide || rawHeight == 0 ||
        rawHeight < -kMaxSide || rawHeight > kMaxSide)
        return false;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    // BMP rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and a
    // stride of 16.
    const std::size_t bytes = bits / 8, stride = (std::size_t(width) * bytes + 3) / 4 * 4;
    // Dividing the bytes left by the stride, instead of multiplying height by stride, checks that
    // the rows fit without a product that could overflow.
    if (offset > b.size() || (b.size() - offset) / stride < std::size_t(height)) return false;
    p->rgb.assign(std::size_t(width) * std::size_t(height) * 3, 0);
    for (int y = 0; y < height; ++y) {
        const std::size_t src = offset + stride * std::size_t(rawHeight < 0 ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::size_t s = src + std::size_t(x) * bytes,
                              d = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            // BMP stores blue, green, red; rgb wants red first. A fourth byte of 32-bit pixels is
            // skipped.
            p->rgb[d] = b[s + 2];
            p->rgb[d + 1] = b[s + 1];
            p->rgb[d + 2] = b[s];
        }
    }
    p->width = width;
    p->height = height;
    return true;
}

std::string pictureFolder(HWND mainWindow)
{
    char folder[kMaxPath] = "";
    return GetPicturePath(mainWindow, folder, 0, sizeof folder) ? std::string(folder) : std::string();
}

std::string pathOf(const std::string& folder, const std::string& name)
{
    return (std::filesystem::path(folder) / name).string();
}

void clearPicture(PictureState* p)
{
    p->rgb.clear();
    p->width = p->height = 0;
}

}  // namespace

bool LoadPictureFile(const std::string& path, bool bmp, PictureState* p)
{
    // Read into a local state, so that a failed load leaves the picture in p as it was. The flags
    // of p are not touched either way.
    PictureState read;
    const bool ok = bmp ? readBmp(path, &read) : qvx::readJpegFile(path, read.width, read.height, read.rgb);
    if (!ok) return false;
    p->rgb = std::move(read.rgb);
    p->width = read.width;
    p->height = read.height;
    return true;
}

void ShowPicture(HWND mainWindow, HWND owner, tagWUXRECORD* article, PictureState* p)
{
    clearPicture(p);
    p->removed = false;
    const std::string name = qvx::TextField(article, k::ArtAbbildung);
    if (name.empty()) return;
    const std::string folder = pictureFolder(mainWindow);
    if (folder.empty() || !LoadPictureFile(pathOf(folder, name), false, p)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sBildNichtGeladen);
        // The name is emptied only when the folder was known; without a folder the file may well
        // exist, so the record keeps it.
        if (!folder.empty()) SetFieldValue(article, k::ArtAbbildung, "");
    }
}

void CopyPictureForCopy(HWND mainWindow, HWND owner, tagWUXRECORD* article, PictureState* p)
{
    clearPicture(p);
    const std::string name = qvx::TextField(article, k::ArtAbbildung);
    if (name.empty()) return;
    const std::string folder = pictureFolder(mainWindow);
    if (folder.empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sBildNichtGeladen);
        return;
    }
    p->pending = LoadPictureFile(pathOf(folder, name), false, p);
    if (!p->pending) DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sBildNichtGeladen);
    // The copy must not point at the source's file, since deleting or replacing its picture would
    // then take the source's away.
    SetFieldValue(article, k::ArtAbbildung, "");
    qvx::SetLongField(article, k::ArtPicUploaded, 0);
}

void ChoosePicture(HWND, HWND owner, const std::string& current, PictureState* p)
{
    std::string file;
    if (!DlgOpenFile(owner, Text(a::sBildAuswaehlen).c_str(), Text(a::sBildFilter).c_str(), file, 0)) return;
    const std::string ext = std::filesystem::path(file).extension().string();
    const bool bmp = ext == ".bmp" || ext == ".BMP";
    p->pending = LoadPictureFile(file, bmp, p);
    if (!p->pending) DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sBildNichtGeladen);
    // An article without a picture name has no old file, so nothing is marked for deletion.
    if (p->pending && !current.empty()) p->replaced = true;
}

void RemovePicture(tagWUXRECORD* article, PictureState* p)
{
    clearPicture(p);
    p->pending = false;
    const std::string name = qvx::TextField(article, k::ArtAbbildung);
    // A second removal finds the name already empty and must not overwrite the one remembered by
    // the first.
    if (!name.empty()) p->remembered = name;
    p->removed = true;
    SetFieldValue(article, k::ArtAbbildung, "");
}

bool StorePendingPicture(HWND mainWindow, HWND owner, tagWUXRECORD* article, PictureState* p)
{
    // The old name has to be saved before the new GUID overwrites it in the record.
    if (p->replaced) p->remembered = qvx::TextField(article, k::ArtAbbildung);
    if (!p->pending || p->rgb.empty()) return true;
    const std::string folder = pictureFolder(mainWindow);
    char guid[40] = "";
    // 37 is the 36 characters of the GUID and the terminating null.
    bool ok = !folder.empty() && CreateGUID(guid, 37);
    const std::string path = ok ? pathOf(folder, guid) : std::string();
    ok = ok && path.size() < kMaxPath && qvx::writeJpegFile(path, p->width, p->height, p->rgb);
    if (ok) {
        SetFieldValue(article, k::ArtAbbildung, guid);
        p->pending = false;
        return true;
    }
    if (!path.empty()) {
        // The file may be half written or not exist at all; with the error code, remove does not
        // throw in either case.
        std::error_code error;
        std::filesystem::remove(path, error);
    }
    SetFieldValue(article, k::ArtAbbildung, "");
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sBildNichtGespeichert);
    return false;
}

void FinishPicture(HWND mainWindow, HWND owner, tagWUXRECORD* article, PictureState* p, bool stored)
{
    if (!stored) {
        // The row in the table still names the old file, so the new one is deleted and the record
        // gets the old name back; pending lets the next attempt write the pixels again.
        if (p->replaced) {
            DeleteArticlePicture(mainWindow, qvx::TextField(article, k::ArtAbbildung));
            SetFieldValue(article, k::ArtAbbildung, p->remembered.c_str());
            p->pending = true;  // the picture is still the one chosen
        }
        return;
    }
    if (!p->remembered.empty() && (p->replaced || p->removed)) {
        if (DeleteArticlePicture(mainWindow, p->remembered))
            qvx::SetLongField(article, k::ArtPicUploaded, 0);
        else
            DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sAltesBildNichtGeloescht);
    }
    *p = PictureState{};
}

std::string PictureCaption(const tagWUXRECORD* article, const PictureState& p)
{
    if (p.rgb.empty()) return Text(a::sKeinBild);
    std::string text = std::to_string(p.width) + " x " + std::to_string(p.height) + Text(a::sBildpunkte);
    const std::string name = qvx::TextField(article, k::ArtAbbildung);
    // A pending picture has no file of its own yet, so it is labelled as new before the record's
    // name is considered.
    if (p.pending)
        text += Text(a::sBildNeu);
    else if (!name.empty())
        text += " (" + name + ")";
    return text;
}

}  // namespace ktabf
