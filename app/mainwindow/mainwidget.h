#pragma once
// The program's main window. It owns the parts of the live road and binds them: frames of the
// video channels go to recognition and to their video tiles (frame road), recognition results are
// queued and drained by the callback thread (result queue), turned into car records for the views
// and clients (result processing), or into report lines in the offline test run. Each of these
// seams lives in a file of its own: mainwidgetframeroad.cpp, mainwidgetresults.cpp,
// mainwidgettestrun.cpp.

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "commandlineoptions.h"
#include "resultprocessing.h"
#include "tarncallbackqueue.h"

class CChannelContext;
class CEventList;
class CFrontResultsModel;
class CHistoryTableModel;
class CHistoryWorker;
class CVideoChannelConfiguration;
class IChZoneUsage;
class CEventsSource;
class CLprService;
class CMediaSourceDescriptor;
class CMarquellAnalytics;
class COpenVideoFile;
class CRenderer;
class CSettora;
class CTessin;
class CTestRun;
class CVideoRenderData;
struct LprFrame;
struct PreparedPicture;

// The main window's own settings, as far as the live road reads them.
struct CMainSettings {
    unsigned keepCarNumberRectangle = 2;
    int lprLocation = 0;
    bool disableScreenshots = true;
    bool disableScreenshotNumberOutline = false;
    bool attachScreenshotsToEvents = false;
    unsigned attachedScreenshotsQuality = 50;
};

class CMainWidget : public QWidget, public IResultReceivers {
    Q_OBJECT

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
    // bracket ends with openTarn. A second stopTarn inside a bracket does nothing.
    void stopTarn();
    void openTarn();

    // The channel list with its first context's render data (tests and the channel page).
    CVideoRenderData* firstRenderData() const;
    // The first context's own descriptor (a file chosen to play), null when it has none.
    const CMediaSourceDescriptor* firstMediaSource() const;
    // The video-file dialog whose OK plays its file on channel 1 (slotOpenFilesToPlay). The button
    // that opens the dialog hands it over here; the dialog deletes itself when it closes.
    void setVideoFileDialog(COpenVideoFile* dialog);
    bool isTestRunning() const { return m_testMode.load(); }

    // IResultReceivers: where the car records of the result processing go.
    void takeHistoryEvent(CLprEvent* event) override;
    void takeLiveEvent(CLprEvent* event) override;
    void publishFreePlaces(int freePlaces) override;

signals:
    void signalTestSuite();
    void signalTestTarnUpdateFinished();
    void signalSetFreePlacesCount(int freePlaces);
    // The offline test run ended; exitCode 0 when it ran, non-zero when it could not.
    void signalTestRunEnded(int exitCode);

public slots:
    void slotTestSuite();
    void slotTestTarnUpdateFinished();
    void slotChannelStateChanged(int portId, int state);
    // The channel page was saved: its channel is restarted with the new source (channel 1-based).
    void slotChannelNeedSave(int channel);
    // OK in the video-file dialog: channel 1 is rebuilt and plays the chosen file (nothing without a file).
    void slotOpenFilesToPlay();

private:
    void readSettings();
    void createParts();
    void createHistory();
    void createVideoOutputs(bool atStart);
    void removeVideoOutputs();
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

    void createChannelPage();
    void fetchPageZones(CChannelContext& context);
    bool tarnTestMode() const;
    void openPageSource();

    void tarnDataUpdate(TarnCallbackStruct& record);
    void slotTestTarnReturned(const TarnCallbackStruct& record);

    void beginTestRun(std::shared_ptr<CTestRun> run);
    bool startFolderRun(const QString& folder, const QString& reportPath);
    bool startPictureRun(const QString& file, const QString& reportPath);
    bool startVideoRun(const QString& file, const QString& reportPath);
    bool sendTestPicture(const PreparedPicture& picture);
    // askedWrongly: the command line asked for something impossible (a box tells, unless --exit).
    void failTestRun(const QString& reason, bool askedWrongly);
    void endTestRunIfOver();
    void endTestRun(int exitCode);
    std::shared_ptr<CTestRun> currentTestRun() const;
    QString defaultReportPath() const;

    CCommandLineOptions m_options;
    CMainSettings m_settings;
    CSettora* m_configuration = nullptr;
    std::unique_ptr<CTessin> m_player;
    QPointer<CRenderer> m_renderer;
    std::unique_ptr<CEventsSource> m_eventSink;
    std::unique_ptr<IChZoneUsage> m_zoneUsage;
    QPointer<CVideoChannelConfiguration> m_channelPage;
    QPointer<COpenVideoFile> m_videoFileDialog;
    std::atomic<bool> m_tarnTestMode{false};
    std::unique_ptr<CLprService> m_tarn;
    // Read by the result threads; false before the service is deleted.
    std::atomic<bool> m_tarnRunning{false};
    // stopTarn took the service's lock; only the bracket's owner (the GUI thread) reads it.
    bool m_tarnLocked = false;
    std::unique_ptr<CMarquellAnalytics> m_analytics;
    std::unique_ptr<CResultProcessing> m_results;
    std::unique_ptr<CHistoryTableModel> m_historyModel;
    std::unique_ptr<CHistoryWorker> m_historyWorker;
    std::unique_ptr<CFrontResultsModel> m_liveModel;

    // Guards the channel list and the contexts against the frame and results threads.
    mutable std::mutex m_channelsMutex;
    std::vector<std::unique_ptr<CChannelContext>> m_channels;

    TarnCallbackQueue m_callbackQueue;

    std::atomic<bool> m_testMode{false};
    mutable std::mutex m_testRunMutex;
    std::shared_ptr<CTestRun> m_testRun;
    int m_testPlayerPort = -1;
};

// The process's one main widget; the frame and result callbacks reach it through this.
extern std::atomic<CMainWidget*> g_mainWidget;
// The gate: while false no frame reaches recognition and no plate rectangle is drawn.
extern std::atomic<bool> staticFlagTarnUse;

// Called by the video intake for every decoded picture, and by the offline test run.
bool videoFrameCallBack(const char* data, unsigned long size, unsigned width, unsigned height, unsigned format,
                        uint64_t timestampMs, void* user, uint64_t reserved);
// The recognition service's result callback; takes ownership of events and frame in every case.
void lprCallBack(CEventList* events, LprFrame* frame, int playerPortIdx, bool theLastResult);
