/*
 * Converts the store's values to and from text with Qt's number functions, which ignore the
 * process locale. Setters write through the ValueText overloads and reads parse back through
 * ParseValue. Points and sizes share the "(x,y)" layout: PairText builds it and SplitPair takes it
 * apart. Raw bytes go through HexText and DecodeHexText.
 */
#include "valuetext.h"

#include <QByteArray>

#include <utility>

namespace Kesto::settora {
namespace {

constexpr int kFloatFixedDecimals = 6;
constexpr int kDoubleFixedDecimals = 12;
constexpr int kGeneralDigits = 6;

QString PairText(const QString& first, const QString& second)
{
    return QStringLiteral("(%1,%2)").arg(first, second);
}

// Six significant digits, with exponent form for very large or small magnitudes: 0.1234567 gives
// "0.123457".
QString GeneralText(double value)
{
    return QString::number(value, 'g', kGeneralDigits);
}

// The two number texts of "(x,y)"; y is empty when the text holds no usable comma.
std::pair<QString, QString> SplitPair(const QString& text)
{
    // A text this short has no room for both brackets, so both parts come back empty and parse as
    // 0.
    if (text.size() < 2)
        return {};
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // No comma (indexOf gives -1), or a comma right after the opening character, sends the whole
    // inside to x with y empty: "(7)" gives x "7" and y "".
    if (comma < 2)
        return {text.mid(1, text.size() - 2).trimmed(), QString()};
    // For "(3, 4)" the comma is at 2, so x is mid(1, 1) = "3" and y is mid(3, 2) = " 4", trimmed
    // to "4".
    return {text.mid(1, comma - 1).trimmed(), text.mid(comma + 1, text.size() - comma - 2).trimmed()};
}

int HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    // Lower-case digits are never written; read them too rather than produce a wrong byte.
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    // Any other character counts as 0, so a stray character still yields a byte and the decode
    // goes on.
    return 0;
}

}  // namespace

QString ValueText(int value) { return QString::number(value); }
QString ValueText(unsigned int value) { return QString::number(value); }
QString ValueText(long value) { return QString::number(value); }
QString ValueText(unsigned long value) { return QString::number(value); }
QString ValueText(unsigned long long value) { return QString::number(value); }
// Six fixed decimals, so 1.5f is written as "1.500000".
QString ValueText(float value) { return QString::number(static_cast<double>(value), 'f', kFloatFixedDecimals); }
QString ValueText(double value) { return QString::number(value, 'f', kDoubleFixedDecimals); }
QString ValueText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
QString ValueText(const QString& value) { return value; }
QString ValueText(QPoint value) { return PairText(QString::number(value.x()), QString::number(value.y())); }
QString ValueText(QSize value) { return ValueText(QPoint(value.width(), value.height())); }
QString ValueText(QPointF value) { return PairText(GeneralText(value.x()), GeneralText(value.y())); }
QString ValueText(QSizeF value) { return ValueText(QPointF(value.width(), value.height())); }

// Defaults use general notation instead of the setters' fixed forms, so a default of 0.5 enters as
// "0.5" and not as "0.500000".
template <>
QString DefaultText<float>(const float& value)
{
    return GeneralText(static_cast<double>(value));
}
template <>
QString DefaultText<double>(const double& value)
{
    return GeneralText(value);
}

void ParseValue(const QString& text, int* value) { *value = text.toInt(); }
void ParseValue(const QString& text, unsigned int* value) { *value = text.toUInt(); }
void ParseValue(const QString& text, long* value) { *value = text.toLong(); }
void ParseValue(const QString& text, unsigned long* value) { *value = text.toULong(); }

void ParseValue(const QString& text, unsigned long long* value)
{
    if (text.startsWith(QLatin1String("0x")))
        *value = QStringView(text).mid(2).toULongLong(nullptr, 16);
    else
        *value = text.toULongLong();
}

void ParseValue(const QString& text, float* value) { *value = text.toFloat(); }
void ParseValue(const QString& text, double* value) { *value = text.toDouble(); }
// Read through toLongLong, so "1" and "-3" are true, while "true" and "0.5" do not parse and read
// false.
void ParseValue(const QString& text, bool* value) { *value = text.toLongLong() != 0; }
void ParseValue(const QString& text, QString* value) { *value = text; }

void ParseValue(const QString& text, QPoint* value)
{
    const auto [x, y] = SplitPair(text);
    *value = QPoint(x.toInt(), y.toInt());
}

void ParseValue(const QString& text, QSize* value)
{
    QPoint point;
    // A size uses the point layout, with width as x and height as y.
    ParseValue(text, &point);
    *value = QSize(point.x(), point.y());
}

void ParseValue(const QString& text, QPointF* value)
{
    const auto [x, y] = SplitPair(text);
    *value = QPointF(x.toFloat(), y.toFloat());
}

void ParseValue(const QString& text, QSizeF* value)
{
    QPointF point;
    ParseValue(text, &point);
    *value = QSizeF(point.x(), point.y());
}

QString HexText(const char* bytes, unsigned long count)
{
    // Each byte gives two digits, high half first.
    return QString::fromLatin1(QByteArray(bytes, static_cast<qsizetype>(count)).toHex().toUpper());
}

unsigned long DecodeHexText(const QByteArray& text, unsigned long limit, char* out)
{
    unsigned long decoded = 0;
    // The i + 1 < limit test stops before a lone last digit. With limit 5 only the pairs at 0-1
    // and 2-3 decode, giving 2 bytes. The caller keeps limit within the text's size and gives out
    // room for limit / 2 bytes.
    for (unsigned long i = 0; i + 1 < limit; i += 2)
        out[decoded++] = static_cast<char>(HexDigitValue(text[i]) * 16 + HexDigitValue(text[i + 1]));
    return decoded;
}

}  // namespace Kesto::settora
