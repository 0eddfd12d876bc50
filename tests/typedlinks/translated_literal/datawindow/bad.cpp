// A decision on the English text of a translated entry: in another language it no
// longer holds.
void Window::enableStatus(const QList<QAction *> &entries)
{
    for (QAction *entry : entries) {
        if (entry->text() == QLatin1String("Status"))
            entry->setEnabled(true);
        if (QStringLiteral("Measuring") != entry->text())
            entry->setEnabled(false);
        if (entry->text() == "Status")
            entry->setVisible(true);
    }
}
