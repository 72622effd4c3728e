#pragma once
// The program's modal message boxes (titled with the application's name, a title bar without close
// button) and the margin computation that centres a picture in an area.

#include <QString>

class QWidget;

// True when the user pressed OK; Cancel shows cancelText.
bool askQuestion(const QString& text, QWidget* parent, const QString& cancelText);
void showCriticalMessage(const QString& text, QWidget* parent);
void showInformationMessage(const QString& text, QWidget* parent);
void showWarningMessage(const QString& text, QWidget* parent);

// Margins that centre a picture in an area keeping its aspect ratio: writes the horizontal margin when
// the area is relatively wider, the vertical one otherwise, and nothing for a null picture or area.
// The caller sets both to 0 first.
void computeFitMargins(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, int* horizontalMargin,
                       int* verticalMargin);
