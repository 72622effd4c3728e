// The main window's hot keys (help, web page, video-file dialog, offline test run) and the layout
// of the live panels and the history picture on resizing.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QUrl>

#include "mainwidget.h"
#include "messageboxes.h"
#include "ui_mainwidget.h"

namespace {

constexpr Qt::KeyboardModifiers kFileKeysModifiers = Qt::ControlModifier | Qt::ShiftModifier;
// Gap after the history picture and its description; splitInfo shares the width less this margin.
constexpr int kHistoryGap = 20;
constexpr int kSplitInfoMargin = 30;
constexpr int kExitWithoutLivePanel = -5;

}  // namespace

void CMainWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_F1) {
        // F1 with any other modifiers does nothing and goes nowhere else.
        if (event->modifiers() == Qt::NoModifier) {
            showHelp();
            event->accept();
        } else if (event->modifiers() == Qt::ShiftModifier) {
            openWebPage();
            event->accept();
        }
        return;
    }
    const bool fileKeysHeld = QGuiApplication::keyboardModifiers() == kFileKeysModifiers;
    if (fileKeysHeld && key == Qt::Key_O) {
        emit signalOpenFiles();
        event->accept();
    } else if (fileKeysHeld && key == Qt::Key_T) {
        emit signalTestSuite();
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void CMainWidget::showHelp()
{
    if (QFileInfo(m_helpFile).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(m_helpFile)))
        return;
    showInformationMessage(tr("There is no application associated with 'pdf'. Help unavailable."), this);
}

void CMainWidget::openWebPage()
{
    QDesktopServices::openUrl(QUrl(m_webPage));
}

void CMainWidget::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    layOutHistoryPicture();
    if (event) {
        const int half = (event->size().width() - kSplitInfoMargin) / 2;
        m_ui->splitInfo->setSizes({half, half});
    }
    if (!m_liveModel) {
        QCoreApplication::exit(kExitWithoutLivePanel);
        return;
    }
    slotResultColumnsChanged(0);
    slotResultColumnsChanged(1);
}

void CMainWidget::layOutHistoryPicture()
{
    const int half = m_ui->frameHistoryBottom->width() / 2;
    const int height = m_ui->frameHistoryBottom->height();
    QWidget* picture = m_ui->historyScreenShot;
    picture->resize(half - kHistoryGap, height);
    QWidget* description = m_ui->labelHDescription;
    description->setGeometry(picture->x() + half, description->y(), half - kHistoryGap, height);
}
