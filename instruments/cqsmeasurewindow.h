#pragma once

#include "core/deviceentry.h"
#include "core/instrumentstatus.h"
#include "core/measureinterfaces.h"
#include "instruments/measresult.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QVector>

#include <memory>
#include <optional>

class CModel;
class InstrumentControl;
class MeasureThread;
class DeviceConnectionThread;
class MeasureHandOver;
class MeasureNeighbours;
class MeasurementRecord;
class QMessageBox;
struct ChartSheet;

namespace Ui {
class MeasureWindow;
}

// The measuring module's instrument window: lists the instruments found, connects and
// calibrates one, offers its set-up pages and hands it over to the data window; then
// it turns each measured patch into data.
class CQSMeasureWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CQSMeasureWindow(CModel *model, QWidget *parent = nullptr);
    ~CQSMeasureWindow() override;

    int initialise(bool searchRunning);
    void searchFinished();
    // Connects the instrument found when it is the only one (the search has ended).
    void connectOnlyInstrument();

    int GetMeasureState() const { return measureState; }
    void SetRemeasureFlag(bool flag) { remeasureFlag = flag; }
    void setHoldResults(bool hold);
    [[nodiscard]] int calibrateForIlluminant();
    void workflowDisconnect();
    std::optional<MeasResult> getMeasResult(int row);
    [[nodiscard]] int performUserIlluminantMeasurement();

    // The new, empty measurement for the loaded chart; also rebuilds slot 0's device
    // values and channel count and slot 1's arrays from the chart when a clear left
    // them short.
    void prepareNewMeasurement();
    // Clears the shown data and prepares a new measurement (newMeasChartDataClear
    // without telling the instrument side).
    void clearForNewMeasurement();
    // The rules of a measured patch for the data store this window fills.
    MeasurementRecord &record();
    // Ambient-light adapter file helpers.
    static QStringList splitLine(const QString &line, QChar separator);
    static int hexPairToByte(QChar high, QChar low);
    bool showAdapterSerial();
    bool checkSetupFields();

    // Connected, and not lost since: what a workflow's Measure step takes over.
    // The instrument is asked, not only the last word heard of it: a cable pulled the
    // moment before is seen here although the polling thread has not yet said so.
    bool instrumentConnected();

    Ui::MeasureWindow *ui;
    QMap<int, QString> familyNames;
    CModel *model;
    int firstDeviceEntry = 0;
    bool quitRequested = false;
    bool searchRunning = true;
    bool connected = false;
    bool connectAnnounced = false;
    bool calibrated = false;
    bool calibrationRequested = false;
    bool calibrationRunning = false;
    int measureState = 0;
    bool recertifyRecommended = false;
    bool spotMode = false;
    QVector<DeviceEntry> foundDevices;
    InstrumentControl *control = nullptr;
    MeasureThread *measureThread = nullptr;
    int measurePointCount = 0;
    bool stopRequested = false;
    bool remeasureFlag = false;
    QPointer<DeviceConnectionThread> connectionThread;
    // The entry of the instrument in use while the list is refilled.
    QString keptDeviceEntry;
    TZ6_PatchMap patchMap{};
    QVector<TZ6_PatchMapEntry> patchMapEntries;
    TZ6_RecognitionDefinition recognitionBlock{};
    TZX_NetworkInfo networkInfo{};
    // True when the last read of the network record succeeded; Set stays off otherwise.
    bool networkInfoValid = false;
    MeasurePoints measurePointArray;

signals:
    void CloseModuleWindow(bool quit = false);
    void CloseSubWindow(bool quit = false);
    void notifySearch(uint size, int type);
    void notifyMeasure(int prescanonly, int pause, int resolution);
    void notifyScan(int changeTab);
    void notifyMeasurePoints(int count);
    void notifyMeasurement(int index, int sheetFirst, newMeasurementMode mode, QVector<float> rgb, bool last);
    void notifyFinished(bool isNextPage = true);
    void notifyFinishedForTZ6();
    void notifyStarted();
    void notifyPaperInserted();
    void setOverwriteDialog(QMessageBox *msgBox);
    void notifyCalibration();
    void notifyBarcode();

public slots:
    void actionPreferencesTriggered() {}
    void actionQuitTriggered();
    void actionRescanTriggered();
    void actionDeviceComboBoxTriggered(int index);
    void actionConnectTriggered();
    void actionCalibrateTriggered();
    void actionOption1ComboBoxTriggered(int index);
    void actionOkTriggered();
    void actionSetupTriggered();
    void haveNewDevice();
    void ModuleCloseWindow(bool quit = false);
    void haveChart();
    void haveFlags(int prescanonly, int pause, int resolution);
    void haveBarcode(const TZ6_BarcodeData &barcode);
    void haveScan(const CaptureImage &image);
    void haveReliability(int) {}
    void haveCoordinate(const TZ6_ChartCoordinate &currentCoordinate);
    void haveMeasurePoint(const MeasurePoints &currentMeasurePoints);
    void haveMeasurement(const MeasResult &measresult, int maxcount);
    void haveMessage(const QString &message, InstrumentStatus status = InstrumentStatus::Other);
    void haveFinished();
    void haveStarted();
    void haveCanceled();
    void haveDeviceStateChanged(int state);
    void havePaperInserted();
    void errorHavePaperInserted();
    [[nodiscard]] int startCapture();
    [[nodiscard]] int startRecognition();
    void measureStart();
    void measureStop();
    void haveGeometries(int area, int row, int col);
    void setDeviceModeOnly();
    void hideThisWindow();
    void backButtonPressed();
    void newMeasChartDataClear();
    void setRecognForTZ6();
    void setRecognFori1Pro();
    void DeviceConnected(int result);
    void StopInstruments();
    // See MeasureWindowAccess::takeReadResults.
    void takeReadResults();
    int measureStatus();
    [[nodiscard]] int setMeasurePoints();
    void actionSetupOkTriggered();
    void actionSetupCancelTriggered();
    void wlanEnableTriggered();
    void dhcpEnableTriggered();
    void actionSelectAmbCal();
    void actionSetAmbCal();
    void actionDownloadAmbCal();
    void actionDownloadAmbCalFinished();
    void showContextMenu(const QPoint &pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillFamilyList();
    void setupMenus();
    void connectControls();
    void refreshDeviceList();
    // The list's text of a found instrument: model, port and serial number.
    QString deviceEntryText(const DeviceEntry &entry) const;
    // The found instrument of a family the handed chart was laid out for (its folder's
    // catalogue tells); -1 when no chart was handed over or none of them was found.
    int chartFamilyDevice() const;
    void connectSelectedDevice(int index);
    // The connected instrument let go, the controls back to "not connected".
    void disconnectInstrument(bool waitForPolling);
    void updateConnectionControls();
    void updateOptionControls();
    bool evaluateCalibrationState(int action);
    bool runCalibration();
    int deviceType() const;
    void showStatus(const QString &text);
    void sendRecognitionRequest();
    // The hand-over links to the data window and the polling thread's chart-reader
    // signals; made by the OK button, removed by the workflow paths.
    void linkDataWindow(MeasureHandOver *handOver);
    void unlinkDataWindow();
    // The polling thread's status texts as the data window receives them.
    void relayStatusMessage(const QString &text, InstrumentStatus status = InstrumentStatus::Other);
    // The reader's error as the data window receives it.
    void relayError();
    // See m_sheetRefused.
    void refuseSheetFedForAnotherChart();
    void stopPollingThread(bool wait);
    // The instrument let go when the window goes or a workflow takes it away: the
    // measurement cancelled, the device disconnected, the polling asked to stop and
    // no device type left selected.
    void releaseInstrument();
    bool adapterFileWords(const QString &path, QString *serialWord);
    void invalidAdapterFile();
    void setSetupLinks(bool on);
    MeasureNeighbours *neighbours() const;
    // A device step of an unattended run: the one instrument found is connected and,
    // where it calibrates itself, calibrated; then the step goes on as by Next. Anything
    // that would need a person ends the step with a negative status and the reason.
    void advanceUnattendedDevice();
    void endUnattendedDevice(const QString &reason);
    // A chart-reader step that ends in failure: the status lines of both windows.
    void tellFailure(const QString &reason);

    std::unique_ptr<MeasurementRecord> m_record;
    QPointer<MeasureHandOver> m_handOver;
    bool m_setupLinked = false;
    // The instrument dropped out (cable pulled, SDK error) and was not connected again.
    bool m_instrumentLost = false;
    // While the data window answers the reader's error: its stop leaves the reader alone.
    bool m_stopAnswersError = false;
    bool m_unattendedDevice = false;
    bool m_unattendedConnectTried = false;
    // From the start of a connection until its thread reports back.
    bool m_connecting = false;
    // From the hand-over until the data window's links are removed.
    bool m_dataWindowLinked = false;
    // Chart reader: patches of the sheet being measured that were stored.
    int m_sheetResults = 0;
    // Why the reader's run was ended here, said again after the reader's cancel.
    QString m_failureReason;
    // The chart changed while the chart reader took a sheet in, before this window heard
    // of the sheet: the sheet is being given back, and what the reader still says of it
    // does not reach the data window. Until the reader has cancelled or waits again.
    bool m_sheetRefused = false;
};
