// A call by method name: the compiler cannot see whether "start" exists.
void startLater(QObject *engine)
{
    QMetaObject::invokeMethod(engine, "start", Qt::QueuedConnection);
}
