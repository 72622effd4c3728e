#pragma once
// The offline test run's report: a CSV file (UTF-8, ";" separated, decimal commas) with a header
// and one line per reported picture.

#include <QString>

#include <cstdint>

class CEventList;

// A plate of a several-plates line: its confidence and its part of the line.
struct PlateRecord {
    double confidence = 0.0;
    QString piece;
};
// Orders the more confident plate first.
bool comparePlateResults(const PlateRecord& a, const PlateRecord& b);

// A field as the report writes it: quoted (inner quotes doubled) when it holds a separator, a quote
// or a line break, so a file name with ";" keeps the columns in place.
QString CsvField(const QString& text);

// The header, with its empty column before "x" that readers of these files rely on.
QString TestReportHeader();
// The line of one result: one or several plates, an empty list, or no list at all (null events).
QString TestReportLine(int index, const QString& fileName, int64_t timeMs, const CEventList* events);

// The header into a new, emptied report; false when the file cannot be written.
bool StartTestReport(const QString& path);
// Appends one line; false when the file cannot be opened.
bool AppendTestReportLine(const QString& path, const QString& line);
