// Holds the compiled-in pictures, cursor and help pages; see resources/CMakeLists.txt.
