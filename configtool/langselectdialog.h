/*
 * Declares a two-choice dialog whose result stays in public fields: langType holds the pick, and
 * canceled tells whether the window was closed without confirming.
 */
#pragma once

#include <QDialog>

namespace Ui {
class LangSelectDialog;
}

// Asks for the interface language: 1 English, 2 Japanese.
class LangSelectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LangSelectDialog(QWidget *parent = nullptr);
    ~LangSelectDialog() override;

    void initLangSelect(int languageCode);

    bool canceled = false;
    Ui::LangSelectDialog *ui;
    // Becomes true however the dialog is closed, confirmed or not.
    bool closed = false;
    int langType = 2;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void pushButtonClicked();
    void jpnRadioBtnClicked();
    void engRadioBtnClicked();
};
