/*
 * Switches the interface language by swapping two owned QTranslator objects installed on the
 * application. apply first removes any installed pair, then loads the program's and Qt's files. It
 * retranslates the form only when the program file loaded, then sets the serial-link tooltip and
 * the revision label, which retranslation returns to the form's values. The destructor removes
 * whatever is still installed, so no translator outlives the object owning it.
 */
#include "mainformlanguage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

#include "ui_mainwidget.h"

namespace {

constexpr const char* kProgramSuffix = "_v2";
// For Russian and Ukrainian the serial-link check box keeps the form's empty tooltip.
bool OffersSerialLink(const QString& code)
{
    // Case-sensitive: "RU" and "UK" do not match here, so those codes get the tooltip.
    return code != "ru" && code != "uk";
}

}  // namespace

CMainFormLanguage::CMainFormLanguage(QWidget* mainWidget, Ui_CMainWidget* ui) : m_mainWidget(mainWidget), m_ui(ui) {}

CMainFormLanguage::~CMainFormLanguage()
{
    removeTranslators();
}

QString CMainFormLanguage::applicationTranslationPath(const QString& folder, const QString& programName,
                                                      const QString& code)
{
    const QString baseName = QFileInfo(programName).completeBaseName();
    // Only the first occurrence counts. "Marquell_v2.exe" has base name "Marquell_v2" and gives
    // "Marquell"; a name without the suffix is kept whole.
    const qsizetype suffix = baseName.indexOf(kProgramSuffix);
    const QString name = suffix >= 0 ? baseName.left(suffix) : baseName;
    return QString("%1/%2_%3.qm").arg(folder, name, code.toLower());
}

QString CMainFormLanguage::qtTranslationPath(const QString& folder, const QString& code)
{
    return QString("%1/qt_%2.qm").arg(folder, code.toLower());
}

void CMainFormLanguage::removeTranslators()
{
    for (std::unique_ptr<QTranslator>* translator : {&m_appTranslator, &m_qtTranslator}) {
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
        // Reset only after removal, so a translator is never destroyed while still installed.
        translator->reset();
    }
}

std::unique_ptr<QTranslator> CMainFormLanguage::loadTranslator(const QString& code, const QString& path)
{
    if (path.isEmpty() || code == kSourceLanguage || !QFileInfo::exists(path))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

void CMainFormLanguage::apply(const QString& code, const QString& applicationPath, const QString& qtPath)
{
    removeTranslators();
    m_appTranslator = loadTranslator(code, applicationPath);
    if (m_appTranslator)
        m_ui->retranslateUi(m_mainWidget);
    m_qtTranslator = loadTranslator(code, qtPath);
    if (OffersSerialLink(code)) {
        m_ui->chbSendToSCUDGate->setToolTip(
            QCoreApplication::translate("CMainWidget", "Enable send data to ACS via serial connection"));
    }
    m_ui->labelRevision_2->setText(QString("%1.").arg(kVersion));
}
