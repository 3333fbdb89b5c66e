Korvander Tape 1
Layout=0
LaterKey=anything

Song=A	B	C	2	100
FrontFlapLine=line with \r\n inside
