#pragma once
// Shows the program in one of its shipped languages, as it does when the language is
// chosen: Qt's own texts (the boxes' buttons) and the program's, then the vocabulary
// its windows fill their lists from. "en" takes the translators away again.
#include "app/startup.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>
#include <vector>

class UseLanguage
{
public:
    ~UseLanguage() { removeAll(); }

    // False when a translation the language needs cannot be loaded.
    bool use(CModel *model, const QString &language)
    {
        removeAll();
        model->language = language;
        if (language != QLatin1String("en")) {
            auto qt = std::make_unique<QTranslator>();
            if (!loadQtTranslation(qt.get(), model->resourcesPath, language))
                return false;
            translators.push_back(std::move(qt));
            auto program = std::make_unique<QTranslator>();
            if (!program->load(model->resourcesPath + QLatin1Char('/') + language + QStringLiteral(".qm")))
                return false;
            translators.push_back(std::move(program));
            for (const auto &translator : translators)
                QCoreApplication::installTranslator(translator.get());
        }
        (void)model->dataCenter->buildVocabulary(); // always 0
        return true;
    }

private:
    void removeAll()
    {
        for (const auto &translator : translators)
            QCoreApplication::removeTranslator(translator.get());
        translators.clear();
    }
    std::vector<std::unique_ptr<QTranslator>> translators;
};
