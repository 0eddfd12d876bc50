<Script><Header><Application>QUORINtools</Application><Version>1.0</Version></Header></Script>
