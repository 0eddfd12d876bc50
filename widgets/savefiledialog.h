#pragma once

#include <QFileDialog>
#include <QStringList>

#include <functional>

// The save dialog of every command that writes a file. It knows the extension the
// file is written with (given, or read from the chosen filter's "*.ext"), so the name
// it returns is the file really written (FileNames::withExtension), and its question
// before replacing covers that file and every file the command writes beside it. No
// leaves the dialog open for another name, as a person expects of a save dialog.
class SaveFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    // The files a command writes for a chosen name (completed with the extension) and
    // the filter chosen, the chosen file among them when it is written.
    using WrittenFiles = std::function<QStringList(const QString &file, const QString &filter)>;

    SaveFileDialog(QWidget *parent, const QString &caption, const QString &start, const QString &filters);

    // The extension every name is completed with; unset, the chosen filter's.
    void setExtension(const QString &extension);
    void setWrittenFiles(WrittenFiles files);
    // The completed name after the dialog was accepted; empty when it was cancelled.
    QString chosenFile() const { return chosen; }
    // The completed name of `file` under `filter`.
    QString completed(const QString &file, const QString &filter) const;

    // Runs the dialog: the completed name, or empty when it was cancelled.
    QString run();

    // The question before files are replaced, the same wherever a file is saved: one
    // sentence naming the file (or listing the files), Yes and No with No the default,
    // so Enter never replaces by accident. Yes replaces them.
    static bool askReplace(QWidget *parent, const QString &title, const QStringList &taken);
    // The text of that question for the files `taken` (paths or names), where no box
    // breaks long names into lines.
    static QString replaceQuestion(const QStringList &taken);

    // The question before files are deleted, the same at every door that deletes: one
    // sentence naming the file or the folder (with everything in it), or listing the
    // files, Yes and No with No the default, so Enter keeps them. Yes deletes them.
    // Without a window (`commandLine`) nobody is asked and nothing is deleted.
    static bool askDelete(QWidget *parent, const QString &title, const QStringList &files, bool commandLine);

public slots:
    void accept() override;

private:
    QString extension;
    WrittenFiles writtenFiles;
    QString chosen;
};
