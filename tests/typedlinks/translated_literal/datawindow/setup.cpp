// The text as the window shows it, translated.
void Window::setup()
{
    statusToggle->setText(tr("Status"));
    label->setText(QCoreApplication::translate("Window", "Measuring"));
}
