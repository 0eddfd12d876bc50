#pragma once

class CModel;

// Hands the workflow engine the modules its steps open (core/workflowsteps.h).
void attachWorkflowModules(CModel *model);
