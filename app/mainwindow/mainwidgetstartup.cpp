// Start-up of the main window: the settings store, the form and its pages, the services of the live
// road, and their connections, in the order the splash screen counts.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "barrierconfiguration.h"
#include "channelcontext.h"
#include "ctessin.h"
#include "datafolder.h"
#include "eventssource.h"
#include "frontresultsmodel.h"
#include "globalconfiguration.h"
#include "ichzoneusage.h"
#include "log.h"
#include "lprservice.h"
#include "mainformlanguage.h"
#include "mainwidget.h"
#include "marquellanalytics.h"
#include "marquellsplash.h"
#include "messageboxes.h"
#include "renderer.h"
#include "reportv2.h"
#include "resultview.h"
#include "settingsfilecheck.h"
#include "settora.h"
#include "settoradefault.h"
#include "toprightcorner.h"
#include "ui_mainwidget.h"
#include "usageblocks.h"
#include "videochannelconfiguration.h"

using Kesto::log::kError;
using Kesto::log::kInfo;

namespace {

constexpr const char* kProgramName = "Marquell";
constexpr const char* kSettingsFileName = "Marquell.ini";
constexpr const char* kProgramCommit = MARQUELL_PROGRAM_COMMIT;
constexpr const char* kRecognitionCommit = MARQUELL_RECOGNITION_COMMIT;
constexpr const char* kWebPage = "https://www.kesto.example/marquell";
// Level passed to Log for the creation message at the end of the constructor.
constexpr uint64_t kCreatedLevel = 0xFFFFFFFF80000000ull;

// Screenshot quality for events: a stored value outside 1 to 100 is replaced by 50 and written
// back.
constexpr unsigned kDefaultQuality = 50;
constexpr unsigned kMaxQuality = 100;
// Seconds a plate rectangle stays on the picture; the overlay expiry adds this to the current
// time.
constexpr unsigned kDefaultKeepRectangleSeconds = 2;
constexpr unsigned kDefaultReportSubHours = 2;
constexpr int kDefaultEventsPort = 7700;
// Recognition location: any stored value other than these two is treated as Europe.
constexpr int kLocationEurope = 0;
constexpr int kLocationRussia = 1;
constexpr int kLcidRussian = 0x419;
constexpr int kLcidUkrainian = 0x422;
constexpr int kLivePanelSeconds = 5;
constexpr int kScreenshotKeepDays = 365;
constexpr auto kScreenshotsCleanerInterval = std::chrono::hours(24);
constexpr auto kDiskSpaceCheckInterval = std::chrono::minutes(1);
// Number of player channels handed to each barrier page.
constexpr unsigned kPlayerChannels = 1;
// Number of barrier pages, and the size of the layout and tab arrays that hold them.
constexpr int kCheckPoints = 2;
// Pause before the immediate exit when the callback thread cannot start.
constexpr auto kFatalExitDelay = std::chrono::milliseconds(10);

// Exit codes of a failed start-up.
constexpr int kExitStartFailed = -1;
// Used when the settings folder exists but cannot be read.
constexpr int kExitUnreadableFolder = -2;

// Form tabs removed at start: their features are not part of this configuration.
constexpr int kAccessControlTab = 6;
// Index on tabWidget, not on tabLevelSettings.
constexpr int kEventsTab = 5;
// Index on tabLevelSettings once tab 6 has been removed.
constexpr int kDirectionTab = 5;
constexpr int kCommonTab = 0;

// Reads a key and writes it straight back, so after start-up the file holds the key with the value
// in use. The value starts at the fallback, which stays if the store supplies nothing.
template <typename T>
T readWritingBack(CSettora& store, const QString& key, T fallback)
{
    T value = fallback;
    store.GetValue(key, &value, fallback);
    store.SetValue(key, value);
    return value;
}

// Reads DOD3_lpr_location, defaulting to Europe when the key is absent. Europe and Russia are kept
// and any other value becomes Europe, then the result is written back. For example, a stored 7 is
// logged as EU and saved as 0.
int normalisedLocation(CSettora& store)
{
    int location = kLocationEurope;
    if (store.KeyExists("DOD3_lpr_location"))
        store.GetValue("DOD3_lpr_location", &location, kLocationEurope);
    if (location == kLocationEurope) {
        Log(kInfo, "DOD3: EU mode default.");
    } else if (location == kLocationRussia) {
        Log(kInfo, "DOD3: RU mode");
    } else {
        Log(kInfo, "DOD3: EU mode");
        location = kLocationEurope;
    }
    store.SetValue("DOD3_lpr_location", location);
    Log(kInfo, "DOD3: language parameter: %d", location);
    return location;
}

QString normalisedLanguage(CSettora& store)
{
    QString language = readWritingBack(store, "Language2Chars", QStringLiteral("en"));
    // An empty or blank value, such as two spaces, becomes en and is saved that way.
    if (language.trimmed().isEmpty()) {
        language = QStringLiteral("en");
        store.SetValue("Language2Chars", language);
    }
    return language;
}

// A stored value that is no port would move the event stream where no client looks for it.
int normalisedEventsPort(CSettora& store)
{
    QString text;
    store.GetValue("EventsServerListenPort", &text, QString::number(kDefaultEventsPort));
    bool isNumber = false;
    // toInt fails on text such as abc, which then falls back to the default just as a number
    // outside the port range does.
    const int port = text.toInt(&isNumber);
    if (isNumber && CEventStreamServer::IsListenPort(port))
        return port;
    Log(kError, "EventsServerListenPort \"%s\" is not a port from 1 to 65535, %d is used", qUtf8Printable(text),
        kDefaultEventsPort);
    return kDefaultEventsPort;
}

// The timer is a child of parent, so it is deleted along with it, and its object name lets
// findChild locate it. An interval in hours or minutes converts to milliseconds at the call.
template <typename Receiver, typename Slot>
void startNamedTimer(QObject* parent, const char* name, std::chrono::milliseconds interval, Receiver* receiver,
                     Slot slot)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    QObject::connect(timer, &QTimer::timeout, receiver, slot);
    timer->start(interval);
}

// Shown while the window is built, and only then.
std::unique_ptr<CMarquellSplash> g_splash;

// Shows the splash on its first progress value, raises it above the window being built and pumps
// events so it repaints. After deleteSplash this does nothing.
void splashProgress(int value)
{
    if (!g_splash)
        return;
    if (!g_splash->isVisible())
        g_splash->show();
    g_splash->setProgress(value);
    g_splash->raise();
    QCoreApplication::processEvents();
}

void deleteSplash()
{
    g_splash.reset();
}

}  // namespace

// Builds the window step by step and reports progress to the splash. Steps depend on earlier ones:
// the store is opened before anything reads it, the usage tables come before the barrier pages,
// and the event sink before the analytics and result processing that take it. Only at the end is
// the window published in g_mainWidget and the callback thread started.
CMainWidget::CMainWidget(const CCommandLineOptions& options, QWidget* parent, const QString& settingsFile)
    : QWidget(parent), m_options(options), m_ui(std::make_unique<Ui_CMainWidget>())
{
    // A window built after another one was closed starts with the gate open again.
    staticFlagTarnUse.store(true);
    // Taken from the command line; acceptResult and updateOverlayRectangles read it from other
    // threads.
    m_testMode.store(m_options.testLPR);
    Log(kInfo, "---- Marquell_v2 version %s, sha1 %s", CMainFormLanguage::kVersion, kProgramCommit);
    Log(kInfo, "---- DOD3 sha1: %s", kRecognitionCommit);
    // The offline test thread and the callback thread report here; the run goes on in the GUI thread.
    connect(this, &CMainWidget::signalTestTarnUpdateFinished, this, &CMainWidget::slotTestTarnUpdateFinished,
            Qt::QueuedConnection);
    buildForm();
    // Ticks per second of the steady clock: with a nanosecond period, den 1000000000 over num 1
    // gives 1000000000.
    m_settings.performanceFrequency = std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;
    QCoreApplication::processEvents();
    // This may end the process through failStartup, before the splash exists.
    openConfiguration(settingsFile);
    CSettora& store = *m_configuration;
    m_settings.disableScreenshotNumberOutline =
        ReadSettingWritingDefault(store, "DisableScreenshotNumberOutline", false);
    store.GetValue("DisableScreenshots", &m_settings.disableScreenshots, false);
    store.GetValue("DisableScreenshotNumberOutline", &m_settings.disableScreenshotNumberOutline, false);
    // The splash is created only now, so a failure while opening the store shows no splash.
    g_splash = std::make_unique<CMarquellSplash>(nullptr, QPixmap());
    readEventSettings();
    splashProgress(5);
    splashProgress(10);
    m_language = std::make_unique<CMainFormLanguage>(this, m_ui.get());
    logLocale();
    applyLanguage();
    splashProgress(15);
    QCoreApplication::setApplicationName(kProgramName);
    adjustForm();
    splashProgress(20);
    createLivePanel();
    setScreenshotsRoot();
    createTopRightCorner();
    m_settings.logLevel = Kesto::mainsettings::ReadLogLevel(store);
    const bool logSave = readWritingBack(store, "LogSave", false);
    readDatabaseProtection();
    // Read before recognition starts; updateOverlayRectangles adds it to the current time.
    m_settings.keepCarNumberRectangle = readWritingBack(store, "KeepCarNumberRectangle", kDefaultKeepRectangleSeconds);
    readPlateCountry();
    createPlayer();
    // The usage tables come before the barrier pages, which receive raw pointers to them.
    createUsageTables();
    splashProgress(25);
    createChannelPage();
    splashProgress(30);
    createBarrierPages();
    splashProgress(35);
    createRenderer();
    splashProgress(40);
    createHistoryPage();
    startScreenshotUpkeep();
    splashProgress(45);
    createCarsPage();
    splashProgress(50);
    Log(kInfo, "Language was set");
    m_ui->btClearAll->hide();
    connect(m_ui->btSave, &QPushButton::clicked, this, &CMainWidget::slotSaveButtonClicked);
    connect(m_ui->buttonChangeFreePlaces, &QPushButton::clicked, this, &CMainWidget::slotButtonChangeFreePlaces);
    connect(m_ui->tabWidget, &QTabWidget::currentChanged, this, &CMainWidget::slotCheckConfigChangedWhenTabChanged);
    // The event sink is made before the analytics and result processing, which take its pointer.
    createEventServer();
    splashProgress(55);
    createIntegrationTab();
    splashProgress(60);
    // From here on the service may call lprCallBack, but results are dropped there until
    // g_mainWidget is set below.
    createRecognition();
    splashProgress(65);
    if (m_tarn)
        Log(kInfo, "Tarn created");
    splashProgress(70);
    createAnalytics();
    splashProgress(75);
    createReportPage();
    // Called with true here, and with false from a save that changed a video source.
    createVideoOutputs(true);
    setWindowState(Qt::WindowMaximized);
    splashProgress(80);
    m_constructed = true;
    connect(this, &CMainWidget::signalOpenFiles, this, &CMainWidget::slotChooseFilesToPlay);
    // The test run starts from the event loop, so the end of the run can end the loop.
    connect(this, &CMainWidget::signalTestSuite, this, &CMainWidget::slotTestSuite, Qt::QueuedConnection);
    splashProgress(100);
    QCoreApplication::processEvents();
    applyParkingSettings();
    Kesto::log::SetLogLevel(m_settings.logLevel);
    Kesto::log::SetLogSave(logSave);
    connect(m_ui->tabWidget, &QTabWidget::currentChanged, this, &CMainWidget::slotTabChanged);
    m_ui->btImportFromExcel->setEnabled(false);
    m_ui->btExportEtalon->setEnabled(false);
    show();
    QCoreApplication::processEvents();
    resizeEvent(nullptr);
    // Frame and result threads find the window only now that it is complete.
    g_mainWidget.store(this);
    // Started only after the window is published; if the thread cannot start, the process ends
    // there.
    startCallbackThread();
    Log(kCreatedLevel, "CmainWidget created.");
    if (!m_settings.language.isEmpty())
        applyLanguage();
    g_splash->close();
    QCoreApplication::processEvents();
    deleteSplash();
    QCoreApplication::processEvents();
    // Last, with no more events processed here: the run starts in the event loop, which its end
    // (or its failure) can then end.
    if (m_options.testLPR && !currentTestRun())
        emit signalTestSuite();
}

// Logs the text, then either shows it in a critical box or, when the run must end after the test,
// prints it to stderr instead. It then ends the process with exitCode. It never returns, so
// callers need no path after it.
void CMainWidget::failStartup(const QString& text, QWidget* boxParent, int exitCode)
{
    Log(kError, "%s", qUtf8Printable(text));
    if (m_options.exitAfterTest)
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    else
        showCriticalMessage(text, boxParent);
    // std::exit runs static destructors and atexit handlers but does not unwind the stack, so the
    // members of the window under construction are not destroyed.
    std::exit(exitCode);
}

void CMainWidget::buildForm()
{
    m_ui->setupUi(this);
    connect(this, &CMainWidget::signalSetFreePlacesCount, this, &CMainWidget::slotSetFreePlacesCount,
            Qt::QueuedConnection);
    // Handle 1 is the one between the first and second panes; a sunken vertical line is drawn
    // inside it.
    if (QSplitterHandle* handle = m_ui->splitInfo->handle(1)) {
        auto* layout = new QVBoxLayout(handle);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* line = new QFrame(handle);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line);
    }
    m_ui->groupBoxInfo2->hide();
    m_ui->groupBoxTarn2->hide();
}

// With no file given, the store is Marquell.ini in the program's data folder. Otherwise it is the
// given file, and that file's folder is created if needed. A folder that cannot be found or
// created exits with -1, and an unreadable one with -2.
void CMainWidget::openConfiguration(const QString& settingsFile)
{
    QString folder;
    QString path;
    if (settingsFile.isEmpty()) {
        folder = MarquellDataFolder();
        if (folder.isEmpty())
            failStartup(tr("Can not get access to \"All Users's Application Data\" folder!\n"), nullptr,
                        kExitStartFailed);
        path = folder + QLatin1Char('/') + QLatin1String(kSettingsFileName);
    } else {
        path = settingsFile;
        folder = QFileInfo(settingsFile).absolutePath();
    }
    if (!QDir().mkpath(folder))
        failStartup(tr("Can not create folder %1!").arg(folder), this, kExitStartFailed);
    if (!QFileInfo(folder).isReadable())
        failStartup(tr("Can not read folder %1!").arg(folder), this, kExitUnreadableFolder);
    m_configuration = GetGlobalConfiguration(path.toLocal8Bit().constData(), true);
    // A null store ends the start-up; the splash is deleted first in case it exists.
    if (!m_configuration) {
        deleteSplash();
        failStartup(tr("Can not create configuration object"), nullptr, kExitStartFailed);
    }
    // An unreadable file is reported but is not fatal: start-up goes on.
    const QString unreadable = SettingsFileUnreadableReason(path);
    if (!unreadable.isEmpty())
        warnUnreadableSettings(path, unreadable);
}

void CMainWidget::warnUnreadableSettings(const QString& path, const QString& reason)
{
    const QString text = tr("The settings file %1 cannot be read: %2.\n"
                            "The program runs on default settings and leaves the file as it is.")
                             .arg(QDir::toNativeSeparators(path), reason);
    Log(kError, "%s", qUtf8Printable(text));
    if (m_options.exitAfterTest)
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    else
        showWarningMessage(text, nullptr);
}

void CMainWidget::readEventSettings()
{
    CSettora& store = *m_configuration;
    m_doNotShowErrors = ReadSettingWritingDefault(store, "App.DoNotShowErrors", false);
    m_settings.attachScreenshotsToEvents =
        ReadSettingWritingDefault(store, "NetServer_AttachScreenshotsToEvents", false);
    unsigned quality = ReadSettingWritingDefault(store, "NetServer_AttachedScreenshotsQuality", kDefaultQuality);
    // Values such as 0 or 150 become 50 and are saved; values from 1 to 100 stay as they are.
    if (quality == 0 || quality > kMaxQuality) {
        quality = kDefaultQuality;
        store.SetValue("NetServer_AttachedScreenshotsQuality", quality);
    }
    m_settings.attachedScreenshotsQuality = quality;
    m_settings.language = normalisedLanguage(store);
}

void CMainWidget::logLocale()
{
    // Locale identifiers of the platform have no numbers here: the names stand in for them.
    const QLocale system = QLocale::system();
    const QStringList languages = system.uiLanguages();
    // The first UI language, or the system locale name when the list is empty, is logged for both
    // the system and the user entries.
    const QString interface = languages.isEmpty() ? system.name() : languages.front();
    Log(kInfo, "LCID: system %s, user %s, language identifiers: system %s, user %s", qUtf8Printable(system.name()),
        qUtf8Printable(QLocale().name()), qUtf8Printable(interface), qUtf8Printable(interface));
}

void CMainWidget::applyLanguage()
{
    const QString folder = QCoreApplication::applicationDirPath();
    // Lowercased, so a stored EN looks for the same translation files as en.
    const QString code = m_settings.language.toLower();
    m_language->apply(code,
                      CMainFormLanguage::applicationTranslationPath(folder, QCoreApplication::applicationFilePath(), code),
                      CMainFormLanguage::qtTranslationPath(folder, code));
}

void CMainWidget::adjustForm()
{
    Ui_CMainWidget& ui = *m_ui;
    // Removal order matters: on tabLevelSettings, index 6 goes before 5 and 5 before 0, so each
    // index still names the intended tab when it is removed.
    ui.tabLevelSettings->removeTab(kAccessControlTab);
    ui.tabSCUD->hide();
    ui.tabWidget->removeTab(kEventsTab);
    ui.tabEvents->hide();
    ui.groupBox->setEnabled(false);
    ui.vSCUDlog->setEnabled(false);
    ui.tabLevelSettings->removeTab(kDirectionTab);
    ui.tabDirDetect->hide();
    ui.tabLevelSettings->removeTab(kCommonTab);
    ui.tabCommon->hide();
    ui.frame_5->hide();
    ui.parkingCheckBox->hide();
    ui.pushButtonReloadScripts->hide();
    ui.tabSettings->setLayout(ui.layoutTabSecctings);
    ui.tabCommon->setLayout(ui.layoutCommonSettings);
    ui.groupBoxSaveScreenshots->setLayout(ui.layoutSaveScreenshots);
    ui.tabReports->setLayout(ui.reportsLayout);
    ui.tabSCUD->setLayout(ui.scudLayout);
    ui.groupBoxInfo1->hide();
    ui.groupBoxInfo2->hide();
    ui.gbWarning->hide();
    ui.labelSettingsWereChanged->hide();
    connect(ui.btOpenScreenshotsDir, &QPushButton::clicked, this, &CMainWidget::slotOpenScreenshotsFolder);
}

void CMainWidget::createLivePanel()
{
    Ui_CMainWidget& ui = *m_ui;
    // The second live panel is never shown: its layout goes, its hidden widgets stay with the form.
    ui.tarnLayout->removeItem(ui.tarn2Layout);
    delete ui.tarn2Layout;
    ui.tarn2Layout = nullptr;
    m_liveModel = std::make_unique<CFrontResultsModel>(kLivePanelSeconds);
    // The table shows the live model, and its rows stretch to fill the panel's height.
    ui.tableLPR1->setModel(m_liveModel.get());
    ui.tableLPR1->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui.tabPKP->setLayout(ui.tabPKPLayout);
    ui.tabWidget->setCurrentIndex(0);
    ui.spinBoxFreePlaces->setReadOnly(true);
    ui.labelRevision_2->setText(CMainFormLanguage::kVersion);
}

void CMainWidget::setScreenshotsRoot()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        deleteSplash();
        failStartup(tr("Can not get access to \"My Documents\" folder!\n"), nullptr, kExitStartFailed);
    }
    // For a documents folder D the root is D/Marquell. A failure to create it is only logged,
    // unlike a missing documents folder, which ends start-up.
    m_settings.screenshotsRoot = documents + QLatin1Char('/') + QLatin1String(kProgramName);
    if (!QDir().mkpath(m_settings.screenshotsRoot))
        Log(kError, "Can not make path for screenshots: %s", qUtf8Printable(m_settings.screenshotsRoot));
    m_settings.screenshotsEnabled = true;
    m_settings.screenshotKeepDays = kScreenshotKeepDays;
    m_settings.parkingEnabled = true;
    m_ui->spinBoxFreePlaces->setButtonSymbols(QAbstractSpinBox::NoButtons);
    connect(m_ui->openFolderScreenShots, &QPushButton::clicked, this, &CMainWidget::slotOpenScreenshotsFolder);
}

void CMainWidget::createTopRightCorner()
{
    // The help is an HTML page beside the program.
    m_helpFile = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QDir::separator() +
                                          QStringLiteral("%1.html").arg(kProgramName));
    m_webPage = kWebPage;
    m_topRightCorner = new CTopRightCorner(m_webPage, m_helpFile);
    m_ui->tabWidget->setCornerWidget(m_topRightCorner, Qt::TopRightCorner);
    connect(this, &CMainWidget::signalTinyStatusChanged, this, &CMainWidget::slotTinyProcess, Qt::QueuedConnection);
    Log(kInfo, "Help file added. TopRight corner created");
}

void CMainWidget::readDatabaseProtection()
{
    CSettora& store = *m_configuration;
    m_settings.databaseEditProtection = ReadSettingWritingDefault(store, "DatabaseEditProtection", false);
    // The stored form is kept as it is: a hash, or the clear text of an older file until the next save.
    m_settings.databaseEditPassword = ReadSettingWritingDefault(store, "DatabaseEditPassword", QString());
    // With protection off the password is emptied, so resultViewSettings hands the views an empty
    // one.
    if (!m_settings.databaseEditProtection)
        m_settings.databaseEditPassword.clear();
    m_ui->btDbEdit->setVisible(m_settings.databaseEditProtection);
    m_ui->btChangePassword->setVisible(m_settings.databaseEditProtection);
    connect(m_ui->btChangePassword, &QPushButton::clicked, this, &CMainWidget::slotChangePassword);
}

void CMainWidget::readPlateCountry()
{
    QString country;
    m_configuration->GetValue("CarNumberCountry", &country, QStringLiteral("uk"));
    // ru in any letter case gives the Russian identifier; anything else, including the default uk,
    // gives the Ukrainian one.
    m_settings.plateCountryLcid = country.compare(QLatin1String("ru"), Qt::CaseInsensitive) == 0 ? kLcidRussian
                                                                                                   : kLcidUkrainian;
}

void CMainWidget::createPlayer()
{
    m_player = std::make_unique<CTessin>();
    if (m_options.disableDecoder)
        m_player->setDisableDecoder(true);
    // The player reports from its units' threads; the state is shown on the GUI thread.
    connect(m_player.get(), &CTessin::signalChannelStateChanged, this, &CMainWidget::slotChannelStateChanged,
            Qt::QueuedConnection);
    Log(kInfo, "Tessin created");
}

void CMainWidget::createUsageTables()
{
    m_zoneUsage = std::make_unique<IChZoneUsage>();
    m_relayUsage = std::make_unique<IRelayUsage>();
    m_inputUsage = std::make_unique<IDInputUsage>();
}

void CMainWidget::createBarrierPages()
{
    // Page n (1 or 2) goes into layout and tab n-1.
    QVBoxLayout* layouts[kCheckPoints] = {m_ui->layoutBarrier1, m_ui->layoutBarrier2};
    QWidget* tabs[kCheckPoints] = {m_ui->tabBarrier1, m_ui->tabBarrier2};
    for (int n = 1; n <= kCheckPoints; ++n) {
        auto page = std::make_unique<CBarrierConfiguration>(m_configuration, unsigned(n), kPlayerChannels,
                                                            m_zoneUsage.get(), m_relayUsage.get(), m_inputUsage.get());
        layouts[n - 1]->addWidget(page.get());
        tabs[n - 1]->setLayout(layouts[n - 1]);
        m_barrierPages.push_back(std::move(page));
        Log(kInfo, "BarrierConfiguration%d created", n);
    }
    // Every barrier page starts disabled.
    for (const auto& page : m_barrierPages)
        page->setEnabled(false);
}

void CMainWidget::createRenderer()
{
    bool useOpenGL = true;
    // Defaults to OpenGL, and the choice is written back below.
    m_configuration->GetValue("UseOpenGL", &useOpenGL, true);
    QRect rect = m_ui->tabPKP->rect();
    // The renderer's rectangle is the tab's rectangle, shortened by the height of the description
    // label.
    rect.setBottom(rect.bottom() - m_ui->labelActionDescr1->rect().bottom());
    m_renderer = new CRenderer(rect, Qt::FramelessWindowHint | Qt::CustomizeWindowHint, useOpenGL, nullptr,
                               QLocale::Russian);
    m_configuration->SetValue("UseOpenGL", useOpenGL);
    m_ui->renderLayout->insertWidget(0, m_renderer);
    Log(kInfo, "Renderer created");
}

ResultViewSettings CMainWidget::resultViewSettings() const
{
    return {m_settings.databaseEditProtection, m_settings.databaseEditPassword};
}

HistoryOptions CMainWidget::historyOptions() const
{
    HistoryOptions history;
    history.disableRuntimeResults = m_options.disableRuntimeResults;
    history.disableWriteDatabase = m_options.disableWriteDatabase;
    history.cutNumbers = m_options.cutNumbers;
    return history;
}

void CMainWidget::createHistoryPage()
{
    Ui_CMainWidget& ui = *m_ui;
    // The history view sits above frameHistoryBottom in a vertical splitter; layOutHistoryPicture
    // sizes the picture and its description to that frame.
    m_historySplitter = new QSplitter(Qt::Vertical);
    m_historyView = new CResultView(m_configuration, resultViewSettings(), CResultView::kModeHistory, nullptr,
                                    historyOptions());
    m_historySplitter->addWidget(m_historyView);
    m_historySplitter->addWidget(ui.frameHistoryBottom);
    ui.layoutTabResult->addWidget(m_historySplitter);
    m_historyView->setScreenshotSaving(m_settings.screenshotsEnabled, m_settings.screenshotsRoot);
    m_historyView->setScreenShotDrawer(ui.historyScreenShot);
    m_historyView->setDescriptionLabel(ui.labelHDescription);
    ui.tabResults->setLayout(ui.layoutTabResult);
    m_historyView->setActionButtons(ui.addToDbButton, nullptr, nullptr);
    connect(m_historyView, &CResultView::signalABitFreeSpaceOnDisk, this, &CMainWidget::slotNoFreeSpaceLeft);
    connect(ui.historyClearButton, &QPushButton::clicked, m_historyView, &CResultView::slotClearHistory);
    connect(ui.addToDbButton, &QPushButton::clicked, m_historyView, &CResultView::slotAddToDatabase);
    Log(kInfo, "ResultView created");
    m_historyView->loadBarrierSettings(m_configuration);
}

void CMainWidget::startScreenshotUpkeep()
{
    // Without these the folder grows by every car until the disk is full, with no word to anyone.
    slotScreenshotsCleaner();
    // The cleaner runs once now and then every 24 hours; the disk check runs once now and then
    // every minute.
    startNamedTimer(this, "screenshotsCleanerTimer", kScreenshotsCleanerInterval, this,
                    &CMainWidget::slotScreenshotsCleaner);
    m_historyView->checkFreeDiskSpace();
    startNamedTimer(this, "screenshotsDiskTimer", kDiskSpaceCheckInterval, m_historyView,
                    &CResultView::checkFreeDiskSpace);
}

void CMainWidget::createCarsPage()
{
    Ui_CMainWidget& ui = *m_ui;
    ui.btCancelAll->hide();
    ui.btSaveAllChanges->hide();
    auto* cars = new CResultView(m_configuration, resultViewSettings(), CResultView::kModeDatabase,
                                 ui.lineEditSearch, historyOptions());
    cars->setScreenshotSaving(m_settings.screenshotsEnabled, m_settings.screenshotsRoot);
    // The edit button and the disable-edit signal are wired up only when database edits are
    // protected.
    if (m_settings.databaseEditProtection) {
        cars->setEditButton(ui.btDbEdit);
        connect(this, &CMainWidget::signalDisableEditDatabase, cars, &CResultView::slotButtonEditClicked);
    }
    cars->setActionButtons(ui.btAddRecord, ui.btRemoveRecord, ui.btImportFromExcel);
    ui.progressImport->hide();
    connect(ui.btImportFromExcel, &QPushButton::clicked, cars, &CResultView::slotImportEtalonFromExcel);
    connect(ui.btExportEtalon, &QPushButton::clicked, cars, &CResultView::slotExportEtalonToExcel);
    ui.layoutLists->insertWidget(1, cars);
    connect(ui.btAddRecord, &QPushButton::clicked, cars, &CResultView::slotAddRecord);
    connect(ui.btRemoveRecord, &QPushButton::clicked, cars, &CResultView::slotRemoveRecord);
    connect(ui.buttonResetSearch, &QPushButton::clicked, cars, &CResultView::slotResetSearchClicked);
    ui.tabLists->setLayout(ui.layoutLists);
    Log(kInfo, "CarsView created");
}

void CMainWidget::createEventServer()
{
    CSettora& store = *m_configuration;
    bool serverUse = false;
    bool waitRequest = true;
    store.GetValue("EventsServerUse", &serverUse, false);
    // The port is checked before the source is made, and all three keys are written back with the
    // values in use.
    const int port = normalisedEventsPort(store);
    store.GetValue("EventsServerWaitRequestPacket", &waitRequest, true);
    // The key's name says the opposite of what it does: on (the default) registers every connection
    // at once, off makes each client send its request packet first.
    m_eventSink = std::make_unique<CEventsSource>(serverUse, unsigned(port), waitRequest);
    if (m_options.disableEventsProcess)
        m_eventSink->processEvents(false);
    // DirectConnection: the slot runs in whichever thread posts the event, not on the GUI thread.
    connect(m_eventSink.get(), &CEventsSource::onEventPosted, this, &CMainWidget::slotEventTinyProcess,
            Qt::DirectConnection);
    store.SetValue("EventsServerUse", serverUse);
    store.SetValue("EventsServerListenPort", port);
    store.SetValue("EventsServerWaitRequestPacket", waitRequest);
    Log(kInfo, "EventsSource created");
}

void CMainWidget::createIntegrationTab()
{
    bool useLink = true;
    m_configuration->GetValue("UseCMPL", &useLink, true);
    m_ui->tabIntegration->setLayout(m_ui->hlDevices);
    m_ui->tabIntegration->setEnabled(false);
    // Each barrier page gets the link and controller pointers as they stand at this point.
    for (const auto& page : m_barrierPages) {
        page->setBarrierLink(m_barrierLink);
        page->setIoController(m_ioController);
    }
    Log(kInfo, "CMPL created");
}

void CMainWidget::createRecognition()
{
    m_settings.lprLocation = normalisedLocation(*m_configuration);
    // Frames without plates are reported too: a test run, also one started by hand, needs an answer
    // for every picture; live runs drop them at once.
    m_tarn = std::make_unique<CLprService>(1, lprCallBack, m_settings.lprLocation, true);
    // Marks the service as running; tarnDataUpdate passes this flag to result processing.
    m_tarnRunning.store(true);
}

void CMainWidget::createAnalytics()
{
    // Analytics and result processing both get the event sink made earlier. Result processing also
    // takes the analytics, so these two must be made in this order.
    m_analytics =
        std::make_unique<CMarquellAnalytics>(m_configuration, m_eventSink.get(), m_options.disableWriteDatabase);
    connect(m_analytics.get(), &CMarquellAnalytics::signalUpdateMovementFromPhotoDectors, this,
            &CMainWidget::slotUpdateMovementFromPhotoDetectors);
    Log(kInfo, "MarquellAnalytics created");

    // Command-line switches and stored settings are merged here into the single configuration that
    // result processing uses.
    ResultProcessingConfig config;
    config.disableAnalytic = m_options.disableAnalytic;
    config.disableRuntimeResults = m_options.disableRuntimeResults;
    config.disableWriteDatabase = m_options.disableWriteDatabase;
    config.disableScreenshots = m_settings.disableScreenshots;
    config.disableScreenshotNumberOutline = m_settings.disableScreenshotNumberOutline;
    config.attachScreenshotsToEvents = m_settings.attachScreenshotsToEvents;
    config.attachedScreenshotsQuality = int(m_settings.attachedScreenshotsQuality);
    m_results = std::make_unique<CResultProcessing>(*this, config, m_analytics.get(), m_eventSink.get());
}

void CMainWidget::createReportPage()
{
    unsigned hours = kDefaultReportSubHours;
    m_configuration->GetValue("ReportDefaultSubHours", &hours, kDefaultReportSubHours);
    m_reportPage = new CReportV2(m_configuration, resultViewSettings());
    // The stored hour count is clamped before it sets the report's default period.
    m_reportPage->setDefaultPeriod(int(Kesto::mainsettings::ClampReportDefaultSubHours(hours)), true);
    m_reportPage->setScreenshotsPath(m_settings.screenshotsRoot);
    m_ui->reportsLayout->addWidget(m_reportPage);
}

void CMainWidget::startCallbackThread()
{
    // The thread calls tarnDataUpdate for each queued record; if it starts, start-up goes on.
    if (m_callbackQueue.start([this](TarnCallbackStruct& record) { tarnDataUpdate(record); }))
        return;
    Log(kError, "Fatal!!! Can not create processing thread !!!");
    std::this_thread::sleep_for(kFatalExitDelay);
    // std::_Exit ends the process at once, running no destructors and no atexit handlers.
    std::_Exit(kExitStartFailed);
}
