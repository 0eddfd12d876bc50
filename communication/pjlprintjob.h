#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The raw print job for the production printers' port 9100: the Universal Exit
// Language command, a PJL header that switches the printer's colour handling off
// and holds the job, the PDF, a line feed and the exit command again.
struct PjlJobParameters
{
    QString paper = QStringLiteral("A3");
    QString mediaSource = QStringLiteral("TRAY1");
    QString outputPaper = QStringLiteral("A3");
    QString screen = QStringLiteral("DOT1");
    QString resolution = QStringLiteral("1200");
    QString jobName;
};

namespace Pjl {

QByteArray universalExit();
// The 28 header lines, each ending in a bare line feed. Returns an empty array when a
// value would break out of its PJL line (see valueAcceptable).
QByteArray jobHeader(const PjlJobParameters &parameters);

// A job name made safe for the quoted JOBNAME value: every character outside
// [A-Za-z0-9 ._-] becomes "_".
QString jobName(const QString &fileName);
// Values that are written into the header unquoted (paper names from the printer's
// tray catalogue among them) must keep to [A-Za-z0-9 ._-]; anything else could end
// the PJL line and add commands of its own.
bool valueAcceptable(const QString &value);

// The job parameters chosen in the dialog's lists.
QString screenFor(const QString &screeningText, const QString &stochasticText);
QString resolutionFor(const QString &resolutionText);
QString mediaSourceFor(const QString &trayLocation);

enum SendResult {
    Sent = 0,
    NoConnection = 1,   // no connection within the wait, refused, unreachable
    FileUnreadable = 2, // the print file cannot be opened
    WriteFailed = 3,    // the printer stopped taking the data, or the close failed
    BadParameters = 4,  // a header value outside the accepted characters
};

struct SendOptions
{
    int connectTimeoutMs = 30000;
    // Longest wait for the printer to take more data before the job is given up.
    int writeTimeoutMs = 30000;
    qint64 chunkSize = 256 * 1024;
    // Called once the connection stands (the dialog shows it in its status line).
    std::function<void()> connected;
};

// Streams the job to address:port without holding the PDF in memory. Sent only when
// every byte was written and the connection closed cleanly.
[[nodiscard]] SendResult send(const QString &address, quint16 port, const QString &printFile, const PjlJobParameters &parameters,
                const SendOptions &options = SendOptions());

} // namespace Pjl
