// A decision on the text shown, which changes with the language.
bool MeasureWindow::isWaiting(const QString &message) const
{
    return message == tr("Please insert chart");
}
