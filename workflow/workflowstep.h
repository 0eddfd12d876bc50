#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One step of a workflow script, as the loader reads it and the engine walks it.
struct WorkflowStep
{
    qint32 index = 0;
    // The step from which Next reached this one; Back returns there.
    qint32 previousIndex = 0;
    QString name;
    QString type;
    QVector<QString> modules;
    QStringList to;
    QString definition;
    QString subsetting;
    // The file's 1-based default, normalised at load to a 0-based option index (a bit
    // mask on "Check" pages); at run time the page's answer.
    QString defaultValue;
    QStringList selections;
    QString dialogType;
    QString stepText;
    QString headerImage;
    // Headertext, or the start folder (Defaultpath) of a file page.
    QString headerText;
    // Labeltext, or the proposed name (Defaultname) of a save page.
    QString labelText;
    QStringList texts;
    QStringList images;
};
