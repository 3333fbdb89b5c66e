Korvander Tape 2
Song=A	B	C	1	10	/a.flac
Song=A	B	C	2	10	music/relative.flac
Song=A	B	C	3	10	/b.flac#5000-4000
Song=A	B	C	4	10
