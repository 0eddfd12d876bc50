<?xml version="1.0" encoding="UTF-8"?>
<Data>
  <Header>
    <Application>QUORINtools</Application>
    <Version>1.0</Version>
    <ScriptVersion>1</ScriptVersion>
    <Format>AnalysisSetting</Format>
  </Header>
  <AnalysisRule>
    <EN><Name>Edge cases</Name><Comment>Loader cases</Comment></EN>
  </AnalysisRule>
  <ReferenceType>CGATS-TR015</ReferenceType>
  <Legend_Analyze>legend</Legend_Analyze>
  <CriteriaCount>3</CriteriaCount>
  <StatusOverallCount>1</StatusOverallCount>
  <ToleranceScaling_General>80</ToleranceScaling_General>
  <ColumnOrder>A,,B</ColumnOrder>
  <ProfileCreation>1</ProfileCreation>
  <RefProfile>ref.icc</RefProfile>
  <SourceParameters>1</SourceParameters>
  <Criterion_1>
    <EN><Name>Solids</Name><Inscription>Solid inks</Inscription></EN>
    <CriterionType>Colour</CriterionType>
    <CriterionType>Colour</CriterionType>
    <PatchListType>Filter</PatchListType>
    <FilterGroup>CMYK</FilterGroup>
    <FilterAttributes>Solid,Tint</FilterAttributes>
    <StatusSystem>Traffic</StatusSystem>
    <StatusSystem>Other</StatusSystem>
    <Calculation_1>max deltae00</Calculation_1>
    <StatusCount>3</StatusCount>
    <Tolerance_1>1.5</Tolerance_1>
    <Tolerance_2>3</Tolerance_2>
    <Tolerance_3>6</Tolerance_3>
    <Rounding>1</Rounding>
  </Criterion_1>
  <Criterion_2>
    <CriterionReference>Reference_2</CriterionReference>
    <PatchListType>List_SAMPLE_ID</PatchListType>
    <FilterAttributes>ignored</FilterAttributes>
    <Filter_SAMPLE_ID>1,2</Filter_SAMPLE_ID>
    <StatusSystem>Traffic</StatusSystem>
    <Calculation_1>avg deltal</Calculation_1>
    <Tolerance_1></Tolerance_1>
    <Tolerance_2>4</Tolerance_2>
    <Rounding></Rounding>
  </Criterion_2>
  <Criterion_3>
    <StatusSystem>Missing</StatusSystem>
    <Calculation_1>avg vall</Calculation_1>
  </Criterion_3>
  <StatusOverall_1>
    <EN><Name>Overall</Name><Comment>Worst of all</Comment></EN>
    <StatusSystem>Traffic</StatusSystem>
    <StatusCount>3</StatusCount>
    <Tolerance_1>3</Tolerance_1>
    <Tolerance_2>2</Tolerance_2>
    <Tolerance_3>1</Tolerance_3>
  </StatusOverall_1>
  <Traffic>
    <Name>OK</Name><Name>Warning</Name><Name>Failed</Name>
    <StatusNumber>1</StatusNumber><StatusNumber>2</StatusNumber><StatusNumber>3</StatusNumber>
    <StatusValue>2.7</StatusValue><StatusValue>-1.5</StatusValue><StatusValue>99999</StatusValue>
    <StatusRGB>0,255,0</StatusRGB><StatusRGB>255,255,0</StatusRGB><StatusRGB>255,0,0</StatusRGB>
    <StatusIcon>ok_64.png</StatusIcon><StatusIcon>warn_64.png</StatusIcon><StatusIcon>fail_64.png</StatusIcon>
  </Traffic>
  <Lab2DSetting><Name>one</Name><Name>two</Name></Lab2DSetting>
  <LINSetting><Name>Lin</Name></LINSetting>
</Data>
