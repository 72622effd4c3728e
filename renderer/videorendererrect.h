#pragma once
// Plain records the main program shares with the renderer: overlay rectangles and the visible
// part of a tile's picture.

#include <QColor>
#include <QRect>

#include <cstdint>

// One overlay rectangle in picture pixels (right and bottom inclusive). A rectangle with an invalid
// line colour is never drawn; expiry 0 never expires, otherwise it is seconds since 1970 (UTC).
struct _VideoRendererRect {
    QRect rect{QPoint(0, 0), QPoint(-1, -1)};  // invalid until set
    QColor lineColor;
    QColor secondColor;
    float lineWidth = -1.0f;  // -1 keeps the current line width
    bool filled = false;
    int64_t expiry = 0;

    _VideoRendererRect() = default;
    _VideoRendererRect(const QRect& r, const QColor& line, const QColor& second, float width, bool fill,
                       int64_t expiresAt)
        : rect(r), lineColor(line), secondColor(second), lineWidth(width), filled(fill), expiry(expiresAt)
    {
    }
};

// Visible part of a picture as fractions of its width and height; all zero shows the whole picture.
struct _VideoRendererFragment {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    uint32_t reserved = 0;  // travels with the record, read by nothing
};
