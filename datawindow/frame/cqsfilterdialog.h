#pragma once

#include <QDialog>
#include <QSet>
#include <QStringList>

#include <functional>

class CModel;
class QCheckBox;

namespace Ui {
class FilterDialog;
}

// The list view's filter dialog: a shipped or user filter template (".lvs"), or a free
// choice of patch groups ("Custom") that can be saved as a user template. There is no
// OK button: whatever is selected when the dialog goes is applied to the list view.
//
// The combo box lists the same entries in the same order as the list view's own filter
// combo box (fillTemplateList), so one index means the same entry in both.
class CQSFilterDialog : public QDialog
{
    Q_OBJECT
public:
    // What the dialog needs of the window whose list it filters. Every member may be
    // left empty; the dialog then starts on the first entry, has no custom selection
    // to start from and applies nothing when it goes.
    struct WindowLink
    {
        // Current index of the window's own filter combo box.
        std::function<int()> currentFilterIndex;
        // The window's custom selection (group keys); read at start, written when the
        // dialog goes on "Custom" and before a custom selection is saved.
        QStringList *customPatchNames = nullptr;
        // Applies the entry of that index of the window's filter combo box.
        std::function<void(int)> applyFilterIndex;
    };

    // One patch-group check box of the form and the key it stands for.
    struct GroupKey
    {
        const char *checkBox;
        const char *key;
    };
    // The 23 group keys in the order they are collected and matched.
    static const GroupKey groupKeys[23];

    CQSFilterDialog(CModel *model, QWidget *parent = nullptr);
    CQSFilterDialog(CModel *model, QWidget *parent, const WindowLink &link);
    // Hands the selection to the window.
    ~CQSFilterDialog() override;

    // The shipped and the user filter folders below the working folder.
    static QString systemFilterFolder(const CModel *model);
    static QString userFilterFolder(const CModel *model);

    // The keys of the checked group boxes, in key-table order.
    QStringList checkedGroups() const;
    // Index of the entry "Custom".
    int customEntryIndex() const { return customIndex; }
    // The filter template files as the window's combo box lists them: (text, path)
    // pairs with the "Custom" entry and the separator between shipped and user
    // templates (paths "Custom" and "seperator").
    static QList<QPair<QString, QString>> templateEntries(CModel *model);

public slots:
    void dialogFilterComboBoxActivated(int index);
    void checkBoxActivated(int state);
    void addFilterButtonPressed();
    void removeFilterButtonPressed();

private:
    void fillTemplateList();
    QCheckBox *boxForKey(const QString &key) const;
    // The group keys a filter template holds, those of the form's boxes only.
    QSet<QString> templateKeys(const QString &path) const;
    // The groups ticked, named as the form names them ("Solids C, K + Grey K").
    QString chosenGroupsName() const;

    Ui::FilterDialog *ui;
    CModel *model;
    bool loaded = false;
    int selectedIndex = 0;
    int customIndex = 0;
    WindowLink link;
};
