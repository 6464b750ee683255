// The program's main routine: the single-instance test, the application-wide
// objects, the main window and the message loop.
#pragma once

// Runs the program and returns its exit status.
int RunApplication(int argc, char** argv);
