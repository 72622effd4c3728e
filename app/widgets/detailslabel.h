#pragma once
// A label for lines of plain text that change a few at a time, such as a car's details: each line is laid
// out once and kept until its own text, the font or the width changes. A plain QLabel lays out all of
// its text for every size question and every paint, which made each reading of the current car cost the
// GUI thread more than the rest of the history's update. Draws top left, within the label's margin; with
// word wrap a line longer than the width goes on below.

#include <QLabel>
#include <QStaticText>
#include <vector>

class CDetailsLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Line {
        QString text;
        QStaticText layout;
        bool laidOut = false;
    };

    // The lines laid out for a text area `width` pixels wide (-1: no wrapping).
    const std::vector<Line>& linesFor(int width) const;
    qreal lineHeight(const Line& line) const;
    int heightOf(const std::vector<Line>& lines) const;
    QTextOption lineOption() const;
    // What the margin and frame take from the label's size.
    QSize chrome() const;
    QRect textArea() const;

    // One layout for the width the label is drawn at, one unwrapped for its size hint.
    mutable std::vector<Line> m_drawn;
    mutable int m_drawnWidth = -2;
    mutable bool m_drawnWrapped = false;
    mutable std::vector<Line> m_unwrapped;
};
