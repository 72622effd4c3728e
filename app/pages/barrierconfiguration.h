#pragma once
// Settings page of one check point: a barrier with an entry side and an exit side, each watched by a
// recognition zone of a video channel, how it opens and closes, how the direction of a pass is told
// and how the barrier is wired. A laid-out form so far: its handlers do nothing and it keeps no
// settings; it offers only the zones that the channel page has enabled and no check point holds.

#include <QButtonGroup>
#include <QTimer>
#include <QWidget>

#include <memory>

class CComboBoxWithPrevious;
class CSettora;
class IChZoneUsage;
struct IDInputUsage;
struct IRelayUsage;
class Ui_CBarrierConfiguration;

class CBarrierConfiguration : public QWidget {
    Q_OBJECT

public:
    // The store is accepted and not kept; none of the tables is owned.
    CBarrierConfiguration(CSettora* configuration, unsigned checkPointNumber, unsigned channelCount,
                          IChZoneUsage* zoneUsage, IRelayUsage* relayUsage, IDInputUsage* inputUsage,
                          QWidget* parent = nullptr);
    ~CBarrierConfiguration() override;

    // The barrier-program link and the LAN controller are not kept yet.
    void setBarrierLink(void* link);
    void setIoController(void* controller);

signals:
    void signalZoneStateChanged(int channelIndex, int zoneIndex);
    void signalRelayUseChanged(unsigned long long relay, int use);
    void signalPhotoElementUseChanged(unsigned long long input, int use);
    void signalOpenBarrier(int checkPoint, bool open);
    void signalCloseBarrier(int checkPoint, bool close);
    void signalBarrierChanged(uint code);

public slots:
    void slotZoneStateChanged(int channelIndex, int zoneIndex);
    void slotRelayUseChanged(unsigned long long relay, int use);
    void slotPhotoElementUseChanged(unsigned long long input, int use);
    void slotOpenBarrier();
    void slotCloseBarrier();
    void slotBURok(bool ok);
    void slotComboChannelChanged(int index);
    void slotComboZoneChanged(int index);
    void slotComboRelayChanged(int index);
    void slotComboPhotoChanged(int index);
    void slotInputStates();
    void slotCloseBarrierSelect(int id);
    void slotResetConfigToDefaults();
    void slotOpenBarrierSelectEntry(int id);
    void slotOpenBarrierSelectExit(int id);
    void slotCloseAfterOpenToggled(bool on);
    void slotDiscreteToggled(bool on);

protected:
    void changeEvent(QEvent* event) override;

private:
    QList<CComboBoxWithPrevious*> channelChoosers() const;
    QList<CComboBoxWithPrevious*> zoneChoosers() const;
    QList<CComboBoxWithPrevious*> ioChoosers() const;
    void pairChoosers();
    void fillZoneChoosers();
    void fillChannelChoosers();
    void fillIoChoosers();
    void buildButtonGroups();
    void setNumberedTexts();

    std::unique_ptr<Ui_CBarrierConfiguration> m_ui;
    const unsigned m_checkPointNumber;
    const unsigned m_channelCount;
    QTimer m_timer;
    IChZoneUsage* m_zoneUsage;
    IRelayUsage* m_relayUsage;
    IDInputUsage* m_inputUsage;
    std::unique_ptr<QButtonGroup> m_entryGroup;
    std::unique_ptr<QButtonGroup> m_exitGroup;
    std::unique_ptr<QButtonGroup> m_closingGroup;
};
