#pragma once
// The table of recognised cars. Mode 0 is the history (the last 100 cars with photo and description; it
// owns the history worker and its screenshot writer), mode 1 the car-number database and mode 2 the
// report's table; the last two have no model of their own yet.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>

#include "historyworker.h"

class CHistoryTableModel;
class CLabelDelegate;
class CMediaSourceDescriptor;
class CScreenShotDrawer;
class CSettora;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class CResultView;
}

// What the view needs of the main window's settings.
struct ResultViewSettings {
    bool databaseEditProtection = false;
    QString databaseEditPassword;
};

// The barrier values of check point 1 as the settings hold them; 0 for a key that is absent.
struct BarrierSettings {
    unsigned inHowOpen = 0;
    unsigned outHowOpen = 0;
    unsigned autoCloseEnabled = 0;
};

class CResultView : public QTableView {
    Q_OBJECT
public:
    enum Mode { kModeHistory = 0, kModeDatabase = 1, kModeReport = 2 };
    // Below this much free space on the screenshots' disk no more pictures are saved.
    static constexpr qint64 kMinFreeBytes = 100LL * 1024 * 1024;
    // The bytes free to the user on the volume of a folder; empty when the query fails. Tests put a
    // disk of their own here.
    using FreeSpaceSource = std::function<std::optional<qint64>(const QString& folder)>;
    static std::optional<qint64> AvailableBytes(const QString& folder);

    CResultView(CSettora* configuration, const ResultViewSettings& settings, int mode, QLineEdit* searchEdit,
                const HistoryOptions& options, QWidget* parent = nullptr);
    ~CResultView() override;

    void setScreenshotSaving(bool on, const QString& root);
    void setFreeSpaceSource(FreeSpaceSource source) { m_freeSpace = std::move(source); }
    void setScreenShotDrawer(CScreenShotDrawer* drawer);
    void setDescriptionLabel(QLabel* label);
    void setNumberLabel(QLabel* label);
    void setActionButtons(QWidget* first, QWidget* second, QWidget* third);
    // Disables the first action button, whatever the argument.
    void setButtonsDisabled(bool disabled);
    // Mode 1 with edit protection: the button becomes the switch that grants editing after the password.
    void setEditButton(QAbstractButton* button);
    // The stored form of a database-edit password changed by the main window: asked for from now on.
    void setDatabaseEditPassword(const QString& stored);
    void updateMovementFromPhotoDetectors(quint64 runtimeId, uint movement);
    void loadBarrierSettings(CSettora* configuration);
    const BarrierSettings& barrierSettings() const { return m_barriers; }
    // Keeps a copy of channel 0's source, for the archive viewer; other channels are ignored.
    void setMediaSource(int channel, const CMediaSourceDescriptor* descriptor);
    const CMediaSourceDescriptor* mediaSource() const { return m_mediaSource.get(); }

    int mode() const { return m_mode; }
    // The history's model; null outside mode 0.
    CHistoryTableModel* historyModel() const { return m_model.get(); }
    // The history's current row, -1 for none (always -1 outside mode 0).
    int currentRow() const;
    // Mode 1: the car-number database's column titles, set at each language change.
    const QStringList& databaseColumnTitles() const { return m_databaseColumnTitles; }

signals:
    // Direct connections only: the receiver stores the number and writes its database id (-1 on
    // failure) before the emit returns.
    void signalNumberAdded(const QString& number, const QString& description, qint64* databaseId);
    void signalABitFreeSpaceOnDisk(bool low);

public slots:
    // Any thread; takes ownership. Cars reach the history only in mode 0.
    void slotProcessLpr(CLprEvent* event);
    void slotClearHistory();
    void slotUpdateScreenshotAndData(int row);
    void slotSetCurrent(int row, int unused, int previousRow);
    void slotTableIndexClicked(const QModelIndex& index);
    void slotHeaderOrderChanged(int column, Qt::SortOrder order);
    // False (and the flag that stops picture work set) when less than kMinFreeBytes are free.
    bool checkFreeDiskSpace();
    // Writes the column widths into this mode's settings key.
    void slotSaveColumnsWidths();
    // The sending action's data: the program, then its arguments, each a list item. Started detached
    // with no shell, so no argument is split or interpreted.
    void slotExecLineArchive();
    // From a number dialog (its "number" and "description" properties): button 0 stores the number.
    void slotFromDialogToDatabase(int button);
    // Turning the edit switch on asks for the password (none asked when it is empty); off ends editing.
    void slotButtonEditClicked(bool on);
    // Actions of the car-number database, whose storage is not built yet: they do nothing.
    void slotAddToDatabase() {}
    void slotAddRecord() {}
    void slotRemoveRecord() {}
    void slotResetSearchClicked() {}
    void slotImportEtalonFromExcel() {}
    void slotExportEtalonToExcel() {}

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // A change within one row repaints that row's cells only.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    void setUpHistory(const HistoryOptions& options);
    void setUpPhotoColumn();
    void setUpCornerButton();
    QString columnsKey() const;
    void applyColumnWidths();
    void showNoDescription();
    void showScreenshot(const QByteArray& jpeg);
    void showNewestFirst();
    void rememberCurrentCar();
    void followCurrentCar();
    int textRowHeight() const;
    int rowHeightFor(int row) const;
    void growRowHeightFor(int row);
    void fitRowHeight();
    void setRowHeight(int height);
    int gridLineWidth() const;
    void connectHeaderOrder(bool on);
    void allowEditing(bool allowed);

    std::unique_ptr<Ui::CResultView> m_form;
    CSettora* const m_configuration;
    ResultViewSettings m_settings;
    const int m_mode;
    QString m_screenshotRoot;
    FreeSpaceSource m_freeSpace = &CResultView::AvailableBytes;
    QPointer<CScreenShotDrawer> m_drawer;
    QPointer<QLabel> m_descriptionLabel;
    QPointer<QLabel> m_numberLabel;
    QPointer<QLineEdit> m_searchEdit;
    QPointer<QWidget> m_actionButtons[3];
    QPointer<QAbstractButton> m_editButton;
    QPushButton* m_cornerButton = nullptr;
    CLabelDelegate* m_photoDelegate = nullptr;
    // The screenshot the drawer shows; none before the first one.
    std::optional<QByteArray> m_shownScreenshot;
    // The current car while the model reorders its rows.
    QPersistentModelIndex m_currentCar;
    QStringList m_databaseColumnTitles;
    int m_savedScrollPosition = 0;
    BarrierSettings m_barriers;
    std::unique_ptr<CMediaSourceDescriptor> m_mediaSource;
    // Mode 0 only; the worker goes before the model it fills.
    std::unique_ptr<CHistoryTableModel> m_model;
    std::unique_ptr<CHistoryWorker> m_worker;
};
