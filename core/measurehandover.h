#pragma once

#include "core/instrumentstatus.h"
#include "core/measureinterfaces.h"

#include <QObject>
#include <QString>
#include <QVector>

// The hand-over between the measure window and the data window: once the measure
// window handed its instrument over (its OK button), the data window's requests reach
// the instruments and the instruments' results reach the data window through this
// object. The model makes one per data window (a child of the window) and connects
// the data window's side with member-function pointers; the measure window connects
// its side for as long as the hand-over lasts and cuts it again.
class MeasureHandOver : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // ---- The data window's requests ----
    // The data window closed: during the hand-over its close goes through the
    // measuring module, which then lets the window go (releaseDataWindow).
    void dataWindowClosed(bool quit);
    void chartOpened();
    void requestStartCapture();
    void measurementStart();
    void measurementStop();
    void setFlags(int prescanOnly, int pause, int resolution);
    void setGeometries(int area, int row, int column);
    void newMeasurementChartDataClear();
    void setRecognitionForTZ6();
    void setMeasureCoordinates();
    void setStartRecognition();

    // ---- The instruments' results ----
    void notifyMeasure(int mode, int spot, int overwrite);
    void notifyScan(int sheet);
    void notifyMeasurePoints(int count);
    // A stored patch: its chart index, the first patch of its sheet, the mode it was
    // taken in, its display colour and whether it ended its reading or area.
    void notifyMeasurement(int index, int sheetFirst, newMeasurementMode mode, QVector<float> rgb, bool last);
    void notifyFinished(bool success);
    void notifyFinishedForTZ6();
    void notifyStarted();
    void notifyBarcode();
    // The question whether to overwrite the shown measurement (a QMessageBox).
    void setOverwriteDialog(QObject *box);
    void notifyPaperInserted();
    // The instrument's button asks for a calibration.
    void notifyCalibration();
    void notifyStatusMessage(const QString &text, InstrumentStatus status = InstrumentStatus::Other);
    void notifyError();
};
