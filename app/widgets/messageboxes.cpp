/*
 * Builds the program's modal message boxes on QMessageBox and computes the margins that centre a
 * picture in an area. Every box passes through PrepareBox, so OK is its default button and the
 * window carries only a title bar. The three plain messages share ShowMessage and differ only in
 * their icon. askQuestion adds a Cancel button, a scaled picture from the resources and a cancel
 * label supplied by the caller.
 */
#include "messageboxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

namespace {

// Side length in pixels for the question picture; both sides are forced to it whatever the
// picture's own proportions.
constexpr int kQuestionIconSide = 64;

// A box with a title bar and no other decorations, so it is closed only through its buttons.
void PrepareBox(QMessageBox& box)
{
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void ShowMessage(const QString& text, QWidget* parent, QMessageBox::Icon icon)
{
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    PrepareBox(box);
    box.exec();
}

}  // namespace

bool askQuestion(const QString& text, QWidget* parent, const QString& cancelText)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    PrepareBox(box);
    box.setIconPixmap(QPixmap(QStringLiteral(":/question"))
                          .scaled(kQuestionIconSide, kQuestionIconSide, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // button(Cancel) is not null here because Cancel is among the standard buttons passed to the
    // constructor.
    box.button(QMessageBox::Cancel)->setText(cancelText);
    // exec returns the standard button that closed the box, so any answer other than OK counts as
    // a refusal.
    return box.exec() == QMessageBox::Ok;
}

void showCriticalMessage(const QString& text, QWidget* parent)
{
    ShowMessage(text, parent, QMessageBox::Critical);
}

void showInformationMessage(const QString& text, QWidget* parent)
{
    ShowMessage(text, parent, QMessageBox::Information);
}

void showWarningMessage(const QString& text, QWidget* parent)
{
    ShowMessage(text, parent, QMessageBox::Warning);
}

void computeFitMargins(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, int* horizontalMargin,
                       int* verticalMargin)
{
    const float pictureW = static_cast<float>(pictureWidth);
    const float pictureH = static_cast<float>(pictureHeight);
    const float areaW = static_cast<float>(areaWidth);
    const float areaH = static_cast<float>(areaHeight);
    // Aspects and ratios fall back to 0 on a zero divisor, so the comparison and the checks below
    // need no separate tests for empty sizes.
    const float pictureAspect = pictureHeight != 0 ? pictureW / pictureH : 0.0f;
    const float areaAspect = areaHeight != 0 ? areaW / areaH : 0.0f;
    const float heightRatio = areaHeight != 0 ? pictureH / areaH : 0.0f;
    const float widthRatio = areaWidth != 0 ? pictureW / areaW : 0.0f;

    // A zero ratio on the axis in use would divide by zero: that margin is left as it is.
    if (areaAspect > pictureAspect) {
        // In this branch the area is relatively wider. Scaled to the area's height, the picture is
        // pictureW/heightRatio wide, and half the leftover width goes to each side. For a 400x300
        // picture in an 800x300 area, (800 - 400) >> 1 = 200. Equal aspects take the other branch
        // and give 0. For a 400x300 picture in a 200x300 area, widthRatio is 2, so the vertical
        // margin is (300 - 150) >> 1 = 75.
        if (heightRatio != 0.0f && horizontalMargin)
            *horizontalMargin = static_cast<int>(areaW - pictureW / heightRatio) >> 1;
    } else if (widthRatio != 0.0f && verticalMargin) {
        *verticalMargin = static_cast<int>(areaH - pictureH / widthRatio) >> 1;
    }
}
