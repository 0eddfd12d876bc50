<Data><Header><Application>QUORINTOOLS</Application><Version>1.0</Version></Header></Data>
