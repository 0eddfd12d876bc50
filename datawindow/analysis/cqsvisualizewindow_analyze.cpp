// The Analyze tab's set-up, as far as the window's construction needs it; the
// analysis fills it in.
#include "datawindow/frame/cqsvisualizewindow.h"

void CQSVisualizeWindow::SetupAnalyzeTab()
{
    // Until a setting is applied, the reference exports leave the tab alone.
    analyzeSettingPending = true;
}
