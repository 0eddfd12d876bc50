<?xml version="1.0" encoding="UTF-8"?>
<!-- The main road of an unattended run: a start page, then the instrument, the
     measurement of the chart, its analysis, the export for profiling and the
     profile built from that export. Every record comes from the command line. -->
<Data>
  <Header>
    <ScriptVersion>1</ScriptVersion>
    <Application>QUORINtools</Application>
    <Version>1.0</Version>
  </Header>
  <Workflowscript>
    <Info>
      <EN><Name>Measure, check and profile a press</Name></EN>
    </Info>
    <Workflow>
      <Numsteps>6</Numsteps>
      <Step>
        <Name>Start</Name>
        <DialogType>Text</DialogType>
        <EN>
          <Steptext>Start</Steptext>
          <Headertext>Measure, check and profile a press</Headertext>
        </EN>
      </Step>
      <Step>
        <Name>Device</Name>
        <Type>Module</Type>
        <Module>Device</Module>
        <EN><Steptext>Instrument</Steptext></EN>
      </Step>
      <Step>
        <Name>Measure</Name>
        <Type>Module</Type>
        <Module>Measure</Module>
        <EN><Steptext>Measure</Steptext></EN>
      </Step>
      <Step>
        <Name>Analyze</Name>
        <Type>Module</Type>
        <Module>Analyze</Module>
        <EN><Steptext>Analyze</Steptext></EN>
      </Step>
      <Step>
        <Name>Export</Name>
        <Type>Module</Type>
        <Module>Export</Module>
        <EN><Steptext>Export</Steptext></EN>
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
