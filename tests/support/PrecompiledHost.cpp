// Nothing of its own: the program that hosts the test programs' precompiled header (see
// tests/CMakeLists.txt). GoogleTest's main makes it a program; it is never run.
