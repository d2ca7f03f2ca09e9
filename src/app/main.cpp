// lumiframe: the desktop program.
#include "app/shell/application.h"

int main(int argc, char** argv) { return lumiframe::app::RunApplication(argc, argv); }
