<?xml version="1.0" encoding="UTF-8"?>
<!-- The unattended profile build: a start page, then the profiler. The record
     "ProfilerSetting" comes from the command line. -->
<Data>
  <Header>
    <ScriptVersion>1</ScriptVersion>
    <Application>QUORINtools</Application>
    <Version>1.0</Version>
  </Header>
  <Workflowscript>
    <Info>
      <EN><Name>Build a printer profile</Name></EN>
    </Info>
    <Workflow>
      <Numsteps>2</Numsteps>
      <Step>
        <Name>Start</Name>
        <DialogType>Text</DialogType>
        <EN>
          <Steptext>Start</Steptext>
          <Headertext>Build a printer profile</Headertext>
        </EN>
      </Step>
      <Step>
        <Name>Profile</Name>
        <Type>Module</Type>
        <Module>Profiler</Module>
        <EN><Steptext>Profile</Steptext></EN>
      </Step>
    </Workflow>
  </Workflowscript>
</Data>
