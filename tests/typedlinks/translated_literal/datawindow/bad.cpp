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
    // The form's tab title is translated as well; "LIN" is marked as no text.
    if (tabs->tabText(0) == QLatin1String("Chart View") || tabs->tabText(1) == QLatin1String("LIN"))
        tabs->setCurrentIndex(0);
}
