Korvander Tape 3
Layout=1
