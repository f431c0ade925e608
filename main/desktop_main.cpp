// alternator: the program in a desktop window. It reads no command line;
// SDL shuts down with the host when main returns.
#include "app/program.h"
#include "platform/sdl_host.h"

int main(int, char**) {
    SdlHost host;
    Platform io(host);
    Lab lab{{}, {}, io};
    try {
        return runAlternator(lab);
    } catch (const ProgramEnd& end) {
        return end.exitCode;
    }
}
