#include "linesettingsdialog.h"

#include <QDir>
#include <QFileDialog>

#include "marquellresources.h"
#include "ui_linesettingsdialog.h"

namespace {

// Where viewers of outside systems are usually installed on this platform.
constexpr const char* kViewerStartFolder = "/opt";

}  // namespace

CLineSettingsDialog::CLineSettingsDialog(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_ui(std::make_unique<Ui_CLineSettingsDialog>())
{
    initMarquellResources();
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size());
    connect(m_ui->btSetObServer, &QPushButton::clicked, this, &CLineSettingsDialog::slotSelectObServer);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CLineSettingsDialog::slotAccepted);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &CLineSettingsDialog::slotRejected);
}

CLineSettingsDialog::~CLineSettingsDialog()
{
    emit signalButtonClicked(Destroyed);
}

void CLineSettingsDialog::setParameters(const LineArchiveParameters& parameters)
{
    m_ui->leObServer->setText(parameters.viewerPath);
    m_ui->leLineServer->setText(parameters.server);
    m_ui->spbPort->setValue(int(std::min(parameters.port, unsigned(m_ui->spbPort->maximum()))));
    m_ui->leUser->setText(parameters.user);
    m_ui->lePassword->setText(parameters.password);
    m_ui->spbPreBuffer->setValue(int(std::min(parameters.preBufferSeconds, unsigned(m_ui->spbPreBuffer->maximum()))));
    m_ui->leObServerArc1Ch->setText(parameters.oneChannelArguments);
    m_ui->leObServerArcAllCh->setText(parameters.allChannelsArguments);
}

void CLineSettingsDialog::getParameters(LineArchiveParameters& parameters) const
{
    parameters.viewerPath = m_ui->leObServer->text().trimmed();
    parameters.server = m_ui->leLineServer->text().trimmed();
    parameters.port = unsigned(m_ui->spbPort->value());
    parameters.user = m_ui->leUser->text().trimmed();
    parameters.password = m_ui->lePassword->text().trimmed();
    parameters.preBufferSeconds = unsigned(m_ui->spbPreBuffer->value());
    parameters.oneChannelArguments = m_ui->leObServerArc1Ch->text();
    parameters.allChannelsArguments = m_ui->leObServerArcAllCh->text();
}

void CLineSettingsDialog::slotSelectObServer()
{
    const QString startFolder = QDir(QString::fromLatin1(kViewerStartFolder)).exists()
                                    ? QString::fromLatin1(kViewerStartFolder)
                                    : QDir::homePath();
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Choose observer.exe ..."), startFolder,
                                                        tr("ObServer executable (*.exe);;All files (*)"));
    m_ui->leObServer->setText(QDir::toNativeSeparators(chosen));
}

void CLineSettingsDialog::slotAccepted()
{
    emit signalButtonClicked(Accepted);
}

void CLineSettingsDialog::slotRejected()
{
    emit signalButtonClicked(Rejected);
}
