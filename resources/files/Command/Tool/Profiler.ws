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
    <Name>Profiler</Name>
    <Comment>Build ICC profiles and device links.</Comment>
   </EN>
   <DE>
    <Name>Profiler</Name>
    <Comment>ICC-Profile und Device-Links erstellen.</Comment>
   </DE>
   <JP>
    <Name>プロファイラー</Name>
    <Comment>ICC プロファイルとデバイスリンクを作成します。</Comment>
   </JP>
  </Info>
 </Workflowscript>
</Data>
