Korvander Tape 1
Song=A	B	C	1	10	/a.flac
