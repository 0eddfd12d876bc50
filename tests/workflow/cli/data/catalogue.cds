<?xml version="1.0" encoding="UTF-8"?>
<Data>
  <Header>
    <Application>QUORINtools</Application>
    <Version>1.0</Version>
  </Header>
  <InstrumentCount>1</InstrumentCount>
  <Instrument_0>
    <Instruments>QUORIN-6</Instruments>
    <LayoutCount>1</LayoutCount>
  </Instrument_0>
  <Instrument_0_Layout_0>
    <EN><LayoutName>ECI 2002</LayoutName></EN>
    <SizeCount>1</SizeCount>
  </Instrument_0_Layout_0>
  <Instrument_0_Layout_0_Size_0>
    <EN><SizeName>A3</SizeName></EN>
    <ChartFile>ECI2002_A3.cdx</ChartFile>
  </Instrument_0_Layout_0_Size_0>
</Data>
