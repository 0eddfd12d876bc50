#pragma once

#include <QHash>
#include <QMutex>

class CModel;

// One interface object per model, registered by the model that implements it (tests
// make several models in one process). Readers get the fallback until one is set.
template <typename T>
class ModelRegistry
{
public:
    T *value(const CModel *model, T *fallback) const
    {
        QMutexLocker lock(&m_lock);
        return m_entries.value(model, fallback);
    }
    void set(const CModel *model, T *entry)
    {
        QMutexLocker lock(&m_lock);
        if (entry)
            m_entries.insert(model, entry);
        else
            m_entries.remove(model);
    }

private:
    QHash<const CModel *, T *> m_entries;
    mutable QMutex m_lock;
};
