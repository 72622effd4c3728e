/*
 * Implements CDetailsLabel's layout cache. linesFor splits the text at line breaks and keeps one
 * prepared QStaticText per line, laying a line out again only when its text at that position
 * changes. It keeps two caches: m_unwrapped, read by sizeHint, and m_drawn, used by paintEvent and
 * heightForWidth for one width at a time. A change of width or wrap mode clears m_drawn, and a
 * font or style change clears both. chrome and textArea convert between the label's size and the
 * text area.
 */
#include "detailslabel.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace {

// Tabs stop every eight average characters, as a label that expands its tabs puts them.
constexpr int kTabStopCharacters = 8;

}  // namespace

QTextOption CDetailsLabel::lineOption() const
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    // A tab stop is eight widths of 'x' in the current font.
    option.setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char('x')) * kTabStopCharacters);
    return option;
}

const std::vector<CDetailsLabel::Line>& CDetailsLabel::linesFor(int width) const
{
    // A width of -1 uses the unwrapped cache, which no width change clears; a new width or wrap
    // setting drops every drawn line.
    std::vector<Line>& lines = width < 0 ? m_unwrapped : m_drawn;
    if (width >= 0 && (width != m_drawnWidth || wordWrap() != m_drawnWrapped)) {
        lines.clear();
        m_drawnWidth = width;
        m_drawnWrapped = wordWrap();
    }
    QStringList texts = text().split(QLatin1Char('\n'));
    // A closing line break adds no line of its own.
    if (texts.size() > 1 && texts.last().isEmpty())
        texts.removeLast();
    // Lines are matched by position: a line keeps its layout only if the text at the same index
    // has not changed.
    lines.resize(size_t(texts.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        if (line.laidOut && line.text == texts[qsizetype(i)])
            continue;
        line.text = texts[qsizetype(i)];
        line.laidOut = true;
        line.layout = QStaticText(line.text);
        line.layout.setTextFormat(Qt::PlainText);
        line.layout.setTextOption(lineOption());
        // A text width of -1 sets no limit, so the line never wraps.
        line.layout.setTextWidth(width < 0 || !wordWrap() ? -1 : width);
        // Preparing with the widget's font means painting does not have to lay the line out again.
        line.layout.prepare(QTransform(), font());
    }
    return lines;
}

// An empty line keeps the room of a line of text.
qreal CDetailsLabel::lineHeight(const Line& line) const
{
    return line.text.isEmpty() ? fontMetrics().lineSpacing() : line.layout.size().height();
}

int CDetailsLabel::heightOf(const std::vector<Line>& lines) const
{
    qreal height = 0;
    for (const Line& line : lines)
        height += lineHeight(line);
    return qCeil(height);
}

QSize CDetailsLabel::chrome() const
{
    const QMargins margins = contentsMargins();
    const int around = 2 * margin();
    return {margins.left() + margins.right() + around, margins.top() + margins.bottom() + around};
}

QRect CDetailsLabel::textArea() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QSize CDetailsLabel::sizeHint() const
{
    const std::vector<Line>& lines = linesFor(-1);
    qreal width = 0;
    for (const Line& line : lines)
        width = std::max(width, line.layout.size().width());
    // The widest line sets the width; the height is at least one font line even for empty text,
    // plus the margins.
    return QSize(qCeil(width), std::max(heightOf(lines), fontMetrics().height())) + chrome();
}

QSize CDetailsLabel::minimumSizeHint() const
{
    // A wrapping label may be as narrow as its layout wants: its height follows the width.
    if (wordWrap())
        return QSize(0, fontMetrics().height()) + chrome();
    return sizeHint();
}

int CDetailsLabel::heightForWidth(int width) const
{
    if (!wordWrap())
        return QLabel::heightForWidth(width);
    // The text width is the given width minus the margins and frame, clamped at 0.
    const int textWidth = std::max(0, width - chrome().width());
    return std::max(heightOf(linesFor(textWidth)), fontMetrics().height()) + chrome().height();
}

void CDetailsLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = textArea();
    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    qreal top = area.top();
    // The text wraps at the area's width only when word wrap is on. Lines that start below the
    // area are not drawn.
    for (const Line& line : linesFor(wordWrap() ? area.width() : -1)) {
        if (top > area.bottom())
            break;
        if (!line.text.isEmpty())
            painter.drawStaticText(QPointF(area.left(), top), line.layout);
        top += lineHeight(line);
    }
}

void CDetailsLabel::changeEvent(QEvent* event)
{
    // Another font (or style) lays every line out again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_drawn.clear();
        m_unwrapped.clear();
    }
    QLabel::changeEvent(event);
}
