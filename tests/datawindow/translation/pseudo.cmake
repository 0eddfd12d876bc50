# Writes OUT from the lupdate file IN with every unfinished translation replaced by
# its source text between the markers [[ and ]].
file(READ ${IN} text)
string(REGEX REPLACE "<source>([^<]*)</source>([ \t\r\n]*)<translation type=\"unfinished\"></translation>"
       "<source>\\1</source>\\2<translation>[[\\1]]</translation>" text "${text}")
file(WRITE ${OUT} "${text}")
