/*
 * Turns numeric error codes into a translated text and an icon number. A constant table holds the
 * English source texts, and initMessageCatalogue translates them into one shared list that the
 * lookups then read. The translated texts are fixed at that moment, so the fill has to run after
 * the translators are installed and again after a language change. A lookup always yields an
 * entry, even for an unknown code or before the first fill.
 */
#include "core/errormessages.h"

#include <QCoreApplication>

#include <iterator>

namespace {

// The numbers equal those of QMessageBox::Icon, so this code needs no widgets header. A plain enum
// converts to qint32 by itself, which lets the table rows name the icon without a cast.
enum Icon : qint32 { Information = 1, Warning = 2, Critical = 3 };

// Holds only plain values, so that the table can be constexpr. The text is the English source,
// which also serves as the lookup key for its translation.
struct CatalogueRow
{
    qint32 code;
    qint32 icon;
    const char *text;
};

// Holds codes 0 to 61 in ascending order, one row each. Changing a text also changes its
// translation key, so the translation files must follow. The row of code 61 has to stay last,
// because messageForCode takes the last row as its fallback while the catalogue is empty.
constexpr CatalogueRow kRows[] = {
    {0, Information, ""},
    {1, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to load the application data.")},
    {2, Information, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to save the file.")},
    {3, Information, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to load the file.")},
    {4, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to connect to TZ-6.")},
    {5, Information, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to read the chart definition file.")},
    {6, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "The length of item name is out of range.")},
    {7, Information, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to register Job.")},
    {8, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "User illuminant data is not registered.")},
    {9, Information, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to set measurement conditions.")},
    {10, Information, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to connect to instrument.")},
    {11, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to connect to devices via LXSDK.")},
    {12, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to get the illuminant data via TZSDK.")},
    {13, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to get the illuminant data via LXSDK.")},
    {14, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to import the illuminant data file.")},
    {15, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to register illuminant data to TZ6SDK.")},
    {16, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to get the measurement data from instrument.")},
    {17, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to save measurement data to printer. ")},
    {18, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "The number of patch areas exceeds 50. Please delete patch areas so number is 50 or less.")},
    {19, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Network settings failed.")},
    {20, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "A fatal error has occurred.")},
    {21, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Cover is opened.")},
    {22, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Paper is jammed.")},
    {23, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Pre-scanning failed.")},
    {24, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Measurement failed.")},
    {25, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "No response from the sensor.")},
    {26, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to get the patch recognition results.")},
    {27, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to get the chart image.")},
    {28, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to get the measurement data.")},
    {29, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "No patches found.")},
    {30, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Patches were not measured.")},
    {31, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Connection timeout.")},
    {32, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to detect patch positions.")},
    {33, Information, QT_TRANSLATE_NOOP("ErrorMessages", "White reference patch was not found.")},
    {34, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to calculate measurement data.")},
    {35, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Chart is too long.")},
    {36, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to import standard file.")},
    {37, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Incorrect value is entered.")},
    {38, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Please select at least one item.")},
    {39, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to measure tile.")},
    {40, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Please select save location.")},
    {41, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Please enter PrintID.")},
    {42, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Please enter Printer Name.")},
    {43, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Please enter Password.")},
    {44, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Please enter the correct IP Address.")},
    {45, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Please enter the correct Port number.")},
    {46, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Manual file does not exist.")},
    {47, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Unusable character is included.")},
    {48, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Same data group name already exists.")},
    {49, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Please select the list.")},
    {50, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "The list name cannot be blank.")},
    {51, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Check remaining disk free space.\nCheck whether disk is write-protected.")},
    {52, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "reached the maximum number.\nPlease create a new data group.")},
    {53, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "reached the maximum number of chart definition data.\nPlease register a new chart after deleting other chart.")},
    {54, Critical, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to allocate memory.")},
    {55, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Please enter Data Group.")},
    {56, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "TZ-6 could not be detected.")},
    {57, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Automatic output of measurement data is failed.")},
    {58, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "Failed to register chart.")},
    {59, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "In order to output the measurement data, one or more measurement conditions need to be enabled.")},
    {60, Warning, QT_TRANSLATE_NOOP("ErrorMessages", "When QR code is added, underscore cannot be used as a chart name.")},
    {61, Critical, QT_TRANSLATE_NOOP("ErrorMessages", "Unknown error has occurred.")},
};

// The list is created on first use, so it exists even when another static object's constructor
// asks for it. Access takes no lock: a fill must not overlap a lookup in another thread.
QVector<ErrorMessage> &catalogue()
{
    static QVector<ErrorMessage> messages;
    return messages;
}

} // namespace

// Can be called repeatedly: the old entries are dropped first, so a second call replaces the 62
// entries instead of doubling them.
void initMessageCatalogue()
{
    QVector<ErrorMessage> &messages = catalogue();
    messages.clear();
    messages.reserve(int(std::size(kRows)));
    for (const CatalogueRow &row : kRows) {
        // The row of code 0 has an empty text, so its first character is the terminating zero and
        // the translation lookup is skipped. For the other rows translate() returns the English
        // source when no translator knows it.
        const QString text = *row.text ? QCoreApplication::translate("ErrorMessages", row.text) : QString();
        // The field order is text, icon, code, unlike the table's code, icon, text. Icon and code
        // have the same type, so swapping them would compile without a complaint.
        messages.append(ErrorMessage{text, row.icon, row.code});
    }
}

// Searches by code, then for code 61, then falls back to the constant table. After a fill, code 5
// gives its own entry and code 99 the translated entry of 61. The caller gets its own copy, which
// outlives a later refill. The code in the result can therefore differ from the one asked for.
ErrorMessage messageForCode(qint32 code)
{
    const QVector<ErrorMessage> &messages = catalogue();
    for (const ErrorMessage &m : messages) {
        if (m.code == code)
            return m;
    }
    for (const ErrorMessage &m : messages) {
        if (m.code == 61)
            return m;
    }
    // Asked before the catalogue was filled: the untranslated fallback entry.
    const CatalogueRow &last = kRows[std::size(kRows) - 1];
    // Reached for every code while the catalogue is empty, even for those the table has. Latin-1
    // decoding fits because this row's text is plain ASCII.
    return ErrorMessage{QString::fromLatin1(last.text), last.icon, last.code};
}

// Hands out the live list, not a copy: the next initMessageCatalogue() empties and refills it, so
// pointers or iterators into it must not be kept across that call.
const QVector<ErrorMessage> &messageCatalogue()
{
    return catalogue();
}
