#include "model/modelwindowdialogs.h"

#include "core/cmodel.h"
#include "widgets/cqssettingfilenameeditor.h"
#include "widgets/progressdialog.h"

ModelWindowDialogs::ModelWindowDialogs(CModel *model) : QObject(model), model(model)
{
    model->interfaces.windowDialogs = this;
}

ModelWindowDialogs::~ModelWindowDialogs()
{
    if (model->interfaces.windowDialogs == this)
        model->interfaces.windowDialogs = nullptr;
}

ProgressDisplay *ModelWindowDialogs::openProgressDisplay(QWidget *parent, const QString &title,
                                                         const QString &objectName)
{
    return ProgressDialog::open(parent, title, objectName);
}

int ModelWindowDialogs::runSettingFileNameEditor(CModel *model, const QString &sourcePath, const QString &kind,
                                                 SettingTemplateValues &values, QWidget *parent)
{
    return CQSSettingFileNameEditor::run(model, sourcePath, kind, values, parent);
}

bool ModelWindowDialogs::saveTemporaryExportSetting(CModel *model, const QString &sourcePath, const QString &kind,
                                                    const QStringList &exportSettingValues)
{
    return CQSSettingFileNameEditorWithoutUI::run(model, sourcePath, kind, exportSettingValues);
}
