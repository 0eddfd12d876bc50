// The joining code reaches into a window by a widget's object name.
bool spotMode(QWidget *window)
{
    const auto *spot = window->findChild<QCheckBox *>(QStringLiteral("spotCheckBox"));
    return spot && spot->isChecked();
}
