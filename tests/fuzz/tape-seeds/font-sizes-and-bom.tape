Korvander Tape 2
Side1Font=Arial,512,-1,5,400,0,0,0,0,0,0,0,0,0,0,1
Side2Font=Arial,-1,513,5,400,0,0,0,0,0,0,0,0,0,0,1
EdgeFlapFont=Arial,0.5,-1,5,400,0,0,0,0,0,0,0,0,0,0,1
Song=A	B	C	1	10	/a.flac#0-
