<?xml version="1.0" encoding="UTF-8"?>
<Data>
  <Header>
    <Application>QUORINtools</Application>
    <Version>1.0</Version>
    <ScriptVersion>1</ScriptVersion>
    <Format>AnalysisSetting</Format>
  </Header>
  <AnalysisRule>
    <EN><Name>Press check</Name></EN>
  </AnalysisRule>
  <CriteriaList>
    <EN><Name>Press criteria</Name><Comment>Solids and paper of the press check</Comment></EN>
  </CriteriaList>
  <ReferenceCount>1</ReferenceCount>
  <Reference_1>
    <ReferenceType>File</ReferenceType>
    <ReferenceFile>reference.txt</ReferenceFile>
    <ReferenceFile_StorageLocation>System</ReferenceFile_StorageLocation>
  </Reference_1>
  <CriteriaCount>4</CriteriaCount>
  <StatusOverallCount>1</StatusOverallCount>
  <ToleranceScaling_General>100</ToleranceScaling_General>
  <Criterion_1>
    <EN><Name>Average</Name><Inscription>dE76 avg</Inscription></EN>
    <CriterionReference>Reference_1</CriterionReference>
    <PatchListType>Filter</PatchListType>
    <FilterGroup>ALL</FilterGroup>
    <FilterAttributes>ALL</FilterAttributes>
    <StatusSystem>Traffic</StatusSystem>
    <Calculation_1>avg deltaE76</Calculation_1>
    <StatusCount>3</StatusCount>
    <Tolerance_1>2</Tolerance_1>
    <Tolerance_2>4</Tolerance_2>
    <Rounding>2</Rounding>
  </Criterion_1>
  <Criterion_2>
    <EN><Name>Solids</Name><Inscription>dE76 max</Inscription></EN>
    <CriterionReference>Reference_1</CriterionReference>
    <PatchListType>Filter</PatchListType>
    <FilterGroup>ALL</FilterGroup>
    <FilterAttributes>Solid</FilterAttributes>
    <StatusSystem>Traffic</StatusSystem>
    <Calculation_1>max deltaE76</Calculation_1>
    <StatusCount>3</StatusCount>
    <Tolerance_1>2.5</Tolerance_1>
    <Tolerance_2>5</Tolerance_2>
    <Rounding>2</Rounding>
  </Criterion_2>
  <Criterion_3>
    <EN><Name>Lightness</Name><Inscription>dL max</Inscription></EN>
    <CriterionReference>Reference_1</CriterionReference>
    <PatchListType>List_SAMPLE_ID</PatchListType>
    <Filter_SAMPLE_ID>1,5</Filter_SAMPLE_ID>
    <StatusSystem>PassFail</StatusSystem>
    <Calculation_1>max abs deltal</Calculation_1>
    <StatusCount>2</StatusCount>
    <Tolerance_1>1</Tolerance_1>
    <Rounding>1</Rounding>
  </Criterion_3>
  <Criterion_4>
    <EN><Name>Second reference</Name><Inscription>dL avg</Inscription></EN>
    <CriterionReference>Reference_9</CriterionReference>
    <PatchListType>Filter</PatchListType>
    <FilterGroup>ALL</FilterGroup>
    <FilterAttributes>ALL</FilterAttributes>
    <StatusSystem>Traffic</StatusSystem>
    <Calculation_1>avg deltal</Calculation_1>
    <StatusCount>2</StatusCount>
    <Tolerance_1>1</Tolerance_1>
    <Rounding>2</Rounding>
  </Criterion_4>
  <StatusOverall_1>
    <EN><Name>Patch</Name></EN>
    <StatusSystem>Marks</StatusSystem>
    <StatusCount>3</StatusCount>
    <Tolerance_1>3</Tolerance_1>
    <Tolerance_2>2</Tolerance_2>
    <Tolerance_3>1</Tolerance_3>
  </StatusOverall_1>
  <Traffic>
    <StatusNumber>1</StatusNumber><StatusNumber>2</StatusNumber><StatusNumber>3</StatusNumber>
    <StatusValue>3</StatusValue><StatusValue>2</StatusValue><StatusValue>1</StatusValue>
    <StatusIcon>Status_Pass_48.png</StatusIcon><StatusIcon>Status_Warning_48.png</StatusIcon><StatusIcon>Status_Fail_48.png</StatusIcon>
  </Traffic>
  <PassFail>
    <StatusNumber>1</StatusNumber><StatusNumber>2</StatusNumber>
    <StatusValue>3</StatusValue><StatusValue>1</StatusValue>
    <StatusIcon>Status_Pass_48.png</StatusIcon><StatusIcon>Status_Fail_48.png</StatusIcon>
  </PassFail>
  <Marks>
    <StatusNumber>1</StatusNumber><StatusNumber>2</StatusNumber><StatusNumber>3</StatusNumber>
    <StatusRGB>0,255,0</StatusRGB><StatusRGB>255,255,0</StatusRGB><StatusRGB>255,0,0</StatusRGB>
    <StatusIcon>Status_Pass_64.png</StatusIcon><StatusIcon>Status_Warning_64.png</StatusIcon><StatusIcon>Status_Fail_64.png</StatusIcon>
  </Marks>
</Data>
