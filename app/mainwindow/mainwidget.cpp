#include "mainwidget.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <thread>

#include "channelcontext.h"
#include "ctessin.h"
#include "datafolder.h"
#include "eventssource.h"
#include "frontresultsmodel.h"
#include "historytablemodel.h"
#include "historyworker.h"
#include "ichzoneusage.h"
#include "globalconfiguration.h"
#include "log.h"
#include "lprservice.h"
#include "marquellanalytics.h"
#include "renderer.h"
#include "settora.h"
#include "testrun.h"
#include "videochannelconfiguration.h"

using Kesto::log::kError;
using Kesto::log::kInfo;
using Kesto::log::kTrace;

std::atomic<CMainWidget*> g_mainWidget{nullptr};
std::atomic<bool> staticFlagTarnUse{true};

namespace {

constexpr unsigned kDefaultQuality = 50;
constexpr unsigned kMaxQuality = 100;
constexpr int kDefaultEventsPort = 7700;
constexpr int kLocationEurope = 0;
constexpr int kLocationRussia = 1;
constexpr int kLivePanelSeconds = 5;
constexpr auto kFatalExitDelay = std::chrono::milliseconds(10);

template <typename T>
T readWritingDefault(CSettora* store, const QString& key, T fallback)
{
    const bool existed = store->KeyExists(key);
    T value = fallback;
    store->GetValue(key, &value, fallback);
    if (!existed)
        store->SetValue(key, value);
    return value;
}

template <typename T>
T readWritingBack(CSettora* store, const QString& key, T fallback)
{
    T value = fallback;
    store->GetValue(key, &value, fallback);
    store->SetValue(key, value);
    return value;
}

int normalisedLocation(CSettora* store)
{
    int location = kLocationEurope;
    if (store->KeyExists("DOD3_lpr_location"))
        store->GetValue("DOD3_lpr_location", &location, kLocationEurope);
    if (location == kLocationEurope) {
        Log(kInfo, "DOD3: EU mode default.");
    } else if (location == kLocationRussia) {
        Log(kInfo, "DOD3: RU mode");
    } else {
        Log(kInfo, "DOD3: EU mode");
        location = kLocationEurope;
    }
    store->SetValue("DOD3_lpr_location", location);
    Log(kInfo, "DOD3: language parameter: %d", location);
    return location;
}

}  // namespace

CMainWidget::CMainWidget(const CCommandLineOptions& options, QWidget* parent, const QString& settingsFile)
    : QWidget(parent), m_options(options)
{
    g_mainWidget.store(this);
    const QString settingsPath =
        settingsFile.isEmpty() ? MarquellDataFolder() + QStringLiteral("/Marquell.ini") : settingsFile;
    m_configuration = GetGlobalConfiguration(settingsPath.toLocal8Bit().constData(), true);
    if (!m_configuration) {
        Log(kError, "Can not create configuration object");
        return;
    }
    readSettings();
    connect(this, &CMainWidget::signalTestTarnUpdateFinished, this, &CMainWidget::slotTestTarnUpdateFinished,
            Qt::QueuedConnection);
    createParts();
    createVideoOutputs(true);
    startCallbackThread();
    if (m_options.testLPR) {
        // Started from the event loop, so the end of the run can end the loop.
        connect(this, &CMainWidget::signalTestSuite, this, &CMainWidget::slotTestSuite, Qt::QueuedConnection);
        emit signalTestSuite();
    }
}

CMainWidget::~CMainWidget()
{
    staticFlagTarnUse.store(false);
    Log(kTrace, "Destructor start ...");
    {
        std::lock_guard lock(m_testRunMutex);
        m_testRun.reset();
    }
    if (m_channelPage)
        m_channelPage->setRenderData(nullptr);
    if (m_player) {
        disconnect(m_player.get(), nullptr, this, nullptr);
        m_player->RemoveAllChannels();
        m_player.reset();
    }
    Log(kTrace, "Destructor Tarn stoping ...");
    if (m_tarn) {
        stopTarn();
        m_tarnRunning.store(false);
        m_tarn.reset();
        m_tarnLocked = false;
    }
    Log(kTrace, "Destructor Stoping ProcessTarnResults thread ...");
    m_callbackQueue.stop();
    m_results.reset();
    m_historyWorker.reset();
    m_liveModel.reset();
    m_historyModel.reset();
    m_analytics.reset();
    m_eventSink.reset();
    g_mainWidget.store(nullptr);
    removeVideoOutputs();
    if (m_renderer) {
        m_renderer->hide();
        m_renderer->setParent(nullptr);
        // The renderer is taken out of the window; nobody else holds it here.
        delete m_renderer.data();
    }
    ReleaseGlobalConfiguration();
    m_configuration = nullptr;
    Log(kTrace, "Destructor end.");
}

void CMainWidget::readSettings()
{
    CSettora* store = m_configuration;
    m_settings.disableScreenshotNumberOutline = readWritingDefault(store, "DisableScreenshotNumberOutline", false);
    store->GetValue("DisableScreenshots", &m_settings.disableScreenshots, false);
    m_settings.attachScreenshotsToEvents = readWritingDefault(store, "NetServer_AttachScreenshotsToEvents", false);
    unsigned quality = readWritingDefault(store, "NetServer_AttachedScreenshotsQuality", kDefaultQuality);
    if (quality == 0 || quality > kMaxQuality) {
        quality = kDefaultQuality;
        store->SetValue("NetServer_AttachedScreenshotsQuality", quality);
    }
    m_settings.attachedScreenshotsQuality = quality;
    m_settings.keepCarNumberRectangle = readWritingBack(store, "KeepCarNumberRectangle", 2u);
    m_settings.lprLocation = normalisedLocation(store);
}

void CMainWidget::createParts()
{
    CSettora* store = m_configuration;
    m_player = std::make_unique<CTessin>();
    m_player->setDisableDecoder(m_options.disableDecoder);
    connect(m_player.get(), &CTessin::signalChannelStateChanged, this, &CMainWidget::slotChannelStateChanged,
            Qt::QueuedConnection);

    bool useOpenGL = true;
    store->GetValue("UseOpenGL", &useOpenGL, true);
    m_renderer = new CRenderer(QRect(0, 0, width(), height()), Qt::FramelessWindowHint | Qt::CustomizeWindowHint,
                               useOpenGL, nullptr, QLocale::Russian);
    store->SetValue("UseOpenGL", useOpenGL);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_renderer);
    createChannelPage();
    createHistory();

    const bool serverUse = readWritingBack(store, "EventsServerUse", false);
    const int port = readWritingBack(store, "EventsServerListenPort", kDefaultEventsPort);
    const bool waitRequest = readWritingBack(store, "EventsServerWaitRequestPacket", true);
    m_eventSink = std::make_unique<CEventsSource>(serverUse, unsigned(port), !waitRequest);
    m_eventSink->processEvents(!m_options.disableEventsProcess);

    // Frames without plates are reported too: a test run, also one started by hand, needs an answer
    // for every picture; live runs drop them at once.
    m_tarn = std::make_unique<CLprService>(1, lprCallBack, m_settings.lprLocation, true);
    m_tarnRunning.store(true);
    m_analytics = std::make_unique<CMarquellAnalytics>(store, m_eventSink.get(), m_options.disableWriteDatabase);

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

void CMainWidget::createHistory()
{
    m_historyModel = std::make_unique<CHistoryTableModel>();
    HistoryOptions history;
    history.disableRuntimeResults = m_options.disableRuntimeResults;
    history.disableWriteDatabase = m_options.disableWriteDatabase;
    history.cutNumbers = m_options.cutNumbers;
    m_historyWorker = std::make_unique<CHistoryWorker>(m_historyModel.get(), history);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    m_historyWorker->setScreenshotSaving(!documents.isEmpty(), documents + QStringLiteral("/Marquell"));
    m_liveModel = std::make_unique<CFrontResultsModel>(kLivePanelSeconds);
}

void CMainWidget::startCallbackThread()
{
    if (m_callbackQueue.start([this](TarnCallbackStruct& record) { tarnDataUpdate(record); }))
        return;
    Log(kError, "Fatal!!! Can not create processing thread !!!");
    std::this_thread::sleep_for(kFatalExitDelay);
    std::_Exit(EXIT_FAILURE);
}

CVideoRenderData* CMainWidget::firstRenderData() const
{
    std::lock_guard lock(m_channelsMutex);
    return m_channels.empty() ? nullptr : m_channels.front()->renderData;
}
