/*
 * Keeps one picture as RGB bytes together with the path it was loaded from. It arrives either as a
 * JPEG path in a text value or as raw pixels, and both routes end in show, which replaces size,
 * pixels and path together. Input that cannot be used clears the picture instead of keeping the
 * old one. The free functions at the end find the control by its window handle and return false
 * when there is none.
 */
#include "controls/picture_control.h"

#include <cstring>

#include "controls/control_messages.h"
#include "controls/jpeg_file.h"
#include "controls/library.h"
#include "controls/library_classes.h"
#include "utils/values.h"

namespace qvx {

bool PictureControl::create(const ControlCreate&)
{
    setClassCode(CC_IMAGE);
    SetWindowText(window(), "");
    return true;
}

void PictureControl::show(int width, int height, std::vector<std::uint8_t> rgb, std::string file)
{
    width_ = width;
    height_ = height;
    rgb_ = std::move(rgb);
    file_ = std::move(file);
    // Counts up even when the same file is loaded again, so an equal path and size do not hide a
    // change.
    ++generation_;
    changed();
}

bool PictureControl::load(const std::string& path)
{
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    if (path.empty() || !readJpegFile(path, w, h, rgb)) {
        clear();
        // An empty path is a request to clear and succeeds; an unreadable file clears too but
        // reports failure.
        return path.empty();
    }
    show(w, h, std::move(rgb), path);
    return true;
}

bool PictureControl::setPixels(int width, int height, std::vector<std::uint8_t> rgb)
{
    // Three bytes per pixel, so 4 by 2 needs exactly 24. The factors are widened first, so the
    // product is not computed in int.
    if (width <= 0 || height <= 0 || rgb.size() != std::size_t(width) * std::size_t(height) * 3) {
        clear();
        return false;
    }
    show(width, height, std::move(rgb), "");
    return true;
}

void PictureControl::clear()
{
    // Already empty, so neither the generation nor the display is touched.
    if (!hasPicture() && file_.empty()) return;
    show(0, 0, {}, "");
}

LRESULT PictureControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case QM_CLASSCODE: return CC_IMAGE;
    case QM_PUTVALUE:
        if (LoWord(wParam) != QVT_TEXT || !lParam) return 0;
        return load(reinterpret_cast<const char*>(lParam)) ? 1 : 0;
    case QM_GETVALUE: {
        const std::size_t size = HiWord(wParam);
        // The terminator needs room too: a path of 10 characters takes a size of at least 11. A
        // smaller buffer is left untouched instead of getting a cut path.
        if (LoWord(wParam) != QVT_TEXT || !lParam || size <= file_.size()) return 0;
        std::memcpy(reinterpret_cast<char*>(lParam), file_.c_str(), file_.size() + 1);
        return 1;
    }
    case QM_SETFORMAT:
    case QM_MERGEFORMAT: return 0;
    default: return Control::message(msg, wParam, lParam);
    }
}

HWND CreatePictureControl(const ControlCreate& create)
{
    return BindControl(std::make_unique<PictureControl>(create), create);
}

bool PictureSetPixels(HWND picture, int width, int height, const std::vector<std::uint8_t>& rgb)
{
    auto* p = ControlAs<PictureControl>(picture);
    return p && p->setPixels(width, height, rgb);
}

bool PictureClear(HWND picture)
{
    auto* p = ControlAs<PictureControl>(picture);
    if (p) p->clear();
    return p != nullptr;
}

bool PictureShown(HWND picture)
{
    const auto* p = ControlAs<PictureControl>(picture);
    return p && p->hasPicture();
}

}  // namespace qvx
