#pragma once
// Text forms of the store's value types. Number texts never depend on the process locale.

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace Kesto::settora {

// The form a setter writes.
QString ValueText(int value);
QString ValueText(unsigned int value);
QString ValueText(long value);
QString ValueText(unsigned long value);
QString ValueText(unsigned long long value);
QString ValueText(float value);
QString ValueText(double value);
QString ValueText(bool value);
QString ValueText(const QString& value);
QString ValueText(QPoint value);
QString ValueText(QSize value);
QString ValueText(QPointF value);
QString ValueText(QSizeF value);

// The form of a default that a read enters for an absent key: floating-point values in general
// notation, everything else as a setter writes it.
template <typename T>
QString DefaultText(const T& value)
{
    return ValueText(value);
}
template <>
QString DefaultText<float>(const float& value);
template <>
QString DefaultText<double>(const double& value);

// Text that is not a number reads as 0.
void ParseValue(const QString& text, int* value);
void ParseValue(const QString& text, unsigned int* value);
void ParseValue(const QString& text, long* value);
void ParseValue(const QString& text, unsigned long* value);
// "0x" (lower-case x only) selects hexadecimal.
void ParseValue(const QString& text, unsigned long long* value);
void ParseValue(const QString& text, float* value);
void ParseValue(const QString& text, double* value);
// True for a decimal integer other than 0.
void ParseValue(const QString& text, bool* value);
void ParseValue(const QString& text, QString* value);
// "(x,y)": the first and the last character are skipped whatever they are.
void ParseValue(const QString& text, QPoint* value);
void ParseValue(const QString& text, QSize* value);
void ParseValue(const QString& text, QPointF* value);
void ParseValue(const QString& text, QSizeF* value);

// Two upper-case hexadecimal digits per byte, high half first.
QString HexText(const char* bytes, unsigned long count);
// Decodes whole pairs that lie within the first limit bytes of the text into out; returns the
// number of bytes decoded.
unsigned long DecodeHexText(const QByteArray& text, unsigned long limit, char* out);

}  // namespace Kesto::settora
