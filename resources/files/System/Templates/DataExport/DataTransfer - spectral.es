<?xml version="1.0" encoding="UTF-8"?>
<Data>
 <Header>
  <Environment>
   <Application>ZEP</Application>
   <MinAppVersion>1.3</MinAppVersion>
  </Environment>
 </Header>
 <DataExportSetting>
  <Info>
   <EN>
    <Name>Data Transfer spectral</Name>
    <Comment>CGATS.17 for the printer: device values, L*a*b* and spectra under M1, D50, 2 degrees</Comment>
   </EN>
   <DE>
    <Name>Datenübertragung spektral</Name>
    <Comment>CGATS.17 für die Druckmaschine: Gerätewerte, L*a*b* und Spektren unter M1, D50, 2 Grad</Comment>
   </DE>
   <JP>
    <Name>データ転送 分光</Name>
    <Comment>プリンター用の CGATS.17: デバイス値、M1・D50・2 度での L*a*b* と分光データ</Comment>
   </JP>
  </Info>
  <DataExportParameters>
   <FileType>
    <FileFormat>cgats, ASCII</FileFormat>
    <FileExtension>.txt</FileExtension>
   </FileType>
   <DataFormat>ID,NAME,DEVICE,LAB,NM</DataFormat>
   <MeasurementCondition>M1</MeasurementCondition>
   <ObserverIlluminant>D50</ObserverIlluminant>
   <Observer>2</Observer>
   <DensityStatus>T</DensityStatus>
   <DensityMode>Absolute</DensityMode>
   <Sorting>sequence</Sorting>
  </DataExportParameters>
 </DataExportSetting>
</Data>
