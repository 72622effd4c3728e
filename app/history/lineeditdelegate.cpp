/*
 * Normalises plate text and wires each editor it creates, so every edit passes through that
 * normalisation before the text is shown.
 */
#include "lineeditdelegate.h"

#include <QLineEdit>

namespace {

constexpr char16_t kCyrillic[] = u"АВЕКМНОРСТУХІ";
constexpr char kLatin[] = "ABEKMHOPCTYXI";

}  // namespace

QString CLineEditDelegate::normalizedPlateText(const QString& text)
{
    QString result;
    for (const QChar c : text.toUpper()) {
        // The ASCII check keeps digits of other scripts out.
        if (c.isDigit() && c.unicode() < 128) {
            result += c;
        } else if (c >= u'A' && c <= u'Z') {
            result += c;
        } else if (const auto* found = std::char_traits<char16_t>::find(kCyrillic, std::size(kCyrillic) - 1, c.unicode())) {
            // A Cyrillic letter is mapped by position: both strings have the same length and
            // order, so its index in kCyrillic picks the Latin letter. setText then moves the
            // cursor, which is why slotTextEdited puts it back.
            result += QLatin1Char(kLatin[found - kCyrillic]);
        }
    }
    return result;
}

QWidget* CLineEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    connect(editor, &QLineEdit::textEdited, this, &CLineEditDelegate::slotTextEdited);
    return editor;
}

void CLineEditDelegate::slotTextEdited(const QString& text)
{
    auto* editor = qobject_cast<QLineEdit*>(sender());
    if (!editor)
        return;
    const int cursor = editor->cursorPosition();
    editor->setText(normalizedPlateText(text));
    editor->setCursorPosition(cursor);
}
