#pragma once

#include "core/analysisrule.h"

#include <QString>

// An analysis setting read on its own, into a rule of the caller's. The checks before
// an unattended run judge a setting by it: the data store is neither read nor changed
// (not the rule a data window shows, nor the settings file its lookups read), so a
// check alters nothing that a window shows or a later step reads there.
struct AnalysisSettingFile
{
    // The file reads whole (plain or enciphered, well-formed, not nested too deeply).
    bool readable = false;
    // Its header is one the suite takes, as CQSAnalyze::openSettingFile judges it.
    bool accepted = false;
    // The rule's English name; empty when the file names no rule.
    QString englishName;
    // The rule as CQSAnalyze::loadAnalysisRule reads it, for a file that reads whole
    // and is taken (an empty rule otherwise). A running workflow's own reference is not
    // put in its place: the caller knows the workflow.
    AnalysisRule rule;
};

// Reads the setting at `path`, its names in the language of the code `language`
// ("EN", "DE", "JP"; English where the setting has none in it).
AnalysisSettingFile readAnalysisSetting(const QString &path, const QString &language);
