<?xml version="1.0" encoding="UTF-8"?>
<Data>
  <Header>
    <ScriptVersion>2.1</ScriptVersion>
    <Format>Workflow</Format>
    <Application>QUORINtools</Application>
    <Version>1.0</Version>
  </Header>
  <Step><Application>Other</Application></Step>
</Data>
