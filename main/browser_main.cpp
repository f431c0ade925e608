// alternatore.js: the program on a web page, over the browser host. The data
// files saved on earlier visits are loaded before the program starts.
#include "app/program.h"
#include "platform/browser_host.h"

int main() {
    BrowserHost host;
    host.openArchives();
    Platform io(host);
    Lab lab{{}, {}, io};
    return runAlternator(lab);
}
