#pragma once
// The picture class "QVXPicture32": one picture shown scaled into the
// control's place, keeping its proportions (never larger than it is), with
// a sunken frame when the style has WS_BORDER. The control holds the
// picture's pixels, so a dialog can set and check it without a screen.
//
// The picture comes from a JPEG file, given as the control's text value
// (1282 with type 12: the file's path; "" empties it; 1283 gives the path
// back), or from pixels the owner holds (PictureSetPixels). A file that is
// missing or no complete JPEG leaves the control empty and the put fails.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/control.h"

namespace qvx {

class PictureControl : public Control {
public:
    explicit PictureControl(const ControlCreate& create) : Control(create) {}
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Shows the JPEG file; false (and empty) when it cannot be read.
    bool load(const std::string& path);
    // Shows width x height RGB pixels (three bytes each, rows from the
    // top); false (and empty) for a size that does not fit the pixels.
    bool setPixels(int width, int height, std::vector<std::uint8_t> rgb);
    void clear();

    bool hasPicture() const { return width_ > 0 && height_ > 0; }
    int pictureWidth() const { return width_; }
    int pictureHeight() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgb_; }
    const std::string& file() const { return file_; }
    // Counts every new picture, so that a view knows when to convert again.
    unsigned generation() const { return generation_; }

protected:
    bool create(const ControlCreate& create) override;

private:
    void show(int width, int height, std::vector<std::uint8_t> rgb, std::string file);

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgb_;
    std::string file_;
    unsigned generation_ = 0;
};

HWND CreatePictureControl(const ControlCreate& create);

// The picture control of a window (a dialog item: DlgGetItem): its
// pixels, emptied, or asked whether it shows one; false for a window that
// is no picture control (or pixels that do not fit the size).
bool PictureSetPixels(HWND picture, int width, int height, const std::vector<std::uint8_t>& rgb);
bool PictureClear(HWND picture);
bool PictureShown(HWND picture);

}  // namespace qvx
