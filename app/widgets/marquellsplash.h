#pragma once
// The start-up splash screen with a progress bar. The bar is a frameless window of its own kept directly
// below the splash, so it stays visible and on top while the main window is built on the same thread.

#include <QProgressBar>
#include <QSplashScreen>

#include <memory>

class CMarquellSplash : public QSplashScreen {
    Q_OBJECT
public:
    // The splash opens on the parent's screen (Qt 6 splash screens take no parent widget).
    CMarquellSplash(QWidget* parent, const QPixmap& pixmap, Qt::WindowFlags flags = {});
    ~CMarquellSplash() override;

    // Sets the bar, brings the splash forward when it is the active window and lets pending events run.
    void setProgress(int value);
    const QProgressBar& progressBar() const { return *m_bar; }

public slots:
    void raise();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasPicture() const;
    void placeBarBelow();

    std::unique_ptr<QProgressBar> m_bar;
};
