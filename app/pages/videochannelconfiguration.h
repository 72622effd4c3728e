#pragma once
// Settings page of one video channel: its video source (an RTSP address or a camera or recorder of
// the camera catalogue), the connection status, a live preview, the four recognition zones with
// their editors and the camera direction. The main window saves it, asks it for the descriptor that
// opens the channel and feeds it the channel's state; a decoding thread copies its enabled zones.

#include <QHostInfo>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <memory>

#include "channelchange.h"
#include "channelsourcesettings.h"
#include "channelzones.h"
#include "clickdebounce.h"
#include "ctessin.h"
#include "linearchiveparameters.h"
#include "linesettingsdialog.h"

class CMediaSourceDescriptor;
class CSettora;
class CVideoRenderData;
class IChZoneUsage;
class QLabel;
class QSlider;
class QTabBar;
class Ui_CVideoChannelConfiguration;

class CVideoChannelConfiguration : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPreviewIntervalMs = 500;
    static constexpr float kDefaultSymbolThresholdCoeff = 0.6667f;

    // channelNumber is 1-based (-1: no channel, nothing is read or written). Nothing is owned but
    // the widgets: the store, the usage table and the player belong to the main window.
    CVideoChannelConfiguration(CSettora* store, int channelNumber, IChZoneUsage* zoneUsage, CTessin* player,
                               QWidget* parent = nullptr);
    ~CVideoChannelConfiguration() override;

    void loadSettings(CSettora* store);
    void saveSettings(CSettora* store);
    void loadChannelSettings(CSettora* store);
    // Writes the channel's source keys in one update transaction of the store.
    void saveChannelSettings(CSettora* store);
    void loadZones(CSettora* store);
    void saveZones(CSettora* store);

    // Any thread, as isTarnTestMode: replaces out's content by copies of the enabled zones, which
    // the caller owns. Leaves out as it was when the zones stay busy for 5 ms.
    void getEnabledZones(QVector<CChannelZone*>& out);
    bool isTarnTestMode() const;

    // The render data the preview reads; null detaches it.
    void setRenderData(CVideoRenderData* renderData);
    // Built from the editors and kept by the page until the next call or its end (the channel opened
    // with it must be removed first); null when the source is not usable (the user was told why).
    CMediaSourceDescriptor* getMediaSourceDescriptor();
    void showChannelStatus(int status);

    const LineArchiveParameters& lineArchiveParameters() const { return m_lineParameters; }

signals:
    void signalWasChanged(uint code);
    void signalSaveVideoConfig(int channelNumber);
    void signalZoneStateChanged(int channelIndex, int zoneIndex);
    void signalLineConfigurationChanged();

public slots:
    void slotTimedUpdateImage();
    void slotSetTestMode(bool on);

private slots:
    void slotZoneChanged(int index);
    void slotZoneEnabledClicked(bool on);
    void slotSetZoneClicked();
    void slotNewTarnArea(QRectF rect);
    void slotResetAllZones();
    void slotZoneMinValueChanged(int value);
    void slotZoneMaxValueChanged(int value);
    void slotThresholdValueChanged(int value);
    void slotTTLChanged(int value);
    void slotCameraLookChanged(int id);

    void slotVideoSourceGroup(int id);
    void slotVideoSourceChanged(int index);
    void slotCheckIpAddress();
    void slotIpAddressChanged(const QString& text);
    void slotWasChanged(const QString& text);
    void slotWasChanged(int value);
    void slotWasChanged();
    void slotChannelSave();
    void slotLookedUp(const QHostInfo& info);
    void slotSetLineArchiveDialogParameters();
    void slotLineServerDialogClicked(CLineSettingsDialog::ReturnState state);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildZoneTabs();
    void connectEditors();
    void disconnectEditors();
    void emitChange(ChannelChange kind);

    // Zones.
    void storeEditorsIntoZone(int zoneIndex);
    void fillZoneEditors(int zoneIndex);
    void setZoneEditorsEnabled(bool on);
    void setDrawingArmed(bool armed);
    void syncZoneUsage(int zoneIndex);
    bool confirmFreeingEngagedZones();
    QString plateWidthText(int value) const;
    bool moveWidthSliderBack(QSlider* slider, int value, bool meetsOther, int besideOther);
    void takePlateWidth(QLabel* label, int CChannelZone::*width, int value);
    void refreshPreview();

    // Source.
    void fillVideoSources();
    void fillStreamCombos(bool channelChoice);
    void fillStreamNames(const QStringList& names);
    int selectedItemCode() const;
    int selectedChannelChoice() const;
    ChannelSourceSettings sourceFromEditors() const;
    void showSourceInEditors(const ChannelSourceSettings& source);
    void showCameraInEditors(const ChannelSourceSettings& source);
    void completeConnect();
    void showStatusLook();
    // Tells the operator, once the save is over, that stored passwords were kept (nothing sealed them anew).
    void warnSecretsKept();

    // Preview.
    void drawNoVideoPicture();
    void drawFramePicture();
    QString previewCaption(int width, int height);

    LineArchiveParameters m_lineParameters;
    std::unique_ptr<Ui_CVideoChannelConfiguration> m_ui;
    const int m_channelNumber;
    bool m_ready = false;
    CVideoRenderData* m_renderData = nullptr;
    QTabBar* m_zoneTabs = nullptr;
    int m_currentZone = 0;
    // No status is shown until the first one other than the state of a newly created channel.
    static constexpr int kInitialStatus = CTessin::kStateNoConnection;
    int m_lastStatus = kInitialStatus;
    // Once a status was shown, a language change shows it again in the new language.
    bool m_statusShown = false;
    CClickDebounce m_connectDebounce;
    CClickDebounce m_resetDebounce;
    IChZoneUsage* m_zoneUsage;
    float m_symbolThresholdCoeff = kDefaultSymbolThresholdCoeff;
    CSettora* m_store;
    CTessin* m_player;
    uint64_t m_statisticsBaseFrames = 0;
    uint64_t m_statisticsBaseTimeMs = 0;
    QTimer m_previewTimer;
    bool m_useSdp = false;
    QMutex m_pageMutex;
    std::unique_ptr<CMediaSourceDescriptor> m_descriptor;
    QRegularExpression m_ipv4Pattern;
    CChannelZones m_zones;
    bool m_drawingArmed = false;
    // Mirrors "Test mode recognition" for the frame road, which reads it on a decoding thread.
    std::atomic<bool> m_testMode{false};
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_hostLookupId = 0;
    QString m_lookedUpHost;
    QPointer<CLineSettingsDialog> m_lineDialog;
};
