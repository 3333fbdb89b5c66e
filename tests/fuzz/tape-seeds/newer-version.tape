Korvander Tape 2
Layout=1
