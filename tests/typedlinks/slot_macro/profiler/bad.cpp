// A connection by signature strings.
void link(QPushButton *button, QObject *to)
{
    QObject::connect(button, &QPushButton::clicked, to, SLOT(deleteLater()));
}
