// A type found by its class name.
bool isTable(const QObject *object)
{
    return object->inherits("QTableView");
}
