/*
 * Builds the CSV text of the test report. A line starts with index, file name and time, then the
 * plate count and, per plate, text, symbol count, confidence, 11 symbol confidences and four
 * coordinates. Plates are sorted by falling confidence, equal ones keeping list order. Confidences
 * get decimal commas, and absent symbols or plates are filled with fixed placeholders.
 */
#include "testreport.h"

#include <QFile>

#include <algorithm>
#include <vector>

#include "eventlist.h"

namespace {

constexpr int kSymbolColumns = 11;
const QString kSeparator = QStringLiteral(";");
// Fills a symbol column beyond SymbolsCount, and all 11 columns of a line without plates.
const QString kNoConfidence = QStringLiteral("0,0;");
const QString kNoCoordinates = QStringLiteral("-1;-1;-1;-1;");

QString decimalComma(const QString& number)
{
    return QString(number).replace('.', ',');
}

QString fieldsStart(int index, const QString& fileName, int64_t timeMs)
{
    return QString::number(index) + kSeparator + CsvField(fileName) + kSeparator + QString::number(timeMs) + kSeparator;
}

// The text column holds "NULL" for no list and "0" for an empty one; the plate and symbol counts
// are 0, and every confidence and coordinate is a placeholder.
QString noPlateLine(int index, const QString& fileName, int64_t timeMs, const QString& text)
{
    return fieldsStart(index, fileName, timeMs) + "0;" + text + ";0;0,0;" + kNoConfidence.repeated(kSymbolColumns) +
           kNoCoordinates + "\n";
}

QString platePiece(const CEvent& event)
{
    const int symbols = event.GetValue("SymbolsCount").toInt();
    QString piece = CsvField(event.GetValue("Text")) + kSeparator + QString::number(symbols) + kSeparator +
                    decimalComma(event.GetValue("PlateConfidence")) + kSeparator;
    // SymbolsCount 3 gives three real confidences followed by eight placeholders; a count above 11
    // is cut at 11 columns.
    for (int i = 0; i < kSymbolColumns; ++i)
        piece += i < symbols ? decimalComma(event.GetValue(QString("SymbolConfidence_%1").arg(i))) + kSeparator
                             : kNoConfidence;
    for (const char* key : {"CoordsX", "CoordsY", "CoordsWidth", "CoordsHeight"})
        piece += event.GetValue(key) + kSeparator;
    return piece;
}

}  // namespace

bool comparePlateResults(const PlateRecord& a, const PlateRecord& b)
{
    return a.confidence > b.confidence;
}

QString CsvField(const QString& text)
{
    if (!text.contains(';') && !text.contains('"') && !text.contains('\n') && !text.contains('\r'))
        return text;
    // For example a"b;c becomes "a""b;c", with the inner quote doubled and the whole field quoted.
    return '"' + QString(text).replace("\"", "\"\"") + '"';
}

QString TestReportHeader()
{
    QString header = "Index;FileName;TimeConsumedMilliseconds;PlatesCount;Plate0Text;Plate0SymbolsCount;Plate0Confidence;";
    for (int i = 0; i < kSymbolColumns; ++i)
        header += QString("Plate0Symbol%1Confidence;").arg(i);
    return header + ";x;y;w;h\n";
}

QString TestReportLine(int index, const QString& fileName, int64_t timeMs, const CEventList* events)
{
    if (!events)
        return noPlateLine(index, fileName, timeMs, "NULL");
    if (events->Count() == 0)
        return noPlateLine(index, fileName, timeMs, "0");
    std::vector<PlateRecord> plates;
    for (int i = 0; i < events->Count(); ++i) {
        if (const CEvent* event = (*events)[i])
            plates.push_back({event->GetValue("PlateConfidence").toDouble(), platePiece(*event)});
    }
    std::stable_sort(plates.begin(), plates.end(), comparePlateResults);
    QString line = fieldsStart(index, fileName, timeMs) + QString::number(plates.size()) + kSeparator;
    for (const PlateRecord& plate : plates)
        line += plate.piece;
    return line + "\n";
}

bool StartTestReport(const QString& path)
{
    QFile file(path);
    // Truncate empties an existing report, so the header always starts the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    return file.write(TestReportHeader().toUtf8()) >= 0;
}

bool AppendTestReportLine(const QString& path, const QString& line)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    return file.write(line.toUtf8()) >= 0;
}
