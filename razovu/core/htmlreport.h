#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "core/lprimage.h"
#include "core/lprrect.h"

namespace Kesto::razovu {

// A developer's HTML page of what the engines saw: paragraphs, nested sections and pictures with
// coloured rectangles drawn over them by a small script. Pictures are PNG files beside the page.
// A page that cannot be opened ignores every write.
class CHtmlReport {
public:
    static constexpr size_t kLineBufferSize = 2048;
    static constexpr int kColorCount = 17;

    // Opens folder + fileName; a separator is put between them when folder lacks one.
    CHtmlReport(const std::string& folder, const std::string& fileName);
    ~CHtmlReport();

    CHtmlReport(const CHtmlReport&) = delete;
    CHtmlReport& operator=(const CHtmlReport&) = delete;

    // Writes the picture's file now; it enters the page at the next flush with the rectangles
    // added until then. A later picture replaces a waiting one.
    void AddImage(const CLprImage* picture);
    void AddRawImage(const uint8_t* gray, int32_t width, int32_t height);
    // colour: 0 white, 1 silver, 2 gray, 3 black, 4 red, 5 orange, 6 yellow, 7 green, 8 aqua,
    // 9 blue, 10 purple, 11 fuchsia, 12 olive, 13 lime, 14 navy, 15 teal, 16 maroon.
    void AddRect(const CLprRect* rect, int colour);
    void AddParagraph(const std::string& text);
    void AddParagraphF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void OpenSection(const std::string& title);
    void CloseSection();
    // Ends the page; later calls write nothing more.
    void Close();

    bool IsOpen() const { return page_.is_open() && page_.good(); }

private:
    void WriteHeader();
    void FlushImage();

    std::ofstream page_;
    std::string folder_;
    std::string pictureStem_;
    int32_t depth_ = 0;
    uint32_t count_ = 0;
    std::string pendingName_;
    CLprRect pendingSize_;
    bool pending_ = false;
    bool closed_ = false;
    std::string rects_;
    char line_[kLineBufferSize] = {};
};

}  // namespace Kesto::razovu
