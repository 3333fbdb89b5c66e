Korvander Tape 1
Layout=2
FrontFlapFont=Liberation Mono,9,-1,5,400,0,0,0,0,0,0,0,88888888888888888888888888880,0,0,1,Regular
Side1Font=Arial,1e30,-1,5,400,0,0,0,0,0,0,0,0,0,4000000,1
Side2Font=Arial,-1,2000000000,5,400,0,0,0,0,0,0,0,0,99999999999,0,1
EdgeFlapFont=x
Song=A	B	C	1	1
