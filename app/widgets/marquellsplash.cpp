#include "marquellsplash.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

const char kBarStyle[] = "border-radius:5px;background-color:rgba(160,160,160,160);";
constexpr int kProgressMaximum = 100;

// Without a display there is no stacking order; such a platform warns on every raise.
bool PlatformStacksWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

CMarquellSplash::CMarquellSplash(QWidget* parent, const QPixmap& pixmap, Qt::WindowFlags flags)
    : QSplashScreen(parent ? parent->screen() : nullptr, pixmap, flags), m_bar(std::make_unique<QProgressBar>())
{
    m_bar->setRange(0, kProgressMaximum);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setWindowFlags(Qt::FramelessWindowHint);
    m_bar->setAttribute(Qt::WA_OpaquePaintEvent);
    m_bar->setStyleSheet(QLatin1String(kBarStyle));
    m_bar->installEventFilter(this);
    m_bar->show();
}

CMarquellSplash::~CMarquellSplash()
{
    m_bar->removeEventFilter(this);
    m_bar->close();
}

void CMarquellSplash::setProgress(int value)
{
    m_bar->setValue(value);
    if (isActiveWindow()) {
        show();
        raise();
    }
    repaint();
    QCoreApplication::processEvents();
}

void CMarquellSplash::raise()
{
    if (!PlatformStacksWindows())
        return;
    QSplashScreen::raise();
    m_bar->raise();
}

// A click keeps the splash open (the base class would hide it).
void CMarquellSplash::mousePressEvent(QMouseEvent*)
{
    m_bar->raise();
    QCoreApplication::processEvents();
}

void CMarquellSplash::resizeEvent(QResizeEvent* event)
{
    QSplashScreen::resizeEvent(event);
    placeBarBelow();
}

void CMarquellSplash::showEvent(QShowEvent* event)
{
    QSplashScreen::showEvent(event);
    placeBarBelow();
}

bool CMarquellSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar.get() && (event->type() == QEvent::Show || event->type() == QEvent::ActivationChange) &&
        hasPicture()) {
        placeBarBelow();
        show();
        raise();
    }
    return QSplashScreen::eventFilter(watched, event);
}

// A splash without a picture has no size of its own.
bool CMarquellSplash::hasPicture() const
{
    return !pixmap().isNull() && !size().isEmpty();
}

// Directly below the splash, as wide as it; nothing moves while the splash has no picture.
void CMarquellSplash::placeBarBelow()
{
    if (!hasPicture())
        return;
    const QRect frame = geometry();
    m_bar->setGeometry(frame.left(), frame.bottom() + 1, frame.width(), m_bar->sizeHint().height());
}
