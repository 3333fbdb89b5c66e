Korvander Tape 1
Layout=1
Song=A	B	C	0	100
Song=A	B	C	1	32768
FrontFlapLine=bad \q escape
