#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <QAction>
#include <QStandardPaths>
#include <QtTest>

class tst_VisualizeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void windowPublishesItsState()
    {
        QStringList args;
        CModel model(&args);
        {
            CQSVisualizeWindow window(&model);
            QCOMPARE(model.visualize->analysisState, static_cast<AnalysisWindowState *>(&window));
            QCOMPARE(model.dataCenter->displayConditionSource, static_cast<const qint32 *>(window.displayCondition));
        }
        QVERIFY(!model.visualize->analysisState);
    }

    void unencryptedFilesSwitch()
    {
        QStringList args;
        CModel model(&args);
        CQSVisualizeWindow window(&model);
        QVERIFY(!CIODataFile::unencryptedFiles);
        window.enableUnencryptedFilesAction->trigger();
        QVERIFY(CIODataFile::unencryptedFiles);
        QCOMPARE(window.enableUnencryptedFilesAction->text(), QStringLiteral("Disable unencrypted files"));
        window.enableUnencryptedFilesAction->trigger();
        QVERIFY(!CIODataFile::unencryptedFiles);
        QCOMPARE(window.enableUnencryptedFilesAction->text(), QStringLiteral("Enable unencrypted files"));
    }
};

QTEST_MAIN(tst_VisualizeWindow)
#include "tst_visualizewindow.moc"
