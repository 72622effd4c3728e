#pragma once
// The window in which the operator picks a video file to play instead of the live camera: one row per
// video channel (at most one) with the file, a start delay and looping. OK is reported by
// signalAccept(); the receiver reads the rows and closes the window, which deletes itself.

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class COpenVideoFile;
}

class COpenVideoFile : public QWidget {
    Q_OBJECT
public:
    COpenVideoFile(int channels, QWidget* parent = nullptr);
    ~COpenVideoFile() override;

    // The row's trimmed file path (empty when there is no such row); cycled and delay (seconds) receive
    // the row's settings when given.
    QString getFileParameters(int row, bool* cycled, int* delay) const;

signals:
    void signalAccept();

public slots:
    void slotRejected();
    void slotOpenFile();

private:
    void addRow(int row);

    std::unique_ptr<Ui::COpenVideoFile> m_ui;
};
