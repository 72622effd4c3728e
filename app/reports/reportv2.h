#pragma once
// The reports tab: a filter panel, the matching records with the photo and plate of the current
// one, three columns of counters and an export row. Building and exporting a report are not part
// of this program yet, so the page keeps itself disabled and its action slots do nothing.

#include <QDateTime>
#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <memory>

class CMediaSourceDescriptor;
class CResultView;
class CSettora;
class QButtonGroup;
class Ui_CReportV2;
struct ResultViewSettings;

class CReportV2 : public QWidget {
    Q_OBJECT

public:
    // The configuration and settings are handed on to the records view; the page itself reads
    // neither.
    CReportV2(CSettora* configuration, const ResultViewSettings& settings, QWidget* parent = nullptr);
    ~CReportV2() override;

    // The period ends now and starts the given hours before; hideSecondChannel hides the
    // second video channel's filter and counters.
    void setDefaultPeriod(int hours, bool hideSecondChannel);
    void setScreenshotsPath(const QString& folder);
    // Handed on to the records view.
    void setMediaSource(int channel, const CMediaSourceDescriptor* descriptor);
    // The records view (mode 2), a child of the page's splitter.
    CResultView* resultView() const { return m_resultView; }

public slots:
    void slotgbDateTimeChecked(bool checked);
    void slotDtFromChanged(const QDateTime& from);
    void slotVieoChan1Changed(int index);
    void slotVieoChan2Changed(int index);
    void slotDurationTypeChanged(int id);
    void slotReportBuild();
    void slotReportExport();
    void slotSortIndicatorChanged(int column, Qt::SortOrder order);
    void slotDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void slotHidePathLabel();

private:
    void embedResultView(CSettora* configuration, const ResultViewSettings& settings);
    void keepFirstChannelZones();
    void resetResults();
    void createDurationGroup();
    void hideSecondChannel();

    std::unique_ptr<Ui_CReportV2> m_ui;
    CResultView* m_resultView = nullptr;
    std::unique_ptr<QButtonGroup> m_durationGroup;
    QString m_screenshotsFolder;
};
