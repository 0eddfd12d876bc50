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
    <Name>Analyze</Name>
    <Comment>Check measurements against print standards.</Comment>
   </EN>
   <DE>
    <Name>Analysieren</Name>
    <Comment>Messungen gegen Druckstandards prüfen.</Comment>
   </DE>
   <JP>
    <Name>分析</Name>
    <Comment>測定データを印刷規格と照合します。</Comment>
   </JP>
  </Info>
 </Workflowscript>
</Data>
