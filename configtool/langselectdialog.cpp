/*
 * Lets a person pick one of two languages and leaves the answer in public fields for the caller to
 * read. initLangSelect has to run before the dialog is shown, so that the checked button and
 * langType agree; radio clicks then keep langType current. The closed flag links the confirm
 * button with the close event.
 */
#include "configtool/langselectdialog.h"

#include "configtool/configtoollog.h"
#include "configtool/toolsupport.h"
#include "ui_langselectdialog.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>

LangSelectDialog::LangSelectDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::LangSelectDialog)
{
    ui->setupUi(this);
    // The form's widgets, wired here rather than by their object names.
    connect(ui->pushButton, &QPushButton::clicked, this, &LangSelectDialog::pushButtonClicked);
    connect(ui->jpnRadioBtn, &QRadioButton::clicked, this, &LangSelectDialog::jpnRadioBtnClicked);
    connect(ui->engRadioBtn, &QRadioButton::clicked, this, &LangSelectDialog::engRadioBtnClicked);
}

LangSelectDialog::~LangSelectDialog()
{
    closed = true;
    delete ui;
}

void LangSelectDialog::initLangSelect(int languageCode)
{
    setWindowIcon(QIcon(toolIconPath()));
    setWindowFlags(toolWindowFlags(windowFlags(), true));
    setFixedSize(width(), height());
    ui->langselgrpBox->setTitle(tr("Language"));
    // Each language is named in itself, so that a person finds their own whichever
    // language the tool speaks now.
    ui->jpnRadioBtn->setText(QStringLiteral("日本語"));
    ui->engRadioBtn->setText(QStringLiteral("English"));
    // Any code other than 1 selects Japanese, so 0 gives langType 2.
    if (languageCode == 1) {
        ui->engRadioBtn->setChecked(true);
        ui->jpnRadioBtn->setChecked(false);
        langType = 1;
    } else {
        ui->jpnRadioBtn->setChecked(true);
        ui->engRadioBtn->setChecked(false);
        langType = 2;
    }
}

void LangSelectDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog answers Escape by hiding the window without calling closeEvent, which would leave
    // closed and canceled false.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void LangSelectDialog::closeEvent(QCloseEvent *event)
{
    // Still false when the window is closed without the confirm button, for example from the title
    // bar.
    if (!closed) {
        canceled = true;
        closed = true;
    }
    QDialog::closeEvent(event);
}

void LangSelectDialog::pushButtonClicked()
{
    // Set before close(), or closeEvent would record a cancel.
    closed = true;
    close();
}

void LangSelectDialog::jpnRadioBtnClicked()
{
    langType = 2;
}

void LangSelectDialog::engRadioBtnClicked()
{
    langType = 1;
}
