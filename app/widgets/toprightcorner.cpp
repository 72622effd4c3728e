/*
 * Implements the tab-bar corner. The constructor builds the form and writes both link labels, and
 * each link's activation is wired to post F1 to the parent. A status number picks a dot image and
 * a translated text, shown in a label and as the dot's tooltip. While visible, every change event
 * rebuilds the web link and the status from m_status, but only a language change retranslates the
 * form and the help link.
 */
#include "toprightcorner.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QUrl>

#include "ui_toprightcorner.h"

namespace {

const char kConnectedDot[] = "://images/green_circle.png";
const char kFailedDot[] = "://images/redCircle.png";
// Status values with their own text; any other value is shown as an HTTP error.
constexpr unsigned int kConnected = 0;
constexpr unsigned int kDisconnected = 1;
constexpr unsigned int kAuthenticationError = 2;
constexpr unsigned int kParametersError = 3;

}  // namespace

CTopRightCorner::CTopRightCorner(const QString& webSite, const QString& helpFile, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CTopRightCorner>()), m_helpFile(helpFile), m_webSite(webSite)
{
    m_ui->setupUi(this);
    // Both links from the start: with English no language change ever comes to set them.
    showHelpLink();
    showWebLink();
    connect(m_ui->labelHelp, &QLabel::linkActivated, this, &CTopRightCorner::slotHelpClicked);
    connect(m_ui->labelWebSite, &QLabel::linkActivated, this, &CTopRightCorner::slotWebClicked);
}

CTopRightCorner::~CTopRightCorner() = default;

void CTopRightCorner::slotTinyStatus(unsigned int status)
{
    // The dot is resized to the corner's current height on every status and change event.
    m_ui->lbTinyStatus->setFixedSize(height(), height());
    m_status = status;
    QString text;
    switch (status) {
    case kConnected: text = tr("I/O Module connected"); break;
    case kDisconnected: text = tr("I/O Module disconnected"); break;
    case kAuthenticationError: text = tr("I/O Module authentication error"); break;
    case kParametersError: text = tr("I/O Module parameters error"); break;
    default: text = tr("I/O Module HTTP error"); break;
    }
    // Only the connected status gets the green dot; every other value shows red.
    m_ui->lbTinyStatus->setPixmap(QPixmap(QLatin1String(status == kConnected ? kConnectedDot : kFailedDot)));
    m_ui->lbTinyTextStatus->setText(text);
    m_ui->lbTinyStatus->setToolTip(text);
    update();
}

void CTopRightCorner::slotHelpClicked(const QString&)
{
    postKeyToParent(Qt::NoModifier);
}

void CTopRightCorner::slotWebClicked(const QString&)
{
    postKeyToParent(Qt::ShiftModifier);
}

void CTopRightCorner::postKeyToParent(Qt::KeyboardModifiers modifiers)
{
    if (QWidget* target = parentWidget())
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, modifiers));
}

void CTopRightCorner::changeEvent(QEvent* event)
{
    // Hidden, the corner leaves its texts until it is shown and changed again.
    if (!isVisible())
        return;
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        showHelpLink();
    }
    // The web link and status are rebuilt for every change type; m_status lets the status text be
    // redone in the current language.
    showWebLink();
    slotTinyStatus(m_status);
    QWidget::changeEvent(event);
}

void CTopRightCorner::showHelpLink()
{
    const QString helpUrl = QUrl::fromLocalFile(m_helpFile).toString(QUrl::FullyEncoded);
    // The translated caption is HTML-escaped, so a translation containing markup characters cannot
    // break the link.
    m_ui->labelHelp->setText(QStringLiteral("<A HREF=\"%1\">%2</A>").arg(helpUrl, tr("Help").toHtmlEscaped()));
}

void CTopRightCorner::showWebLink()
{
    // An empty web address leaves the label as the form set it.
    if (m_webSite.isEmpty())
        return;
    // The escaped address serves as both the link target and its visible text.
    m_ui->labelWebSite->setText(QStringLiteral("<A HREF=\"%1\">%1</A>").arg(m_webSite.toHtmlEscaped()));
    m_ui->labelWebSite->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
}
