/*
 * Streams the HTML report page. The constructor opens the file and writes a header whose script
 * draws a picture onto a canvas and strokes rectangles over it. AddImage saves a picture at once
 * but holds it as pending, AddRect gathers script array entries in rects_, and the next paragraph,
 * section or Close flushes picture and rectangles together as one canvas block. count_ numbers
 * both the picture files and the canvas ids, and depth_ counts open sections so that Close can end
 * them all.
 */
#include "core/htmlreport.h"

#include <cstdarg>

#include "core/classicformat.h"

namespace Kesto::razovu {

namespace {

// The index is the colour number AddRect takes.
constexpr const char* kColorNames[CHtmlReport::kColorCount] = {
    "white", "silver", "gray",  "black", "red",  "orange", "yellow", "green", "aqua",
    "blue",  "purple", "fuchsia", "olive", "lime", "navy", "teal",   "maroon",
};
// Index 3 is black, so an out-of-range colour draws black.
constexpr int kFallbackColor = 3;
// Pictures wider than this get thicker rectangle lines.
constexpr int32_t kThinLineMaxWidth = 400;

constexpr const char* kHeader =
    "<!DOCTYPE html>\n"
    "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
    "<TITLE>HTML LPR REPORT</TITLE></HEAD>\n"
    "<BODY bgcolor=\"white\" text=\"#000000\" link=\"Red\" vlink=\"Maroon\" alink=\"Fuchsia\" "
    "style=\"font-family: Arial, 'Comic Sans MS', Courier; font-size: small\">\n"
    "<script> \n"
    "function loadImage(source, callback) { \n"
    "       var image = new Image();\n"
    "       image.src = source;\n"
    "       image.onload = function() {\n"
    "              callback(image);\n"
    "       };\n"
    " }\n"
    "function doImage( canvas, file, lineWidth, rects){\n"
    "    var context = document.getElementById(canvas).getContext('2d'); \n"
    "    loadImage(file, function(image) {\n"
    "    context.drawImage(image,0, 0);\n"
    "    context.save();\n"
    "    context.lineWidth = lineWidth;\n"
    "    for (var i = 0; i < rects.length; i++) {\n"
    "        context.beginPath();\n"
    "        context.strokeStyle = rects[i][0];\n"
    "        context.rect(rects[i][1],rects[i][2],rects[i][3],rects[i][4]);\n"
    "        context.stroke();\n"
    "    }\n"
    "    if ( image.width < 200 ) \n"
    "    {\n"
    "        context.scale(2,2);\n"
    "    }\n"
    "    context.restore();\n"
    "});\n"
    "}\n"
    "</script> \n";

// Escapes the four characters that could end a tag or a quoted attribute; single quotes pass
// through unchanged.
std::string EscapeHtml(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c; break;
        }
    }
    return escaped;
}

// Pictures are named after the page so that reports sharing a folder keep their own pictures.
std::string StemOf(const std::string& fileName) {
    // Cuts at the last dot, so "run.2.html" gives "run.2" and a name without a dot is kept whole.
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

// An empty folder stays empty, so the page opens relative to the working directory, and "out"
// becomes "out/".
CHtmlReport::CHtmlReport(const std::string& folder, const std::string& fileName)
    : folder_(folder.empty() || folder.back() == '/' ? folder : folder + "/"), pictureStem_(StemOf(fileName)) {
    page_.open(folder_ + fileName, std::ios::out | std::ios::trunc);
    // Written even when the open failed; a stream in a failed state then ignores it.
    WriteHeader();
}

CHtmlReport::~CHtmlReport() {
    Close();
}

void CHtmlReport::WriteHeader() {
    page_ << kHeader;
}

void CHtmlReport::AddImage(const CLprImage* picture) {
    if (picture == nullptr) {
        return;
    }
    // For page "report.html" with count_ 2 the file is "report_2.png"; count_ only advances on a
    // flush, so a picture replacing a waiting one reuses its name and overwrites its file.
    pendingName_ = pictureStem_ + "_" + std::to_string(count_) + ".png";
    picture->SaveToFile(folder_ + pendingName_);
    pendingSize_ = CLprRect(0, 0, picture->GetWidth(), picture->GetHeight());
    pending_ = true;
}

void CHtmlReport::AddRawImage(const uint8_t* gray, int32_t width, int32_t height) {
    const CLprImage picture(const_cast<uint8_t*>(gray), nullptr, width, height, width, 0, 0, false, false,
                            CLprImage::kLibraryFormat, CLprImage::kLibraryFormat);
    // AddImage saves the file and copies the size before it returns, so the temporary wrapper
    // around gray is not needed afterwards.
    AddImage(&picture);
}

void CHtmlReport::AddRect(const CLprRect* rect, int colour) {
    if (rect == nullptr) {
        return;
    }
    const char* name = kColorNames[colour >= 0 && colour < kColorCount ? colour : kFallbackColor];
    // Separators go only between entries, so the flushed array literal has no trailing comma.
    if (!rects_.empty()) {
        rects_ += ",\n";
    }
    // Each entry is [ "name", left, top, width, height ], matching rects[i][0] to rects[i][4] in
    // the header's doImage.
    rects_ += std::string("[ \"") + name + "\", " + std::to_string(rect->left) + ", " + std::to_string(rect->top) +
              ", " + std::to_string(rect->Width()) + ", " + std::to_string(rect->Height()) + "]";
}

void CHtmlReport::AddParagraph(const std::string& text) {
    // Flushing first puts a waiting picture above this paragraph.
    FlushImage();
    page_ << "<P>" << EscapeHtml(text) << "</P>\n";
}

void CHtmlReport::AddParagraphF(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // vsnprintf truncates to 2047 characters plus the terminator; the returned length is not used.
    FormatClassic(line_, sizeof(line_), format, args);
    va_end(args);
    AddParagraph(line_);
}

void CHtmlReport::OpenSection(const std::string& title) {
    FlushImage();
    page_ << "<div>\n";
    // The depth rises before the title is written, so the title sits inside the new div.
    ++depth_;
    AddParagraph(title);
}

void CHtmlReport::CloseSection() {
    // Surplus calls write nothing, which keeps the div tags balanced.
    if (depth_ > 0) {
        page_ << "</div>\n";
        --depth_;
    }
}

void CHtmlReport::Close() {
    // The destructor also calls Close, so an explicit Close followed by destruction writes the
    // footer only once.
    if (closed_) {
        return;
    }
    FlushImage();
    while (depth_ > 0) {
        CloseSection();
    }
    page_ << "</BODY>\n</HTML>\n";
    page_.close();
    closed_ = true;
}

void CHtmlReport::FlushImage() {
    if (!pending_) {
        return;
    }
    const std::string n = std::to_string(count_);
    // Pictures up to 400 pixels wide get 1-pixel lines, while a 640-wide frame gets 3-pixel lines.
    const int lineWidth = pendingSize_.Width() <= kThinLineMaxWidth ? 1 : 3;
    // n appears in both the canvas id and the array variable, so every block on the page has
    // distinct names.
    page_ << "<br/>\n<div>\n"
          << "<canvas id=\"myCanvas" << n << "\" width=\"" << pendingSize_.Width() << "\" height=\""
          << pendingSize_.Height() << "\"></canvas>\n"
          << "<script> \n"
          << "var rects" << n << " = [ \n"
          << rects_ << "\n"
          << "];\n"
          << "doImage( 'myCanvas" << n << "', '" << pendingName_ << "'," << lineWidth << ", rects" << n << ");\n"
          << "</script>\n</div>\n";
    // Rectangles belong to the flushed picture only; rectangles added while no picture waits stay
    // in rects_ until the next picture is flushed.
    rects_.clear();
    pending_ = false;
    ++count_;
}

}  // namespace Kesto::razovu
