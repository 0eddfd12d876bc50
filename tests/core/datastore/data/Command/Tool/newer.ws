<Data>
  <Header>
    <Application>QUORINtools</Application>
    <Version>1.1</Version>
  </Header>
</Data>
