#pragma once
// The program's main window. It owns the parts of the live road and binds them: frames of the
// video channels go to recognition and to their video tiles (frame road), recognition results are
// queued and drained by the callback thread (result queue), turned into car records for the views
// and clients (result processing), or into report lines in the offline test run. Each of these
// seams lives in a file of its own: mainwidgetframeroad.cpp, mainwidgetresults.cpp,
// mainwidgettestrun.cpp; start-up, shutdown and saving in mainwidgetstartup.cpp,
// mainwidgetshutdown.cpp and mainwidgetsaving.cpp; the slots of the form in mainwidgetslots.cpp.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "commandlineoptions.h"
#include "mainsettings.h"
#include "resultprocessing.h"
#include "tarncallbackqueue.h"

class CBarrierConfiguration;
class CChannelContext;
class CEvent;
class CEventList;
class CEventsSource;
class CFrontResultsModel;
class CLprEvent;
class CLprService;
class CMainFormLanguage;
class CMarquellAnalytics;
class CMarquellSplash;
class CMediaSourceDescriptor;
class COpenVideoFile;
class CRenderer;
class CReportV2;
class CResultView;
class CSettora;
class CTessin;
class CTestRun;
class CTopRightCorner;
class CVideoChannelConfiguration;
class CVideoRenderData;
class IChZoneUsage;
class QKeyEvent;
class QLabel;
class QResizeEvent;
class QSplitter;
class Ui_CMainWidget;
struct IDInputUsage;
struct IRelayUsage;
struct LprFrame;
struct PreparedPicture;
struct HistoryOptions;
struct ResultViewSettings;

class CMainWidget : public QWidget, public IResultReceivers {
    Q_OBJECT
    // The window's tests look at its parts.
    friend class CMainWidgetProbe;

public:
    // settingsFile: the settings file to open; empty takes "Marquell.ini" in the program's data folder.
    explicit CMainWidget(const CCommandLineOptions& options, QWidget* parent = nullptr,
                         const QString& settingsFile = {});
    ~CMainWidget() override;

    const CCommandLineOptions& options() const { return m_options; }
    const CMainSettings& settings() const { return m_settings; }

    // Frame road (any frame thread): what became of one frame.
    struct FrameHandOver {
        bool recognised = false;  // taken by the recognition service
        bool shown = false;       // taken by the video tile's frame store
    };
    FrameHandOver handFrame(const char* data, unsigned long size, int width, int height, uint64_t timestampMs,
                            CVideoRenderData& renderData);
    bool sendFrameToTarn(int port, const char* data, unsigned long size, int width, int height, uint64_t timestampMs);
    int channelIndexOfPlayerPort(int port) const;
    // Result queue (the recognition service's results thread).
    void acceptResult(std::unique_ptr<TarnCallbackStruct> record);
    void updateOverlayRectangles(const CEventList* events, int playerPortIdx);
    // Closes the gate, takes the recognition service's lock and empties the result queue; the
    // bracket ends with openTarn. A second stopTarn inside a bracket does nothing. True when this
    // call closed the gate, so the caller owns the bracket and ends it.
    bool stopTarn();
    void openTarn();

    // The channel list with its first context's render data (tests and the channel page).
    CVideoRenderData* firstRenderData() const;
    // The first context's own descriptor (a file chosen to play), null when it has none.
    const CMediaSourceDescriptor* firstMediaSource() const;
    // The video-file dialog whose OK plays its file on channel 1 (slotOpenFilesToPlay). The button
    // that opens the dialog hands it over here; the dialog deletes itself when it closes.
    void setVideoFileDialog(COpenVideoFile* dialog);
    bool isTestRunning() const { return m_testMode.load(); }

    // Shows the parking widgets when parking is on, with the number of places.
    void applyParkingSettings();

    // IResultReceivers: where the car records of the result processing go.
    void takeHistoryEvent(CLprEvent* event) override;
    void takeLiveEvent(CLprEvent* event) override;
    void publishFreePlaces(int freePlaces) override;

signals:
    void signalLprEvent(uintptr_t* event);
    void signalZoneStateChanged(int channelIndex, int zoneIndex);
    void signalBURok(bool ok);
    void signalOpenFiles();
    void signalTestSuite();
    void signalTestTarnUpdateFinished();
    void signalDisableEditDatabase(bool on);
    void signalSetFreePlacesCount(int freePlaces);
    void signalTinyStatusChanged(uint status);
    // The offline test run ended; exitCode 0 when it ran, non-zero when it could not.
    void signalTestRunEnded(int exitCode);

public slots:
    // The channel page was saved: its channel is restarted with the new source (channel 1-based).
    void slotChannelNeedSave(int channel);
    // Writes the settings of every page in one transaction while recognition and events pause.
    void slotSaveButtonClicked();
    void slotSettingsWasEdited(uint bit);
    void slotCheckConfigChangedWhenTabChanged(int index);
    void slotButtonChangeFreePlaces();
    void slotChannelStateChanged(int portId, int state);
    void slotOpenScreenshotsFolder();
    void slotScreenshotsCleaner();
    void slotCheckBoxChangedNeedConfig(bool checked);
    void slotTimedCmplStatusUpdate();
    void slotUpdateLiveAndManageLPREvent(CLprEvent* event, bool flag);
    void slotUpdateLiveInformation();
    void slotResultColumnsChanged(int columns);
    void slotLineConfigurationChanged();
    void slotOnBPushEventClicked();
    void slotOnBStartClicked(bool checked);
    void slotOnPbEventFilter_clicked();
    void slotCleanEvents();
    void slotNoFreeSpaceLeft(bool low);
    void slotZoneStateChanged(int channelIndex, int zoneIndex);
    void slotDisableInterface(bool disable);
    void slotChooseFilesToPlay();
    // OK in the video-file dialog: channel 1 is rebuilt and plays the chosen file (nothing without a file).
    void slotOpenFilesToPlay();
    void slotOpenFilesClosed();
    void slotTestSuite();
    void slotTestTarnUpdateFinished();
    void slotChangePassword();
    void slotTabChanged(int index);
    void slotSetFreePlacesCount(int freePlaces);
    void slotTryUpdateLiveData(const QString& number, const QString& description);
    void slotUpdateMovementFromPhotoDetectors(quint64 runtimeId, uint movement);
    void slotTinyLanAddClicked();
    // Runs in the event server's thread (direct connection).
    void slotEventTinyProcess(CEvent* event);
    void slotTinyProcess(uint status);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Start-up steps, in their order.
    void buildForm();
    void openConfiguration(const QString& settingsFile);
    // A box, or with --exit a line on stderr: the store runs on defaults and never writes the file.
    void warnUnreadableSettings(const QString& path, const QString& reason);
    void readEventSettings();
    void logLocale();
    void applyLanguage();
    void adjustForm();
    void createLivePanel();
    void setScreenshotsRoot();
    void createTopRightCorner();
    void readDatabaseProtection();
    void readPlateCountry();
    void createPlayer();
    void createUsageTables();
    void createChannelPage();
    void createBarrierPages();
    void createRenderer();
    void createHistoryPage();
    // Old screenshots are removed at start and daily, the free space checked at start and every minute.
    void startScreenshotUpkeep();
    void createCarsPage();
    void createEventServer();
    void createIntegrationTab();
    void createRecognition();
    void createAnalytics();
    void createReportPage();
    ResultViewSettings resultViewSettings() const;
    HistoryOptions historyOptions() const;
    // Tells why the window cannot start (a box, or standard error in an unattended run) and ends
    // the process with exitCode.
    [[noreturn]] void failStartup(const QString& text, QWidget* boxParent, int exitCode);

    void createVideoOutputs(bool atStart);
    void removeVideoOutputs();
    void markFirstChannelZonesChanged();
    // The history view and the report page keep a copy of channel 1's source (null: none).
    void shareMediaSource(const CMediaSourceDescriptor* descriptor);
    // Shutdown steps, in their order.
    void stopVideoData();
    void stopPlayer();
    void stopRecognition();
    void stopCallbackThread();
    void takeOutRenderer();
    void deleteUsageTables();
    // The first context, created when there is none, with a tile of rect and a frame store.
    CChannelContext& firstContextWithTile(const QRect& rect);
    // The player port of the file, -1 when there is no channel to play it on.
    int playFileOnFirstChannel(const QString& file, const QString& options);
    // The first context, null when there is none (the GUI thread alone adds or removes contexts).
    CChannelContext* firstContext() const;
    // Records the player port delivering the context's frames, in the context and its render data.
    void setPlayerPort(CChannelContext& context, int port);
    void startCallbackThread();
    // channelIndexOfPlayerPort for a caller that holds m_channelsMutex.
    int channelIndexOfPlayerPortLocked(int port) const;

    void fetchPageZones(CChannelContext& context);
    bool tarnTestMode() const;
    void openPageSource();
    // Connect on the channel page: its source keys in one update, then its player channel anew.
    void saveChannelSource(int channel);
    void restartFirstChannel(CChannelContext& context, int channel);

    void tarnDataUpdate(TarnCallbackStruct& record);
    void slotTestTarnReturned(const TarnCallbackStruct& record);

    void beginTestRun(std::shared_ptr<CTestRun> run);
    bool startFolderRun(const QString& folder, const QString& reportPath);
    // A picture or video file; false with the reason when it cannot be run.
    bool startFileRun(const QString& file, const QString& reportPath, QString* reason);
    bool startPictureRun(const QString& file, const QString& reportPath, QString* reason);
    bool startVideoRun(const QString& file, const QString& reportPath);
    bool sendTestPicture(const PreparedPicture& picture);
    // askedWrongly: the command line asked for something impossible (a box tells, unless --exit).
    void failTestRun(const QString& reason, bool askedWrongly);
    // Logs why a run failed; with --exit also on stderr, the only place a headless caller reads.
    void tellTestFailure(const QString& reason) const;
    void startTestRun();
    void endTestRunIfOver();
    // Ends the run and gives channel 1 back to the channel page's source.
    void endTestRun(int exitCode);
    // Ends the run (its thread joined) and tells; false when none ran.
    bool closeTestRun(int exitCode);
    // A rebuild of the channels or the shutdown ends the run first: its pictures go to channel 1.
    void interruptTestRun();
    // Leaves the test mode; the page's source plays on channel 1 again, unless the program ends.
    void resumeLiveChannel();
    std::shared_ptr<CTestRun> currentTestRun() const;
    QString defaultReportPath() const;

    CCommandLineOptions m_options;
    std::unique_ptr<Ui_CMainWidget> m_ui;
    std::unique_ptr<CMainFormLanguage> m_language;
    CMainSettings m_settings;
    CSettora* m_configuration = nullptr;
    std::unique_ptr<CTessin> m_player;
    std::unique_ptr<IChZoneUsage> m_zoneUsage;
    std::unique_ptr<IRelayUsage> m_relayUsage;
    std::unique_ptr<IDInputUsage> m_inputUsage;
    QPointer<CVideoChannelConfiguration> m_channelPage;
    std::vector<std::unique_ptr<CBarrierConfiguration>> m_barrierPages;
    QPointer<CRenderer> m_renderer;
    std::unique_ptr<CFrontResultsModel> m_liveModel;
    // The second live panel is never built.
    CFrontResultsModel* m_secondLiveModel = nullptr;
    // One per recognition channel; nothing fills them.
    std::array<CLprEvent*, 1> m_liveEvents{};
    QPointer<QSplitter> m_historySplitter;
    // A child of the window; the result thread hands it cars until the thread is joined.
    CResultView* m_historyView = nullptr;
    QPointer<CReportV2> m_reportPage;
    QPointer<CTopRightCorner> m_topRightCorner;
    std::unique_ptr<CEventsSource> m_eventSink;
    QPointer<COpenVideoFile> m_videoFileDialog;
    QPointer<QLabel> m_barrierStatusLabel;
    bool m_barrierLinkUp = false;
    // Car-number database, barrier-program link and LAN controller: not built in this system.
    void* m_database = nullptr;
    void* m_barrierLink = nullptr;
    void* m_ioController = nullptr;
    QString m_helpFile;
    QString m_webPage;
    bool m_doNotShowErrors = false;
    // Settings edits count only once the constructor has built everything.
    bool m_constructed = false;
    uint32_t m_changeMask = 0;
    // When the save under way began; empty when none runs.
    std::optional<std::chrono::steady_clock::time_point> m_saveStartTick;

    std::atomic<bool> m_tarnTestMode{false};
    std::unique_ptr<CLprService> m_tarn;
    // Read by the result threads; false before the service is deleted.
    std::atomic<bool> m_tarnRunning{false};
    // stopTarn took the service's lock; only the bracket's owner (the GUI thread) reads it.
    bool m_tarnLocked = false;
    std::unique_ptr<CMarquellAnalytics> m_analytics;
    std::unique_ptr<CResultProcessing> m_results;

    // Guards the channel list and the contexts against the frame and results threads.
    mutable std::mutex m_channelsMutex;
    std::vector<std::unique_ptr<CChannelContext>> m_channels;

    TarnCallbackQueue m_callbackQueue;

    // Set from the start when the command line asks for a run: channel 1 is kept for it.
    std::atomic<bool> m_testMode{false};
    mutable std::mutex m_testRunMutex;
    std::shared_ptr<CTestRun> m_testRun;
    int m_testPlayerPort = -1;

    // Slots' helpers.
    // The channel state on the channel page and on the video tiles.
    void showChannelState(int state);
    // What is stored for a new database-edit password: its hash, empty for none.
    QString storedFormOf(const QString& newPassword) const;
    void showHelp();
    void openWebPage();
    void layOutHistoryPicture();
};

// Frame counters of the live road; only Statistic reads and resets them.
extern std::atomic<uint32_t> g_framesTotal;
extern std::atomic<uint32_t> g_framesCached;
extern std::atomic<uint32_t> g_framesSentToTarn;
extern std::atomic<uint32_t> g_framesAcceptedByTarn;
// Logs the frame counters and resets them.
void Statistic();

// The process's one main widget; the frame and result callbacks reach it through this.
extern std::atomic<CMainWidget*> g_mainWidget;
// The gate: while false no frame reaches recognition and no plate rectangle is drawn.
extern std::atomic<bool> staticFlagTarnUse;

// Called by the video intake for every decoded picture, and by the offline test run.
bool videoFrameCallBack(const char* data, unsigned long size, unsigned width, unsigned height, unsigned format,
                        uint64_t timestampMs, void* user, uint64_t reserved);
// The recognition service's result callback; takes ownership of events and frame in every case.
void lprCallBack(CEventList* events, LprFrame* frame, int playerPortIdx, bool theLastResult);
