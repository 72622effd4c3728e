#pragma once
// Small window-modal window in which the user edits one channel's Line archive parameters. It does
// not close itself: the receiver of signalButtonClicked closes it, and it deletes itself on close.

#include <QWidget>

#include <memory>

#include "linearchiveparameters.h"

class Ui_CLineSettingsDialog;

class CLineSettingsDialog : public QWidget {
    Q_OBJECT

public:
    enum ReturnState { Accepted = 0, Rejected = 1, Destroyed = 2 };
    Q_ENUM(ReturnState)

    explicit CLineSettingsDialog(QWidget* parent = nullptr);
    // Sends Destroyed, however the window was closed.
    ~CLineSettingsDialog() override;

    void setParameters(const LineArchiveParameters& parameters);
    // Path, server, user and password without surrounding blanks; the templates exactly as typed.
    void getParameters(LineArchiveParameters& parameters) const;

signals:
    void signalButtonClicked(CLineSettingsDialog::ReturnState state);

private slots:
    void slotSelectObServer();
    void slotAccepted();
    void slotRejected();

private:
    std::unique_ptr<Ui_CLineSettingsDialog> m_ui;
};
