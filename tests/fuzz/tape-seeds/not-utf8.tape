Korvander Tape 2
FrontFlapLine=Größe
Song=A	B	C	1	10	/Ã¤.flac
