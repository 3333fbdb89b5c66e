Korvander Tape 2
Layout=2
TapeLength=5400
FrontFlapLine=Sources
Song=Blue	Joni Mitchell	River	3	244	/music/Blue/03 River.flac
Song=Blue	Joni Mitchell	California	2	231	
Song=Live		Two	2	180	/music/live\there.wav#61000-241000
Song=Live		Last	9	300	/music/live.wav#241000-
Song=Odd		Odd	1	10	/music/take#1-2#0-
Song=Disc		One	1	60	/music/disc.bin#0-60000
