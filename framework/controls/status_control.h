#pragma once
// The status bar "QVXStatus32" with its pane layout ("$[170]$[70]$D$T") and
// the progress display of long operations (StatusCompInit, ...Update,
// ...Exit): a text and a progress bar that replace the panes meanwhile.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"

namespace qvx {

struct StatusLayout {
    std::vector<int> widths;        // dialog units (quarters of the base unit)
    std::vector<WORD> kinds;        // 6 "+", 4 "-", 5 otherwise
    bool date = false, time = false, keyboard = false;
    std::optional<std::string> text;  // shown in pane 0
};
inline constexpr int kMaxStatusPanes = 15;
// False with 16 or more panes.
bool ParseStatusLayout(std::string_view text, StatusLayout& out);

// Private messages of the status bar.
enum : UINT { QM_STATUS_PANETEXT = 1286, QM_STATUS_1287 = 1287 };

// Percentage of the progress display: position * 100 / total, at most 100,
// 0 when either is below 1.
int StatusPercent(LONG position, LONG total);

class StatusControl : public Control {
public:
    explicit StatusControl(const ControlCreate& create) : Control(create) {}
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

    bool hasRecord() const { return hasRecord_; }
    const StatusLayout& layout() const { return layout_; }
    int paneCount() const { return static_cast<int>(layout_.widths.size()); }
    // Right edges of the panes in dialog units (cumulative), the last -1.
    std::vector<int> paneEdges() const;
    const std::vector<std::string>& paneTexts() const { return paneTexts_; }
    bool simple() const { return simple_; }
    const std::string& simpleText() const { return simpleText_; }
    void setPaneText(int pane, const char* text);

    // Progress display.
    int progressInit(const char* text, LONG position, LONG total, int textWidth);
    int progressUpdate(LONG position);
    int progressExit();
    LONG percent() const { return percent_; }

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    int applyLayout(std::string_view text);
    bool hasRecord_ = false;
    StatusLayout layout_;
    std::vector<std::string> paneTexts_;
    bool simple_ = false;
    std::string simpleText_;
    LONG percent_ = 0;
    LONG total_ = 0;
};

// The progress bar "QVXProgress32".
class ProgressControl : public Control {
public:
    explicit ProgressControl(const ControlCreate& create) : Control(create) {}
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int position() const { return pos_; }
    void setRange(int lo, int hi);
    void setPosition(int pos);

protected:
    bool create(const ControlCreate& create) override;

private:
    int min_ = 0, max_ = 100, pos_ = 0;
};

}  // namespace qvx

int StatusCompInit(HWND status, const char* text, LONG position, LONG total);
int StatusCompUpdate(HWND status, LONG position);
int StatusCompExit(HWND status);
void ProgressSetRange(HWND bar, WORD minimum, WORD maximum);
void ProgressSetValue(HWND bar, WORD position);
