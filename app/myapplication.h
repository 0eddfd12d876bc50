#pragma once

#include <QApplication>
#include <QStringList>

// The application object. It turns a quorintools: link given as the first argument
// into the options it carries.
class MyApplication : public QApplication
{
    Q_OBJECT
public:
    MyApplication(int &argc, char **argv);
    ~MyApplication() override;

    // Splits the first argument at "&" after removing the link prefix, every "?" and
    // every "%22"; the parts take its place. An ordinary first argument comes out as it
    // went in. Options that came from a link are marked untrusted.
    void convertUrlArguments(QStringList &arguments);
    // The same rewriting, with the link and its parts handed back.
    static void convertUrlArguments(QStringList &arguments, QString &link, QStringList &linkParts);

    QString link;
    QStringList linkParts;
};
