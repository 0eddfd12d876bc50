// A connection by signature strings.
void link(QObject *from, QObject *to)
{
    QObject::connect(from, SIGNAL(finished()), to, &QObject::deleteLater);
}
