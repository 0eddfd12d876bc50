// A meta-method looked up by its signature.
int stepIndex(const QObject *step)
{
    return step->metaObject()->indexOfMethod("run()");
}
