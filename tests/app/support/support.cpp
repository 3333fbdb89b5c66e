// Shared helpers of the program tests.
