#include "workflow/cqsworkflow.h"

// The engine owns the status it keeps.
static void cannotStart(CQSWorkflow *workflow)
{
    workflow->reportStepStatus(StepOutcome::MissingParameter);
}

void CQSWorkflow::exportStep()
{
    status = files->exportData() == 0 ? StepOutcome::Done : StepOutcome::FileMissing;
}
