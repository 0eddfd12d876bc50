#pragma once

// The small shared widgets and delegates of the suite's windows.

#include <QCompleter>
#include <QItemDelegate>
#include <QLabel>
#include <QSize>
#include <QStyledItemDelegate>

class CModel;

// A label that reports a press as clicked().
class CLabelCustom : public QLabel
{
    Q_OBJECT
public:
    explicit CLabelCustom(QWidget *parent = nullptr);
    ~CLabelCustom() override;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// Shows the open or closed marker on a label.
class CLabelHideSetting : public QObject
{
    Q_OBJECT
public:
    CLabelHideSetting(CModel *model, QLabel *label, QObject *parent = nullptr);
    CModel *model;
    QLabel *label;

public slots:
    void LabelClicked(bool checked);
};

// Completes the last entry of a comma-separated list in a line edit.
class CAutoCompleterCustom : public QCompleter
{
    Q_OBJECT
public:
    CAutoCompleterCustom(const QStringList &list, QObject *parent);
    ~CAutoCompleterCustom() override;

    QString pathFromIndex(const QModelIndex &index) const override;
    QStringList splitPath(const QString &path) const override;
};

// Gives every item the same size (the main window's data tree: 40 x 40).
class CRowHeightCustom : public QItemDelegate
{
    Q_OBJECT
public:
    explicit CRowHeightCustom(QSize rowSize);
    ~CRowHeightCustom() override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize rowSize;
};

// Puts the icon above the text.
class ListViewDelegateAlign : public QStyledItemDelegate
{
public:
    ListViewDelegateAlign();
    ~ListViewDelegateAlign() override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
