<?xml version="1.0" encoding="UTF-8"?>
<Data>
 <Header>
  <ScriptVersion>1.0</ScriptVersion>
  <Format>Tool</Format>
  <Environment>
   <Application>ZEP</Application>
   <MinAppVersion>1.0</MinAppVersion>
  </Environment>
 </Header>
 <Workflowscript>
  <Info>
   <EN>
    <Name>QUORIN-3 Configuration</Name>
    <Comment>Set up the QUORIN-3 instrument.</Comment>
   </EN>
   <DE>
    <Name>QUORIN-3 Konfiguration</Name>
    <Comment>Das Messgerät QUORIN-3 einrichten.</Comment>
   </DE>
   <JP>
    <Name>QUORIN-3 設定</Name>
    <Comment>測定器 QUORIN-3 を設定します。</Comment>
   </JP>
  </Info>
  <Source>/SpectroConfigTool</Source>
 </Workflowscript>
</Data>
