// What stays allowed: a window looks up a child it made itself by name, texts are
// only shown, untranslated keys compared, names that merely contain "on_" and calls with a pointer.
void Window::fill(QDialog *dialog)
{
    if (auto *box = dialog->findChild<QVBoxLayout *>(QStringLiteral("vbox")))
        box->addWidget(new QLabel(tr("Please insert chart"), dialog));
    button_on_page->setText(tr("Calibrate"));
    const bool calibrated = state == CalibrationState::Done;
    connect(button, &QPushButton::clicked, this, &Window::calibrate);
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    turn_on_lamp(calibrated);
    // A key or a tool name that no tr() text spells is no translated text.
    if (tool == QLatin1String("2D") || key != QStringLiteral("Calibration"))
        refresh();
}
